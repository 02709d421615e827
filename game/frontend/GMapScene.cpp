/*
 * Drives the city map. onLoaded collects the location buttons, the play button and six hint panels
 * from the Scene child. Each time the scene is entered, it reads the profile's level index,
 * scores, times and bought upgrades into one record per location, then refreshes the buttons and
 * the play button from those records. Selecting a location stores it in the profile and enables
 * Play only when all its required upgrades are bought; otherwise it opens the shop. Hovering shows
 * a hint panel placed by the button and filled from its record, and unhovering falls back to the
 * selected location's needs.
 */
#include "GMapScene.h"

#include "GMapLocationButton.h"
#include "LevelLoading.h"
#include "app/GGameApplication.h"
#include "audio/CSoundManager.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/CDictionary.h"
#include "content/CProfileManager.h"
#include "core/InputEvents.h"
#include "core/TextUtils.h"
#include "data/GLevelScores.h"
#include "data/GUpgrade.h"
#include "data/GUpgradesConfiguration.h"
#include "data/IntList.h"
#include "data/ProfileKeys.h"
#include "device/IDevice.h"
#include "nodes/SpriteNode.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"

#include <algorithm>

namespace
{
constexpr int KeyEscape = 27;
constexpr int KeyU = 85;

StringId nameId(const char* name)
{
	return internStringId(name);
}

CProfile* currentProfile()
{
	return CProfileManager::instance()->getActiveProfile();
}

int profileInt(const char* key)
{
	const CProfile* profile = currentProfile();
	return profile ? profile->getInt(key) : 0;
}

// A stored number of a location list; false when the list is shorter.
bool storedValue(const irr::core::array<irr::s32>& list, size_t index, int& value)
{
	// The profile's lists can be shorter than the button count, for example for levels not yet
	// played.
	if (index >= list.size())
		return false;
	value = list[static_cast<irr::u32>(index)];
	return true;
}

// 2 when the score reaches the expert score, 1 when it reaches the score, else 0.
int rankOf(int score, const GLevelScoreEntry& entry)
{
	// The expert score is checked first, so a score at or above both thresholds ranks 2.
	if (score >= entry.expertScore)
		return 2;
	return score >= entry.score ? 1 : 0;
}

GLevelScoreEntry levelScoreOf(const GMapLocationButton* button)
{
	if (!gGameApplication || !gGameApplication->levelScores)
		return GLevelScores::Missing;
	return gGameApplication->levelScores->lookup(button->getAssociatedLevelName());
}

template <class T> T* childOf(const BaseNode* parent, const char* name)
{
	return parent ? nodeCast<T>(parent->findChild(nameId(name), 0)) : nullptr;
}

void showPicture(SpriteNode* sprite, const irr::core::stringc& name)
{
	// Unlike the button's own showPicture, this takes content from the application and passes true
	// to getAtlasTexture.
	CContentManager* content = gGameApplication ? gGameApplication->contentManager : nullptr;
	SmartPointer<AtlasTexture> picture(content ? content->getAtlasTexture(name, true) : nullptr);
	sprite->setAtlasTexture(picture.get());
}

BaseNode* subjectOf(const CEventNodePairBase* event)
{
	// The event's subject is used when set; otherwise its sender is used.
	return event->subject ? event->subject : event->sender;
}
} // namespace

GMapScene::GMapScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
}

GMapScene::~GMapScene() = default;

const irr::core::stringw& GMapScene::typeNameText()
{
	static const irr::core::stringw name(L"GMapScene");
	return name;
}

int GMapScene::locationOfLevel(int levelNumber, int locationCount)
{
	// Every seventh level skips one location, the district's mini-game: level 7 maps to 6, level 8
	// to 7+1=8, level 15 to 14+2=16. Level 0 gives -1, and level 29 gives 32, which is rejected
	// when there are 32 locations.
	const int index = (levelNumber - 1) + (levelNumber - 1) / 7;
	return index >= 0 && index < locationCount ? index : -1;
}

void GMapScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GMapScene::onLoaded()
{
	// All cached pointers are reset before searching, so a reload keeps no nodes of an earlier
	// tree; a missing Scene leaves them empty, which whyUnusable reports.
	locationButtons.clear();
	playButton = nullptr;
	levelHintNodes.fill(nullptr);
	selectedLocation = nullptr;
	BaseNode* scene = findChild(nameId("Scene"), 0);
	if (!scene)
		return;
	if (BaseNode* locations = scene->findChild(nameId("LocationButtons"), 0))
	{
		const irr::core::array<BaseNode*>& children = locations->getChildren();
		for (irr::u32 i = 0; i < children.size(); ++i)
			if (auto* button = nodeCast<GMapLocationButton>(children[i]))
				locationButtons.push_back(button);
	}
	playButton = childOf<ControlNode>(scene, "PlayButton");
	for (int i = 0; i < HintCount; ++i)
	{
		// Builds the names LevelHint1Node to LevelHint6Node for slots 0 to 5; a missing node
		// leaves its slot null.
		const std::string name = "LevelHint" + std::to_string(i + 1) + "Node";
		levelHintNodes[static_cast<size_t>(i)] = scene->findChild(nameId(name.c_str()), 0);
	}
}

irr::core::stringc GMapScene::whyUnusable() const
{
	if (locationButtons.empty())
		return "it has no location buttons";
	if (!playButton)
		return "it has no play button";
	return GBaseSceneNode::whyUnusable();
}

int GMapScene::indexOf(const GMapLocationButton* button) const
{
	const auto found = std::find(locationButtons.begin(), locationButtons.end(), button);
	// Returns -1 for null or for a button not in the list.
	return found == locationButtons.end() ? -1 : static_cast<int>(found - locationButtons.begin());
}

// ---- entering and leaving

bool GMapScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	if (GBaseSceneNode::onSceneChangeStarted(event))
		return true;
	if (event->newScene != this)
		return false;
	if (gGameApplication && gGameApplication->contentManager)
		gGameApplication->contentManager->releaseUnusedContent();
	if (CSoundManager* sounds = getDevice()->getSoundManager())
		sounds->playCue(nameId("MenuMusic"), true, 0);

	CProfile* profile = currentProfile();
	int levelIndex = profileInt(ProfileKey::LevelIndex);
	const size_t count = locationButtons.size();
	// The unsigned cast turns a negative index into a huge one, so both negative and too-large
	// indices clamp to the last location: with 32 buttons, -1 or 40 becomes 31.
	if (count > 0 && static_cast<size_t>(static_cast<unsigned>(levelIndex)) >= count)
		levelIndex = static_cast<int>(count) - 1;

	// Neighbouring signs wave out of step: phases 0, 0.2, ... 0.8, then again from 0.
	for (size_t i = 0; i < count; ++i)
	{
		GMapLocationButton* button = locationButtons[i];
		const bool selected = static_cast<int>(i) == levelIndex;
		button->setSelected(selected);
		if (selected)
		{
			selectedLocation = button;
			// The profile's level name is rewritten to match the clamped index.
			if (profile)
				profile->setString(ProfileKey::LevelName, button->getAssociatedLevelName());
		}
		button->startWave(static_cast<float>(i % 5) * 0.2f);
	}
	// Any running tutorial is closed before chooseTutorial may open another.
	tutorial.end();
	chooseTutorial(event);

	// Records must exist before the buttons and Play are refreshed, because both read
	// levelRecords; showSelectedLevelNeeds then depends on Play's state.
	buildLevelRecords();
	refreshLocationButtons();
	if (playButton)
		playButton->setEnabled(areLevelUpgradesBought(static_cast<irr::u32>(levelIndex)));
	showSelectedLevelNeeds();
	return true;
}

void GMapScene::showSelectedLevelNeeds()
{
	// While Play is off, the selected location's hint says what the shop must sell first.
	const bool blocked = playButton && !playButton->isEnabled() && selectedLocation;
	// Passing null hides every hint.
	showLevelHint(blocked ? selectedLocation : nullptr);
}

