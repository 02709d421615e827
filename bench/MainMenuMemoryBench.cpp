// The memory of the game process at its main menu: the game of this build tree started for a player (so the
// menu is the first screen after the intro), the menu seen on screen (its new game button drawn), then, once it
// has stood for two seconds, the resident (VmRSS) and peak resident (VmHWM) memory read from /proc. One iteration
// is one start of the game; the time is from the start to the menu on screen. Needs an X display (xvfb-run -a)
// and the game and its content built in the same tree; a Release build gives the figures that count.
#include "app/GameScreenLayout.h"
#include "GameBenchSupport.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "data/ProfileKeys.h"
#include "device/IDevice.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// After the engine headers: Xlib's macros clash with names in them.
#include "../tests/game/GameInputSupport.h"
#include "../tests/game/GameProcessSupport.h"
#include "../tests/game/SceneFileLayout.h"

namespace
{
// Points every data folder of the game at a fresh temporary folder, stores windowed display options and one
// player who has played before, so that no name is asked for.
bool prepareDataFolders()
{
	if (!gamebench::useTemporaryDataFolders("game_menu_memory", L"Verandel"))
		return false;
	CProfileManager profiles;
	profiles.getCommonProfileDefaults()->setBool("FullScreen", false);
	profiles.getCommonProfileDefaults()->setBool("VSync", false);
	profiles.getCommonProfileDefaults()->setInt("VideoDriver", 3);
	profiles.loadProfiles();
	if (!profiles.addProfile(L"Bench"))
		return false;
	profiles.setActiveProfile(profiles.getProfileCount() - 1);
	profiles.getActiveProfile()->setInt(ProfileKey::MaxUnlockedLevelIndex, 0);
	profiles.getActiveProfile()->setInt(ProfileKey::LevelIndex, 0);
	return profiles.saveProfiles();
}

// Whether most of a grid of points inside the node (its rim left out) shows an enabled button's blue.
bool showsButton(Display* display, Window window, const SceneNodeRect& rect)
{
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(display, window, &attributes))
		return false;
	XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
	                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
	if (!image)
		return false;
	const GameScreenLayout layout = computeGameScreenLayout(attributes.width, attributes.height);
	int passed = 0, total = 0;
	for (int row = 1; row < 6; ++row)
		for (int column = 1; column < 10; ++column)
		{
			const int x = layout.offsetX + static_cast<int>((rect.x + rect.width * column / 10.0f) * layout.scaleX);
			const int y = layout.offsetY + static_cast<int>((rect.y + rect.height * row / 6.0f) * layout.scaleY);
			if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height)
				continue;
			++total;
			passed += gameinput::buttonBlue(XGetPixel(image, x, y) & 0xffffff) ? 1 : 0;
		}
	XDestroyImage(image);
	return total > 0 && passed * 10 >= total * 4;
}

void BM_GameMemoryAtTheMainMenu(benchmark::State& state)
{
	const std::string tree = gamebench::buildTree();
	const std::string program = gameprocess::gameProgram(tree.c_str());
	if (!std::getenv("DISPLAY") || program.empty())
	{
		state.SkipWithError("needs an X display and the built game");
		return;
	}
	const std::string folder = gameprocess::assetsRoot(tree.c_str(), nullptr);
	const SceneNodeRect newGame =
	    scenefile::findNode(folder + "/assets/scenes/MainMenuScene.qscn", {"Scene", "NewGameButton"});
	if (!newGame.found)
	{
		state.SkipWithError("the content set has not been built");
		return;
	}
	if (!prepareDataFolders())
	{
		state.SkipWithError("no temporary data folder");
		return;
	}
	Display* display = gameprocess::openDisplay();
	if (!display)
	{
		state.SkipWithError("cannot open the display");
		return;
	}
	double residentKiB = 0.0;
	double peakKiB = 0.0;
	for (auto _ : state)
	{
		const auto started = std::chrono::steady_clock::now();
		const pid_t pid = gameprocess::start(program, folder);
		Window window = 0;
		bool shown = gameprocess::waitForPicture(display, pid, "Verandel", 30000, window);
		shown = shown && gameinput::waitFor(120000,
		                                    [&] { return waitpid(pid, nullptr, WNOHANG) == 0 &&
		                                                 showsButton(display, window, newGame); });
		state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
		if (shown)
		{
			// The menu's entry is over and its first frames drawn.
			std::this_thread::sleep_for(std::chrono::seconds(2));
			residentKiB += static_cast<double>(gameprocess::residentKiB(pid));
			peakKiB += static_cast<double>(gameprocess::peakResidentKiB(pid));
			gameprocess::requestClose(display, window);
		}
		if (!shown || gameprocess::waitForExit(pid, 10000) != 0)
		{
			gameprocess::stop(pid);
			state.SkipWithError("the game did not reach its main menu or did not close");
			break;
		}
	}
	XCloseDisplay(display);
	const double runs = std::max<double>(1.0, static_cast<double>(state.iterations()));
	state.counters["menu_rss_MiB"] = residentKiB / runs / 1024.0;
	state.counters["menu_hwm_MiB"] = peakKiB / runs / 1024.0;
}
} // namespace

BENCHMARK(BM_GameMemoryAtTheMainMenu)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
