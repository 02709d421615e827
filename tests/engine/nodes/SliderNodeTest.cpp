/*
 * Tests SliderNode inside a WidgetScene built from two templates, a horizontal look with track,
 * knob and step buttons and a vertical one with only track and knob. SliderScene attaches a
 * slider, picks the look, and counts value-changed events after draining the scene queue. Tests
 * drive the slider through setters, key codes, mouse presses and step-button clicks, and check its
 * value, the knob's place and size, and the events posted. With the horizontal look the 20 pixel
 * knob travels the 180 pixels from x 10 to 190, so a value v of 0..100 puts it at 10 + 1.8 v.
 */
#include "nodes/SliderNode.h"

#include "ListTestSupport.h"
#include "core/CPropertyCollection.h"
#include "core/InputEvents.h"
#include "core/PropertyValue.h"
#include "scene/NodeEvents.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace
{
// A track of 200 x 20 (or 20 x 200) at x 10 with a 20 x 20 knob and two step buttons.
std::string sliderTemplates()
{
	// The 200 pixel track at x 10 and the 20 pixel knob give every horizontal expectation below
	// its numbers.
	const std::string parts =
	    nodeXml("WidgetHitArea", "SlidingArea", vectorProperty("Position", 10, 0) + vectorProperty("Bounds", 200, 20)) +
	    nodeXml("BaseNode", "Knob", vectorProperty("Bounds", 20, 20)) + nodeXml("ControlNode", "NextButton") +
	    nodeXml("ControlNode", "PrevButton");
	// The vertical track has no position and no step buttons, so its knob runs from 0 to 180 on Y.
	const std::string verticalParts = nodeXml("WidgetHitArea", "SlidingArea", vectorProperty("Bounds", 20, 200)) +
	                                  nodeXml("BaseNode", "Knob", vectorProperty("Bounds", 20, 20));
	return nodeXml("BaseNode", "HSlider", "", parts) + nodeXml("BaseNode", "VSlider", "", verticalParts);
}

struct SliderScene
{
	// Declared before slider, so the scene exists when the constructor attaches the slider to it.
	WidgetScene scene{sliderTemplates()};
	SmartPointer<SliderNode> slider{new SliderNode()};

	explicit SliderScene(const char* look = "HSlider")
	{
		scene.attach(slider.get());
		slider->setTemplateName(internStringId(look));
	}
	BaseNode* knob() const { return slider->getKnobPart(); }
	int valueEvents()
	{
		// Draining delivers queued events to the log first, so the count includes what the earlier
		// calls posted.
		scene.drain();
		return scene.log->count(CEventNodeValueChanged::TypeId);
	}
	bool key(int code)
	{
		CEventInputKeyDown down(0, code, false, false);
		return slider->onEvent(&down);
	}
};
} // namespace

TEST(SliderNodeTest, BindsItsPartsByNameFromTheTemplate)
{
	SliderScene s;
	ASSERT_NE(s.slider->getSlidingAreaPart(), nullptr);
	ASSERT_NE(s.knob(), nullptr);
	EXPECT_NE(s.slider->getNextButtonPart(), nullptr);
	EXPECT_NE(s.slider->getPrevButtonPart(), nullptr);
	EXPECT_TRUE(s.slider->isHorizontal());
	// Placed at once: 50 of 0..100 is the middle of the 180 pixels the knob travels.
	EXPECT_FLOAT_EQ(s.knob()->getPosition().X, 100.0f);
	EXPECT_EQ(s.slider->typeId(), 16);
	EXPECT_TRUE(s.slider->isKindOf(5));
}

TEST(SliderNodeTest, KnobFollowsValueRangeAndPageSize)
{
	struct Case
	{
		int knobType;
		float maxValue, value, page;
		float position, size;
	};
	// Type 0 moves a fixed knob over 180 pixels across the range max - page, e.g. value 4 of 10
	// with page 2 gives 10 + 180 x 4 / 8 = 100. Type 1 stretches the knob from the track start to
	// 200 x value / max. Type 2 sizes it 200 x page / max, at least 25, and places it at 10 + 200
	// x value / max.
	const Case cases[] = {
	    {0, 100, 50, 0, 100, 20}, {0, 100, 0, 0, 10, 20},    {0, 100, 100, 0, 190, 20},
	    {0, 10, 4, 2, 100, 20},   {0, 10, 4, 10, 10, 20}, // a page covering the range keeps it at the start
	    {0, 10, 10, 2, 190, 20},                          // values within the last page stay on the track
	    {1, 100, 25, 0, 10, 50},  {1, 100, 100, 0, 10, 200}, {2, 100, 50, 10, 110, 25}, // 20 pixels is below 25
	    {2, 100, 0, 50, 10, 100}, {7, 100, 50, 0, 0, 20}, // unknown knob types leave the knob alone
	};
	for (const Case& c : cases)
	{
		SliderScene s;
		// The knob is moved to 0 first so the unknown type 7 case proves nothing repositioned it.
		s.knob()->setPosition({0, 0, 0});
		s.slider->setKnobType(c.knobType);
		s.slider->setMaxValue(c.maxValue);
		s.slider->setPageSize(c.page);
		s.slider->setValue(c.value);
		EXPECT_FLOAT_EQ(s.knob()->getPosition().X, c.position) << c.knobType << " " << c.value << " " << c.page;
		EXPECT_FLOAT_EQ(s.knob()->getBounds().X, c.size) << c.knobType << " " << c.value << " " << c.page;
		EXPECT_FLOAT_EQ(s.knob()->getPosition().Y, 0.0f);
	}
}

