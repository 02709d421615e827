/*
 * Drives a null-driver Linux device by feeding window messages straight into its windowProc, with
 * no window or display, and checks what reaches one recording listener, the mouse capture count,
 * the log and the device's own state. The fixture builds a fresh device and listener for every
 * test and drops both afterwards. The ConsumedClose subclass changes only which event id the
 * listener consumes. The last three tests make their own devices to check new creation parameters,
 * a driver type with no driver, and URL opening.
 */
#include "LinuxDeviceTestSupport.h"
#include "core/CTimer.h"
#include "core/SmartPointer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <irrlicht/IVideoDriver.h>

namespace
{
// A null-driver device (no window, no display) with one listener that sees everything.
class MessageTable : public testing::Test
{
protected:
	// SetUp runs after construction, so the virtual consumeId call here already dispatches to a
	// subclass such as ConsumedClose; in a constructor it would not.
	void SetUp() override
	{
		device = new TestLinuxDevice(nullDriverParameters());
		// The listener records every event at priority 0 and consumes whatever event id consumeId
		// returns.
		listener = new RecordingListener(nullptr, "all", consumeId());
		device->addEventListener(listener, 0);
	}
	void TearDown() override
	{
		listener->drop();
		device->drop();
	}
	virtual int consumeId() const { return -1; }

	// Calls the window procedure directly, bypassing any queue, and returns its result so tests
	// can check the 0 or DefaultProcessing answers.
	long send(const WindowMessage& m) { return device->windowProc(m); }

	TestLinuxDevice* device = nullptr;
	RecordingListener* listener = nullptr;
};

using M = WindowMessageType;
} // namespace

TEST_F(MessageTable, NullDriverDeviceHasDriverButNoWindow)
{
	// With the null driver there is a video driver but neither a window nor a cursor control, the
	// setting the later setCreationParameters test depends on.
	EXPECT_NE(nullptr, device->getVideoDriver());
	EXPECT_FALSE(device->hasWindow());
	EXPECT_EQ(nullptr, device->getCursorControl());
	EXPECT_FALSE(device->isWindowMinimized());
	EXPECT_FALSE(device->getVersionText().empty());
}

TEST_F(MessageTable, CaptureCountFollowsPressesAndReleases)
{
	struct Step
	{
		WindowMessageType type;
		int countAfter;
	};
	// Each press adds one capture and each release takes one away. A release at zero leaves zero:
	// the middle release comes when the count is already 0 and it stays 0, so the following middle
	// press makes it 1.
	const Step steps[] = {{M::LeftButtonDown, 1}, {M::RightButtonDown, 2}, {M::LeftButtonUp, 1},
	                      {M::RightButtonUp, 0},  {M::MiddleButtonUp, 0},  {M::MiddleButtonDown, 1}};
	for (const Step& step : steps)
	{
		send(WindowMessage::mouse(step.type, 3, 4));
		// The count is read through a static accessor on CLinuxDevice, not from this device; a
		// failure prints the message type as a number.
		EXPECT_EQ(step.countAfter, CLinuxDevice::getCaptureCount()) << static_cast<int>(step.type);
	}
	// Losing the capture (focus went elsewhere) resets the count with the next message.
	send(WindowMessage::mouse(M::CaptureLost, 0, 0));
	send(WindowMessage::mouse(M::MouseMove, 1, 1));
	EXPECT_EQ(0, CLinuxDevice::getCaptureCount());
}

TEST_F(MessageTable, MouseMessagesBecomeEventsWithSignedCoordinates)
{
	// The press comes first so the move and release that follow happen with the left button held.
	// Their coordinates must arrive negative and unchanged.
	send(WindowMessage::mouse(M::LeftButtonDown, 5, 5));
	send(WindowMessage::mouse(M::MouseMove, -20, -7));
	EXPECT_EQ(CEventInputMouseMove::TypeId, listener->ids.back());
	EXPECT_EQ(-20, listener->lastX);
	EXPECT_EQ(-7, listener->lastY);
	send(WindowMessage::mouse(M::LeftButtonUp, -3, 2));
	EXPECT_EQ(CEventInputMouseLeftUp::TypeId, listener->ids.back());
	EXPECT_EQ(-3, listener->lastX);

	const std::pair<WindowMessageType, int> table[] = {{M::LeftButtonDown, CEventInputMouseLeftDown::TypeId},
	                                                   {M::RightButtonDown, CEventInputMouseRightDown::TypeId},
	                                                   {M::MiddleButtonDown, CEventInputMouseMiddleDown::TypeId},
	                                                   {M::LeftButtonUp, CEventInputMouseLeftUp::TypeId},
	                                                   {M::RightButtonUp, CEventInputMouseRightUp::TypeId},
	                                                   {M::MiddleButtonUp, CEventInputMouseMiddleUp::TypeId}};
	// Every button message returns 0 from windowProc, and its matching event is the last one the
	// listener saw.
	for (const auto& [type, id] : table)
	{
		EXPECT_EQ(0, send(WindowMessage::mouse(type, 1, 2)));
		EXPECT_EQ(id, listener->ids.back());
	}
}

