/*
 * Implements an interactive control on top of BaseNode: pressed, hovered and focused flags,
 * arrow-key navigation names, and a visual state chosen from them. Mouse and key events arrive
 * through eventMap and onEvent, change the flags through setPressed, setHovered and setFocused,
 * and each change posts notification events and reselects the visual state. Hover and focus travel
 * up as request events, and an ancestor answers by sending unhover or unfocus requests back down.
 * A template root, linked to the control but kept out of its children, holds content from the
 * scene's template collection; transform, color, render, hit-test, scene and state calls are
 * forwarded to it explicitly.
 */
#include "ControlNode.h"

#include "INodeEventQueue.h"
#include "ISceneServices.h"
#include "NodeEvents.h"
#include "PropertyAccessors.h"
#include "TemplateCollectionNode.h"
#include "core/CPropertyCollection.h"
#include "core/ILogger.h"
#include "core/InputEvents.h"
#include "core/PropertyMakers.h"
#include "core/PropertyValue.h"
#include "core/TaskScheduler.h"

#include <map>

using namespace irr;

namespace
{
ControlNode* self(IPropertyOwner* owner)
{
	// Assumes the owner is a ControlNode. The property descriptors below are registered only in
	// ControlNode's table.
	return static_cast<ControlNode*>(owner);
}
const ControlNode* self(const IPropertyOwner* owner)
{
	return static_cast<const ControlNode*>(owner);
}

enum NavKey
{
	// onKeyDown handles event->key only within KeyLeft..KeyDown. Any other key reaching
	// getNavObjectName or setNavObjectName selects DefaultFocusObjectName.
	KeyLeft = 37,
	KeyUp = 38,
	KeyRight = 39,
	KeyDown = 40,
};

// Posts a new event to a receiver and lets go of the creation reference.
template <class E> void postNew(BaseNode* node, EventReceiver* receiver, int mode, E* event)
{
	// The event comes from new with one reference. postEvent must take its own reference before
	// the drop below releases the creation one.
	node->postEvent(receiver, mode, event);
	event->drop();
}

StringId interned(const char* name)
{
	return internStringId(name);
}

void readName(const CPropertyCollection& collection, const char* name, StringId& field)
{
	// Absent names leave the field unchanged.
	if (collection.indexOf(name) >= 0)
		field = PropertyKind<StringId>::read(collection.get(name));
}

void writeName(CPropertyCollection& collection, const char* name, StringId field)
{
	// Empty names are not written, so reading them back also leaves the field untouched.
	if (!field.isEmpty())
		collection.addString(name, getStringById(field));
}

} // namespace

// Each entry reads and writes one navigation name through the key. Key 0 falls into the default
// branch and addresses DefaultFocusObjectName.
#define CONTROL_NAME_PROPERTY(Name, Key)                                                                               \
	{                                                                                                                  \
		Name,                                                                                                          \
		    [](IPropertyOwner* o, const SmartPointer<IPropertyData>& v)                                                \
		{ self(o)->setNavObjectName(Key, PropertyKind<StringId>::read(v)); },                                          \
		    [](const IPropertyOwner* o) { return PropertyKind<StringId>::make(self(o)->getNavObjectName(Key)); }       \
	}

ControlNode::ControlNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : BaseNode(reference, parentNode, manager)
{
	// Keyboard events are added to the mask only while focused (see setFocused).
	mask |= EventCategoryMouse | EventCategoryNode;
}

ControlNode::~ControlNode()
{
	// The template root is not in the child array, so it must be released here explicitly.
	dropTemplateRoot();
}

// ---- names

#define CONTROL_NAME_ID(Function, Text)                                                                                \
	StringId ControlNode::Function()                                                                                   \
	{                                                                                                                  \
		static const StringId id = interned(Text);                                                                     \
		return id;                                                                                                     \
	}

// Each name is interned once, on the first call, and cached in a function-local static.
CONTROL_NAME_ID(nameIdNormal, "Normal")
CONTROL_NAME_ID(nameIdFocus, "Focus")
CONTROL_NAME_ID(nameIdKillFocus, "KillFocus")
CONTROL_NAME_ID(nameIdPress, "Press")
CONTROL_NAME_ID(nameIdPressed, "Pressed")
CONTROL_NAME_ID(nameIdKillPressed, "KillPressed")
CONTROL_NAME_ID(nameIdNormalHover, "NormalHover")
CONTROL_NAME_ID(nameIdNormalKillHover, "NormalKillHover")
CONTROL_NAME_ID(nameIdFocusHover, "FocusHover")
CONTROL_NAME_ID(nameIdFocusKillHover, "FocusKillHover")
CONTROL_NAME_ID(nameIdNormalDisable, "NormalDisable")
CONTROL_NAME_ID(nameIdFocusDisable, "FocusDisable")
CONTROL_NAME_ID(nameIdText, "Text")

