/*
 * Runs the upgrade shop. Each card under "ShopButtons" names an upgrade in the upgrades
 * configuration, and the profile's bought list and scores give the points available.
 * recalculatePoints is the hub: it builds a ShopLedger, shows the points, sets each card's locked,
 * bought, price and enabled state, swaps building cards for their follow-ups, and passes the
 * bought counts per group to the achievement tracker, queuing each achievement newly reached. The
 * queue is drained one popup at a time, only while standing is set and the shop is the scene
 * manager's top scene; standing is cleared when a change into the shop starts and set when it
 * finishes.
 */
#include "GShopScene.h"

#include "GAchievementUnlockedScene.h"
#include "GShopButton.h"
#include "ShopLedger.h"
#include "app/GGameApplication.h"
#include "content/CContentManager.h"
#include "content/CDictionary.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "core/InputEvents.h"
#include "core/TextUtils.h"
#include "data/GAchievements.h"
#include "data/GUpgradesConfiguration.h"
#include "data/ProfileKeys.h"
#include "device/IDevice.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"
#include "scene/SceneManager.h"

namespace
{
constexpr int KeyEscape = 27;
constexpr int KeyU = 85;

// Null when no device is registered; the score text then shows only the amount, and the hint does
// nothing.
CDictionary* dictionary()
{
	IDevice* device = Singleton<IDevice>::peek();
	return device ? device->getDictionary() : nullptr;
}

CProfile* currentProfile()
{
	return CProfileManager::instance()->getActiveProfile();
}

BaseNode* directChild(const BaseNode* parent, const char* name)
{
	return parent ? parent->findChild(internStringId(name), 1) : nullptr;
}

GShopButton* shopButton(const BaseNode* parent, const char* name)
{
	return nodeCast<GShopButton>(directChild(parent, name));
}

StringId stateOn()
{
	static const StringId id = internStringId("On");
	return id;
}

StringId stateOff()
{
	static const StringId id = internStringId("Off");
	return id;
}
} // namespace

GShopScene::GShopScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
}

GShopScene::~GShopScene() = default;

const irr::core::stringw& GShopScene::typeNameText()
{
	static const irr::core::stringw name(L"GShopScene");
	return name;
}

StringId GShopScene::nameIdHighlight()
{
	static const StringId id = internStringId("ShopButtonHLNode");
	return id;
}

void GShopScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GShopScene::setUpgradesConfiguration(GUpgradesConfiguration* configuration)
{
	upgrades = shareRef(configuration);
}

// A configuration set on the scene wins; otherwise the application's is used, and the result is
// null when neither exists. getAchievements follows the same rule.
GUpgradesConfiguration* GShopScene::getUpgradesConfiguration() const
{
	if (upgrades)
		return upgrades.get();
	return gGameApplication ? gGameApplication->upgradesConfiguration.get() : nullptr;
}

void GShopScene::setAchievements(GAchievements* tracker)
{
	achievements = shareRef(tracker);
}

GAchievements* GShopScene::getAchievements() const
{
	if (achievements)
		return achievements.get();
	return gGameApplication ? gGameApplication->achievements.get() : nullptr;
}

// Drops every cached part, so that a repeated onLoaded keeps no pointer into an earlier tree and
// adds no card twice.
void GShopScene::clearParts()
{
	shopButtonsNode = nullptr;
	shopButtons.clear();
	featurePairs.clear();
	scoreText = nullptr;
	hintNode = nullptr;
	highlightTemplate = nullptr;
}

void GShopScene::onLoaded()
{
	GBaseSceneNode::onLoaded();
	clearParts();
	BaseNode* scene = directChild(this, "Scene");
	if (!scene)
		return;
	shopButtonsNode = shareRef(directChild(scene, "ShopButtons"));
	if (shopButtonsNode)
	{
		const irr::core::array<BaseNode*>& children = shopButtonsNode->getChildren();
		// Only direct children that are GShopButtons become cards; other nodes under ShopButtons
		// are ignored.
		for (irr::u32 i = 0; i < children.size(); ++i)
			if (GShopButton* button = nodeCast<GShopButton>(children[i]))
				shopButtons.push_back(shareRef(button));
	}
	// Each pair names a building card and the card that takes its place. A name not found stores a
	// null pointer, and refreshFeaturePairs skips that pair.
	static const char* const pairs[][2] = {
	    {"AquaPark", "AquaParkFeature2"}, {"TruckStation", "TruckStationFeature2"}, {"REAgency", "REAgencyFeature2"}};
	for (const auto& pair : pairs)
		featurePairs.push_back(FeaturePair{shareRef(shopButton(shopButtonsNode.get(), pair[0])),
		                                   shareRef(shopButton(shopButtonsNode.get(), pair[1]))});
	scoreText = shareRef(asTextNode(directChild(scene, "ScoreText")));
	hintNode = shareRef(directChild(scene, "Hint1Node"));
	highlightTemplate = shareRef(directChild(scene, "ShopButtonHLNode"));
}