TEST_F(MessageTable, WheelKeepsItsSignAndNeedsAnActiveWindow)
{
	// Both signs and a three-notch turn must reach the wheel event unchanged.
	for (float notches : {-1.0f, 1.0f, -3.0f})
	{
		send(WindowMessage::wheelTurn(10, 20, notches));
		EXPECT_EQ(CEventInputMouseWheel::TypeId, listener->ids.back());
		EXPECT_FLOAT_EQ(notches, listener->lastWheel);
	}
	// Once the application is deactivated, a wheel turn posts nothing: the listener's event count
	// is the same before and after.
	send(WindowMessage::activation(M::ActivateApp, false));
	size_t before = listener->ids.size();
	send(WindowMessage::wheelTurn(10, 20, 1.0f));
	EXPECT_EQ(before, listener->ids.size());
}

TEST_F(MessageTable, MouseMoveIsDroppedWhileMinimised)
{
	// A Minimized size message marks the window minimised, and the move after it posts no move
	// event at all.
	send(WindowMessage::size(WindowSizeType::Minimized, 0, 0));
	send(WindowMessage::mouse(M::MouseMove, 1, 1));
	EXPECT_EQ(0, listener->count(CEventInputMouseMove::TypeId));
}

TEST_F(MessageTable, KeyUpCarriesTheModifiersOfTheRelease)
{
	// After the type come the character, the key code, then the shift and control flags, as
	// lastShift and lastControl show below.
	send(WindowMessage::keyboard(M::KeyDown, 'A', 65, true, true));
	EXPECT_EQ(CEventInputKeyDown::TypeId, listener->ids.back());
	EXPECT_TRUE(listener->lastShift);
	EXPECT_EQ('A', listener->lastCharacter);
	// The release is sent with shift up and control down, and the key-up event reports those flags
	// rather than the ones from the press.
	send(WindowMessage::keyboard(M::KeyUp, 'a', 65, false, true));
	EXPECT_EQ(CEventInputKeyUp::TypeId, listener->ids.back());
	EXPECT_FALSE(listener->lastShift);
	EXPECT_TRUE(listener->lastControl);
}

TEST_F(MessageTable, ActivationMessagesPostTheirEventsAndLog)
{
	LogCapture log;
	// Each change sets isWindowActive and logs its own line. Deactivation and reactivation post
	// the same application-activate event, hence the count of 2.
	send(WindowMessage::activation(M::ActivateApp, false));
	EXPECT_FALSE(device->isWindowActive());
	EXPECT_TRUE(log.contains("Application deactivated.", 0));
	send(WindowMessage::activation(M::ActivateApp, true));
	EXPECT_TRUE(device->isWindowActive());
	EXPECT_TRUE(log.contains("Application activated.", 0));
	EXPECT_EQ(2, listener->count(CEventSystemFlowApplicationActivate::TypeId));
	// Activate, unlike ActivateApp, concerns the window and posts the window-activate event
	// instead.
	send(WindowMessage::activation(M::Activate, true));
	EXPECT_EQ(CEventSystemFlowWindowActivate::TypeId, listener->ids.back());
}

TEST_F(MessageTable, SystemCommandsAsTheWindowSystemWouldHandleThem)
{
	LogCapture log;
	// Screen saver and monitor power are answered with 0 and share one log line; Size comes back
	// as DefaultProcessing.
	EXPECT_EQ(0, send(WindowMessage::systemCommand(WindowCommand::ScreenSave)));
	EXPECT_EQ(0, send(WindowMessage::systemCommand(WindowCommand::MonitorPower)));
	EXPECT_TRUE(log.contains("SC_SCREENSAVE or SC_MONITORPOWER command received", 0));
	EXPECT_EQ(CLinuxDevice::DefaultProcessing, send(WindowMessage::systemCommand(WindowCommand::Size)));

	// The timer is started first, so a stopped timer afterwards can only come from the Move
	// command.
	device->getTimer()->start();
	send(WindowMessage::systemCommand(WindowCommand::Move));
	EXPECT_TRUE(log.contains("SC_MOVE command received", 0));
	EXPECT_TRUE(device->getTimer()->isStopped());
}

TEST_F(MessageTable, DestroyPostsTheEventThenQuitEndsTheLoop)
{
	LogCapture log;
	// Posted to the queue rather than sent, so it is handled inside run(). That pass posts the
	// destroy event once, and run returns true while the device stops running.
	device->postWindowMessage(WindowMessage{M::Destroy});
	EXPECT_TRUE(device->run());
	EXPECT_TRUE(log.contains("WM_DESTROY command received", 0));
	EXPECT_EQ(1, listener->count(CEventSystemFlowDestroy::TypeId));
	EXPECT_FALSE(device->isRunning());
}

TEST_F(MessageTable, CloseDeviceWithoutWindowStillEndsTheNextRun)
{
	// There is no window to destroy, yet closing must still make the next run end the device.
	device->closeDevice();
	EXPECT_TRUE(device->run());
	EXPECT_FALSE(device->isRunning());
}

