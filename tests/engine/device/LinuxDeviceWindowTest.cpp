/*
 * Runs a Linux device with an OpenGL driver and a real window on an X display, and checks what
 * only a real window shows. That covers pixels read back from the server, listener order for
 * library input, the window manager's close request, cursor position, recreating the device and
 * switching to full screen, video modes, window placement and gamma. Every test gets a fresh 160
 * by 120 device from the fixture and is skipped when no display can be reached. Tests that inspect
 * the window open their own Xlib connection and close it at the end.
 */
#include "LinuxDeviceTestSupport.h"
#include "core/SmartPointer.h"
#include "device/CursorControl.h"
#include "device/VideoModeList.h"
#include "support/LogCapture.h"
#include "support/OnScreenTest.h"

#include <gtest/gtest.h>
#include <irrlicht/IImage.h>
#include <irrlicht/IVideoDriver.h>
#include <irrlicht/IrrlichtDevice.h>
#include <vector>

// Xlib last: its macros (None, Bool, Status) clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
using onscreen::openTestDisplay;

// An OpenGL device with a real window on the test display (xvfb-run -a).
class WindowedDevice : public testing::Test
{
protected:
	void SetUp() override
	{
		if (!onscreen::hasDisplay())
			GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
		DeviceCreationParameters p;
		p.driverType = 3;
		p.windowWidth = 160;
		p.windowHeight = 120;
		p.colorBits = 24;
		device = new TestLinuxDevice(p);
		ASSERT_NE(nullptr, device->getVideoDriver());
		ASSERT_TRUE(device->hasWindow());
		// A zero id means no window; the driver type is printed to help diagnose a failure.
		ASSERT_NE(0ul, device->getWindowId()) << device->getVideoDriver()->getDriverType();
		// Handles whatever messages creating the window queued, before any test adds its
		// listeners.
		device->drainMessages();
	}
	void TearDown() override
	{
		// Null when SetUp skipped before creating a device.
		if (device)
			device->drop();
	}

	// Builds a library mouse event with every other field zeroed, ready for the library device's
	// postEventFromUser.
	irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT type, int x, int y)
	{
		irr::SEvent e{};
		e.EventType = irr::EET_MOUSE_INPUT_EVENT;
		e.MouseInput.Event = type;
		e.MouseInput.X = x;
		e.MouseInput.Y = y;
		return e;
	}

	// Sends the window manager's close request, as the close box does.
	void pressCloseBox()
	{
		// Uses a separate connection to send the client message a window manager sends for the
		// close box: WM_PROTOCOLS with WM_DELETE_WINDOW as its first data word.
		Display* display = openTestDisplay();
		ASSERT_NE(nullptr, display);
		XEvent event{};
		event.xclient.type = ClientMessage;
		event.xclient.window = device->getWindowId();
		event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
		event.xclient.format = 32;
		event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
		event.xclient.data.l[1] = CurrentTime;
		XSendEvent(display, device->getWindowId(), False, NoEventMask, &event);
		// XSync makes the server take the event before this connection closes. The device still
		// reads it later, so tests pump until it arrives.
		XSync(display, False);
		XCloseDisplay(display);
	}

	TestLinuxDevice* device = nullptr;
};
} // namespace

TEST_F(WindowedDevice, ClearedFrameReadsBackInTheClearColour)
{
	irr::video::IVideoDriver* driver = device->getVideoDriver();
	const irr::video::SColor colour(255, 200, 40, 10);
	// What the window shows: the library's screenshot reads the GL front buffer, which Mesa's
	// software rasteriser leaves empty under Xvfb, so the window's pixels are read from the server.
	Display* display = openTestDisplay();
	ASSERT_NE(nullptr, display);
	// Near the top-left, at the centre, and near the bottom-right of the 160 by 120 window.
	const std::pair<int, int> points[] = {{5, 5}, {80, 60}, {155, 115}};
	std::vector<unsigned long> seen;
	// Keeps the last samples in seen so the final check can report them. 0xc8280a is the clear
	// colour's red 200, green 40 and blue 10 packed in hex.
	const auto pick = [&](const onscreen::WindowImage& shot)
	{
		seen.clear();
		for (auto [x, y] : points)
			seen.push_back(shot.at(x, y));
		return seen == std::vector<unsigned long>(3, 0xc8280aul);
	};
	// A frame that is only cleared; drawUntilShown repeats it until pick accepts a capture or its
	// limit runs out.
	const auto draw = [&]
	{
		ASSERT_TRUE(driver->beginScene(true, true, colour));
		ASSERT_TRUE(driver->endScene());
	};
	const onscreen::WindowImage shot =
	    onscreen::drawUntilShown(display, device->getWindowId(), 0, 0, 160, 120, draw, pick, 100);
	// An empty image is treated as a failure to capture a matching frame.
	ASSERT_FALSE(shot.empty());
	EXPECT_EQ(seen, std::vector<unsigned long>(3, 0xc8280aul));
	XCloseDisplay(display);
}

