/*
 * Tests the options screen opened over a covered stage. Sound, music and both volumes live in the
 * active player's profile, while full screen and the cursor live in the common profile shared by
 * all players. Storage is checked by reloading the profiles, so each change must be written at the
 * moment of the press. Full screen on the null driver stays off, and a note says why. Back uses a
 * slide only over the main menu, and a fixture with a real audio device checks which cues the
 * controls start.
 */
#include "frontend/GOptionsScene.h"

#include "FrontendTestSupport.h"
#include "audio/CSoundCue.h"
#include "audio/CSoundManager.h"
#include "audio/SoundPack.h"
#include "content/AtlasTexture.h"
#include "content/AtlasTextureCollection.h"
#include "data/ProfileKeys.h"
#include "nodes/ButtonNode.h"
#include "nodes/SliderNode.h"
#include "nodes/TextNode.h"

using namespace frontendtest;

namespace
{
// Opens the screen through the stage's generic open helper with the options scene file.
class Options : public FrontendStage
{
protected:
	GOptionsScene* openOptions() { return open<GOptionsScene>(GOptionsScene::FileName); }

	// The state of each switch as the screen shows it, "1" on, "0" off, "-" missing:
	// sound, music, full screen, cursor.
	static std::string switches(const GOptionsScene* scene)
	{
		std::string text;
		// A scene with sound on, music off, a window and the cursor on gives "1001".
		for (const ButtonNode* button : {scene->getMuteSoundButton(), scene->getMuteMusicButton(),
		                                 scene->getFullscreenButton(), scene->getCursorButton()})
			text += button ? (GOptionsScene::isOn(button) ? "1" : "0") : "-";
		return text;
	}
};
} // namespace

TEST_F(Options, ShowsEachOptionFromItsOwnProfile)
{
	usePlayers({L"Ann", L"Bo"}, 1);
	CProfile* player = CProfileManager::instance()->getActiveProfile();
	player->setBool(ProfileKey::MusicOn, false);
	player->setFloat(ProfileKey::SoundVolume, 30.0f);
	player->setFloat(ProfileKey::MusicVolume, 80.0f);
	CProfile* common = CProfileManager::instance()->getCommonProfile();
	common->setBool(ProfileKey::FullScreen, false);
	common->setBool(ProfileKey::WindowsCursor, true);
	// Another player's options are not this player's.
	CProfileManager::instance()->getProfile(0)->setFloat(ProfileKey::SoundVolume, 5.0f);

	GOptionsScene* scene = openOptions();
	ASSERT_NE(scene, nullptr);
	// Full screen shows the mode in effect, not the stored choice.
	EXPECT_EQ(switches(scene), std::string("10") + (getDevice()->isFullscreen() ? "1" : "0") + "1");
	ASSERT_NE(scene->getSoundSlider(), nullptr);
	ASSERT_NE(scene->getMusicSlider(), nullptr);
	EXPECT_FLOAT_EQ(scene->getSoundSlider()->getValue(), 30.0f);
	EXPECT_FLOAT_EQ(scene->getMusicSlider()->getValue(), 80.0f);
	// The off state shows both the Off text and the red button template.
	EXPECT_EQ(scene->getMuteMusicButton()->getText(), irr::core::stringw(L"%Options_Off%"));
	EXPECT_EQ(getStringById(scene->getMuteMusicButton()->getTemplateName()), "Options_OnOffButtonRed");
}

