#pragma once

#include "core/Singleton.h"

class CSoundManager;

// What the node library asks of the device's audio: its sound manager. The device implements it and is
// the process-wide one while it lives; callers ask peek() and play nothing when there is none.
class IDeviceAudio
{
public:
	// The live device's audio, or null.
	static IDeviceAudio* peek() { return Singleton<IDeviceAudio>::peek(); }

	virtual CSoundManager* getSoundManager() const = 0;

protected:
	~IDeviceAudio() = default;
};
