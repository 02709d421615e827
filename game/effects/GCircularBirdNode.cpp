/*
 * A bird effect that flies along the sum of two ellipses, faces its way of travel and flaps now
 * and then. setBirdTemplateID finds the Body child of the named template and restarts the effect;
 * it is redone when the node joins a scene or the templates change. startEffect clones that body
 * as a child at random angles, and updateEffect advances both angles, turns the bird to follow the
 * second ellipse and starts a flap at random intervals.
 */
#include "GCircularBirdNode.h"

#include "EffectSupport.h"
#include "GPathMovableNode.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "core/Random.h"
#include "scene/AnimatorSet.h"
#include "scene/Base.h"
#include "scene/INodeEventQueue.h"
#include "scene/ISceneServices.h"
#include "scene/PropertyAccessors.h"
#include "scene/TemplateCollectionNode.h"

#include <cmath>

using namespace irr;

namespace
{
StringId bodyName()
{
	static const StringId id = internStringId("Body");
	return id;
}

StringId flapStateOf(StringId direction)
{
	// A direction's flap state is its name with "_Flap" added, so a state X gives X_Flap.
	return internStringId((getStringById(direction) + "_Flap").c_str());
}

constexpr float defaultAngularVelocity = 5.0f;

u32 nextFlapDelay()
{
	// 4000 ms plus a random part of up to 3000 ms.
	return static_cast<u32>(Random::instance()->nextFloat() * 3000.0f + 4000.0f);
}

Base* firstAction(AnimatorSet* set)
{
	// Null for no set or an empty one; only the first animator is looked at.
	return set && set->getAnimatorCount() > 0 ? set->getAnimator(0) : nullptr;
}
} // namespace

GCircularBirdNode::GCircularBirdNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GEffectNode(reference, parentNode, manager)
{
}

GCircularBirdNode::~GCircularBirdNode() = default;

const core::stringw& GCircularBirdNode::typeNameText()
{
	static const core::stringw name(L"GCircularBirdNode");
	return name;
}

const PropertyTable& GCircularBirdNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        accessorProperty<&GCircularBirdNode::setBirdTemplateID, &GCircularBirdNode::getBirdTemplateID>(
	            "BirdTemplateID"),
	        fieldProperty<&GCircularBirdNode::ellipse1Size>("Ellipse1Size"),
	        fieldProperty<&GCircularBirdNode::ellipse2Size>("Ellipse2Size"),
	        fieldProperty<&GCircularBirdNode::angularVelocity1>("AngularVelocity1"),
	        fieldProperty<&GCircularBirdNode::angularVelocity2>("AngularVelocity2"),
	    });
	return table;
}

void GCircularBirdNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	// An empty template id writes nothing, so loading leaves the id empty.
	if (!birdTemplateId.isEmpty())
		collection.addString("BirdTemplateID", getStringById(birdTemplateId));
	writeRangeProperty(collection, "Ellipse1Size", ellipse1Size);
	writeRangeProperty(collection, "Ellipse2Size", ellipse2Size);
	// Compared with the default rather than 0, so a bird saved standing still loads standing still.
	if (angularVelocity1 != defaultAngularVelocity)
		collection.addFloat("AngularVelocity1", angularVelocity1);
	if (angularVelocity2 != defaultAngularVelocity)
		collection.addFloat("AngularVelocity2", angularVelocity2);
}

void GCircularBirdNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseNode::copyFrom(source, manager);
	if (const GCircularBirdNode* other = nodeCast<GCircularBirdNode>(source))
	{
		ellipse1Size = other->ellipse1Size;
		ellipse2Size = other->ellipse2Size;
		angle1 = other->angle1;
		angle2 = other->angle2;
		angularVelocity1 = other->angularVelocity1;
		angularVelocity2 = other->angularVelocity2;
		// Called last, once the other fields are in place, so the body is looked up in this node's
		// own scene and the effect restarts with the copied sizes and speeds.
		setBirdTemplateID(other->birdTemplateId);
	}
}

bool GCircularBirdNode::onSceneAttached(CEventNodeSceneAttached*)
{
	// The lookup needs the scene's template collection, so it is redone once the node is in a
	// scene.
	setBirdTemplateID(birdTemplateId);
	return false;
}

