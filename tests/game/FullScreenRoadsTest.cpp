#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "data/ProfileKeys.h"

// Last: it brings Xlib, whose macros clash with names in the engine headers.
#include "GameWindowFixture.h"

#include <X11/Xatom.h>
#include <cstdlib>

// Full screen switched in the options of the built game while it runs, from the main menu and from the
// pause menu over level 1, both ways and many times, and a start in full screen. The test command runs
// these roads on a display without a window manager and again on one with a window manager that takes the
// full-screen state (GAME_ROADS_WINDOW_MANAGER set).
using namespace gameinput;

namespace
{
class FullScreenRoadScreens : public GameWindowTest
{
protected:
	FullScreenRoadScreens() : GameWindowTest("fullscreen-") {}

	void SetUp() override
	{
		GameWindowTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		const bool managed = std::getenv("GAME_ROADS_WINDOW_MANAGER") != nullptr;
		ASSERT_EQ(windowManagerRuns(), managed) << "the display's window manager is not the one this run is for";
		way = managed ? "managed-" : "bare-";
		const int screen = DefaultScreen(display);
		screenWidth = DisplayWidth(display, screen);
		screenHeight = DisplayHeight(display, screen);
		fullscreenSwitch = options("FullscreenButton");
		note = options("FullscreenNote");
		optionsPanel = node("OptionsScene.qscn", {"Panel"});
	}

	bool key(const std::string& name) { return xdotool({"key", "--window", std::to_string(window), name}); }

	// The share of the bar's width that shows the day's fill, read along its middle row.
	float dayFill(const SceneNodeRect& bar)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		const auto [x0, y] = toWindow(bar.x, bar.centerY());
		const auto [x1, unused] = toWindow(bar.x + bar.width, bar.centerY());
		(void)unused;
		int filled = 0;
		for (int x = std::max(x0, 0); !image.empty() && x < std::min(x1, width); ++x)
			filled += dayGold(image.at(x, y)) ? 1 : 0;
		return x1 > x0 ? static_cast<float>(filled) / static_cast<float>(x1 - x0) : 0.0f;
	}

