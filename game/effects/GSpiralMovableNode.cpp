/*
 * Moves a node on a spiral around the position it had when the effect started. The radius and
 * orbit angle change at random constant rates, while the node also spins about Z. startEffect
 * draws the values from their ranges and captures the centre. updateEffect advances them each
 * frame until liveOn reports the lifetime used up.
 */
#include "GSpiralMovableNode.h"

#include "EffectSupport.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "scene/PropertyAccessors.h"

#include <cmath>

using namespace irr;

GSpiralMovableNode::GSpiralMovableNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GEffectNode(reference, parentNode, manager)
{
}

const core::stringw& GSpiralMovableNode::typeNameText()
{
	static const core::stringw name(L"GSpiralMovableNode");
	return name;
}

const PropertyTable& GSpiralMovableNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        fieldProperty<&GSpiralMovableNode::rRange>("RRange"),
	        fieldProperty<&GSpiralMovableNode::rVelocityRange>("RVelocityRange"),
	        fieldProperty<&GSpiralMovableNode::rotVelocityRange>("RotVelocityRange"),
	        fieldProperty<&GSpiralMovableNode::angleRange>("AngleRange"),
	        fieldProperty<&GSpiralMovableNode::angleVelocityRange>("AngleVelocityRange"),
	        fieldProperty<&GSpiralMovableNode::lifeTime>("LifeTime"),
	    });
	return table;
}

void GSpiralMovableNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	writeRangeProperty(collection, "RRange", rRange);
	writeRangeProperty(collection, "RVelocityRange", rVelocityRange);
	writeRangeProperty(collection, "RotVelocityRange", rotVelocityRange);
	writeRangeProperty(collection, "AngleRange", angleRange);
	writeRangeProperty(collection, "AngleVelocityRange", angleVelocityRange);
	writeIntProperty(collection, "LifeTime", lifeTime);
}

void GSpiralMovableNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseNode::copyFrom(source, manager);
	if (const GSpiralMovableNode* other = nodeCast<GSpiralMovableNode>(source))
	{
		rRange = other->rRange;
		rVelocityRange = other->rVelocityRange;
		rotVelocityRange = other->rotVelocityRange;
		angleRange = other->angleRange;
		angleVelocityRange = other->angleVelocityRange;
		lifeTime = other->lifeTime;
	}
}

void GSpiralMovableNode::placeOnSpiral()
{
	// angle goes straight into std::cos and std::sin, so it and its ranges are in radians.
	setPosition(centre + core::vector3df(r * std::cos(angle), r * std::sin(angle), 0.0f));
}

void GSpiralMovableNode::startEffect()
{
	r = randomInEffectRange(rRange);
	rVelocity = randomInEffectRange(rVelocityRange);
	rotVelocity = randomInEffectRange(rotVelocityRange);
	angle = randomInEffectRange(angleRange);
	angleVelocity = randomInEffectRange(angleVelocityRange);
	remaining = lifeTime;
	// The centre must be taken before placeOnSpiral moves the node. Starting again re-centres on
	// wherever the node then is.
	centre = Position;
	placeOnSpiral();
}

bool GSpiralMovableNode::updateEffect(unsigned ms)
{
	if (!liveOn(remaining, ms))
		return false;
	const float dt = ms * 0.001f;
	// Rates are per second: r = 10 with rVelocity = 20 gives r = 20 after a 500 ms step. A
	// negative rVelocity shrinks the radius, and past zero the node crosses to the opposite side
	// of the centre.
	r += rVelocity * dt;
	angle += angleVelocity * dt;
	placeOnSpiral();
	// The spin is separate from the orbit angle and adds to the Z rotation the node already had.
	setRotation(core::vector3df(Rotation.X, Rotation.Y, Rotation.Z + rotVelocity * dt));
	return true;
}
