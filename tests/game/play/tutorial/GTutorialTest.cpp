/*
 * Checks GTutorial against small hand-written hint lists: how each hint's elements are parsed with
 * their defaults, whether load reports a finished document, how start, update and stop move from
 * hint to hint, and how the tutorial filters mouse moves, presses and node clicks while a hint is
 * shown. Most tests build a TutorialRig from hint XML, usually made with hintXml and the timed
 * helper here, then call start and advance with update(ms) while reading the shown text or the
 * window's children. Positions are compared as whole-number text through vectorText. The last
 * tests check that the device's listener count and the tutorial's reference count return to their
 * starting values, and that a missing window template or parent leaves nothing shown.
 */
#include "TutorialTestSupport.h"
#include "core/InputEvents.h"
#include "device/CDeviceStub.h"
#include "nodes/ButtonNode.h"
#include "scene/SceneManager.h"
#include "scene/SceneNode.h"

#include <gtest/gtest.h>

using namespace tutorialtest;

namespace
{
// Each coordinate is cast to int, which truncates toward zero, so (100.7, 200, -0.5) reads "100
// 200 0".
std::string vectorText(const irr::core::vector3df& v)
{
	return std::to_string(static_cast<int>(v.X)) + " " + std::to_string(static_cast<int>(v.Y)) + " " +
	       std::to_string(static_cast<int>(v.Z));
}

// Null when the tutorial has no window. Otherwise the window's child of that interned name, as
// found by findChild.
BaseNode* windowChild(GTutorial* tutorial, const char* name)
{
	return tutorial->getWindow() ? tutorial->getWindow()->findChild(internStringId(name), 1) : nullptr;
}

// The text lives in one static string, so the returned pointer holds only until the next call
// overwrites it. A result must be used or copied, as std::string(timed(100)) does, before timed is
// called again.
const char* timed(int ms)
{
	static std::string text;
	// For example, timed(100) gives <Action Type="Timed" Time="100"/>.
	text = "<Action Type=\"Timed\" Time=\"" + std::to_string(ms) + "\"/>";
	return text.c_str();
}
} // namespace

// Every element and attribute of the format, with the defaults where they are absent.
TEST(GTutorial, ReadsHintsWithTheirDefaults)
{
	// The first hint sets every element: a comma-separated position with a Z of 7, a bracketed
	// text position, two arrows (the second with no attributes), three actions of which one type
	// is not known, and an Unknown element holding a second Text. The second hint sets only
	// MessageBox and an upper-case "TRUE". The third is nested inside a Wrapper element.
	const std::string hints =
	    R"(<Hint Tip="true" Linnet="true"><Position Value="100, 200, 7"/><TextBgType Value="2"/>)"
	    R"(<TextPosition Value="[-10;-20]"/><Text Value="Build here"/><ImageFilename Value="a.png"/>)"
	    R"(<Arrows><Arrow Position="5;6;0" Rotation="90"/><Arrow/></Arrows>)"
	    R"(<Actions><Action Type="Timed" Time="5"/><Action Type="Teleport"/><Action Type="MouseClick"/></Actions>)"
	    R"(<Unknown><Text Value="ignored?"/></Unknown></Hint>)"
	    R"(<Hint MessageBox="true" Tip="TRUE"/>)"
	    R"(<Wrapper><Hint><Text Value="third"/></Hint></Wrapper>)";
	TutorialRig rig(hints);
	EXPECT_TRUE(rig.loaded);
	// Three hints means the one inside Wrapper is found too.
	ASSERT_EQ(rig.tutorial->getHintCount(), 3);

	// Read back through what the hints do when shown.
	SmartPointer<CXMLReader> reader;
	const std::string xml = "<Tutorial>" + hints + "</Tutorial>";
	reader.reset(new CXMLReader(xml.data(), xml.size()));
	std::vector<SmartPointer<GTutorialHint>> read;
	while (reader->read())
		if (reader->getNodeType() == XML_NODE_ELEMENT && reader->getNodeName() == L"Hint")
		{
			read.emplace_back(new GTutorialHint());
			read.back()->parse(reader.get());
		}
	ASSERT_EQ(read.size(), 3u);
	const GTutorialHint& first = *read[0];
	EXPECT_TRUE(first.isTip());
	EXPECT_TRUE(first.isLinnet());
	EXPECT_FALSE(first.isMessageBox());
	// X and Y are kept, but Z reads 0 although the text gives 7.
	EXPECT_EQ(vectorText(first.getPosition()), "100 200 0");
	EXPECT_EQ(first.getTextBgType(), 2);
	// The text position accepts brackets and semicolons, and its Z comes out as 1.
	EXPECT_EQ(vectorText(first.getTextPosition()), "-10 -20 1");
	// The Text inside Unknown is read after "Build here" and replaces it.
	EXPECT_EQ(first.getText(), L"ignored?") << "elements of other names are skipped, not their contents";
	EXPECT_EQ(first.getImageFilename(), "a.png");
	ASSERT_EQ(first.getArrows().size(), 2u);
	EXPECT_EQ(vectorText(first.getArrows()[0].position), "5 6 0");
	// A single Rotation value goes to the Z axis. The second arrow, with no attributes, has a zero
	// rotation.
	EXPECT_EQ(vectorText(first.getArrows()[0].rotation), "0 0 90");
	EXPECT_EQ(vectorText(first.getArrows()[1].rotation), "0 0 0");
	EXPECT_EQ(first.getActions().size(), 2u) << "the unknown type is skipped";

	const GTutorialHint& second = *read[1];
	EXPECT_TRUE(second.isMessageBox());
	EXPECT_FALSE(second.isTip()) << "a flag is true only for \"true\"";
	// The values used when Position and TextPosition are absent.
	EXPECT_EQ(vectorText(second.getPosition()), "570 516 0");
	EXPECT_EQ(vectorText(second.getTextPosition()), "-35 -11 1");
	EXPECT_TRUE(second.getText().empty());
	EXPECT_EQ(read[2]->getText(), L"third");
}

