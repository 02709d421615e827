/*
 * The options screen. onLoaded keeps shared references to the two volume sliders, four on/off
 * buttons and the full-screen note, and each entry fills them from the profiles. An on/off
 * button's state is its template name, switched between OnTemplate and OffTemplate, so isOn reads
 * the state back from the button itself. Sound and music settings go to the active player's
 * profile and are applied through the application; full screen and cursor settings go to the
 * common profile. Back, Escape and Enter all close the screen, with a slide transition when the
 * main menu lies below.
 */
#include "GOptionsScene.h"

#include "SceneLookup.h"
#include "app/GGameApplication.h"
#include "content/CContentManager.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "content/ContentType.h"
#include "content/ImageContent.h"
#include "core/InputEvents.h"
#include "data/ProfileKeys.h"
#include "device/CursorControl.h"
#include "device/IDevice.h"
#include "nodes/ButtonNode.h"
#include "nodes/SliderNode.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"

namespace
{
constexpr int KeyEscape = 27;
constexpr int KeyEnter = 13;
const char* const CursorImageName = "scenes/images/Cursor.png";
// The tip of the arrow in the cursor picture.
constexpr int CursorHotSpot = 2;

CProfile* playerProfile()
{
	return CProfileManager::instance()->getActiveProfile();
}
CProfile* commonProfile()
{
	return CProfileManager::instance()->getCommonProfile();
}

void applySoundSettings()
{
	if (gGameApplication)
		gGameApplication->applySoundSettings();
}
} // namespace

GOptionsScene::GOptionsScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
}

GOptionsScene::~GOptionsScene() = default;

const irr::core::stringw& GOptionsScene::typeNameText()
{
	static const irr::core::stringw name(L"GOptionsScene");
	return name;
}

void GOptionsScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GOptionsScene::onLoaded()
{
	GBaseSceneNode::onLoaded();
	BaseNode* scene = frontend::directChild(this, "Scene");
	soundSlider = shareRef(frontend::directChildOf<SliderNode>(scene, "SoundSlider"));
	musicSlider = shareRef(frontend::directChildOf<SliderNode>(scene, "MusicSlider"));
	fullscreenButton = shareRef(frontend::directChildOf<ButtonNode>(scene, "FullscreenButton"));
	cursorButton = shareRef(frontend::directChildOf<ButtonNode>(scene, "CursorButton"));
	muteSoundButton = shareRef(frontend::directChildOf<ButtonNode>(scene, "MuteSoundButton"));
	muteMusicButton = shareRef(frontend::directChildOf<ButtonNode>(scene, "MuteMusicButton"));
	fullscreenNote = shareRef(frontend::directChildOf<TextNode>(scene, "FullscreenNote"));
}

void GOptionsScene::setOnOffButton(ButtonNode* button, bool on)
{
	if (!button)
		return;
	// The template and the caption change together, but isOn compares only the template.
	button->setTemplateName(internStringId(on ? OnTemplate : OffTemplate));
	button->setText(on ? L"%Options_On%" : L"%Options_Off%");
}

bool GOptionsScene::isOn(const ButtonNode* button)
{
	return button && button->getTemplateName() == internStringId(OnTemplate);
}

void GOptionsScene::showStoredValues()
{
	if (const CProfile* common = commonProfile())
		setOnOffButton(cursorButton.get(), common->getBool(ProfileKey::WindowsCursor));
	showDisplayMode();
	if (const CProfile* player = playerProfile())
	{
		if (soundSlider)
			soundSlider->setValue(player->getFloat(ProfileKey::SoundVolume));
		if (musicSlider)
			musicSlider->setValue(player->getFloat(ProfileKey::MusicVolume));
		setOnOffButton(muteSoundButton.get(), player->getBool(ProfileKey::SoundOn));
		setOnOffButton(muteMusicButton.get(), player->getBool(ProfileKey::MusicOn));
	}
}

void GOptionsScene::applyCursor(bool useSystemCursor)
{
	IDevice* device = Singleton<IDevice>::peek();
	CursorControl* cursor = device ? device->getCursorControl() : nullptr;
	if (!cursor)
		return;
	if (useSystemCursor)
	{
		// The system cursor is chosen by clearing the image.
		cursor->setImage(nullptr, 0, 0);
		return;
	}
	CContentManager* content = getContentRef().getContentManager();
	// Falls back to the application's content manager when the node's reference has none.
	if (!content && gGameApplication)
		content = gGameApplication->contentManager;
	SmartPointer<ContentObject> loaded(content ? content->getContent(ContentTypeImage, CursorImageName, true)
	                                           : nullptr);
	// Loaded content that is not an image leaves the cursor unchanged.
	if (auto* image = dynamic_cast<ImageContent*>(loaded.get()))
		cursor->setImage(image->getImage(), CursorHotSpot, CursorHotSpot);
}

bool GOptionsScene::isFullscreenInEffect()
{
	const IDevice* device = Singleton<IDevice>::peek();
	return device && device->isFullscreen();
}

