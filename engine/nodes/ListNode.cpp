/*
 * Presents a list of items through a fixed set of element nodes cloned from the template's
 * "Element" part and kept under an internal container; scrolling rewrites their contents instead
 * of creating nodes. items holds each row's texts, frames, flags and object, TopItem is the first
 * item shown and SelectedItem the chosen one, and itemOfSlot and slotOfItem map slots to items,
 * wrapping when Circular. applyTemplate binds the parts, buildElements sizes and clones the grid,
 * and refreshElements fills it. The per-row setters only store data, which is shown at the next
 * refresh. Keys, wheel, prev and next buttons and the slider move the window or selection; clicks,
 * hovers and checks go upward as list events.
 */
#include "ListNode.h"

#include "CheckBoxNode.h"
#include "SliderNode.h"
#include "SpriteNode.h"
#include "TextNode.h"
#include "core/CPropertyCollection.h"
#include "core/CPropertyDataStringWArray.h"
#include "core/ILogger.h"
#include "core/InputEvents.h"
#include "core/PropertyValue.h"
#include "nodes/PropertyLookup.h"
#include "scene/NodeEvents.h"
#include "scene/PropertyAccessors.h"

#include <algorithm>
#include <cmath>

using namespace irr;

namespace
{
// Unchecked downcast used only by the accessors in ListNode's own property table.
ListNode* self(IPropertyOwner* owner)
{
	return static_cast<ListNode*>(owner);
}
const ListNode* self(const IPropertyOwner* owner)
{
	return static_cast<const ListNode*>(owner);
}

// Key codes compared against CEventInputKeyDown::key in onKeyDown; only these four move the
// selection.
enum ListKey
{
	KeyLeft = 37,
	KeyUp = 38,
	KeyRight = 39,
	KeyDown = 40,
};

// Parent of a list's elements: passes input down like any node and is never cloned with the
// list (each list builds its own), nor saved.
class ElementContainer : public BaseNode
{
public:
	// Mouse and keyboard categories in the mask let the container pass that input on to the
	// elements below it.
	ElementContainer(BaseNode* list, INodeEventQueue* manager) : BaseNode(ContentRef(), list, manager)
	{
		mask |= EventCategoryMouse | EventCategoryKeyboard;
	}
	BaseNode* clone(BaseNode*, INodeEventQueue*) const override { return nullptr; }
};

using StringsKind = PropertyKind<irr::core::array<irr::core::stringw>>;

// Looks one level down only (depth 1), by interned name; a null parent gives null.
BaseNode* directChild(const BaseNode* parent, const char* name)
{
	return parent ? parent->findChild(internStringId(name), 1) : nullptr;
}

// Whole prototypes that fit in an extent; at least one, and at most one past the element bound
// (so the conversion stays in range, also for infinite or undefined extents).
int fitCount(float extent, float prototypeExtent)
{
	// Zero, negative or NaN prototype extents land here, as does the no-prototype call with 0.
	if (!(prototypeExtent > 0.0f))
		return 1;
	const float count = extent / prototypeExtent;
	// Catches quotients below one and NaN: extent 10 over 30 gives 0.33 and so 1.
	if (!(count >= 1.0f))
		return 1;
	// Infinite or huge quotients are clamped before the cast, so buildElements sees the overflow
	// and caps the grid.
	if (count > static_cast<float>(ListNode::maxElementCount))
		return ListNode::maxElementCount + 1;
	// Truncates: extent 100 over prototype 30 gives 3.33, so 3 whole elements.
	return static_cast<int>(count);
}

// The line a slider value stands for, within 0 to lineCount.
int lineOfSliderValue(float value, int lineCount)
{
	if (!(value > 0.0f))
		return 0;
	if (value >= static_cast<float>(lineCount))
		return lineCount;
	return static_cast<int>(value);
}

// Offers an event to a node the way a parent offers it to a child.
bool offerTo(BaseNode* node, int mode, CEvent* event)
{
	// Nodes whose mask shares no category with the event are skipped; the reference held below
	// keeps the node alive while its handlers run.
	if (!node || !(node->mask & event->mask))
		return false;
	SmartPointer<BaseNode> keep(shareRef(node));
	return node->deliverEvent(mode, event);
}
} // namespace