TEST(GTutorial, LoadReportsWhetherTheTutorialEnded)
{
	struct Case
	{
		const char* xml;
		bool complete;
		int hints;
	};
	// load is true only when the reader gets through to the end of Tutorial. A Hint after
	// </Tutorial> is not counted. A cut-off document still counts the hint already begun. Empty
	// input gives false with no hints.
	const Case cases[] = {
	    {"<Tutorial></Tutorial>", true, 0},
	    {"<Tutorial><Hint/><Hint></Hint></Tutorial><Hint/>", true, 2},
	    {"<Tutorial><Hint><Text Value=\"cut", false, 1},
	    {"<Tutorial><Hint><Actions><Action Type=\"Timed\"", false, 1},
	    {"", false, 0},
	};
	for (const Case& c : cases)
	{
		// Fresh templates, parent and tutorial for each case, so hints from one case cannot carry
		// into the next.
		SmartPointer<TemplateCollectionNode> templates = leveltest::templateCollection(tutorialTemplates());
		SmartPointer<BaseNode> parent(new BaseNode());
		SmartPointer<GTutorial> tutorial(new GTutorial(parent.get(), templates.get(), nullptr));
		const std::string xml = c.xml;
		SmartPointer<CXMLReader> reader(new CXMLReader(xml.data(), xml.size()));
		EXPECT_EQ(tutorial->load(reader.get(), nullptr), c.complete) << c.xml;
		EXPECT_EQ(tutorial->getHintCount(), c.hints) << c.xml;
	}
}

