#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "data/ProfileKeys.h"

#include <cmath>

// Last: it brings Xlib, whose macros clash with names in the engine headers.
#include "GameWindowFixture.h"

// The built game driven by X input alone through the screens opened over other screens: the pause menu's
// options, help and quit confirmation, its restart and its way back to the main menu, the help's pages,
// level 1's first hint, which any click moves on, and the level-completed dialog over level 1's tip.
using namespace gameinput;

namespace
{
bool savedSoundOn()
{
	CProfileManager manager;
	manager.loadProfiles();
	return manager.getActiveProfile() && manager.getActiveProfile()->getBool(ProfileKey::SoundOn);
}

// The light cream of the comic's click hint on its dark plate, its thin strokes' blend included.
bool hintLetters(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xa0 && g >= 0xa0 && b >= 0x90;
}

class OverlayRoadScreens : public GameWindowTest
{
protected:
	OverlayRoadScreens() : GameWindowTest("overlay-") {}

	// The colours of a grid of points of a node's rectangle, to tell whether it changed.
	std::vector<unsigned long> pixels(const SceneNodeRect& rect)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		std::vector<unsigned long> seen;
		for (int row = 0; row < 12; ++row)
			for (int column = 0; column < 32; ++column)
			{
				const auto [x, y] = toWindow(rect.x + rect.width * column / 32.0f, rect.y + rect.height * row / 12.0f);
				seen.push_back(image.empty() || x >= width || y >= height ? 0 : image.at(x, y));
			}
		return seen;
	}

	// How many pixels of the rectangle pass the test.
	int inkIn(const SceneNodeRect& rect, bool (*test)(unsigned long))
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		const auto [left, top] = toWindow(rect.x, rect.y);
		const auto [right, bottom] = toWindow(rect.x + rect.width, rect.y + rect.height);
		int count = 0;
		for (int y = std::max(top, 0); !image.empty() && y < std::min(bottom, height); ++y)
			for (int x = std::max(left, 0); x < std::min(right, width); ++x)
				count += test(image.at(x, y)) ? 1 : 0;
		return count;
	}

	// Waits until the rectangle shows something else than before; the game must keep running.
	bool waitForChange(const SceneNodeRect& rect, const std::vector<unsigned long>& before, int timeoutMs = 5000)
	{
		return waitFor(timeoutMs, [&] { return gameRunning() && pixels(rect) != before; });
	}

	// What the rectangle shows once it holds still.
	std::vector<unsigned long> steady(const SceneNodeRect& rect)
	{
		return steadyReading([&] { return pixels(rect); });
	}

	bool key(const std::string& name) { return xdotool({"key", "--window", std::to_string(window), name}); }

	SceneNodeRect options(const char* name) const { return node("OptionsScene.qscn", {"Scene", name}); }
	SceneNodeRect pauseMenu(const char* name) const { return node("InGameMenuScene.qscn", {"Scene", name}); }
};
} // namespace

