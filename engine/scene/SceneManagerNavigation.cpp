/*
 * Runs the scene stack's moves and ends them. Show, push, close-back and message-box moves put
 * scenes into the tree, send change events and leave navigation records, one per side, each ended
 * by the report of the children state it started; any scene a record names is refused. While a
 * move is set up, MoveScope counts it, and a move asked for meanwhile is queued with its scenes
 * named, then run in order when the last scope ends. completeCopy removes an ended record and
 * completes its side: it queues finished events, gives focus back, and removes, hides or pauses
 * the scenes left behind.
 */
#include "NodeEvents.h"
#include "SceneManager.h"
#include "SceneNode.h"
#include "TemplateCollectionNode.h"
#include "content/IDeviceServices.h"
#include "core/InputEvents.h"
#include "core/SmartPointer.h"
#include "core/TaskScheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

// The scene stack: show, push, close, message boxes and the completion of their transitions.

namespace
{
// An empty state means the move's default navigation state, such as nameIdNavTo for the entering
// side.
StringId orDefault(StringId state, StringId fallback)
{
	return state.isEmpty() ? fallback : state;
}
} // namespace

// ---- navigation records

bool SceneManager::isInNavigation(const SceneNode* scene) const
{
	// True while any record names the scene, whichever side it is on; input routing also uses this
	// to keep a moving scene from taking input.
	for (const NavigationRecord& record : navigations)
	{
		if (record.names(scene))
			return true;
	}
	return false;
}

// Returned by value, so it stays usable after the list changes; "first" follows the list's current
// order, which removeCopy does not keep.
NavigationRecord SceneManager::findNavigation(const SceneNode* scene) const
{
	for (const NavigationRecord& record : navigations)
	{
		if (record.names(scene))
			return record;
	}
	return NavigationRecord();
}

// Removes only the first record naming the scene. A scene named by two records keeps the other
// one, and nothing is completed, so no finished event is queued.
void SceneManager::removeNavigation(const SceneNode* scene)
{
	for (size_t i = 0; i < navigations.size(); ++i)
	{
		if (navigations[i].names(scene))
		{
			removeCopy(static_cast<int>(i));
			return;
		}
	}
}

bool SceneManager::refusesNavigation(const SceneNode* scene) const
{
	if (isInNavigation(scene))
		return true;
	// What a move being set up asks for runs once that move has left its records: a scene the move (or one
	// waiting before it) leaves in a record would refuse it then, so it refuses it now.
	return settingUp > 0 && scene && std::find(namedBySetUp.begin(), namedBySetUp.end(), scene) != namedBySetUp.end();
}

// Records are compared whole; the result is -1 once the record is gone, and removeCopy then does
// nothing.
int SceneManager::findCopy(const NavigationRecord& copy) const
{
	for (size_t i = 0; i < navigations.size(); ++i)
	{
		if (navigations[i] == copy)
			return static_cast<int>(i);
	}
	return -1;
}

void SceneManager::removeCopy(int index)
{
	// The -1 that findCopy returns for a record already removed ends here.
	if (index < 0 || index >= static_cast<int>(navigations.size()))
		return;
	// Swap and pop, so the list's order is not kept: removing A from A,B,C leaves C,B.
	navigations[static_cast<size_t>(index)] = navigations.back();
	navigations.pop_back();
}

// ---- moves asked for while another is set up

SceneManager::MoveScope::MoveScope(SceneManager& owner, std::initializer_list<SceneNode*> named) : manager(owner)
{
	// Scopes can nest: a deferred move run from the queue opens its own scope while the outer loop
	// is still running.
	++manager.settingUp;
	manager.nameInSetUp(named);
}

SceneManager::MoveScope::~MoveScope()
{
	// Only the last scope to end goes on; inner ones just count down.
	if (--manager.settingUp > 0)
		return;
	// A scope that ends while the queue is being run finds runningDeferred set, so it returns at
	// once and keeps namedBySetUp, because moves still queued were judged against it. Only the
	// scope that started the loop clears the list, once the queue is empty.
	manager.runDeferredMoves();
	if (!manager.runningDeferred)
		manager.namedBySetUp.clear();
}