// Hints follow each other as their actions end; the window and arrows follow the hint shown.
TEST(GTutorial, ShowsHintByHint)
{
	// The first hint is written out in full, with two arrows and a 100 ms timed action. The second
	// is a tip whose only action is a 50 ms timed action.
	const std::string hints = "<Hint><Position Value=\"300;400\"/><TextPosition Value=\"10;20\"/><Text Value=\"one\"/>"
	                          "<Arrows><Arrow Position=\"1;2;0\" Rotation=\"45\"/><Arrow Position=\"3;4;0\"/></Arrows>"
	                          "<Actions>" +
	                          std::string(timed(100)) + "</Actions></Hint>" +
	                          hintXml("two", timed(50), " Tip=\"true\"");
	TutorialRig rig(hints);
	GTutorial* tutorial = rig.tutorial.get();
	EXPECT_EQ(rig.shownText(), "-") << "hidden until started";
	ASSERT_TRUE(tutorial->start());
	EXPECT_EQ(rig.shownText(), "one");
	// The window takes X and Y from Position, with Z 1999, which puts it just below the arrows
	// node at Z 2000.
	EXPECT_EQ(vectorText(tutorial->getWindow()->getPosition()), "300 400 1999");
	EXPECT_EQ(vectorText(windowChild(tutorial, "Text")->getPosition()), "10 20 1");
	auto* skip = static_cast<ButtonNode*>(windowChild(tutorial, "SkipTutorialButton"));
	EXPECT_EQ(vectorText(skip->getPosition()), "20 105 0");
	EXPECT_TRUE(skip->isVisible());
	EXPECT_EQ(skip->getText(), L"%GamePlay_SkipTutorialBtn%");
	EXPECT_FALSE(tutorial->isCurrentHintTip());
	ASSERT_EQ(tutorial->getArrowsNode()->getChildren().size(), 2u);
	EXPECT_EQ(vectorText(tutorial->getArrowsNode()->getChildren()[0]->getPosition()), "1 2 0");
	EXPECT_EQ(vectorText(tutorial->getArrowsNode()->getChildren()[0]->getRotation()), "0 0 45");
	EXPECT_EQ(vectorText(tutorial->getArrowsNode()->getPosition()), "0 0 2000");

	// The update times add up: 99 ms keeps hint one, and one more millisecond reaches its 100 ms
	// Time and shows hint two.
	EXPECT_TRUE(tutorial->update(99));
	EXPECT_EQ(rig.shownText(), "one");
	EXPECT_TRUE(tutorial->update(1));
	EXPECT_EQ(rig.shownText(), "two");
	EXPECT_TRUE(tutorial->isCurrentHintTip());
	// The skip button's text key changes while a tip is shown. The arrows node empties because
	// hint two has no arrows.
	EXPECT_EQ(skip->getText(), L"%GamePlay_SkipTipsBtn%");
	EXPECT_TRUE(tutorial->getArrowsNode()->getChildren().empty());

	// The 50 ms update still returns true with the index now equal to the count of two. The next
	// update reports the end and takes the window and arrows off the parent.
	EXPECT_TRUE(tutorial->update(50));
	EXPECT_EQ(tutorial->getCurrentHint(), 2);
	EXPECT_FALSE(tutorial->update(0));
	EXPECT_EQ(rig.parent->getChildren().size(), 0u) << "the window and the arrows are gone";
	EXPECT_FALSE(tutorial->getWindow());
}

TEST(GTutorial, LinnetShowsTheWindowWithoutText)
{
	// A Linnet hint shows the window at its position but hides both the text and the skip button.
	TutorialRig rig("<Hint Linnet=\"true\"><Position Value=\"5;6\"/></Hint><Hint><Text Value=\"x\"/></Hint>");
	ASSERT_TRUE(rig.tutorial->start());
	BaseNode* window = rig.tutorial->getWindow();
	EXPECT_TRUE(window->isVisible());
	EXPECT_EQ(vectorText(window->getPosition()), "5 6 1999");
	EXPECT_FALSE(windowChild(rig.tutorial.get(), "Text")->isVisible());
	EXPECT_FALSE(windowChild(rig.tutorial.get(), "SkipTutorialButton")->isVisible());

	// This hint has neither text nor Linnet, so its window stays hidden.
	TutorialRig silent("<Hint><Actions><Action Type=\"MouseClick\"/></Actions></Hint>");
	ASSERT_TRUE(silent.tutorial->start());
	EXPECT_FALSE(silent.tutorial->getWindow()->isVisible()) << "no text, no linnet: no window";
}

