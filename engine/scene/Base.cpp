/*
 * Gives every action its default behaviour: a scheduler link while running, a finished report to
 * the owning AnimatorSet, the start tag with Type and Name for saving, and access to the target
 * node's properties by index into that node's property table.
 */
#include "Base.h"

#include "AnimatorSet.h"
#include "BaseNode.h"
#include "KeyFrame.h"
#include "NodeEvents.h"
#include "SceneXmlReader.h"
#include "core/IXMLWriter.h"
#include "core/TaskScheduler.h"
#include "core/TextUtils.h"

#include <cstring>

Base::Base()
{
	period = 20;
}

Base::~Base()
{
	// Leaves the scheduler before the action goes.
	setScheduler(nullptr);
}

const irr::core::stringw& Base::typeName() const
{
	static const irr::core::stringw typeNameText(L"Base");
	return typeNameText;
}

void Base::setTarget(BaseNode* node)
{
	target = node;
}

bool Base::runOn(TaskScheduler* scheduler)
{
	// The scheduler is set only when it changes; running is set either way.
	if (scheduler != getScheduler())
		setScheduler(scheduler);
	running = true;
	return true;
}

void Base::stop(bool, bool notify)
{
	// The first argument is not used here; without notify, no finished event reaches the set.
	setScheduler(nullptr);
	if (notify)
		notifyFinished(0, false);
}

bool Base::run(unsigned)
{
	return false;
}

bool Base::notifyFinished(int time, bool looped)
{
	// Running is cleared even when no set hears of the finish. The set's mask must hold the node
	// category, which AnimatorSet's constructor adds.
	running = false;
	if (!ownerSet || !(ownerSet->mask & EventCategoryNode))
		return false;
	SmartPointer<CEventNodeActionFinished> event(new CEventNodeActionFinished(this, time, looped));
	return ownerSet->onEvent(event.get());
}

bool Base::load(IXMLReader* reader, IContentManager* contentManager, const irr::core::stringw&)
{
	if (!reader)
		return false;
	SmartPointer<SceneXmlReader> structured = SceneXmlReader::wrap(reader);
	// The element name is not used; the result is true once a reader is given.
	loadContent(structured.get(), contentManager);
	return true;
}

void Base::writeStartTag(IXMLWriter* writer, const wchar_t* elementName,
                         const irr::core::array<irr::core::stringw>& extraNames,
                         const irr::core::array<irr::core::stringw>& extraValues) const
{
	irr::core::array<irr::core::stringw> names;
	irr::core::array<irr::core::stringw> values;
	names.push_back(L"Type");
	values.push_back(typeName());
	if (!name.isEmpty())
	{
		names.push_back(L"Name");
		values.push_back(widen(getStringById(name)));
	}
	// Extras are paired up to the shorter array: 3 names and 2 values add 2 attributes after Type
	// and, when set, Name.
	for (irr::u32 i = 0; i < extraNames.size() && i < extraValues.size(); ++i)
	{
		names.push_back(extraNames[i]);
		values.push_back(extraValues[i]);
	}
	writer->writeElement(elementName, false, names, values);
	writer->writeLineBreak();
}

void Base::copyBaseFrom(const Base& source)
{
	// Only name and period are copied; target, scheduler and running state are not.
	name = source.name;
	period = source.period;
}

void Base::applyProperty(int index, const SmartPointer<IPropertyData>& value) const
{
	if (!target || index < 0)
		return;
	const PropertyTable& table = target->propertyTable();
	// Negative or out-of-range indices and entries without a setter do nothing.
	if (static_cast<size_t>(index) >= table.size() || !table[static_cast<size_t>(index)].setter)
		return;
	table[static_cast<size_t>(index)].setter(target, value);
}

int Base::resolveProperty(const irr::core::stringc& propertyName) const
{
	if (!target)
		return -1;
	const PropertyTable& table = target->propertyTable();
	// Lengths first: a name of another length never matches.
	const irr::u32 length = propertyName.size();
	// The first entry of equal length and bytes wins. The index fits only the current target's
	// table, so resolve again after setTarget.
	for (size_t i = 0; i < table.size(); ++i)
	{
		if (table[i].name.size() == length && std::memcmp(table[i].name.c_str(), propertyName.c_str(), length) == 0)
			return static_cast<int>(i);
	}
	return -1;
}

KeyFrame* asKeyFrame(Base* action)
{
	// Null for null and for actions not of the KeyFrame kind.
	return action && action->isKindOf(KeyFrame::TypeId) ? static_cast<KeyFrame*>(action) : nullptr;
}
