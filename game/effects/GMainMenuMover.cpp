/*
 * The mover base declared in the header. It saves and loads `InitialVelocityRange` through the
 * property table and finds its "Body" child on load. On the first render it fetches the level
 * paths of the main menu scene found `menuDepth` generations up. `startOn` turns the path chosen
 * by `pickPath` into a varied point route, possibly reversed, and hands it to `startRoute`.
 * `updateMover` then steps the movement until it stops, at which point the body leaves its parent.
 */
#include "GMainMenuMover.h"

#include "EffectSupport.h"
#include "ILevelPathsSource.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "core/Random.h"
#include "data/GLevelPath.h"
#include "data/GLevelPaths.h"
#include "data/GameNodeTypeIds.h"
#include "scene/PropertyAccessors.h"

using namespace irr;

GMainMenuMover::GMainMenuMover(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager,
                               const core::vector2df& velocityRange)
    : GSelfDrivenMover(reference, parentNode, manager, 30), initialVelocityRange(velocityRange)
{
}

const PropertyTable& GMainMenuMover::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        fieldProperty<&GMainMenuMover::initialVelocityRange>("InitialVelocityRange"),
	    });
	return table;
}

void GMainMenuMover::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	collection.addVector2d("InitialVelocityRange", initialVelocityRange);
}

void GMainMenuMover::readProperties(const CPropertyCollection& collection)
{
	BaseNode::readProperties(collection);
	// Only descriptors past the base table are read, matching the order in which `propertyTable`
	// appends them.
	readTableProperties(this, collection, GMainMenuMover::propertyTable(), baseNodePropertyTable().size());
}

void GMainMenuMover::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GPathMovableNode::copyFrom(source, manager);
	// The range is copied only from a source of exactly this type id.
	if (source && source->typeId() == typeId())
		initialVelocityRange = static_cast<const GMainMenuMover*>(source)->initialVelocityRange;
}

void GMainMenuMover::onLoaded()
{
	body.share(findChild(internStringId("Body"), 1));
}

void GMainMenuMover::onFirstRender()
{
	// A mover already started, for example through `startOn`, is not restarted.
	if (!isMoving())
		startOn(levelPathsOfAncestor(this, menuDepth(), NodeTypeGMainMenuScene));
}

void GMainMenuMover::startOn(GLevelPaths* paths)
{
	GLevelPath* path = paths ? pickPath(paths) : nullptr;
	// With no path, or a path of fewer than two points, `routeStarted` stays false and the mover
	// stays put.
	if (!path || path->getPoints().size() < 2)
		return;
	baseSpeed = randomInEffectRange(initialVelocityRange);
	const core::array<GLevelPathPoint>& points = path->getPoints();
	// When reversing is allowed, a both-ways path is reversed when the random low bit is 0, which
	// is half of the draws.
	const bool reversed = mayReverse() && path->isBothWays() && (Random::instance()->nextUInt() & 1u) == 0;
	core::array<core::vector2df> route;
	route.reallocate(points.size());
	for (u32 i = 0; i < points.size(); ++i)
		route.push_back(randomizePathPoint(points, reversed ? points.size() - 1 - i : i));
	routeStarted = true;
	startRoute(route);
}

bool GMainMenuMover::updateMover(unsigned ms)
{
	// Without a route the mover stays where the scene file put it.
	if (!routeStarted)
		return true;
	updateMovement(ms);
	if (!isMoving())
	{
		// Reaching the end of the route detaches the body and ends updating.
		leaveParent(body.get());
		return false;
	}
	depthStep();
	return true;
}