	// Whether a window manager that follows the desktop conventions runs on the display.
	bool windowManagerRuns() const
	{
		const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
		if (check == 0)
			return false;
		Atom type = 0;
		int format = 0;
		unsigned long count = 0, after = 0;
		unsigned char* data = nullptr;
		const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
		                                      &type, &format, &count, &after, &data) == Success &&
		                   count == 1;
		if (data)
			XFree(data);
		return found;
	}

	// The window's size and place as they are now; the layout follows them.
	void followWindow()
	{
		XWindowAttributes attributes;
		if (!XGetWindowAttributes(display, window, &attributes))
			return;
		Window child = 0;
		XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child);
		width = attributes.width;
		height = attributes.height;
		layout = computeGameScreenLayout(width, height);
	}

	bool coversTheScreen()
	{
		followWindow();
		return left == 0 && top == 0 && width == screenWidth && height == screenHeight;
	}

	bool isWindowed()
	{
		followWindow();
		return width == GameScreenLayout::VirtualWidth && height == GameScreenLayout::VirtualHeight;
	}

	// Waits for the window to take the mode, and then for the screen to show it with the switch in that state.
	void expectMode(bool fullscreen, const std::string& where)
	{
		ASSERT_TRUE(waitFor(5000, [&] { return gameRunning() && (fullscreen ? coversTheScreen() : isWindowed()); }))
		    << where << ": the window is " << width << " x " << height << " at " << left << ", " << top
		    << " (game running: " << gameRunning() << ")";
		ASSERT_TRUE(waitForLook(fullscreenSwitch, fullscreen ? switchGreen : switchRed, 5000))
		    << where << ": the switch does not show the mode in effect";
		EXPECT_EQ(inkIn(note), 0) << where << ": a note stands under the switch";
	}

	// The colours of a grid of points of rectangles of the virtual screen.
	std::vector<unsigned long> sample(const std::vector<SceneNodeRect>& rects)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		std::vector<unsigned long> seen;
		for (const SceneNodeRect& rect : rects)
			for (int row = 1; row < 16; ++row)
				for (int column = 1; column < 24; ++column)
				{
					const auto [x, y] = toWindow(rect.x + rect.width * column / 24.0f, rect.y + rect.height * row / 16.0f);
					seen.push_back(image.empty() || x < 0 || y < 0 || x >= width || y >= height ? 0 : image.at(x, y));
				}
		return seen;
	}

	// Whether the rectangles show what they showed before, at whatever scale: nearly every point alike (the
	// edges of letters scale differently).
	bool showsAsBefore(const std::vector<SceneNodeRect>& rects, const std::vector<unsigned long>& before)
	{
		const std::vector<unsigned long> now = sample(rects);
		if (now.size() != before.size())
			return false;
		size_t alike = 0;
		for (size_t i = 0; i < now.size(); ++i)
			alike += onscreen::coloursNear(now[i], before[i], 40) ? 1 : 0;
		return alike * 100 >= now.size() * 92;
	}

	// Pixels of the note under the switch that show its brown ink.
	int inkIn(const SceneNodeRect& rect)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		const auto [x0, y0] = toWindow(rect.x, rect.y);
		const auto [x1, y1] = toWindow(rect.x + rect.width, rect.y + rect.height);
		int count = 0;
		for (int y = std::max(y0, 0); !image.empty() && y < std::min(y1, height); ++y)
			for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
			{
				const unsigned long rgb = image.at(x, y);
				const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
				count += r >= 0x60 && r <= 0xb0 && g >= 0x18 && g <= 0x60 && b <= 0x40 ? 1 : 0;
			}
		return count;
	}

	// Presses the full-screen switch and waits for the mode it brings.
	void switchTo(bool fullscreen, const std::string& where)
	{
		ASSERT_TRUE(click(fullscreenSwitch)) << where;
		expectMode(fullscreen, where);
		ASSERT_TRUE(waitFor(5000, [&] { return savedFullScreen() == fullscreen; })) << where << ": not saved";
	}

	static bool savedFullScreen()
	{
		CProfileManager manager;
		manager.loadProfiles();
		return manager.getCommonProfile()->getBool(ProfileKey::FullScreen);
	}

	// Gives the focus to a window of another program and back, as a click on another window and on the
	// game's again would.
	void loseAndRegainFocus(const std::string& where)
	{
		const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0, 0, 0);
		XMapRaised(display, other);
		XSync(display, False);
		ASSERT_TRUE(xdotool({"windowactivate", "--sync", std::to_string(other)}) ||
		            xdotool({"windowfocus", "--sync", std::to_string(other)}))
		    << where;
		std::this_thread::sleep_for(std::chrono::milliseconds(1500));
		ASSERT_TRUE(gameRunning()) << where;
		// With a window manager the game gives way to the other window (it is minimised).
		if (windowManagerRuns())
		{
			XWindowAttributes attributes;
			EXPECT_TRUE(XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsViewable)
			    << where << ": the full-screen game stayed over the window that took the focus";
		}
		XDestroyWindow(display, other);
		XSync(display, False);
		ASSERT_TRUE(windowManagerRuns() ? xdotool({"windowactivate", "--sync", std::to_string(window)})
		                                : xdotool({"windowfocus", "--sync", std::to_string(window)}))
		    << where;
	}

	SceneNodeRect options(const char* name) const { return node("OptionsScene.qscn", {"Scene", name}); }
	SceneNodeRect pauseMenu(const char* name) const { return node("InGameMenuScene.qscn", {"Scene", name}); }
	SceneNodeRect play(std::initializer_list<const char*> rest) const
	{
		std::vector<std::string> path = {"InternalGamePlayScene", "GameMenu"};
		path.insert(path.end(), rest.begin(), rest.end());
		return node("GamePlayScene.qscn", path);
	}

	SceneNodeRect fullscreenSwitch;
	SceneNodeRect note;
	SceneNodeRect optionsPanel;
	std::string way;
	int screenWidth = 0;
	int screenHeight = 0;
	int left = 0;
	int top = 0;
};
} // namespace

