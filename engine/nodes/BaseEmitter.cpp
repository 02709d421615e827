/*
 * Base particle emitter content: it holds a name, a particles-per-second range and a life time
 * range, exposes them through a property table, and reads them from the Properties blocks inside a
 * ParticleEmitter XML element. writeProperties leaves out values equal to the defaults and
 * readProperties overwrites only the keys present, so defaults stay implicit across a save and
 * load. run does nothing and returns true, so this class emits no particles on its own.
 */
#include "BaseEmitter.h"

#include "PropertyLookup.h"
#include "content/CContentManager.h"
#include "core/CPropertyCollection.h"
#include "core/IXMLReader.h"
#include "core/PropertyValue.h"
#include "scene/PropertyAccessors.h"

using namespace irr;

namespace
{
// Compared with the stored ranges in writeProperties; a range equal to its default is not written.
const core::vector2df defaultPPSRange(10.0f, 10.0f);
const core::vector2df defaultLifeTimeRange(2000.0f, 3000.0f);
} // namespace

BaseEmitter::BaseEmitter(const ContentRef& reference) : ContentObject(reference)
{
	// Scheduled as a task; attaching and detaching only set or clear the scheduler.
	period = TaskPeriod;
}

BaseEmitter::~BaseEmitter() = default;

const core::stringw& BaseEmitter::typeName() const
{
	static const core::stringw name(L"BaseEmitter");
	return name;
}

const PropertyTable& BaseEmitter::propertyTable() const
{
	return baseEmitterPropertyTable();
}

const PropertyTable& BaseEmitter::baseEmitterPropertyTable()
{
	// Built once on first call: the root descriptors followed by these three, so subclass tables
	// can append onto this one.
	static const PropertyTable table = appendPropertyDescriptors(
	    rootPropertyTable(),
	    {
	        accessorProperty<&BaseEmitter::setName, &BaseEmitter::getName>("Name"),
	        accessorProperty<&BaseEmitter::setPPSRange, &BaseEmitter::getPPSRange>("PPSRange"),
	        accessorProperty<&BaseEmitter::setLifeTimeRange, &BaseEmitter::getLifeTimeRange>("LifeTimeRange"),
	    });
	return table;
}

void BaseEmitter::writeProperties(CPropertyCollection& collection) const
{
	if (!Name.empty())
		collection.addString("Name", Name);
	if (PPSRange != defaultPPSRange)
		collection.addVector2d("PPSRange", PPSRange);
	if (LifeTimeRange != defaultLifeTimeRange)
		collection.addVector2d("LifeTimeRange", LifeTimeRange);
}

void BaseEmitter::readProperties(const CPropertyCollection& collection)
{
	SmartPointer<IPropertyData> value;
	if (lookUpProperty(collection, "Name", value))
		Name = propertyAsText(value.get());
	if (lookUpProperty(collection, "PPSRange", value))
		PPSRange = propertyAsVector2d(value.get());
	if (lookUpProperty(collection, "LifeTimeRange", value))
		LifeTimeRange = propertyAsVector2d(value.get());
}

void BaseEmitter::attachToScheduler(TaskScheduler* scheduler)
{
	setScheduler(scheduler);
}

void BaseEmitter::detachFromScheduler()
{
	setScheduler(nullptr);
}

bool BaseEmitter::run(unsigned)
{
	return true;
}

void BaseEmitter::copyFrom(const BaseEmitter* source)
{
	// A null source or a copy onto itself leaves every field untouched.
	if (!source || source == this)
		return;
	Name = source->Name;
	PPSRange = source->PPSRange;
	LifeTimeRange = source->LifeTimeRange;
}

ContentObject* BaseEmitter::cloneContent()
{
	return cloneAs(this);
}

void BaseEmitter::load(IXMLReader* reader)
{
	if (!reader)
		return;
	// Standing on an empty "ParticleEmitter" element: there is nothing inside to read.
	if (reader->getNodeType() == XML_NODE_ELEMENT && reader->getNodeName() == L"ParticleEmitter" &&
	    reader->isEmptyElement())
		return;
	// Reads until the ParticleEmitter end element or the end of input; each Properties block is
	// applied in turn, so a later block overrides keys set by an earlier one.
	while (reader->read())
	{
		const int type = reader->getNodeType();
		if (type == XML_NODE_ELEMENT_END && reader->getNodeName() == L"ParticleEmitter")
			break;
		if (type != XML_NODE_ELEMENT || reader->getNodeName() != L"Properties")
			continue;
		SmartPointer<CPropertyCollection> collection(new CPropertyCollection(contentRef.getContentManager()));
		// A block that fails to read is skipped and leaves the fields as they were.
		if (collection->readXml(reader))
			readProperties(*collection);
	}
}