bool GMapScene::onSceneChangeFinished(CEventNodeSceneChangeFinished* event)
{
	if (GBaseSceneNode::onSceneChangeFinished(event))
		return true;
	if (event->newScene == this)
	{
		const int levelIndex = profileInt(ProfileKey::LevelIndex);
		// The comic announcing a mini-game leads straight into it; the third one starts it itself.
		const bool comicBeforeMiniGame = levelIndex == 7 || levelIndex == 15 || levelIndex == 31;
		if (event->oldScene && event->oldScene->isKindOf(NodeTypeGComicsScene) && comicBeforeMiniGame &&
		    selectedLocation && !selectedLocation->getAssociatedLevelName().empty())
			openLevelLoading(this, selectedLocation->getAssociatedLevelName());
		else
			tutorial.start();
		return true;
	}
	if (event->oldScene != this)
		return false;
	// Seen to its end, the tutorial is not shown again; left half-way, it comes back on the next visit. The
	// click that leaves may have been its last step, which only its next updates would see.
	tutorial.catchUp();
	if (!tutorial.isHeld())
		tutorial.clearProfileKey();
	tutorial.end();
	return true;
}

void GMapScene::chooseTutorial(const CEventNodeSceneChangeStarted* event)
{
	const CProfile* profile = currentProfile();
	if (!profile || !profile->getBool(ProfileKey::ShowTutorialOn))
		return;
	const int maxUnlocked = profile->getInt(ProfileKey::MaxUnlockedLevelIndex);
	const bool fromShop = event->oldScene && event->oldScene->isKindOf(NodeTypeGShopScene);
	// Each tutorial also needs its profile flag still set, and the second is not opened when
	// arriving from the shop.
	if (maxUnlocked == 0 && profile->getBool(ProfileKey::ShowTutorialMap1))
		tutorial.open("scenes/MapTutorial1.xml", ProfileKey::ShowTutorialMap1);
	else if (maxUnlocked == 2 && !fromShop && profile->getBool(ProfileKey::ShowTutorialMap2))
		tutorial.open("scenes/MapTutorial2.xml", ProfileKey::ShowTutorialMap2);
}

bool GMapScene::updateTime(unsigned elapsed)
{
	GBaseSceneNode::updateTime(elapsed);
	// The tutorial advances each frame, after the base update.
	tutorial.update(elapsed);
	return true;
}

bool GMapScene::onKeyUp(CEventInputKeyUp* event)
{
	// Developer keys 1 to 5 show the story's comics.
	if (gDeveloperMode && event->key >= '1' && event->key <= '5')
	{
		if (gGameApplication && gGameApplication->contentManager)
			gGameApplication->contentManager->releaseUnusedContent();
		// The key code is the ASCII digit, so '3' opens scenes/ComicsScene3.qscn.
		const char digit[2] = {static_cast<char>(event->key), 0};
		const irr::core::stringc comic = irr::core::stringc("scenes/ComicsScene") + digit + ".qscn";
		openScene(comic, false, nameIdNavFrom(), nameIdNavTo());
		return true;
	}
	if (event->key == KeyEscape)
	{
		closeTo(0, nameIdNavBackFrom(), nameIdNavBackTo());
		return true;
	}
	return GBaseSceneNode::onKeyUp(event);
}

bool GMapScene::onKeyDown(CEventInputKeyDown* event)
{
	if (!gDeveloperMode || event->key != KeyU)
		return GBaseSceneNode::onKeyDown(event);
	// The developer's shortcut to the next location.
	if (CProfile* profile = currentProfile())
	{
		const int maxUnlocked = profile->getInt(ProfileKey::MaxUnlockedLevelIndex);
		// The unsigned cast caps the unlock at the last location: with 32 buttons,
		// MaxUnlockedLevelIndex goes no higher than 31. The buttons are refreshed even when
		// nothing changed.
		if (static_cast<size_t>(static_cast<unsigned>(maxUnlocked + 1)) < locationButtons.size())
		{
			profile->setInt(ProfileKey::MaxUnlockedLevelIndex, maxUnlocked + 1);
			CProfileManager::instance()->saveProfiles();
		}
	}
	refreshLocationButtons();
	return true;
}

// ---- records and buttons