ListNode::ListNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : ControlNode(reference, parentNode, manager)
{
	IsFocusOnHover = true;
	// The container exists from construction, before any template, so getElementCount is 0 until
	// buildElements fills it.
	auto* container = new ElementContainer(this, manager);
	container->setInternal(true);
	// The child array holds one reference, this link the other.
	elementContainer.reset(container);
}

// The parent check skips the removal once the container has been detached from this list.
ListNode::~ListNode()
{
	// The elements go with the container; the parts and the item model release themselves.
	if (elementContainer && elementContainer->getParent() == this)
		removeChild(elementContainer.get());
}

// ---- properties

const PropertyTable& ListNode::propertyTable() const
{
	// Built once on first call: the ControlNode descriptors plus these six. SelectedItem set
	// through the table scrolls to the item, unlike the internal calls that pass scroll false.
	static const PropertyTable table = appendPropertyDescriptors(
	    controlNodePropertyTable(),
	    {
	        {"SelectedItem",
	         [](IPropertyOwner* o, const SmartPointer<IPropertyData>& v)
	         { self(o)->setSelectedItem(propertyAsInt(v.get()), true); },
	         [](const IPropertyOwner* o) { return makeIntValue(self(o)->getSelectedItem()); }},
	        accessorProperty<&ListNode::setTopItem, &ListNode::getTopItem>("TopItem"),
	        accessorProperty<&ListNode::setCircular, &ListNode::isCircular>("Circular"),
	        accessorProperty<&ListNode::setOrientation, &ListNode::getOrientation>("Orientation"),
	        accessorProperty<&ListNode::setSelectWhileListing, &ListNode::isSelectWhileListingOn>(
	            "IsSelectWhileListingOn"),
	        accessorProperty<&ListNode::setStrings, &ListNode::getStrings>("Strings"),
	    });
	return table;
}

void ListNode::writeProperties(CPropertyCollection& collection) const
{
	ControlNode::writeProperties(collection);
	// Only values that differ from the omitted ones are written (indices 0, Circular on, vertical,
	// listing-select off, no items); readProperties leaves a missing key untouched.
	if (SelectedItem != 0)
		collection.addInt("SelectedItem", SelectedItem);
	if (TopItem != 0)
		collection.addInt("TopItem", TopItem);
	if (!Circular)
		collection.addBool("Circular", false);
	if (Orientation != OrientationVertical)
		collection.addInt("Orientation", Orientation);
	if (IsSelectWhileListingOn)
		collection.addBool("IsSelectWhileListingOn", true);
	if (!items.empty())
		collection.add("Strings", StringsKind::make(getStrings()));
}

void ListNode::readProperties(const CPropertyCollection& collection)
{
	ControlNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	// Circular and IsSelectWhileListingOn are set directly with no refresh; Orientation goes
	// through setOrientation, which rebuilds the elements.
	if (lookUpProperty(collection, "Circular", value))
		Circular = propertyAsBool(value.get());
	if (lookUpProperty(collection, "Orientation", value))
		setOrientation(propertyAsInt(value.get()));
	if (lookUpProperty(collection, "IsSelectWhileListingOn", value))
		IsSelectWhileListingOn = propertyAsBool(value.get());
	// The items come first, so the window and the selection are applied against them.
	if (lookUpProperty(collection, "Strings", value))
		setStrings(StringsKind::read(value));
	// TopItem comes before SelectedItem, so the selection's scroll (true here) can still move the
	// window when the item is not shown.
	if (lookUpProperty(collection, "TopItem", value))
		setTopItem(propertyAsInt(value.get()));
	if (lookUpProperty(collection, "SelectedItem", value))
		setSelectedItem(propertyAsInt(value.get()), true);
}

void ListNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	ControlNode::copyFrom(source, manager);
	const ListNode* list = nodeCast<ListNode>(source);
	// A source that is not a ListNode contributes only the ControlNode state.
	if (!list)
		return;
	SelectedItem = list->SelectedItem;
	TopItem = list->TopItem;
	Circular = list->Circular;
	Orientation = list->Orientation;
	IsSelectWhileListingOn = list->IsSelectWhileListingOn;
	// State and items only; this node's elements come from its own template through applyTemplate.
	items = list->items;
}

void ListNode::addToRenderList(RenderList& list)
{
	// An invisible list returns before the base adds anything.
	if (!Visible)
		return;
	ControlNode::addToRenderList(list);
}

// ---- item model