#undef CONTROL_NAME_ID

StringId ControlNode::controlStateFallback(StringId state)
{
	// Maps a state to the state to try when the first is missing. Unmapped states, such as Normal,
	// NormalHover or Text, return an empty StringId. For example, FocusDisable → NormalDisable →
	// Normal → empty, and FocusHover → NormalHover → empty.
	static const std::map<StringId, StringId> table = {
	    {nameIdFocus(), nameIdNormal()},
	    {nameIdKillFocus(), nameIdNormal()},
	    {nameIdNormalDisable(), nameIdNormal()},
	    {nameIdFocusDisable(), nameIdNormalDisable()},
	    {nameIdPressed(), nameIdFocus()},
	    {nameIdKillPressed(), nameIdFocus()},
	    {nameIdPress(), nameIdFocus()},
	    {nameIdNormalKillHover(), nameIdNormal()},
	    {nameIdFocusHover(), nameIdNormalHover()},
	    {nameIdFocusKillHover(), nameIdFocus()},
	};
	auto it = table.find(state);
	return it == table.end() ? StringId() : it->second;
}

StringId ControlNode::getNavObjectName(int key) const
{
	switch (key)
	{
	case KeyLeft:
		return NavLeftObjectName;
	case KeyUp:
		return NavUpObjectName;
	case KeyRight:
		return NavRightObjectName;
	case KeyDown:
		return NavDownObjectName;
	default:
		return DefaultFocusObjectName;
	}
}

void ControlNode::setNavObjectName(int key, StringId name)
{
	switch (key)
	{
	case KeyLeft:
		NavLeftObjectName = name;
		break;
	case KeyUp:
		NavUpObjectName = name;
		break;
	case KeyRight:
		NavRightObjectName = name;
		break;
	case KeyDown:
		NavDownObjectName = name;
		break;
	default:
		DefaultFocusObjectName = name;
		break;
	}
}

// ---- properties

const PropertyTable& ControlNode::propertyTable() const
{
	return controlNodePropertyTable();
}

const PropertyTable& ControlNode::controlNodePropertyTable()
{
	// Built once: the base node table followed by the navigation names, the template name and four
	// control flags.
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        CONTROL_NAME_PROPERTY("DefaultFocusObject", 0),
	        CONTROL_NAME_PROPERTY("NavLeftObjectName", KeyLeft),
	        CONTROL_NAME_PROPERTY("NavRightObjectName", KeyRight),
	        CONTROL_NAME_PROPERTY("NavDownObjectName", KeyDown),
	        CONTROL_NAME_PROPERTY("NavUpObjectName", KeyUp),
	        accessorProperty<&ControlNode::setTemplateName, &ControlNode::getTemplateName>("TemplateName"),
	        accessorProperty<&ControlNode::setWantFocus, &ControlNode::wantsFocus>("WantFocus"),
	        accessorProperty<&ControlNode::setFocusOnHover, &ControlNode::isFocusOnHover>("IsFocusOnHover"),
	        accessorProperty<&ControlNode::setEnabled, &ControlNode::isEnabled>("Enabled"),
	        accessorProperty<&ControlNode::setHoverTrack, &ControlNode::isHoverTracking>("HoverTrack"),
	    });
	return table;
}

void ControlNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	writeName(collection, "DefaultFocusObjectName", DefaultFocusObjectName);
	writeName(collection, "NavLeftObjectName", NavLeftObjectName);
	writeName(collection, "NavRightObjectName", NavRightObjectName);
	writeName(collection, "NavDownObjectName", NavDownObjectName);
	writeName(collection, "NavUpObjectName", NavUpObjectName);
	writeName(collection, "TemplateName", TemplateName);
	if (!Enabled)
		collection.addBool("Enabled", false);
	if (!WantFocus)
		collection.addBool("WantFocus", false);
	// IsFocusOnHover is always written. The other flags are written only when false.
	collection.addBool("IsFocusOnHover", IsFocusOnHover);
	if (!HoverTrack)
		collection.addBool("HoverTrack", false);
}

