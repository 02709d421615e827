/*
 * Tests EditNode key handling against a template built in code: a "Text" TextNode drawn with
 * 10-pixel monospace glyphs, holding a "Cursor" child. makeEdit registers that template, creates
 * the edit under a form node so value changes are posted to RecordingServices, and then moves the
 * device timer past the key delay started by setText. press sends one key-down event and returns
 * whether the edit consumed it. cursorX reads where the caret was drawn, so glyph positions can be
 * checked as numbers.
 */
#include "nodes/EditNode.h"

#include "WidgetTestSupport.h"
#include "core/CPropertyCollection.h"
#include "core/CTimer.h"
#include "core/InputEvents.h"
#include "device/CDeviceStub.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"
#include "scene/NodeFactory.h"

#include <gtest/gtest.h>

namespace
{
// An edit field bound to a template whose "Text" part (300 x 16, monospace glyphs 10 pixels wide)
// has a "Cursor" child; the device timer drives the key delay.
class EditNodeTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		device = new CDeviceStub();
		font = new MonospaceFont(frames);
		// The form is the parent that receives posted value changes, and it is built on the
		// recording services.
		form = new BaseNode(ContentRef(), nullptr, &services);
	}

	SmartPointer<EditNode> makeEdit(int hAlign = TextNode::AlignLeft)
	{
		SmartPointer<BaseNode> look(new BaseNode());
		look->setName("EditLook");
		SmartPointer<TextNode> text(new TextNode(ContentRef(), look.get()));
		text->setName("Text");
		text->setFont(font.get());
		// 16 is the line height and 300 the width, whose centre of 150 the centred test relies on.
		text->setBounds({300, 16, 0});
		text->setTextHAlign(hAlign);
		SmartPointer<BaseNode> cursor(new BaseNode(ContentRef(), text.get()));
		cursor->setName("Cursor");
		services.templates->addTemplate(look.get());

		setTime(1000);
		// Value changes are posted to the parent.
		SmartPointer<EditNode> edit(new EditNode(ContentRef(), form.get(), &services));
		edit->setTemplateName(internStringId("EditLook"));
		// Past the key delay that the template's setText started.
		setTime(2000);
		return edit;
	}

	void setTime(unsigned ms) { device->getTimer()->setTime(ms); }

	// Virtual-key code of the key that types c ('%' is shift and 5).
	static int keyOf(wchar_t c)
	{
		if (c >= L'a' && c <= L'z')
			return c - L'a' + 'A';
		// Digits and other characters are passed on as their own codes.
		return c == L'%' ? '5' : c;
	}

	// Offers a key; true when the edit took it.
	static bool press(EditNode* edit, int key, wchar_t character = 0)
	{
		SmartPointer<CEventInputKeyDown> event(new CEventInputKeyDown(character, key, false, false));
		return edit->onEvent(event.get());
	}

	static void type(EditNode* edit, const wchar_t* text)
	{
		for (const wchar_t* c = text; *c; ++c)
			press(edit, keyOf(*c), *c);
	}

	// The cursor sits half a pixel past the glyph edge it follows: after "bc" it is at 2 x 10 +
	// 0.5 = 20.5.
	static float cursorX(EditNode* edit) { return edit->getCursorPart()->getPosition().X; }

	// Counts the value-change events posted so far; services.clear resets the count.
	int valueChanges() const { return services.posted(CEventNodeValueChanged::TypeId); }

	TestFrames frames;
	SmartPointer<CDeviceStub> device;
	SmartPointer<MonospaceFont> font;
	RecordingServices services;
	SmartPointer<BaseNode> form;
};

TEST_F(EditNodeTest, PartsAreBoundFromTheTemplate)
{
	SmartPointer<EditNode> edit = makeEdit();
	ASSERT_NE(edit->getTextPart(), nullptr);
	ASSERT_NE(edit->getCursorPart(), nullptr);
	EXPECT_FALSE(edit->getCursorPart()->isVisible());
	edit->setFocused(true);
	EXPECT_TRUE(edit->getCursorPart()->isVisible());
}

