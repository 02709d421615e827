#pragma once

// Drives the game's window as a player does, with X input events from xdotool, and recognises its
// screens by colour.

#include "support/SpawnProcess.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gameinput
{
// Runs xdotool with the arguments; whether it succeeded.
inline bool xdotool(const std::vector<std::string>& arguments)
{
	spawning::SpawnOptions options;
	options.quietOutput = true;
	options.searchPath = true;
	const pid_t pid = spawning::spawn("xdotool", arguments, options);
	int status = 0;
	return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Polls until done() holds; false after timeoutMs.
inline bool waitFor(int timeoutMs, const std::function<bool()>& done, int periodMs = 100)
{
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
	while (std::chrono::steady_clock::now() < deadline)
	{
		if (done())
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
	}
	return done();
}

inline bool white(unsigned long rgb)
{
	return ((rgb >> 16) & 0xff) >= 0xe8 && ((rgb >> 8) & 0xff) >= 0xe8 && (rgb & 0xff) >= 0xe8;
}

// The body of an enabled button: a deep blue, darker than the sky of the title screen.
inline bool buttonBlue(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r < 0x50 && g >= 0x50 && g < 0x98 && b >= 0x90 && b < 0xd8;
}

// The options' on and off switches.
inline bool switchGreen(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return g >= r + 0x30 && g >= b + 0x30;
}

inline bool switchRed(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= g + 0x50 && r >= b + 0x50;
}

// The fill of the level's day bar.
inline bool dayGold(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xe0 && g >= 0xb0 && b < 0x80;
}

// The sand of an empty building lot.
inline bool lotSand(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xb0 && r > g && g > b && r - b >= 0x30 && b >= 0x50;
}

// The cream paper of a hint's window: the tutorials' and the level's tips.
inline bool paper(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xf0 && g >= 0xe8 && b >= 0xc0 && b <= 0xe8;
}

// The gold of a hint's arrow.
inline bool arrowGold(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xa0 && r > g && g > b + 0x20 && b < 0xc0;
}

// The dark ink of a popup's texts on its light panel.
inline bool popupInk(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r < 0x70 && g < 0x80 && b < 0x90;
}

// A popup's text on its cream panel, the thin strokes of its small print included: well darker than the panel.
inline bool popupText(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r < 0xa0 && g < 0xa8 && b < 0xb0;
}
} // namespace gameinput