void ListNode::setItemCount(unsigned count)
{
	// Shrinking drops the tail rows and growing appends default ListItem rows; rows that stay keep
	// all their data.
	if (count < items.size())
		items.erase(items.begin() + count, items.end());
	else if (count > items.size())
		items.resize(count);
	// The window is clamped to the new count and reset to 0 when every item fits, e.g. 3 items in
	// 4 elements start at 0 even when Circular.
	TopItem = clampTopItem(TopItem);
	if (getElementCount() >= static_cast<int>(items.size()))
		TopItem = 0;
	refreshElements();
	// Rewraps the selection without scrolling: selection 7 with 5 items becomes 4, or 2 when
	// Circular; a changed index posts the selection event.
	setSelectedItem(SelectedItem, false);
	updateSlider();
}

void ListNode::setItemText(unsigned row, unsigned column, const core::stringw& text)
{
	// Rows past the count are ignored. Missing columns are padded with empty strings, so column 2
	// of a row with no texts adds three entries. Nothing is redrawn until the next refresh.
	if (row >= items.size())
		return;
	core::array<core::stringw>& texts = items[row].texts;
	while (texts.size() <= column)
		texts.push_back(core::stringw());
	texts[column] = text;
}

void ListNode::setItemImage(unsigned row, unsigned index, AtlasTexture* frame)
{
	if (row >= items.size())
		return;
	// Grows with null entries up to index; a null frame clears the matching image part when the
	// row is shown.
	std::vector<SmartPointer<AtlasTexture>>& frames = items[row].frames;
	if (frames.size() <= index)
		frames.resize(index + 1);
	// The new frame is held before the old one is let go: they may be the same.
	frames[index] = shareRef(frame);
}

void ListNode::setItemTemplate(unsigned row, StringId name)
{
	if (row < items.size())
		items[row].templateName = name;
}

void ListNode::setItemEnabled(unsigned row, bool enabled)
{
	if (row < items.size())
		items[row].enabled = enabled;
}

bool ListNode::isItemEnabled(unsigned row) const
{
	return row < items.size() && items[row].enabled;
}

void ListNode::setItemChecked(unsigned row, bool checked)
{
	if (row < items.size())
		items[row].checked = checked;
}

bool ListNode::isItemChecked(unsigned row) const
{
	return row < items.size() && items[row].checked;
}

void ListNode::setItemObject(unsigned row, ReferenceCounted* object)
{
	if (row < items.size())
		items[row].object = shareRef(object);
}

ReferenceCounted* ListNode::getItemObject(unsigned row) const
{
	return row < items.size() ? items[row].object.get() : nullptr;
}

const ListItem* ListNode::getItem(unsigned row) const
{
	return row < items.size() ? &items[row] : nullptr;
}

void ListNode::setStrings(const core::array<core::stringw>& strings)
{
	// Kept rows keep their other columns, frames and flags; only column 0 is replaced.
	setItemCount(strings.size());
	for (u32 i = 0; i < strings.size(); ++i)
		setItemText(i, 0, strings[i]);
	// setItemCount refreshed before the texts were written, so the elements are filled again.
	refreshElements();
}

core::array<core::stringw> ListNode::getStrings() const
{
	core::array<core::stringw> strings;
	strings.reallocate(static_cast<u32>(items.size()));
	for (const ListItem& item : items)
		strings.push_back(item.texts.empty() ? core::stringw() : item.texts[0]);
	return strings;
}

// ---- index rules

int ListNode::wrapIndex(int index) const
{
	// With no items every index maps to 0.
	const int n = static_cast<int>(items.size());
	if (n <= 0)
		return 0;
	if (index >= 0 && index < n)
		return index;
	// Past the end a circular list wraps (5 items, index 7 gives 2); otherwise the index clamps to
	// the last item.
	if (index >= n)
		return Circular ? index % n : n - 1;
	if (!Circular)
		return 0;
	// C++ % keeps the dividend's sign, so -1 % 5 is -1 and is lifted to 4.
	const int remainder = index % n;
	return remainder < 0 ? remainder + n : remainder;
}

