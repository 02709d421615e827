// The play screen's dock pages that follow the selected building, and the buttons that command it.
#include "GGamePlayScene.h"
#include "app/GGameApplication.h"
#include "app/NodeLookup.h"
#include "app/SceneText.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/CDictionary.h"
#include "content/CFont.h"
#include "content/ContentType.h"
#include "core/TextUtils.h"
#include "data/GBuildingFeature.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GEventSelectionChanged.h"
#include "data/GLevelConfiguration.h"
#include "device/IDevice.h"
#include "level/GBuildingNode.h"
#include "level/GGameLevelScene.h"
#include "nodes/BaseProgressBarNode.h"
#include "nodes/ButtonNode.h"
#include "nodes/SpriteNode.h"
#include "nodes/TextNode.h"
#include "scene/ControlNode.h"
#include "scene/NodeEvents.h"
#include "scene/TabSceneNode.h"

#include <algorithm>
#include <cmath>

namespace
{
using nodelookup::child;
using nodelookup::control;
using nodelookup::setText;
using nodelookup::textChild;
using scenetext::dictionary;
using scenetext::money;

// Sets visibility on a node that may be missing.
void show(BaseNode* node, bool visible)
{
	if (node)
		node->setVisible(visible);
}

// Visible and enabled as given; a missing button is skipped.
void setButton(ControlNode* button, bool visible, bool enabled)
{
	if (!button)
		return;
	button->setVisible(visible);
	button->setEnabled(enabled);
}

// Applies a template only when it changes: applying it again would rebuild the look each frame and
// lose its hover state and running fill.
void setTemplate(ControlNode* button, StringId name)
{
	if (button && button->getTemplateName() != name)
		button->setTemplateName(name);
}

// Interns the name and applies it only when it differs from the button's current template.
void setTemplate(ControlNode* button, const char* name)
{
	setTemplate(button, internStringId(name));
}

// Sets a button's words only when they change, so that the text is not laid out again every refresh.
void setCaption(ControlNode* control, const wchar_t* caption)
{
	// A control that is not a ButtonNode is left untouched.
	auto* button = nodeCast<ButtonNode>(control);
	if (button && button->getText() != caption)
		button->setText(caption);
}

// Only a refusal of None counts as the level accepting the command.
bool accepted(CommandRefusal refusal)
{
	return refusal == CommandRefusal::None;
}

// Whether the level's stock holds what the command takes. The commands that take their resources
// without a test leave that test to the panel.
bool stockCovers(const GGameLevelScene& level, const CommandCost& cost)
{
	// Compares the cost against the level's money, materials and free workers together, through
	// checkCost.
	return checkCost(level.money, level.materials, level.freeWorkers, cost) == CommandRefusal::None;
}

// Puts the description's text just below what stands above it: the statistics when they show text, else the
// name. The text keeps its place inside the description node, so the node moves.
void placeDescription(BaseNode* description, const TextNode* text, const TextNode* stats, const TextNode* name)
{
	// Space left between the text above and the description.
	constexpr float Gap = 4.0f;
	float top = 0.0f;
	// Stats at Y 20 with a text height of 30 give a top of 54. Stats that are hidden or empty fall
	// back to the name.
	if (stats && stats->isVisible() && !stats->getText().empty())
		top = stats->getPosition().Y + stats->getTextHeight() + Gap;
	else if (name)
		top = name->getPosition().Y + name->getTextHeight() + Gap;
	else
		return;
	irr::core::vector3df at = description->getPosition();
	// The text's own offset is taken off, so the text rather than the node lands at top: text at Y
	// 6 inside the node and a top of 54 put the node at 48.
	at.Y = top - text->getPosition().Y;
	description->setPosition(at);
	// The absolute transform is updated at once, so the move applies before anything else reads
	// the node's place.
	description->updateAbsoluteTransform();
}

// Whether every line of the text, as laid out, is no wider than its box.
bool fitsItsWidth(const TextNode& text)
{
	// Without a font the width test is skipped and only the height is checked.
	const CFont* font = text.getFont();
	for (irr::u32 line = 0; font && line < text.getLineCount(); ++line)
		if (font->measureText(text.getLine(line), text.getKerning()).X * text.getFontScale() > text.getBounds().X)
			return false;
	// The height may exceed the box by up to 2 units and still count as fitting.
	return text.getTextHeight() <= text.getBounds().Y + 2.0f;
}

// The building's title on one line when it fits, else name and price on two; the font is made smaller,
// step by step, down to the smallest size that still reads, rather than running past the panel.
void setBuildingTitle(TextNode* name, const irr::core::stringw& title, const irr::core::stringw& price)
{
	// Seven sizes per layout, so at most fourteen tries in all.
	constexpr float largest = 18.0f, smallest = 12.0f;
	// The one-line form is tried at every size before the two-line form is tried.
	for (const wchar_t* separator : {L": ", L":\n"})
	{
		for (float size = largest; size >= smallest; size -= 1.0f)
		{
			name->setFontSize(size);
			name->setText(title + separator + price);
			// When nothing fits, the last try is kept: two lines at size 12.
			if (fitsItsWidth(*name))
				return;
		}
	}
}
} // namespace

