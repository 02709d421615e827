#include "platform/X11FullScreen.h"

#include "support/OnScreenTest.h"

#include <algorithm>
#include <gtest/gtest.h>

// Xlib last: its macros (None, Bool, Status) clash with names in the headers above.
#include <X11/Xlib.h>

namespace
{
class X11FullScreen : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!onscreen::hasDisplay())
			GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
		display = onscreen::openTestDisplay();
		ASSERT_NE(nullptr, display);
		screenWidth = DisplayWidth(display, DefaultScreen(display));
		screenHeight = DisplayHeight(display, DefaultScreen(display));
	}
	void TearDown() override
	{
		if (window)
			XDestroyWindow(display, window);
		if (display)
			XCloseDisplay(display);
	}

	bool windowManagerRuns() const
	{
		Atom type = 0;
		int format = 0;
		unsigned long count = 0, after = 0;
		unsigned char* data = nullptr;
		const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
		XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
		                   &count, &after, &data);
		if (data)
			XFree(data);
		return count > 0;
	}

	Display* display = nullptr;
	Window window = 0;
	int screenWidth = 0;
	int screenHeight = 0;
};
} // namespace

// The test display is one monitor: the desktop is the whole screen, with or without a window to place, and
// from the program's own connection or one made for the question.
TEST_F(X11FullScreen, TheDesktopIsTheMonitorOfTheWindow)
{
	window = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 30, 100, 80, 0, 0, 0);
	for (const unsigned long placed : {0ul, static_cast<unsigned long>(window)})
	{
		const ScreenArea area = monitorAreaOf(display, placed);
		EXPECT_EQ(0, area.x);
		EXPECT_EQ(0, area.y);
		EXPECT_EQ(screenWidth, area.width);
		EXPECT_EQ(screenHeight, area.height);
	}
	for (void* asked : {static_cast<void*>(display), static_cast<void*>(nullptr)})
	{
		DisplayMode desktop;
		const std::vector<DisplayMode> modes = displayModesOf(asked, 0, desktop);
		EXPECT_EQ(screenWidth, desktop.width);
		EXPECT_EQ(screenHeight, desktop.height);
		EXPECT_GT(desktop.depth, 0);
		EXPECT_TRUE(std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m)
		                        { return m.width == screenWidth && m.height == screenHeight; }));
	}
}

// Without a window manager the window covers the monitor by itself; without a display or window nothing
// can be made full screen.
TEST_F(X11FullScreen, TheWayDependsOnTheWindowManager)
{
	window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 80, 0, 0, 0);
	EXPECT_EQ(FullScreenWay::Unavailable, fullScreenWayOf(nullptr, window));
	EXPECT_EQ(FullScreenWay::Unavailable, fullScreenWayOf(display, 0));
	EXPECT_TRUE(monitorAreaOf(nullptr, window).isEmpty());
	if (windowManagerRuns())
		GTEST_SKIP() << "a window manager runs on the test display";
	EXPECT_EQ(FullScreenWay::OwnWindow, fullScreenWayOf(display, window));

	XMapWindow(display, window);
	XSync(display, False);
	const ScreenArea area = monitorAreaOf(display, window);
	requestFullScreen(display, window, FullScreenWay::OwnWindow, area);
	XWindowAttributes attributes;
	ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
	EXPECT_EQ(screenWidth, attributes.width);
	EXPECT_EQ(screenHeight, attributes.height);
}
