/*
 * Implements the shared screen base. The constructor adds system-flow events to the node's mask
 * and sets the update period, and run, through updateTime, adds elapsed time to activeTime while
 * the node has focus. The node's scheduler is attached when a scene change finishes on this node,
 * and detached when a change starts away from it or when the node is destroyed. Events reach the
 * handlers through a static table that extends the control table. Every handler here returns
 * false, except onKeyUp when the key was handled. The sound helpers look up the device singleton
 * on each call and do nothing when there is no device or no sound manager.
 */
#include "GBaseSceneNode.h"

#include "audio/CSoundManager.h"
#include "core/ILogger.h"
#include "core/InputEvents.h"
#include "core/SystemFlowEvents.h"
#include "core/TaskScheduler.h"
#include "core/TextUtils.h"
#include "device/IDevice.h"
#include "scene/NodeEvents.h"

#include <string>

namespace
{
// Matched against CEventInputKeyUp::key in onKeyUp when closeOnKey is set.
constexpr int KeyEscape = 27;
constexpr int KeyEnter = 13;

// The control a hover or focus notification is about: second when gained, first when lost.
BaseNode* subjectOf(const CEventNodePairBase* event)
{
	// A null subject falls back on the sender.
	return event->subject ? event->subject : event->sender;
}

// A null node logs an empty name instead of being dereferenced.
void logAboutNode(const char* text, const BaseNode* node)
{
	getLogger()->log(text, node ? getStringById(node->getName()).c_str() : "", 0);
}
} // namespace

GBaseSceneNode::GBaseSceneNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : SceneNode(reference, parentNode, manager)
{
	// Or-ed in, so the categories SceneNode already set are kept; without it onApplicationClose
	// and onWindowActivate would not be reached.
	mask |= EventCategorySystemFlow;
	period = UpdatePeriod;
}

GBaseSceneNode::~GBaseSceneNode()
{
	// Detaches the update task, as onSceneChangeStarted does when the scene is left.
	setScheduler(nullptr);
}

void GBaseSceneNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	SceneNode::copyFrom(source, manager);
}

bool GBaseSceneNode::updateTime(unsigned elapsed)
{
	// activeTime only grows while focused, and onSceneChangeFinished sets it back to 0 each time
	// this scene is shown.
	if (isFocused())
		activeTime += static_cast<int>(elapsed);
	return true;
}

StringId GBaseSceneNode::nameIdNavFromInSight()
{
	// Interned on the first call only; later calls return the cached id.
	static const StringId id = internStringId("NavFromInSight");
	return id;
}

StringId GBaseSceneNode::nameIdNavBackToInSight()
{
	static const StringId id = internStringId("NavBackToInSight");
	return id;
}

CSoundCue* GBaseSceneNode::playCue(const char* name, bool onlyIfNotPlaying)
{
	IDevice* device = Singleton<IDevice>::peek();
	// A missing device and a missing sound manager both end in a null result.
	CSoundManager* sounds = device ? device->getSoundManager() : nullptr;
	return sounds ? sounds->playCue(internStringId(name), onlyIfNotPlaying, 0) : nullptr;
}

void GBaseSceneNode::stopCue(const char* name)
{
	IDevice* device = Singleton<IDevice>::peek();
	if (CSoundManager* sounds = device ? device->getSoundManager() : nullptr)
		sounds->stopCue(internStringId(name));
}

void GBaseSceneNode::stopSoundGroup(int group)
{
	IDevice* device = Singleton<IDevice>::peek();
	if (CSoundManager* sounds = device ? device->getSoundManager() : nullptr)
		sounds->stopGroup(group);
}

// ---- events

const EventMap& GBaseSceneNode::eventMap()
{
	using S = GBaseSceneNode;
	// Built once, on the first call, from ControlNode's table plus these entries; the key-up entry
	// binds this class's onKeyUp.
	static const EventMap table = extendEventMap(
	    ControlNode::eventMap(),
	    {
	        {CEventInputKeyUp::TypeId, &eventHandler<S, CEventInputKeyUp, &S::onKeyUp>},
	        {CEventSystemFlowDestroy::TypeId, &eventHandler<S, CEventSystemFlowDestroy, &S::onApplicationClose>},
	        {CEventSystemFlowWindowActivate::TypeId,
	         &eventHandler<S, CEventSystemFlowWindowActivate, &S::onWindowActivate>},
	        {CEventNodeMessageBoxResult::TypeId, &eventHandler<S, CEventNodeMessageBoxResult, &S::onMessageBoxResult>},
	        {CEventNodeSceneChangeStarted::TypeId,
	         &eventHandler<S, CEventNodeSceneChangeStarted, &S::onSceneChangeStarted>},
	        {CEventNodeSceneChangeFinished::TypeId,
	         &eventHandler<S, CEventNodeSceneChangeFinished, &S::onSceneChangeFinished>},
	        {CEventNodeTabChangeStarted::TypeId, &eventHandler<S, CEventNodeTabChangeStarted, &S::onTabChangeStarted>},
	        {CEventNodeTabChangeFinished::TypeId,
	         &eventHandler<S, CEventNodeTabChangeFinished, &S::onTabChangeFinished>},
	        {CEventNodeClickPreview::TypeId, &eventHandler<S, CEventNodeClickPreview, &S::onNodePressedPreview>},
	        {CEventNodeClicked::TypeId, &eventHandler<S, CEventNodeClicked, &S::onNodePressed>},
	        {CEventNodeHovered::TypeId, &eventHandler<S, CEventNodeHovered, &S::onNodeHovered>},
	        {CEventNodeUnhovered::TypeId, &eventHandler<S, CEventNodeUnhovered, &S::onNodeUnhovered>},
	        {CEventNodeFocused::TypeId, &eventHandler<S, CEventNodeFocused, &S::onNodeFocused>},
	        {CEventNodeUnfocused::TypeId, &eventHandler<S, CEventNodeUnfocused, &S::onNodeUnfocused>},
	        {CEventNodeValueChanged::TypeId, &eventHandler<S, CEventNodeValueChanged, &S::onValueChanged>},
	        {CEventNodeListItemClicked::TypeId, &eventHandler<S, CEventNodeListItemClicked, &S::onListItemPressed>},
	        {CEventNodeListItemHovered::TypeId, &eventHandler<S, CEventNodeListItemHovered, &S::onListItemHovered>},
	    });
	return table;
}