// Null scenes, such as a missing current scene or a null top, are not named.
void SceneManager::nameInSetUp(std::initializer_list<SceneNode*> named)
{
	for (SceneNode* scene : named)
		if (scene)
			namedBySetUp.push_back(scene);
}

// Always true: the move counts as accepted now, although it may still be refused when it runs, and
// runDeferredMoves drops that result.
bool SceneManager::defer(DeferredMove move, std::initializer_list<SceneNode*> named)
{
	nameInSetUp(named);
	deferredMoves.push_back(std::move(move));
	return true;
}

void SceneManager::runDeferredMoves()
{
	if (runningDeferred)
		return;
	// Holds the manager until the loop ends, since a move run here may let go of it.
	SmartPointer<BaseNode> keepSelf(shareRef<BaseNode>(this));
	runningDeferred = true;
	// Runs until the queue is empty, so moves queued by the moves run here also run, in the order
	// they were asked for.
	while (!deferredMoves.empty())
	{
		// Popped before it runs, so no queue entry belongs to a move in progress; the copy's
		// references keep its scenes alive during the call.
		const DeferredMove move = deferredMoves.front();
		deferredMoves.pop_front();
		switch (move.kind)
		{
		case DeferredMove::Show:
			showScene(move.scene.get(), move.toState);
			break;
		case DeferredMove::Push:
			pushScene(move.scene.get(), move.other.get(), move.fromState, move.toState, move.keepCoveredVisible);
			break;
		case DeferredMove::PushOverTop:
			// Reads topScene when the move runs, not when it was asked for, because an earlier
			// move may have changed the top.
			pushScene(topScene, move.other.get(), move.fromState, move.toState, move.keepCoveredVisible);
			break;
		case DeferredMove::Close:
			closeSceneTo(move.scene.get(), move.other.get(), move.fromState, move.toState);
			break;
		case DeferredMove::MessageBox:
			openMessageBox(move.scene.get(), move.other.get());
			break;
		}
	}
	runningDeferred = false;
}

// ---- helpers shared by the moves

void SceneManager::attachScene(SceneNode* scene)
{
	// Focus is cleared on attach; completeNewSide gives it back once the entering state ends.
	scene->setFocused(false);
	scene->attachToSceneManager(this, scene);
}

void SceneManager::offerSceneAttached(SceneNode* scene)
{
	SmartPointer<CEventNodeSceneAttached> attached(new CEventNodeSceneAttached(this));
	// Only when the scene itself leaves the event unhandled are its children offered it, the scene
	// first.
	if (!scene->onEvent(attached.get()))
		scene->sendToChildren(DeliverSelfThenChildren, attached.get());
}

void SceneManager::sendChangeStarted(SceneNode* scene, CEvent* change, CEvent* started)
{
	// The change event goes to the scene alone; the started event climbs to the parents only when
	// the scene leaves it unhandled.
	scene->onEvent(change);
	if (!scene->onEvent(started))
		scene->sendToParent(DeliverSelfThenParent, started);
}

void SceneManager::startChildrenState(SceneNode* scene, StringId state)
{
	scene->setChildrenState(state, nullptr);
}

void SceneManager::cutTransitionShort(SceneNode* scene)
{
	SmartPointer<SceneNode> keep(shareRef(scene));
	// Every record naming the scene ends now: its scenes' states are stopped at their end, and their reports
	// complete the copies. A copy no report reaches (its state replaced, or never started) is completed here,
	// so no record outlives the cut and leaves a scene deaf to input.
	for (;;)
	{
		// Searched again each round, because stopping a state can complete records and removeCopy
		// reorders the list, so no iterator survives a round.
		const auto found = std::find_if(navigations.begin(), navigations.end(),
		                                [&](const NavigationRecord& record) { return record.names(scene); });
		if (found == navigations.end())
			return;
		const NavigationRecord copy = *found;
		SmartPointer<SceneNode> player(shareRef(copy.player()));
		if (player && !copy.playedState().isEmpty())
			player->stopChildrenState(copy.playedState());
		// Looked up again after the stop: if the stop's report already completed this copy, it is
		// not completed a second time.
		if (findCopy(copy) >= 0)
			completeCopy(copy);
	}
}