// Null for a null button, a missing configuration or an empty UpgradeName; otherwise whatever
// findUpgrade returns, which callers still check.
SmartPointer<GUpgrade> GShopScene::upgradeOf(const GShopButton* button) const
{
	const GUpgradesConfiguration* configuration = getUpgradesConfiguration();
	if (!button || !configuration || button->getUpgradeName().isEmpty())
		return SmartPointer<GUpgrade>();
	return configuration->findUpgrade(button->getUpgradeName());
}

// ---- points and looks

void GShopScene::recalculatePoints(bool forceSave)
{
	CProfile* profile = currentProfile();
	GUpgradesConfiguration* configuration = getUpgradesConfiguration();
	if (!profile || !configuration)
		return;
	// The ledger is rebuilt from the profile's strings on each call, so the points follow the
	// stored purchases and scores.
	const ShopLedger ledger = computeShopLedger(*configuration, profile->getString(ProfileKey::BoughtUpgrades).c_str(),
	                                            profile->getString(ProfileKey::Scores).c_str());
	points = ledger.points();
	if (scoreText)
	{
		const CDictionary* texts = dictionary();
		const irr::core::stringw amount = formatThousands(points, L',');
		scoreText->setText(texts ? texts->format("Shop_ScoreTxt", amount) : amount);
	}
	refreshButtons(ledger, profile->getInt(ProfileKey::MaxUnlockedLevelIndex));
	refreshFeaturePairs();
	advanceAchievements(ledger.groupCounts.data(), forceSave);
}

// A card with no upgrade, or one not for sale at the highest unlocked level, is set to not bought,
// price 0, disabled and locked. Otherwise it is enabled only when it is not owned and is
// affordable: with 3,000 points a 2,500 card is enabled and a 4,000 card is not.
void GShopScene::refreshButtons(const ShopLedger& ledger, int maxUnlocked)
{
	for (const SmartPointer<GShopButton>& button : shopButtons)
	{
		const SmartPointer<GUpgrade> upgrade = upgradeOf(button.get());
		if (!upgrade || !isUpgradeForSale(*upgrade, maxUnlocked))
		{
			button->setBought(false);
			button->setPrice(0);
			button->setEnabled(false);
			button->setLocked(true);
			continue;
		}
		button->setLocked(false);
		const bool owned = ledger.owns(upgrade->getName());
		button->setEnabled(!owned && upgrade->getPrice() <= points);
		button->setPrice(upgrade->getPrice());
		// setBought comes after setPrice, since setPrice skips its text while the old bought state
		// holds and setBought then sets the price's visibility for the new one.
		button->setBought(owned);
	}
}

void GShopScene::refreshFeaturePairs()
{
	for (const FeaturePair& pair : featurePairs)
	{
		if (!pair.base || !pair.followUp)
			continue;
		// Once the building is owned and offered, its place shows the follow-up upgrade.
		const bool showBase = (!pair.base->isBought() && pair.base->getPrice() > 0) || pair.base->isLocked();
		pair.base->setVisible(showBase);
		pair.followUp->setVisible(!showBase);
	}
}

// counts must hold ShopLedger::GroupCount entries. Only the difference from the tracker's counter
// is passed to update: 3 bought against a counter of 1 adds 2, and a true result queues that
// index. The tracker saves when any counter changed or a save is forced.
void GShopScene::advanceAchievements(const int counts[], bool forceSave)
{
	GAchievements* tracker = getAchievements();
	if (!tracker)
		return;
	bool changed = false;
	for (int i = 0; i < ShopLedger::GroupCount; ++i)
	{
		const int difference = counts[i] - tracker->getCounter(i);
		if (difference == 0)
			continue;
		changed = true;
		if (tracker->update(i, difference))
			achievementQueue.push_back(i);
	}
	if (changed || forceSave)
		tracker->save();
	showNextAchievementPopup();
}

void GShopScene::showNextAchievementPopup()
{
	// While the shop still enters, or a popup is over it, the queue waits for the shop to stand on top.
	const SceneManager* manager = getSceneManagerNode();
	if (achievementQueue.empty() || !standing || !manager || manager->getTopScene() != this)
		return;
	// One entry is shown per call; the rest wait for the next finished change back into the shop.
	const int counterIndex = achievementQueue.front();
	achievementQueue.pop_front();
	showAchievementPopup(counterIndex);
}