// Moves the work sound to the new selection and opens the tab that suits it, refreshing that panel
// and resetting its hint.
bool GGamePlayScene::onSelectionChanged(GEvent* event)
{
	auto* change = dynamic_cast<GEventSelectionChanged*>(event);
	auto* selected = change ? nodeCast<GBuildingNode>(change->selected) : nullptr;
	auto* previous = change ? nodeCast<GBuildingNode>(change->previous) : nullptr;
	if (previous)
		previous->stopWorkSound();
	if (selected && selected != previous)
		selected->startWorkSound();
	if (tabControl)
	{
		// Checked in this order: no record opens Overview, an unowned building opens Buy, one for
		// sale with a buyer waiting opens Offer, an idle level 0 lot opens Place, and anything
		// else opens Actions.
		const GBuildingType* record = selected ? selected->getRecord() : nullptr;
		if (!record)
			tabControl->setActiveTab(PlayTab::Overview, false);
		else if (!selected->isOwned())
		{
			tabControl->setActiveTab(PlayTab::Buy, false);
			refreshBuyPanel();
			showBuyHint(nullptr);
		}
		else if (selected->isForSale() && selected->isBuyerPending())
		{
			tabControl->setActiveTab(PlayTab::Offer, false);
			refreshOfferPanel();
			showOfferHint(nullptr);
		}
		else if (record->getLevel() == 0 && selected->getWorkKind() == GBuildingNode::NoWork)
		{
			tabControl->setActiveTab(PlayTab::Place, false);
			refreshPlacePanel();
			showPlaceHint(nullptr);
		}
		else
		{
			tabControl->setActiveTab(PlayTab::Actions, false);
			refreshActionPanel();
			showBuildingHint(nullptr);
		}
	}
	// The hover highlight is applied again with the hovered record and building already held.
	highlightHovered(hoveredRecord, hoveredBuilding);
	return true;
}

// Brings every build list, order page, building panel and the statistics up to date in a single
// pass.
void GGamePlayScene::refreshPanels()
{
	for (int kind = 0; kind < 3; ++kind)
		refreshBuildList(kind);
	refreshMaterialsOrder();
	refreshWorkersOrder();
	refreshActionPanel();
	refreshBuyPanel();
	refreshOfferPanel();
	refreshStats();
}

// Picks a dictionary key from the work kind and the building type. The hint is the text of the
// same key with "Hint" added: demolition gives "InProgress_Destroy" and "InProgress_DestroyHint".
GGamePlayScene::WorkTexts GGamePlayScene::getWorkTexts(const GBuildingNode* building) const
{
	const GBuildingType* record = building->getRecord();
	// A building without a record counts as a hotel, so a worker job on it takes
	// "InProgress_Repare".
	const int type = record ? record->getType() : BuildingKind::Hotel;
	const char* key = nullptr;
	switch (building->getWorkKind())
	{
	case GBuildingNode::BuildWork:
		// Build work on a record above level 1 is shown as an upgrade.
		key = record && record->getLevel() > 1 ? "InProgress_Upgrade" : "InProgress_Building";
		break;
	case GBuildingNode::DemolitionWork:
		key = "InProgress_Destroy";
		break;
	case GBuildingNode::WorkerJob:
		key = type == BuildingKind::FishingCenter ? "FishingCenterInProgress"
		      : type == BuildingKind::ObservationTower || type == BuildingKind::Station ||
		              type == BuildingKind::Headquarters
		          ? "InProgress_Building"
		      : type == BuildingKind::Pyramid ? "PyramidInProgress"
		                                      : "InProgress_Repare";
		break;
	case GBuildingNode::FeatureWork:
		key = type == BuildingKind::Pyramid ? "PyramidConfInProgress" : "InProgress_Feature";
		break;
	// Other work kinds, such as no work or serving, have no texts.
	default:
		return {};
	}
	CDictionary* texts = dictionary();
	if (!texts)
		return {};
	return {texts->getText(key), texts->getText(irr::core::stringc(key) + "Hint")};
}

