/*
 * Tests ListNode, which shows a window of items in elements cloned from a template prototype.
 * listTemplates defines four looks. ListScene puts a list with the given bounds, orientation,
 * wrapping, item count and look into a WidgetScene, and names each item after its index so that
 * window() can print what each slot shows. Item data changes reach the elements only through
 * refreshElements. Posted events are drained into scene.log, whose ids accumulate until the log is
 * cleared. The tests cover layout, the element cap, wrapping, clamping, slots, keys, buttons,
 * slider, wheel, clicks, check boxes, hover, delivery, reference counts, properties and
 * orientation.
 */
#include "nodes/ListNode.h"

#include "ListTestSupport.h"
#include "NodeLibTestSupport.h"
#include "content/AtlasTexture.h"
#include "core/CPropertyCollection.h"
#include "core/CPropertyDataStringWArray.h"
#include "core/InputEvents.h"
#include "nodes/CheckBoxNode.h"
#include "nodes/SliderNode.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace widgettest;

namespace
{
std::string listTemplates()
{
	// The prototype is 100 x 100 with children in the order Text, Image, CheckBox, so
	// getChildren()[0] is the text and [2] the check box below.
	const std::string element =
	    nodeXml("ControlNode", "Element", vectorProperty("Bounds", 100, 100),
	            nodeXml("TextNode", "Text") + nodeXml("SpriteNode", "Image") + nodeXml("CheckBoxNode", "CheckBox"));
	const std::string parts = element + nodeXml("ControlNode", "PrevButton") + nodeXml("ControlNode", "NextButton") +
	                          nodeXml("SliderNode", "Slider");
	// "CountList" elements count mouse moves, "TinyList" elements are nearly zero in size, and
	// "LookList" elements have an image tinted per state.
	const std::string counting = nodeXml("WidgetMoveCounter", "Element", vectorProperty("Bounds", 100, 100));
	const std::string tiny = nodeXml("ControlNode", "Element", vectorProperty("Bounds", 0.0001f, 0.0001f));
	// Each look of an element tints its picture its own way.
	const std::string looks = "<States>" + tintState("Normal", "ff000001") + tintState("Focus", "ff000002") +
	                          tintState("NormalDisable", "ff000005") + tintState("FocusDisable", "ff000006") +
	                          "</States>";
	const std::string looking = nodeXml("ControlNode", "Element", vectorProperty("Bounds", 100, 100),
	                                    nodeXml("SpriteNode", "Image", "", looks));
	return nodeXml("BaseNode", "List", "", parts) + nodeXml("BaseNode", "CountList", "", counting) +
	       nodeXml("BaseNode", "TinyList", "", tiny) + nodeXml("BaseNode", "LookList", "", looking);
}

struct ListScene
{
	WidgetScene scene{listTemplates()};
	SmartPointer<ListNode> list{new ListNode()};

	ListScene(float width, float height, int orientation, bool circular, unsigned items, const char* look = "List")
	{
		list->setBounds({width, height, 0});
		list->setOrientation(orientation);
		list->setCircular(circular);
		scene.attach(list.get());
		// The look is bound after attaching, because binding needs the scene.
		list->setTemplateName(internStringId(look));
		numberItems(items);
	}
	// Item i shows the text "i".
	void numberItems(unsigned count)
	{
		list->setItemCount(count);
		for (unsigned i = 0; i < count; ++i)
			list->setItemText(i, 0, irr::core::stringw(i));
		// Texts reach the elements only through this refresh.
		list->refreshElements();
	}
	// The text slot shows, or "-" when its element is hidden.
	std::string shown(int slot) const
	{
		BaseNode* element = list->getElement(slot);
		// Slots past the end of a list that does not wrap are hidden and print as "-".
		if (!element || !element->isVisible())
			return "-";
		auto* text = nodeCast<TextNode>(element->getChildren()[0]);
		return text ? std::string(irr::core::stringc(text->getText()).c_str()) : "?";
	}
	std::string window() const
	{
		std::string out;
		for (int i = 0; i < list->getElementCount(); ++i)
			out += (i ? " " : "") + shown(i);
		return out;
	}
	bool key(int code)
	{
		// A key-down with no character.
		CEventInputKeyDown down(0, code, false, false);
		return list->onEvent(&down);
	}
	std::vector<int> events()
	{
		scene.drain();
		return scene.log->ids();
	}
};
} // namespace

