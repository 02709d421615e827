#pragma once

#include <vector>

// Full screen on X without a change of the display's mode: the window covers the monitor it stands on,
// through the window manager's full-screen state where one offers it, otherwise by itself.
// Displays and windows are passed as Xlib's Display* and Window, kept opaque so Xlib's macros stay out.

// A rectangle of the root window, in pixels.
struct ScreenArea
{
	int x = 0;
	int y = 0;
	int width = 0;
	int height = 0;

	bool isEmpty() const { return width <= 0 || height <= 0; }
};

// One size the display offers, for the device's list of video modes.
struct DisplayMode
{
	int width = 0;
	int height = 0;
	int depth = 0;
};

// How a window is made full screen on a display.
enum class FullScreenWay
{
	// No display or window to work with.
	Unavailable,
	// A window manager runs that takes the EWMH full-screen state.
	WindowManager,
	// No such window manager: the window covers the monitor, raised and focused, by itself.
	OwnWindow
};

// The monitor under the window's centre (RandR), or the whole screen when the server tells no monitors;
// without a window, the primary monitor. Empty without a display.
ScreenArea monitorAreaOf(void* display, unsigned long window);

// The sizes the X server's outputs offer (RandR) and the desktop's: the size of the monitor the window is on,
// which is also in the list. A size may come more than once.
std::vector<DisplayMode> displayModesOf(void* display, unsigned long window, DisplayMode& desktop);

FullScreenWay fullScreenWayOf(void* display, unsigned long window);

// Asks for full screen over the area; the window's size tells later whether it was given.
void requestFullScreen(void* display, unsigned long window, FullScreenWay way, const ScreenArea& area);
// Asks the window manager to take the window out of its full-screen state (nothing to do without one).
void endFullScreen(void* display, unsigned long window, FullScreenWay way);
// Puts a full-screen window above the others again and gives it the keyboard.
void raiseFullScreen(void* display, unsigned long window, FullScreenWay way, const ScreenArea& area);