void GMapScene::buildLevelRecords()
{
	// assign resets every record and drops the upgrades from any earlier build, so building again
	// on each entry does not duplicate them.
	levelRecords.assign(locationButtons.size(), GMapLevelRecord());
	const CProfile* profile = currentProfile();
	const int maxUnlocked = profileInt(ProfileKey::MaxUnlockedLevelIndex);
	const irr::core::array<irr::s32> scores = parseIntList(profile ? profile->getString(ProfileKey::Scores) : "");
	const irr::core::array<irr::s32> times = parseIntList(profile ? profile->getString(ProfileKey::Times) : "");

	for (size_t i = 0; i < levelRecords.size(); ++i)
	{
		GMapLevelRecord& record = levelRecords[i];
		const GLevelScoreEntry entry = levelScoreOf(locationButtons[i]);
		// Locations up to MaxUnlockedLevelIndex count as completed and show the stored time. The
		// others show the level table's time multiplied by 1000 to give the record's milliseconds.
		record.completed = static_cast<int>(i) <= maxUnlocked;
		int value = 0;
		if (record.completed)
			record.time = storedValue(times, i, value) ? value : 0;
		else
			record.time = entry.time * 1000;
		// A missing score gives rank 0.
		record.rank = storedValue(scores, i, value) ? rankOf(value, entry) : 0;
	}

	if (!gGameApplication || !gGameApplication->upgradesConfiguration)
		return;
	std::vector<StringId> bought;
	const irr::core::stringc boughtText = profile ? profile->getString(ProfileKey::BoughtUpgrades) : "";
	irr::core::array<irr::core::stringc> names;
	// The bought upgrades are one ';'-separated string of names, compared below as interned ids.
	boughtText.split(names, ";", 1, true, false);
	for (irr::u32 i = 0; i < names.size(); ++i)
		bought.push_back(internStringId(names[i].c_str()));

	for (const auto& named : gGameApplication->upgradesConfiguration->getUpgrades())
	{
		const SmartPointer<GUpgrade>& upgrade = named.second;
		// Each upgrade is attached to the location of its obligatory level, and levels that map
		// outside the locations are skipped. upgrades and upgradeBought grow together and stay
		// parallel.
		const int index = locationOfLevel(upgrade->getObligatoryLevel(), static_cast<int>(levelRecords.size()));
		if (index < 0)
			continue;
		GMapLevelRecord& record = levelRecords[static_cast<size_t>(index)];
		record.upgrades.push_back(upgrade);
		// A free upgrade is owned from the start, like everywhere else in the game.
		record.upgradeBought.push_back(upgrade->isFree() ||
		                               std::find(bought.begin(), bought.end(), upgrade->getName()) != bought.end());
	}
}

bool GMapScene::areLevelUpgradesBought(irr::u32 index) const
{
	// An index past the records, which selectLocation passes for an unlisted button, counts as
	// bought.
	if (index >= levelRecords.size())
		return true;
	const std::vector<bool>& flags = levelRecords[index].upgradeBought;
	// A location with no upgrades returns true, because all_of over an empty range is true.
	return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
}

void GMapScene::refreshLocationButtons()
{
	const CProfile* profile = currentProfile();
	const int maxUnlocked = profileInt(ProfileKey::MaxUnlockedLevelIndex);
	const irr::core::array<irr::s32> scores = parseIntList(profile ? profile->getString(ProfileKey::Scores) : "");
	for (size_t i = 0; i < locationButtons.size(); ++i)
	{
		GMapLocationButton* button = locationButtons[i];
		// The location after the highest unlocked one is reachable too: with MaxUnlockedLevelIndex
		// 2, indices 0 to 3 are enabled.
		const bool reachable = static_cast<int>(i) - 1 <= maxUnlocked;
		button->setEnabled(reachable);
		if (reachable)
			button->setUpgradesBoughtPlatform(areLevelUpgradesBought(static_cast<irr::u32>(i)));
		// This runs after setUpgradesBoughtPlatform, so the green picture replaces the others on
		// enabled mini-game locations.
		if (isMiniGameLocation(static_cast<int>(i)))
			button->setMiniGamePlatform(true);
		int score = 0;
		button->setRankStar(storedValue(scores, i, score) ? rankOf(score, levelScoreOf(button)) : 0);
	}
}

