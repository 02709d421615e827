/*
 * The main menu scene. Its constructor reads the background traffic paths, and onLoaded then looks
 * up the menu panel, the greeting text, the credits clip node and the back button. Scene-change
 * events drive it. On entry it releases unused content, shows the cursor, starts the menu music
 * and ambience and refreshes the greeting, then either starts the credits roll (when arriving from
 * the level-completed scene) or hides it. Leaving ends the roll at once. The roll also ends when
 * the clip node's "Scrolling" state finishes or when the back button is pressed, and the other
 * buttons open screens over the menu.
 */
#include "GMainMenuScene.h"

#include "LevelLoading.h"
#include "app/GGameApplication.h"
#include "audio/CSoundManager.h"
#include "content/CContentManager.h"
#include "content/CDictionary.h"
#include "content/CProfileManager.h"
#include "content/CXMLReader.h"
#include "content/IFileSystem.h"
#include "data/GLevelPaths.h"
#include "data/ProfileKeys.h"
#include "device/CursorControl.h"
#include "device/IDevice.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"

namespace
{
StringId nameId(const char* name)
{
	return internStringId(name);
}

CProfile* currentProfile()
{
	return CProfileManager::instance()->getActiveProfile();
}

// Opens a front-end screen over the menu, which stays visible under it.
void openOver(SceneNode* menu, const char* fileName, const char* fromState, StringId toState)
{
	menu->openScene(fileName, true, nameId(fromState), toState);
}
} // namespace

GMainMenuScene::GMainMenuScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager), backgroundPaths(new GLevelPaths())
{
	IFileSystem* files = getDevice()->getFileSystem();
	// A missing file system or file leaves the paths as constructed, and nothing is logged.
	SmartPointer<CXMLReader> reader(files ? files->createXMLReader(GLevelPaths::BackgroundTrafficFileName) : nullptr);
	if (reader)
		backgroundPaths->load(reader.get());
}

GMainMenuScene::~GMainMenuScene() = default;

const irr::core::stringw& GMainMenuScene::typeNameText()
{
	static const irr::core::stringw name(L"GMainMenuScene");
	return name;
}

void GMainMenuScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GMainMenuScene::onLoaded()
{
	// These are cleared before the lookups, so a reload that lacks these children leaves nulls
	// rather than stale pointers.
	welcomeText = nullptr;
	backButton = nullptr;
	clipNode = nullptr;
	scene = findChild(nameId("Scene"), 0);
	if (scene)
		welcomeText = nodeCast<TextNode>(scene->findChild(nameId("WelcomeText"), 0));
	BaseNode* background = findChild(nameId("BgScene"), 0);
	BaseNode* active = background ? background->findChild(nameId("ActiveBg"), 0) : nullptr;
	// Without ActiveBg, backButton and clipNode stay null, and every credits method checks each
	// pointer before use.
	if (!active)
		return;
	backButton = nodeCast<ControlNode>(active->findChild(nameId("BackButton"), 0));
	clipNode = active->findChild(nameId("ClipNode"), 0);
}

// With no player yet the greeting stays empty rather than greeting nobody.
void GMainMenuScene::refreshWelcome()
{
	if (!welcomeText)
		return;
	CProfile* profile = currentProfile();
	const irr::core::stringw name = profile ? profile->getName() : irr::core::stringw();
	CDictionary* dictionary = getDevice()->getDictionary();
	// The greeting is the dictionary's "MainMenu_WelcomeTxt" formatted with the name. A missing
	// profile, an empty name or a missing dictionary each give empty text.
	welcomeText->setText(name.empty() || !dictionary ? irr::core::stringw()
	                                                 : dictionary->format("MainMenu_WelcomeTxt", name));
}

// ---- entering and leaving

bool GMainMenuScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	// The base class gets the event first; when it consumes it, none of the menu's own handling
	// runs.
	if (GBaseSceneNode::onSceneChangeStarted(event))
		return true;
	if (event->newScene == this)
	{
		if (gGameApplication && gGameApplication->contentManager)
			gGameApplication->contentManager->releaseUnusedContent();
		if (CursorControl* cursor = getDevice()->getCursorControl())
			cursor->setVisible(true);
		if (CSoundManager* sounds = getDevice()->getSoundManager())
		{
			sounds->playCue(nameId("MenuMusic"), true, 0);
			sounds->playCue(nameId("MainMenuAmbient"), true, 0);
		}
		refreshWelcome();
		// Only arrival from the level-completed scene rolls the credits; any other arrival hides
		// the clip node and the back button.
		if (event->oldScene && event->oldScene->isKindOf(NodeTypeGLevelCompletedScene))
			startCreditsRoll();
		else
			hideCreditsRoll();
		return true;
	}
	if (event->oldScene == this)
	{
		// Leaving ends the roll immediately, so the panel and button reach their end states
		// without animating. The ambience is stopped only when heading to the map scene.
		endCreditsRoll(true);
		if (event->newScene && event->newScene->isKindOf(NodeTypeGMapScene))
			stopMenuAmbience();
		return true;
	}
	return false;
}