void ControlNode::readProperties(const CPropertyCollection& collection)
{
	BaseNode::readProperties(collection);
	readName(collection, "DefaultFocusObjectName", DefaultFocusObjectName);
	readName(collection, "NavLeftObjectName", NavLeftObjectName);
	readName(collection, "NavRightObjectName", NavRightObjectName);
	readName(collection, "NavDownObjectName", NavDownObjectName);
	readName(collection, "NavUpObjectName", NavUpObjectName);
	if (collection.indexOf("WantFocus") >= 0)
		WantFocus = collection.getBool("WantFocus");
	if (collection.indexOf("IsFocusOnHover") >= 0)
		IsFocusOnHover = collection.getBool("IsFocusOnHover");
	if (collection.indexOf("HoverTrack") >= 0)
		HoverTrack = collection.getBool("HoverTrack");
	// Enabled goes through setEnabled, so the visual state is refreshed from the focus and hover
	// flags already read.
	if (collection.indexOf("Enabled") >= 0)
		setEnabled(collection.getBool("Enabled"));
	if (collection.indexOf("TemplateName") >= 0)
	{
		// The template is applied last, after every other field has been read.
		TemplateName = PropertyKind<StringId>::read(collection.get("TemplateName"));
		applyTemplateBounded();
	}
}

// ---- cloning and the template root

void ControlNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseNode::copyFrom(source, manager);
	const ControlNode* control = nodeCast<ControlNode>(source);
	// A source that is not a ControlNode copies only the base node part.
	if (!control)
		return;
	Enabled = control->Enabled;
	WantFocus = control->WantFocus;
	HoverTrack = control->HoverTrack;
	IsFocusOnHover = control->IsFocusOnHover;
	DefaultFocusObjectName = control->DefaultFocusObjectName;
	NavLeftObjectName = control->NavLeftObjectName;
	NavRightObjectName = control->NavRightObjectName;
	NavDownObjectName = control->NavDownObjectName;
	NavUpObjectName = control->NavUpObjectName;
	TemplateName = control->TemplateName;
	// The template root is never shared. Any existing one is dropped, and a new one is filled with
	// a clone of the source's template content.
	dropTemplateRoot();
	if (control->templateRoot)
	{
		createTemplateRoot();
		control->templateRoot->cloneContentsInto(templateRoot);
	}
}

void ControlNode::createTemplateRoot()
{
	auto* root =
	    new ControlNode(ContentRef(getContentRef().getContentManager(), "TemplateRoot"), nullptr, getSceneManager());
	root->setInternal(true);
	// Linked and attached, but never in the child array; the link holds the one reference.
	root->setParent(this);
	templateRoot = root;
	root->drop();
}

void ControlNode::dropTemplateRoot()
{
	ControlNode* root = templateRoot;
	if (!root)
		return;
	// The field is cleared first, so calls made while tearing down see no template root.
	templateRoot = nullptr;
	root->stopAllStates(false);
	root->setParent(nullptr);
	root->attachToSceneManager(nullptr, nullptr);
	root->drop();
}

void ControlNode::attachToSceneManager(INodeEventQueue* manager, SceneNode* sceneNode)
{
	BaseNode::attachToSceneManager(manager, sceneNode);
	// Base attachment does not reach the template root, because it is not a child.
	if (templateRoot)
		templateRoot->attachToSceneManager(manager, sceneNode);
}

TemplateCollectionNode* ControlNode::findTemplateCollection() const
{
	auto* services = dynamic_cast<ISceneServices*>(getSceneManager());
	return services ? services->getTemplateCollection() : nullptr;
}

bool ControlNode::applyTemplateBounded()
{
	// Whatever hangs below an internal node (a template root, a list's elements) comes from its
	// parent's template. A control there that names that template again would contain itself.
	int depth = 0;
	bool loops = false;
	// The walk visits this node and each ancestor that has a parent. Each internal node on the way
	// adds one to depth. A loop is found when an internal node's parent control uses the same
	// non-empty TemplateName. For example, a control named "Button" inside the template root of
	// another "Button" control stops here.
	for (const BaseNode* node = this; node->getParent(); node = node->getParent())
	{
		if (!node->isInternal())
			continue;
		++depth;
		const ControlNode* owner = nodeCast<ControlNode>(node->getParent());
		if (owner && !TemplateName.isEmpty() && owner->TemplateName == TemplateName)
			loops = true;
	}
	if (loops || depth >= maxTemplateDepth)
	{
		getLogger()->log("Templates nest too deep; the chain stops here", getStringById(TemplateName).c_str(), 1);
		return false;
	}
	applyTemplate();
	return true;
}