ListNode::PageMetrics ListNode::getPageMetrics() const
{
	// The vertical layout is also used for any other Orientation value.
	PageMetrics metrics{rows, 1, 0};
	switch (Orientation)
	{
	case OrientationHorizontal:
		metrics = {columns, 1, 0};
		break;
	case OrientationGridByColumns:
		metrics = {columns, rows, 0};
		break;
	case OrientationGridByRows:
		metrics = {rows, columns, 0};
		break;
	default:
		break;
	}
	const int n = static_cast<int>(items.size());
	// Ceiling division: 10 items at 3 per line give 3 + 1 = 4 lines; with itemsPerLine 0,
	// lineCount stays 0.
	if (metrics.itemsPerLine > 0)
		metrics.lineCount = n / metrics.itemsPerLine + (n % metrics.itemsPerLine ? 1 : 0);
	return metrics;
}

int ListNode::clampTopItem(int index) const
{
	// A circular window may start at any item.
	if (Circular)
		return wrapIndex(index);
	// Before any grid exists (columns * rows 0), or for a negative index, the window starts at 0.
	if (items.empty() || columns * rows <= 0 || index < 0)
		return 0;
	const PageMetrics metrics = getPageMetrics();
	// The last start that still fills the visible lines: 10 lines of 1 item with 4 visible give
	// (10 - 4) * 1 = 6; fewer lines than visible give 0.
	const int maxTop = std::max(0, (metrics.lineCount - metrics.visibleLines) * metrics.itemsPerLine);
	return std::min(index, maxTop);
}

int ListNode::itemOfSlot(int slot) const
{
	const int n = static_cast<int>(items.size());
	const int e = getElementCount();
	if (slot < 0 || slot >= e || TopItem < 0)
		return -1;
	// With TopItem 8, 10 items and 4 elements, slot 1 shows item 9 and slot 2 shows item 0 when
	// Circular; without Circular it shows nothing.
	const int item = TopItem + slot;
	if (item < n)
		return item;
	// Past the last item the window wraps only when there are more items than elements.
	return Circular && n > e ? item % n : -1;
}

int ListNode::slotOfItem(int index) const
{
	const int n = static_cast<int>(items.size());
	const int e = getElementCount();
	if (n == 0)
		return -1;
	// When the window ends before the last item nothing wraps; the result may fall outside 0 to e
	// - 1, and callers check the range.
	if (TopItem + e < n)
		return index - TopItem;
	if (index >= TopItem && index < n)
		return index - TopItem;
	// The window wraps past the end only where the refresh wraps it too; otherwise the
	// elements after the last item are hidden and show nothing.
	if (!Circular || n <= e)
		return -1;
	// Items shown from the start after wrapping: TopItem 8, 4 elements and 10 items give 2, so
	// item 1 sits in slot 4 - 2 + 1 = 3, as itemOfSlot(3) agrees.
	const int wrapped = (TopItem + e) % n;
	if (index >= 0 && index < wrapped)
		return e - wrapped + index;
	return -1;
}

// ---- elements

int ListNode::getElementCount() const
{
	// The container's children are the elements, one per slot in creation order.
	return elementContainer ? static_cast<int>(elementContainer->getChildren().size()) : 0;
}

BaseNode* ListNode::getElement(int slot) const
{
	if (slot < 0 || slot >= getElementCount())
		return nullptr;
	return elementContainer->getChildren()[static_cast<u32>(slot)];
}

core::vector3df ListNode::getElementPosition(int slot) const
{
	const BaseNode* element = getElement(slot);
	return element ? element->getPosition() : core::vector3df(0.0f, 0.0f, 0.0f);
}

void ListNode::collectPartIndices()
{
	textPartIndices.clear();
	imagePartIndices.clear();
	if (!elementPrototype)
		return;
	// Only direct children of the prototype count: Text parts that are TextNodes and Image parts
	// that are SpriteNodes, recorded by child index in order; the j-th such part shows column j of
	// an item.
	const StringId textName = internStringId("Text");
	const StringId imageName = internStringId("Image");
	const core::array<BaseNode*>& parts = elementPrototype->getChildren();
	for (u32 i = 0; i < parts.size(); ++i)
	{
		if (parts[i]->getName() == textName && nodeCast<TextNode>(parts[i]))
			textPartIndices.push_back(static_cast<int>(i));
		else if (parts[i]->getName() == imageName && nodeCast<SpriteNode>(parts[i]))
			imagePartIndices.push_back(static_cast<int>(i));
	}
}

