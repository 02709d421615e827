/*
 * Finds the monitor a window is on, lists display modes, and moves a window into and out of full
 * screen on X11. fullScreenWayOf chooses between asking an EWMH window manager for
 * _NET_WM_STATE_FULLSCREEN and covering an area with the window itself. requestFullScreen,
 * endFullScreen and raiseFullScreen then act on that choice, with an area usually taken from
 * monitorAreaOf. monitorAreaOf uses RandR monitors when version 1.5 or later is present, else the
 * root window's size.
 */
#include "X11FullScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>

namespace
{
// Action values carried in data.l[0] of a _NET_WM_STATE message.
constexpr long NetWmStateRemove = 0;
constexpr long NetWmStateAdd = 1;
// Requests from a normal application, as opposed to a pager.
constexpr long SourceApplication = 1;

// Falls back to the default root when there is no window or its attributes cannot be read.
Window rootOf(Display* display, Window window)
{
	XWindowAttributes attributes;
	if (window && XGetWindowAttributes(display, window, &attributes))
		return attributes.root;
	return DefaultRootWindow(display);
}

// The window's rectangle in root coordinates, or empty when it cannot be read.
ScreenArea windowArea(Display* display, Window window)
{
	ScreenArea area;
	XWindowAttributes attributes;
	Window child = 0;
	// The window's origin in root coordinates is written straight into area.x and area.y.
	if (!window || !XGetWindowAttributes(display, window, &attributes) ||
	    !XTranslateCoordinates(display, window, attributes.root, 0, 0, &area.x, &area.y, &child))
		return ScreenArea{};
	area.width = attributes.width;
	area.height = attributes.height;
	return area;
}

ScreenArea wholeScreen(Display* display, Window root)
{
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(display, root, &attributes))
		return ScreenArea{0, 0, DisplayWidth(display, DefaultScreen(display)),
		                  DisplayHeight(display, DefaultScreen(display))};
	return ScreenArea{0, 0, attributes.width, attributes.height};
}

bool hasRandrMonitors(Display* display)
{
	int eventBase = 0, errorBase = 0, major = 0, minor = 0;
	// Monitor lists need RandR 1.5 or later; e.g. version 1.4 gives false.
	return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
	       (major > 1 || (major == 1 && minor >= 5));
}

// A single 32-bit item of a window property (a window or a cardinal), or 0.
unsigned long propertyItem(Display* display, Window window, Atom property, Atom type)
{
	Atom actualType = 0;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	unsigned long value = 0;
	// A property of any other type, format or length reads as 0.
	if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format, &count, &after,
	                       &data) == Success &&
	    data && actualType == type && format == 32 && count == 1)
		value = *reinterpret_cast<unsigned long*>(data);
	if (data)
		XFree(data);
	return value;
}

// Whether a window manager that follows EWMH runs: the root names a check window that names itself.
bool ewmhManagerRuns(Display* display, Window root)
{
	const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
	// Requiring the check window to name itself keeps a leftover property on the root from
	// counting as a running manager.
	const unsigned long manager = propertyItem(display, root, check, XA_WINDOW);
	return manager != 0 && propertyItem(display, manager, check, XA_WINDOW) == manager;
}

bool managerSupports(Display* display, Window root, Atom feature)
{
	const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
	Atom actualType = 0;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = nullptr;
	bool found = false;
	// Reads up to 4096 atoms of the list.
	if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &actualType, &format, &count, &after,
	                       &data) == Success &&
	    data && actualType == XA_ATOM && format == 32)
	{
		const Atom* atoms = reinterpret_cast<const Atom*>(data);
		found = std::find(atoms, atoms + count, feature) != atoms + count;
	}
	if (data)
		XFree(data);
	return found;
}

void sendStateRequest(Display* display, Window window, long action)
{
	// Sent to the root with the substructure masks, where an EWMH manager listens; l[2] = 0 names
	// no second state.
	XEvent event{};
	event.xclient.type = ClientMessage;
	event.xclient.window = window;
	event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
	event.xclient.format = 32;
	event.xclient.data.l[0] = action;
	event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
	event.xclient.data.l[2] = 0;
	event.xclient.data.l[3] = SourceApplication;
	XSendEvent(display, rootOf(display, window), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
}

void coverArea(Display* display, Window window, const ScreenArea& area)
{
	// Moves the window over the area, raises it and gives it focus.
	XMoveResizeWindow(display, window, area.x, area.y, static_cast<unsigned>(area.width),
	                  static_cast<unsigned>(area.height));
	XRaiseWindow(display, window);
	XWindowAttributes attributes;
	// Focus can only go to a window that is shown.
	if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
		XSetInputFocus(display, window, RevertToParent, CurrentTime);
}
} // namespace

