/*
 * Drives a tab control whose pages are the children named "Tab1".."TabN", each with a "TabNButton"
 * child, and only one page active at a time. After loading, bindPages finds the pages and buttons
 * and records the child position of the last one of each. Attaching to a scene forces the stored
 * active tab. A tab change sends change events, plays a transition state such as "1To2" on the
 * leaving and entering pages, and counts pendingPages down in finishPage as each page reports.
 * Input reaches only the active page and the buttons, and only when no transition is pending.
 */
#include "TabSceneNode.h"

#include "HeldChildren.h"
#include "NodeEvents.h"
#include "PropertyAccessors.h"
#include "core/CPropertyCollection.h"
#include "core/ILogger.h"
#include "core/InputEvents.h"
#include "core/PropertyValue.h"

#include <cstdio>

using namespace irr;

namespace
{
TabSceneNode* self(IPropertyOwner* owner)
{
	return static_cast<TabSceneNode*>(owner);
}
const TabSceneNode* self(const IPropertyOwner* owner)
{
	return static_cast<const TabSceneNode*>(owner);
}

StringId numberedName(const char* prefix, int number, const char* suffix)
{
	char name[64];
	// For example, ("Tab", 3, "Button") gives "Tab3Button". snprintf cuts longer names at 63
	// characters.
	std::snprintf(name, sizeof(name), "%s%d%s", prefix, number, suffix);
	return internStringId(name);
}

// Posts a new event and lets go of the creation reference.
template <class E> void postNew(BaseNode* poster, BaseNode* receiver, E* event)
{
	poster->postEvent(receiver, DeliverSelfThenParent, event);
	event->drop();
}

// Whether any node takes part when the page's children play a state.
bool hasStateParticipants(const BaseNode* page)
{
	// A page takes part if it has children, or if it is a control whose template root has
	// children; otherwise setChildrenState would reach no node.
	if (!page->getChildren().empty())
		return true;
	const ControlNode* control = nodeCast<ControlNode>(page);
	return control && control->getTemplateRoot() && !control->getTemplateRoot()->getChildren().empty();
}
} // namespace

TabSceneNode::TabSceneNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : SceneNode(reference, parentNode, manager)
{
}

TabSceneNode::~TabSceneNode() = default;

StringId TabSceneNode::nameIdDefault()
{
	static const StringId id = internStringId("Default");
	return id;
}

core::stringc TabSceneNode::transitionStateName(int from, int to)
{
	char name[32];
	// Tab indices are zero-based but state names are one-based: going from 0 to 2 gives "1To3".
	std::snprintf(name, sizeof(name), "%dTo%d", from + 1, to + 1);
	return core::stringc(name);
}

// ---- properties

const PropertyTable& TabSceneNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    controlNodePropertyTable(),
	    {
	        accessorProperty<&TabSceneNode::setTabsCount, &TabSceneNode::getTabsCount>("TabsCount"),
	        {"ActiveTabIndex",
	         [](IPropertyOwner* o, const SmartPointer<IPropertyData>& v)
	         { self(o)->setActiveTab(propertyAsInt(v.get()), false); },
	         [](const IPropertyOwner* o) { return makeIntValue(self(o)->getActiveTabIndex()); }},
	        accessorProperty<&TabSceneNode::setHideTabButtonOnSelect, &TabSceneNode::getHideTabButtonOnSelect>(
	            "HideTabButtonOnSelect"),
	    });
	return table;
}

void TabSceneNode::writeProperties(CPropertyCollection& collection) const
{
	SceneNode::writeProperties(collection);
	// Only values that differ from 0, -1 and false are written, and readProperties leaves a field
	// unchanged when its key is absent.
	if (TabsCount != 0)
		collection.addInt("TabsCount", TabsCount);
	if (ActiveTabIndex != -1)
		collection.addInt("ActiveTabIndex", ActiveTabIndex);
	if (HideTabButtonOnSelect)
		collection.addBool("HideTabButtonOnSelect", true);
}