// Hides all four button groups, then shows exactly one of them, chosen by the selected building's
// work, type and condition, together with its info block.
void GGamePlayScene::refreshActionPanel()
{
	BaseNode* page = tabs[PlayTab::Actions];
	BaseNode* progress = child(page, "ProgressNode");
	GBuildingNode* building = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	const GBuildingType* record = building ? building->getRecord() : nullptr;
	if (!levelScene || !levelScene->getLevelConfiguration() || !progress || !record)
		return;
	BaseNode* hotelButtons = child(page, "HotelButtonsNode");
	BaseNode* joyButtons = child(page, "JoyButtonsNode");
	BaseNode* serviceButtons = child(page, "CustomServiceButtonsNode");
	// Read before the hiding below, so that the end of a work can be noticed.
	const bool workShown = progress->isVisible();
	for (BaseNode* node : {hotelButtons, joyButtons, serviceButtons, progress})
		show(node, false);
	const int work = building->getWorkKind();
	// The work's hint took the page's place while it ran; once it is done the page's own hint is back.
	if (workShown && (work == GBuildingNode::NoWork || work == GBuildingNode::ServingWork))
		showBuildingHint(nullptr);
	// Every work except none and serving shows the progress group in place of the buttons.
	if (work != GBuildingNode::NoWork && work != GBuildingNode::ServingWork)
	{
		// Abort shows only while the level would accept it.
		show(child(progress, "AbortButton"), accepted(levelScene->checkAbort(building)));
		if (auto* bar = nodeCast<BaseProgressBarNode>(child(progress, "ProgressBar")))
		{
			bar->setMaxValue(1.0f);
			// Work progress runs on a scale from 0 to 1.
			bar->setValue(building->getWorkProgress());
		}
		const WorkTexts texts = getWorkTexts(building);
		setText(textChild(progress, "Text"), texts.progress);
		setText(textChild(progress, "HintText"), texts.hint);
		// The page hint is emptied, because the progress group carries its own hint.
		setText(textChild(page, "HintText"), irr::core::stringw());
		show(progress, true);
		fillBuildingInfo(child(page, "BuildingInfoNode"), record, building, true);
		return;
	}
	if (record->getType() == BuildingKind::Hotel)
	{
		const int condition = building->getCondition();
		// A hotel that is working or broken gets the hotel buttons. Any other hotel condition gets
		// the serve button.
		if (condition == GBuildingNode::Normal || condition == GBuildingNode::Broken)
		{
			setupHotelButtons(building, hotelButtons);
			show(hotelButtons, true);
			fillBuildingInfo(child(page, "BuildingInfoNode"), record, building, true);
			return;
		}
		// The button is shared with the service buildings: it gets its own look and state back here rather
		// than keeping those of the building shown before, which would leave a button that does nothing.
		ControlNode* serve = control(serviceButtons, "CustomServeButton");
		setTemplate(serve, condition == GBuildingNode::CateringRequest ? internStringId("Game_CafeOrderButton")
		                                                               : serveButtonLook);
		setCaption(serve, L"%GamePlay_Serve%");
		setButton(serve, true, accepted(levelScene->checkServeRequest(building)));
		show(serviceButtons, true);
		fillBuildingInfo(child(page, "BuildingInfoNode"), record, building, true);
		return;
	}
	// Types below FirstService get the joy buttons; the service button covers FirstService and
	// above.
	if (record->getType() < BuildingKind::FirstService)
	{
		setupJoyButtons(building, joyButtons);
		show(joyButtons, true);
		fillBuildingInfo(child(page, "BuildingInfoNode"), record, building, true);
		return;
	}
	setupServiceButton(building, serviceButtons);
	show(serviceButtons, true);
	fillBuildingInfo(child(page, "BuildingInfoNode"), record, building, true);
}

// Each button below is enabled by its own rule; a button is never enabled while the level would refuse its
// command, so that no press on an enabled button is lost.

bool GGamePlayScene::canDestroy(const GBuildingNode* building) const
{
	// Destroy needs both the destroy cost in stock and the level's acceptance.
	return stockCovers(*levelScene, levelScene->destroyCost(building->getRecord())) &&
	       accepted(levelScene->checkDestroy(building));
}

