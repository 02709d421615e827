#pragma once

// The built game in its own window on the test display, driven only by X input events (xdotool) and read
// back from the X server: the fixture of the tests that play the game program as a person does.

#include "GameTestSupport.h"
#include "SceneFileLayout.h"
#include "ScreenInk.h"
#include "app/GameScreenLayout.h"
#include "content/CDictionary.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "content/IFileSystem.h"
#include "data/ProfileKeys.h"
#include "support/OnScreenTest.h"
#include "support/ScreenChange.h"

// After the engine headers: Xlib's macros clash with names in them.
#include "GameInputSupport.h"
#include "GameProcessSupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

class GameWindowTest : public testing::Test
{
protected:
	static constexpr const char* WindowTitle = "Verandel";

	// Screenshots are kept as <build>/artifacts/<prefix><name>.png.
	explicit GameWindowTest(std::string artifactPrefix) : artifactPrefix(std::move(artifactPrefix)) {}

	void SetUp() override
	{
		if (!std::getenv("DISPLAY"))
			GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
		if (!gameinput::xdotool({"version"}))
			GTEST_SKIP() << "xdotool is not installed";
		program = gameprocess::gameProgram(binaryDir().c_str());
		if (program.empty())
			GTEST_SKIP() << "the game program has not been built";
		workingFolder = gameprocess::assetsRoot(binaryDir().c_str(), sourceDir().c_str());
		scenes = sourceDir() + "/assets/scenes/";
		display = gameprocess::openDisplay();
		ASSERT_NE(display, nullptr);
		folders.writeDisplayOptions(false, false);
		writer = irr::createDevice(irr::video::EDT_NULL);
		ASSERT_NE(writer, nullptr);
		artifacts = binaryDir() + "/artifacts";
		std::filesystem::create_directories(artifacts);
	}

	void TearDown() override
	{
		stopGame();
		if (writer)
			writer->drop();
		if (display)
			XCloseDisplay(display);
	}

	// Starts the game and waits for its window to show a picture.
	void startGame()
	{
		pid = gameprocess::start(program, workingFolder);
		ASSERT_GT(pid, 0);
		ASSERT_TRUE(gameprocess::waitForPicture(display, pid, WindowTitle, 30000, window))
		    << "no game window with a picture appeared";
		XWindowAttributes attributes;
		ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
		width = attributes.width;
		height = attributes.height;
		layout = computeGameScreenLayout(width, height);
		// The test display has no window manager: give the window the focus a desktop would give it.
		ASSERT_TRUE(gameinput::xdotool({"windowfocus", std::to_string(window)}));
	}

	// A player, active, as the game leaves the profile file: the last location won (-1: none yet) and the
	// effects on; a test sets its own keys on top.
	static void writePlayer(const wchar_t* name, int maxUnlockedLevelIndex,
	                        const std::function<void(CProfile&)>& setUp = {})
	{
		CProfileManager manager;
		manager.loadProfiles();
		ASSERT_TRUE(manager.addProfile(name));
		manager.setActiveProfile(manager.getProfileCount() - 1);
		CProfile* player = manager.getActiveProfile();
		player->setInt(ProfileKey::MaxUnlockedLevelIndex, maxUnlockedLevelIndex);
		player->setInt(ProfileKey::LevelIndex, 0);
		player->setBool(ProfileKey::SoundOn, true);
		if (setUp)
			setUp(*player);
		ASSERT_TRUE(manager.saveProfiles());
	}

	// Starts the game for a new player (written before) and plays into the first level: Play on the main
	// menu, then OK on the level's goals.
	void startTheFirstLevel()
	{
		startGame();
		ASSERT_FALSE(HasFatalFailure());
		const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
		ASSERT_TRUE(waitForLook(newGame, gameinput::buttonBlue, 60000)) << "the main menu did not appear";
		playIntoTheFirstLevel();
	}

	// From the main menu on screen: Play, then OK on the first level's goals.
	void playIntoTheFirstLevel()
	{
		const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
		const SceneNodeRect goalsOk = node("LevelObjectivesScene.qscn", {"Scene", "OkButton"});
		ASSERT_TRUE(clickUntil(newGame, [&] { return looks(goalsOk, gameinput::buttonBlue); }, 3, 30000))
		    << "Play did not lead to the first level's goals";
		ASSERT_TRUE(clickUntil(goalsOk, [&] { return !looks(goalsOk, gameinput::buttonBlue); }))
		    << "the goals did not close";
	}