TEST_F(WindowedDevice, InputReachesListenersInPriorityOrderUntilConsumed)
{
	std::vector<std::string> order;
	SmartPointer<RecordingListener> low(new RecordingListener(&order, "-1"));
	SmartPointer<RecordingListener> zero(new RecordingListener(&order, "0"));
	SmartPointer<RecordingListener> one(new RecordingListener(&order, "1", CEventInputMouseLeftDown::TypeId));
	SmartPointer<RecordingListener> two(new RecordingListener(&order, "2"));
	// The listeners are added out of order, yet delivery runs from priority -1 upwards. The
	// listener at 1 consumes left presses, so the press stops there and listener 2 never sees it.
	device->addEventListener(two.get(), 2);
	device->addEventListener(zero.get(), 0);
	device->addEventListener(one.get(), 1);
	device->addEventListener(low.get(), -1);

	// Posted into the library device; drainMessages then dispatches it to the engine's listeners.
	device->getLibraryDevice()->postEventFromUser(mouseEvent(irr::EMIE_LMOUSE_PRESSED_DOWN, 10, 20));
	device->drainMessages();
	EXPECT_EQ((std::vector<std::string>{"-1", "0", "1"}), order);
	EXPECT_EQ(10, one->lastX);
	EXPECT_EQ(20, one->lastY);
	// The press alone raises the shared capture count to 1; the release below brings it back to 0.
	EXPECT_EQ(1, CLinuxDevice::getCaptureCount());

	order.clear();
	irr::SEvent key{};
	key.EventType = irr::EET_KEY_INPUT_EVENT;
	key.KeyInput.Key = irr::KEY_LEFT;
	key.KeyInput.PressedDown = true;
	key.KeyInput.Shift = true;
	device->getLibraryDevice()->postEventFromUser(key);
	device->getLibraryDevice()->postEventFromUser(mouseEvent(irr::EMIE_LMOUSE_LEFT_UP, -4, 30));
	device->drainMessages();
	// Neither the key nor the release is consumed, so each passes through all four listeners in
	// priority order.
	EXPECT_EQ((std::vector<std::string>{"-1", "0", "1", "2", "-1", "0", "1", "2"}), order);
	// 37 is the library's KEY_LEFT code as the listener records it.
	EXPECT_EQ(37, two->lastKey);
	EXPECT_TRUE(two->lastShift);
	EXPECT_EQ(CEventInputMouseLeftUp::TypeId, two->ids.back());
	EXPECT_EQ(-4, two->lastX);
	EXPECT_EQ(0, CLinuxDevice::getCaptureCount());
}

TEST_F(WindowedDevice, WheelNotchesPassThrough)
{
	SmartPointer<RecordingListener> listener(new RecordingListener());
	device->addEventListener(listener.get(), 0);
	irr::SEvent wheel = mouseEvent(irr::EMIE_MOUSE_WHEEL, 3, 4);
	// A wheel event of -1 notch, which must reach the engine event unchanged.
	wheel.MouseInput.Wheel = -1.0f;
	device->getLibraryDevice()->postEventFromUser(wheel);
	device->drainMessages();
	ASSERT_EQ(1, listener->count(CEventInputMouseWheel::TypeId));
	EXPECT_FLOAT_EQ(-1.0f, listener->lastWheel);
}

TEST_F(WindowedDevice, ConsumedCloseBoxKeepsTheWindow)
{
	LogCapture log;
	SmartPointer<RecordingListener> keeper(new RecordingListener(nullptr, "", CEventSystemFlowCloseRequest::TypeId));
	device->addEventListener(keeper.get(), 0);
	pressCloseBox();
	// The request travels through the X server, so the test pumps with waiting allowed, up to 100
	// times, until the keeper has seen it.
	for (int i = 0; i < 100 && keeper->count(CEventSystemFlowCloseRequest::TypeId) == 0; ++i)
		device->pump(true);
	EXPECT_EQ(1, keeper->count(CEventSystemFlowCloseRequest::TypeId));
	EXPECT_TRUE(log.contains("SC_CLOSE command received", 0));
	EXPECT_TRUE(device->hasWindow());
	// The library device's own run still returns true, so consuming the request left the window
	// and the library running.
	EXPECT_TRUE(device->getLibraryDevice()->run()) << "the library device still runs";
	EXPECT_EQ(0, keeper->count(CEventSystemFlowDestroy::TypeId));
}

