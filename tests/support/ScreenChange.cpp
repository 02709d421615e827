#include "support/ScreenChange.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>

// Xlib last: its macros clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace onscreen
{
namespace
{
using Clock = std::chrono::steady_clock;

int channelDifference(std::uint32_t a, std::uint32_t b)
{
	int most = 0;
	for (int shift : {16, 8, 0})
		most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
	return most;
}

// Share of every second point of two frames whose colour differs by more than a little.
double changedShare(const HalfFrame& a, const HalfFrame& b)
{
	if (a.empty() || b.empty() || a.width != b.width || a.height != b.height)
		return 1.0;
	int changed = 0, total = 0;
	for (int y = 0; y < a.height; y += 4)
		for (int x = 0; x < a.width; x += 4, ++total)
			changed += channelDifference(a.at(x, y), b.at(x, y)) > 16 ? 1 : 0;
	return total ? static_cast<double>(changed) / total : 1.0;
}

// How far a point has gone from before to after: 0 as before, 1 as after, its colour projected on the way.
float progress(std::uint32_t before, std::uint32_t after, std::uint32_t now)
{
	float along = 0.0f, length = 0.0f;
	for (int shift : {16, 8, 0})
	{
		const float b = static_cast<float>((before >> shift) & 0xff);
		const float way = static_cast<float>((after >> shift) & 0xff) - b;
		along += (static_cast<float>((now >> shift) & 0xff) - b) * way;
		length += way * way;
	}
	return length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
}
} // namespace

WindowImage HalfFrame::image() const
{
	WindowImage out;
	out.width = width;
	out.height = height;
	out.pixels.assign(pixels.begin(), pixels.end());
	return out;
}

namespace
{
// Every second pixel of every second row of the image.
HalfFrame halve(const XImage* shot, int width, int height)
{
	HalfFrame frame;
	frame.width = width / 2;
	frame.height = height / 2;
	frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
	std::uint32_t* out = frame.pixels.data();
	const bool direct = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst;
	for (int row = 0; row < frame.height; ++row)
	{
		const char* line = shot->data + static_cast<size_t>(2 * row) * static_cast<size_t>(shot->bytes_per_line);
		for (int column = 0; column < frame.width; ++column)
		{
			std::uint32_t value;
			if (direct)
				std::memcpy(&value, line + 8 * column, sizeof value);
			else
				value = static_cast<std::uint32_t>(XGetPixel(const_cast<XImage*>(shot), 2 * column, 2 * row));
			*out++ = value & 0xFFFFFFu;
		}
	}
	return frame;
}

// Reads the window over the connection; empty when it cannot be read.
HalfFrame grabHalfWindow(Display* display, unsigned long window, int width, int height)
{
	XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
	                         AllPlanes, ZPixmap);
	if (!shot)
		return HalfFrame();
	HalfFrame frame = halve(shot, width, height);
	XDestroyImage(shot);
	return frame;
}

bool attachFailed = false;
int noteAttachFailure(Display*, XErrorEvent*)
{
	attachFailed = true;
	return 0;
}

// Reads a window through memory shared with the X server, several times as fast as a plain read over the
// connection, where the server offers it; else as grabHalfWindow does.
class WindowReader
{
public:
	WindowReader(Display* display, unsigned long window, int width, int height)
	    : display(display), window(window), width(width), height(height)
	{
		if (!XShmQueryExtension(display))
			return;
		XWindowAttributes attributes;
		if (!XGetWindowAttributes(display, window, &attributes))
			return;
		image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
		                        &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
		if (!image)
			return;
		segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height),
		                       IPC_CREAT | 0600);
		if (segment.shmid < 0)
		{
			release();
			return;
		}
		segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
		// Marked for removal at once: it goes when the last user detaches, however the test ends.
		shmctl(segment.shmid, IPC_RMID, nullptr);
		if (segment.shmaddr == reinterpret_cast<char*>(-1))
		{
			segment.shmaddr = image->data = nullptr;
			release();
			return;
		}
		segment.readOnly = False;
		attachFailed = false;
		XErrorHandler previous = XSetErrorHandler(noteAttachFailure);
		const bool attached = XShmAttach(display, &segment);
		XSync(display, False);
		XSetErrorHandler(previous);
		if (!attached || attachFailed)
		{
			release();
			return;
		}
		shared = true;
	}

	~WindowReader() { release(); }
	WindowReader(const WindowReader&) = delete;
	WindowReader& operator=(const WindowReader&) = delete;

	HalfFrame read()
	{
		if (!shared)
			return grabHalfWindow(display, window, width, height);
		if (!XShmGetImage(display, window, image, 0, 0, AllPlanes))
			return HalfFrame();
		return halve(image, width, height);
	}

private:
	void release()
	{
		if (shared)
			XShmDetach(display, &segment), XSync(display, False);
		shared = false;
		if (segment.shmaddr)
			shmdt(segment.shmaddr);
		segment.shmaddr = nullptr;
		if (image)
		{
			image->data = nullptr;
			XDestroyImage(image);
		}
		image = nullptr;
	}

	Display* display;
	unsigned long window;
	int width, height;
	XShmSegmentInfo segment{};
	XImage* image = nullptr;
	bool shared = false;
};
} // namespace