	// From the main menu over the map (its chosen location open) and the level's goals into the level.
	void enterTheChosenLevel()
	{
		const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
		const SceneNodeRect mapPlay = node("MapScene.qscn", {"Scene", "PlayButton"});
		const SceneNodeRect goalsOk = node("LevelObjectivesScene.qscn", {"Scene", "OkButton"});
		ASSERT_TRUE(waitForLook(newGame, gameinput::buttonBlue, 60000)) << "the main menu did not appear";
		ASSERT_TRUE(clickUntil(newGame, [&] { return looks(mapPlay, gameinput::buttonBlue); }))
		    << "the map did not open";
		ASSERT_TRUE(clickUntil(mapPlay, [&] { return looks(goalsOk, gameinput::buttonBlue); }, 3, 30000))
		    << "Play on the map did not lead to the level's goals";
		ASSERT_TRUE(clickUntil(goalsOk, [&] { return !looks(goalsOk, gameinput::buttonBlue); }))
		    << "the goals did not close";
		// The goals have gone and the level stands before the road's first click or key.
		ASSERT_TRUE(waitUntilScreenStands()) << "the level did not come to stand";
	}

	// A player on the level of that index, with those upgrades bought and the tutorial and the tips off,
	// from the main menu into the level.
	void playLevel(int levelIndex, const char* upgrades)
	{
		writePlayer(L"Ada", 0,
		            [&](CProfile& player)
		            {
			            player.setInt(ProfileKey::LevelIndex, levelIndex);
			            player.setInt(ProfileKey::MaxUnlockedLevelIndex, levelIndex);
			            player.setString(ProfileKey::BoughtUpgrades, upgrades);
			            player.setBool(ProfileKey::ShowTutorialOn, false);
			            player.setBool(ProfileKey::ShowTipsOn, false);
		            });
		ASSERT_FALSE(HasFatalFailure());
		startGame();
		ASSERT_FALSE(HasFatalFailure());
		enterTheChosenLevel();
	}

	// A copy of the install in folder: the program and its content, as hard links to the build's files. The
	// program's path, empty when it could not be placed.
	std::string installCopy(const std::string& folder)
	{
		std::filesystem::create_directories(folder);
		std::filesystem::copy(workingFolder + "/assets", folder + "/assets",
		                      std::filesystem::copy_options::recursive |
		                          std::filesystem::copy_options::create_hard_links);
		return gameprocess::installProgram(program, folder);
	}

	// A text of a content file and what it becomes.
	struct ContentEdit
	{
		std::string file; // below assets/
		std::string from;
		std::string to;
	};

	// The game is played from here on from a copy of the install whose content has the edits: a road then
	// need not wait in real time for a level's events, whose shipped times the stepped tests prove. An
	// edited file is written anew, never through its link to the build's file.
	void playFromEditedCopy(const std::vector<ContentEdit>& edits)
	{
		const std::string folder = folders.folder().file("edited-install");
		const std::string installed = installCopy(folder);
		ASSERT_FALSE(installed.empty()) << "the program could not be placed in " << folder;
		for (const ContentEdit& edit : edits)
		{
			const std::string path = folder + "/assets/" + edit.file;
			std::ifstream in(path, std::ios::binary);
			std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
			in.close();
			const size_t at = text.find(edit.from);
			ASSERT_NE(at, std::string::npos) << edit.file << " no longer holds " << edit.from;
			text.replace(at, edit.from.size(), edit.to);
			std::filesystem::remove(path);
			std::ofstream out(path, std::ios::binary);
			out << text;
			out.close();
			ASSERT_TRUE(out.good()) << path;
		}
		program = installed;
		workingFolder = folder;
	}

	void stopGame()
	{
		if (pid > 0 && gameprocess::waitForExit(pid, 0) == -1)
			gameprocess::stop(pid);
		pid = -1;
	}

	// Waits for the game to end by itself; its exit code, -1 when it had to be stopped.
	int waitForEnd()
	{
		const int code = gameprocess::waitForExit(pid, 15000);
		if (code == -1)
			gameprocess::stop(pid);
		pid = -1;
		return code;
	}