// Tips and tutorial hints are switched off separately; a hint switched off while shown ends at the next update.
TEST(GTutorial, TipsAndTutorialHintsCanBeSwitchedOff)
{
	const std::string hints = hintXml("tip one", timed(10), " Tip=\"true\"") + hintXml("lesson", timed(10)) +
	                          hintXml("tip two", timed(10), " Tip=\"true\"");
	struct Case
	{
		bool tipsOff;
		bool tutorialOff;
		std::vector<std::string> shown;
	};
	// The texts expected in order for each combination of switches. start returns false exactly
	// when nothing is left to show.
	const Case cases[] = {
	    {false, false, {"tip one", "lesson", "tip two"}},
	    {true, false, {"lesson"}},
	    {false, true, {"tip one", "tip two"}},
	    {true, true, {}},
	};
	for (const Case& c : cases)
	{
		TutorialRig rig(hints);
		if (c.tipsOff)
			rig.tutorial->disableTips();
		if (c.tutorialOff)
			rig.tutorial->disableTutorialHints();
		EXPECT_EQ(rig.tutorial->start(), !c.shown.empty());
		std::vector<std::string> shown;
		// The loop is capped at 10 rounds so a tutorial that never moves on cannot hang the test.
		// Each 10 ms update ends one timed(10) hint.
		for (int i = 0; i < 10 && rig.tutorial->getCurrentHint() < rig.tutorial->getHintCount(); ++i)
		{
			shown.push_back(rig.shownText());
			rig.tutorial->update(10);
		}
		EXPECT_EQ(shown, c.shown);
		EXPECT_FALSE(rig.tutorial->update(0));
	}

	// Hints with no actions never end on their own, so "waiting tip" stays shown until tips are
	// switched off. The next update then passes to "lesson".
	TutorialRig rig(hintXml("waiting tip", "", " Tip=\"true\"") + hintXml("lesson", ""));
	rig.tutorial->start();
	EXPECT_TRUE(rig.tutorial->update(20));
	EXPECT_EQ(rig.shownText(), "waiting tip");
	rig.tutorial->disableTips();
	EXPECT_TRUE(rig.tutorial->update(20));
	EXPECT_EQ(rig.shownText(), "lesson");
}

TEST(GTutorial, SkipButtonPassesOnlyWhileTheWindowShows)
{
	// The first hint has empty text, so its window is hidden. While it shows, a click on the skip
	// button is reported as taken. Once the second hint shows the window, the same click passes
	// on.
	TutorialRig rig(hintXml("", timed(10)) + hintXml("shown", ""));
	// Before start, the tutorial takes no click.
	EXPECT_FALSE(rig.click("SkipTutorialButton")) << "not started: nothing is filtered";
	EXPECT_FALSE(rig.click("Anything"));
	rig.tutorial->start();
	EXPECT_FALSE(rig.tutorial->getWindow()->isVisible());
	EXPECT_TRUE(rig.click("SkipTutorialButton"));
	rig.tutorial->update(10);
	EXPECT_TRUE(rig.tutorial->getWindow()->isVisible());
	EXPECT_FALSE(rig.click("SkipTutorialButton")) << "the owner's handler stops the tutorial";
}

TEST(GTutorial, SkipHighlightFollowsThePointer)
{
	TutorialRig rig(hintXml("shown", ""));
	rig.tutorial->start();
	// The highlight is the "bg" child of the skip button.
	BaseNode* highlight = windowChild(rig.tutorial.get(), "SkipTutorialButton")->findChild(internStringId("bg"), 1);
	BaseNode* window = rig.tutorial->getWindow();
	// The window stands at (570, 516); the button at (20, 74) in it, 80 x 30.
	struct Case
	{
		int x, y;
		bool lit;
	};
	// The button spans window x 20 to 100. A pointer 99 to the right of the window's left edge is
	// 79 into the button and lights it; 101 is 81 in, beyond its 80 width, and does not. Likewise
	// a y of 103 is 29 into the button's 30.
	for (const Case& c : {Case{570 + 40, 516 + 74 + 15, true}, Case{10, 10, false}, Case{570 + 99, 516 + 103, true},
	                      Case{570 + 101, 516 + 74 + 15, false}})
	{
		window->refreshAbsolute();
		SmartPointer<CEventInputMouseMove> move(new CEventInputMouseMove(c.x, c.y));
		// Mouse moves are never taken, whether or not they light the highlight.
		EXPECT_FALSE(rig.tutorial->onEvent(move.get()));
		EXPECT_EQ(highlight->isVisible(), c.lit) << c.x << "," << c.y;
	}
}