TEST_F(EditNodeTest, ADigitMaskDropsLettersAndLeavesThemToTheControl)
{
	SmartPointer<EditNode> edit = makeEdit();
	edit->setInputMask("0");
	// Mask "0" lets digits in. A letter is refused with false so that the control can handle it,
	// and only the two accepted digits are counted.
	EXPECT_TRUE(press(edit.get(), '1', L'1'));
	EXPECT_FALSE(press(edit.get(), 'A', L'a'));
	EXPECT_TRUE(press(edit.get(), '2', L'2'));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"12"));
	EXPECT_EQ(valueChanges(), 2);
}

TEST_F(EditNodeTest, KeysPastTheMaximumLengthAreSwallowedSilently)
{
	SmartPointer<EditNode> edit = makeEdit();
	edit->setMaxTextLength(8);
	type(edit.get(), L"abcdefgh");
	EXPECT_EQ(valueChanges(), 8);
	// Once 8 characters are reached, further keys, Enter included, are consumed without changing
	// the text or posting an event.
	EXPECT_TRUE(press(edit.get(), 'I', L'i'));
	EXPECT_TRUE(press(edit.get(), 13, L'\r'));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"abcdefgh"));
	EXPECT_EQ(valueChanges(), 8);
}

TEST_F(EditNodeTest, KeysWithinTheDelayAfterSetTextAreSwallowed)
{
	SmartPointer<EditNode> edit = makeEdit();
	// setText at 2000 starts the delay: a key at 2100 is still swallowed and one at 2101 is taken.
	// The caret stays before the "x", so the new letter goes in front.
	edit->setText(L"x");
	setTime(2100);
	EXPECT_TRUE(press(edit.get(), 'A', L'a'));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"x"));
	setTime(2101);
	press(edit.get(), 'A', L'a');
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"ax"));
}

TEST_F(EditNodeTest, DeleteAtTheEndChangesNothingButStillReports)
{
	SmartPointer<EditNode> edit = makeEdit();
	type(edit.get(), L"ab");
	services.clear();
	// Delete at the end leaves "ab" but still posts one value change.
	EXPECT_TRUE(press(edit.get(), 46));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"ab"));
	EXPECT_EQ(valueChanges(), 1);
}

TEST_F(EditNodeTest, EnterStartsALineOnlyWhenTheMaskAllowsLineBreaks)
{
	SmartPointer<EditNode> edit = makeEdit();
	edit->setInputMask("A");
	type(edit.get(), L"ab");
	// Mask "A" refuses the line break but still consumes the Enter key.
	EXPECT_TRUE(press(edit.get(), 13, L'\r'));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"ab"));

	edit->setInputMask("");
	press(edit.get(), 35);
	EXPECT_TRUE(press(edit.get(), 13, L'\r'));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"ab\n"));
	EXPECT_EQ(edit->getCaret(), (EditCaret{1, -1}));
	EXPECT_EQ(edit->getTextPart()->getLineCount(), 2u);
	// The second line starts one line height (16) down.
	EXPECT_FLOAT_EQ(edit->getCursorPart()->getPosition().Y, 16.0f);
}

TEST_F(EditNodeTest, HomeThenTypingInsertsBeforeTheFirstCharacter)
{
	SmartPointer<EditNode> edit = makeEdit();
	type(edit.get(), L"bc");
	// Two glyphs: 2 x 10 + 0.5.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 20.5f);
	press(edit.get(), 36);
	// Home puts the caret before the first glyph, at 0 - 0.5.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), -0.5f);
	services.clear();
	type(edit.get(), L"a");
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"abc"));
	// The inserted "a" moves the caret to just after it, at 10.5.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 10.5f);
	// Caret moves report nothing.
	press(edit.get(), 39);
	press(edit.get(), 37);
	EXPECT_EQ(valueChanges(), 1);
}

// Typed text is never read as dictionary tags, so every '%' stays one character on screen.
TEST_F(EditNodeTest, PercentSignsDoNotShiftTheCaret)
{
	SmartPointer<EditNode> edit = makeEdit();
	type(edit.get(), L"%%x%");
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"%%x%"));
	EXPECT_EQ(edit->getTextPart()->getDisplayedText(), irr::core::stringw(L"%%x%"));
	// Four glyphs are shown, so the caret is at 4 x 10 + 0.5.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 40.5f);
}