	// Window pixel of a point of the virtual screen.
	std::pair<int, int> toWindow(float x, float y) const
	{
		return {layout.offsetX + static_cast<int>(x * layout.scaleX),
		        layout.offsetY + static_cast<int>(y * layout.scaleY)};
	}

	SceneNodeRect node(const char* sceneFile, const std::vector<std::string>& path) const
	{
		const SceneNodeRect rect = scenefile::findNode(scenes + sceneFile, path);
		EXPECT_TRUE(rect.found) << sceneFile << " has no node " << path.back();
		return rect;
	}

	bool pointAt(float x, float y)
	{
		const auto [wx, wy] = toWindow(x, y);
		return gameinput::xdotool(
		    {"mousemove", "--window", std::to_string(window), std::to_string(wx), std::to_string(wy)});
	}

	// Whether the window shows the box (virtual screen) standing still: two readings 100 ms apart agree. A
	// screen still sliding or fading in or out takes no input, so a player waits for it to stand.
	bool standsStill(float x, float y, float boxWidth, float boxHeight)
	{
		const auto [left, top] = toWindow(std::max(x, 0.0f), std::max(y, 0.0f));
		const auto [right, bottom] = toWindow(std::min(x + boxWidth, 1024.0f), std::min(y + boxHeight, 768.0f));
		const int w = std::min(right, width) - left, h = std::min(bottom, height) - top;
		if (w <= 0 || h <= 0)
			return true;
		const onscreen::WindowImage before = onscreen::grabWindow(display, window, left, top, w, h);
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		const onscreen::WindowImage after = onscreen::grabWindow(display, window, left, top, w, h);
		return !before.empty() && !after.empty() && onscreen::meanDifference(before, after, 0, w, 0, h) < 0.5;
	}

	// Waits (10 s at the most) for the box to stand still; whether it did. The game must keep running.
	bool waitUntilStill(float x, float y, float boxWidth, float boxHeight)
	{
		const auto still = [&] { return !gameRunning() || standsStill(x, y, boxWidth, boxHeight); };
		return gameinput::waitFor(10000, still, 0);
	}

	bool waitUntilStill(const SceneNodeRect& rect) { return waitUntilStill(rect.x, rect.y, rect.width, rect.height); }

