/*
 * A firework shell. On start it jitters its position, lifts it 2000 units in Z, switches its
 * children to "Up" and draws a velocity and a flight time from the configured ranges. Each update
 * accelerates and moves it until the flight time runs out, then switches the children to "Boost"
 * and stops updating. When the children report that "Boost" has finished, the node removes itself
 * from its parent.
 */
#include "GFireworkNode.h"

#include "EffectSupport.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "core/Random.h"
#include "nodes/RandomRange.h"
#include "scene/NodeEvents.h"
#include "scene/PropertyAccessors.h"

using namespace irr;

namespace
{
StringId upStateName()
{
	// Interned on the first call and cached in the static for later calls.
	static const StringId id = internStringId("Up");
	return id;
}

StringId boostStateName()
{
	static const StringId id = internStringId("Boost");
	return id;
}
} // namespace

GFireworkNode::GFireworkNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GEffectNode(reference, parentNode, manager)
{
}

const core::stringw& GFireworkNode::typeNameText()
{
	static const core::stringw name(L"GFireworkNode");
	return name;
}

const PropertyTable& GFireworkNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        fieldProperty<&GFireworkNode::velocityXRange>("VelocityXRange"),
	        fieldProperty<&GFireworkNode::velocityYRange>("VelocityYRange"),
	        fieldProperty<&GFireworkNode::acceleration>("Acceleration"),
	        fieldProperty<&GFireworkNode::moveTimeRange>("MoveTimeRange"),
	    });
	return table;
}

void GFireworkNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	writeRangeProperty(collection, "VelocityXRange", velocityXRange);
	writeRangeProperty(collection, "VelocityYRange", velocityYRange);
	writeRangeProperty(collection, "Acceleration", acceleration);
	writeRangeProperty(collection, "MoveTimeRange", moveTimeRange);
}

void GFireworkNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseNode::copyFrom(source, manager);
	// `nodeCast` yields null for other types, in which case only the base fields are copied.
	if (const GFireworkNode* other = nodeCast<GFireworkNode>(source))
	{
		velocityXRange = other->velocityXRange;
		velocityYRange = other->velocityYRange;
		acceleration = other->acceleration;
		moveTimeRange = other->moveTimeRange;
	}
}

void GFireworkNode::startEffect()
{
	Random* random = Random::instance();
	core::vector3df position = Position;
	// X is spread over 20 units around the current position and Y over 10; both are drawn afresh
	// at each start.
	position.X += random->nextFloat() * 20.0f - 10.0f;
	position.Y += random->nextFloat() * 10.0f - 5.0f;
	// Added to the current Z, so each restart lifts the node another 2000.
	position.Z += 2000.0f;
	setPosition(position);
	setChildrenState(upStateName(), nullptr);
	velocity.X = randomInEffectRange(velocityXRange);
	velocity.Y = randomInEffectRange(velocityYRange);
	velocity.Z = 0.0f;
	// The flight time is drawn in milliseconds and truncated to whole ones.
	moveTime = truncateToInt(randomInEffectRange(moveTimeRange));
}

bool GFireworkNode::updateEffect(unsigned ms)
{
	moveTime -= static_cast<int>(ms);
	// A remaining time of exactly 0 still moves one more step. Worked case: 1000 ms with 16 ms
	// steps reaches 8 after 62 steps, and the 63rd step gives -8 and boosts.
	if (moveTime < 0)
	{
		setChildrenState(boostStateName(), nullptr);
		return false;
	}
	const float dt = ms * 0.001f;
	// Velocity takes the acceleration before the position moves with it; the Z part of
	// `acceleration` is never used.
	velocity.X += dt * acceleration.X;
	velocity.Y += dt * acceleration.Y;
	setPosition(Position + velocity * dt);
	return true;
}

bool GFireworkNode::onChildrenStateFinished(CEventNodeChildrenStateFinished* event)
{
	// Only the end of "Boost" removes the node; other finished states are left unhandled by
	// returning false.
	if (!event || event->stateName != boostStateName())
		return false;
	removeFromParent(this);
	return true;
}