TEST_F(Options, EachSwitchIsSavedInItsProfileAndTwoPressesRestoreIt)
{
	usePlayers({L"Ann", L"Bo"}, 0);
	struct Case
	{
		const char* key;
		bool common;
		// Member pointer to the getter, so each case fetches its own button from the same scene.
		ButtonNode* (GOptionsScene::*button)() const;
	};
	const Case cases[] = {
	    {ProfileKey::SoundOn, false, &GOptionsScene::getMuteSoundButton},
	    {ProfileKey::MusicOn, false, &GOptionsScene::getMuteMusicButton},
	    {ProfileKey::WindowsCursor, true, &GOptionsScene::getCursorButton},
	};
	GOptionsScene* scene = openOptions();
	ASSERT_NE(scene, nullptr);
	for (const Case& c : cases)
	{
		ButtonNode* button = (scene->*c.button)();
		ASSERT_NE(button, nullptr) << c.key;
		// Reads the case's key from the profile the case names, in any manager, so the live
		// profiles and reloaded ones are checked the same way.
		const auto stored = [&](const CProfileManager& profiles)
		{ return (c.common ? profiles.getCommonProfile() : profiles.getProfile(0))->getBool(c.key); };
		const bool before = stored(*CProfileManager::instance());
		EXPECT_EQ(GOptionsScene::isOn(button), before) << c.key;

		EXPECT_FALSE(press(scene, button));
		EXPECT_EQ(GOptionsScene::isOn(button), !before) << c.key;
		// The value is read back from storage, so the press itself must have saved it, not the
		// closing of the screen.
		EXPECT_EQ(stored(*reloadedProfiles()), !before) << c.key << ": saved at once";
		// The other player keeps the value; only display options are shared.
		const auto other = reloadedProfiles();
		// Only per-player keys are checked against player 1; a common key is shared, so player 1
		// sees the change too.
		if (!c.common)
		{
			EXPECT_EQ(other->getProfile(1)->getBool(c.key), before) << c.key;
		}

		// The second press brings back the first value, again as stored.
		press(scene, button);
		EXPECT_EQ(stored(*reloadedProfiles()), before) << c.key;
	}
}

// A press switches the device at once and saves the choice; the button shows the mode the device then
// has. The null driver has no window to cover the screen with, so full screen stays off and the note says
// why; the pictures loaded before are on the driver the device then has.
TEST_F(Options, FullScreenIsSwitchedAtOnceAndTheButtonShowsTheModeInEffect)
{
	usePlayers({L"Ann"}, 0);
	// Starts from off stored, so the first round chooses on and the second chooses off again.
	CProfileManager::instance()->getCommonProfile()->setBool(ProfileKey::FullScreen, false);
	const auto stored = [] { return reloadedProfiles()->getCommonProfile()->getBool(ProfileKey::FullScreen); };
	// Null when the atlas has no frames or its first frame lost its device texture when the driver
	// was rebuilt.
	const auto menuPicture = [&]
	{
		const auto* frames = dynamic_cast<AtlasTextureCollection*>(atlas.get());
		return frames && frames->getFrameCount() > 0 ? frames->getFrame(0)->getDeviceTexture() : nullptr;
	};
	GOptionsScene* scene = nullptr;
	for (bool chosen : {true, false})
	{
		SCOPED_TRACE(chosen ? "chosen on" : "chosen off");
		// Opened anew each time: the display's refusal is still told.
		scene = openOptions();
		ASSERT_NE(scene, nullptr);
		ASSERT_NE(scene->getFullscreenNote(), nullptr);
		// The note shows the choice stored before opening: hidden in the first round, shown in the
		// second because on was stored and refused.
		EXPECT_EQ(scene->getFullscreenNote()->isVisible(), !chosen);
		EXPECT_FALSE(GOptionsScene::isOn(scene->getFullscreenButton()));

		EXPECT_FALSE(press(scene, scene->getFullscreenButton()));
		EXPECT_EQ(stored(), chosen) << "saved at once";
		// The choice reaches the device's creation parameters even though the device stays
		// windowed.
		EXPECT_EQ(application->creationParameters.fullscreen, chosen) << "asked of the device";
		EXPECT_FALSE(getDevice()->isFullscreen());
		EXPECT_FALSE(GOptionsScene::isOn(scene->getFullscreenButton()));
		EXPECT_EQ(scene->getFullscreenNote()->isVisible(), chosen);
		EXPECT_EQ(scene->getFullscreenNote()->getText(), irr::core::stringw(L"%Options_FullscreenUnavailable%"));
		EXPECT_NE(menuPicture(), nullptr) << "a picture was lost with the switch";
		scene->closeTo(0);
		settle();
	}
}