ScreenArea monitorAreaOf(void* handle, unsigned long window)
{
	Display* display = static_cast<Display*>(handle);
	if (!display)
		return ScreenArea{};
	const Window root = rootOf(display, window);
	const ScreenArea whole = wholeScreen(display, root);
	if (!hasRandrMonitors(display))
		return whole;
	int count = 0;
	// True asks for active monitors only.
	XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
	if (!monitors)
		return whole;
	const ScreenArea own = windowArea(display, window);
	// The window's centre picks its monitor; with an empty window area holdsCentre never matches.
	const int cx = own.x + own.width / 2;
	const int cy = own.y + own.height / 2;
	const auto holdsCentre = [&](const XRRMonitorInfo& m)
	{ return !own.isEmpty() && cx >= m.x && cx < m.x + m.width && cy >= m.y && cy < m.y + m.height; };
	// The monitor under the window, else the primary one, else the first.
	int chosen = -1;
	for (int i = 0; i < count && chosen < 0; ++i)
		if (holdsCentre(monitors[i]))
			chosen = i;
	for (int i = 0; i < count && chosen < 0; ++i)
		if (monitors[i].primary)
			chosen = i;
	if (chosen < 0 && count > 0)
		chosen = 0;
	ScreenArea found;
	if (chosen >= 0)
		found = ScreenArea{monitors[chosen].x, monitors[chosen].y, monitors[chosen].width, monitors[chosen].height};
	XRRFreeMonitors(monitors);
	// With no monitors, or a chosen monitor of zero size, the whole root area is returned.
	return found.isEmpty() ? whole : found;
}

std::vector<DisplayMode> displayModesOf(void* handle, unsigned long window, DisplayMode& desktop)
{
	std::vector<DisplayMode> modes;
	desktop = DisplayMode{};
	// Without a window of the program's own, a connection for the time of the question.
	Display* own = handle ? nullptr : XOpenDisplay(nullptr);
	Display* display = handle ? static_cast<Display*>(handle) : own;
	if (!display)
		return modes;
	const int depth = DefaultDepth(display, DefaultScreen(display));
	const ScreenArea monitor = monitorAreaOf(display, window);
	// The desktop mode is the size of the window's monitor, not of the whole root.
	desktop = DisplayMode{monitor.width, monitor.height, depth};
	const auto add = [&](int width, int height)
	{
		if (width > 0 && height > 0)
			modes.push_back(DisplayMode{width, height, depth});
	};
	int eventBase = 0, errorBase = 0;
	if (XRRQueryExtension(display, &eventBase, &errorBase))
		if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, rootOf(display, window)))
		{
			for (int i = 0; i < resources->nmode; ++i)
				add(static_cast<int>(resources->modes[i].width), static_cast<int>(resources->modes[i].height));
			XRRFreeScreenResources(resources);
		}
	// The desktop size is always appended last when positive; repeated sizes are kept.
	add(desktop.width, desktop.height);
	if (own)
		XCloseDisplay(own);
	return modes;
}

FullScreenWay fullScreenWayOf(void* handle, unsigned long window)
{
	Display* display = static_cast<Display*>(handle);
	// Unavailable when there is no display or window.
	if (!display || !window)
		return FullScreenWay::Unavailable;
	const Window root = rootOf(display, window);
	// WindowManager only when an EWMH manager runs and lists the full-screen state.
	if (ewmhManagerRuns(display, root) &&
	    managerSupports(display, root, XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)))
		return FullScreenWay::WindowManager;
	return FullScreenWay::OwnWindow;
}

void requestFullScreen(void* handle, unsigned long window, FullScreenWay way, const ScreenArea& area)
{
	Display* display = static_cast<Display*>(handle);
	if (!display || !window)
		return;
	// OwnWindow with an empty area only flushes.
	if (way == FullScreenWay::WindowManager)
		sendStateRequest(display, window, NetWmStateAdd);
	else if (way == FullScreenWay::OwnWindow && !area.isEmpty())
		coverArea(display, window, area);
	XFlush(display);
}

void endFullScreen(void* handle, unsigned long window, FullScreenWay way)
{
	Display* display = static_cast<Display*>(handle);
	// Only a window-manager full screen is ended here; with OwnWindow the window keeps the covered
	// area.
	if (!display || !window || way != FullScreenWay::WindowManager)
		return;
	sendStateRequest(display, window, NetWmStateRemove);
	XFlush(display);
}

void raiseFullScreen(void* handle, unsigned long window, FullScreenWay way, const ScreenArea& area)
{
	Display* display = static_cast<Display*>(handle);
	if (!display || !window)
		return;
	// OwnWindow covers the area again; any other way only raises the window.
	if (way == FullScreenWay::OwnWindow && !area.isEmpty())
		coverArea(display, window, area);
	else
		XRaiseWindow(display, window);
	XFlush(display);
}