// ---- hints

void GMapScene::showLevelHint(GMapLocationButton* button)
{
	if (!getDevice()->getDictionary())
		return;
	const int found = indexOf(button);
	const size_t index = found < 0 ? 0 : static_cast<size_t>(found);
	// A null button, or one past the records, hides all hints.
	if (!button || index >= levelRecords.size())
	{
		for (BaseNode* hint : levelHintNodes)
			if (hint)
				hint->setVisible(false);
		return;
	}
	const GMapLevelRecord& record = levelRecords[index];
	const size_t upgrades = record.upgrades.size();
	// The slot is chosen from the upgrade count (none gives 0, one gives 2, more give 4), plus 1
	// when completed: a completed location with one upgrade uses slot 3, LevelHint4Node.
	const size_t first = upgrades == 0 ? 0 : upgrades == 1 ? 2 : 4;
	BaseNode* hint = levelHintNodes[first + (record.completed ? 1 : 0)];
	if (!hint)
		return;
	hint->setVisible(true);
	placeLevelHint(hint, button->getPosition().X, button->getPosition().Y);
	fillLevelHint(hint, button, record);
}

void GMapScene::fillLevelHint(BaseNode* hint, const GMapLocationButton* button, const GMapLevelRecord& record)
{
	CDictionary* dictionary = getDevice()->getDictionary();
	if (TextNode* text = childOf<TextNode>(hint, "LevelText"))
		text->setText(button->getText());
	if (TextNode* text = childOf<TextNode>(hint, "TimeText"))
	{
		// Negative times are clamped to 0 before formatting.
		const irr::core::stringw time = formatTotalMinutesSeconds(static_cast<unsigned>(std::max(record.time, 0)));
		// Completed locations show their own time; the others show the time through the
		// Map_ExpertTime text.
		text->setText(record.completed ? time : dictionary->format("Map_ExpertTime", time));
	}
	if (TextNode* text = childOf<TextNode>(hint, "RankText"))
		text->setText(record.rank == 2 ? L"%Map_RankExpert%" : L"%Map_RankGamer%");
	const char* placeTexts[] = {"Place1Text", "Place2Text"};
	const char* placeSigns[] = {"Place1Sign", "Place2Sign"};
	const char* icons[] = {"Icon1", "Icon2"};
	// A hint has room for two upgrades, so any further upgrades of a location are not shown. Each
	// sign shows O when its upgrade is bought and N otherwise.
	for (size_t i = 0; i < 2; ++i)
	{
		if (i < record.upgrades.size())
		{
			const irr::core::stringc name = getStringById(record.upgrades[i]->getName()).c_str();
			if (TextNode* text = childOf<TextNode>(hint, placeTexts[i]))
				text->setText(dictionary->getText(name));
			if (SpriteNode* icon = childOf<SpriteNode>(hint, icons[i]))
				showPicture(icon, irr::core::stringc("scenes/images/Map/Icons/") + name + ".png");
		}
		if (i < record.upgradeBought.size())
			if (SpriteNode* sign = childOf<SpriteNode>(hint, placeSigns[i]))
				showPicture(sign, record.upgradeBought[i] ? "scenes/images/Map/O.png" : "scenes/images/Map/N.png");
	}
}

void GMapScene::placeLevelHint(BaseNode* hint, float x, float y)
{
	// (x, y) is the location button's corner. The small hints (no upgrade) stand above the sign unless it lies
	// at a side of the screen; the tall ones stand beside the signs of the upper map, toward the middle, and
	// above the others unless at a side. The panels' art is laid out for these pivots.
	struct Placement
	{
		const char* arrow;
		irr::core::vector2df pivot;
	};
	// Only slots 0 and 1, the hints without upgrades, are small.
	const bool tall = hint != levelHintNodes[0] && hint != levelHintNodes[1];
	const float side = tall ? 81.0f : 43.0f;
	const Placement toLeft{"ArrowL", {-52.0f, side}};
	const Placement toRight{"ArrowR", {238.0f, side}};
	const Placement above{"Arrow", {92.0f, tall ? 219.0f : 133.0f}};
	// For example, a tall hint at (700, 180) has y below 250 and x at least 512, so it takes
	// toRight. A small hint at (50, 400) takes toLeft, and a tall one at (500, 400) takes above
	// with pivot Y 219.
	const Placement& chosen = tall && y < 250.0f ? (x < 512.0f ? toLeft : toRight)
	                          : x < 100.0f       ? toLeft
	                          : x > 924.0f       ? toRight
	                                             : above;
	hint->setPivotPoint(chosen.pivot);
	hint->setPosition({x, y, HintDepth});
	showHintArrow(hint, nameId(chosen.arrow));
}

