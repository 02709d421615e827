/*
 * Progress bar base control holding a minimum, a maximum and a value. The setters keep the minimum
 * strictly below the maximum and the value inside the range, and call updateVisuals after each
 * accepted change. Properties are saved only when they differ from 0, 100 and 50, and loading
 * reapplies the range rules without refreshing the look. getFraction maps the value onto 0..1.
 */
#include "BaseProgressBarNode.h"

#include "PropertyLookup.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "scene/PropertyAccessors.h"

namespace
{
// The low bound is tested first, so if low exceeds high the result is low; NaN fails both tests
// and comes back unchanged.
float clampToRange(float value, float low, float high)
{
	if (value < low)
		return low;
	return value > high ? high : value;
}
} // namespace

BaseProgressBarNode::BaseProgressBarNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : ControlNode(reference, parentNode, manager)
{
}

BaseNode* BaseProgressBarNode::clone(BaseNode*, INodeEventQueue*) const
{
	return nullptr;
}

const PropertyTable& BaseProgressBarNode::propertyTable() const
{
	return progressBarPropertyTable();
}

const PropertyTable& BaseProgressBarNode::progressBarPropertyTable()
{
	static const PropertyTable table = appendPropertyDescriptors(
	    controlNodePropertyTable(),
	    {
	        accessorProperty<&BaseProgressBarNode::setMinValue, &BaseProgressBarNode::getMinValue>("MinValue"),
	        accessorProperty<&BaseProgressBarNode::setMaxValue, &BaseProgressBarNode::getMaxValue>("MaxValue"),
	        accessorProperty<&BaseProgressBarNode::setValue, &BaseProgressBarNode::getValue>("Value"),
	    });
	return table;
}

void BaseProgressBarNode::writeProperties(CPropertyCollection& collection) const
{
	ControlNode::writeProperties(collection);
	if (MinValue != 0.0f)
		collection.addFloat("MinValue", MinValue);
	if (MaxValue != 100.0f)
		collection.addFloat("MaxValue", MaxValue);
	if (Value != 50.0f)
		collection.addFloat("Value", Value);
}

void BaseProgressBarNode::readProperties(const CPropertyCollection& collection)
{
	ControlNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	if (lookUpProperty(collection, "MinValue", value))
		MinValue = propertyAsFloat(value.get());
	if (lookUpProperty(collection, "MaxValue", value))
		MaxValue = propertyAsFloat(value.get());
	if (lookUpProperty(collection, "Value", value))
		Value = propertyAsFloat(value.get());
	// A file holds the same invariants as code does: an inverted range collapses onto its
	// minimum and the value lies inside it. The look is refreshed by the next template or change.
	if (MaxValue < MinValue)
		MaxValue = MinValue;
	Value = clampToRange(Value, MinValue, MaxValue);
}

void BaseProgressBarNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	ControlNode::copyFrom(source, manager);
	// Copies the raw fields, without the setters' checks or a call to updateVisuals.
	if (const BaseProgressBarNode* bar = nodeCast<BaseProgressBarNode>(source))
	{
		MinValue = bar->MinValue;
		MaxValue = bar->MaxValue;
		Value = bar->Value;
	}
}

void BaseProgressBarNode::setMinValue(float value)
{
	// Refused unless strictly below the maximum, and NaN fails the test too; example: with a
	// maximum of 100, setMinValue(100) does nothing.
	if (!(value < MaxValue))
		return;
	MinValue = value;
	if (Value < MinValue)
		Value = MinValue;
	updateVisuals();
}

void BaseProgressBarNode::setMaxValue(float value)
{
	// The same rule mirrored; example: with a minimum of 0, setMaxValue(0) is ignored.
	if (!(value > MinValue))
		return;
	MaxValue = value;
	if (Value > MaxValue)
		Value = MaxValue;
	updateVisuals();
}

void BaseProgressBarNode::setValue(float value)
{
	// Example: with a range of 0..100, setValue(150) stores 100 and setValue(-5) stores 0.
	Value = clampToRange(value, MinValue, MaxValue);
	updateVisuals();
}

float BaseProgressBarNode::getFraction() const
{
	// Zero for an empty range, which readProperties can leave after collapsing an inverted one;
	// example: min 20, max 60, value 30 gives 10 / 40 = 0.25.
	return MaxValue > MinValue ? (Value - MinValue) / (MaxValue - MinValue) : 0.0f;
}