void ControlNode::applyTemplate()
{
	TemplateCollectionNode* collection = findTemplateCollection();
	// Without a template collection nothing happens, and no template root is created.
	if (!collection)
		return;
	if (!templateRoot)
		createTemplateRoot();
	// The extra reference keeps the root alive while applyTemplate and the event run.
	SmartPointer<ControlNode> root(shareRef(templateRoot));
	collection->applyTemplate(TemplateName, root.get());
	root->updateAbsoluteTransform();
	root->updateAbsoluteColor();
	SmartPointer<CEventNodeTemplatesChanged> event(new CEventNodeTemplatesChanged(collection));
	// Controls inside the new content receive the templates-changed event, so they apply their own
	// templates in turn (see onTemplatesChanged).
	root->sendToChildren(DeliverSelfThenChildren, event.get());
}

void ControlNode::setTemplateName(StringId name)
{
	TemplateName = name;
	// Applies the template immediately, within the nesting limits.
	applyTemplateBounded();
}

// ---- drawing and hit testing

void ControlNode::addToRenderList(RenderList& list)
{
	// An invisible control skips its whole subtree, template content included.
	if (!Visible)
		return;
	if (transformDirty)
		updateAbsoluteTransform();
	if (colorDirty)
		updateAbsoluteColor();
	// Template content is added to the list before the children.
	if (templateRoot)
		templateRoot->addToRenderList(list);
	for (u32 i = 0; i < children.size(); ++i)
		children[i]->addToRenderList(list);
}

bool ControlNode::hitTestPoint(const core::vector2df& point) const
{
	// Only the template content can be hit, so a control without a template root is never hit
	// here.
	return Visible && templateRoot && templateRoot->hitTest(point) != nullptr;
}

void ControlNode::updateAbsoluteTransform()
{
	BaseNode::updateAbsoluteTransform();
	if (templateRoot)
		templateRoot->updateAbsoluteTransform();
}

void ControlNode::updateAbsoluteColor()
{
	BaseNode::updateAbsoluteColor();
	if (templateRoot)
		templateRoot->updateAbsoluteColor();
}

BaseNode* ControlNode::hitTestOwnSubtree(const CEventInputMouse* event)
{
	// Mouse coordinates are converted to floats for the hit test.
	return hitTest(core::vector2df(static_cast<f32>(event->x), static_cast<f32>(event->y)));
}

// ---- states

void ControlNode::setChildrenState(StringId state, StateFallback fallback)
{
	// The template root counts as a participant only when it has content. For example, three
	// children plus a template root with content give four.
	const bool rootTakesPart = templateRoot && !templateRoot->getChildren().empty();
	const int participants = static_cast<int>(children.size()) + (rootTakesPart ? 1 : 0);
	if (participants == 0)
	{
		// With no participants, the state's events are posted at once.
		postStateEvents(state, true);
		return;
	}
	// Holds this node alive, because the started event and state changes can release the last
	// outside reference.
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	SmartPointer<CEventNodeChildrenStateStarted> started(new CEventNodeChildrenStateStarted(this, state));
	onEvent(started.get());
	// beginChildrenState records the participant count before any child starts, so early finishes
	// are counted against it.
	beginChildrenState(state, participants);
	if (rootTakesPart)
	{
		SmartPointer<ControlNode> root(shareRef(templateRoot));
		root->setChildrenState(state, fallback);
	}
	startChildrenInState(state, fallback);
}

bool ControlNode::onChildrenStateFinished(CEventNodeChildrenStateFinished* event)
{
	// The root's own completion is delivered as an ordinary state-finished event for one
	// participant.
	if (templateRoot && event->node == templateRoot)
	{
		// The template root counts as one participant, like a direct child.
		SmartPointer<CEventNodeStateFinished> finished(new CEventNodeStateFinished(templateRoot, event->stateName));
		onEvent(finished.get());
		return true;
	}
	// The end of the press state with a click pending completes the click.
	if (event->stateName == nameIdPress() && clickPending)
	{
		finishPress();
		return true;
	}
	return false;
}