// ---- the moves

bool SceneManager::showScene(SceneNode* scene, StringId toState)
{
	// A null scene is never refused, since showing null closes every scene.
	if (scene && refusesNavigation(scene))
		return false;
	// Deferred even for null; the queued move closes every scene when it runs.
	if (settingUp > 0)
		return defer({DeferredMove::Show, shareRef(scene), nullptr, StringId(), toState, false}, {scene});
	// Defaults are filled in only after the deferral test, so a deferred move fills them in itself
	// when it runs.
	toState = orDefault(toState, SceneNode::nameIdNavTo());
	SmartPointer<SceneNode> keep(shareRef(scene));
	SmartPointer<BaseNode> keepSelf(shareRef<BaseNode>(this));
	MoveScope settingUpThis(*this, {scene});

	// Children are collected with references first, because the events sent below may change the
	// child list.
	std::vector<SmartPointer<SceneNode>> open;
	for (irr::u32 i = 0; i < children.size(); ++i)
	{
		if (SceneNode* child = nodeCast<SceneNode>(children[i]))
			open.push_back(shareRef(child));
	}
	for (const SmartPointer<SceneNode>& closing : open)
	{
		// The scene shown again stays: queued, it would be removed right after being shown.
		if (closing.get() == scene)
			continue;
		// Closing scenes are only queued and leave on the next drain. No state is started for
		// them, so no record waits on them.
		queueSceneRemoval(closing.get());
		SmartPointer<CEventNodeSceneChange> change(new CEventNodeSceneChange(closing.get(), nullptr, 1));
		closing->onEvent(change.get());
		SmartPointer<CEventNodeSceneChangeStarted> started(new CEventNodeSceneChangeStarted(closing.get(), nullptr, 1));
		closing->onEvent(started.get());
	}
	// Every record is dropped without being completed, so moves cut off here queue no finished
	// events.
	navigations.clear();
	topScene = nullptr;
	if (!scene)
		return true;

	createSceneScheduler(scene);
	addChild(scene);
	attachScene(scene);
	offerSceneAttached(scene);
	SmartPointer<CEventNodeSceneChange> change(new CEventNodeSceneChange(nullptr, scene, 1));
	SmartPointer<CEventNodeSceneChangeStarted> started(new CEventNodeSceneChangeStarted(nullptr, scene, 1));
	sendChangeStarted(scene, change.get(), started.get());

	topScene = scene;
	// Only the new side is recorded, because no old scene exists to complete.
	navigations.push_back({nullptr, StringId(), scene, toState, true, false, NavigationSide::New});
	// Started after the record is in place, so a report that arrives at once still finds its
	// record.
	startChildrenState(scene, toState);
	return true;
}