	// Waits (20 s at the most) for the whole window to stand, for a key or a click that has no control of
	// its own to wait for: three readings 150 ms apart differ on fewer than 6 in 100 sampled points. A scene
	// sliding or fading in or out changes a good part of the window (near a fifth of it at the least); a
	// level's traffic, workers and bobbing hint arrows 2 or 3 points in 100. A screen that starts to move a
	// moment after the last input is caught too. Whether it stood; the game must keep running.
	bool waitUntilScreenStands()
	{
		const auto changedShare = [&](const onscreen::WindowImage& a, const onscreen::WindowImage& b)
		{
			int changed = 0, total = 0;
			for (int y = 0; y < height; y += 8)
				for (int x = 0; x < width; x += 8, ++total)
				{
					const onscreen::Rgb p = onscreen::rgbOf(a.at(x, y)), q = onscreen::rgbOf(b.at(x, y));
					changed += std::abs(p.r - q.r) > 16 || std::abs(p.g - q.g) > 16 || std::abs(p.b - q.b) > 16;
				}
			return total ? static_cast<double>(changed) / total : 1.0;
		};
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		onscreen::WindowImage seen = onscreen::grabWindow(display, window, 0, 0, width, height);
		for (int agreeing = 0; agreeing < 2;)
		{
			if (!gameRunning() || std::chrono::steady_clock::now() > deadline)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(150));
			onscreen::WindowImage now = onscreen::grabWindow(display, window, 0, 0, width, height);
			const double share = seen.empty() || now.empty() ? 1.0 : changedShare(seen, now);
			agreeing = share < 0.06 ? agreeing + 1 : 0;
			seen = std::move(now);
		}
		return true;
	}

	// Moves the pointer to the point and clicks once the box around it stands still (hover states included):
	// a click on a screen still moving would be dropped.
	bool clickStill(float x, float y, float boxX, float boxY, float boxWidth, float boxHeight)
	{
		if (!pointAt(x, y))
			return false;
		waitUntilStill(boxX, boxY, boxWidth, boxHeight);
		return gameinput::xdotool({"click", "1"});
	}

	// Moves the pointer over the node's centre and clicks it once the node stands still; the move is seen
	// first, so the press lands on a hovered control.
	bool click(const SceneNodeRect& rect)
	{
		return clickStill(rect.centerX(), rect.centerY(), rect.x, rect.y, rect.width, rect.height);
	}

	// Clicks the node until done() holds: a screen may still be covered by one that is closing, which
	// takes the click instead. Each try waits long enough for the click's screen change to show.
	bool clickUntil(const SceneNodeRect& rect, const std::function<bool()>& done, int tries = 6, int waitMs = 5000)
	{
		for (int i = 0; i < tries; ++i)
		{
			if (!gameRunning() || !click(rect))
				return false;
			if (gameinput::waitFor(waitMs, done))
				return true;
		}
		return false;
	}

	// Share of a grid of points inside the node (its rim left out) whose colour passes the test.
	float share(const SceneNodeRect& rect, bool (*test)(unsigned long))
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		if (image.empty())
			return 0.0f;
		int passed = 0, total = 0;
		for (int row = 1; row < 6; ++row)
			for (int column = 1; column < 10; ++column)
			{
				const auto [x, y] = toWindow(rect.x + rect.width * column / 10.0f, rect.y + rect.height * row / 6.0f);
				if (x < 0 || y < 0 || x >= width || y >= height)
					continue;
				++total;
				passed += test(image.at(x, y)) ? 1 : 0;
			}
		return total ? static_cast<float>(passed) / total : 0.0f;
	}

	// Whether a good part of the node shows the colour (a button's light top and its caption do not).
	bool looks(const SceneNodeRect& rect, bool (*test)(unsigned long)) { return share(rect, test) >= 0.4f; }

	// Waits until the node shows the colour; the game must keep running meanwhile.
	bool waitForLook(const SceneNodeRect& rect, bool (*test)(unsigned long), int timeoutMs = 30000)
	{
		return gameinput::waitFor(timeoutMs, [&] { return gameRunning() && looks(rect, test); });
	}

	// What read gives once two readings half a second apart agree (10 s at the most): a screen fading in
	// or out, or a guide leaving, has settled.
	static std::vector<unsigned long> steadyReading(const std::function<std::vector<unsigned long>()>& read)
	{
		std::vector<unsigned long> seen = read();
		gameinput::waitFor(10000,
		                   [&]
		                   {
			                   std::this_thread::sleep_for(std::chrono::milliseconds(500));
			                   std::vector<unsigned long> now = read();
			                   const bool same = now == seen;
			                   seen = std::move(now);
			                   return same;
		                   });
		return seen;
	}

	// The columns of the box (virtual screen) that show ink: the ends of the text seen there.
	InkSpan inkSeen(const SceneNodeRect& box, bool (*test)(unsigned long))
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		InkSpan span;
		for (float x = box.x; x < box.x + box.width && !image.empty(); x += 1.0f)
			for (float y = box.y; y < box.y + box.height; y += 1.0f)
			{
				const auto [wx, wy] = toWindow(x, y);
				if (wx < 0 || wy < 0 || wx >= width || wy >= height || !test(image.at(wx, wy)))
					continue;
				if (span.empty)
					span.left = x;
				span.right = x + 1.0f;
				span.empty = false;
				break;
			}
		return span;
	}

	// Where the box shows other ink than the text laid out there: "" when each line's ink spans as laid out
	// and no ink lies off its glyphs (as another text drawn over it would), otherwise the first difference.
	std::string inkDifference(const SceneNodeRect& box, const LaidOutText& text, bool (*test)(unsigned long))
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		if (image.empty())
			return "the window could not be read";
		const auto inked = [&](float x, float y)
		{
			const auto [wx, wy] = toWindow(x, y);
			return wx >= 0 && wy >= 0 && wx < width && wy < height && test(image.at(wx, wy));
		};
		const auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
		for (size_t i = 0; i < text.lines.size(); ++i)
		{
			const textfit::Ink& line = text.lines[i];
			InkSpan seen;
			for (float x = box.x; x < box.x + box.width && !line.empty; x += 1.0f)
				for (float y = line.top; y < line.bottom; y += 1.0f)
					if (inked(x, y))
					{
						seen.left = seen.empty ? x : seen.left;
						seen.right = x + 1.0f;
						seen.empty = false;
						break;
					}
			if (!line.empty && (seen.empty || std::fabs(seen.left - line.left) > 2.5f ||
			                    std::fabs(seen.right - line.right) > 2.5f))
				return "line " + std::to_string(i + 1) + " (rows " + number(line.top) + ".." + number(line.bottom) +
				       ") shows ink over " +
				       (seen.empty ? "nothing" : number(seen.left) + ".." + number(seen.right)) + ", laid out over " +
				       number(line.left) + ".." + number(line.right);
		}
		// A glyph's edge may be drawn a pixel beyond its metrics.
		const auto onGlyph = [&](float x, float y)
		{
			return std::any_of(text.glyphs.begin(), text.glyphs.end(),
			                   [&](const textfit::Ink& g) {
				                   return x >= g.left - 1.5f && x <= g.right + 1.5f && y >= g.top - 1.5f &&
				                          y <= g.bottom + 1.5f;
			                   });
		};
		for (float y = box.y; y < box.y + box.height; y += 1.0f)
			for (float x = box.x; x < box.x + box.width; x += 1.0f)
				if (inked(x, y) && !onGlyph(x + 0.5f, y + 0.5f))
					return "ink at " + number(x) + ", " + number(y) + " lies off the text's glyphs";
		return "";
	}

	// The game's texts, as the shipped dictionary has them.
	SmartPointer<CDictionary> gameTexts() const
	{
		SmartPointer<IFileSystem> files(createFileSystem());
		SmartPointer<CDictionary> dictionary(new CDictionary(files.get()));
		EXPECT_TRUE(dictionary->loadFile((sourceDir() + "/assets/strings/Dictionary.xml").c_str()));
		return dictionary;
	}

	// An achievement's name and description where its popup lays them out, in the fonts, sizes and
	// alignments AchievementUnlockedScene.qscn gives them.
	struct AchievementTexts
	{
		SceneNodeRect nameBox, descriptionBox;
		LaidOutText name, description;
	};

	AchievementTexts laidOutAchievement(int index)
	{
		AchievementTexts texts;
		texts.nameBox = node("AchievementUnlockedScene.qscn", {"Scene", "AchName"});
		texts.descriptionBox = node("AchievementUnlockedScene.qscn", {"Scene", "AchDesc"});
		const SmartPointer<CDictionary> dictionary = gameTexts();
		const std::string fonts = binaryDir() + "/bin/assets/scenes/fonts/";
		const SmartPointer<CFont> nameFont = readFont(fonts + "arial_18_bold.qfnt");
		const SmartPointer<CFont> descriptionFont = readFont(fonts + "arial_14_crisp.qfnt");
		EXPECT_TRUE(nameFont && descriptionFont) << "the popup's fonts cannot be read";
		if (!nameFont || !descriptionFont)
			return texts;
		const std::string key = "Achievements_" + std::to_string(index + 1);
		texts.name =
		    laidOutText(nameFont.get(), 18.0f, texts.nameBox, dictionary->getText((key + "Name").c_str()), 1, 2, false);
		texts.description = laidOutText(descriptionFont.get(), 14.0f, texts.descriptionBox,
		                                dictionary->getText((key + "DescAfter").c_str()), 1, 1, true);
		EXPECT_FALSE(texts.name.glyphs.empty() || texts.description.glyphs.empty()) << key << " has no text";
		return texts;
	}

	// What the achievement popup shows otherwise than those texts alone: "" when it shows just them.
	std::string achievementDifference(const AchievementTexts& texts)
	{
		const std::string name = inkDifference(texts.nameBox, texts.name, gameinput::popupText);
		if (!name.empty())
			return "its name: " + name;
		const std::string description = inkDifference(texts.descriptionBox, texts.description, gameinput::popupText);
		return description.empty() ? "" : "its description: " + description;
	}

	// Pixels of the focus ring's gold in a band 6 units wide around the node's rectangle.
	int focusRingAround(const SceneNodeRect& rect)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		const auto [left, top] = toWindow(rect.x - 6, rect.y - 6);
		const auto [right, bottom] = toWindow(rect.x + rect.width + 6, rect.y + rect.height + 6);
		const auto [innerLeft, innerTop] = toWindow(rect.x + 6, rect.y + 6);
		const auto [innerRight, innerBottom] = toWindow(rect.x + rect.width - 6, rect.y + rect.height - 6);
		int count = 0;
		for (int y = std::max(top, 0); !image.empty() && y < std::min(bottom, height); ++y)
			for (int x = std::max(left, 0); x < std::min(right, width); ++x)
			{
				if (x > innerLeft && x < innerRight && y > innerTop && y < innerBottom)
					continue;
				const unsigned long rgb = image.at(x, y);
				const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
				count += r >= 0xd8 && g >= 0xa8 && b <= 0x90 ? 1 : 0;
			}
		return count;
	}

	bool gameRunning() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

	// A change of screens the input starts, read frame by frame from the screen standing before it until the
	// window stands again, and judged: "" when every frame caught half way shows the two screens blending as
	// wholes, the upper one in front; else which change, which frame and where. The frames judged are kept as
	// <build>/artifacts/<prefix>change-<name>-<n>.png, between -before.png and -after.png.
	std::string changeScreens(const std::string& name, const std::function<bool()>& input)
	{
		const onscreen::ScreenChange change = onscreen::recordScreenChange(display, window, width, height, input);
		const onscreen::ScreenChangeJudgement judgement = onscreen::judgeScreenChange(change);
		const auto keep = [&](const onscreen::HalfFrame& frame, const std::string& suffix)
		{
			if (!frame.empty())
				onscreen::writePng(writer->getVideoDriver(), frame.image(),
				                   artifacts + "/" + artifactPrefix + "change-" + name + "-" + suffix + ".png");
		};
		keep(change.before, "before");
		for (size_t n = 0; n < judgement.judged.size(); ++n)
			keep(change.frames[judgement.judged[n]], std::to_string(n + 1));
		keep(change.after, "after");
		// How much of the change was seen: a busy machine draws and reads fewer frames.
		std::printf("[ change   ] %s: %zu frames drawn, %zu of them half way\n", name.c_str(), change.frames.size(),
		            judgement.judged.size());
		return judgement.fault.empty() ? "" : name + ": " + judgement.fault;
	}

	// The change a click on the node starts, the pointer resting on it first.
	std::string clickChangingScreens(const SceneNodeRect& rect, const std::string& name)
	{
		if (!pointAt(rect.centerX(), rect.centerY()))
			return name + ": the pointer could not be moved";
		waitUntilStill(rect);
		return changeScreens(name, [] { return gameinput::xdotool({"click", "1"}); });
	}

	// The change a key starts (an xdotool key name), sent to the game's window.
	std::string keyChangingScreens(const std::string& key, const std::string& name)
	{
		return changeScreens(name,
		                     [&] {
			                     return gameinput::xdotool({"key", "--window", std::to_string(window), key});
		                     });
	}

	// Keeps what the window shows as <build>/artifacts/<prefix><name>.png, once a screen that is fading or
	// sliding in or out has played its change: two readings a moment apart differ by little more than the
	// city's traffic (a second at the most).
	void screenshot(const std::string& name)
	{
		onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		for (int reading = 0; reading < 20 && !image.empty(); ++reading)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
			onscreen::WindowImage next = onscreen::grabWindow(display, window, 0, 0, width, height);
			const bool steady = !next.empty() && onscreen::meanDifference(image, next, 0, width, 0, height, 8) < 1.0;
			image = std::move(next);
			if (steady)
				break;
		}
		ASSERT_FALSE(image.empty());
		EXPECT_TRUE(onscreen::writePng(writer->getVideoDriver(), image, artifacts + "/" + artifactPrefix + name + ".png"));
	}

	GameDataFolders folders;
	std::string artifactPrefix;
	std::string program;
	std::string workingFolder;
	std::string scenes;
	std::string artifacts;
	Display* display = nullptr;
	irr::IrrlichtDevice* writer = nullptr;
	pid_t pid = -1;
	Window window = 0;
	int width = 0;
	int height = 0;
	GameScreenLayout layout;
};