// Centred lines lose their outer blanks on screen; the caret follows the glyphs shown.
TEST_F(EditNodeTest, BlanksInACentredFieldDoNotShiftTheCaret)
{
	SmartPointer<EditNode> edit = makeEdit(TextNode::AlignCenter);
	type(edit.get(), L" ");
	// A lone blank shows nothing, so the caret stays at the field centre with no half-pixel
	// offset.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 150.0f);
	type(edit.get(), L"a");
	// " a" shows as "a" at 145..155.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 155.5f);
	type(edit.get(), L"b ");
	// " ab " shows as "ab" at 140..160; the caret stays after the last glyph.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 160.5f);
	press(edit.get(), 36);
	// Home puts the caret before the first shown glyph at 140, giving 139.5.
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 139.5f);
}

TEST_F(EditNodeTest, BackspaceAtALineStartJoinsTheLines)
{
	SmartPointer<EditNode> edit = makeEdit();
	edit->setText(L"ab\r\ncd");
	setTime(3000);
	press(edit.get(), 40);
	EXPECT_EQ(edit->getCaret(), (EditCaret{1, -1}));
	// Backspace there removes the line break, which "\r\n" had made.
	EXPECT_TRUE(press(edit.get(), 8));
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"abcd"));
	// Column 1 puts the caret after the second character, matching 2 x 10 + 0.5 = 20.5, while
	// column -1 is the start of a line.
	EXPECT_EQ(edit->getCaret(), (EditCaret{0, 1}));
	EXPECT_FLOAT_EQ(cursorX(edit.get()), 20.5f);
	press(edit.get(), 36);
	services.clear();
	// Backspace at the very start is consumed but changes nothing and posts nothing.
	EXPECT_TRUE(press(edit.get(), 8));
	EXPECT_EQ(valueChanges(), 0);
}

TEST_F(EditNodeTest, ControlCharactersAreNotText)
{
	SmartPointer<EditNode> edit = makeEdit();
	// The escape character is refused and not added to the text.
	EXPECT_FALSE(press(edit.get(), 27, L'\x1b'));
	EXPECT_TRUE(edit->getText().empty());
}

TEST_F(EditNodeTest, WithoutATextPartKeysAreSwallowed)
{
	SmartPointer<EditNode> edit(new EditNode());
	// Without a template there is no text part: keys are consumed and ignored, but setText still
	// stores text.
	EXPECT_TRUE(press(edit.get(), 'A', L'a'));
	EXPECT_TRUE(edit->getText().empty());
	edit->setText(L"kept");
	EXPECT_EQ(edit->getText(), irr::core::stringw(L"kept"));
}

TEST_F(EditNodeTest, PropertiesRoundTripWithoutDefaults)
{
	SmartPointer<EditNode> edit(new EditNode());
	CPropertyCollection defaults;
	edit->writeProperties(defaults);
	for (const char* name : {"Text", "MaxTextLength", "InputMask"})
		EXPECT_LT(defaults.indexOf(name), 0) << name;

	edit->setText(L"name");
	edit->setMaxTextLength(12);
	edit->setInputMask("AS");
	CPropertyCollection written;
	edit->writeProperties(written);
	// Created by class name through the factory, so the properties are read into a fresh node.
	SmartPointer<BaseNode> reread(NodeFactory::instance()->createNode(L"EditNode", ContentRef()));
	ASSERT_NE(reread.get(), nullptr);
	reread->readProperties(written);
	auto* copy = nodeCast<EditNode>(reread.get());
	EXPECT_EQ(copy->getText(), irr::core::stringw(L"name"));
	EXPECT_EQ(copy->getMaxTextLength(), 12);
	// The re-read mask "AS" accepts a blank and refuses a digit.
	EXPECT_TRUE(copy->acceptsChar(L' '));
	EXPECT_FALSE(copy->acceptsChar(L'1'));
}
} // namespace
