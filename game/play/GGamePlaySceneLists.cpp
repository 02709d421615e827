// The play screen's build lists (one entry per building line of a group) and purchase lists.
#include "GGamePlayScene.h"
#include "app/GGameApplication.h"
#include "app/NodeLookup.h"
#include "app/SceneText.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/CDictionary.h"
#include "content/ContentType.h"
#include "core/TextUtils.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GLevelConfiguration.h"
#include "data/GResourceOffer.h"
#include "data/GUpgradeEffects.h"
#include "device/IDevice.h"
#include "level/GBuildingNode.h"
#include "level/GGameLevelScene.h"
#include "nodes/BaseProgressBarNode.h"
#include "nodes/ListNode.h"
#include "nodes/TextNode.h"
#include "scene/ControlNode.h"
#include "scene/NodeEvents.h"
#include "scene/TabSceneNode.h"

#include <cmath>

namespace
{
using nodelookup::child;
using nodelookup::control;
using scenetext::dictionary;
using scenetext::format;
using scenetext::thousands;

// One group of building lines: its lines, first to last, and their lock pictures.
struct BuildGroup
{
	// Building line names of the group in list order; item i of a build list shows lines[i].
	std::vector<const char*> lines;
	// Lock picture names, one per line and in the same order, so fillBuildList can read locks[i]
	// for the line at lines[i].
	std::vector<const char*> locks;
};

// By kind index: hotels, factories, joys.
const BuildGroup& buildGroup(int kind)
{
	// Indexed by kind 0 to 2 with no range check here. The hotels and joys groups hold six lines
	// each and the factories group holds three.
	static const BuildGroup groups[3] = {
	    {{"Camping1", "Hostel1", "GuestHouse1", "BusinessHotel1", "HotelN51", "HotelN61"},
	     {"CampingButtonLock", "HostelButtonLock", "GuestHouseButtonLock", "BusinessHotelButtonLock",
	      "HotelN5ButtonLock", "HotelN6ButtonLock"}},
	    {{"TruckStation", "REAgency", "PRAgency"},
	     {"TruckStationButtonLock", "REAgencyButtonLock", "PRAgencyButtonLock"}},
	    {{"Cafe", "CityMall", "AquaPark", "Statue", "Garden", "Memorial"},
	     {"CafeButtonLock", "CityMallButtonLock", "AquaParkButtonLock", "StatueButtonLock", "GardenButtonLock",
	      "MemorialButtonLock"}},
	};
	// Callers keep kind within 0 to 2: setupBuildTabs loops over exactly that range, and
	// fillBuildList returns before calling this for any other kind.
	return groups[kind];
}

// Matches a node by its interned name rather than by pointer. A null node gives false.
bool isList(const BaseNode* node, const char* name)
{
	return node && node->getName() == internStringId(name);
}
} // namespace

// The materials page or the workers page, with what tells them apart.
struct GGamePlayScene::OrderPage
{
	// The tab page node that holds the page's ButtonsNode, ProgressNode and HintText children.
	BaseNode* page;
	// Name of the offers list under the page's ButtonsNode. onListItemPressed also uses it to tell
	// which page a press came from.
	const char* listName;
	// Picks the material offers, price factor, order timers and texts when true, and the worker
	// ones when false.
	bool materials;
};

// Enables each of the three group buttons on the Place page when the first line of that group is
// allowed; for example, the factories button follows "TruckStation".
void GGamePlayScene::setupBuildTabs()
{
	const GUpgradeEffects* upgrades = levelScene ? levelScene->getUpgradeEffects() : nullptr;
	// Without upgrade effects, a level configuration or the Place page, the buttons keep whatever
	// state they had.
	if (!upgrades || !levelScene->getLevelConfiguration() || !tabs[PlayTab::Place])
		return;
	const char* buttons[3] = {"HotelsButton", "FactoriesButton", "JoysButton"};
	for (int kind = 0; kind < 3; ++kind)
		if (ControlNode* button = control(tabs[PlayTab::Place], buttons[kind]))
			button->setEnabled(upgrades->isBuildingAllowed(internStringId(buildGroup(kind).lines[0])));
}