bool GCircularBirdNode::onTemplatesChanged(CEventNodeTemplatesChanged*)
{
	setBirdTemplateID(birdTemplateId);
	return false;
}

void GCircularBirdNode::setBirdTemplateID(StringId id)
{
	// The old body goes first, so an id with no template or no Body child leaves no body.
	body.reset();
	birdTemplateId = id;
	auto* services = dynamic_cast<ISceneServices*>(getSceneManager());
	TemplateCollectionNode* templates = services ? services->getTemplateCollection() : nullptr;
	BaseNode* model = templates && !id.isEmpty() ? templates->findTemplate(id) : nullptr;
	if (model)
		body.share(model->findChild(bodyName(), 1));
	restartEffect();
}

core::vector3df GCircularBirdNode::birdPosition() const
{
	const float a1 = angle1 * core::DEGTORAD;
	const float a2 = angle2 * core::DEGTORAD;
	return core::vector3df(ellipse1Size.X * std::cos(a1) + ellipse2Size.X * std::cos(a2),
	                       ellipse1Size.Y * std::sin(a1) + ellipse2Size.Y * std::sin(a2), 0.0f);
}

void GCircularBirdNode::startEffect()
{
	if (bird)
	{
		// A previous bird is detached first, so a restart leaves a single bird.
		bird->setParent(nullptr);
		bird = nullptr;
	}
	bird = body->clone(this, getSceneManager());
	if (!bird)
		return;
	bird->setInternal(true);
	Random* random = Random::instance();
	angle1 = random->nextFloatInRange(0.0f, 360.0f);
	angle2 = random->nextFloatInRange(0.0f, 360.0f);
	// Placed at once, so the bird appears on its path before the first update.
	bird->setPosition(birdPosition());
	// Each start waits a fresh random delay before the first flap.
	flapTimer = nextFlapDelay();
}

void GCircularBirdNode::face(StringId name)
{
	direction = name;
	// If the first animator of the running state runs, the bird is mid-flap and goes to the flap
	// state of the new direction at the same point; otherwise it takes the plain direction state.
	Base* running = firstAction(bird->getRunningState());
	if (running && running->isRunning())
	{
		// The wing beat goes on in the new direction.
		const int elapsed = running->getPosition();
		const StringId flap = flapStateOf(name);
		bird->setState(flap, nullptr, StringId());
		if (Base* next = firstAction(bird->findState(flap)))
			next->start(elapsed, true);
	}
	else
	{
		bird->setState(name, nullptr, StringId());
	}
}

bool GCircularBirdNode::updateEffect(unsigned ms)
{
	// The bird may have been removed or moved to another parent; then it is forgotten and the
	// effect ends.
	if (!bird || bird->getParent() != this)
	{
		bird = nullptr;
		return false;
	}
	const float dt = ms * 0.001f;
	angle1 += angularVelocity1 * dt;
	angle2 += angularVelocity2 * dt;
	const float a2 = angle2 * core::DEGTORAD;
	// Only the second ellipse sets the facing: the vector is (-sin, cos) of its angle scaled by
	// the product of its axes, so a negative product turns the facing round and a zero one gives a
	// zero vector.
	const float product = ellipse2Size.X * ellipse2Size.Y;
	// Adding 0 turns a negative zero positive: a flat second ellipse always faces one way.
	const core::vector2df tangent(-product * std::sin(a2) + 0.0f, product * std::cos(a2) + 0.0f);
	const StringId facing = directionNameForVector(tangent);
	// face runs only on a change, so a running flap is not restarted every tick.
	if (facing != direction)
		face(facing);
	bird->setPosition(birdPosition());
	// The timer counts down by the tick; when it would reach zero a flap of the current direction
	// starts and a fresh delay is added to what was left.
	if (flapTimer > ms)
		flapTimer -= ms;
	else
	{
		// No flap is started before the bird has a direction.
		if (!direction.isEmpty())
			bird->setState(flapStateOf(direction), nullptr, StringId());
		flapTimer += nextFlapDelay();
	}
	return true;
}