void ControlNode::finishPress()
{
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	// The flag is cleared before the visual state changes, so the update functions no longer treat
	// the control as mid-click.
	clickPending = false;
	restoreVisualStateAfterPress();
	SmartPointer<CEventNodeClickRequest> request(new CEventNodeClickRequest(this));
	// The click request is handled here first, and passed to the parent only if this node's
	// dispatch returns false.
	if (!onEvent(request.get()))
		sendToParent(DeliverSelfThenParent, request.get());
}

bool ControlNode::onAnimatorStarted(CEventNodeAnimatorStarted*)
{
	// Returns true, which consumes the event.
	return true;
}

bool ControlNode::onSceneAttached(CEventNodeSceneAttached*)
{
	// Scene attachment, template changes and the reserved event each reapply the template and
	// return false, so the event continues.
	applyTemplateBounded();
	return false;
}

bool ControlNode::onTemplatesChanged(CEventNodeTemplatesChanged*)
{
	applyTemplateBounded();
	return false;
}

bool ControlNode::onReservedEvent35(CEventNode*)
{
	applyTemplateBounded();
	return false;
}

// ---- interaction

void ControlNode::setPressed(bool value)
{
	// A repeated value does nothing, so no duplicate pressed or released events are posted.
	if (value == pressed)
		return;
	pressed = value;
	if (value)
		postNew(this, this, DeliverSelfThenParent, new CEventNodePressed(nullptr, this));
	else
		postNew(this, this, DeliverSelfThenParent, new CEventNodeReleased(this, nullptr));
	updatePressedVisualState();
}

void ControlNode::setHovered(bool value)
{
	if (value == hovered)
		return;
	hovered = value;
	if (value)
	{
		// The request goes up before the hovered event is posted, so ancestors can clear hover
		// elsewhere (see onHoverRequest).
		SmartPointer<CEventNodeHoverRequest> request(new CEventNodeHoverRequest(nullptr, this));
		sendToParent(DeliverSelfThenParent, request.get());
		postNew(this, this, DeliverSelfThenParent, new CEventNodeHovered(nullptr, this));
		if (IsFocusOnHover)
			setFocused(true);
	}
	else
	{
		postNew(this, this, DeliverSelfThenParent, new CEventNodeUnhovered(this, nullptr));
	}
	updateHoverVisualState();
}

void ControlNode::setFocused(bool value)
{
	// Focus is refused when WantFocus is false; unfocusing is always allowed.
	if (value == focused || (value && !WantFocus))
		return;
	focused = value;
	if (value)
	{
		// Keyboard events reach this control only while it is focused.
		mask |= EventCategoryKeyboard;
		SmartPointer<CEventNodeFocusRequest> request(new CEventNodeFocusRequest(nullptr, this));
		sendToParent(DeliverSelfThenParent, request.get());
		postNew(this, this, DeliverSelfThenParent, new CEventNodeFocused(nullptr, this));
		bool amongChildren = false;
		// If the remembered focused child is no longer a direct child, focus moves to the default
		// object instead.
		for (u32 i = 0; i < children.size() && !amongChildren; ++i)
			amongChildren = children[i] == focusedChild;
		if (!amongChildren)
			focusDefaultObject();
	}
	else
	{
		mask &= ~static_cast<unsigned>(EventCategoryKeyboard);
		postNew(this, this, DeliverSelfThenParent, new CEventNodeUnfocused(this, nullptr));
	}
	updateFocusVisualState();
}

void ControlNode::setEnabled(bool value)
{
	Enabled = value;
	updateEnabledVisualState();
}

void ControlNode::focusDefaultObject()
{
	// A request with no subject makes a receiving control focus itself (see onFocusRequest).
	SmartPointer<CEventNodeFocusRequest> request(new CEventNodeFocusRequest(nullptr, nullptr));
	if (!DefaultFocusObjectName.isEmpty())
	{
		// The named child is tried first. If it is missing or does not handle the request, the
		// request goes to the children.
		if (BaseNode* child = findChild(DefaultFocusObjectName, 1))
		{
			if (child->onEvent(request.get()))
				return;
		}
	}
	sendToChildren(DeliverSelf, request.get());
}