// From the main menu's options and from the pause menu's over a running level: each press switches the
// window at once, the screens draw as before at the new scale, the level goes on where it stood, and a focus
// loss in full screen leaves the game drawing full screen again. Twenty switches in a row cost no memory.
TEST_F(FullScreenRoadScreens, SwitchedFromTheMenuAndOverARunningLevelBothWaysAsOftenAsThePlayerLikes)
{
	// Without the tutorial, whose first hint holds the day until it is read.
	writePlayer(L"Ada", -1,
	            [](CProfile& player)
	            {
		            player.setBool(ProfileKey::ShowTutorialOn, false);
		            player.setBool(ProfileKey::ShowTipsOn, false);
	            });
	ASSERT_FALSE(HasFatalFailure());
	startGame();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(isWindowed());
	const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
	const SceneNodeRect back = options("BackButton");
	ASSERT_TRUE(waitForLook(newGame, buttonBlue, 60000)) << "the main menu did not appear";
	ASSERT_TRUE(clickUntil(node("MainMenuScene.qscn", {"Scene", "OptionsButton"}), [&] { return looks(back, buttonBlue); }))
	    << "the options did not open";
	expectMode(false, "windowed at the start");
	ASSERT_FALSE(HasFatalFailure());
	// The panel holds still once the options have come in; the pointer rests off it.
	ASSERT_TRUE(pointAt(100, 700));
	const std::vector<unsigned long> panel = steadyReading([&] { return sample({optionsPanel}); });
	screenshot(way + "options-windowed");

	// From the main menu, on and off, with a focus loss in full screen between.
	switchTo(true, "main menu, on");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(pointAt(100, 700));
	EXPECT_TRUE(waitFor(5000, [&] { return showsAsBefore({optionsPanel}, panel); }))
	    << "the options do not show as they did in the window";
	screenshot(way + "options-full-screen");

	loseAndRegainFocus("main menu, full screen");
	ASSERT_FALSE(HasFatalFailure());
	expectMode(true, "focus back");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(pointAt(100, 700));
	EXPECT_TRUE(waitFor(5000, [&] { return showsAsBefore({optionsPanel}, panel); }))
	    << "the options do not show as before after the focus came back";
	screenshot(way + "options-focus-back");

	switchTo(false, "main menu, off");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(pointAt(100, 700));
	EXPECT_TRUE(waitFor(5000, [&] { return showsAsBefore({optionsPanel}, panel); }))
	    << "the options do not show as before in the window again";

	// Into level 1; Esc pauses it under its menu.
	ASSERT_TRUE(clickUntil(back, [&] { return looks(newGame, buttonBlue); })) << "the options did not close";
	playIntoTheFirstLevel();
	ASSERT_FALSE(HasFatalFailure());
	const SceneNodeRect resume = pauseMenu("ResumeButton");
	// The menu's title and a button that neither the pointer nor the keyboard's focus has been on.
	const std::vector<SceneNodeRect> menuPanel = {node("InGameMenuScene.qscn", {"Title"}), pauseMenu("RestartButton")};
	// The HUD's money (the band of its figures: clouds pass behind the panel's rim) and its dock: they hold
	// still while nothing is built.
	const SceneNodeRect moneyText = play({"MoneyNode", "MoneyText"});
	const std::vector<SceneNodeRect> hud = {
	    {moneyText.x, moneyText.y + 6, moneyText.width, moneyText.height - 8, true}, play({"Dock"})};
	const SceneNodeRect bar = play({"MoneyNode", "ProgressBar"});
	const auto dayPassed = [&] { return dayFill(bar); };
	ASSERT_TRUE(pointAt(100, 700));
	ASSERT_TRUE(waitFor(20000, [&] { return gameRunning() && dayPassed() > 0.05f; })) << "the day does not run";
	const std::vector<unsigned long> hudShown = steadyReading([&] { return sample(hud); });
	screenshot(way + "level-windowed");
	const float dayWhenPaused = dayPassed();
	ASSERT_TRUE(key("Escape"));
	ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "Esc did not open the pause menu";
	const std::vector<unsigned long> menuShown = steadyReading([&] { return sample(menuPanel); });
	screenshot(way + "pause-menu-windowed");

	// The pause menu's options switch it on; the menu is still there over the same level.
	const auto openOptions = [&]
	{ return clickUntil(pauseMenu("OptionsButton"), [&] { return looks(back, buttonBlue); }); };
	const auto closeOptions = [&] { return clickUntil(back, [&] { return looks(resume, buttonBlue); }); };
	ASSERT_TRUE(openOptions()) << "the options did not open over the pause menu";
	switchTo(true, "pause menu, on");
	ASSERT_FALSE(HasFatalFailure());
	screenshot(way + "pause-options-full-screen");
	ASSERT_TRUE(closeOptions()) << "the pause menu did not come back";
	ASSERT_TRUE(pointAt(100, 700));
	EXPECT_TRUE(waitFor(5000, [&] { return showsAsBefore(menuPanel, menuShown); }))
	    << "the pause menu does not show as it did in the window";
	screenshot(way + "pause-menu-full-screen");

	// Resumed, the level goes on from where it stood: the same money, the day from where it was.
	ASSERT_TRUE(clickUntil(resume, [&] { return !looks(resume, buttonBlue); })) << "Resume did not close the menu";
	EXPECT_TRUE(waitFor(5000, [&] { return showsAsBefore(hud, hudShown); }))
	    << "the HUD does not show as it did in the window";
	EXPECT_NEAR(dayPassed(), dayWhenPaused, 0.05f) << "the day did not stand still behind the pause menu";
	// (A new day would start the bar again.)
	EXPECT_TRUE(waitFor(20000, [&] { return gameRunning() && dayPassed() != dayWhenPaused; }))
	    << "the day stands still in full screen";
	screenshot(way + "level-full-screen");

	// Twenty switches in a row from the pause menu's options, once the closed menu has gone: Esc on a
	// screen still moving would be dropped.
	ASSERT_TRUE(waitUntilScreenStands()) << "the level did not come to stand";
	ASSERT_TRUE(key("Escape"));
	ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "Esc did not open the pause menu in full screen";
	ASSERT_TRUE(openOptions()) << "the options did not open over the pause menu in full screen";
	long afterSecond = 0;
	for (int i = 1; i <= 20; ++i)
	{
		switchTo(i % 2 == 0, "switch " + std::to_string(i));
		ASSERT_FALSE(HasFatalFailure());
		if (i == 2)
			afterSecond = gameprocess::residentKiB(pid);
	}
	const long afterTwentieth = gameprocess::residentKiB(pid);
	ASSERT_GT(afterSecond, 0);
	EXPECT_LE(afterTwentieth, afterSecond + afterSecond / 20)
	    << "memory grew from " << afterSecond << " KiB after the second switch to " << afterTwentieth
	    << " KiB after the twentieth";
	// On the error stream, which is not buffered: a buffer would be copied into every child the test forks.
	std::fprintf(stderr, "[ memory   ] %s %ld KiB after the second switch, %ld KiB after the twentieth\n",
	             way.c_str(), afterSecond, afterTwentieth);

	// Off again, and the level still runs.
	switchTo(false, "pause menu, off");
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(closeOptions()) << "the pause menu did not come back in the window";
	const float dayAtResume = dayPassed();
	ASSERT_TRUE(clickUntil(resume, [&] { return !looks(resume, buttonBlue); })) << "Resume did not close the menu";
	EXPECT_TRUE(waitFor(20000, [&] { return gameRunning() && dayPassed() != dayAtResume; }))
	    << "the day stands still in the window again";
	screenshot(way + "level-windowed-again");
	gameprocess::requestClose(display, window);
	EXPECT_EQ(waitForEnd(), 0) << "the game did not end cleanly";
}