// Fills one build list with an item per building line of the group. An allowed line gets a live
// button; any other line gets a disabled lock picture.
void GGamePlayScene::fillBuildList(int kind)
{
	// A kind outside 0 to 2 gives a null list, and the early return then keeps buildGroup from
	// being indexed out of range.
	ListNode* list = kind >= 0 && kind < 3 ? buildLists[kind] : nullptr;
	const GUpgradeEffects* upgrades = levelScene ? levelScene->getUpgradeEffects() : nullptr;
	const GBuildingsConfiguration* buildings =
	    gGameApplication ? gGameApplication->buildingsConfiguration.get() : nullptr;
	if (!list || !tabs[kind] || !upgrades || !buildings || !levelScene->getLevelConfiguration())
		return;
	const BuildGroup& group = buildGroup(kind);
	// The item count is set first so that every index used below is valid; item i stays paired
	// with lines[i] and locks[i].
	list->setItemCount(static_cast<unsigned>(group.lines.size()));
	CContentManager* content = gGameApplication->contentManager;
	for (unsigned i = 0; i < group.lines.size(); ++i)
	{
		const StringId line = internStringId(group.lines[i]);
		SmartPointer<GBuildingType> record = buildings->findBuilding(line);
		// A line with no record in the buildings configuration is skipped, and its item keeps
		// whatever it held before.
		if (!record)
			continue;
		// The record stored as the item's object is what refreshBuildList and onListItemPressed
		// read back through dynamic_cast.
		if (upgrades->isBuildingAllowed(line))
		{
			list->setItemTemplate(i, record->getButtonTemplate());
			list->setItemObject(i, record.get());
			list->setItemEnabled(i, true);
			continue;
		}
		// For example, kind 0 and item 1 give
		// "scenes/images/GameMenu/Buttons/HostelButtonLock.png".
		const irr::core::stringc lock = irr::core::stringc("scenes/images/GameMenu/Buttons/") + group.locks[i] + ".png";
		SmartPointer<ContentObject> picture(content ? content->getContent(ContentTypeAtlasTexture, lock, false)
		                                            : nullptr);
		// Content that is missing or is not an AtlasTexture leaves the item with a null image.
		list->setItemImage(i, 0, dynamic_cast<AtlasTexture*>(picture.get()));
		// With no template and no object, a press on a locked item finds no GBuildingType, so
		// nothing is built, and refreshBuildList skips the item, so it stays disabled.
		list->setItemTemplate(i, StringId());
		list->setItemObject(i, nullptr);
		list->setItemEnabled(i, false);
	}
	// The list is laid out again once, after every item has been set.
	list->refreshElements();
	// The list's contents have changed, so both hints go back to their page texts.
	showBuildingHint(nullptr);
	showPlaceHint(nullptr);
}

// Fills an order page's list with the level's offers, then resets its hint. Prices, amounts and
// enabled states are left to refreshOrder.
void GGamePlayScene::fillOffers(const OrderPage& page)
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	BaseNode* buttons = child(page.page, "ButtonsNode");
	ListNode* list = nodeCast<ListNode>(child(buttons, page.listName));
	// All of these must exist, including the progress node that refreshOrder later shows, or the
	// list is left as it was.
	if (!configuration || !child(page.page, "ProgressNode") || !list || !dictionary())
		return;
	const auto& offers = page.materials ? configuration->getMaterialOffers() : configuration->getWorkerOffers();
	list->setItemCount(offers.size());
	const char* prefix = page.materials ? "Game_MaterialsButton" : "Game_WorkersButton";
	for (unsigned i = 0; i < offers.size(); ++i)
	{
		list->setItemObject(i, offers[i].get());
		// Templates follow position and stop at five: item 0 gets "Game_MaterialsButton1", and
		// items 4, 5 and beyond all get "Game_MaterialsButton5".
		list->setItemTemplate(i, internStringId((prefix + std::to_string(std::min(i + 1, 5u))).c_str()));
	}
	list->refreshElements();
	showOrderHint(page, nullptr, false);
}

void GGamePlayScene::fillMaterialsOffers()
{
	fillOffers({tabs[PlayTab::Materials], "BuyMaterialsList", true});
}

void GGamePlayScene::fillWorkersOffers()
{
	fillOffers({tabs[PlayTab::Workers], "TrainWorkersList", false});
}

