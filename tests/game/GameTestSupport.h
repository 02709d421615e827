#pragma once

#include "audio/CSoundManager.h"
#include "device/IDevice.h"
#include "engine/content/ProfileTestSupport.h"
#include "scene/SceneManager.h"
#include "support/TempDir.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// Every folder the game writes or locks (profiles, shared data, the single-instance lock) inside a
// fresh temporary folder for the life of the object, and the profile manager as empty as those
// folders: players an earlier test left in it would stand beside the ones read from them.
class GameDataFolders
{
public:
	GameDataFolders()
	    : home("HOME", temp.path()), userData("XDG_DATA_HOME", temp.file("user")),
	      commonRoot(CPosixFileSystem::commonDataRootVariable, temp.file("shared")), runtime("XDG_RUNTIME_DIR", temp.path()),
	      publisher("PublisherName", L"Pellwick"), title("TitleName", L"Verandel")
	{
	}

	// Writes the per-user profile file with these display options in the common profile.
	void writeDisplayOptions(bool fullScreen, bool vsync) const
	{
		CProfileManager manager;
		manager.getCommonProfileDefaults()->setBool("FullScreen", fullScreen);
		manager.getCommonProfileDefaults()->setBool("VSync", vsync);
		manager.getCommonProfileDefaults()->setBool("WindowsCursor", false);
		manager.getCommonProfileDefaults()->setInt("VideoDriver", 3);
		manager.loadProfiles();
		ASSERT_TRUE(manager.saveProfiles());
	}

	const TempDir& folder() const { return temp; }

private:
	ScopedEmptyProfiles profiles;
	TempDir temp;
	ScopedEnv home;
	ScopedEnv userData;
	ScopedEnv commonRoot;
	ScopedEnv runtime;
	ScopedSetting publisher;
	ScopedSetting title;
};

// The device's sound manager outlives every test: a play screen left covered keeps the level's
// group paused. Unpauses the master and the game's three groups for the life of the object, then
// puts back what they were.
class ScopedUnpausedSoundGroups
{
public:
	ScopedUnpausedSoundGroups()
	{
		for (size_t i = 0; sounds && i < kept.size(); ++i)
		{
			SoundGroupSettings& group = sounds->getGroupSettings(firstGroup + static_cast<int>(i));
			kept[i] = group;
			group.paused = false;
		}
	}
	~ScopedUnpausedSoundGroups()
	{
		for (size_t i = 0; sounds && i < kept.size(); ++i)
			sounds->getGroupSettings(firstGroup + static_cast<int>(i)) = kept[i];
	}
	ScopedUnpausedSoundGroups(const ScopedUnpausedSoundGroups&) = delete;
	ScopedUnpausedSoundGroups& operator=(const ScopedUnpausedSoundGroups&) = delete;

private:
	static constexpr int firstGroup = -1;
	CSoundManager* sounds = getDevice() ? getDevice()->getSoundManager() : nullptr;
	std::array<SoundGroupSettings, 4> kept;
};

// Changes the working folder for the life of the object.
class ScopedWorkingFolder
{
public:
	explicit ScopedWorkingFolder(const std::string& folder)
	{
		char buffer[4096];
		if (getcwd(buffer, sizeof(buffer)))
			previous = buffer;
		changed = chdir(folder.c_str()) == 0;
	}
	~ScopedWorkingFolder()
	{
		if (changed && !previous.empty())
			(void)!chdir(previous.c_str());
	}
	ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
	ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
	std::string previous;
	bool changed = false;
};

// The source tree: from the test environment, else from where this header lies.
inline std::string sourceDir()
{
	if (const char* dir = std::getenv("TEST_SOURCE_DIR"))
		return dir;
	const std::string header = __FILE__;
	return header.substr(0, header.rfind("/tests/game/"));
}

// The build tree: from the test environment, else the folder above the test program's.
inline std::string binaryDir()
{
	if (const char* dir = std::getenv("TEST_BINARY_DIR"))
		return dir;
	char buffer[4096];
	const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
	std::string program(buffer, n > 0 ? static_cast<size_t>(n) : 0);
	program = program.substr(0, program.rfind('/'));
	return program.substr(0, program.rfind('/'));
}

// How many scenes of the class the manager holds open.
template <class Scene> int openScenesOf(const SceneManager& manager)
{
	int open = 0;
	for (irr::u32 i = 0; i < manager.getChildren().size(); ++i)
		open += nodeCast<Scene>(manager.getChildren()[i]) ? 1 : 0;
	return open;
}