// Sets visibility, looks and enabled states on the hotel buttons for the selected building.
void GGamePlayScene::setupHotelButtons(GBuildingNode* building, BaseNode* node)
{
	const GBuildingType* record = building->getRecord();
	// Upgrade and destroy show only once the hotel is built, at level 1 or more.
	const bool built = record->getLevel() >= 1;
	const int condition = building->getCondition();
	const GLevelConfiguration* configuration = levelScene->getLevelConfiguration();
	SmartPointer<GBuildingType> next = levelScene->nextLevelRecord(record);
	// Upgrade is enabled only when the hotel is not for sale, is in Normal condition, its next
	// level can be built, and the level accepts the upgrade.
	setButton(control(node, "UpgradeButton"), built,
	          !building->isForSale() && condition == GBuildingNode::Normal && levelScene->canBuild(next.get()) &&
	              accepted(levelScene->checkUpgrade(building)));
	setButton(control(node, "DestroyButton"), built, canDestroy(building));
	ControlNode* sell = control(node, "SellButton");
	// The same button offers to sell, or to take the building off sale when it is already for
	// sale.
	setTemplate(sell, building->isForSale() ? "Game_UnSellButton" : "Game_SellButton");
	setButton(sell, true,
	          configuration->isSellOn() && condition == GBuildingNode::Normal &&
	              accepted(levelScene->checkSale(building)));
	// Only the repair button's enabled state is set here; its visibility stays as the template
	// left it.
	if (ControlNode* repair = control(node, "RepairButton"))
		repair->setEnabled(condition == GBuildingNode::Broken &&
		                   stockCovers(*levelScene, levelScene->repairCost(record)) &&
		                   accepted(levelScene->checkRepair(building)));
	setButton(control(node, "CustomAction1Button"), false, false);
}

// Sets the destroy, sell, two feature and clean buttons for a building below the service types.
void GGamePlayScene::setupJoyButtons(GBuildingNode* building, BaseNode* node)
{
	const GBuildingType* record = building->getRecord();
	setButton(control(node, "DestroyButton"), record->getLevel() >= 1, canDestroy(building));
	setButton(control(node, "SellButton"), false, false);
	// A feature in state 1 counts as running, and while either feature runs no feature button is
	// enabled.
	const bool featureRunning = building->getFeatureState(0) == 1 || building->getFeatureState(1) == 1;
	ControlNode* first = control(node, "ActiveFeature1Button");
	ControlNode* second = control(node, "ActiveFeature2Button");
	for (int index = 0; index < 2; ++index)
	{
		ControlNode* button = index == 0 ? first : second;
		if (!button)
			continue;
		// A record with fewer features than this index hides the button.
		if (record->getFeatureCount() <= index)
		{
			setButton(button, false, false);
			continue;
		}
		const bool allowed = building->isFeatureAllowed(index);
		// A locked second feature shows the "Game_U" look; the first always shows its feature's
		// own look.
		if (allowed || index == 0)
			setTemplate(button, record->getFeatures()[static_cast<size_t>(index)].getButtonName());
		else
			setTemplate(button, "Game_U");
		setButton(button, true,
		          allowed && !featureRunning && building->getFeatureState(index) == 0 &&
		              accepted(levelScene->checkFeature(building, index)));
		if (allowed)
			showFeatureProgress(button,
			                    building->getFeatureState(index) != 0 ? building->getFeatureProgress(index) : -1.0f);
		if (index == 1)
			showFeatureLock(nodeCast<SpriteNode>(child(button, "AddImage")), allowed ? nullptr : record);
	}
	// Two buttons side by side, one alone in the middle; the row itself is placed by the scene.
	if (first && first->isVisible())
	{
		const bool both = second && second->isVisible();
		// Two visible buttons sit at x 564 and 685; one alone sits at 625.
		first->setPosition(irr::core::vector3df(both ? 564.0f : 625.0f, 10.0f, 0.0f));
		if (both)
			second->setPosition(irr::core::vector3df(685.0f, 10.0f, 0.0f));
	}
	// Clean shows only for records with a serve-area income bonus above 0 at (0, 0). It is enabled
	// when the building is Dirty, the stock covers the clean cost, and the level accepts.
	setButton(control(node, "CleanButton"), record->getServeAreaIncomeBonus(0, 0) > 0.0f,
	          building->getCondition() == GBuildingNode::Dirty &&
	              stockCovers(*levelScene, levelScene->cleanCost(record)) &&
	              accepted(levelScene->checkClean(building)));
}