// A card whose upgrade is needed at the current level gets a highlight child, cloned from the
// template the first time and kept after; it shows On until the upgrade is owned, then Off. Cards
// no longer needing it keep the child but set it to Off. The ledger gets empty scores, as only
// ownership is read here.
void GShopScene::refreshUpgradeHighlights()
{
	CProfile* profile = currentProfile();
	GUpgradesConfiguration* configuration = getUpgradesConfiguration();
	if (!highlightTemplate || !profile || !configuration)
		return;
	const int levelIndex = profile->getInt(ProfileKey::LevelIndex);
	const ShopLedger ledger =
	    computeShopLedger(*configuration, profile->getString(ProfileKey::BoughtUpgrades).c_str(), "");
	for (const SmartPointer<GShopButton>& button : shopButtons)
	{
		BaseNode* highlight = button->findChild(nameIdHighlight(), 1);
		const SmartPointer<GUpgrade> upgrade = upgradeOf(button.get());
		if (upgrade && isUpgradeNeededAt(*upgrade, levelIndex))
		{
			if (!highlight)
				highlight = highlightTemplate->clone(button.get());
			if (!highlight)
				continue;
			highlight->setPosition({0.0f, 0.0f, HighlightDepth});
			highlight->setVisible(true);
			highlight->setChildrenState(ledger.owns(upgrade->getName()) ? stateOff() : stateOn(), nullptr);
		}
		else if (highlight)
		{
			highlight->setChildrenState(stateOff(), nullptr);
		}
	}
}

// ---- hint

void GShopScene::hideHint()
{
	if (hintNode && dictionary())
		hintNode->setVisible(false);
}

void GShopScene::showUpgradeHint(GShopButton* button)
{
	const CDictionary* texts = dictionary();
	if (!hintNode || !texts)
		return;
	const SmartPointer<GUpgrade> upgrade = upgradeOf(button);
	if (!upgrade)
	{
		hintNode->setVisible(false);
		return;
	}
	const irr::core::vector3df& at = button->getPosition();
	// The hint is placed at the card's position, moved right by half its width, at HintDepth.
	hintNode->setPosition({at.X + button->getBounds().X * 0.5f, at.Y, HintDepth});
	hintNode->setVisible(true);
	// A locked card names the level whose win opens it; an upgrade the points do not yet buy says how many are
	// missing: neither button takes a click.
	const int missing = button->isBought() ? 0 : upgrade->getPrice() - points;
	if (TextNode* title = asTextNode(directChild(hintNode.get(), "Title")))
	{
		if (button->isLocked())
			title->setText(texts->format("Shop_Locked", irr::core::stringw(upgrade->getLevel())));
		else
			title->setText(missing > 0 ? texts->format("Shop_CostShort", formatThousands(upgrade->getPrice(), L','),
			                                           formatThousands(missing, L','))
			                           : texts->format("Shop_Cost", formatThousands(upgrade->getPrice(), L',')));
	}
	if (TextNode* info = asTextNode(directChild(hintNode.get(), "Info")))
		info->setText(texts->expandTags(upgrade->getInfo()));
}

// ---- purchase and popup

void GShopScene::grantAllUpgrades()
{
	CProfile* profile = currentProfile();
	const GUpgradesConfiguration* configuration = getUpgradesConfiguration();
	if (!profile || !configuration)
		return;
	irr::core::stringc names;
	for (const auto& entry : configuration->getUpgrades())
	{
		if (!names.empty())
			names += ";";
		names += getStringById(entry.first);
	}
	profile->setString(ProfileKey::BoughtUpgrades, names);
	recalculatePoints(true);
}

// Returns false, changing nothing, when there is no upgrade or profile or the price exceeds the
// points. Ownership is not checked here; onNodePressed filters out bought cards first.
bool GShopScene::purchase(GShopButton* button)
{
	const SmartPointer<GUpgrade> upgrade = upgradeOf(button);
	CProfile* profile = currentProfile();
	if (!upgrade || !profile || upgrade->getPrice() > points)
		return false;
	irr::core::stringc bought = profile->getString(ProfileKey::BoughtUpgrades);
	if (!bought.empty())
		bought += ";";
	bought += getStringById(upgrade->getName());
	profile->setString(ProfileKey::BoughtUpgrades, bought);
	// Highlights are refreshed from the new bought list, turning this upgrade's highlight Off.
	refreshUpgradeHighlights();
	// Forced, so the tracker's save stores the purchase in the profiles file too; without a tracker
	// the profile is saved by itself.
	recalculatePoints(true);
	if (!getAchievements())
		profile->save();
	return true;
}