bool GBaseSceneNode::onEvent(CEvent* event)
{
	// A null event is rejected before the table lookup.
	return event && dispatchThroughTable(eventMap(), event);
}

bool GBaseSceneNode::onKeyUp(CEventInputKeyUp* event)
{
	// The control's own key handling goes first; Esc or Enter only closes the scene when that
	// handling did not take the key.
	if (ControlNode::onKeyUp(event))
		return true;
	if (closeOnKey && (event->key == KeyEscape || event->key == KeyEnter))
	{
		closeBack();
		return true;
	}
	return false;
}

void GBaseSceneNode::closeBack()
{
	// With keepsBelowInSight the scene below receives the in-sight back state, so a screen left
	// lit under this popup is not shown as darkening.
	closeTo(0, nameIdNavBackFrom(), keepsBelowInSight ? nameIdNavBackToInSight() : nameIdNavBackTo());
}

bool GBaseSceneNode::onApplicationClose(CEventSystemFlowDestroy*)
{
	getLogger()->log("Application Close, scene cleanup", narrow(typeName()).c_str(), 0);
	return false;
}

bool GBaseSceneNode::onWindowActivate(CEventSystemFlowWindowActivate*)
{
	return false;
}

bool GBaseSceneNode::onMessageBoxResult(CEventNodeMessageBoxResult* event)
{
	getLogger()->log("Message box result", std::to_string(event->result).c_str(), 0);
	return false;
}

bool GBaseSceneNode::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	// Only the scene being left detaches its update; every other scene ignores the event.
	if (event->oldScene == this)
		setScheduler(nullptr);
	return false;
}

bool GBaseSceneNode::onSceneChangeFinished(CEventNodeSceneChangeFinished* event)
{
	if (event->newScene == this)
	{
		activeTime = 0;
		// A node that is itself the top scene (getScene null) takes its own task scheduler.
		const SceneNode* owner = getScene() ? getScene() : this;
		setScheduler(owner->getTaskScheduler());
	}
	return false;
}

bool GBaseSceneNode::onTabChangeStarted(CEventNodeTabChangeStarted*)
{
	return false;
}

bool GBaseSceneNode::onTabChangeFinished(CEventNodeTabChangeFinished*)
{
	return false;
}

bool GBaseSceneNode::onNodePressedPreview(CEventNodeClickPreview* event)
{
	logAboutNode("Node was pressed (preview)", event->control);
	// The click sound only plays for button nodes; a null control plays nothing.
	if (event->control && event->control->isKindOf(NodeTypeButtonNode))
		playCue("ButtonClick");
	return false;
}

bool GBaseSceneNode::onNodePressed(CEventNodeClicked* event)
{
	logAboutNode("Node was pressed", event->control);
	return false;
}

bool GBaseSceneNode::onNodeHovered(CEventNodeHovered* event)
{
	BaseNode* node = subjectOf(event);
	logAboutNode("Node was hovered", node);
	// Same rule as the preview handler: only buttons play the hover sound.
	if (node && node->isKindOf(NodeTypeButtonNode))
		playCue("ButtonOver");
	return false;
}

bool GBaseSceneNode::onNodeUnhovered(CEventNodeUnhovered* event)
{
	logAboutNode("Node was unhovered", subjectOf(event));
	return false;
}

bool GBaseSceneNode::onNodeFocused(CEventNodeFocused* event)
{
	logAboutNode("Node was focused", subjectOf(event));
	return false;
}

bool GBaseSceneNode::onNodeUnfocused(CEventNodeUnfocused* event)
{
	logAboutNode("Node was unfocused", subjectOf(event));
	return false;
}

bool GBaseSceneNode::onValueChanged(CEventNodeValueChanged* event)
{
	logAboutNode("Value was changed", event->control);
	return false;
}

bool GBaseSceneNode::onListItemPressed(CEventNodeListItemClicked* event)
{
	logAboutNode("List item was pressed", event->list);
	// List clicks play the click cue whatever the item is.
	playCue("ButtonClick");
	return false;
}

bool GBaseSceneNode::onListItemHovered(CEventNodeListItemHovered* event)
{
	logAboutNode("List item was hovered", event->list);
	playCue("ButtonOver");
	return false;
}