ScreenChange recordScreenChange(Display* display, unsigned long window, int width, int height,
                                const std::function<bool()>& input, int timeoutMs)
{
	// Frames kept of one change: a few seconds of the game's frames.
	constexpr size_t MostFrames = 150;
	constexpr auto ReadingGap = std::chrono::milliseconds(150);
	ScreenChange change;
	XSync(display, False);
	WindowReader reader(display, window, width, height);
	change.beforeAgain = reader.read();
	std::this_thread::sleep_for(ReadingGap);
	change.before = reader.read();
	if (change.before.empty() || !input())
		return change;
	const Clock::time_point start = Clock::now();
	Clock::time_point lastInput = start, lastReading = start;
	int inputs = 1;
	int agreeing = 0;
	HalfFrame reading = change.before, previousReading;
	while (Clock::now() - start < std::chrono::milliseconds(timeoutMs))
	{
		// A few reads in each of the game's frames, with time left for the game to draw.
		std::this_thread::sleep_for(std::chrono::milliseconds(4));
		HalfFrame frame = reader.read();
		if (frame.empty())
			break;
		const Clock::time_point now = Clock::now();
		if (!change.started)
		{
			change.started = changedShare(change.before, frame) >= 0.06;
			if (!change.started && now - lastInput > std::chrono::seconds(3) && inputs < 3 && input())
				lastInput = now, ++inputs;
		}
		if (change.started && now - lastReading >= ReadingGap)
		{
			agreeing = changedShare(reading, frame) < 0.06 ? agreeing + 1 : 0;
			previousReading = std::move(reading);
			reading = frame;
			lastReading = now;
		}
		// The server is read faster than the game draws: each frame drawn is kept once.
		const bool drawnAnew = change.frames.empty() || frame.pixels != change.frames.back().pixels;
		if (drawnAnew && change.frames.size() < MostFrames)
			change.frames.push_back(std::move(frame));
		if (agreeing >= 2)
		{
			change.after = reading;
			change.afterAgain = previousReading;
			break;
		}
	}
	return change;
}

ScreenChangeJudgement judgeScreenChange(const ScreenChange& change)
{
	ScreenChangeJudgement judgement;
	const HalfFrame &before = change.before, &after = change.after;
	if (before.empty() || after.empty() || change.beforeAgain.empty() || change.afterAgain.empty())
	{
		judgement.fault = change.started ? "the screen did not come to stand after the change"
		                                 : "the window did not change after the input";
		return judgement;
	}
	// The points that tell the two screens apart and hold still on each (not the traffic, nor a bobbing arrow).
	struct Point
	{
		int x, y;
		bool telling; // the two screens differ enough there to see a point left as it was
	};
	std::vector<Point> points;
	for (int y = 0; y < before.height; y += 2)
		for (int x = 0; x < before.width; x += 2)
		{
			const int contrast = channelDifference(before.at(x, y), after.at(x, y));
			if (contrast >= 64 && channelDifference(before.at(x, y), change.beforeAgain.at(x, y)) <= 16 &&
			    channelDifference(after.at(x, y), change.afterAgain.at(x, y)) <= 16)
				points.push_back({x, y, contrast >= 96});
		}
	if (points.size() < 200)
		return judgement;

	// A tile is 32 window pixels square.
	constexpr int Tile = 16;
	const int columns = (before.width + Tile - 1) / Tile, rows = (before.height + Tile - 1) / Tile;
	std::vector<float> ways(points.size());
	for (size_t i = 0; i < change.frames.size(); ++i)
	{
		const HalfFrame& frame = change.frames[i];
		if (frame.width != before.width || frame.height != before.height)
			continue;
		for (size_t k = 0; k < points.size(); ++k)
			ways[k] = progress(before.at(points[k].x, points[k].y), after.at(points[k].x, points[k].y),
			                   frame.at(points[k].x, points[k].y));
		std::vector<float> sorted = ways;
		std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
		const float median = sorted[sorted.size() / 2];
		if (median < 0.2f || median > 0.8f)
			continue;
		judgement.judged.push_back(i);
		if (!judgement.fault.empty())
			continue;
		// A point exactly as it was while the frame as a whole is well on its way, or exactly as it will be
		// while the frame has not gone far. Layers fading together over each other do not look so: where a
		// fading screen lies in several layers, the screen under it shows through later than elsewhere (as the
		// product of their shares), and where an appearing one does, it covers sooner, but neither holds a
		// point as it was, nor brings it to its end at once.
		const bool leftAsBefore = median >= 0.4f, alreadyAfter = median <= 0.6f;
		std::vector<int> seen(static_cast<size_t>(columns * rows)), stuck(seen.size());
		for (const Point& p : points)
		{
			if (!p.telling)
				continue;
			const size_t tile = static_cast<size_t>((p.y / Tile) * columns + p.x / Tile);
			const std::uint32_t now = frame.at(p.x, p.y);
			++seen[tile];
			stuck[tile] += (leftAsBefore && channelDifference(now, before.at(p.x, p.y)) <= 2) ||
			                       (alreadyAfter && channelDifference(now, after.at(p.x, p.y)) <= 2)
			                   ? 1
			                   : 0;
		}
		int bad = 0, left = before.width, top = before.height, right = 0, bottom = 0;
		for (int t = 0; t < columns * rows; ++t)
		{
			if (stuck[t] < 4 || stuck[t] * 4 < seen[t])
				continue;
			++bad;
			const int x = t % columns * Tile, y = t / columns * Tile;
			left = std::min(left, x), top = std::min(top, y);
			right = std::max(right, x + Tile), bottom = std::max(bottom, y + Tile);
		}
		if (bad < 3)
			continue;
		std::ostringstream out;
		out << "frame " << i + 1 << " of " << change.frames.size() << ", its points " << static_cast<int>(median * 100)
		    << "% of their way, shows " << bad << " patches (32 pixels square) "
		    << (leftAsBefore && alreadyAfter ? "as before or as after"
		        : leftAsBefore               ? "as before"
		                                     : "as after")
		    << ", within " << 2 * left << "," << 2 * top << " to " << 2 * right << "," << 2 * bottom;
		judgement.fault = out.str();
	}
	return judgement;
}
} // namespace onscreen
