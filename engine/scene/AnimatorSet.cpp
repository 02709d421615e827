/*
 * Runs one state of a node as three lists of actions. Start and main actions are started together,
 * and main actions are also handed to a task scheduler and counted in running. End actions start
 * once that count falls to zero or the set is stopped. Finished-action events come back through
 * eventMap into onActionFinished, and start, end and finished events go on to the owner node
 * through sendToParent. The set holds one reference to each action, taken over in adopt and
 * dropped in releaseAll.
 */
#include "AnimatorSet.h"

#include "Base.h"
#include "BaseNode.h"
#include "NodeEvents.h"
#include "NodeFactory.h"
#include "PropertyAccessors.h"
#include "SceneXmlReader.h"
#include "core/IXMLWriter.h"
#include "core/PropertyValue.h"
#include "core/TextUtils.h"

namespace
{
// Swapping first leaves the set's list empty while each action is detached from set and target and
// its reference is dropped.
void releaseAll(AnimatorSet::ActionList& list)
{
	// A set being loaded clears its empty lists first.
	if (list.empty())
		return;
	AnimatorSet::ActionList taken;
	taken.swap(list);
	for (size_t i = 0; i < taken.size(); ++i)
	{
		taken[i]->setOwnerSet(nullptr);
		taken[i]->setTarget(nullptr);
		taken[i]->drop();
	}
}

void startAll(const AnimatorSet::ActionList& list)
{
	for (size_t i = 0; i < list.size(); ++i)
		list[i]->start(0, true);
}
} // namespace

AnimatorSet::AnimatorSet(StringId stateName) : name(stateName)
{
	// Base::notifyFinished reports to its set only when this mask holds the node category, so
	// without that bit main actions would never count running down.
	mask |= EventCategoryNode | EventCategoryGame;
}

AnimatorSet::~AnimatorSet()
{
	clear();
}

const PropertyTable& AnimatorSet::propertyTable() const
{
	// Built once on the first call: the root table with a Name accessor appended.
	static const PropertyTable table = appendPropertyDescriptors(
	    rootPropertyTable(),
	    {
	        accessorProperty<&AnimatorSet::setName, &AnimatorSet::getName>("Name"),
	    });
	return table;
}

const EventMap& AnimatorSet::eventMap()
{
	// Finished actions go to onActionFinished and event type 64 to onReservedEvent64; other types
	// are left to the root map.
	static const EventMap map = extendEventMap(
	    rootEventMap(), {
	                        {CEventNodeActionFinished::TypeId,
	                         &eventHandler<AnimatorSet, CEventNodeActionFinished, &AnimatorSet::onActionFinished>},
	                        {64, &eventHandler<AnimatorSet, CEventNode, &AnimatorSet::onReservedEvent64>},
	                    });
	return map;
}

bool AnimatorSet::onEvent(CEvent* event)
{
	return event && dispatchThroughTable(eventMap(), event);
}

bool AnimatorSet::sendToParent(int mode, CEvent* event)
{
	// False without an event or owner, or when the owner's mask shares no bit with the event's;
	// otherwise the owner's own delivery result.
	if (!event || !owner || !(owner->mask & event->mask))
		return false;
	return owner->deliverEvent(mode, event);
}

void AnimatorSet::sendStart()
{
	SmartPointer<CEventNodeAnimatorStarted> event(new CEventNodeAnimatorStarted(this, reportedName));
	sendToParent(DeliverSelf, event.get());
}

void AnimatorSet::sendEnd(bool aborted)
{
	SmartPointer<CEventNodeAnimatorEnded> event(new CEventNodeAnimatorEnded(this, reportedName, aborted));
	sendToParent(DeliverSelf, event.get());
}

void AnimatorSet::applyEndActions()
{
	endApplied = true;
	startAll(endActions);
}

void AnimatorSet::start(TaskScheduler* scheduler, StringId reported)
{
	// The owner's handlers may drop the state map's reference while this runs.
	SmartPointer<AnimatorSet> keep(shareRef(this));
	// An empty reported name falls back to the set's name; the start and end events carry this
	// name.
	reportedName = reported.isEmpty() ? name : reported;
	sendStart();
	endApplied = false;
	startAll(startActions);
	startAll(mainActions);
	// Example: two main actions with a scheduler give running 2, and the set ends after both have
	// finished. Without a scheduler, or with no main actions, running is 0 and the end is reported
	// at once as not aborted, without starting the end actions.
	if (scheduler)
	{
		running = static_cast<unsigned>(mainActions.size());
		for (size_t i = 0; i < mainActions.size(); ++i)
			mainActions[i]->runOn(scheduler);
	}
	else
	{
		running = 0;
	}
	if (running == 0)
		sendEnd(false);
}

void AnimatorSet::stop(bool applyEnd)
{
	SmartPointer<AnimatorSet> keep(shareRef(this));
	// With notify false, stopped actions send no finished event, so running is not counted down a
	// second time.
	for (size_t i = 0; i < mainActions.size(); ++i)
		mainActions[i]->stop(applyEnd, false);
	// End actions are started at most once per run, whether the last action finished or the set
	// was stopped.
	if (!endApplied)
		applyEndActions();
	// An aborted end is reported only while actions were still counted; a set that has already
	// ended reports nothing more.
	if (running != 0)
	{
		running = 0;
		sendEnd(true);
	}
}

bool AnimatorSet::onActionFinished(CEventNodeActionFinished* event)
{
	SmartPointer<AnimatorSet> keep(shareRef(this));
	// The owner sees every finished action, even one arriving after the count has reached 0; the
	// count ignores such late ones.
	sendToParent(DeliverSelf, event);
	if (running == 0)
		return false;
	if (--running == 0)
	{
		// A looped finish still ends the set but leaves the end actions unstarted.
		if (!event->looped)
			applyEndActions();
		sendEnd(false);
	}
	return false;
}