void ListNode::buildElements()
{
	// Columns and rows are set even without a prototype (then 1 by 1), so the page metrics stay
	// defined.
	if (elementPrototype)
	{
		const core::vector3df& prototype = elementPrototype->getBounds();
		columns = fitCount(Bounds.X, prototype.X);
		rows = fitCount(Bounds.Y, prototype.Y);
	}
	else
	{
		columns = fitCount(Bounds.X, 0.0f);
		rows = fitCount(Bounds.Y, 0.0f);
	}
	// E.g. the overflow value maxElementCount + 1 as columns becomes maxElementCount columns of
	// one row; rows never drop below 1.
	if (columns * rows > maxElementCount)
	{
		getLogger()->log("A list's elements are too small for its bounds; their count is capped", 1);
		columns = std::min(columns, maxElementCount);
		rows = std::max(1, std::min(rows, maxElementCount / columns));
	}
	if (!elementContainer)
		return;
	// The focus record must not outlive the element it names.
	if (focusedChild && elementContainer->isAncestorOf(focusedChild))
		focusedChild = nullptr;
	// Old elements are dropped and rebuilt from scratch, so element state not held in items is
	// lost.
	elementContainer->removeAllChildren();
	if (!elementPrototype)
		return;
	const int count = columns * rows;
	for (int i = 0; i < count; ++i)
	{
		// Cloning with the container as parent makes the clone the next slot; a failed clone is
		// skipped, leaving fewer elements than columns * rows.
		BaseNode* element = elementPrototype->clone(elementContainer.get(), nullptr);
		if (!element)
			continue;
		// Names run Element0, Element1 and so on in slot order.
		core::stringc name("Element");
		name += i;
		element->setName(name.c_str());
	}
	placeElements();
}

void ListNode::placeElements()
{
	if (!elementPrototype)
		return;
	const core::vector3df& size = elementPrototype->getBounds();
	const int count = getElementCount();
	// Vertical lists and column grids fill columns first, the others rows first; a list wider
	// (or taller) than one element places its further elements in the next columns (rows).
	const bool columnsFirst = Orientation == OrientationVertical || Orientation == OrientationGridByColumns;
	for (int i = 0; i < count; ++i)
	{
		// Column-first with 3 rows puts element 5 at column 1, row 2; row-first with 3 columns
		// puts it at column 2, row 1.
		const int column = columnsFirst ? i / rows : i % columns;
		const int row = columnsFirst ? i % rows : i / columns;
		BaseNode* element = getElement(i);
		// Positions are whole element sizes from the list's origin; every element is shown here,
		// and refreshElements hides the empty slots.
		element->setPosition(core::vector3df(static_cast<f32>(column) * size.X, static_cast<f32>(row) * size.Y, 0.0f));
		element->setVisible(true);
	}
}

void ListNode::fillElement(BaseNode* element, const ListItem& item, bool selected)
{
	// Shown again in case an earlier refresh hid this slot.
	element->setVisible(true);
	ControlNode* control = nodeCast<ControlNode>(element);
	if (control)
		control->setTemplateName(item.templateName);
	// Part indices come from the prototype and are applied to each clone's children, every access
	// checked against the child count and the part type.
	const core::array<BaseNode*>& parts = element->getChildren();
	for (u32 j = 0; j < textPartIndices.size(); ++j)
	{
		const u32 index = static_cast<u32>(textPartIndices[j]);
		if (TextNode* text = index < parts.size() ? nodeCast<TextNode>(parts[index]) : nullptr)
			text->setText(j < item.texts.size() ? item.texts[j] : core::stringw());
	}
	for (u32 j = 0; j < imagePartIndices.size(); ++j)
	{
		const u32 index = static_cast<u32>(imagePartIndices[j]);
		if (SpriteNode* sprite = index < parts.size() ? nodeCast<SpriteNode>(parts[index]) : nullptr)
			sprite->setAtlasTexture(j < item.frames.size() ? item.frames[j].get() : nullptr);
	}
	if (control)
		control->setEnabled(item.enabled);
	// An item that is off keeps looking off while it is the selected one.
	if (selected)
		element->setChildrenState(item.enabled ? nameIdFocus() : nameIdFocusDisable(), nullptr);
	// Only a direct child named CheckBox mirrors the item's checked flag.
	if (CheckBoxNode* check = nodeCast<CheckBoxNode>(directChild(element, "CheckBox")))
		check->setChecked(item.checked);
}