void TabSceneNode::readProperties(const CPropertyCollection& collection)
{
	SceneNode::readProperties(collection);
	// Stored only: the pages are bound after the load, and the active one is selected on attach.
	if (collection.indexOf("TabsCount") >= 0)
		TabsCount = propertyAsInt(collection.get("TabsCount").get());
	if (collection.indexOf("ActiveTabIndex") >= 0)
		ActiveTabIndex = propertyAsInt(collection.get("ActiveTabIndex").get());
	if (collection.indexOf("HideTabButtonOnSelect") >= 0)
		HideTabButtonOnSelect = propertyAsBool(collection.get("HideTabButtonOnSelect").get());
}

void TabSceneNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	SceneNode::copyFrom(source, manager);
	if (const TabSceneNode* other = nodeCast<TabSceneNode>(source))
	{
		TabsCount = other->TabsCount;
		ActiveTabIndex = other->ActiveTabIndex;
		HideTabButtonOnSelect = other->HideTabButtonOnSelect;
	}
}

void TabSceneNode::onLoaded()
{
	SceneNode::onLoaded();
	bindPages();
}

// ---- pages

BaseNode* TabSceneNode::getTab(int index) const
{
	return index >= 0 && index < static_cast<int>(tabs.size()) ? tabs[index].get() : nullptr;
}

BaseNode* TabSceneNode::getTabButton(int index) const
{
	return index >= 0 && index < static_cast<int>(tabButtons.size()) ? tabButtons[index].get() : nullptr;
}

int TabSceneNode::indexOfChild(const BaseNode* node) const
{
	for (u32 i = 0; i < children.size(); ++i)
	{
		if (children[i] == node)
			return static_cast<int>(i);
	}
	return -1;
}

void TabSceneNode::bindPages()
{
	tabs.clear();
	tabButtons.clear();
	lastPagePosition = -1;
	lastButtonPosition = -1;
	// Every page is a child of its own: a count past the children names pages that cannot exist, and a
	// damaged file's count must not size the arrays.
	int count = TabsCount;
	if (count > static_cast<int>(getChildren().size()))
	{
		getLogger()->log("TabsCount is more than the node has children; the pages past them are missing",
		                 getStringById(getName()).c_str(), 1);
		count = static_cast<int>(getChildren().size());
	}
	for (int n = 1; n <= count; ++n)
	{
		// A name that findChild does not find leaves a null slot, so slot n-1 always belongs to
		// Tab n.
		tabs.push_back(shareRef(findChild(numberedName("Tab", n, ""), 1)));
		tabButtons.push_back(shareRef(findChild(numberedName("Tab", n, "Button"), 1)));
	}
	// Missing entries are skipped: the active page is drawn after the last page that exists.
	for (const SmartPointer<BaseNode>& page : tabs)
	{
		// This ends at the child index of the last non-null page in tab order. Tab1 at child 0 and
		// Tab2 at child 4 give 4; it stays -1 when no page is bound.
		if (page)
			lastPagePosition = indexOfChild(page.get());
	}
	for (const SmartPointer<BaseNode>& button : tabButtons)
	{
		if (button)
			lastButtonPosition = indexOfChild(button.get());
	}
}

void TabSceneNode::setButtonVisible(int index, bool visible)
{
	if (BaseNode* button = getTabButton(index))
		button->setVisible(visible);
}

void TabSceneNode::startPageState(BaseNode* page, StringId state)
{
	if (hasStateParticipants(page))
	{
		page->setChildrenState(state, nullptr);
		return;
	}
	// Nothing would ever report the finish of an empty page.
	const bool awaited = page == getTab(ActiveTabIndex) || (previousTab >= 0 && page == getTab(previousTab));
	// When there is no old page, every page plays Default but only the active page is awaited,
	// which matches pendingPages of 1.
	if (awaited && state == transitionState)
		finishPage(page);
}