// Maps a progress fraction to a row. Negative or NaN gives 101; otherwise the fraction is capped
// at 1, so 0 gives 96, 0.5 gives 50 and 1 gives 5.
int GGamePlayScene::featureOverlayTop(float fraction)
{
	if (!(fraction >= 0.0f))
		return 101;
	return static_cast<int>(std::floor((1.0f - std::min(fraction, 1.0f)) * 91.0f)) + 5;
}

// Splits the button's 101-unit face at the row from featureOverlayTop. The first template child
// keeps the rows above it, and the second covers the rest.
void GGamePlayScene::showFeatureProgress(ControlNode* button, float fraction)
{
	ControlNode* root = button ? button->getTemplateRoot() : nullptr;
	if (!root || root->getChildren().size() < 2)
		return;
	auto* face = nodeCast<SpriteNode>(root->getChildren()[0]);
	auto* overlay = nodeCast<SpriteNode>(root->getChildren()[1]);
	if (!face || !overlay)
		return;
	const int top = featureOverlayTop(fraction);
	// At fraction 0.5 the row is 50: the face keeps 50 units, and the overlay starts at 50 with a
	// height of 51.
	face->setBounds(irr::core::vector3df(119.0f, static_cast<float>(top), 0.0f));
	if (fraction < 0.0f)
	{
		// With no running feature the face alone is shown. Its height is 101, the full button.
		overlay->setVisible(false);
	}
	else
	{
		overlay->setVisible(true);
		overlay->setPosition(irr::core::vector3df(0.0f, static_cast<float>(top), 0.01f));
		overlay->setBounds(irr::core::vector3df(119.0f, static_cast<float>(101 - top), 0.0f));
		// The overlay's image is pivoted at the same row and cropped, in the same way as the face
		// below.
		overlay->setImagePivotPoint(irr::core::vector2df(0.0f, static_cast<float>(top)));
		overlay->setImageStretchY(SpriteNode::StretchCrop);
	}
	face->setImageStretchY(SpriteNode::StretchCrop);
}

// Loads "<display name>Feature2ButtonLock.png" for a record. A null record or missing content
// clears the sprite and hides it.
void GGamePlayScene::showFeatureLock(SpriteNode* lock, const GBuildingType* record)
{
	if (!lock)
		return;
	CContentManager* content = gGameApplication ? gGameApplication->contentManager : nullptr;
	SmartPointer<ContentObject> picture;
	if (record && content)
		picture = content->getContent(ContentTypeAtlasTexture,
		                              irr::core::stringc("scenes/images/GameMenu/Buttons/") +
		                                  record->getDisplayName() + "Feature2ButtonLock.png",
		                              false);
	lock->setAtlasTexture(dynamic_cast<AtlasTexture*>(picture.get()));
	lock->setVisible(picture.get() != nullptr);
}

// Sets the shared serve button for a service building: restore when it is run down, otherwise its
// first feature.
void GGamePlayScene::setupServiceButton(GBuildingNode* building, BaseNode* node)
{
	ControlNode* serve = control(node, "CustomServeButton");
	if (!serve)
		return;
	const GBuildingType* record = building->getRecord();
	if (building->getCondition() == GBuildingNode::RunDown)
	{
		// Restoring is offered to whoever could build the record.
		setTemplate(serve, "Game_RestoreButton");
		setCaption(serve, L"%GamePlay_Restore%");
		setButton(serve, true, levelScene->canBuild(record) && accepted(levelScene->checkRestore(building)));
		return;
	}
	// A feature's look has no words of its own; the caption only shows again on a plain look.
	setCaption(serve, L"%GamePlay_Serve%");
	// Without a first feature, or while that feature is not allowed, the button is hidden.
	if (record->getFeatureCount() == 0 || !building->isFeatureAllowed(0))
	{
		setButton(serve, false, false);
		return;
	}
	setTemplate(serve, record->getFeatures()[0].getButtonName());
	// Only the feature's money cost is tested against the stock. Feature 0 must be Idle and
	// accepted by the level.
	setButton(serve, true,
	          levelScene->featureCost(building, 0).money <= levelScene->money &&
	              building->getFeatureState(0) == GFeatureState::Idle &&
	              accepted(levelScene->checkFeature(building, 0)));
}

