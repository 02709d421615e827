/*
 * Shared behaviour of the mini-game screens. Entering the scene starts the music, resets the
 * counters through resetPlay, lets the game set itself up in startPlay and puts the guide into
 * phase 1. updateTime moves phase 1 to 2 after linetAppearDelay, and pressReachesPlay turns the
 * first press in phase 2 into phase 3, after which presses reach the game. The configuration XML
 * has its common elements read here; every other element goes to loadMiniGameElement.
 * completeMiniGame writes the score, the time and the unlocked level into the active profile once
 * per entry and pushes the completed popup.
 */
#include "GMiniGameScene.h"

#include "GMiniCompletedScene.h"
#include "app/GGameApplication.h"
#include "content/CContentManager.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "content/CXMLReader.h"
#include "content/IFileSystem.h"
#include "core/CPropertyCollection.h"
#include "core/ILogger.h"
#include "core/IXMLReader.h"
#include "data/CheckedNumber.h"
#include "data/ConfigReading.h"
#include "data/GLevelPaths.h"
#include "data/IntList.h"
#include "data/ProfileKeys.h"
#include "device/IDevice.h"
#include "frontend/SceneLookup.h"
#include "nodes/SpawnerNode.h"
#include "scene/NodeEvents.h"
#include "scene/TemplateCollectionNode.h"

#include <algorithm>
#include <cmath>

namespace
{
StringId nameId(const char* text)
{
	return internStringId(text);
}

// The list under the key, padded with zeros to hold the index.
irr::core::array<irr::s32> paddedList(const CProfile* profile, const char* key, int index)
{
	// Example: a stored list "10,20" with index 3 becomes 10, 20, 0, 0.
	irr::core::array<irr::s32> values = parseIntList(profile->getString(key));
	while (static_cast<int>(values.size()) <= index)
		values.push_back(0);
	return values;
}

// Time limits in ms, up to an hour. None at all would end an auction at once, as played: refused too.
constexpr NumberRange LevelTimeRange{1.0, 3600000.0};
} // namespace

GMiniGameScene::GMiniGameScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
	period = 20;
}

GMiniGameScene::~GMiniGameScene() = default;

BaseNode* GMiniGameScene::clone(BaseNode*, INodeEventQueue*) const
{
	return nullptr;
}

void GMiniGameScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GMiniGameScene::onLoaded()
{
	GBaseSceneNode::onLoaded();
	linet = shareRef(findPart({"Scene", "UI", "Linet"}));
	linetText = shareRef(findPart({"Scene", "UI", "LinetText"}));
}

BaseNode* GMiniGameScene::findPart(std::initializer_list<const char*> path)
{
	// Each name is looked up only among the direct children of the node found for the name before
	// it.
	BaseNode* node = this;
	for (const char* name : path)
		node = frontend::directChild(node, name);
	return node;
}

bool GMiniGameScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	GBaseSceneNode::onSceneChangeStarted(event);
	// Only the change that brings this scene in starts play; the base still sees every change.
	if (event->newScene != this)
		return false;
	playCue("MiniGamesMusic", true);
	resetPlay();
	startPlay();
	setLinetPhase(1);
	return true;
}

void GMiniGameScene::startPlay() {}

bool GMiniGameScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	if (!frontend::isNamed(event->control, "MenuButton"))
		return false;
	leaveByMenu();
	return true;
}

bool GMiniGameScene::pressReachesPlay()
{
	// Phases 0 and 1, where the guide is not yet up, block presses, as does a finished game; in
	// phase 2 the press only dismisses the guide and is used up.
	if (linetPhase < 2 || completed)
		return false;
	if (linetPhase == 2)
	{
		setLinetPhase(3);
		return false;
	}
	return true;
}

bool GMiniGameScene::loadConfiguration(const irr::core::stringc& folder)
{
	IDevice* device = Singleton<IDevice>::peek();
	IFileSystem* files = device ? device->getFileSystem() : nullptr;
	// The path is plain concatenation, so folder must end with its separator.
	SmartPointer<CXMLReader> reader(files ? files->createXMLReader(folder + ConfigurationFileName) : nullptr);
	if (!reader)
	{
		getLogger()->log("Unable to find configuration for the minigame", folder.c_str(), 2);
		return false;
	}
	parseConfiguration(reader.get());
	return true;
}

bool GMiniGameScene::parseConfiguration(IXMLReader* reader)
{
	bool result = false;
	// result keeps the last read: false at the end of the file, true when the loop stops at the
	// closing MiniGame element.
	while (reader && (result = reader->read()))
	{
		if (isElementStart(reader, L"MaxLevelTime"))
		{
			bool ok = true;
			const int time = readIntAttribute(reader, L"Value", maxLevelTime, LevelTimeRange, &ok);
			// A refused value, e.g. Value="0", gives DefaultMaxLevelTime rather than the limit
			// read before.
			maxLevelTime = ok ? time : DefaultMaxLevelTime;
		}
		else if (isElementStart(reader, L"ExpertScore"))
			expertScore = readIntAttribute(reader, L"Value", expertScore, NumberRanges::Target);
		else if (reader->getNodeType() == XML_NODE_ELEMENT)
			loadMiniGameElement(reader);
		else if (reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getNodeName() == L"MiniGame")
			break;
	}
	return result;
}

void GMiniGameScene::loadMiniGameElement(IXMLReader*) {}

bool GMiniGameScene::checkPlayable() const
{
	return true;
}