// Shows either the running order's progress or the offers list, and updates each offer's price,
// amount and enabled state.
void GGamePlayScene::refreshOrder(const OrderPage& page)
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	BaseNode* progress = child(page.page, "ProgressNode");
	BaseNode* buttons = child(page.page, "ButtonsNode");
	if (!configuration || !progress || !buttons)
		return;
	const GGameLevelScene& level = *levelScene;
	const float left = page.materials ? level.materialOrderLeft : level.workerOrderLeft;
	const float total = page.materials ? level.materialOrderTime : level.workerOrderTime;
	// A negative time left means no order is running. With left 3 and total 10, the bar shows 7 of
	// 10.
	const bool busy = left >= 0.0f;
	// The order's hint took the page's place while it ran; once it has arrived the page's own hint is back.
	if (!busy && progress->isVisible())
		showOrderHint(page, nullptr, false);
	progress->setVisible(busy);
	// The offers' words lie above the cover: the list goes while the order runs, or they show through it.
	buttons->setVisible(!busy);
	if (busy)
	{
		if (auto* bar = nodeCast<BaseProgressBarNode>(child(progress, "ProgressBar")))
		{
			bar->setMaxValue(total);
			// The bar fills with the time already spent, not with the time left.
			bar->setValue(total - left);
		}
		irr::core::stringw text;
		if (page.materials)
			text = format("InProgress_PBMaterials",
			              thousands(static_cast<int>(std::floor(level.materialOrderAmount + 0.5f))));
		else
			text = format(level.workerOrderCount == 1 ? "InProgress_PBWorker" : "InProgress_PBWorkers",
			              thousands(level.workerOrderCount));
		if (auto* label = nodeCast<TextNode>(child(progress, "Text")))
			label->setText(text);
		// While the order runs this replaces the page's hint; the check above brings the page's
		// own hint back once the order has arrived.
		if (auto* hint = nodeCast<TextNode>(child(page.page, "HintText")))
			hint->setText(page.materials                ? L"%InProgress_MaterialsHint%"
			              : level.workerOrderCount == 1 ? L"%InProgress_WorkerHint%"
			                                            : L"%InProgress_WorkersHint%");
	}
	// The list is still updated while it is hidden, so every offer is already disabled when it
	// shows again.
	ListNode* list = nodeCast<ListNode>(child(buttons, page.listName));
	if (!list)
		return;
	const GLevelModifierValues& values = *levelScene->getModifierValues();
	// The level's modifier scales every offer price on this page.
	const float factor = page.materials ? values.materialPriceM : values.workerPriceM;
	for (unsigned i = 0; i < list->getItemCount(); ++i)
	{
		const auto* offer = dynamic_cast<const GResourceOffer*>(list->getItemObject(i));
		if (!offer)
			continue;
		const float price = offer->getPrice() * factor;
		// An offer is enabled only when no order is running and the money covers the scaled price:
		// a price of 100 with a factor of 1.5 needs 150.
		list->setItemEnabled(i, !busy && level.money >= price);
		const int amount = static_cast<int>(offer->getAmount());
		// Material amounts get thousands grouping; worker counts are printed plainly.
		list->setItemText(i, 0, page.materials ? thousands(amount) : irr::core::stringw(amount));
		// The cast drops the fraction of the scaled price before it is formatted as money.
		list->setItemText(i, 1, scenetext::money(static_cast<int>(price)));
	}
	list->refreshElements();
}

void GGamePlayScene::refreshMaterialsOrder()
{
	refreshOrder({tabs[PlayTab::Materials], "BuyMaterialsList", true});
}

void GGamePlayScene::refreshWorkersOrder()
{
	refreshOrder({tabs[PlayTab::Workers], "TrainWorkersList", false});
}