// Sets the buy button, the price rounded half up (999.5 shows as 1000) and the info block for an
// unowned building.
void GGamePlayScene::refreshBuyPanel()
{
	BaseNode* page = tabs[PlayTab::Buy];
	GBuildingNode* building = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	if (!page || !building || !levelScene->getLevelConfiguration())
		return;
	if (ControlNode* buy = control(page, "BuyButton"))
		buy->setEnabled(levelScene->canBuy(building));
	setText(textChild(page, "PriceText"), money(static_cast<int>(std::floor(building->getPrice() + 0.5f))));
	fillBuildingInfo(child(page, "BuildingInfoNode"), building->getRecord(), building, true);
}

// Shows the buyer's offer, enables accepting only when the level would allow it, and fills the
// info block.
void GGamePlayScene::refreshOfferPanel()
{
	BaseNode* page = tabs[PlayTab::Offer];
	GBuildingNode* building = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	if (!page || !building)
		return;
	setText(textChild(page, "OfferPriceText"), money(building->getOfferPrice()));
	if (ControlNode* accept = control(page, "AcceptSellOfferButton"))
		accept->setEnabled(accepted(levelScene->checkAcceptBuyOffer(building)));
	fillBuildingInfo(child(page, "BuildingInfoNode"), building->getRecord(), building, true);
}

// Sets the sell button's look and enabled state on the lot page and fills the info block.
void GGamePlayScene::refreshPlacePanel()
{
	BaseNode* page = tabs[PlayTab::Place];
	GBuildingNode* building = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	if (!page || !building || !building->getRecord() || !levelScene->getLevelConfiguration())
		return;
	ControlNode* sell = control(page, "SellButton");
	setTemplate(sell, building->isForSale() ? "Game_UnSellButton" : "Game_SellButton");
	if (sell)
		sell->setEnabled(accepted(levelScene->checkSale(building)));
	fillBuildingInfo(child(page, "BuildingInfoNode"), building->getRecord(), building, true);
}

// ---- the buttons that command the selected building

bool GGamePlayScene::onBuildingCommand(StringId name, GBuildingNode* selected)
{
	if (!levelScene)
		return false;
	if (name == internStringId("DestroyButton"))
	{
		if (levelScene->destroyBuilding(selected))
			hideTooltips();
	}
	else if (name == internStringId("UpgradeButton") || name == internStringId("RepairButton") ||
	         name == internStringId("CleanButton"))
	{
		// Each of the three commands has its own level call; tooltips go only when it succeeds.
		const bool done = name == internStringId("UpgradeButton")  ? levelScene->upgradeBuilding(selected)
		                  : name == internStringId("RepairButton") ? levelScene->repairBuilding(selected)
		                                                           : levelScene->cleanBuilding(selected);
		if (done)
			hideTooltips();
	}
	else if (name == internStringId("AbortButton"))
	{
		// A refused abort is still a taken press, with nothing changed.
		if (!levelScene->abortWork(selected))
			return true;
		// The hover is cleared and the same building is selected again, so the tab and panel are
		// chosen anew for its state after the abort.
		hoveredBuilding = nullptr;
		hoveredRecord = nullptr;
		highlightHovered(nullptr, nullptr);
		GEventSelectionChanged again(selected, selected);
		onSelectionChanged(&again);
	}
	else if (name == internStringId("SellButton"))
	{
		// The sell button appears on both the lot page and the hotel page, so both are refreshed.
		if (levelScene->toggleSale(selected))
		{
			// The sell button turns into the keep button and back.
			refreshPlacePanel();
			refreshActionPanel();
		}
	}
	else if (name == internStringId("BuyButton"))
	{
		// canBuy is checked before buying. A successful buy selects the building again, so it
		// moves from the Buy tab to its owned tab.
		if (selected && levelScene->canBuy(selected) && levelScene->buyBuilding(selected))
		{
			hideTooltips();
			GEventSelectionChanged again(selected, selected);
			onSelectionChanged(&again);
		}
	}
	else if (name == internStringId("AcceptSellOfferButton") || name == internStringId("DeclineSellOfferButton"))
	{
		// These report the click as not taken, so the tutorial sees it too.
		if (!selected || !selected->isOwned())
			return false;
		const bool accept = name == internStringId("AcceptSellOfferButton");
		// A refused accept returns at once, without selecting the building again.
		if (accept && !levelScene->acceptBuyOffer(selected))
			return false;
		if (!accept)
			selected->declineBuyRequest();
		// Selecting again moves away from the Offer tab once the buyer is gone.
		GEventSelectionChanged again(selected, selected);
		onSelectionChanged(&again);
		if (accept)
			checkMoneyAchievements();
		return false;
	}
	else if (name == internStringId("ActiveFeature1Button") || name == internStringId("ActiveFeature2Button") ||
	         name == internStringId("ActiveFeature3Button"))
	{
		// The button name gives the feature index: 1 maps to 0, 2 to 1 and 3 to 2.
		const int index = name == internStringId("ActiveFeature1Button")   ? 0
		                  : name == internStringId("ActiveFeature2Button") ? 1
		                                                                   : 2;
		// The panel is refreshed whether or not the feature started.
		levelScene->activateFeature(selected, index);
		refreshActionPanel();
	}
	else if (name == internStringId("CustomServeButton"))
	{
		const GBuildingType* record = selected ? selected->getRecord() : nullptr;
		// Service types restore or start their first feature. A hotel's serve button answers its
		// request instead.
		if (record && record->getType() >= BuildingKind::FirstService)
		{
			const bool done = selected->getCondition() == GBuildingNode::RunDown
			                      ? levelScene->restoreBuilding(selected)
			                      : levelScene->activateFeature(selected, 0);
			if (done)
				hideTooltips();
		}
		else
			levelScene->serveRequest(selected);
	}
	else
		return false;
	return true;
}