TEST_F(WindowedDevice, CloseBoxWithoutObjectionDestroysTheWindowAndEndsTheLoop)
{
	SmartPointer<RecordingListener> listener(new RecordingListener());
	device->addEventListener(listener.get(), 0);
	pressCloseBox();
	// run handles the close request and then the destroy, and ends: each event arrives once, the
	// window is gone and the device has stopped.
	device->run();
	EXPECT_EQ(1, listener->count(CEventSystemFlowCloseRequest::TypeId));
	EXPECT_EQ(1, listener->count(CEventSystemFlowDestroy::TypeId));
	EXPECT_FALSE(device->hasWindow());
	EXPECT_FALSE(device->isRunning());
}

TEST_F(WindowedDevice, CursorControlFollowsTheWindowPointer)
{
	CursorControl* cursor = device->getCursorControl();
	ASSERT_NE(nullptr, cursor);
	// Moving the pointer and calling update makes getPosition report the new window coordinates.
	cursor->setPosition({40, 30});
	cursor->update();
	EXPECT_EQ(irr::core::position2di(40, 30), cursor->getPosition());
}

TEST_F(WindowedDevice, RecreatingTheDeviceKeepsTheCursorControlAndMakesANewWindow)
{
	CursorControl* cursor = device->getCursorControl();
	unsigned long oldWindow = device->getWindowId();
	DeviceCreationParameters p = device->getCreationParameters();
	p.windowWidth = 200;
	p.windowHeight = 100;
	// A setting of the driver itself: the window alone could not take it.
	p.vsync = !p.vsync;
	// Because vsync changed, setCreationParameters builds a new window, but the cursor control
	// object is kept.
	LogCapture log;
	ASSERT_TRUE(device->setCreationParameters(p)) << log.dump();
	EXPECT_EQ(cursor, device->getCursorControl());
	EXPECT_NE(0ul, device->getWindowId()) << log.dump();
	(void)oldWindow; // the X server may hand out the freed id again
	// The new driver reports the requested 200 by 100.
	EXPECT_EQ(irr::core::dimension2du(200, 100), device->getVideoDriver()->getScreenSize());
}

// Full screen is the window covering the screen, switched in place: the driver and every texture on it stay
// and still draw, the listeners hear of the new size (and of no reset), and the window comes back to its
// size in the middle of the screen.
TEST_F(WindowedDevice, FullScreenCoversTheScreenAndBackKeepingTheDriverAndItsTextures)
{
	Display* display = openTestDisplay();
	ASSERT_NE(nullptr, display);
	const int screenWidth = DisplayWidth(display, DefaultScreen(display));
	const int screenHeight = DisplayHeight(display, DefaultScreen(display));
	irr::video::IVideoDriver* driver = device->getVideoDriver();
	// An 8 by 8 texture in the clear colour is made once, before any switch, so each step shows it
	// still draws on the same driver.
	irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(8, 8));
	ASSERT_NE(nullptr, image);
	image->fill(irr::video::SColor(255, 200, 40, 10));
	irr::video::ITexture* texture = driver->addTexture("picture", image);
	image->drop();
	ASSERT_NE(nullptr, texture);
	SmartPointer<RecordingListener> listener(new RecordingListener());
	device->addEventListener(listener.get(), 0);

	struct Step
	{
		bool fullscreen;
		int width, height, x, y;
	};
	// Full screen, back to windowed, then full screen again. When windowed, the window is centred:
	// on a 1024 by 768 screen it sits at (432, 324).
	const Step steps[] = {{true, screenWidth, screenHeight, 0, 0},
	                      {false, 160, 120, (screenWidth - 160) / 2, (screenHeight - 120) / 2},
	                      {true, screenWidth, screenHeight, 0, 0}};
	for (const Step& step : steps)
	{
		SCOPED_TRACE(step.fullscreen ? "full screen" : "windowed");
		listener->ids.clear();
		DeviceCreationParameters p = device->getCreationParameters();
		// Each step requests 160 by 120; in full screen the window takes the screen's size
		// instead.
		p.windowWidth = 160;
		p.windowHeight = 120;
		p.fullscreen = step.fullscreen;
		LogCapture log;
		ASSERT_TRUE(device->setCreationParameters(p)) << log.dump();
		// A switch must not log any warning or error.
		EXPECT_EQ(0u, log.problemCount()) << log.dump();
		EXPECT_EQ(step.fullscreen, device->isFullscreen());
		EXPECT_EQ(step.fullscreen, device->getCursorControl()->isFullscreen());
		// The driver is the same object, not a new one. Only the video-driver-created event
		// reaches the listener, with none of the reset events that a null-driver recreation posts.
		ASSERT_EQ(driver, device->getVideoDriver());
		EXPECT_EQ(irr::core::dimension2du(step.width, step.height), driver->getScreenSize());
		EXPECT_EQ(std::vector<int>{CEventDeviceVideoDriverCreated::TypeId}, listener->ids);

		XWindowAttributes attributes;
		ASSERT_TRUE(XGetWindowAttributes(display, device->getWindowId(), &attributes));
		int x = -1, y = -1;
		Window child = 0;
		// The window's origin in root coordinates, compared with the step's expected corner.
		XTranslateCoordinates(display, device->getWindowId(), attributes.root, 0, 0, &x, &y, &child);
		EXPECT_EQ(step.width, attributes.width);
		EXPECT_EQ(step.height, attributes.height);
		EXPECT_EQ(step.x, x);
		EXPECT_EQ(step.y, y);

		// The picture made before the first switch fills the window's far corner.
		const auto draw = [&]
		{
			ASSERT_TRUE(driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0)));
			// Stretches the whole 8 by 8 texture over the full window.
			driver->draw2DImage(texture, irr::core::recti(0, 0, step.width, step.height), irr::core::recti(0, 0, 8, 8));
			ASSERT_TRUE(driver->endScene());
		};
		const auto corner = [&](const onscreen::WindowImage& shot)
		{ return onscreen::coloursNear(shot.at(step.width - 2, step.height - 2), 0xc8280aul, 8); };
		const onscreen::WindowImage shot =
		    onscreen::drawUntilShown(display, device->getWindowId(), 0, 0, step.width, step.height, draw, corner, 100);
		ASSERT_FALSE(shot.empty());
		EXPECT_TRUE(corner(shot)) << std::hex << shot.at(step.width - 2, step.height - 2);
	}
	// The texture is still found under its name after all three switches.
	EXPECT_EQ(texture, driver->getTexture("picture"));
	XCloseDisplay(display);
}