bool ControlNode::click()
{
	// A second click while one is pending returns false and changes nothing.
	if (clickPending)
		return false;
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	clickPending = true;
	// pressed is cleared, so restoreVisualStateAfterPress chooses a hover or kill-hover state
	// rather than Pressed.
	pressed = false;
	postNew(this, this, DeliverSelfThenParent, new CEventNodeClickPreview(this));
	enterPressVisualState();
	// A paused scene runs no animation: the press look could never end, so the click goes through at once.
	TaskScheduler* animations = getStateScheduler();
	// clickPending is rechecked so finishPress never runs twice if the press already ended.
	if (clickPending && animations && !animations->isEnabled())
		finishPress();
	return true;
}

void ControlNode::enterPressVisualState()
{
	setVisualState(nameIdPress());
}

void ControlNode::restoreVisualStateAfterPress()
{
	// Pressed wins over hover. Otherwise the hover state depends on focus; for example, not
	// hovered and focused gives FocusKillHover.
	if (pressed)
		setVisualState(nameIdPressed());
	else if (hovered)
		setVisualState(focused ? nameIdFocusHover() : nameIdNormalHover());
	else
		setVisualState(focused ? nameIdFocusKillHover() : nameIdNormalKillHover());
}

void ControlNode::updatePressedVisualState()
{
	// During a pending click, the press animation keeps its state.
	if (pressed && !clickPending)
		setVisualState(nameIdPressed());
}

void ControlNode::updateHoverVisualState()
{
	// Disabled controls and pending clicks keep their current state. Otherwise, for example,
	// hovered, not pressed and focused gives FocusHover.
	if (!Enabled || clickPending)
		return;
	if (hovered)
		setVisualState(pressed ? nameIdPressed() : focused ? nameIdFocusHover() : nameIdNormalHover());
	else
		setVisualState(pressed ? nameIdKillPressed() : focused ? nameIdFocusKillHover() : nameIdNormalKillHover());
}

void ControlNode::updateFocusVisualState()
{
	// A disabled control shows a Disable state whatever its pressed or hovered flags are.
	if (!Enabled)
	{
		setVisualState(focused ? nameIdFocusDisable() : nameIdNormalDisable());
		return;
	}
	// Pressed and clicking states are left to the press path.
	if (pressed || clickPending)
		return;
	if (focused)
		setVisualState(hovered ? nameIdFocusHover() : nameIdFocus());
	else
		setVisualState(hovered ? nameIdNormalHover() : nameIdKillFocus());
}

void ControlNode::updateEnabledVisualState()
{
	updateFocusVisualState();
}

// ---- request handlers

bool ControlNode::onHoverRequest(CEventNodeHoverRequest* event)
{
	// A request from this node or from a descendant ends here by returning true. An ancestor
	// becomes hovered and tells its children that the subject is now the hovered one.
	if (event->subject == this)
	{
		setHovered(true);
	}
	else if (isAncestorOf(event->subject))
	{
		setHovered(true);
		SmartPointer<CEventNodeUnhoverRequest> request(new CEventNodeUnhoverRequest(nullptr, event->subject));
		sendToChildren(DeliverSelf, request.get());
	}
	return true;
}

bool ControlNode::onUnhoverRequest(CEventNodeUnhoverRequest* event)
{
	// Each receiving control other than the subject drops hover, when the request has no sender or
	// was sent by itself.
	if (event->subject != this && (event->sender == this || !event->sender))
		setHovered(false);
	return false;
}

bool ControlNode::onFocusRequest(CEventNodeFocusRequest* event)
{
	// A request with no subject focuses the control that receives it (see focusDefaultObject).
	if (event->subject == this || !event->subject)
	{
		setFocused(true);
	}
	else if (isAncestorOf(event->subject))
	{
		// The descendant is remembered before focusing, so setFocused finds it among the children
		// and does not move focus to the default object.
		focusedChild = event->subject;
		setFocused(true);
		SmartPointer<CEventNodeUnfocusRequest> request(new CEventNodeUnfocusRequest(nullptr, event->subject));
		sendToChildren(DeliverSelf, request.get());
	}
	return true;
}

bool ControlNode::onUnfocusRequest(CEventNodeUnfocusRequest* event)
{
	if (event->subject != this && (event->sender == this || !event->sender))
		setFocused(false);
	return false;
}

bool ControlNode::onPressRequest(CEventNodePressRequest* event)
{
	// Only a request naming this node presses it, yet every press request is consumed.
	if (event->subject == this)
		setPressed(true);
	return true;
}

bool ControlNode::onReleaseRequest(CEventNodeReleaseRequest* event)
{
	if (event->subject != this && (event->sender == this || !event->sender))
		setPressed(false);
	return false;
}