bool AnimatorSet::onReservedEvent64(CEventNode* event)
{
	sendToParent(DeliverSelf, event);
	return false;
}

void AnimatorSet::setOwner(BaseNode* node)
{
	owner = node;
	// The targets of all three lists follow the owner.
	for (ActionList* list : {&mainActions, &startActions, &endActions})
	{
		for (size_t i = 0; i < list->size(); ++i)
			(*list)[i]->setTarget(node);
	}
}

Base* AnimatorSet::findAnimator(StringId actionName) const
{
	// Searches only the main actions and returns the first one with the name.
	for (size_t i = 0; i < mainActions.size(); ++i)
	{
		if (mainActions[i]->getName() == actionName)
			return mainActions[i];
	}
	return nullptr;
}

Base* AnimatorSet::getAnimator(irr::u32 index) const
{
	return index < mainActions.size() ? mainActions[index] : nullptr;
}

void AnimatorSet::adopt(ActionList& list, Base* action)
{
	if (!action)
		return;
	// The action gets the current owner as its target, so actions added before or after setOwner
	// point at the same node.
	action->setOwnerSet(this);
	action->setTarget(owner);
	list.push_back(action);
}

void AnimatorSet::addMainAction(Base* action)
{
	adopt(mainActions, action);
}
void AnimatorSet::addStartAction(Base* action)
{
	adopt(startActions, action);
}
void AnimatorSet::addEndAction(Base* action)
{
	adopt(endActions, action);
}

void AnimatorSet::clear()
{
	// Main actions are stopped without applying their end and without finished events before the
	// references go.
	for (size_t i = 0; i < mainActions.size(); ++i)
		mainActions[i]->stop(false, false);
	releaseAll(mainActions);
	releaseAll(startActions);
	releaseAll(endActions);
}

AnimatorSet* AnimatorSet::clone() const
{
	// Copies the name, the next state and clones of each list. Owner, reported name, running count
	// and end flag start fresh, so the cloned actions have no target until setOwner.
	AnimatorSet* copy = new AnimatorSet(name);
	copy->nextState = nextState;
	for (size_t i = 0; i < mainActions.size(); ++i)
		copy->addMainAction(mainActions[i]->clone());
	for (size_t i = 0; i < startActions.size(); ++i)
		copy->addStartAction(startActions[i]->clone());
	for (size_t i = 0; i < endActions.size(); ++i)
		copy->addEndAction(endActions[i]->clone());
	return copy;
}

bool AnimatorSet::load(IXMLReader* plainReader, INodeEventQueue*, BaseNode*, IContentManager* contentManager)
{
	// Cleared first, so the set is empty afterwards even when the reader is null.
	clear();
	if (!plainReader)
		return false;
	SmartPointer<SceneXmlReader> reader = SceneXmlReader::wrap(plainReader);
	static const irr::core::stringw typeAttribute(L"Type");
	static const irr::core::stringw nameAttribute(L"Name");
	NodeFactory* factory = NodeFactory::instance();
	XmlElementScope scope(reader.get());
	while (scope.next())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		// The element's name as a constant: the reader's own moves on while the action loads.
		static const irr::core::stringw elementNames[] = {L"Animator", L"StartAnimator", L"EndAnimator"};
		ActionList* const lists[] = {&mainActions, &startActions, &endActions};
		const SceneXmlReader::ElementKind element = reader->getElementKind();
		// Any other element gets kind 3, reads no attributes and gets no action, so it is skipped
		// whole, as is an element whose Type the factory cannot create.
		const size_t kind = element == SceneXmlReader::AnimatorElement        ? 0
		                    : element == SceneXmlReader::StartAnimatorElement ? 1
		                    : element == SceneXmlReader::EndAnimatorElement   ? 2
		                                                                      : 3;
		static const irr::core::stringw* const names[] = {&typeAttribute, &nameAttribute};
		const irr::core::stringw* values[2] = {};
		if (kind < 3)
			readAttributeValues(*reader, names, values);
		Base* action = kind < 3 ? factory->createAction(attributeText(values[0])) : nullptr;
		if (!action)
		{
			XmlElementScope::skipElement(reader.get());
			continue;
		}
		const irr::core::stringw& actionName = attributeText(values[1]);
		// A missing or empty Name leaves the action unnamed. Example: a StartAnimator element
		// named fade becomes an action named fade in startActions.
		action->setName(actionName.size() ? internWideStringId(actionName) : StringId());
		action->load(reader.get(), contentManager, elementNames[kind]);
		adopt(*lists[kind], action);
	}
	// True whenever a reader was given, even if elements were skipped.
	return true;
}

void AnimatorSet::save(IXMLWriter* writer, IContentManager*) const
{
	if (!writer)
		return;
	const irr::core::stringw stateName = widen(getStringById(name));
	// NextState is written only when it is set.
	if (nextState.isEmpty())
		writer->writeElement(L"State", false, L"Name", stateName.c_str());
	else
		writer->writeElement(L"State", false, L"Name", stateName.c_str(), L"NextState",
		                     widen(getStringById(nextState)).c_str());
	writer->writeLineBreak();
	// Lists are written main, start, end, each with the element name that load maps back to the
	// same list, so a round trip keeps each list's order.
	for (size_t i = 0; i < mainActions.size(); ++i)
		mainActions[i]->save(writer, L"Animator");
	for (size_t i = 0; i < startActions.size(); ++i)
		startActions[i]->save(writer, L"StartAnimator");
	for (size_t i = 0; i < endActions.size(); ++i)
		endActions[i]->save(writer, L"EndAnimator");
	writer->writeClosingTag(L"State");
	writer->writeLineBreak();
}