TEST_F(WindowedDevice, VideoModesHoldTheDesktopOfTheDisplay)
{
	Display* display = openTestDisplay();
	ASSERT_NE(nullptr, display);
	const VideoModeList* modes = device->getVideoModeList();
	ASSERT_NE(nullptr, modes);
	// The desktop mode must match the size of the display's default screen.
	EXPECT_EQ(DisplayWidth(display, DefaultScreen(display)), modes->desktop.width);
	EXPECT_EQ(DisplayHeight(display, DefaultScreen(display)), modes->desktop.height);
	EXPECT_GT(modes->getModeCount(), 0);
	XCloseDisplay(display);
}

TEST_F(WindowedDevice, WindowOpensCentredOnTheScreen)
{
	Display* display = openTestDisplay();
	ASSERT_NE(nullptr, display);
	const Window window = device->getWindowId();
	int x = -1;
	int y = -1;
	Window child = 0;
	ASSERT_TRUE(XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child));
	// The test display has no window manager, so there is no frame around the window.
	EXPECT_EQ((DisplayWidth(display, DefaultScreen(display)) - 160) / 2, x);
	EXPECT_EQ((DisplayHeight(display, DefaultScreen(display)) - 120) / 2, y);
	XCloseDisplay(display);
}

// The test display's server has no gamma ramps (no XFree86 video mode extension): both calls
// report failure, and asking leaves the window working.
TEST_F(WindowedDevice, GammaWithoutScreenRampsReportsFailure)
{
	Display* display = openTestDisplay();
	ASSERT_NE(nullptr, display);
	int opcode = 0, event = 0, error = 0;
	// Checked on a separate connection before the device is asked, so a display that has ramps is
	// skipped and its gamma is never changed.
	const bool hasRamps = XQueryExtension(display, "XFree86-VidModeExtension", &opcode, &event, &error);
	XCloseDisplay(display);
	if (hasRamps)
		GTEST_SKIP() << "the display has gamma ramps; its gamma is not changed by tests";

	LogCapture log;
	// Both calls return false. getGammaRamp still writes 0 to brightness and contrast, which start
	// at 5 to show they were written.
	EXPECT_FALSE(device->setGammaRamp(1.0f, 1.0f, 1.0f, 0.0f, 0.0f));
	float red = 5.0f, green = 5.0f, blue = 5.0f, brightness = 5.0f, contrast = 5.0f;
	EXPECT_FALSE(device->getGammaRamp(red, green, blue, brightness, contrast));
	EXPECT_EQ(0.0f, brightness);
	EXPECT_EQ(0.0f, contrast);
	// This failure is expected and must not be logged as a problem.
	EXPECT_EQ(0u, log.problemCount()) << log.dump();
	EXPECT_TRUE(device->hasWindow());
}
