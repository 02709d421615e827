/*
 * Checks what the game application's start-up sets up on the stub device: the settings it writes,
 * the display parameters read from the common profile, the scene managers bound to their
 * schedulers, the first scene, the sound groups, the profile defaults and volumes, and what
 * shutdown releases. NullDriverApplication lets init run without a display by replacing the driver
 * the profile chose, after recording it. UpdateProbe listens at chosen priorities to show where
 * the game's own listeners sit in the device's order. The fixture creates a fresh application for
 * each test, and TearDown undoes it so that no test's application or active profile carries into
 * the next.
 */
#include "GameTestSupport.h"

#include "app/GGameApplication.h"
#include "audio/CSoundManager.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "core/SystemFlowEvents.h"
#include "core/TaskScheduler.h"
#include "data/GAchievements.h"
#include "data/GComicsConfiguration.h"
#include "data/GLevelScores.h"
#include "data/GLogosList.h"
#include "device/CDeviceStub.h"
#include "device/IDevice.h"
#include "scene/SceneManager.h"
#include "scene/SceneNode.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// The application on the device's null driver, so start-up needs no display.
class NullDriverApplication : public GGameApplication
{
protected:
	// Calls the base first, so creationParameters hold the driver the profile asked for. It
	// records that driver for the tests, then sets it to 0 so that start-up opens no window.
	void readDisplaySettings(const CProfile* commonProfile) override
	{
		GGameApplication::readDisplaySettings(commonProfile);
		seenDriverType = creationParameters.driverType;
		creationParameters.driverType = 0;
	}

public:
	// Stays -1 until readDisplaySettings has run, so a test can tell whether it was called.
	int seenDriverType = -1;
};

// Looks at the application and its schedulers while an update passes its place in the listener list.
class UpdateProbe : public EventReceiver
{
public:
	explicit UpdateProbe(const GGameApplication* application) : application(application)
	{
		// Only system-flow events reach the probe; onEvent then keeps just the updates.
		mask = EventCategorySystemFlow;
	}

	// Pushes to all three vectors on the same update, so their indexes line up. Returning false
	// lets the update go on to later listeners, including the schedulers.
	bool onEvent(CEvent* event) override
	{
		if (event->typeId() == CEventSystemFlowUpdate::TypeId)
		{
			frameTimes.push_back(application->frameTime);
			uiTimes.push_back(application->uiScheduler->getTime());
			worldTimes.push_back(application->worldScheduler->getTime());
		}
		return false;
	}

	// Not owned: the application must outlive the probe's registration.
	const GGameApplication* application;
	std::vector<int> frameTimes;
	std::vector<double> uiTimes;
	std::vector<double> worldTimes;
};

class GameApplicationStartup : public testing::Test
{
protected:
	void SetUp() override
	{
		// The stub's extras (settings, steps, listener count) are what the tests read; the fatal
		// assert stops a test on any other device.
		device = dynamic_cast<CDeviceStub*>(getDevice());
		ASSERT_NE(device, nullptr);
		application = new NullDriverApplication();
	}

	// Shutdown comes before drop so the listeners leave the device first. Clearing the active
	// profile keeps one set by a test from reaching the next.
	void TearDown() override
	{
		if (application)
		{
			application->shutdown();
			application->drop();
		}
		CProfileManager::instance()->setActiveProfile(-1);
	}

	// Init finds its scenes through the working folder, which is the source tree only while init
	// runs; FailsWithoutTheFirstScene shows that init fails in a folder without them.
	bool startInSourceTree()
	{
		ScopedWorkingFolder inSource(sourceDir());
		return application->init();
	}

	GameDataFolders folders;
	CDeviceStub* device = nullptr;
	NullDriverApplication* application = nullptr;
};
} // namespace

