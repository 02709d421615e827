/*
 * Drives a text node that flies under its mover until the movement stops. It then switches its
 * children to "Die" and leaves its parent 2000 ms later. dieTimer tells the stages apart: -1 while
 * flying, then a countdown.
 */
#include "GTextTrailNode.h"

#include "nodes/TextNode.h"

using namespace irr;

namespace
{
StringId startStateName()
{
	static const StringId id = internStringId("Start");
	return id;
}

StringId dieStateName()
{
	static const StringId id = internStringId("Die");
	return id;
}
} // namespace

GTextTrailNode::GTextTrailNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GSelfDrivenMover(reference, parentNode, manager, 10)
{
}

const core::stringw& GTextTrailNode::typeNameText()
{
	static const core::stringw name(L"GTextTrailNode");
	return name;
}

void GTextTrailNode::setText(const core::stringw& text)
{
	// Looks only one level down.
	if (TextNode* node = asTextNode(findChild(internStringId("Text"), 1)))
		node->setText(text);
}

void GTextTrailNode::onFirstRender()
{
	setChildrenState(startStateName(), nullptr);
	setState(startStateName(), nullptr, StringId());
}

bool GTextTrailNode::updateMover(unsigned ms)
{
	if (dieTimer == -1)
	{
		const bool wasMoving = isMoving();
		updateMovement(ms);
		// Pins depth to FlightDepth after each step, whatever Z the movement produced.
		setPosition(core::vector3df(Position.X, Position.Y, FlightDepth));
		// Only a change from moving to stopped starts the countdown, so a trail that never moves
		// never dies.
		if (wasMoving && !isMoving())
		{
			setChildrenState(dieStateName(), nullptr);
			dieTimer = 2000;
		}
		return true;
	}
	if (dieTimer > 0)
	{
		dieTimer -= static_cast<int>(ms);
		if (dieTimer <= 0)
		{
			leaveParent(nullptr);
			return false;
		}
	}
	return true;
}
