#pragma once

#include "support/OnScreenTest.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A change of screens read from a window frame by frame, as a player sees it, and judged: while one screen
// changes into another, the one higher on the stack is in front, and a screen fading in or out fades with
// every part of it.
namespace onscreen
{
// Every second pixel of every second row of a window (0xRRGGBB): a frame read fast enough to catch a fade,
// small enough to keep a few dozen of.
struct HalfFrame
{
	int width = 0, height = 0;
	std::vector<std::uint32_t> pixels;

	bool empty() const { return pixels.empty(); }
	std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
	// The frame as an image to write.
	WindowImage image() const;
};

// The frames of one change.
struct ScreenChange
{
	HalfFrame before, beforeAgain; // the screen standing before the input, twice, a moment apart
	std::vector<HalfFrame> frames; // each frame the game drew from the input on
	HalfFrame after, afterAgain;   // the screen standing once more, twice, a moment apart
	bool started = false;          // the window changed after the input (after stays empty unless it stood)
};

// Reads the standing screen, gives the input (false: it could not be given) and reads every frame until the
// window has changed and stands again: three readings 150 ms apart that differ on fewer than 6 in 100
// sampled points. When nothing changes, the input is given again, three times at the most; the reading stops
// after timeoutMs in any case.
ScreenChange recordScreenChange(Display* display, unsigned long window, int width, int height,
                                const std::function<bool()>& input, int timeoutMs = 15000);

// How the frames caught in the middle of a change look against the screens standing before and after it.
struct ScreenChangeJudgement
{
	// "" when every such frame shows the sampled points on their way from the screen before to the screen
	// after: no patch of them left exactly as it was while the frame is two fifths of its way or more (a part
	// of the screen under drawn over the one coming, or a part of a leaving screen that does not fade), and
	// none exactly as it will be while the frame is three fifths of its way or less (a part drawn over the
	// screen still leaving, or one that shows at once); else the first frame that does not, and where.
	std::string fault;
	// The frames judged: those whose points have gone from a fifth to four fifths of their way.
	std::vector<size_t> judged;
};

ScreenChangeJudgement judgeScreenChange(const ScreenChange& change);
} // namespace onscreen