void GMapScene::showHintArrow(BaseNode* hint, StringId arrow)
{
	// Exactly the arrow whose name matches is shown; the other two are hidden.
	for (const char* name : {"Arrow", "ArrowL", "ArrowR"})
		if (BaseNode* node = hint->findChild(nameId(name), 0))
			node->setVisible(nameId(name) == arrow);
}

// ---- input

void GMapScene::selectLocation(GMapLocationButton* button)
{
	const int index = indexOf(button);
	CProfile* profile = currentProfile();
	// The choice is stored and saved only for a listed button when there is a profile.
	if (index >= 0 && profile)
	{
		profile->setInt(ProfileKey::LevelIndex, index);
		profile->setString(ProfileKey::LevelName, button->getAssociatedLevelName());
		CProfileManager::instance()->saveProfiles();
	}
	// The previous selection is cleared first; if it is the same button, it is selected again just
	// after.
	if (selectedLocation)
		selectedLocation->setSelected(false);
	selectedLocation = button;
	button->setSelected(true);
	if (!playButton)
		return;
	// An unlisted button checks an index past the records, which counts as bought.
	const irr::u32 checked = index >= 0 ? static_cast<irr::u32>(index) : static_cast<irr::u32>(locationButtons.size());
	playButton->setEnabled(areLevelUpgradesBought(checked));
	// A location that needs an upgrade the player lacks goes straight to the shop.
	if (!playButton->isEnabled())
		openScene(ShopSceneName, false, nameIdNavFrom(), nameIdNavTo());
}

bool GMapScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	BaseNode* node = event->control;
	if (!node)
		return false;
	if (auto* location = nodeCast<GMapLocationButton>(node))
	{
		selectLocation(location);
		return true;
	}
	const StringId name = node->getName();
	if (name == nameId("BackButton"))
	{
		closeTo(0, nameIdNavBackFrom(), nameIdNavBackTo());
		return true;
	}
	if (name == nameId("ShopButton"))
	{
		openScene(ShopSceneName, false, nameIdNavFrom(), nameIdNavTo());
		return true;
	}
	if (name == nameId("SkipTutorialButton"))
	{
		tutorial.skip();
		// Returns false even after skipping, as an unhandled press does.
		return false;
	}
	if (name == nameId("PlayButton"))
	{
		// Without a selected location that has a level name, Play does nothing but still consumes
		// the press.
		if (selectedLocation && !selectedLocation->getAssociatedLevelName().empty())
			openLevelLoading(this, selectedLocation->getAssociatedLevelName());
		return true;
	}
	return false;
}

bool GMapScene::onNodeHovered(CEventNodeHovered* event)
{
	if (GBaseSceneNode::onNodeHovered(event))
		return true;
	auto* location = nodeCast<GMapLocationButton>(subjectOf(event));
	if (!location)
		return false;
	// Hovering changes only the selector's visibility; selectedLocation and the profile stay
	// unchanged.
	location->setSelected(true);
	showLevelHint(location);
	return true;
}

bool GMapScene::onNodeUnhovered(CEventNodeUnhovered* event)
{
	if (GBaseSceneNode::onNodeUnhovered(event))
		return true;
	// Hints reset before the check, whichever node was left.
	showSelectedLevelNeeds();
	auto* location = nodeCast<GMapLocationButton>(subjectOf(event));
	if (!location)
		return false;
	// The selected location keeps its selector shown.
	if (location != selectedLocation)
		location->setSelected(false);
	return true;
}