void ListNode::refreshElements()
{
	// Keeps the list alive while the element setters run.
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	const int e = getElementCount();
	// Computed once before the loop; a slot outside the element range matches no element.
	const int selectedSlot = slotOfItem(SelectedItem);
	for (int i = 0; i < e; ++i)
	{
		BaseNode* element = getElement(i);
		if (!element)
			continue;
		// Slots with no item, such as those past the end of a non-circular list, are hidden.
		const int item = itemOfSlot(i);
		if (item < 0)
		{
			element->setVisible(false);
			continue;
		}
		SmartPointer<BaseNode> keepElement(shareRef(element));
		fillElement(element, items[static_cast<size_t>(item)], i == selectedSlot);
	}
	updateSlider();
}

void ListNode::updateSlider()
{
	if (!slider)
		return;
	const PageMetrics metrics = getPageMetrics();
	// With no items or no elements the slider is left as it was.
	if (metrics.visibleLines == 0 || metrics.itemsPerLine == 0 || metrics.lineCount == 0)
		return;
	slider->setMinValue(0.0f);
	slider->setMaxValue(static_cast<f32>(metrics.lineCount));
	slider->setValue(static_cast<f32>(TopItem / metrics.itemsPerLine));
	slider->setPageSize(static_cast<f32>(metrics.visibleLines));
}

// ---- selection and scrolling

void ListNode::setTopItem(int index)
{
	TopItem = clampTopItem(index);
	// As in setItemCount, the window is pinned at 0 when all items fit.
	if (getElementCount() >= static_cast<int>(items.size()))
		TopItem = 0;
	refreshElements();
	// Moves focus to the selected element, or takes it away when the selection has left the
	// window; scroll false keeps the window where it is.
	setSelectedItem(SelectedItem, false);
	updateSlider();
}

void ListNode::setSelectedItem(int index, bool scroll)
{
	const int before = SelectedItem;
	SelectedItem = wrapIndex(index);
	const int slot = slotOfItem(SelectedItem);
	// Focus follows the selection onto its element only while the list itself has focus.
	if (slot >= 0 && slot < getElementCount())
	{
		ControlNode* element = nodeCast<ControlNode>(getElement(slot));
		if (isFocused() && element && !element->isFocused())
			element->setFocused(true);
	}
	else
	{
		// The selection is not in view, so the focused element loses focus.
		if (ControlNode* focusedControl = nodeCast<ControlNode>(getFocusedChild()))
			focusedControl->setFocused(false);
		// setTopItem calls back with scroll false, so the recursion stops after one level; the
		// window starts at the selected item and is then clamped.
		if (scroll)
			setTopItem(SelectedItem);
	}
	// The event goes out only when the wrapped index differs, so selecting the same item again is
	// silent.
	if (SelectedItem != before)
	{
		SmartPointer<CEventNodeListSelectionChanged> changed(new CEventNodeListSelectionChanged(this, SelectedItem));
		postListEvent(changed.get());
	}
}

void ListNode::setOrientation(int value)
{
	// Values outside the four orientations fall back to vertical, and the elements are rebuilt and
	// placed again.
	Orientation = value >= OrientationVertical && value <= OrientationGridByRows ? value : OrientationVertical;
	buildElements();
}

void ListNode::focusDefaultObject()
{
	// Selects again with scrolling, so the selected item is brought into the window.
	setSelectedItem(SelectedItem, true);
}

void ListNode::postListEvent(CEvent* event)
{
	postEventToParent(DeliverSelfThenParent, event);
}

// ---- template

void ListNode::applyTemplate()
{
	// Without a scene manager nothing is rebound and the old parts stay.
	if (!getSceneManager())
		return;
	ControlNode::applyTemplate();
	// Old references are dropped first, so a template without a part leaves it null rather than
	// stale.
	elementPrototype = nullptr;
	prevButton = nullptr;
	nextButton = nullptr;
	slider = nullptr;
	if (ControlNode* root = getTemplateRoot())
	{
		elementPrototype = shareRef(directChild(root, "Element"));
		prevButton = shareRef(directChild(root, "PrevButton"));
		nextButton = shareRef(directChild(root, "NextButton"));
		slider = shareRef(nodeCast<SliderNode>(directChild(root, "Slider")));
		// The prototype only serves as a source for clones and stays hidden.
		if (elementPrototype)
			elementPrototype->setVisible(false);
	}
	// Order matters: part indices from the new prototype first, then the grid, then its contents.
	collectPartIndices();
	buildElements();
	refreshElements();
}