// A new player's Play leads from the main menu to the loading screen, which comes in over the menu as a
// whole, frame by frame. Level 1's welcome hint moves on with a click on the grass; then Esc pauses the
// level and the pause menu's options, help and quit confirmation each open on top of it, take their clicks
// in sight and lead back to it. Then, a tip showing, the level is won: its dialog stands whole above the
// tip, and its Continue leads on to the first comic, which Esc closes over the map, frame by frame in front.
TEST_F(OverlayRoadScreens, LevelOneHintTakesAClickOnTheGrassAndThePauseMenuOpensItsScreensOnTop)
{
	writePlayer(L"Ada", -1);
	ASSERT_FALSE(HasFatalFailure());
	startGame();
	ASSERT_FALSE(HasFatalFailure());
	const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
	const SceneNodeRect goalsOk = node("LevelObjectivesScene.qscn", {"Scene", "OkButton"});
	ASSERT_TRUE(waitForLook(newGame, buttonBlue, 60000)) << "the main menu did not appear";
	ASSERT_TRUE(waitUntilScreenStands()) << "the main menu did not come to stand";
	EXPECT_EQ(clickChangingScreens(newGame, "mainmenu-loading"), "");
	ASSERT_TRUE(waitForLook(goalsOk, buttonBlue, 30000)) << "Play did not lead to the first level's goals";
	ASSERT_TRUE(clickUntil(goalsOk, [&] { return !looks(goalsOk, buttonBlue); })) << "the goals did not close";

	// The hint window stands at its default place.
	const SceneNodeRect hint = {560, 500, 440, 230, true};
	const SceneNodeRect grass = {520, 290, 20, 20, true};
	ASSERT_TRUE(waitUntilScreenStands()) << "the level did not come to stand";
	screenshot("level1-welcome-hint");
	const std::vector<unsigned long> hintBefore = pixels(hint);
	ASSERT_TRUE(click(grass));
	ASSERT_TRUE(waitForChange(hint, hintBefore)) << "a click on the grass did not move the welcome hint on";
	// Esc reaches the level once the next hint stands.
	ASSERT_TRUE(waitUntilScreenStands()) << "the next hint did not come to stand";
	screenshot("level1-lot-hint");

	// Esc pauses the level under its menu.
	const SceneNodeRect resume = pauseMenu("ResumeButton");
	ASSERT_TRUE(key("Escape"));
	ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "Esc did not open the pause menu";
	screenshot("pause-menu");

	// The options cover the menu, and their switch changes in sight.
	const SceneNodeRect optionsBack = options("BackButton");
	const SceneNodeRect effects = options("MuteSoundButton");
	ASSERT_TRUE(savedSoundOn());
	ASSERT_TRUE(clickUntil(pauseMenu("OptionsButton"), [&] { return looks(optionsBack, buttonBlue); }))
	    << "the options did not show over the pause menu";
	ASSERT_TRUE(waitForLook(effects, switchGreen, 5000)) << "the effects switch is not in sight";
	EXPECT_FALSE(looks(resume, buttonBlue)) << "the pause menu shows through the options";
	screenshot("pause-options");
	ASSERT_TRUE(click(effects));
	ASSERT_TRUE(waitForLook(effects, switchRed, 5000)) << "switching the effects off showed nothing";
	EXPECT_TRUE(waitFor(5000, [] { return !savedSoundOn(); }));
	screenshot("pause-options-effects-off");
	ASSERT_TRUE(click(effects));
	ASSERT_TRUE(waitForLook(effects, switchGreen, 5000));
	EXPECT_TRUE(waitFor(5000, [] { return savedSoundOn(); }));
	ASSERT_TRUE(clickUntil(optionsBack, [&] { return looks(resume, buttonBlue); })) << "the menu did not come back";

	// The help pages and the quit confirmation likewise.
	struct Overlay
	{
		const char* name;
		const char* opener;
		SceneNodeRect control; // on the overlay: seen when it is on top, and its click leads back
	};
	const Overlay overlays[] = {
	    {"help", "HelpButton", node("HelpScene.qscn", {"Scene", "CloseButton"})},
	    {"quit", "ExitGameButton", node("QuitConfirmationScene.qscn", {"Scene", "NoButton"})},
	};
	for (const Overlay& overlay : overlays)
	{
		SCOPED_TRACE(overlay.name);
		const std::vector<unsigned long> menuShown = pixels({0, 0, 1024, 768, true});
		ASSERT_TRUE(clickUntil(pauseMenu(overlay.opener), [&] { return looks(overlay.control, buttonBlue); }))
		    << "it did not show over the pause menu";
		ASSERT_TRUE(waitUntilScreenStands()) << "it did not come to stand";
		EXPECT_NE(pixels({0, 0, 1024, 768, true}), menuShown);
		screenshot(std::string("pause-") + overlay.name);
		ASSERT_TRUE(clickUntil(overlay.control, [&] { return !looks(overlay.control, buttonBlue); }))
		    << "its button did not close it";
		ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "the pause menu did not come back";
	}

	// Resume: the level again, the menu gone.
	ASSERT_TRUE(clickUntil(resume, [&] { return !looks(resume, buttonBlue); })) << "Resume did not close the menu";
	ASSERT_TRUE(gameRunning());
	screenshot("resumed");

	// The developer code, then E, wins the level while the tip shows: the level-completed dialog stands
	// above the tip, its Continue drawn whole (each third its blue, none of it the tip's paper or gold).
	ASSERT_TRUE(waitUntilScreenStands()) << "the level did not come to stand";
	ASSERT_GT(inkIn(hint, paper), 1000) << "no tip shows";
	const SceneNodeRect won = node("LevelCompletedScene.qscn", {"Scene", "OkButton"});
	ASSERT_TRUE(xdotool({"type", "--delay", "60", "plumvask"}));
	ASSERT_TRUE(key("e"));
	const auto third = [&](int i)
	{ return SceneNodeRect{won.x + won.width * i / 3, won.y, won.width / 3, won.height, true}; };
	// Its left third shows once the dialog does, whatever lies over the rest.
	ASSERT_TRUE(waitForLook(third(0), buttonBlue, 10000)) << "E did not win the level";
	ASSERT_TRUE(waitUntilScreenStands()) << "the level-completed dialog did not come to stand";
	screenshot("level1-won-over-tip");
	const char* const thirds[] = {"left", "middle", "right"};
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(looks(third(i), buttonBlue)) << "the " << thirds[i] << " third of Continue does not show its blue";
	// Inside its rounded rim: the dialog's cream panel shows at the corners, as gold as an arrow.
	const SceneNodeRect body = {won.x + 10, won.y + 10, won.width - 20, won.height - 20, true};
	EXPECT_EQ(inkIn(body, paper), 0) << "a tip's paper lies over Continue";
	EXPECT_EQ(inkIn(body, arrowGold), 0) << "a tip's gold lies over Continue";

	// Continue leads on: the first win opens the map under the story's first comic, whose click hint shows.
	const SmartPointer<CFont> font = readFont(binaryDir() + "/bin/assets/scenes/fonts/arial_18.qfnt");
	ASSERT_TRUE(font) << "the comic's font cannot be read";
	const SceneNodeRect clickHint = node("ComicsScene1.qscn", {"Scene", "ClickHint"});
	const InkSpan expected = laidOutInk(font.get(), 18.0f, clickHint, gameTexts()->getText("Comics_ClickOn"), 2);
	ASSERT_FALSE(expected.empty);
	// The letters' rows, inside the plate: the page at its edges is as light as they are.
	const SceneNodeRect letters = {clickHint.x, clickHint.y + 4, clickHint.width, clickHint.height - 8, true};
	InkSpan seen;
	const auto comicShown = [&]
	{
		seen = inkSeen(letters, hintLetters);
		return !seen.empty && std::fabs(seen.left - expected.left) <= 2.5f &&
		       std::fabs(seen.right - expected.right) <= 2.5f;
	};
	const bool ledOn = clickUntil(won, comicShown, 3, 8000);
	screenshot("level1-won-continued");
	ASSERT_TRUE(ledOn) << "Continue did not lead to the first comic: its click hint spans " << seen.left << " to "
	                   << seen.right << " (seen: " << !seen.empty << "), not " << expected.left << " to "
	                   << expected.right;

	// Esc closes the comic over the map: the comic in front until it has gone.
	ASSERT_TRUE(waitUntilScreenStands()) << "the comic did not come to stand";
	EXPECT_EQ(keyChangingScreens("Escape", "comic-map"), "");
	const SceneNodeRect mapShop = node("MapScene.qscn", {"Scene", "ShopButton"});
	EXPECT_TRUE(waitForLook(mapShop, buttonBlue, 10000)) << "Esc did not close the comic over the map";
}