// ---- the building information block

void GGamePlayScene::fillBuildingInfo(BaseNode* info, const GBuildingType* record, const GBuildingNode* building,
                                      bool longText)
{
	CDictionary* texts = dictionary();
	if (!info || !record || !building || !texts || !levelScene)
		return;
	info->setVisible(true);
	TextNode* stats = textChild(info, "StatsText");
	BaseNode* description = child(info, "DescriptionNode");
	// Every optional part starts hidden, and only the steps below show them again.
	for (BaseNode* part :
	     {static_cast<BaseNode*>(stats), child(info, "AfterUpgradeNode"), child(info, "BrokenNode"), description})
		show(part, false);

	TextNode* name = textChild(info, "NameText");
	irr::core::stringw title = texts->getText(record->getDisplayName());
	title.make_upper();
	// Another record than the building's own is one to build or upgrade to: its price is what that costs.
	const float amount = record != building->getRecord() ? record->getCost() : building->getPrice(record);
	// The price is rounded half up: 1234.5 shows as 1235.
	const irr::core::stringw price = money(static_cast<int>(std::floor(amount + 0.5f)));
	if (name)
		setBuildingTitle(name, title, price);
	showPreview(child(info, "Preview"), record);
	TextNode* descriptionText = textChild(description, "Text");
	// Shows the text of the feature under the tooltip when there is one, else the long or short
	// description. Nothing is shown when the record's short description is empty.
	const auto describe = [&]
	{
		if (!descriptionText || record->getDescription().empty())
			return;
		const GBuildingFeature* feature = tooltipFeature >= 0 ? record->getFeature(tooltipFeature) : nullptr;
		descriptionText->setText(feature    ? feature->getInfoText()
		                         : longText ? record->getFullDescription()
		                                    : record->getDescription());
		description->setVisible(true);
		// Placed after the statistics are set, so the description lands below them when they show.
		placeDescription(description, descriptionText, stats, name);
	};
	// An empty lot has no figures to show, only what it is for.
	if (record->getLevel() <= 0)
	{
		describe();
		return;
	}

	// Guest counts are grouped with commas inside the "GuestsSign" text.
	const auto guestsSign = [&](int count) { return texts->format("GuestsSign", formatThousands(count, L',')); };
	irr::core::stringw lines;
	const int income = static_cast<int>(std::floor(building->getIncome(record) + 0.5f));
	const int featureIncome = static_cast<int>(std::floor(building->getFeatureIncome() + 0.5f));
	// An income of 1200 with a feature income of 300 reads "1,200 + " followed by the money text
	// for 300. Feature income is added only when it is above 0.
	if (income != 0 || featureIncome != 0)
	{
		irr::core::stringw amount = formatThousands(income, L',');
		if (featureIncome > 0)
			amount += irr::core::stringw(L" + ") + money(featureIncome);
		lines += texts->format("GamePlay_Income", amount) + L"\n";
	}
	// The count without modifiers is shown first, and what the level's modifiers add is shown as
	// "+ n": 40 plain and 50 modified read 40 + 10.
	const int plainGuests = record->getGuestsCount(nullptr);
	if (plainGuests > 0)
	{
		const int guests = record->getGuestsCount(levelScene->getModifierValues());
		irr::core::stringw amount = guestsSign(plainGuests);
		if (guests != plainGuests)
			amount += irr::core::stringw(L" + ") + guestsSign(guests - plainGuests);
		lines += texts->format("GamePlay_Guests", amount) + L"\n";
	}
	if (record->getServeIncome() > 0.0f && stats)
	{
		// While a serve-area boost runs, the guests it reaches beyond the normal area show as "+ n".
		const int plainServed = building->countServedGuests(record, true);
		const int served = building->countServedGuests(record);
		irr::core::stringw amount = guestsSign(plainServed);
		if (served != plainServed)
			amount += irr::core::stringw(L" + ") + guestsSign(served - plainServed);
		lines += texts->format("GamePlay_ServedGuests", amount) + L"\n";
	}
	if (stats && !lines.empty())
	{
		// Without the last line's break: an empty line after it would push the description onto the line
		// of what an upgrade brings.
		lines.erase(lines.size() - 1);
		stats->setText(lines);
		stats->setVisible(true);
	}

	describe();

	// An unowned building shows no broken mark and no upgrade preview.
	if (!building->isOwned())
		return;
	// A building that is not working shows only the broken mark, and only when its condition is
	// Broken.
	if (!building->isWorking())
	{
		show(child(info, "BrokenNode"), building->getCondition() == GBuildingNode::Broken);
		return;
	}
	const GBuildingsConfiguration* buildings = levelScene->getBuildingsConfiguration();
	// Only hotels look up a next level, by their record's next level name.
	SmartPointer<GBuildingType> next = record->getType() == BuildingKind::Hotel && buildings
	                                       ? buildings->findBuilding(record->getNextLevelName())
	                                       : SmartPointer<GBuildingType>();
	BaseNode* after = child(info, "AfterUpgradeNode");
	if (!next || !after)
		return;
	setText(textChild(after, "IncomeNode"),
	        texts->format("GamePlay_Income",
	                      formatThousands(static_cast<int>(std::floor(building->getIncome(next.get()) + 0.5f)), L',')));
	// The next level's guests include the level's modifiers and are printed without grouping.
	setText(textChild(after, "GuestsNode"),
	        texts->format("GamePlay_Guests", irr::core::stringw(next->getGuestsCount(levelScene->getModifierValues()))));
	after->setVisible(true);
}