TEST_F(MessageTable, MinimisedWindowMakesTheLoopWaitAndStopsTheTimer)
{
	// Minimised, the loop waits instead of updating or drawing. The checks need at least three
	// waits, a stopped timer and no update or draw event.
	device->quitAfterWaits = 3;
	device->postWindowMessage(WindowMessage::size(WindowSizeType::Minimized, 0, 0));
	device->run();
	EXPECT_GE(device->waits, 3);
	EXPECT_TRUE(device->getTimer()->isStopped());
	EXPECT_EQ(0, listener->count(CEventSystemFlowUpdate::TypeId));
	EXPECT_EQ(0, listener->count(CEventSystemFlowDraw::TypeId));
}

TEST_F(MessageTable, TinyResizeIsIgnoredAndOnlyLogged)
{
	LogCapture log;
	irr::core::dimension2du before = device->getVideoDriver()->getScreenSize();
	// The size message only marks a resize as pending; handleResize does the work and clears the
	// flag. A size of 1 by 300 is logged as ignored, and the driver keeps its screen size.
	send(WindowMessage::size(WindowSizeType::Restored, 1, 300));
	EXPECT_TRUE(device->isResizePending());
	device->handleResize();
	EXPECT_FALSE(device->isResizePending());
	EXPECT_TRUE(log.contains("Ignoring resize operation to (1 300)", 0));
	EXPECT_FALSE(log.contains("Resizing window (1 300)"));
	EXPECT_EQ(before, device->getVideoDriver()->getScreenSize());
}

TEST_F(MessageTable, ResizeOfAFixedWindowKeepsTheCreationSize)
{
	LogCapture log;
	// 640 by 480 is logged as a resize, yet the driver stays at 800 by 600, the size this test
	// expects from the creation parameters.
	send(WindowMessage::size(WindowSizeType::Restored, 640, 480));
	device->handleResize();
	EXPECT_TRUE(log.contains("Resizing window (640 480)", 0));
	EXPECT_EQ(irr::core::dimension2du(800, 600), device->getVideoDriver()->getScreenSize());
}

namespace
{
// Same fixture, but its listener consumes the close request, and the window procedure then keeps
// the device instead of destroying it.
class ConsumedClose : public MessageTable
{
protected:
	int consumeId() const override { return CEventSystemFlowCloseRequest::TypeId; }
};
} // namespace

TEST_F(ConsumedClose, ConsumedCloseRequestKeepsTheDevice)
{
	LogCapture log;
	EXPECT_EQ(0, send(WindowMessage::systemCommand(WindowCommand::Close)));
	EXPECT_TRUE(log.contains("SC_CLOSE command received", 0));
	EXPECT_EQ(0, listener->count(CEventSystemFlowDestroy::TypeId));
	// The next non-waiting pump returns None, so the consumed close left no quit behind.
	EXPECT_EQ(TestLinuxDevice::MessageResult::None, device->pump(false));
}

TEST(LinuxDevice, SetCreationParametersWorksWithoutCursorControlAndAnnouncesTheDriver)
{
	// The listener is added after the device is built, so it records only the events of the later
	// setCreationParameters call.
	SmartPointer<TestLinuxDevice> device(new TestLinuxDevice(nullDriverParameters()));
	SmartPointer<RecordingListener> listener(new RecordingListener());
	device->addEventListener(listener.get(), 0);
	DeviceCreationParameters p = nullDriverParameters();
	p.windowWidth = 320;
	p.windowHeight = 200;
	ASSERT_TRUE(device->setCreationParameters(p));
	// Exactly two events, in order: a device reset, then the video-driver-created event. The call
	// succeeds although the null driver has no cursor control.
	ASSERT_EQ(2u, listener->ids.size());
	EXPECT_EQ(CEventDeviceReset::TypeId, listener->ids[0]);
	EXPECT_EQ(CEventDeviceVideoDriverCreated::TypeId, listener->ids[1]);
	EXPECT_EQ(irr::core::dimension2du(320, 200), device->getVideoDriver()->getScreenSize());
}

TEST(LinuxDevice, UnknownDriverTypeGivesNoDriver)
{
	LogCapture log;
	DeviceCreationParameters p;
	// A driver type with no matching driver: the device is still built, has no video driver, and
	// logs the line checked below.
	p.driverType = 7;
	SmartPointer<TestLinuxDevice> device(new TestLinuxDevice(p));
	EXPECT_EQ(nullptr, device->getVideoDriver());
	EXPECT_TRUE(log.contains("Unable to create video driver of unknown type.", 2));
}

TEST(LinuxDevice, OpenUrlRefusesOptionLikeText)
{
	LogCapture log;
	SmartPointer<TestLinuxDevice> device(new TestLinuxDevice(nullDriverParameters()));
	// Text starting with dashes is refused, as is empty text. Both return false, and the refusal
	// is logged as "Unable to open URL".
	EXPECT_FALSE(device->openURL("--help"));
	EXPECT_FALSE(device->openURL(""));
	EXPECT_TRUE(log.contains("Unable to open URL", 1));
}