bool SceneManager::pushScene(SceneNode* current, SceneNode* newScene, StringId fromState, StringId toState,
                             bool keepCoveredVisible)
{
	if (!newScene || refusesNavigation(newScene))
		return false;
	// Both scenes are named, so moves asked for later in this setup refuse them, just as they will
	// once the records exist.
	if (settingUp > 0)
		return defer(
		    {DeferredMove::Push, shareRef(current), shareRef(newScene), fromState, toState, keepCoveredVisible},
		    {current, newScene});
	fromState = orDefault(fromState, SceneNode::nameIdNavFrom());
	toState = orDefault(toState, SceneNode::nameIdNavTo());
	SmartPointer<SceneNode> keepNew(shareRef(newScene));
	SmartPointer<SceneNode> keepCurrent(shareRef(current));
	SmartPointer<BaseNode> keepSelf(shareRef<BaseNode>(this));
	MoveScope settingUpThis(*this, {current, newScene});

	// A scene still entering or leaving is brought to its end state at once.
	if (current && isInNavigation(current))
		cutTransitionShort(current);

	SmartPointer<CEventNodeSceneChange> change(new CEventNodeSceneChange(current, newScene, 1));
	SmartPointer<CEventNodeSceneChangeStarted> started(new CEventNodeSceneChangeStarted(current, newScene, 1));
	BaseNode* insertionParent = this;
	// Without a current scene, the new one goes after the last child; with one, it goes right
	// after current under current's own parent.
	BaseNode* after = children.empty() ? nullptr : children.getLast();
	if (current)
	{
		if (current->getParent())
		{
			insertionParent = current->getParent();
			after = current;
		}
		current->setFocused(false);
		sendChangeStarted(current, change.get(), started.get());
	}

	createSceneScheduler(newScene);
	// The sceneBelow link forms the chain that closeSceneTo walks down and completeOldSide hides
	// along.
	newScene->setSceneBelow(current);
	if (after)
		insertionParent->insertChildAfter(newScene, after);
	else
		insertionParent->addChild(newScene);
	attachScene(newScene);
	offerSceneAttached(newScene);
	sendChangeStarted(newScene, change.get(), started.get());

	// Pushed onto an empty stack, the scene becomes the top one.
	if (current || !topScene)
		topScene = newScene;

	// A push over a scene leaves two records that differ only by side, and each one is ended by
	// its own report.
	NavigationRecord record{current, fromState, newScene, toState, true, keepCoveredVisible, NavigationSide::New};
	navigations.push_back(record);
	if (current)
	{
		record.side = NavigationSide::Old;
		navigations.push_back(record);
		// Both states start only after the records exist, the covered scene's first.
		startChildrenState(current, fromState);
	}
	startChildrenState(newScene, toState);
	return true;
}

bool SceneManager::pushOverTopScene(SceneNode* newScene, StringId fromState, StringId toState, bool keepCoveredVisible)
{
	if (!newScene || refusesNavigation(newScene))
		return false;
	// The scene it goes over is the top one when it runs: the top a move before it leaves, named already, or
	// today's top.
	if (settingUp > 0)
		return defer({DeferredMove::PushOverTop, nullptr, shareRef(newScene), fromState, toState, keepCoveredVisible},
		             {topScene, newScene});
	// Outside a setup this is a plain push over today's top; a null top makes it a push onto an
	// empty stack.
	return pushScene(topScene, newScene, fromState, toState, keepCoveredVisible);
}

bool SceneManager::closeSceneTo(SceneNode* closing, SceneNode* target, StringId fromState, StringId toState)
{
	if (!closing || !target || refusesNavigation(closing) || refusesNavigation(target))
		return false;
	// target must lie below closing somewhere in its sceneBelow chain; a close to closing itself,
	// or to a scene not below it, is refused.
	bool found = false;
	for (SceneNode* below = closing->getSceneBelow(); below && !found; below = below->getSceneBelow())
		found = below == target;
	if (!found)
		return false;
	if (settingUp > 0)
		return defer({DeferredMove::Close, shareRef(closing), shareRef(target), fromState, toState, false},
		             {closing, target});
	SmartPointer<SceneNode> keepClosing(shareRef(closing));
	SmartPointer<SceneNode> keepTarget(shareRef(target));
	SmartPointer<BaseNode> keepSelf(shareRef<BaseNode>(this));
	MoveScope settingUpThis(*this, {closing, target});
	fromState = orDefault(fromState, SceneNode::nameIdNavBackFrom());
	toState = orDefault(toState, SceneNode::nameIdNavBackTo());

	// Scenes strictly between the two are queued for removal: with A under B under C under D,
	// closing D to A queues C and B.
	for (SceneNode* between = closing->getSceneBelow(); between != target; between = between->getSceneBelow())
		queueSceneRemoval(between);

	closing->setSceneBelow(target);
	closing->setFocused(false);
	target->setFocused(false);
	// Undoes what completeOldSide did when target was covered: it is shown again and its scheduler
	// resumes.
	target->setVisible(true);
	if (TaskScheduler* own = target->getTaskScheduler())
		own->setEnabled(true);

	// A closing message box sends no change events and leaves only its old-side record; target
	// starts no state, and the box's result reaches it through completeOldSide.
	const bool box = closing->isMessageBox();
	if (!box)
	{
		SmartPointer<CEventNodeSceneChange> change(new CEventNodeSceneChange(closing, target, 0));
		closing->onEvent(change.get());
		target->onEvent(change.get());
		SmartPointer<CEventNodeSceneChangeStarted> started(new CEventNodeSceneChangeStarted(closing, target, 0));
		if (!closing->onEvent(started.get()))
			closing->sendToParent(DeliverSelfThenParent, started.get());
		if (!target->onEvent(started.get()))
			target->sendToParent(DeliverSelfThenParent, started.get());
	}

	topScene = target;
	// keepOld is false here, so completing closing's side removes it, or hides it while a record
	// still names it.
	NavigationRecord record{closing, fromState, target, toState, false, false, NavigationSide::Old};
	navigations.push_back(record);
	if (!box)
	{
		record.side = NavigationSide::New;
		navigations.push_back(record);
	}
	startChildrenState(closing, fromState);
	if (!box)
		startChildrenState(target, toState);
	return true;
}

