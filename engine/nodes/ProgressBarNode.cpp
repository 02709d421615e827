/*
 * A progress bar whose template provides SlidingArea and Knob parts. applyTemplate looks them up
 * under the template root and then calls updateVisuals. When KnobType is KnobFillsArea,
 * updateVisuals stretches the knob along the area's longer axis in proportion to getFraction() and
 * lines it up with the area's start. Any other knob type only resets the knob's position to its
 * current value. KnobType is saved only when it is non-zero, and is copied only from another
 * ProgressBarNode.
 */
#include "ProgressBarNode.h"

#include "PropertyLookup.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "scene/PropertyAccessors.h"

namespace
{
BaseNode* directPart(const BaseNode* root, const char* name)
{
	// A null root gives null.
	return root ? root->findChild(internStringId(name), 1) : nullptr;
}
} // namespace

ProgressBarNode::ProgressBarNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : BaseProgressBarNode(reference, parentNode, manager)
{
}

ProgressBarNode::~ProgressBarNode() = default;

const PropertyTable& ProgressBarNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    progressBarPropertyTable(),
	    {
	        accessorProperty<&ProgressBarNode::setKnobType, &ProgressBarNode::getKnobType>("KnobType"),
	    });
	return table;
}

void ProgressBarNode::writeProperties(CPropertyCollection& collection) const
{
	BaseProgressBarNode::writeProperties(collection);
	if (KnobType != 0)
		collection.addInt("KnobType", KnobType);
}

void ProgressBarNode::readProperties(const CPropertyCollection& collection)
{
	BaseProgressBarNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	if (lookUpProperty(collection, "KnobType", value))
		KnobType = propertyAsInt(value.get());
}

void ProgressBarNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseProgressBarNode::copyFrom(source, manager);
	if (const ProgressBarNode* bar = nodeCast<ProgressBarNode>(source))
		KnobType = bar->KnobType;
}

void ProgressBarNode::applyTemplate()
{
	// Without a scene manager the template is not applied, and the parts stay as they were.
	if (!getSceneManager())
		return;
	ControlNode::applyTemplate();
	// Both parts are cleared first, so a template missing either one leaves updateVisuals doing
	// nothing.
	slidingArea = nullptr;
	knob = nullptr;
	if (ControlNode* root = getTemplateRoot())
	{
		slidingArea = shareRef(directPart(root, "SlidingArea"));
		knob = shareRef(directPart(root, "Knob"));
	}
	updateVisuals();
}

void ProgressBarNode::updateVisuals()
{
	if (!slidingArea || !knob)
		return;
	irr::core::vector3df position = knob->getPosition();
	if (KnobType == KnobFillsArea)
	{
		const float t = getFraction();
		const irr::core::vector3df& area = slidingArea->getBounds();
		irr::core::vector3df bounds = knob->getBounds();
		// A square or wide area fills along X; a tall area fills along Y. For example, an area of
		// 200 by 20 at a fraction of 0.25 gives a knob width of 50, placed at the area's X. The
		// knob's other axis is left unchanged.
		if (area.Y <= area.X)
		{
			bounds.X = t * area.X;
			position.X = slidingArea->getPosition().X;
		}
		else
		{
			bounds.Y = t * area.Y;
			position.Y = slidingArea->getPosition().Y;
		}
		knob->setBounds(bounds);
	}
	knob->setPosition(position);
}