bool ControlNode::onClickRequest(CEventNodeClickRequest*)
{
	// Posts the clicked notification and consumes the request, so it is not passed up further.
	postNew(this, this, DeliverSelfThenParent, new CEventNodeClicked(this));
	return true;
}

bool ControlNode::onMouseMove(CEventInputMouseMove* event)
{
	// Without HoverTrack, mouse moves are ignored and hover never changes through them.
	if (!HoverTrack)
		return false;
	if (hitTestOwnSubtree(event))
	{
		setHovered(true);
		return true;
	}
	setHovered(false);
	return false;
}

bool ControlNode::onMouseLeftDown(CEventInputMouseLeftDown* event)
{
	if (!Enabled || !hitTestOwnSubtree(event))
		return false;
	// A new press is not started while a click is still pending, but focus is still taken.
	if (!clickPending)
		setPressed(true);
	setFocused(true);
	return true;
}

bool ControlNode::onMouseLeftUp(CEventInputMouseLeftUp* event)
{
	const bool inside = Enabled && hitTestOwnSubtree(event);
	// A release outside the control, or while disabled, cancels the press. A release inside clicks
	// only if the press started here.
	if (!inside)
		setPressed(false);
	else if (pressed)
		click();
	// Always false, so other nodes also see the button release.
	return false;
}

bool ControlNode::onKeyDown(CEventInputKeyDown* event)
{
	if (event->key < KeyLeft || event->key > KeyDown)
		return false;
	// Navigation starts from the focused child's own names. For example, a focused child with
	// NavRightObjectName "B" and KeyRight focuses child "B", if that child wants focus.
	const ControlNode* from = nodeCast<ControlNode>(focusedChild);
	if (!from)
		return false;
	const StringId targetName = from->getNavObjectName(event->key);
	if (targetName.isEmpty())
		return false;
	ControlNode* target = nodeCast<ControlNode>(findChild(targetName, 1));
	if (!target || !target->WantFocus)
		return false;
	target->setFocused(true);
	return true;
}

bool ControlNode::onKeyUp(CEventInputKeyUp*)
{
	return false;
}

// ---- events

const EventMap& ControlNode::eventMap()
{
	// Built once: the base node map extended with the request and input handlers of this class.
	static const EventMap map = extendEventMap(
	    BaseNode::eventMap(),
	    {
	        {CEventNodePressRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodePressRequest, &ControlNode::onPressRequest>},
	        {CEventNodeReleaseRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodeReleaseRequest, &ControlNode::onReleaseRequest>},
	        {CEventNodeHoverRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodeHoverRequest, &ControlNode::onHoverRequest>},
	        {CEventNodeUnhoverRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodeUnhoverRequest, &ControlNode::onUnhoverRequest>},
	        {CEventNodeFocusRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodeFocusRequest, &ControlNode::onFocusRequest>},
	        {CEventNodeUnfocusRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodeUnfocusRequest, &ControlNode::onUnfocusRequest>},
	        {CEventNodeClickRequest::TypeId,
	         &eventHandler<ControlNode, CEventNodeClickRequest, &ControlNode::onClickRequest>},
	        {CEventInputMouseMove::TypeId, &eventHandler<ControlNode, CEventInputMouseMove, &ControlNode::onMouseMove>},
	        {CEventInputMouseLeftDown::TypeId,
	         &eventHandler<ControlNode, CEventInputMouseLeftDown, &ControlNode::onMouseLeftDown>},
	        {CEventInputMouseLeftUp::TypeId,
	         &eventHandler<ControlNode, CEventInputMouseLeftUp, &ControlNode::onMouseLeftUp>},
	        {CEventInputKeyDown::TypeId, &eventHandler<ControlNode, CEventInputKeyDown, &ControlNode::onKeyDown>},
	        {CEventInputKeyUp::TypeId, &eventHandler<ControlNode, CEventInputKeyUp, &ControlNode::onKeyUp>},
	    });
	return map;
}

bool ControlNode::onEvent(CEvent* event)
{
	// A null event is not dispatched and returns false.
	if (!event)
		return false;
	return dispatchThroughTable(eventMap(), event);
}

bool ControlNode::sendToChildren(int mode, CEvent* event)
{
	// A disabled control stops input events from reaching its children. Other events pass through.
	if (event && !Enabled && event->isKindOf(CEventInput::TypeId))
		return false;
	return BaseNode::sendToChildren(mode, event);
}