SceneNode* SceneManager::showMessageBox(SceneNode* scene, StringId templateName,
                                        const irr::core::array<irr::core::stringw>& buttonTexts,
                                        const irr::core::stringw& titleText, const irr::core::stringw& bodyText)
{
	// The move needs a template collection and a template of that name; the template only supplies
	// the box's bounds.
	if (!scene || refusesNavigation(scene) || !templateCollection)
		return nullptr;
	BaseNode* look = templateCollection->findTemplate(templateName);
	if (!look)
		return nullptr;
	// The creator from setMessageBoxCreator if one is set, else the default.
	MessageBoxCreator creator = boxCreator ? boxCreator : &createDefaultMessageBox;
	SmartPointer<SceneNode> box(creator(buttonTexts, titleText, bodyText));
	if (!box)
		return nullptr;
	box->setBounds(look->getBounds());
	// Applied when the box is attached.
	box->setTemplateName(templateName);
	// A deferred open still returns the box; until it opens, the queued move's reference keeps it
	// alive.
	return openMessageBox(scene, box.get()) ? box.get() : nullptr;
}

bool SceneManager::openMessageBox(SceneNode* scene, SceneNode* box)
{
	if (!scene || !box || box == scene || refusesNavigation(scene) || refusesNavigation(box))
		return false;
	if (settingUp > 0)
		return defer({DeferredMove::MessageBox, shareRef(scene), shareRef(box), StringId(), StringId(), true},
		             {scene, box});
	SmartPointer<SceneNode> keepBox(shareRef(box));
	SmartPointer<SceneNode> keepScene(shareRef(scene));
	SmartPointer<BaseNode> keepSelf(shareRef<BaseNode>(this));
	MoveScope settingUpThis(*this, {scene, box});
	const irr::core::vector3df& at = scene->getPosition();
	// Centred on the scene: for a scene at X 100 with bounds X 800 and a box with bounds X 400,
	// the box goes to 100 + (800 - 400) * 0.5 = 300, and Z stays the scene's.
	box->setPosition({at.X + (scene->getBounds().X - box->getBounds().X) * 0.5f,
	                  at.Y + (scene->getBounds().Y - box->getBounds().Y) * 0.5f, at.Z});

	scene->setFocused(false);
	createSceneScheduler(box);
	box->setSceneBelow(scene);
	box->setOpenedAsMessageBox(true);
	BaseNode* insertionParent = scene->getParent() ? scene->getParent() : this;
	insertionParent->insertChildAfter(box, scene);
	attachScene(box);
	offerSceneAttached(box);

	// Only the entering side is recorded and no change events are sent, so the scene under the box
	// is never hidden or paused by this move.
	topScene = box;
	navigations.push_back({scene, StringId(), box, SceneNode::nameIdNavTo(), true, true, NavigationSide::New});
	startChildrenState(box, SceneNode::nameIdNavTo());
	return true;
}