// ---- events

bool ListNode::onKeyDown(CEventInputKeyDown* event)
{
	int step = 0;
	const int key = event->key;
	switch (Orientation)
	{
	case OrientationVertical:
		// A vertical list moves one item on Up and Down; Left and Right fall through to the base
		// handler.
		step = key == KeyUp ? -1 : key == KeyDown ? 1 : 0;
		break;
	case OrientationHorizontal:
		step = key == KeyLeft ? -1 : key == KeyRight ? 1 : 0;
		break;
	case OrientationGridByColumns:
		// A column grid holds rows items per column, so Left and Right jump a column: with 3 rows,
		// item 4 moves to 1 or 7.
		step = key == KeyLeft ? -rows : key == KeyRight ? rows : key == KeyUp ? -1 : key == KeyDown ? 1 : 0;
		break;
	case OrientationGridByRows:
		step = key == KeyLeft ? -1 : key == KeyRight ? 1 : key == KeyUp ? -columns : key == KeyDown ? columns : 0;
		break;
	default:
		break;
	}
	if (step != 0)
	{
		// Without Circular, moves clamp: with 8 items in a 3-row column grid, Right from item 6
		// gives 9, clamped to 7.
		const int target = wrapIndex(SelectedItem + step);
		// At an edge the target equals the selection and the key goes to ControlNode::onKeyDown
		// instead.
		if (target != SelectedItem)
		{
			setSelectedItem(target, true);
			return true;
		}
	}
	return ControlNode::onKeyDown(event);
}

int ListNode::slotOfElement(const BaseNode* node) const
{
	const int count = getElementCount();
	for (int i = 0; i < count; ++i)
	{
		if (getElement(i) == node)
			return i;
	}
	return -1;
}

void ListNode::stepLines(int direction)
{
	// One line holds rows items in a column grid and columns items in a row grid.
	const int step = Orientation == OrientationGridByColumns ? rows
	                 : Orientation == OrientationGridByRows  ? columns
	                                                         : 1;
	// Clamped here as well as in setTopItem, so the selection below uses the same top.
	const int top = clampTopItem(TopItem + direction * step);
	setTopItem(top);
	// Listing mode selects the first item shown, without scrolling.
	if (IsSelectWhileListingOn)
		setSelectedItem(top, false);
}

bool ListNode::onMouseWheel(CEventInputMouseWheel* event)
{
	// Only wheel events over the list's own subtree are taken; a zero delta is passed on.
	if (!isEnabled() || event->delta == 0.0f || !hitTestOwnSubtree(event))
		return false;
	// The wheel turned away from the user (a positive delta) shows earlier items.
	const int notches = std::max(1, static_cast<int>(std::fabs(event->delta) + 0.5f));
	for (int i = 0; i < notches; ++i)
		stepLines(event->delta > 0.0f ? -1 : 1);
	return true;
}

bool ListNode::isOwnElement(CEventNodeClickPreview* event)
{
	// Claims click previews whose control is one of this list's elements.
	return event->control && slotOfElement(event->control) >= 0;
}

bool ListNode::onChildClicked(CEventNodeClicked* event)
{
	// Kept alive while stepping and posting run handlers.
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	const int before = SelectedItem;
	BaseNode* sender = event->control;
	bool handled = false;
	if (sender && prevButton && sender == prevButton.get())
	{
		stepLines(-1);
		handled = true;
	}
	else if (sender && nextButton && sender == nextButton.get())
	{
		stepLines(1);
		handled = true;
	}
	else if (sender)
	{
		int slot = slotOfElement(sender);
		if (slot >= 0)
		{
			const int item = itemOfSlot(slot);
			if (item >= 0)
			{
				// Set directly: no wrap, refresh, focus move or selection-changed event; the
				// ValueChanged below reports the change.
				SelectedItem = item;
				SmartPointer<CEventNodeListItemClicked> clicked(new CEventNodeListItemClicked(this, item));
				postListEvent(clicked.get());
			}
			// A click on a slot that shows no item is still taken.
			handled = true;
		}
		else if (CheckBoxNode* check = nodeCast<CheckBoxNode>(sender))
		{
			// A check box counts only when it is named CheckBox and sits directly under an
			// element; its new state is copied into the item before the event.
			slot = check->getName() == internStringId("CheckBox") ? slotOfElement(check->getParent()) : -1;
			if (slot >= 0)
			{
				const int item = itemOfSlot(slot);
				if (item >= 0)
				{
					items[static_cast<size_t>(item)].checked = check->isChecked();
					SmartPointer<CEventNodeListItemCheckChanged> changed(
					    new CEventNodeListItemCheckChanged(this, item, check->isChecked()));
					postListEvent(changed.get());
				}
				handled = true;
			}
		}
	}
	// Posted for element clicks and for button steps in listing mode, whenever the selected index
	// ended up different.
	if (SelectedItem != before)
	{
		SmartPointer<CEventNodeValueChanged> changed(new CEventNodeValueChanged(this));
		postListEvent(changed.get());
	}
	return handled;
}