void TabSceneNode::setActiveTab(int index, bool force)
{
	// An index out of range or an unbound slot changes nothing, so a forced call with
	// ActiveTabIndex -1 does nothing.
	if (index < 0 || index >= static_cast<int>(tabs.size()) || !tabs[index])
		return;
	if (index == ActiveTabIndex && !force)
		return;
	// Events sent below can reach handlers that release this node, so a reference is held until
	// the method returns.
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));

	// States still playing on both pages of an earlier transition are stopped before a new one
	// begins.
	if (BaseNode* leaving = getTab(previousTab))
		leaving->stopAllStates(false);
	if (BaseNode* current = getTab(ActiveTabIndex))
		current->stopAllStates(false);

	SmartPointer<BaseNode> oldPage(shareRef(getTab(ActiveTabIndex)));
	SmartPointer<BaseNode> newPage(tabs[index]);
	previousTab = ActiveTabIndex;
	ActiveTabIndex = index;
	// Forcing the tab that is already active, or having no old page, counts as a first selection
	// with no leaving page. Forcing tab 2 while tab 2 is active would set previousTab to 2, which
	// this resets to -1.
	if (previousTab == index || !oldPage)
	{
		previousTab = -1;
		oldPage = nullptr;
	}

	SmartPointer<CEventNodeTabChange> change(new CEventNodeTabChange(oldPage.get(), newPage.get()));
	if (oldPage)
		oldPage->onEvent(change.get());
	newPage->onEvent(change.get());
	if (oldPage)
		postNew(this, oldPage.get(), new CEventNodeTabChangeStarted(oldPage.get(), newPage.get()));
	postNew(this, newPage.get(), new CEventNodeTabChangeStarted(oldPage.get(), newPage.get()));

	newPage->setVisible(true);
	if (HideTabButtonOnSelect)
		setButtonVisible(index, false);

	if (oldPage)
	{
		// Both pages must finish before the finished events are posted.
		pendingPages = 2;
		transitionState = internStringId(transitionStateName(previousTab, index));
		const StringId state = transitionState;
		startPageState(oldPage.get(), state);
		startPageState(newPage.get(), state);
		if (HideTabButtonOnSelect)
			setButtonVisible(previousTab, true);
		return;
	}

	pendingPages = 1;
	transitionState = nameIdDefault();
	// On a first selection every other page is hidden at once. With HideTabButtonOnSelect set,
	// every button except the active one is shown.
	for (u32 i = 0; i < tabs.size(); ++i)
	{
		if (tabs[i] && tabs[i] != newPage)
			tabs[i]->setVisible(false);
		if (HideTabButtonOnSelect)
			setButtonVisible(static_cast<int>(i), static_cast<int>(i) != index);
	}
	// The loop runs over a copy, so the pages stay referenced even if tabs changes while their
	// states start.
	std::vector<SmartPointer<BaseNode>> pages(tabs);
	for (const SmartPointer<BaseNode>& page : pages)
	{
		if (page)
			startPageState(page.get(), nameIdDefault());
	}
}

void TabSceneNode::finishPage(BaseNode* page)
{
	// A finish that arrives when nothing is pending is ignored, so the count never goes below
	// zero.
	if (pendingPages <= 0)
		return;
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	BaseNode* left = getTab(previousTab);
	--pendingPages;
	// Only the leaving page is hidden when it finishes; the entering page stays visible.
	if (page == left)
		page->setVisible(false);
	if (pendingPages > 0)
		return;
	BaseNode* active = getTab(ActiveTabIndex);
	if (left)
		postNew(this, left, new CEventNodeTabChangeFinished(left, active));
	if (active)
		postNew(this, active, new CEventNodeTabChangeFinished(left, active));
	// Clearing the state means later finishes of the same state no longer match in
	// onChildrenStateFinished.
	transitionState = StringId();
}

// ---- events

const EventMap& TabSceneNode::eventMap()
{
	static const EventMap map =
	    extendEventMap(ControlNode::eventMap(),
	                   {
	                       {CEventNodeClickPreview::TypeId,
	                        &eventHandler<TabSceneNode, CEventNodeClickPreview, &TabSceneNode::onTabClickPreview>},
	                       {CEventNodeClicked::TypeId,
	                        &eventHandler<TabSceneNode, CEventNodeClicked, &TabSceneNode::onTabButtonClicked>},
	                   });
	return map;
}

bool TabSceneNode::onEvent(CEvent* event)
{
	if (!event)
		return false;
	return dispatchThroughTable(eventMap(), event);
}

bool TabSceneNode::onSceneAttached(CEventNodeSceneAttached* event)
{
	SceneNode::onSceneAttached(event);
	// Forcing applies the ActiveTabIndex read from the file, even though it already equals the
	// stored value.
	setActiveTab(ActiveTabIndex, true);
	return false;
}