TEST_F(GameApplicationStartup, ConfiguresTheEngineAndShowsTheLogos)
{
	LogCapture log;
	ASSERT_TRUE(startInSourceTree()) << log.dump();
	EXPECT_EQ(gGameApplication, application);

	const std::pair<const char*, const wchar_t*> settings[] = {
	    {"PublisherName", L"Pellwick"},
	    {"TitleName", L"Verandel"},
	    {"TitleCaption", L"Verandel"},
	    {"AssetsCryptKey", L"qwhtrz7e2k5518301)#~#4412pm93vnexlkcuehtkrgbnr8pm3p5x7klqaf"},
	    {"AssetsFolder", L"assets"},
	};
	for (const auto& [key, value] : settings)
		EXPECT_EQ(device->getSetting(key), irr::core::stringw(value)) << key;
	EXPECT_EQ(device->getSetting("AssetsCryptKey").size(), 59u);
	// Equal minimum and maximum steps of 10.
	EXPECT_EQ(device->minStep, 10u);
	EXPECT_EQ(device->maxStep, 10u);

	// The default profile asks for the first driver slot, which opens OpenGL here.
	EXPECT_EQ(application->seenDriverType, 1);
	EXPECT_EQ(application->creationParameters.windowWidth, 1024);
	EXPECT_EQ(application->creationParameters.windowHeight, 768);
	EXPECT_EQ(application->creationParameters.colorBits, 32);
	EXPECT_EQ(application->creationParameters.depthBits, 16);
	EXPECT_TRUE(application->creationParameters.fullscreen);
	EXPECT_TRUE(application->creationParameters.vsync);
	EXPECT_TRUE(application->creationParameters.useDesktopResolution);

	ASSERT_NE(application->uiSceneManager, nullptr);
	ASSERT_NE(application->worldSceneManager, nullptr);
	EXPECT_EQ(application->uiSceneManager->getScheduler(), application->uiScheduler);
	EXPECT_EQ(application->worldSceneManager->getScheduler(), application->worldScheduler);
	EXPECT_TRUE(application->uiSceneManager->sortingEnabled);
	EXPECT_TRUE(application->worldSceneManager->sortingEnabled);
	// The world scene manager sits 4000 units back along Z.
	EXPECT_FLOAT_EQ(application->worldSceneManager->getPosition().Z, -4000.0f);

	SceneNode* top = application->uiSceneManager->getTopScene();
	ASSERT_NE(top, nullptr);
	EXPECT_EQ(getStringById(top->getName()), "LogosScene");
	EXPECT_EQ(log.problemCount(), 0u) << log.dump();
}

TEST_F(GameApplicationStartup, ListensAheadOfContentAndSchedulers)
{
	ASSERT_TRUE(startInSourceTree());
	// Probes at the priorities between and after the game's own listeners.
	SmartPointer<UpdateProbe> betweenContentAndSchedulers(new UpdateProbe(application));
	SmartPointer<UpdateProbe> afterSchedulers(new UpdateProbe(application));
	// Priority 1 sees the update's frame time of 10 while both scheduler times are unchanged;
	// priority 3 sees both advanced by 10. So the application's listener runs before 1, and the
	// schedulers run between 1 and 3.
	device->addEventListener(betweenContentAndSchedulers.get(), 1);
	device->addEventListener(afterSchedulers.get(), 3);

	const double uiBefore = application->uiScheduler->getTime();
	const double worldBefore = application->worldScheduler->getTime();
	// The assertions read the probes right after this call, so the update is expected to be
	// delivered before postEvent returns.
	device->postEvent(new CEventSystemFlowUpdate(10));
	device->removeEventListener(betweenContentAndSchedulers.get());
	device->removeEventListener(afterSchedulers.get());

	ASSERT_EQ(betweenContentAndSchedulers->frameTimes.size(), 1u);
	EXPECT_EQ(betweenContentAndSchedulers->frameTimes[0], 10);
	EXPECT_EQ(betweenContentAndSchedulers->uiTimes[0], uiBefore);
	EXPECT_EQ(betweenContentAndSchedulers->worldTimes[0], worldBefore);
	ASSERT_EQ(afterSchedulers->uiTimes.size(), 1u);
	EXPECT_EQ(afterSchedulers->uiTimes[0], uiBefore + 10);
	EXPECT_EQ(afterSchedulers->worldTimes[0], worldBefore + 10);
}