bool ListNode::onElementHovered(CEventNodeHovered* event)
{
	const int slot = slotOfElement(event->subject);
	if (slot < 0)
		return false;
	const int item = itemOfSlot(slot);
	if (item >= 0)
	{
		SmartPointer<CEventNodeListItemHovered> hovered(new CEventNodeListItemHovered(this, item));
		postListEvent(hovered.get());
	}
	return true;
}

bool ListNode::onSliderValueChanged(CEventNodeValueChanged* event)
{
	// Only the bound slider moves the window; ValueChanged events from any other control, this
	// list's own included, pass on.
	if (!slider || event->control != slider.get())
		return false;
	const PageMetrics metrics = getPageMetrics();
	const int top = lineOfSliderValue(slider->getValue(), metrics.lineCount) * metrics.itemsPerLine;
	setTopItem(top);
	if (IsSelectWhileListingOn)
		setSelectedItem(top, false);
	return true;
}

const EventMap& ListNode::eventMap()
{
	// Built once: ControlNode's handlers plus click preview, click, hover, value change and wheel.
	static const EventMap map = extendEventMap(
	    ControlNode::eventMap(),
	    {
	        {CEventNodeClickPreview::TypeId, &eventHandler<ListNode, CEventNodeClickPreview, &ListNode::isOwnElement>},
	        {CEventNodeClicked::TypeId, &eventHandler<ListNode, CEventNodeClicked, &ListNode::onChildClicked>},
	        {CEventNodeHovered::TypeId, &eventHandler<ListNode, CEventNodeHovered, &ListNode::onElementHovered>},
	        {CEventNodeValueChanged::TypeId,
	         &eventHandler<ListNode, CEventNodeValueChanged, &ListNode::onSliderValueChanged>},
	        {CEventInputMouseWheel::TypeId, &eventHandler<ListNode, CEventInputMouseWheel, &ListNode::onMouseWheel>},
	    });
	return map;
}

bool ListNode::onEvent(CEvent* event)
{
	if (!event)
		return false;
	return dispatchThroughTable(eventMap(), event);
}

bool ListNode::sendToChildren(int mode, CEvent* event)
{
	if (!event)
		return false;
	// Kept alive while handlers run.
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	if (ControlNode::sendToChildren(mode, event))
		return true;
	// Buttons and slider live under the template root, not among the elements, so they are offered
	// the event here.
	if (offerTo(prevButton.get(), mode, event) || offerTo(nextButton.get(), mode, event))
		return true;
	// Keyboard input skips the slider, so the arrow keys reach onKeyDown.
	if (!event->isKindOf(CEventInputKeyboard::TypeId) && offerTo(slider.get(), mode, event))
		return true;
	// Elements the container has just offered the event to are not offered it again.
	const bool passedByContainer = (isEnabled() || !event->isKindOf(CEventInput::TypeId)) && elementContainer &&
	                               elementContainer->getParent() == this && (elementContainer->mask & event->mask) &&
	                               (mode == DeliverSelfThenChildren || mode == DeliverChildrenThenSelf);
	if (passedByContainer)
		return false;
	// Taken first: a handler may rebuild the elements.
	std::vector<SmartPointer<BaseNode>> elements;
	for (int i = 0; i < getElementCount(); ++i)
		elements.push_back(shareRef(getElement(i)));
	for (const SmartPointer<BaseNode>& element : elements)
	{
		// Elements that an earlier handler moved off the container are skipped.
		if (element->getParent() == elementContainer.get() && offerTo(element.get(), mode, event))
			return true;
	}
	return false;
}