bool GMainMenuScene::onSceneChangeFinished(CEventNodeSceneChangeFinished* event)
{
	if (GBaseSceneNode::onSceneChangeFinished(event))
		return true;
	if (event->newScene == this)
	{
		// A player already chosen needs nothing. Otherwise both screens open over the menu, and
		// the name entry, opened second, is on top.
		if (currentProfile())
			return true;
		// The name entry opens over the player list: the player types a name, then picks from the list.
		openOver(this, "scenes/SelectPlayerScene.qscn", "NavFrom", nameIdNavTo());
		openOver(this, "scenes/SelectPlayerInputNameScene.qscn", "NavFrom", nameIdNavTo());
		return true;
	}
	if (event->oldScene == this && event->newScene && event->newScene->isKindOf(NodeTypeGMapScene))
	{
		stopMenuAmbience();
		return true;
	}
	return false;
}

void GMainMenuScene::stopMenuAmbience()
{
	CSoundManager* sounds = getDevice()->getSoundManager();
	if (!sounds)
		return;
	// "MenuMusic" is not in this list, so it is not stopped here.
	for (const char* cue : {"MainMenuAmbient", "MainMenuCarOut", "MainMenuCarTo"})
		sounds->stopCue(nameId(cue), 0);
}

// ---- final credits roll

void GMainMenuScene::startCreditsRoll()
{
	if (scene)
	{
		scene->setVisible(false);
		// While the roll runs, the panel is hidden and moved to x 1024. endCreditsRoll shows it
		// again and starts NavBackToSlide.
		scene->setPosition({1024.0f, 0.0f, 0.0f});
	}
	if (clipNode)
	{
		// Removing before pushing keeps this scene in the pre-listeners only once, even when the
		// roll is started again.
		clipNode->removePreListener(this);
		clipNode->preListeners.push_back(this);
		clipNode->setVisible(true);
		clipNode->setChildrenState(nameId("Scrolling"), nullptr);
	}
	if (backButton)
	{
		backButton->setEnabled(true);
		backButton->setVisible(true);
		backButton->setState(nameId("Appear"), nullptr, StringId());
	}
}

void GMainMenuScene::hideCreditsRoll()
{
	if (clipNode)
		clipNode->setVisible(false);
	if (backButton)
	{
		backButton->setEnabled(false);
		backButton->setVisible(false);
	}
}

void GMainMenuScene::endCreditsRoll(bool immediate)
{
	if (scene)
	{
		scene->setVisible(true);
		// Only the state just started jumps to its end: ending every state would leave the panel where
		// whichever state name was interned last puts it.
		scene->setState(nameId("NavBackToSlide"), nullptr, StringId());
		// When immediate, the state is stopped right after it starts so that it jumps to its end.
		if (immediate)
			scene->stopState(nameId("NavBackToSlide"), true);
	}
	if (clipNode)
	{
		clipNode->removePreListener(this);
		clipNode->setVisible(false);
		const irr::core::array<BaseNode*>& children = clipNode->getChildren();
		for (irr::u32 i = 0; i < children.size(); ++i)
			children[i]->stopAllStates(false);
	}
	if (backButton)
	{
		backButton->setEnabled(false);
		backButton->setState(nameId("Disappear"), nullptr, StringId());
		if (immediate)
			backButton->stopState(nameId("Disappear"), true);
	}
}

bool GMainMenuScene::onChildrenStateFinished(CEventNodeChildrenStateFinished* event)
{
	// Only the clip node finishing "Scrolling" ends the roll, and then with animations (not
	// immediate). Any other event goes to the base class.
	if (clipNode && event->node == clipNode && event->stateName == nameId("Scrolling"))
	{
		endCreditsRoll(false);
		return true;
	}
	return GBaseSceneNode::onChildrenStateFinished(event);
}

// ---- buttons

void GMainMenuScene::startNewGame()
{
	CProfile* profile = currentProfile();
	if (!profile)
		return;
	// A maximum unlocked index of -1 sends the player straight into loading the first level with
	// LevelIndex set to 0; any other value opens the map.
	if (profile->getInt(ProfileKey::MaxUnlockedLevelIndex) == -1)
	{
		profile->setInt(ProfileKey::LevelIndex, 0);
		openLevelLoading(this, FirstLevelName);
		return;
	}
	openScene(MapSceneName, false, nameIdNavFrom(), nameIdNavTo());
}

bool GMainMenuScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	if (!event->control)
		return false;
	const StringId name = event->control->getName();
	// Every listed name returns true, including Baloon and Baloon2, which do nothing here, so
	// their presses are consumed. Any other name returns false.
	if (name == nameId("QuitButton"))
		openOver(this, "scenes/QuitConfirmationScene.qscn", "NoTransTo", nameIdNavTo());
	else if (name == nameId("ChangePlayerButton"))
		openOver(this, "scenes/SelectPlayerScene.qscn", "NavFromSlide", nameIdNavTo());
	else if (name == nameId("NewGameButton"))
		startNewGame();
	else if (name == nameId("CreditsButton"))
		openOver(this, "scenes/CreditsScene.qscn", "NavFromSlide", nameIdNavTo());
	else if (name == nameId("OptionsButton"))
		openOver(this, "scenes/OptionsScene.qscn", "NavFromSlide", nameId("NavToSlide"));
	else if (name == nameId("AchievementsButton"))
		openOver(this, "scenes/AchievementsScene.qscn", "NavFromSlide", nameIdNavTo());
	else if (name == nameId("BackButton"))
		endCreditsRoll(false);
	else if (name != nameId("Baloon") && name != nameId("Baloon2"))
		return false;
	return true;
}