TEST_F(GameApplicationStartup, SetsUpTheThreeSoundGroups)
{
	ASSERT_TRUE(startInSourceTree());
	CSoundManager* sounds = device->getSoundManager();
	ASSERT_NE(sounds, nullptr);
	struct Expected
	{
		int group, fadeOut, fadeIn, maxInstances;
	};
	// Group 1, the only one with a fade-in and a single instance, takes the music volume in
	// AppliesThePlayersVolumes; groups 0 and 2 take the effects volume.
	for (const Expected& e : {Expected{0, 1000, 0, 8}, Expected{1, 1000, 2000, 1}, Expected{2, 1000, 0, 16}})
	{
		const SoundGroupSettings& s = sounds->getGroupSettings(e.group);
		EXPECT_EQ(s.limitPolicy, SoundGroupSettings::FadeOutOldest) << e.group;
		EXPECT_EQ(s.fadeOutMs, e.fadeOut) << e.group;
		EXPECT_EQ(s.fadeInMs, e.fadeIn) << e.group;
		EXPECT_EQ(s.maxInstances, e.maxInstances) << e.group;
	}
}

TEST_F(GameApplicationStartup, DeclaresProfileDefaults)
{
	ASSERT_TRUE(startInSourceTree());
	CProfileManager* profiles = CProfileManager::instance();
	const CProfile* common = profiles->getCommonProfile();
	EXPECT_TRUE(common->getBool("FullScreen"));
	EXPECT_FALSE(common->getBool("WindowsCursor"));
	EXPECT_TRUE(common->getBool("VSync"));
	EXPECT_EQ(common->getInt("AntiAlias"), 0);
	EXPECT_EQ(common->getInt("VideoDriver"), 1);

	ASSERT_TRUE(profiles->addProfile(L"Tester"));
	const CProfile* player = profiles->findProfile(L"Tester");
	ASSERT_NE(player, nullptr);
	EXPECT_TRUE(player->getBool("SoundOn"));
	EXPECT_FLOAT_EQ(player->getFloat("MusicVolume"), 50.0f);
	EXPECT_EQ(player->getInt("MaxUnlockedLevelIndex"), -1);
	EXPECT_TRUE(player->getBool("ShowFinalCredits"));
	// A new player profile holds 19 keys.
	EXPECT_EQ(player->getCount(), 19);
	// Removes the profile just added, which is the last one, so the shared manager is as before.
	profiles->removeProfile(profiles->getProfileCount() - 1);
}

TEST_F(GameApplicationStartup, AppliesThePlayersVolumes)
{
	ASSERT_TRUE(startInSourceTree());
	CProfileManager* profiles = CProfileManager::instance();
	ASSERT_TRUE(profiles->addProfile(L"Listener"));
	const int index = profiles->getProfileCount() - 1;
	CProfile* player = profiles->getProfile(index);
	profiles->setActiveProfile(index);
	CSoundManager* sounds = device->getSoundManager();

	struct Case
	{
		bool soundOn, musicOn;
		float soundVolume, musicVolume;
		float effects, music;
	};
	// Volumes on a 0 to 100 scale become 0 to 1, and a switched-off kind gives 0 whatever its
	// volume: in the second case music is off at 50, so group 1 reads 0.0, while sound at 80 reads
	// 0.8.
	for (const Case& c : {Case{true, true, 50.0f, 50.0f, 0.5f, 0.5f}, Case{true, false, 80.0f, 50.0f, 0.8f, 0.0f},
	                      Case{false, true, 80.0f, 30.0f, 0.0f, 0.3f}})
	{
		player->setBool("SoundOn", c.soundOn);
		player->setBool("MusicOn", c.musicOn);
		player->setFloat("SoundVolume", c.soundVolume);
		player->setFloat("MusicVolume", c.musicVolume);
		application->applySoundSettings();
		EXPECT_FLOAT_EQ(sounds->getGroupVolume(0), c.effects);
		EXPECT_FLOAT_EQ(sounds->getGroupVolume(2), c.effects);
		EXPECT_FLOAT_EQ(sounds->getGroupVolume(1), c.music);
	}
	profiles->removeProfile(index);
}