// Level 2 (the cafe it needs bought) with a campsite ordered: Restart from the pause menu brings the
// level's start back (its goals again, the lot empty, the money as it was, the day begun anew); the help
// pages turn with Next and Back; Main menu leaves the level, and Play leads to the map and into the same
// level, the player's progress kept.
TEST_F(OverlayRoadScreens, PauseMenuRestartsTheLevelTurnsTheHelpPagesAndLeavesForTheMainMenu)
{
	playLevel(1, "Cafe");
	ASSERT_FALSE(HasFatalFailure());

	const auto play = [&](std::initializer_list<const char*> rest)
	{
		std::vector<std::string> path = {"InternalGamePlayScene", "GameMenu"};
		path.insert(path.end(), rest.begin(), rest.end());
		return node("GamePlayScene.qscn", path);
	};
	const SceneNodeRect lot =
	    scenefile::findNode(sourceDir() + "/assets/levels/level2/Level.qscn", {"Buildings", "Place2"});
	ASSERT_TRUE(lot.found);
	const SceneNodeRect middle = {lot.x + lot.width / 4, lot.y + lot.height / 4, lot.width / 2, lot.height / 2, true};
	// The figures' band of the money text: the panel's rim above it lets the clouds passing behind show.
	const SceneNodeRect moneyText = play({"MoneyNode", "MoneyText"});
	const SceneNodeRect money = {moneyText.x, moneyText.y + 6, moneyText.width, moneyText.height - 8, true};
	const SceneNodeRect bar = play({"MoneyNode", "ProgressBar"});
	const auto dayPassed = [&] { return inkIn({bar.x, bar.centerY() - 1, bar.width, 2, true}, dayGold); };
	const SceneNodeRect hotels = play({"ActionsTabScene", "Tab10", "HotelsButton"});
	const SceneNodeRect cards = play({"ActionsTabScene", "Tab1", "HotelsBuildList"});
	const SceneNodeRect campsite = {cards.x, cards.y, cards.height * 0.8f, cards.height, true};
	const SceneNodeRect goalsOk = node("LevelObjectivesScene.qscn", {"Scene", "OkButton"});
	const SceneNodeRect resume = pauseMenu("ResumeButton");

	// A campsite ordered on the empty lot: the money pays for it and the lot becomes a building site.
	ASSERT_TRUE(waitForLook(middle, lotSand, 10000)) << "the lot is not drawn";
	const std::vector<unsigned long> moneyAtStart = steady(money);
	screenshot("level2-start");
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(hotels, buttonBlue); }, 3, 2000)) << "no build tabs on the lot";
	ASSERT_TRUE(click(hotels));
	ASSERT_TRUE(waitForLook(campsite, [](unsigned long rgb) { return !lotSand(rgb); }, 5000));
	ASSERT_TRUE(clickUntil(campsite, [&] { return pixels(money) != moneyAtStart; }, 3, 3000))
	    << "ordering the campsite paid nothing";
	ASSERT_TRUE(waitFor(20000, [&] { return gameRunning() && !looks(middle, lotSand); }))
	    << "the lot did not become a building site";
	screenshot("level2-campsite-ordered");

	// Some of the day gone, so that a day begun anew shows less. The menu's own button pauses the level;
	// Restart shows the level's goals again, and after them the day, the lot and the money are as at first.
	int dayWhenPaused = 0;
	ASSERT_TRUE(waitFor(30000, [&] { return gameRunning() && (dayWhenPaused = dayPassed()) >= 24; }))
	    << "the day bar shows no time gone";
	ASSERT_TRUE(clickUntil(play({"MenuButton"}), [&] { return looks(resume, buttonBlue); }))
	    << "the menu button did not open the pause menu";
	ASSERT_TRUE(clickUntil(pauseMenu("RestartButton"), [&] { return looks(goalsOk, buttonBlue); }, 3, 30000))
	    << "Restart did not bring the level's goals back";
	screenshot("restart-goals");
	ASSERT_TRUE(clickUntil(goalsOk, [&] { return !looks(goalsOk, buttonBlue); })) << "the goals did not close";
	EXPECT_TRUE(waitForLook(middle, lotSand, 10000)) << "the campsite's lot is still a building site";
	int dayAfterRestart = 0;
	EXPECT_TRUE(waitFor(10000, [&] { return (dayAfterRestart = dayPassed()) < dayWhenPaused; }))
	    << "the day goes on from " << dayWhenPaused << " after the restart";
	EXPECT_TRUE(waitFor(10000, [&] { return gameRunning() && pixels(money) == moneyAtStart; }))
	    << "the money paid for the campsite did not come back";
	screenshot("restart-level2");
	EXPECT_TRUE(waitFor(20000, [&] { return gameRunning() && dayPassed() > dayAfterRestart; }))
	    << "the day stands still after the restart";

	// Help over the pause menu: Back is off on the first page, Next turns on, Back turns back.
	const SceneNodeRect page = {150, 200, 724, 370, true}; // inside the panel's frame, above its buttons
	const SceneNodeRect help = pauseMenu("HelpButton");
	const SceneNodeRect back = node("HelpScene.qscn", {"Scene", "BackButton"});
	const SceneNodeRect next = node("HelpScene.qscn", {"Scene", "NextButton"});
	const SceneNodeRect close = node("HelpScene.qscn", {"Scene", "CloseButton"});
	// The goals have gone: Esc on a screen still moving would be dropped.
	ASSERT_TRUE(waitUntilScreenStands()) << "the level did not come to stand";
	ASSERT_TRUE(key("Escape"));
	ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "Esc did not open the pause menu";
	ASSERT_TRUE(clickUntil(help, [&] { return looks(next, buttonBlue); })) << "help did not open";
	ASSERT_TRUE(pointAt(512, 60));
	const std::vector<unsigned long> first = steady(page);
	EXPECT_FALSE(looks(back, buttonBlue)) << "Back is on at the first page";
	screenshot("help-page-1");
	ASSERT_TRUE(click(next));
	ASSERT_TRUE(waitForChange(page, first)) << "Next did not turn the page";
	ASSERT_TRUE(waitForLook(back, buttonBlue, 5000)) << "Back stays off on the second page";
	const std::vector<unsigned long> second = steady(page);
	screenshot("help-page-2");
	ASSERT_TRUE(click(next));
	ASSERT_TRUE(waitForChange(page, second)) << "Next did not turn to the third page";
	const std::vector<unsigned long> third = steady(page);
	EXPECT_NE(third, first);
	screenshot("help-page-3");
	ASSERT_TRUE(click(back));
	EXPECT_TRUE(waitFor(5000, [&] { return pixels(page) == second; })) << "Back did not return to the second page";
	// Closed on the second page, help opens again at its first.
	ASSERT_TRUE(clickUntil(close, [&] { return looks(resume, buttonBlue); })) << "help did not close";
	ASSERT_TRUE(clickUntil(help, [&] { return looks(next, buttonBlue); })) << "help did not open again";
	ASSERT_TRUE(pointAt(512, 60));
	EXPECT_TRUE(waitFor(5000, [&] { return pixels(page) == first; })) << "help opened again past its first page";
	EXPECT_FALSE(looks(back, buttonBlue)) << "Back is on at the first page";
	screenshot("help-opened-again");
	ASSERT_TRUE(clickUntil(close, [&] { return looks(resume, buttonBlue); })) << "help did not close";

	// Main menu leaves the level; Play leads to the map and on into level 2 again, progress kept.
	const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
	const SceneNodeRect mapPlay = node("MapScene.qscn", {"Scene", "PlayButton"});
	ASSERT_TRUE(clickUntil(pauseMenu("MainMenuButton"), [&] { return looks(newGame, buttonBlue); }, 3, 30000))
	    << "Main menu did not lead to the main menu";
	screenshot("main-menu-from-level");
	ASSERT_TRUE(clickUntil(newGame, [&] { return looks(mapPlay, buttonBlue); })) << "Play did not open the map";
	screenshot("map-from-main-menu");
	{
		CProfileManager manager;
		manager.loadProfiles();
		ASSERT_NE(manager.getActiveProfile(), nullptr);
		EXPECT_EQ(manager.getActiveProfile()->getInt(ProfileKey::MaxUnlockedLevelIndex), 1);
		EXPECT_EQ(manager.getActiveProfile()->getInt(ProfileKey::LevelIndex), 1);
	}
	ASSERT_TRUE(clickUntil(mapPlay, [&] { return looks(goalsOk, buttonBlue); }, 3, 30000))
	    << "Play on the map did not lead into the level";
	ASSERT_TRUE(clickUntil(goalsOk, [&] { return !looks(goalsOk, buttonBlue); })) << "the goals did not close";
	EXPECT_TRUE(waitForLook(middle, lotSand, 10000)) << "the level came back with the campsite's lot built on";
	screenshot("level2-again");
}