TEST(SliderNodeTest, PointsOnTheTrackMapToValues)
{
	struct Case
	{
		int knobType;
		float page;
		int x;
		float value;
	};
	// Type 0 measures from the knob centre: x 110 gives (110 - 20) / 180 = 0.5 of the range, and a
	// page of 20 shrinks that range to 80, giving 40. Points past either end clamp, while x 215
	// lies outside the 10..210 track and leaves the value at 33. Type 1 measures from the track
	// start, (60 - 10) / 200 x 100 = 25.
	const Case cases[] = {
	    {0, 0, 10, 0},    {0, 0, 110, 50},  {0, 0, 205, 100}, {0, 0, 215, 33}, // off the track: unchanged
	    {0, 20, 110, 40}, {0, 20, 205, 80},                                    // the far end is the last page
	    {1, 0, 60, 25},   {1, 20, 200, 80}, {1, 0, 10, 0},    {2, 10, 110, 45},
	};
	for (const Case& c : cases)
	{
		SliderScene s;
		s.slider->setKnobType(c.knobType);
		s.slider->setPageSize(c.page);
		// Starting at 33 makes a point that changes nothing visible.
		s.slider->setValue(33);
		s.slider->setValueFromPoint({static_cast<float>(c.x), 10.0f});
		EXPECT_FLOAT_EQ(s.slider->getValue(), c.value) << c.knobType << " " << c.page << " " << c.x;
	}
}

// setMinValue(100) is refused because it would meet the maximum. setMaxValue(20) pulls the default
// value 50 down to 20, and -5 is refused as below the minimum.
TEST(SliderNodeTest, RangeSettersRefuseEmptyRangesAndClampTheValue)
{
	SliderNode slider;
	slider.setMinValue(100);
	EXPECT_FLOAT_EQ(slider.getMinValue(), 0.0f);
	slider.setMaxValue(20);
	EXPECT_FLOAT_EQ(slider.getMaxValue(), 20.0f);
	EXPECT_FLOAT_EQ(slider.getValue(), 20.0f);
	slider.setMaxValue(-5);
	EXPECT_FLOAT_EQ(slider.getMaxValue(), 20.0f);
	slider.setMinValue(10);
	slider.setValue(3);
	EXPECT_FLOAT_EQ(slider.getValue(), 10.0f);
	slider.setValue(300);
	EXPECT_FLOAT_EQ(slider.getValue(), 20.0f);
}

TEST(SliderNodeTest, StepButtonsMoveValueAndKnobAndReportOnlyChanges)
{
	SliderScene s;
	CEventNodeClicked prev(s.slider->getPrevButtonPart());
	// The click continues to the scene.
	EXPECT_FALSE(s.slider->onEvent(&prev));
	EXPECT_FLOAT_EQ(s.slider->getValue(), 45.0f);
	// A previous-button click steps 5 down from 50, and the knob follows to 10 + 180 x 0.45 = 91.
	EXPECT_FLOAT_EQ(s.knob()->getPosition().X, 10.0f + 180.0f * 0.45f);
	EXPECT_EQ(s.valueEvents(), 1);
	EXPECT_EQ(s.scene.log->seen.back().node, s.slider.get());

	// At the maximum, a next-button click changes nothing and posts nothing. A click whose source
	// is the slider itself is not a step button and also posts nothing.
	s.slider->setValue(100);
	CEventNodeClicked next(s.slider->getNextButtonPart());
	s.slider->onEvent(&next);
	EXPECT_FLOAT_EQ(s.slider->getValue(), 100.0f);
	EXPECT_EQ(s.valueEvents(), 1);
	CEventNodeClicked other(s.slider.get());
	s.slider->onEvent(&other);
	EXPECT_EQ(s.valueEvents(), 1);
}

TEST(SliderNodeTest, KeysStepAlongTheSlidersAxis)
{
	struct Case
	{
		const char* look;
		int key;
		float start;
		bool handled;
		float value;
	};
	// The codes are Irrlicht key codes. On the horizontal look left and right step by 5 and up is
	// refused; on the vertical look up raises and down lowers the value, and right is refused.
	// Home and End jump to the ends. A step that cannot move at 0 or 100 is refused, while Home at
	// 0 is handled without a change.
	const Case cases[] = {
	    {"HSlider", 39, 50, true, 55},    {"HSlider", 37, 50, true, 45},  {"HSlider", 37, 0, false, 0},
	    {"HSlider", 39, 100, false, 100}, {"HSlider", 38, 50, false, 50}, {"HSlider", 35, 50, true, 100},
	    {"HSlider", 36, 50, true, 0},     {"VSlider", 38, 50, true, 55},  {"VSlider", 40, 50, true, 45},
	    {"VSlider", 39, 50, false, 50},   {"VSlider", 36, 0, true, 0},
	};
	for (const Case& c : cases)
	{
		SliderScene s(c.look);
		s.slider->setValue(c.start);
		s.scene.drain();
		EXPECT_EQ(s.key(c.key), c.handled) << c.look << " " << c.key;
		EXPECT_FLOAT_EQ(s.slider->getValue(), c.value) << c.look << " " << c.key;
		// Only a change of value posts an event; a handled key that leaves the value alone posts
		// none.
		EXPECT_EQ(s.valueEvents(), c.value != c.start ? 1 : 0) << c.look << " " << c.key;
	}
}