TEST_F(GameApplicationStartup, FailsWithoutTheFirstScene)
{
	// The folder holds no game data, so the first scene cannot load.
	ScopedWorkingFolder nowhere(folders.folder().path());
	EXPECT_FALSE(application->init());
}

TEST_F(GameApplicationStartup, ShutdownLetsGoOfTheEngine)
{
	const int listenersBefore = device->getListenerCount();
	ASSERT_TRUE(startInSourceTree());
	EXPECT_GT(device->getListenerCount(), listenersBefore);
	application->shutdown();
	EXPECT_EQ(gGameApplication, nullptr);
	EXPECT_EQ(application->uiSceneManager, nullptr);
	EXPECT_EQ(device->getListenerCount(), listenersBefore);
	// Updates after shutdown reach nothing of the game.
	device->postEvent(new CEventSystemFlowUpdate(10));
}

TEST(GameApplicationDriver, MapsTheProfilesVideoDriver)
{
	// Settings 1 to 3 map to themselves; anything else, here 0, 7 and -1, falls back to 1.
	const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {7, 1}, {-1, 1}};
	for (const auto& [setting, driver] : cases)
		EXPECT_EQ(GGameApplication::driverTypeForSetting(setting), driver) << setting;
}

TEST(GameApplicationEvents, LogsCloseRequestsAndFocusWithoutTakingThem)
{
	// The level's group is not paused beforehand, whatever ran before.
	ScopedUnpausedSoundGroups unpaused;
	// Built without init: onEvent is called on a bare application.
	SmartPointer<GGameApplication> application(new GGameApplication());
	LogCapture log;
	CEventSystemFlowCloseRequest close;
	CEventSystemFlowWindowActivate inactive(false);
	// Both events are logged but return false, so other listeners still get them.
	EXPECT_FALSE(application->onEvent(&close));
	EXPECT_FALSE(application->onEvent(&inactive));
	EXPECT_TRUE(log.contains("CEventSystemFlowCloseRequest event received", 0));
	EXPECT_TRUE(log.contains("Window focus", 0));
	// Losing focus pauses group 1 but not group 2; activation unpauses group 1 again.
	EXPECT_TRUE(getDevice()->getSoundManager()->getGroupSettings(1).paused);
	EXPECT_FALSE(getDevice()->getSoundManager()->getGroupSettings(2).paused);
	CEventSystemFlowWindowActivate active(true);
	application->onEvent(&active);
	EXPECT_FALSE(getDevice()->getSoundManager()->getGroupSettings(1).paused);
}

TEST_F(GameApplicationStartup, ReadsTheLogosAndTheCurrentPlayersAchievements)
{
	// Before init the lists are empty and counter 0 reads 1.
	EXPECT_EQ(application->logosList->getLogoCount(), 0u);
	EXPECT_EQ(application->levelScores->size(), 0u);
	EXPECT_EQ(application->comicsConfiguration->size(), 0u);
	EXPECT_EQ(application->achievements->getCounter(0), 1);
	{
		// A separate manager writes and saves the player, so init has to read them from the saved
		// profiles.
		CProfileManager manager;
		manager.loadProfiles();
		ASSERT_TRUE(manager.addProfile(L"Dora"));
		manager.setActiveProfile(manager.getProfileCount() - 1);
		// Each field of the semicolon-separated list is read as one counter: index 0 becomes 4 and
		// index 4 becomes 12.
		manager.getActiveProfile()->setString("AchievementsProgress", "4;1;0;0;12");
		ASSERT_TRUE(manager.saveProfiles());
	}
	ASSERT_TRUE(startInSourceTree());
	// Init made a player active, and the achievements are read from that player.
	ASSERT_NE(CProfileManager::instance()->getActiveProfile(), nullptr);
	EXPECT_EQ(application->achievements->getCounter(0), 4);
	EXPECT_EQ(application->achievements->getCounter(4), 12);
	EXPECT_GT(application->logosList->getLogoCount(), 0u);
}