// Shows the record's icon, with a snow variant on snow levels, and sets the preview's star
// sprites.
void GGamePlayScene::showPreview(BaseNode* preview, const GBuildingType* record)
{
	auto* picture = nodeCast<SpriteNode>(preview);
	CContentManager* content = gGameApplication ? gGameApplication->contentManager : nullptr;
	if (!picture || !content)
		return;
	const GLevelConfiguration* configuration = levelScene->getLevelConfiguration();
	const bool snow = configuration && configuration->getSettingIndex() == LevelSetting::Snow;
	// A record named "Cafe" on a snow level loads "scenes/images/GameMenu/Icons/Cafe_snow.png".
	const irr::core::stringc path = irr::core::stringc("scenes/images/GameMenu/Icons/") +
	                                getStringById(record->getName()).c_str() + (snow ? "_snow" : "") + ".png";
	SmartPointer<ContentObject> frame(content->getContent(ContentTypeAtlasTexture, path, false));
	picture->setAtlasTexture(dynamic_cast<AtlasTexture*>(frame.get()));
	// A hotel shows its level in stars: filled up to the one below its level, the rest empty.
	const bool stars = record->getType() == BuildingKind::Hotel && record->getLevel() >= 1;
	SmartPointer<ContentObject> filled(
	    stars ? content->getContent(ContentTypeAtlasTexture, "levels/common/Stars/FilledStar.png", false) : nullptr);
	SmartPointer<ContentObject> empty(
	    stars ? content->getContent(ContentTypeAtlasTexture, "levels/common/Stars/EmptyStar.png", false) : nullptr);
	// n numbers the star sprites from 1. A star is filled when n is below the level, so a level 3
	// hotel with five stars shows two filled and three empty.
	int n = 1;
	// Children that are not sprites are skipped without advancing n. For records that are not
	// hotels, every star's texture is cleared.
	for (irr::u32 i = 0; i < picture->getChildren().size(); ++i)
	{
		auto* star = nodeCast<SpriteNode>(picture->getChildren()[i]);
		if (!star)
			continue;
		ContentObject* shown = stars ? (n < record->getLevel() ? filled.get() : empty.get()) : nullptr;
		star->setAtlasTexture(dynamic_cast<AtlasTexture*>(shown));
		++n;
	}
}