void GMiniGameScene::loadPathsFile(GLevelPaths* paths, IXMLReader* reader)
{
	const irr::core::stringc name(reader->getAttributeValue(L"Value").c_str());
	IDevice* device = Singleton<IDevice>::peek();
	IFileSystem* files = device ? device->getFileSystem() : nullptr;
	// An empty name or a file that cannot be opened leaves the paths as they were, with no log.
	SmartPointer<CXMLReader> file(files && !name.empty() ? files->createXMLReader(name) : nullptr);
	if (file)
		paths->load(file.get());
}

bool GMiniGameScene::updateTime(unsigned elapsed)
{
	if (!GBaseSceneNode::updateTime(elapsed))
		return false;
	// phaseTime counts from the last setLinetPhase, which sets it back to 0.
	phaseTime += static_cast<int>(elapsed);
	if (linetPhase == 1 && phaseTime >= linetAppearDelay)
		setLinetPhase(2);
	return true;
}

void GMiniGameScene::setLinetPhase(int phase)
{
	linetPhase = phase;
	phaseTime = 0;
	if (phase == 1 && linetText)
	{
		// Alpha 0 hides the text until phase 2 plays its Appear state.
		linetText->setTintColor(irr::video::SColor(0, 255, 255, 255));
		linetText->updateAbsoluteColor();
	}
	else if (phase == 2 && linetText)
		linetText->setState(nameId("Appear"), nullptr, StringId());
	else if (phase == 3)
	{
		if (linet)
			linet->setState(nameId("Disappear"), nullptr, StringId());
		if (linetText)
			linetText->setState(nameId("Disappear"), nullptr, StringId());
	}
}

void GMiniGameScene::resetPlay()
{
	elapsedTime = 0;
	score = 0;
	completed = false;
}

void GMiniGameScene::completeMiniGame()
{
	// A second call in the same entry does nothing, so the profile is written and the popup opened
	// once.
	if (completed)
		return;
	completed = true;
	int gain = 0;
	CProfileManager* profiles = CProfileManager::instance();
	if (CProfile* profile = profiles ? profiles->getActiveProfile() : nullptr)
	{
		// A negative stored index is treated as location 0.
		const int index = std::max(0, profile->getInt(ProfileKey::LevelIndex));
		// Example: index 5 with 4 unlocked stores 5 and moves the player to 6; at index 31 the
		// player stays on 31.
		if (profile->getInt(ProfileKey::MaxUnlockedLevelIndex) < index)
		{
			profile->setInt(ProfileKey::MaxUnlockedLevelIndex, index);
			// Past the last location there is nothing to stand on: the player stays on it.
			profile->setInt(ProfileKey::LevelIndex, std::min(index + 1, LastLocationIndex));
		}
		irr::core::array<irr::s32> scores = paddedList(profile, ProfileKey::Scores, index);
		// Example: stored 40 and score 55 give gain 15 and store 55; a lower score keeps 40 and
		// gains 0.
		if (scores[index] < score)
		{
			gain = score - scores[index];
			scores[index] = score;
		}
		profile->setString(ProfileKey::Scores, joinIntList(scores));
		// A time is kept only when it betters the stored one (0: none yet).
		irr::core::array<irr::s32> times = paddedList(profile, ProfileKey::Times, index);
		if (times[index] <= 0 || elapsedTime < times[index])
			times[index] = elapsedTime;
		profile->setString(ProfileKey::Times, joinIntList(times));
		// One save after both lists are written.
		profile->save();
	}

	CContentManager* content = gGameApplication ? gGameApplication->contentManager : nullptr;
	SmartPointer<BaseNode> loaded(content ? content->getSceneNode(CompletedSceneFileName, false) : nullptr);
	// If the popup cannot be loaded, completed still stays set.
	if (auto* popup = nodeCast<GMiniCompletedScene>(loaded.get()))
	{
		popup->setResults(maxLevelTime, elapsedTime, gain);
		pushScene(popup, true, nameIdNavFrom(), nameIdNavTo());
	}
}

void GMiniGameScene::leaveByMenu()
{
	// Below this scene lie the loading scene, the scene that opened it and the scene that one was opened over.
	closeTo(2, nameIdNavBackFrom(), nameIdNavBackTo());
}

void GMiniGameScene::showFoundEffect(BaseNode* object, SpawnerNode* foundNode)
{
	TemplateCollectionNode* templates = findTemplateCollection();
	BaseNode* star = templates ? templates->findTemplate(nameId("HOFoundStarNode")) : nullptr;
	// Needs a spawner, the UI's template collection and a star template of the shield-star kind;
	// otherwise no effect.
	if (!foundNode || !star || !star->isKindOf(NodeTypeGShieldStarNode))
		return;
	const irr::core::vector3df size = object->getBounds();
	// Example: an object 40 by 30 gives k = 30 * 0.5 * 8 + 80 = 200, so the first acceleration
	// runs from 200 to 380.
	const float k = std::min(size.X, size.Y) * 0.5f * 8.0f + 80.0f;
	CPropertyCollection timing;
	timing.addVector2d("Accel1StartTimeRange", {k, k});
	timing.addVector2d("Accel1EndTimeRange", {k + 180.0f, k + 180.0f});
	star->readProperties(timing);
	// Example: 40 + 30 = 70, times 1.5 is 105, raised to the floor of 250; 200 by 100 gives 450.
	const float rate = std::max(250.0f, std::trunc(std::trunc(size.X + size.Y) * 1.5f));
	foundNode->setObjectsPerSecRange({rate, rate});
	foundNode->setPosition(object->getPosition() + size * 0.5f);
	// Earlier spawned children are dropped before the spawner is switched on again.
	foundNode->removeAllChildren();
	foundNode->setState(nameId("On"), nullptr, StringId());
}