// ---- completion

bool SceneManager::onChildrenStateFinished(CEventNodeChildrenStateFinished* event)
{
	SceneNode* scene = nodeCast<SceneNode>(event ? event->node : nullptr);
	// Reports from scenes of another manager, nested ones included, are ignored.
	if (!scene || scene->getSceneManager() != static_cast<INodeEventQueue*>(this))
		return false;
	// The copy waiting for this very report: a scene named by two records (entering one, being covered in
	// the other) has each of them ended by its own state.
	for (const NavigationRecord& copy : navigations)
	{
		if (copy.player() == scene && copy.playedState() == event->stateName)
		{
			completeCopy(copy);
			break;
		}
	}
	// Returns false even after completing a record.
	return false;
}

void SceneManager::completeCopy(NavigationRecord copy)
{
	// Removed before completion, so any events or moves it sets off see the list without this
	// record.
	removeCopy(findCopy(copy));
	if (copy.side == NavigationSide::Old)
		completeOldSide(copy);
	else
		completeNewSide(copy);
}

void SceneManager::completeNewSide(const NavigationRecord& record)
{
	SceneNode* scene = record.newScene;
	if (!scene)
		return;
	// A scene closed back to this one that finished leaving first has waited for this report, which
	// names it: it goes after the drain that delivers it.
	if (!record.keepOld && record.oldScene && !isInNavigation(record.oldScene))
		queueSceneRemoval(record.oldScene);
	SmartPointer<CEventNodeSceneChangeFinished> finished(
	    new CEventNodeSceneChangeFinished(record.oldScene, record.newScene, record.keepOld ? 1 : 0));
	// Queued rather than sent, so it is delivered on the next drain.
	queueEvent(scene, DeliverSelfThenParent, finished.get());
	// Focus returns only here, once the entering state has ended.
	scene->setFocused(true);
	IDeviceServices* owner = device ? device : IDeviceServices::peek();
	irr::core::position2di at;
	if (owner && owner->getCursorPosition(at))
	{
		// Hover states follow the cursor into the scene.
		SmartPointer<CEventInputMouseMove> move(new CEventInputMouseMove(at.X, at.Y));
		queueEvent(scene, DeliverChildrenThenSelf, move.get());
	}
}

void SceneManager::completeOldSide(const NavigationRecord& record)
{
	SceneNode* scene = record.oldScene;
	if (!scene)
		return;
	if (scene->isMessageBox())
	{
		// A box reports its result to the scene it covered, in place of a finished event to
		// itself.
		SmartPointer<CEventNodeMessageBoxResult> result(new CEventNodeMessageBoxResult(scene->getMessageBoxResult()));
		if (record.newScene)
			queueEvent(record.newScene, DeliverSelf, result.get());
	}
	else
	{
		SmartPointer<CEventNodeSceneChangeFinished> finished(
		    new CEventNodeSceneChangeFinished(record.oldScene, record.newScene, record.keepOld ? 1 : 0));
		queueEvent(scene, DeliverSelfThenParent, finished.get());
	}
	if (!record.keepOld)
	{
		// While the scene returned to still enters, its report will name this one: it stays until then,
		// out of sight.
		if (isInNavigation(scene))
			scene->setVisible(false);
		else
			queueSceneRemoval(scene);
	}
	else if (record.keepOldVisible)
	{
		// With keepCoveredVisible set, the covered scene stays drawn and its scheduler is left as
		// it was.
		scene->setVisible(true);
	}
	else
	{
		// Covered scenes stand still and are not drawn.
		for (SceneNode* covered = scene; covered; covered = covered->getSceneBelow())
		{
			// The whole chain below is hidden and paused: completing B's old side, with A under B,
			// hides and pauses both B and A.
			covered->setVisible(false);
			if (TaskScheduler* own = covered->getTaskScheduler())
				own->setEnabled(false);
		}
	}
}