TEST(OptionsDisplayModeNote, SaysWhyTheDisplayDoesNotShowTheChosenMode)
{
	struct Case
	{
		bool chosen, inEffect;
		const wchar_t* note; // null: hidden
	};
	// Only a choice of on that is not in effect gives a note; full screen in effect without being
	// chosen gives none.
	const Case cases[] = {
	    {false, false, nullptr},
	    {true, true, nullptr},
	    {true, false, L"%Options_FullscreenUnavailable%"},
	    {false, true, nullptr},
	};
	for (const Case& c : cases)
	{
		const wchar_t* note = GOptionsScene::displayModeNote(c.chosen, c.inEffect);
		// Null is mapped to "-" on both sides so the two sides compare as strings.
		EXPECT_EQ(irr::core::stringw(note ? note : L"-"), irr::core::stringw(c.note ? c.note : L"-"))
		    << c.chosen << c.inEffect;
	}
}

TEST_F(Options, SlidersStoreTheVolumeAndApplyIt)
{
	usePlayers({L"Ann"}, 0);
	GOptionsScene* scene = openOptions();
	ASSERT_NE(scene, nullptr);
	CSoundManager* sounds = getDevice()->getSoundManager();
	ASSERT_NE(sounds, nullptr);

	scene->getSoundSlider()->setValue(20.0f);
	// The slider's change is sent to the scene by hand as a value-changed event.
	CEventNodeValueChanged effects(scene->getSoundSlider());
	EXPECT_FALSE(scene->onEvent(&effects));
	scene->getMusicSlider()->setValue(70.0f);
	CEventNodeValueChanged music(scene->getMusicSlider());
	EXPECT_FALSE(scene->onEvent(&music));

	const auto saved = reloadedProfiles();
	EXPECT_FLOAT_EQ(saved->getProfile(0)->getFloat(ProfileKey::SoundVolume), 20.0f);
	EXPECT_FLOAT_EQ(saved->getProfile(0)->getFloat(ProfileKey::MusicVolume), 70.0f);
	// The slider value is taken as a percentage: 20 gives 0.2 in groups 0 and 2, and the music
	// slider's 70 gives 0.7 in group 1.
	EXPECT_FLOAT_EQ(sounds->getGroupVolume(0), 0.2f);
	EXPECT_FLOAT_EQ(sounds->getGroupVolume(2), 0.2f);
	EXPECT_FLOAT_EQ(sounds->getGroupVolume(1), 0.7f);

	// Effects off: their groups fall silent, music keeps its volume.
	press(scene, scene->getMuteSoundButton());
	// Muting effects silences group 0 and leaves group 1 at 0.7.
	EXPECT_FLOAT_EQ(sounds->getGroupVolume(0), 0.0f);
	EXPECT_FLOAT_EQ(sounds->getGroupVolume(1), 0.7f);
}

TEST_F(Options, WithoutAPlayerOnlyTheDisplayOptionsAreStored)
{
	// No players, and the active index -1, so only the common profile can be written.
	usePlayers({}, -1);
	GOptionsScene* scene = openOptions();
	ASSERT_NE(scene, nullptr);
	const bool fullScreen = CProfileManager::instance()->getCommonProfile()->getBool(ProfileKey::FullScreen);
	press(scene, scene->getMuteSoundButton());
	scene->getSoundSlider()->setValue(10.0f);
	CEventNodeValueChanged changed(scene->getSoundSlider());
	scene->onEvent(&changed);
	press(scene, scene->getFullscreenButton());
	EXPECT_EQ(reloadedProfiles()->getCommonProfile()->getBool(ProfileKey::FullScreen), !fullScreen);
	// The sound press and the slider change make no player profile; only the full screen choice is
	// kept.
	EXPECT_EQ(reloadedProfiles()->getProfileCount(), 0);
}

