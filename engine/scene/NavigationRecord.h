#pragma once

#include "core/StringId.h"

class SceneNode;

// Which scene's state a copy of a record waits for: a move in which both scenes play a state keeps one copy
// for each, and each copy ends only with its own scene's report.
enum class NavigationSide
{
	New,
	Old,
};

// One pending screen change: the scenes involved and the states their children play.
struct NavigationRecord
{
	// The scene left (covered or closed); null when a scene is shown.
	SceneNode* oldScene = nullptr;
	// The state oldScene's children play; -1 when none is played.
	StringId oldState;
	// The scene entered (shown, pushed or returned to).
	SceneNode* newScene = nullptr;
	StringId newState;
	// The old scene stays open (show, push, message box) rather than being removed (close).
	bool keepOld = true;
	// With keepOld: the old scene stays visible and its scheduler keeps running.
	bool keepOldVisible = false;
	NavigationSide side = NavigationSide::New;

	bool names(const SceneNode* scene) const { return scene && (oldScene == scene || newScene == scene); }
	// The scene whose state this copy waits for, and that state.
	SceneNode* player() const { return side == NavigationSide::Old ? oldScene : newScene; }
	StringId playedState() const { return side == NavigationSide::Old ? oldState : newState; }
	bool operator==(const NavigationRecord& other) const
	{
		return oldScene == other.oldScene && oldState == other.oldState && newScene == other.newScene &&
		       newState == other.newState && keepOld == other.keepOld && keepOldVisible == other.keepOldVisible &&
		       side == other.side;
	}
};