// Sets the page hint: the page's own text with no offer, a cannot-buy text for a disabled offer,
// and otherwise a buy text with the amount and the scaled price.
void GGamePlayScene::showOrderHint(const OrderPage& page, const GResourceOffer* offer, bool enabled)
{
	auto* hint = nodeCast<TextNode>(child(page.page, "HintText"));
	CDictionary* texts = dictionary();
	if (!hint || !texts)
		return;
	if (!offer)
	{
		hint->setText(texts->getText(page.materials ? "Hint_MaterialsTab" : "Hint_WorkersTab"));
		return;
	}
	const int amount = static_cast<int>(offer->getAmount());
	const irr::core::stringw amountText = page.materials ? thousands(amount) : irr::core::stringw(amount);
	// The singular wording applies only on the workers page when the offer's amount is exactly 1.
	const bool oneWorker = !page.materials && amount == 1;
	// A disabled offer's text carries only the amount, with no price.
	if (!enabled)
	{
		hint->setText(format(page.materials ? "Hint_MaterialsCantBuy"
		                     : oneWorker    ? "Hint_WorkerCantBuy"
		                                    : "Hint_WorkersCantBuy",
		                     amountText));
		return;
	}
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	// With no level configuration the price is shown unscaled.
	float factor = 1.0f;
	if (configuration)
		factor = page.materials ? levelScene->getModifierValues()->materialPriceM
		                        : levelScene->getModifierValues()->workerPriceM;
	hint->setText(format(page.materials ? "Hint_MaterialsBuy"
	                     : oneWorker    ? "Hint_WorkerBuy"
	                                    : "Hint_WorkersBuy",
	                     amountText, thousands(static_cast<int>(offer->getPrice() * factor))));
}

void GGamePlayScene::showMaterialsHint(const GResourceOffer* offer, bool enabled)
{
	showOrderHint({tabs[PlayTab::Materials], "BuyMaterialsList", true}, offer, enabled);
}

void GGamePlayScene::showWorkersHint(const GResourceOffer* offer, bool enabled)
{
	showOrderHint({tabs[PlayTab::Workers], "TrainWorkersList", false}, offer, enabled);
}

// Enables each item of one build list by what the level allows now. Locked items carry no record
// and stay as they are.
void GGamePlayScene::refreshBuildList(int kind)
{
	ListNode* list = kind >= 0 && kind < 3 ? buildLists[kind] : nullptr;
	if (!list || !levelScene || !levelScene->getLevelConfiguration())
		return;
	for (unsigned i = 0; i < list->getItemCount(); ++i)
	{
		const auto* record = dynamic_cast<const GBuildingType*>(list->getItemObject(i));
		if (!record)
			continue;
		// A unique building (Type 1) stands once on a level, even while it is being demolished.
		list->setItemEnabled(i, levelScene->canBuild(record) &&
		                            (record->getType() != BuildingKind::Business ||
		                             levelScene->countBuildingsOfType(record->getName()) == 0));
	}
	list->refreshElements();
}

bool GGamePlayScene::onListItemPressed(CEventNodeListItemClicked* event)
{
	// When the base scene takes the event, nothing here runs.
	if (GBaseSceneNode::onListItemPressed(event))
		return true;
	auto* list = nodeCast<ListNode>(event->list);
	if (!list || !levelScene)
		return false;
	// An index outside the list gives a null object, so each branch below does nothing but still
	// reports the press as taken.
	const bool validItem = event->item >= 0 && static_cast<unsigned>(event->item) < list->getItemCount();
	ReferenceCounted* object = validItem ? list->getItemObject(static_cast<unsigned>(event->item)) : nullptr;
	// A build list press builds the record on the selected place. On success the tooltips go and
	// the Actions tab opens, already refreshed.
	if (list == buildLists[0] || list == buildLists[1] || list == buildLists[2])
	{
		const auto* record = dynamic_cast<const GBuildingType*>(object);
		GBuildingNode* selected = levelScene->getSelectedBuilding();
		if (record && selected && levelScene->buildOnPlace(selected, record))
		{
			hideTooltips();
			if (tabControl)
				tabControl->setActiveTab(PlayTab::Actions, false);
			refreshActionPanel();
		}
		// A press on any build list counts as taken even when nothing was built.
		return true;
	}
	// The order lists are recognised by node name, since they are not held as members.
	if (isList(list, "BuyMaterialsList"))
	{
		if (const auto* offer = dynamic_cast<const GResourceOffer*>(object))
			levelScene->buyMaterials(offer);
		return true;
	}
	if (isList(list, "TrainWorkersList"))
	{
		if (const auto* offer = dynamic_cast<const GResourceOffer*>(object))
			levelScene->trainWorkers(offer);
		return true;
	}
	// Presses on any other list are left to other handlers.
	return false;
}