// A press from the device anywhere on the tutorial's screen (the hint, the grass, a building) moves a
// "click anywhere" hint on and goes no further; a press on the skip button is the owner's, and one
// made while another scene covers the tutorial's screen belongs to that scene.
TEST(GTutorial, APressAnywhereOnItsScreenMovesAClickAnywhereHintOn)
{
	struct Case
	{
		const char* name;
		int x, y;
		bool covered;
		bool consumed;
	};
	const Case cases[] = {
	    {"on the grass", 200, 300, false, true},
	    {"on the hint", 570 + 150, 516 + 20, false, true},
	    {"on the skip button", 570 + 40, 516 + 74 + 15, false, false},
	    {"under a menu", 200, 300, true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The tutorial's parent is put into a scene that the manager shows, so the tutorial can
		// tell whether its own scene is on top.
		SmartPointer<SceneManager> manager(new SceneManager());
		SmartPointer<SceneNode> screen(new SceneNode());
		ASSERT_TRUE(manager->showScene(screen.get()));
		TutorialRig rig(hintXml("click anywhere", R"(<Action Type="MouseClick"/>)") + hintXml("next", ""));
		screen->addChild(rig.parent.get());
		SmartPointer<SceneNode> menu(new SceneNode());
		if (c.covered)
		{
			// A second scene is pushed over the tutorial's screen.
			ASSERT_TRUE(manager->pushScene(screen.get(), menu.get()));
		}
		// Draining several times lets the scene changes complete. The assertion below then
		// confirms that no navigation is still under way.
		for (int i = 0; i < 5; ++i)
			manager->drainEvents();
		ASSERT_FALSE(manager->isInNavigation(manager->getTopScene()));
		ASSERT_TRUE(rig.tutorial->start());
		rig.tutorial->getWindow()->refreshAbsolute();

		SmartPointer<CEventInputMouseLeftDown> press(new CEventInputMouseLeftDown(c.x, c.y));
		// The press is taken only on the tutorial's uncovered screen and away from the skip
		// button.
		EXPECT_EQ(rig.tutorial->onEvent(press.get()), c.consumed);
		EXPECT_TRUE(rig.tutorial->update(20));
		// The MouseClick action moves the hint on at the next update only when the press was
		// taken.
		EXPECT_EQ(rig.shownText(), c.consumed ? "next" : "click anywhere");
		// The tutorial is stopped and detached, and the manager is cleared and drained, so the
		// next case starts from an empty manager.
		rig.tutorial->stop();
		screen->removeChild(rig.parent.get());
		manager->showScene(nullptr);
		manager->drainEvents();
	}
}

// A message box waits for its own "Button"; each answer resumes the level.
TEST(GTutorial, EachMessageBoxWaitsForItsOwnAnswer)
{
	SmartPointer<TargetLog> level(new TargetLog());
	TutorialRig rig(hintXml("first", "", " MessageBox=\"true\"") + hintXml("second", "", " MessageBox=\"true\"") +
	                    hintXml("third", ""),
	                level.get());
	rig.tutorial->start();
	for (const char* text : {"first", "second"})
	{
		// Each message box shows after a long update. The click on its "Button" passes on, and the
		// level records exactly one id.
		EXPECT_TRUE(rig.tutorial->update(1000));
		EXPECT_EQ(rig.shownText(), text);
		level->ids.clear();
		EXPECT_FALSE(rig.click("Button")) << "the message box closes itself";
		EXPECT_EQ(level->ids, std::vector<int>{4116});
		// After the answer, one short update and then a long one let the tutorial move to the next
		// hint.
		rig.tutorial->update(20);
		EXPECT_TRUE(rig.tutorial->update(1000)) << text;
	}
	EXPECT_EQ(rig.shownText(), "third");
}

// The shown hint's actions see the events first; the hint ends after one of them is done.
TEST(GTutorial, ActionsOfTheShownHintFilterTheEvents)
{
	SmartPointer<TargetLog> level(new TargetLog());
	TutorialRig rig(hintXml("press upgrade", R"(<Action Type="ControlPress" Controls="UpgradeButton"/>)"
	                                         R"(<Action Type="GeneratePauseRequest"/>)") +
	                    hintXml("click anywhere", R"(<Action Type="MouseClick"/>)"),
	                level.get());
	// GeneratePauseRequest pauses the level as soon as the hint is shown.
	rig.tutorial->start();
	EXPECT_TRUE(level->paused);
	// A click on a control other than the one ControlPress names is taken, and the hint stays.
	EXPECT_TRUE(rig.click("SellButton"));
	EXPECT_TRUE(rig.tutorial->update(20));
	EXPECT_EQ(rig.shownText(), "press upgrade");
	EXPECT_TRUE(level->paused);
	// The click that ControlPress waits for passes on. The next update ends the hint and unpauses
	// the level.
	EXPECT_FALSE(rig.click("UpgradeButton")) << "the right click reaches the play screen";
	EXPECT_TRUE(rig.tutorial->update(20));
	EXPECT_FALSE(level->paused);
	EXPECT_EQ(rig.shownText(), "click anywhere");
	// The MouseClick hint takes the click. The first update after it ends the hint, and the one
	// after that reports the end.
	EXPECT_TRUE(rig.click("UpgradeButton"));
	rig.tutorial->update(20);
	EXPECT_FALSE(rig.tutorial->update(20));
}

TEST(GTutorial, StoppingInAPausedHintResumesTheLevel)
{
	for (const char* hint :
	     {R"(<Hint><Text Value="wait"/><Actions><Action Type="GeneratePauseRequest"/></Actions></Hint>)",
	      R"(<Hint MessageBox="true"><Text Value="read"/></Hint>)"})
	{
		SmartPointer<TargetLog> level(new TargetLog());
		TutorialRig rig(hint, level.get());
		// The level starts paused, so the test shows that stop unpauses it rather than leaving it
		// paused.
		level->paused = true;
		rig.tutorial->start();
		rig.tutorial->update(20);
		EXPECT_TRUE(level->paused);
		// stop returns true, clears the window and unpauses the level, and later updates report
		// the end.
		EXPECT_TRUE(rig.tutorial->stop());
		EXPECT_FALSE(level->paused) << hint;
		EXPECT_FALSE(rig.tutorial->getWindow());
		EXPECT_FALSE(rig.tutorial->update(20));
	}
}

// The device holds the tutorial while it runs and lets it go when it ends, however it ends.
TEST(GTutorial, DeviceLetsGoOfTheTutorialAtItsEnd)
{
	auto* device = dynamic_cast<CDeviceStub*>(getDevice());
	ASSERT_TRUE(device);
	// The baseline is taken once. Each round must bring both counts back to it, whether the
	// tutorial was stopped or ran out.
	const int before = device->getListenerCount();
	for (bool stopped : {false, true})
	{
		TutorialRig rig(hintXml("one", timed(10)));
		ASSERT_TRUE(rig.tutorial->start());
		// While running, the device holds the tutorial as one more listener and one more reference
		// besides the rig's.
		EXPECT_EQ(device->getListenerCount(), before + 1);
		EXPECT_EQ(rig.tutorial->getReferenceCount(), 2);
		if (stopped)
			rig.tutorial->stop();
		else
		{
			rig.tutorial->update(10);
			EXPECT_FALSE(rig.tutorial->update(10));
		}
		EXPECT_EQ(device->getListenerCount(), before) << stopped;
		EXPECT_EQ(rig.tutorial->getReferenceCount(), 1) << "releasing it frees it";
	}
}

TEST(GTutorial, WithoutTheWindowTemplateNothingShows)
{
	// The templates hold only TutorialArrow, so loading fails, no hints are kept and nothing is
	// added to the parent.
	TutorialRig rig(hintXml("one", ""), nullptr, leveltest::nodeXml("BaseNode", "TutorialArrow"));
	EXPECT_FALSE(rig.loaded);
	EXPECT_EQ(rig.tutorial->getHintCount(), 0);
	EXPECT_FALSE(rig.tutorial->start());
	EXPECT_FALSE(rig.tutorial->update(0));
	EXPECT_TRUE(rig.parent->getChildren().empty());

	// With no parent, templates or level, start and update fail, but stop still returns true.
	SmartPointer<GTutorial> orphan(new GTutorial(nullptr, nullptr, nullptr));
	EXPECT_FALSE(orphan->start());
	EXPECT_FALSE(orphan->update(0));
	EXPECT_TRUE(orphan->stop());
}

TEST(GTutorial, EmptyTutorialEndsAtTheFirstUpdate)
{
	// With no hints, start fails and the window stays hidden. The first update reports the end and
	// leaves the parent empty.
	TutorialRig rig("");
	EXPECT_FALSE(rig.tutorial->start());
	EXPECT_FALSE(rig.tutorial->getWindow()->isVisible());
	EXPECT_FALSE(rig.tutorial->update(0));
	EXPECT_TRUE(rig.parent->getChildren().empty());
}