const wchar_t* GOptionsScene::displayModeNote(bool chosen, bool inEffect)
{
	// Leaving full screen always succeeds; only a display that cannot give it leaves the two apart.
	return chosen && !inEffect ? L"%Options_FullscreenUnavailable%" : nullptr;
}

void GOptionsScene::showDisplayMode()
{
	const bool inEffect = isFullscreenInEffect();
	// The button shows the mode actually in effect, not the stored choice.
	setOnOffButton(fullscreenButton.get(), inEffect);
	if (!fullscreenNote)
		return;
	const CProfile* common = commonProfile();
	// Without a common profile, the choice is taken to be the mode in effect, so no note shows.
	const bool chosen = common ? common->getBool(ProfileKey::FullScreen) : inEffect;
	const wchar_t* note = displayModeNote(chosen, inEffect);
	fullscreenNote->setVisible(note != nullptr);
	if (note)
		fullscreenNote->setText(note);
}

void GOptionsScene::switchFullscreen(bool on)
{
	CProfile* common = commonProfile();
	if (common)
		common->setBool(ProfileKey::FullScreen, on);
	IDevice* device = Singleton<IDevice>::peek();
	if (device && gGameApplication)
	{
		// The device keeps its window and driver, so every loaded picture stays; the application lays the
		// screen out again when the device announces the new size.
		gGameApplication->creationParameters.fullscreen = on;
		device->setCreationParameters(gGameApplication->creationParameters);
	}
	// The window's cursor picture is set again as a window of its own would need it.
	if (!on && common)
		applyCursor(common->getBool(ProfileKey::WindowsCursor));
	// After saving, the button and note are refreshed from the device's actual mode.
	if (common)
		common->save();
	showDisplayMode();
}

void GOptionsScene::toggle(ButtonNode* button)
{
	if (button == fullscreenButton.get())
	{
		// A press turns the choice over, so a choice this display could not give can be taken back.
		const CProfile* common = commonProfile();
		// Flips the stored choice rather than the shown state: if full screen is chosen but
		// unavailable, the button shows Off, yet a press turns the choice off.
		switchFullscreen(!(common ? common->getBool(ProfileKey::FullScreen) : isOn(button)));
		return;
	}
	// For the other buttons, the shown state is flipped.
	const bool on = !isOn(button);
	setOnOffButton(button, on);
	if (button == muteSoundButton.get() || button == muteMusicButton.get())
	{
		// Without a current player the change is shown but stored nowhere.
		CProfile* player = playerProfile();
		if (!player)
			return;
		const bool sound = button == muteSoundButton.get();
		player->setBool(sound ? ProfileKey::SoundOn : ProfileKey::MusicOn, on);
		applySoundSettings();
		// The click plays after the settings are applied, so turning sound on is heard.
		if (sound && on)
			playCue("ButtonClick");
		player->save();
		return;
	}
	// Display options belong to every player of the computer user: the common profile.
	CProfile* common = commonProfile();
	if (!common)
		return;
	// Of the buttons onNodePressed passes, only the cursor button reaches this point.
	common->setBool(ProfileKey::WindowsCursor, on);
	applyCursor(on);
	common->save();
}

void GOptionsScene::goBack()
{
	const SceneNode* below = getSceneBelow();
	// A slide transition is used when the main menu lies below; otherwise the usual back
	// transition is used.
	if (below && below->isKindOf(NodeTypeGMainMenuScene))
		closeTo(0, frontend::navBackFromSlide(), frontend::navBackToSlide());
	else
		closeTo(0, nameIdNavBackFrom(), nameIdNavBackTo());
}

bool GOptionsScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	if (GBaseSceneNode::onSceneChangeStarted(event))
		return true;
	if (event->newScene != this)
		return false;
	showStoredValues();
	return true;
}

bool GOptionsScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	if (frontend::isNamed(event->control, "BackButton"))
	{
		goBack();
		return true;
	}
	for (ButtonNode* button :
	     {fullscreenButton.get(), cursorButton.get(), muteSoundButton.get(), muteMusicButton.get()})
		if (button && event->control == button)
		{
			toggle(button);
			// Stops at the first match, and the press still returns false after a toggle.
			break;
		}
	return false;
}

bool GOptionsScene::onValueChanged(CEventNodeValueChanged* event)
{
	if (GBaseSceneNode::onValueChanged(event))
		return true;
	const bool sound = soundSlider && event->control == soundSlider.get();
	const bool music = musicSlider && event->control == musicSlider.get();
	CProfile* player = playerProfile();
	if ((!sound && !music) || !player)
		return false;
	const SliderNode* slider = sound ? soundSlider.get() : musicSlider.get();
	// The value is stored, saved and then applied. Only the sound slider plays a cue, so the new
	// volume can be heard.
	player->setFloat(sound ? ProfileKey::SoundVolume : ProfileKey::MusicVolume, slider->getValue());
	player->save();
	applySoundSettings();
	if (sound)
		playCue("SoundVolumeChange", true);
	return false;
}

bool GOptionsScene::onKeyUp(CEventInputKeyUp* event)
{
	if (GBaseSceneNode::onKeyUp(event))
		return true;
	if (event->key != KeyEscape && event->key != KeyEnter)
		return false;
	goBack();
	return true;
}