// A start with full screen chosen covers the screen from the first picture; the options switch it off.
TEST_F(FullScreenRoadScreens, StartsInFullScreenAndSwitchesOff)
{
	writePlayer(L"Ada", 0);
	ASSERT_FALSE(HasFatalFailure());
	{
		CProfileManager manager;
		manager.loadProfiles();
		manager.getCommonProfile()->setBool(ProfileKey::FullScreen, true);
		ASSERT_TRUE(manager.saveProfiles());
	}
	startGame();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(waitFor(5000, [&] { return coversTheScreen(); }))
	    << "the window is " << width << " x " << height << " at " << left << ", " << top;
	const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
	const SceneNodeRect back = options("BackButton");
	ASSERT_TRUE(waitForLook(newGame, buttonBlue, 60000)) << "the main menu did not appear";
	screenshot(way + "menu-started-full-screen");
	ASSERT_TRUE(clickUntil(node("MainMenuScene.qscn", {"Scene", "OptionsButton"}), [&] { return looks(back, buttonBlue); }))
	    << "the options did not open";
	expectMode(true, "started in full screen");
	ASSERT_FALSE(HasFatalFailure());
	switchTo(false, "off");
	ASSERT_FALSE(HasFatalFailure());
	// A window of the game's size, in the middle of the screen (a window manager's frame aside).
	EXPECT_NEAR(left, (screenWidth - width) / 2, 40);
	EXPECT_NEAR(top, (screenHeight - height) / 2, 40);
	screenshot(way + "options-switched-off");
	ASSERT_TRUE(clickUntil(back, [&] { return looks(newGame, buttonBlue); })) << "the game stopped drawing";
	gameprocess::requestClose(display, window);
	EXPECT_EQ(waitForEnd(), 0) << "the game did not end cleanly";
}