TEST(SliderNodeTest, OnAVerticalSliderLargerValuesSitLower)
{
	SliderScene s("VSlider");
	EXPECT_FALSE(s.slider->isHorizontal());
	const float before = s.knob()->getPosition().Y;
	s.key(38);
	// With no offset on the vertical track, 50 of 0..100 puts the knob at 180 x 0.5 = 90, and the
	// up key's larger value moves it lower.
	EXPECT_FLOAT_EQ(before, 90.0f);
	EXPECT_GT(s.knob()->getPosition().Y, before);
}

// Without templates the slider has no parts: arrow keys are refused, while End still sets the
// maximum.
TEST(SliderNodeTest, ArrowKeysNeedTheTrack)
{
	WidgetScene scene;
	SmartPointer<SliderNode> slider(new SliderNode());
	scene.attach(slider.get());
	CEventInputKeyDown right(0, 39, false, false);
	EXPECT_FALSE(slider->onEvent(&right));
	EXPECT_FLOAT_EQ(slider->getValue(), 50.0f);
	CEventInputKeyDown end(0, 35, false, false);
	EXPECT_TRUE(slider->onEvent(&end));
	EXPECT_FLOAT_EQ(slider->getValue(), 100.0f);
}

TEST(SliderNodeTest, DraggingChangesTheValueOnlyOverTheSlider)
{
	SliderScene s;
	s.slider->setValue(0);
	// The press at x 110 maps to (110 - 20) / 180 = 50 and the move to 65 to 25. A move to y 300
	// lies outside the slider and is refused, so two events were posted.
	CEventInputMouseLeftDown down(110, 10);
	EXPECT_TRUE(s.slider->onEvent(&down));
	EXPECT_FLOAT_EQ(s.slider->getValue(), 50.0f);
	CEventInputMouseMove move(65, 10);
	EXPECT_TRUE(s.slider->onEvent(&move));
	EXPECT_FLOAT_EQ(s.slider->getValue(), 25.0f);
	CEventInputMouseMove away(60, 300);
	EXPECT_FALSE(s.slider->onEvent(&away));
	EXPECT_FLOAT_EQ(s.slider->getValue(), 25.0f);
	EXPECT_EQ(s.valueEvents(), 2);
	// Moving without a press only hovers.
	CEventInputMouseLeftUp up(60, 300);
	s.slider->onEvent(&up);
	CEventInputMouseMove hover(150, 10);
	EXPECT_TRUE(s.slider->onEvent(&hover));
	EXPECT_FLOAT_EQ(s.slider->getValue(), 25.0f);
	// Code changes post nothing.
	s.slider->setValue(70);
	EXPECT_EQ(s.valueEvents(), 2);
}

TEST(SliderNodeTest, PropertiesWriteOnlyWhatDiffersAndReadBackUnclamped)
{
	// A fresh slider writes none of its own properties. After setMaxValue(10) clamps the value to
	// 10, Value is written as 10. readProperties does not clamp, so 500 reads back as 500.
	SliderNode slider;
	CPropertyCollection defaults;
	slider.writeProperties(defaults);
	for (const char* name : {"MinValue", "MaxValue", "Value", "DeltaValue", "KnobType"})
		EXPECT_LT(defaults.indexOf(name), 0) << name;

	slider.setMaxValue(10);
	slider.setDeltaValue(1);
	slider.setKnobType(2);
	CPropertyCollection written;
	slider.writeProperties(written);
	EXPECT_FLOAT_EQ(written.getFloat("MaxValue"), 10.0f);
	EXPECT_FLOAT_EQ(written.getFloat("Value"), 10.0f);
	EXPECT_EQ(written.getInt("KnobType"), 2);

	SliderNode copy;
	written.setFloat("Value", 500);
	copy.readProperties(written);
	EXPECT_FLOAT_EQ(copy.getValue(), 500.0f);
	EXPECT_FLOAT_EQ(copy.getDeltaValue(), 1.0f);
	SmartPointer<BaseNode> clone(copy.clone());
	auto* cloned = nodeCast<SliderNode>(clone.get());
	ASSERT_NE(cloned, nullptr);
	EXPECT_FLOAT_EQ(cloned->getMaxValue(), 10.0f);
	EXPECT_EQ(cloned->getKnobType(), 2);
	EXPECT_TRUE(copy.setPropertyByName("Value", makeFloatValue(3)));
	EXPECT_FLOAT_EQ(copy.getValue(), 3.0f);
}