void GShopScene::showAchievementPopup(int counterIndex)
{
	// The popup scene is fetched from the content manager on each call and pushed over the shop,
	// so the shop is no longer on top and later queued entries wait.
	CContentManager* contents = getContentRef().getContentManager();
	if (!contents)
		return;
	SmartPointer<ContentObject> content(
	    contents->getContent(ContentTypeSceneNode, "scenes/AchievementUnlockedScene.qscn", true));
	auto* popup = nodeCast<GAchievementUnlockedScene>(dynamic_cast<BaseNode*>(content.get()));
	if (!popup)
		return;
	// The bought-building counters are the first four achievements.
	popup->showAchievement(counterIndex);
	// The hovered card's hint would stay drawn over the popup.
	hideHint();
	playCue("AchievementUnlocked");
	pushScene(popup, true, nameIdNavFromInSight(), nameIdNavTo());
}

// ---- events

bool GShopScene::onKeyUp(CEventInputKeyUp* event)
{
	// Escape is handled before the base class, closing to the scene below with the back navigation
	// names.
	if (event->key == KeyEscape)
	{
		closeTo(0, nameIdNavBackFrom(), nameIdNavBackTo());
		return true;
	}
	if (gDeveloperMode && event->key == KeyU)
	{
		grantAllUpgrades();
		return true;
	}
	return GBaseSceneNode::onKeyUp(event);
}

bool GShopScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	if (GBaseSceneNode::onSceneChangeStarted(event))
		return true;
	if (event->newScene != this)
		return false;
	// Cleared here so that queued popups wait until the entry finishes; highlights and points are
	// rebuilt, and a tutorial left from an earlier visit is ended before a new one is chosen.
	standing = false;
	if (highlightTemplate)
		highlightTemplate->setVisible(false);
	refreshUpgradeHighlights();
	recalculatePoints(false);
	hideHint();
	tutorial.end();
	chooseTutorial();
	return true;
}

// Tutorials run only while the profile has them switched on. The first needs a highest unlocked
// level index of 2, the second 7, each only while its own profile flag is still set.
void GShopScene::chooseTutorial()
{
	const CProfile* profile = currentProfile();
	if (!profile || !profile->getBool(ProfileKey::ShowTutorialOn))
		return;
	const int maxUnlocked = profile->getInt(ProfileKey::MaxUnlockedLevelIndex);
	if (maxUnlocked == 2 && profile->getBool(ProfileKey::ShowTutorialShop1))
		tutorial.open("scenes/ShopTutorial1.xml", ProfileKey::ShowTutorialShop1);
	else if (maxUnlocked == 7 && profile->getBool(ProfileKey::ShowTutorialShop2))
		tutorial.open("scenes/ShopTutorial2.xml", ProfileKey::ShowTutorialShop2);
}

bool GShopScene::onSceneChangeFinished(CEventNodeSceneChangeFinished* event)
{
	if (GBaseSceneNode::onSceneChangeFinished(event))
		return true;
	if (event->newScene == this)
	{
		tutorial.start();
		// Entered, or back from a popup: the next achievement reached shows now.
		standing = true;
		showNextAchievementPopup();
		return true;
	}
	if (event->oldScene != this)
		return false;
	// Unlike the map's, a shop tutorial counts as seen once the shop is left.
	tutorial.clearProfileKey();
	tutorial.end();
	return true;
}

bool GShopScene::updateTime(unsigned elapsed)
{
	GBaseSceneNode::updateTime(elapsed);
	tutorial.update(elapsed);
	return true;
}

bool GShopScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	BaseNode* node = event->control;
	if (!node)
		return false;
	if (node->getName() == internStringId("BackButton"))
	{
		closeTo(0, nameIdNavBackFrom(), nameIdNavBackTo());
		return true;
	}
	if (node->getName() == internStringId("SkipTutorialButton"))
	{
		// The skip is not reported as handled: false is returned after the tutorial is skipped.
		tutorial.skip();
		return false;
	}
	GShopButton* button = nodeCast<GShopButton>(node);
	// Only enabled, unbought cards directly under ShopButtons are bought, and purchase still
	// checks the price against the points. The press itself is always returned as unhandled.
	if (button && shopButtonsNode && button->getParent() == shopButtonsNode.get() && button->isEnabled() &&
	    !button->isBought() && purchase(button))
		hideHint(); // its price is paid: the points below it tell the rest
	return false;
}

bool GShopScene::onNodeHovered(CEventNodeHovered* event)
{
	if (GBaseSceneNode::onNodeHovered(event))
		return true;
	// The hovered card is the event's subject, or its sender when there is no subject.
	GShopButton* button = nodeCast<GShopButton>(event->subject ? event->subject : event->sender);
	if (!button)
		return false;
	showUpgradeHint(button);
	return true;
}

bool GShopScene::onNodeUnhovered(CEventNodeUnhovered* event)
{
	if (GBaseSceneNode::onNodeUnhovered(event))
		return true;
	hideHint();
	// The hint is hidden for any node, but true is returned only when the unhovered node is a shop
	// button.
	return nodeCast<GShopButton>(event->sender ? event->sender : event->subject) != nullptr;
}