TEST(ListNodeTest, ElementsAreClonedFromThePrototypeAndEveryOneIsPlaced)
{
	struct Case
	{
		int orientation;
		float width, height;
		std::vector<std::pair<float, float>> positions;
	};
	// Elements are 100 square and fill floor(width / 100) x floor(height / 100) slots, at least
	// one (50 x 40 still gets one). Orientations 0 and 2 fill each column top to bottom before the
	// next; 1 and 3 fill each row left to right.
	const Case cases[] = {
	    {0, 100, 300, {{0, 0}, {0, 100}, {0, 200}}},
	    {1, 300, 100, {{0, 0}, {100, 0}, {200, 0}}},
	    {0, 200, 200, {{0, 0}, {0, 100}, {100, 0}, {100, 100}}},
	    {1, 200, 200, {{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
	    {2, 300, 200, {{0, 0}, {0, 100}, {100, 0}, {100, 100}, {200, 0}, {200, 100}}},
	    {3, 300, 200, {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}}},
	    {0, 50, 40, {{0, 0}}},
	};
	for (const Case& c : cases)
	{
		ListScene s(c.width, c.height, c.orientation, false, 10);
		ASSERT_EQ(s.list->getElementCount(), static_cast<int>(c.positions.size())) << c.orientation;
		// The prototype stays hidden, and its clones are named Element0, Element1 and so on.
		EXPECT_FALSE(s.list->getElementPrototype()->isVisible());
		for (size_t i = 0; i < c.positions.size(); ++i)
		{
			const irr::core::vector3df at = s.list->getElementPosition(static_cast<int>(i));
			EXPECT_EQ(at, irr::core::vector3df(c.positions[i].first, c.positions[i].second, 0))
			    << c.orientation << " " << c.width << "x" << c.height << " slot " << i;
			EXPECT_TRUE(s.list->getElement(static_cast<int>(i))->isVisible());
			EXPECT_EQ(s.list->getElement(static_cast<int>(i))->getName(),
			          internStringId(("Element" + std::to_string(i)).c_str()));
		}
	}
}

// Elements tiny against the list's bounds would ask for billions of clones: their count is capped
// and the cap is logged.
TEST(ListNodeTest, ElementCountIsCappedForTinyElements)
{
	struct Case
	{
		const char* look;
		float width, height;
		int orientation;
		int elements;
		bool logged;
	};
	// NaN bounds give one element and log nothing.
	const float undefined = std::numeric_limits<float>::quiet_NaN();
	const Case cases[] = {
	    {"TinyList", 1000, 1000, 0, ListNode::maxElementCount, true},
	    {"TinyList", 1000, 1000, 3, ListNode::maxElementCount, true},
	    {"List", 1e30f, 100, 1, ListNode::maxElementCount, true},
	    {"List", 100, std::numeric_limits<float>::infinity(), 0, ListNode::maxElementCount, true},
	    {"List", undefined, undefined, 2, 1, false},
	    {"List", 100, 300, 0, 3, false},
	};
	for (const Case& c : cases)
	{
		LogCapture log;
		ListScene s(c.width, c.height, c.orientation, false, 10, c.look);
		EXPECT_EQ(s.list->getElementCount(), c.elements) << c.look << " " << c.width << "x" << c.height;
		EXPECT_EQ(log.contains("A list's elements are too small for its bounds; their count is capped", 1), c.logged)
		    << c.look << " " << c.width << "x" << c.height;
		// The elements that were built show the items as usual.
		if (std::string(c.look) == "List")
		{
			// Lists that built more than one element show items 0 and 1 first.
			EXPECT_EQ(s.window().substr(0, 3), c.elements > 1 ? "0 1" : "0");
		}
	}
}

TEST(ListNodeTest, PartsAreBoundAndTheContainerIsTheOnlyChild)
{
	// Even with no items the parts bind, and the buttons and slider are not direct children of the
	// list.
	ListScene s(100, 300, 0, true, 0);
	EXPECT_NE(s.list->getPrevButtonPart(), nullptr);
	EXPECT_NE(s.list->getNextButtonPart(), nullptr);
	EXPECT_NE(s.list->getSliderPart(), nullptr);
	ASSERT_EQ(s.list->getChildren().size(), 1u);
	EXPECT_EQ(s.list->getChildren()[0], s.list->getElementContainer());
	EXPECT_TRUE(s.list->isFocusOnHover());
	// A slot beyond the element count reports position zero.
	EXPECT_EQ(s.list->getElementPosition(7), irr::core::vector3df(0, 0, 0));
}

TEST(ListNodeTest, IndicesWrapOnlyInCircularLists)
{
	struct Case
	{
		bool circular;
		unsigned n;
		int index, expected;
	};
	// Wrapping works modulo n, negatives included (-1 gives 4, -6 gives 4). Without wrapping the
	// index is clamped into 0..n-1, and an empty list gives 0.
	const Case cases[] = {
	    {true, 0, 3, 0},  {true, 5, 2, 2},  {true, 5, 7, 2},   {true, 5, -1, 4},  {true, 5, -5, 0},
	    {true, 5, -6, 4}, {false, 5, 7, 4}, {false, 5, -1, 0}, {false, 0, -1, 0},
	};
	for (const Case& c : cases)
	{
		ListNode list;
		list.setCircular(c.circular);
		list.setItemCount(c.n);
		EXPECT_EQ(list.wrapIndex(c.index), c.expected) << c.circular << " " << c.n << " " << c.index;
	}
}

TEST(ListNodeTest, TopItemIsClampedToTheLastFullPage)
{
	struct Case
	{
		int orientation;
		float width, height;
		bool circular;
		unsigned items;
		int request, top;
		const char* window;
	};
	// The top is clamped so that the last page is full: 10 items in 4 slots give at most 6. In
	// grids the top moves by whole rows or columns: rows of 3 with 7 items stop at 3, and columns
	// of 2 stop at 4. A circular list with 5 items may start at 4 and show "4 0 1", and 7 wraps to
	// 2.
	const Case cases[] = {
	    {0, 100, 400, false, 10, 9, 6, "6 7 8 9"},    {0, 100, 400, false, 10, -3, 0, "0 1 2 3"},
	    {0, 100, 300, true, 2, 1, 0, "0 1 -"}, // wrapping needs more items than elements
	    {0, 100, 300, true, 5, 4, 4, "4 0 1"},        {0, 100, 300, true, 5, 7, 2, "2 3 4"},
	    {3, 300, 200, false, 7, 5, 3, "3 4 5 6 - -"}, {2, 200, 200, false, 7, 6, 4, "4 5 6 -"},
	};
	for (const Case& c : cases)
	{
		ListScene s(c.width, c.height, c.orientation, c.circular, c.items);
		s.list->setTopItem(c.request);
		EXPECT_EQ(s.list->getTopItem(), c.top) << c.orientation << " " << c.request;
		EXPECT_EQ(s.window(), c.window) << c.orientation << " " << c.request;
	}
}

TEST(ListNodeTest, SlotsFollowTheWindow)
{
	ListScene s(100, 300, 0, true, 5);
	s.list->setTopItem(4);
	// With the top at 4, item 4 is in slot 0, item 0 in slot 1 and item 1 in slot 2; items 2 and 3
	// are off screen at -1.
	const int expected[] = {1, 2, -1, -1, 0};
	for (int item = 0; item < 5; ++item)
		EXPECT_EQ(s.list->slotOfItem(item), expected[item]) << item;
	// Without wrapping the elements past the end show nothing, so no item sits there.
	ListScene grid(300, 200, 3, false, 7);
	grid.list->setTopItem(3);
	EXPECT_EQ(grid.list->slotOfItem(0), -1);
	// Item 6 is 6 - 3 = 3 slots after the top.
	EXPECT_EQ(grid.list->slotOfItem(6), 3);
}

TEST(ListNodeTest, ArrowKeysMoveTheSelectionAndScroll)
{
	ListScene s(100, 300, 0, true, 5);
	// Moving up from item 0 in a circular list wraps to 4 and scrolls the top there, posting one
	// selection event.
	EXPECT_TRUE(s.key(38));
	EXPECT_EQ(s.list->getSelectedItem(), 4);
	EXPECT_EQ(s.list->getTopItem(), 4);
	EXPECT_EQ(s.window(), "4 0 1");
	s.scene.drain();
	ASSERT_EQ(s.scene.log->seen.size(), 1u);
	EXPECT_EQ(s.scene.log->seen[0].id, CEventNodeListSelectionChanged::TypeId);
	EXPECT_EQ(s.scene.log->seen[0].item, 4);
	// The selection wraps like wrapIndex: -5 gives 0 and 7 gives 2.
	s.list->setSelectedItem(-5, false);
	EXPECT_EQ(s.list->getSelectedItem(), 0);
	s.list->setSelectedItem(7, false);
	EXPECT_EQ(s.list->getSelectedItem(), 2);

	ListScene flat(100, 400, 0, false, 10);
	// Selecting with true scrolls item 9 into view, so the top is clamped to 6.
	flat.list->setSelectedItem(9, true);
	EXPECT_EQ(flat.list->getTopItem(), 6);
	// At the last item of a list that does not wrap, moving down is refused and the selection
	// stays.
	EXPECT_FALSE(flat.key(40));
	EXPECT_EQ(flat.list->getSelectedItem(), 9);
	// Left and right mean nothing to a vertical list.
	EXPECT_FALSE(flat.key(37));

	struct GridCase
	{
		int orientation, key, from, to;
	};
	// In rows of 3 (orientation 3) down adds 3 and right adds 1. In columns of 2 (orientation 2)
	// right adds 2 and down adds 1. Orientation 1 moves right by one.
	const GridCase gridCases[] = {{3, 40, 1, 4}, {3, 39, 1, 2}, {2, 39, 1, 3}, {2, 40, 1, 2}, {1, 39, 1, 2}};
	for (const GridCase& c : gridCases)
	{
		ListScene grid(300, 200, c.orientation, false, 12);
		grid.list->setSelectedItem(c.from, false);
		EXPECT_TRUE(grid.key(c.key)) << c.orientation << " " << c.key;
		EXPECT_EQ(grid.list->getSelectedItem(), c.to) << c.orientation << " " << c.key;
	}
}

// Keys other than the arrows move nothing in any layout, the column grid included, and are left
// to the focus navigation, which does not take them either.
TEST(ListNodeTest, NonArrowKeysMoveNothing)
{
	for (int orientation : {0, 1, 2, 3})
	{
		for (int code : {13, 27, 32, 33, 34, 35, 36, 41})
		{
			ListScene s(300, 200, orientation, true, 12);
			s.list->setSelectedItem(4, true);
			const int top = s.list->getTopItem();
			const std::string window = s.window();
			s.scene.drain();
			s.scene.log->seen.clear();
			EXPECT_FALSE(s.key(code)) << orientation << " key " << code;
			EXPECT_EQ(s.list->getSelectedItem(), 4) << orientation << " key " << code;
			EXPECT_EQ(s.list->getTopItem(), top) << orientation << " key " << code;
			EXPECT_EQ(s.window(), window) << orientation << " key " << code;
			EXPECT_TRUE(s.events().empty()) << orientation << " key " << code;
		}
	}
}

TEST(ListNodeTest, GridPagesWithStepButtonsAndSlider)
{
	ListScene s(300, 200, 3, false, 7);
	CEventNodeClicked next(s.list->getNextButtonPart());
	EXPECT_TRUE(s.list->onEvent(&next));
	// One step moves the top by a row of 3; a second step stays at 3, the last full page.
	EXPECT_EQ(s.list->getTopItem(), 3);
	EXPECT_TRUE(s.list->onEvent(&next));
	EXPECT_EQ(s.list->getTopItem(), 3);
	EXPECT_EQ(s.window(), "3 4 5 6 - -");
	SliderNode* slider = s.list->getSliderPart();
	EXPECT_FLOAT_EQ(slider->getMinValue(), 0.0f);
	// The slider counts rows: the 7 items take 3 rows, 2 rows are visible, and top 3 is row 1.
	EXPECT_FLOAT_EQ(slider->getMaxValue(), 3.0f);
	EXPECT_FLOAT_EQ(slider->getPageSize(), 2.0f);
	EXPECT_FLOAT_EQ(slider->getValue(), 1.0f);
	CEventNodeClicked prev(s.list->getPrevButtonPart());
	s.list->onEvent(&prev);
	// The previous button steps back one row, to the top.
	EXPECT_EQ(s.list->getTopItem(), 0);
	// Moving the slider scrolls by lines.
	slider->setValue(1);
	CEventNodeValueChanged moved(slider);
	// Slider value 1 scrolls to row 1, which is top 3; a value change from any other node is not
	// taken.
	EXPECT_TRUE(s.list->onEvent(&moved));
	EXPECT_EQ(s.list->getTopItem(), 3);
	CEventNodeValueChanged other(s.list.get());
	EXPECT_FALSE(s.list->onEvent(&other));
	// Step buttons change no selection here.
	EXPECT_TRUE(s.events().empty());
}

// The wheel over the list scrolls it a line a notch, towards the user forward; elsewhere it does nothing.
TEST(ListNodeTest, TheWheelOverTheListScrollsIt)
{
	ListScene s(100, 300, 0, false, 10);
	struct Case
	{
		int x, y;
		float delta;
		bool taken;
		int top;
	};
	// A negative delta scrolls forward by |delta| lines and a positive one scrolls back, clamped
	// at 0 (5 gives 0). A point outside the 100 x 300 list, or a zero delta, is not taken.
	const Case cases[] = {{50, 50, -1.0f, true, 1}, {50, 250, -2.0f, true, 3}, {50, 50, 1.0f, true, 2},
	                      {50, 50, 5.0f, true, 0},  {500, 50, -1.0f, false, 0}, {50, 50, 0.0f, false, 0}};
	for (const Case& c : cases)
	{
		// Recomputes absolute bounds so that the hit test uses the list's current place.
		s.list->refreshAbsolute();
		CEventInputMouseWheel wheel(c.x, c.y, c.delta);
		EXPECT_EQ(s.list->onEvent(&wheel), c.taken) << c.x << "," << c.y << " " << c.delta;
		EXPECT_EQ(s.list->getTopItem(), c.top) << c.x << "," << c.y << " " << c.delta;
	}
}

TEST(ListNodeTest, ElementClicksReportTheItem)
{
	ListScene s(100, 300, 0, true, 5);
	s.list->setTopItem(4);
	s.scene.drain();
	s.scene.log->seen.clear();
	CEventNodeClickPreview preview(s.list->getElement(2));
	// A preview from an element is taken; one from a step button is not.
	EXPECT_TRUE(s.list->onEvent(&preview));
	CEventNodeClickPreview buttonPreview(s.list->getNextButtonPart());
	EXPECT_FALSE(s.list->onEvent(&buttonPreview));
	CEventNodeClicked click(s.list->getElement(2));
	EXPECT_TRUE(s.list->onEvent(&click));
	// Slot 2 with the top at 4 in a circular list of 5 is item (4 + 2) % 5 = 1.
	EXPECT_EQ(s.list->getSelectedItem(), 1);
	EXPECT_EQ(s.events(), (std::vector<int>{61, 59}));
	EXPECT_EQ(s.scene.log->seen[0].item, 1);
	EXPECT_EQ(s.scene.log->seen[1].node, s.list.get());
	// The same element again: no change, no value event.
	s.list->onEvent(&click);
	// Clicking the same item again adds only the first event kind.
	EXPECT_EQ(s.events(), (std::vector<int>{61, 59, 61}));
	CEventNodeClicked stranger(s.list.get());
	EXPECT_FALSE(s.list->onEvent(&stranger));
}

TEST(ListNodeTest, NextButtonSelectsWhileListing)
{
	ListScene s(100, 300, 0, false, 10);
	s.list->setSelectWhileListing(true);
	CEventNodeClicked next(s.list->getNextButtonPart());
	s.list->onEvent(&next);
	EXPECT_EQ(s.list->getTopItem(), 1);
	// The step button moves both the top and the selection by one, posting an event for each.
	EXPECT_EQ(s.list->getSelectedItem(), 1);
	EXPECT_EQ(s.events(), (std::vector<int>{60, 59}));
}

TEST(ListNodeTest, CheckBoxesStoreTheirStateInTheItem)
{
	ListScene s(100, 300, 0, false, 10);
	s.list->setTopItem(6);
	// With the top at 6, slot 1 shows item 7.
	auto* check = nodeCast<CheckBoxNode>(s.list->getElement(1)->getChildren()[2]);
	ASSERT_NE(check, nullptr);
	EXPECT_FALSE(check->isChecked());
	check->setChecked(true);
	CEventNodeClicked clicked(check);
	EXPECT_TRUE(s.list->onEvent(&clicked));
	// The click copies the box state into item 7 and posts one event carrying the item and the
	// state.
	EXPECT_TRUE(s.list->isItemChecked(7));
	s.scene.drain();
	ASSERT_EQ(s.scene.log->seen.size(), 1u);
	EXPECT_EQ(s.scene.log->seen[0].id, 62);
	EXPECT_EQ(s.scene.log->seen[0].item, 7);
	EXPECT_TRUE(s.scene.log->seen[0].checked);
	// The next refresh shows the stored states wherever the items go.
	s.list->setTopItem(5);
	auto* moved = nodeCast<CheckBoxNode>(s.list->getElement(2)->getChildren()[2]);
	EXPECT_TRUE(moved->isChecked());
	EXPECT_FALSE(check->isChecked());
}

// The first visible element's check box belongs to the item at the top of the window, also where
// a circular window wraps; the refresh after scrolling shows the stored state in that element.
TEST(ListNodeTest, CheckBoxOfTheFirstVisibleElement)
{
	struct Case
	{
		bool circular;
		int top, slot, item;
	};
	// Slot 0 or 1 combined with top 4 in a circular list of 5 wraps to item 4 or item 0.
	const Case cases[] = {{false, 3, 0, 3}, {true, 4, 0, 4}, {true, 4, 1, 0}, {false, 0, 0, 0}};
	for (const Case& c : cases)
	{
		ListScene s(100, 300, 0, c.circular, c.circular ? 5 : 10);
		s.list->setTopItem(c.top);
		ASSERT_EQ(s.list->getTopItem(), c.top);
		s.scene.drain();
		s.scene.log->seen.clear();
		auto* check = nodeCast<CheckBoxNode>(s.list->getElement(c.slot)->getChildren()[2]);
		ASSERT_NE(check, nullptr);
		check->setChecked(true);
		CEventNodeClicked clicked(check);
		EXPECT_TRUE(s.list->onEvent(&clicked));
		for (unsigned i = 0; i < s.list->getItemCount(); ++i)
			EXPECT_EQ(s.list->isItemChecked(i), static_cast<int>(i) == c.item)
			    << c.top << " slot " << c.slot << " item " << i;
		s.scene.drain();
		ASSERT_EQ(s.scene.log->seen.size(), 1u);
		EXPECT_EQ(s.scene.log->seen[0].id, 62);
		EXPECT_EQ(s.scene.log->seen[0].item, c.item);

		// Scrolled so that the item is shown by the first element: its box shows the state.
		s.list->setTopItem(c.item);
		ASSERT_EQ(s.list->getTopItem(), c.item);
		EXPECT_TRUE(nodeCast<CheckBoxNode>(s.list->getElement(0)->getChildren()[2])->isChecked());
		EXPECT_FALSE(nodeCast<CheckBoxNode>(s.list->getElement(1)->getChildren()[2])->isChecked());
	}
}

TEST(ListNodeTest, HoveredElementsReportTheirItemAndStopThere)
{
	ListScene s(100, 300, 0, false, 2);
	CEventNodeHovered hovered(nullptr, s.list->getElement(1));
	EXPECT_TRUE(s.list->onEvent(&hovered));
	// Slot 2 is empty with only 2 items: the hover is consumed but no event is posted.
	CEventNodeHovered empty(nullptr, s.list->getElement(2));
	EXPECT_TRUE(s.list->onEvent(&empty));
	CEventNodeHovered other(nullptr, s.list.get());
	// Hovering the list itself is not taken.
	EXPECT_FALSE(s.list->onEvent(&other));
	s.scene.drain();
	ASSERT_EQ(s.scene.log->seen.size(), 1u);
	EXPECT_EQ(s.scene.log->seen[0].id, 63);
	EXPECT_EQ(s.scene.log->seen[0].item, 1);
}

TEST(ListNodeTest, EveryElementSeesAnEventOnceEnabledOrNot)
{
	for (bool enabled : {true, false})
	{
		for (int mode : {DeliverSelfThenChildren, DeliverChildrenThenSelf})
		{
			ListScene s(100, 300, 0, false, 3, "CountList");
			s.list->setEnabled(enabled);
			CEventInputMouseMove move(500, 500);
			// Both delivery orders reach each element exactly once, whether the list is enabled or
			// not.
			s.list->deliverEvent(mode, &move);
			for (int i = 0; i < s.list->getElementCount(); ++i)
			{
				auto* counter = nodeCast<MoveCounter>(s.list->getElement(i));
				ASSERT_NE(counter, nullptr);
				EXPECT_EQ(counter->moves, 1) << enabled << " " << mode << " slot " << i;
			}
		}
	}
}

TEST(ListNodeTest, ChangesShowOnlyAfterARefresh)
{
	ListScene s(100, 300, 0, false, 3);
	s.list->setItemText(0, 0, L"changed");
	// Index 9 is past the 3 items and is ignored.
	s.list->setItemText(9, 0, L"ignored");
	EXPECT_EQ(s.shown(0), "0");
	s.list->setItemEnabled(1, false);
	EXPECT_TRUE(nodeCast<ControlNode>(s.list->getElement(1))->isEnabled());
	s.list->refreshElements();
	EXPECT_EQ(s.shown(0), "changed");
	EXPECT_FALSE(nodeCast<ControlNode>(s.list->getElement(1))->isEnabled());
	EXPECT_FALSE(s.list->isItemEnabled(1));
	EXPECT_FALSE(s.list->isItemEnabled(9));
	// A second text column lands in no part here but is kept.
	s.list->setItemText(2, 3, L"d");
	// Writing column 3 grows that item's texts to 4 entries.
	EXPECT_EQ(s.list->getItem(2)->texts.size(), 4u);
}

// The selected item shows the focus look, or the focused look of an item that is off when it is.
TEST(ListNodeTest, TheSelectedItemLooksOffWhenItIsOff)
{
	ListScene s(100, 300, 0, false, 3, "LookList");
	const auto tint = [&](int slot)
	{
		BaseNode* image = s.list->getElement(slot)->findChild(internStringId("Image"), 1);
		return image ? image->getTintColor().color : 0u;
	};
	// Slot 0 starts with the focus look.
	EXPECT_EQ(tint(0), 0xff000002u);
	s.list->setItemEnabled(0, false);
	s.list->setItemEnabled(1, false);
	s.list->refreshElements();
	// A selected item that is off takes FocusDisable, while an item that is off and not selected
	// takes NormalDisable.
	EXPECT_EQ(tint(0), 0xff000006u) << "the selected item that is off";
	EXPECT_EQ(tint(1), 0xff000005u);
	s.list->setItemEnabled(0, true);
	s.list->refreshElements();
	EXPECT_EQ(tint(0), 0xff000002u);
}

TEST(ListNodeTest, ItemsHoldTheirObjectsAndFramesSafely)
{
	SmartPointer<BaseNode> object(new BaseNode());
	SmartPointer<AtlasTexture> frame(new AtlasTexture(ContentRef(), nullptr, {0, 0, 1, 1}, {0, 0}, {0, 0}));
	{
		ListNode list;
		list.setItemCount(2);
		list.setItemObject(0, object.get());
		// Setting the same object twice keeps a single reference, so the count is 2 (this holder
		// and the list).
		list.setItemObject(0, object.get());
		EXPECT_EQ(object->getReferenceCount(), 2);
		// Index 2 grows the item's frames to 3 entries; repeating the call adds no reference.
		list.setItemImage(1, 2, frame.get());
		list.setItemImage(1, 2, frame.get());
		EXPECT_EQ(frame->getReferenceCount(), 2);
		EXPECT_EQ(list.getItem(1)->frames.size(), 3u);
		EXPECT_EQ(list.getItemObject(0), object.get());
		EXPECT_EQ(list.getItemObject(5), nullptr);
		{
			SmartPointer<BaseNode> copy(list.clone());
			// The clone holds its own references, which are released at the end of this block.
			EXPECT_EQ(object->getReferenceCount(), 3);
			EXPECT_EQ(frame->getReferenceCount(), 3);
			// The copy has its own container only.
			EXPECT_EQ(copy->getChildren().size(), 1u);
		}
		// Shrinking to one item releases item 1's frame.
		list.setItemCount(1);
		EXPECT_EQ(frame->getReferenceCount(), 1);
		list.setItemObject(0, nullptr);
		EXPECT_EQ(object->getReferenceCount(), 1);
		// The reference taken here is released when the list goes out of scope.
		list.setItemObject(0, object.get());
	}
	EXPECT_EQ(object->getReferenceCount(), 1);
}

TEST(ListNodeTest, SelectionAndStringsSurviveSaveAndReload)
{
	ListNode list;
	irr::core::array<irr::core::stringw> strings;
	for (const wchar_t* text : {L"a", L"b", L"c", L"d", L"e"})
		strings.push_back(text);
	list.setStrings(strings);
	list.setSelectedItem(3, true);
	list.setCircular(false);
	CPropertyCollection written;
	list.writeProperties(written);
	EXPECT_EQ(written.getInt("SelectedItem"), 3);
	// Circular false is written, while a default list writes no Circular entry.
	EXPECT_FALSE(written.getBool("Circular"));
	EXPECT_LT(written.indexOf("Orientation"), 0);

	ListNode copy;
	copy.readProperties(written);
	EXPECT_EQ(copy.getSelectedItem(), 3);
	EXPECT_FALSE(copy.isCircular());
	ASSERT_EQ(copy.getStrings().size(), 5u);
	EXPECT_EQ(copy.getStrings()[4], irr::core::stringw(L"e"));

	CPropertyCollection empty;
	ListNode().writeProperties(empty);
	EXPECT_LT(empty.indexOf("Strings"), 0);
	EXPECT_LT(empty.indexOf("Circular"), 0);
	// An empty string array clears every item.
	EXPECT_TRUE(copy.setPropertyByName("Strings", SmartPointer<IPropertyData>(new CPropertyDataStringWArray())));
	EXPECT_EQ(copy.getItemCount(), 0u);
}

TEST(ListNodeTest, OrientationPropertyRebuildsTheElements)
{
	ListScene s(300, 200, 0, false, 6);
	s.list->setSelectedItem(0, false);
	EXPECT_EQ(s.window(), "0 1 2 3 4 5");
	s.list->setOrientation(3);
	EXPECT_EQ(s.list->getOrientation(), 3);
	// Rebuilt from the prototype, not filled yet.
	EXPECT_EQ(s.window(), std::string(5, ' '));
	EXPECT_EQ(s.list->getElementPosition(1), irr::core::vector3df(100, 0, 0));
	s.list->refreshElements();
	EXPECT_EQ(s.window(), "0 1 2 3 4 5");
	s.list->setOrientation(9);
	// An orientation out of range falls back to 0.
	EXPECT_EQ(s.list->getOrientation(), 0);
}
