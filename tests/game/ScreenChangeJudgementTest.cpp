#include "support/ScreenChange.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The judgement of a recorded change of screens, on made-up frames: two screens of many colours, and the
// frames between them drawn by a rule for each point's share of the screen coming.
using namespace onscreen;

namespace
{
constexpr int Width = 512, Height = 384;

std::uint32_t colourOf(int x, int y, int seed)
{
	std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
	                  static_cast<std::uint32_t>(seed) * 83492791u;
	h ^= h >> 13;
	h *= 0x5bd1e995u;
	h ^= h >> 15;
	return h & 0xFFFFFFu;
}

HalfFrame screen(const std::function<std::uint32_t(int, int)>& colour)
{
	HalfFrame frame;
	frame.width = Width;
	frame.height = Height;
	for (int y = 0; y < Height; ++y)
		for (int x = 0; x < Width; ++x)
			frame.pixels.push_back(colour(x, y));
	return frame;
}

std::uint32_t blend(std::uint32_t from, std::uint32_t to, float share)
{
	std::uint32_t out = 0;
	for (int shift : {16, 8, 0})
	{
		const float a = static_cast<float>((from >> shift) & 0xff), b = static_cast<float>((to >> shift) & 0xff);
		out |= static_cast<std::uint32_t>(std::lround(a + (b - a) * share)) << shift;
	}
	return out;
}

// A change whose frames give the point at x, y the share share(x, y, s) of the screen after, s running
// through the change.
ScreenChange change(const std::function<float(int, int, float)>& share)
{
	ScreenChange made;
	made.before = made.beforeAgain = screen([](int x, int y) { return colourOf(x, y, 1); });
	made.after = made.afterAgain = screen([](int x, int y) { return colourOf(x, y, 2); });
	for (float s = 0.0f; s <= 1.0f; s += 0.1f)
		made.frames.push_back(screen([&](int x, int y)
		                             { return blend(colourOf(x, y, 1), colourOf(x, y, 2), share(x, y, s)); }));
	made.started = true;
	return made;
}

// A panel of the screen: a quarter of it, as a menu's panel would be.
bool inPanel(int x, int y)
{
	return x >= 340 && x < 480 && y >= 60 && y < 300;
}
} // namespace

TEST(ScreenChangeJudgement, PartsLeftAsTheyWereOrThereAtOnceAreFaultsLayersFadingTogetherAreNot)
{
	struct Case
	{
		const char* label;
		std::function<float(int, int, float)> share;
		bool fault;
	};
	const std::vector<Case> cases = {
	    {"one picture changing into the other", [](int, int, float s) { return s; }, false},
	    {"a panel of the screen under held over the one coming",
	     [](int x, int y, float s) { return inPanel(x, y) ? 0.0f : s; }, true},
	    {"a panel of the screen coming there at once", [](int x, int y, float s) { return inPanel(x, y) ? 1.0f : s; },
	     true},
	    {"a panel of three layers fading in together",
	     [](int x, int y, float s) { return inPanel(x, y) ? 1.0f - std::pow(1.0f - s, 3.0f) : s; }, false},
	    {"a panel of three layers fading out together",
	     [](int x, int y, float s) { return inPanel(x, y) ? std::pow(s, 3.0f) : s; }, false},
	    {"a small mark (a few points) held as it was",
	     [](int x, int y, float s) { return x >= 100 && x < 108 && y >= 100 && y < 108 ? 0.0f : s; }, false},
	};
	for (const Case& test : cases)
	{
		const ScreenChangeJudgement judgement = judgeScreenChange(change(test.share));
		EXPECT_EQ(!judgement.fault.empty(), test.fault) << test.label << ": " << judgement.fault;
		EXPECT_FALSE(judgement.judged.empty()) << test.label;
	}
}

TEST(ScreenChangeJudgement, AChangeThatNeverStartsOrNeverStandsIsSaidSo)
{
	ScreenChange none;
	none.before = none.beforeAgain = screen([](int x, int y) { return colourOf(x, y, 1); });
	EXPECT_EQ(judgeScreenChange(none).fault, "the window did not change after the input");
	none.started = true;
	EXPECT_EQ(judgeScreenChange(none).fault, "the screen did not come to stand after the change");
}
