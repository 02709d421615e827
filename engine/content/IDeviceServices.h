#pragma once

#include "core/Singleton.h"

#include <irrlicht/irrString.h>
#include <irrlicht/position2d.h>

class CDictionary;
class CTimer;
class EventReceiver;
class IFileSystem;
class TaskScheduler;

// What the content, scene and node code asks of the device: its settings, file system, dictionary and
// timer, scene task schedulers and their place among its listeners, and the cursor position. The device
// implements it and is the process-wide one while it lives; callers ask peek() and do without when there
// is none, so a file, node or scene alone never makes a device.
class IDeviceServices
{
public:
	// The live device's services, or null.
	static IDeviceServices* peek() { return Singleton<IDeviceServices>::peek(); }

	virtual irr::core::stringw getSetting(const char* key) const = 0;
	virtual IFileSystem* getFileSystem() const = 0;
	virtual CDictionary* getDictionary() const = 0;
	virtual CTimer* getTimer() const = 0;
	virtual TaskScheduler* createTaskScheduler() = 0;
	virtual bool addEventListener(EventReceiver* listener, int priority) = 0;
	virtual void removeEventListener(EventReceiver* listener) = 0;
	// False, position untouched, when there is no cursor.
	virtual bool getCursorPosition(irr::core::position2di& position) = 0;

protected:
	~IDeviceServices() = default;
};