TEST_F(Options, BackSlidesToTheMainMenuAndPlainlyToOtherScenes)
{
	struct Case
	{
		bool overMainMenu;
		// 0 presses the on-screen back button; other values are sent as key releases.
		int key; // 0: the back button
		const char* to;
	};
	const Case cases[] = {
	    {true, 0, "NavBackToSlide"},
	    {true, 27, "NavBackToSlide"},
	    {false, 0, "NavBackTo"},
	    {false, 13, "NavBackTo"},
	};
	for (const Case& c : cases)
	{
		// Each case puts a new scene below the options screen, so the transition that scene played
		// can be checked.
		showCovered(c.overMainMenu ? new CoveredMainMenu() : new CoveredScene());
		GOptionsScene* scene = openOptions();
		ASSERT_NE(scene, nullptr);
		// Keeps the scene alive after it closes during settle.
		SmartPointer<GOptionsScene> keep(shareRef(scene));
		if (c.key)
			EXPECT_TRUE(keyUp(scene, c.key));
		else
			EXPECT_TRUE(press(scene, scene->findChild(internStringId("BackButton"))));
		settle();
		EXPECT_EQ(top(), covered.get()) << c.key;
		EXPECT_TRUE(covered->hasPlayed(c.to)) << c.to;
	}
}

namespace
{
// The options with the game's sound pack: which cues the switches and sliders start.
class OptionsSounds : public Options
{
protected:
	// Skips the test when there is no audio device. Otherwise it registers the pack's cues so that
	// they can be started by name.
	void SetUp() override
	{
		Options::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		sounds = getDevice()->getSoundManager();
		if (!sounds || !sounds->getAudioDevice())
			GTEST_SKIP() << "no audio device";
		pack = SmartPointer<ContentObject>(
		    application->contentManager->getContent(ContentTypeSoundPack, "sounds/SoundPack.xml", false));
		auto* cues = dynamic_cast<SoundPack*>(pack.get());
		ASSERT_NE(cues, nullptr);
		cues->registerCues(sounds);
	}
	void TearDown() override
	{
		// Stops group 0 so that effect sounds started in a test do not outlive it.
		if (sounds)
			sounds->stopGroup(0);
		pack = nullptr;
		Options::TearDown();
	}

	// Instances of the cue started and not yet finished.
	int playing(const char* cue) const
	{
		int n = 0;
		// Instances are matched by the interned name, so only instances of the given cue are
		// counted.
		for (const SmartPointer<CSoundCue>& instance : sounds->getInstances())
			n += instance->getName() == internStringId(cue) ? 1 : 0;
		return n;
	}

	CSoundManager* sounds = nullptr;
	SmartPointer<ContentObject> pack;
};
} // namespace

TEST_F(OptionsSounds, SwitchingEffectsOnClicksAndTheEffectsSliderChimesOnceAtATime)
{
	usePlayers({L"Ann"}, 0);
	CProfileManager::instance()->getActiveProfile()->setBool(ProfileKey::SoundOn, false);
	GOptionsScene* scene = openOptions();
	ASSERT_NE(scene, nullptr);
	// Counted before the presses. Switching on starts one click and switching off starts none, and
	// the third press leaves effects on for the slider.
	const int before = playing("ButtonClick");
	press(scene, scene->getMuteSoundButton());
	EXPECT_EQ(playing("ButtonClick"), before + 1) << "switched on";
	press(scene, scene->getMuteSoundButton());
	EXPECT_EQ(playing("ButtonClick"), before + 1) << "switched off";
	press(scene, scene->getMuteSoundButton());

	// Three changes in a row give one chime, because a new chime does not start while one still
	// plays.
	for (float volume : {40.0f, 45.0f, 50.0f})
	{
		scene->getSoundSlider()->setValue(volume);
		CEventNodeValueChanged changed(scene->getSoundSlider());
		scene->onEvent(&changed);
	}
	EXPECT_EQ(playing("SoundVolumeChange"), 1);
	// The music slider is silent.
	CEventNodeValueChanged music(scene->getMusicSlider());
	// A change of the music slider starts no volume cue.
	scene->onEvent(&music);
	EXPECT_EQ(playing("SoundVolumeChange"), 1);
}