bool TabSceneNode::onChildrenStateFinished(CEventNodeChildrenStateFinished* event)
{
	BaseNode* page = event ? event->node : nullptr;
	if (page && page == this)
		return SceneNode::onChildrenStateFinished(event);
	// A finish counts only when it comes from a direct child, a transition is pending, its state
	// matches the current transition, and the page is the active one or the leaving one.
	const bool awaited = page && page->getParent() == this && pendingPages > 0 && event->stateName == transitionState &&
	                     (page == getTab(ActiveTabIndex) || (previousTab >= 0 && page == getTab(previousTab)));
	if (awaited)
	{
		finishPage(page);
		return true;
	}
	// The template root's parts and a pending click are a control's own business.
	return ControlNode::onChildrenStateFinished(event);
}

bool TabSceneNode::onTabButtonClicked(CEventNodeClicked* event)
{
	for (u32 i = 0; i < tabButtons.size(); ++i)
	{
		// Null buttons are skipped, and the first matching button selects its tab.
		if (tabButtons[i] && tabButtons[i].get() == event->control)
		{
			setActiveTab(static_cast<int>(i), false);
			break;
		}
	}
	return false;
}

bool TabSceneNode::onTabClickPreview(CEventNodeClickPreview*)
{
	// Returns false, so the preview is not consumed.
	return false;
}

bool TabSceneNode::sendToChildren(int mode, CEvent* event)
{
	if (!event)
		return false;
	if (event->isKindOf(CEventInput::TypeId))
		return Enabled && sendInputToPages(event);
	const HeldChildren receivers(this);
	for (u32 i = 0; i < receivers.size(); ++i)
	{
		BaseNode* child = receivers[i];
		// The check on the parent skips children that were removed while earlier children were
		// handling the event.
		if (child->getParent() == this && (child->mask & event->mask) && child->deliverEvent(mode, event))
			return true;
	}
	return false;
}

bool TabSceneNode::sendInputToPages(CEvent* event)
{
	// Input is dropped while a transition still awaits pages.
	if (pendingPages != 0)
		return false;
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	SmartPointer<BaseNode> page(shareRef(getTab(ActiveTabIndex)));
	SmartPointer<BaseNode> pageButton(shareRef(getTabButton(ActiveTabIndex)));
	bool handled = false;
	if (page)
		handled = page->deliverEvent(DeliverChildrenThenSelf, event);
	// When the active page has a button, the page's result does not end delivery: only that
	// button, or another button returning true, does. Without a button, the page's result decides.
	if (pageButton)
	{
		if (pageButton->deliverEvent(DeliverChildrenThenSelf, event))
			return true;
		handled = false;
	}
	else if (handled)
	{
		return true;
	}
	// A copy keeps the buttons referenced while they handle input.
	std::vector<SmartPointer<BaseNode>> buttons(tabButtons);
	for (const SmartPointer<BaseNode>& button : buttons)
	{
		if (!button || button == pageButton)
			continue;
		handled = button->deliverEvent(DeliverChildrenThenSelf, event);
		if (handled)
			return true;
	}
	return handled;
}

// ---- drawing

void TabSceneNode::addToRenderList(RenderList& list)
{
	// An invisible node draws nothing, not even its template root.
	if (!Visible)
		return;
	if (transformDirty)
		updateAbsoluteTransform();
	if (colorDirty)
		updateAbsoluteColor();
	if (templateRoot)
		templateRoot->addToRenderList(list);
	BaseNode* page = getTab(ActiveTabIndex);
	BaseNode* button = getTabButton(ActiveTabIndex);
	bool pageAdded = false;
	bool buttonAdded = false;
	// The active page and button are left out at their own positions and drawn at the positions of
	// the last bound page and button. With Tab1..Tab3 at children 0..2 and Tab1 active, the order
	// is Tab2, Tab3, Tab1.
	for (u32 i = 0; i < children.size(); ++i)
	{
		BaseNode* child = children[i];
		if (child != page && child != button)
			child->addToRenderList(list);
		if (page && static_cast<int>(i) == lastPagePosition)
		{
			page->addToRenderList(list);
			pageAdded = true;
		}
		if (button && static_cast<int>(i) == lastButtonPosition)
		{
			button->addToRenderList(list);
			buttonAdded = true;
		}
	}
	// Pages or buttons moved since binding are still drawn, last.
	if (page && !pageAdded && page->getParent() == this)
		page->addToRenderList(list);
	if (button && !buttonAdded && button->getParent() == this)
		button->addToRenderList(list);
}
