// The play screen's hover feedback: cost tooltips, page hints, a building's info and the serve-area highlight.
#include "GGamePlayScene.h"
#include "app/NodeLookup.h"
#include "app/SceneText.h"
#include "content/CDictionary.h"
#include "core/TextUtils.h"
#include "data/GBuildingFeature.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GLevelConfiguration.h"
#include "data/GResourceOffer.h"
#include "device/IDevice.h"
#include "level/GBuildingNode.h"
#include "level/GGameLevelScene.h"
#include "nodes/ListNode.h"
#include "nodes/TextNode.h"
#include "scene/ControlNode.h"
#include "scene/NodeEvents.h"

#include <algorithm>
#include <cmath>

namespace
{
using nodelookup::child;
using nodelookup::setText;
using nodelookup::textChild;
using scenetext::dictionary;
using scenetext::format;
using scenetext::thousands;

// Every cost tooltip is placed at this height; only its x comes from the hovered button or list
// slot.
constexpr float TooltipY = 632.0f;
// Tooltip figures use Enough when the level's stock covers the cost and Short when it doesn't.
// Each figure is compared on its own against money, materials or free workers.
const irr::video::SColor Enough(0xFFFFFFFF);
const irr::video::SColor Short(0xFFFF8888);

// Takes null, so the result of a child lookup can be passed straight in.
void hide(BaseNode* node)
{
	if (node)
		node->setVisible(false);
}

// Goes before counted amounts such as materials and workers. Money figures are shown without it.
irr::core::stringw times()
{
	return irr::core::stringw(L"x ");
}

// The level sells nothing: the Sell button's hint says so instead of offering the sale.
bool saleClosed(const GGameLevelScene* level, const GBuildingNode* building)
{
	// Both pointers must be non-null, and only a SaleClosed refusal counts. Any other refusal
	// keeps the normal sell or unsell hint.
	return level && building && level->checkSale(building) == CommandRefusal::SaleClosed;
}

bool named(const BaseNode* node, const char* name)
{
	// Compares interned ids, so the name is interned on every call. A null node never matches.
	return node && node->getName() == internStringId(name);
}

bool enabledControl(const BaseNode* node)
{
	// A node that is not a ControlNode counts as disabled, so callers pick the "can't" text for
	// it.
	const auto* control = nodeCast<ControlNode>(node);
	return control && control->isEnabled();
}

// The hint of a restorable sight's serve button: its restoration while run down, else (the pyramid only) its show.
// Null leaves the text as it is.
const wchar_t* customServeHint(int type, bool runDown, bool enabled)
{
	// One row per building type and run-down flag. The button's enabled state then picks between
	// the can and cannot text.
	struct Hints
	{
		int type;
		bool runDown;
		const wchar_t* can;
		const wchar_t* cannot;
	};
	// Only the pyramid has a row with runDown false. Any other type that isn't run down gets null.
	// Example: Pyramid, not run down, enabled gives "%Hint_BuildingTabPyramidShow%".
	static const Hints hints[] = {
	    {BuildingKind::FishingCenter, true, L"%Hint_BuildingTabRestoreFishingCenter%",
	     L"%Hint_BuildingTabCantRestoreFishingCenter%"},
	    {BuildingKind::ObservationTower, true, L"%Hint_BuildingTabObservationBuild%",
	     L"%Hint_BuildingTabObservationCantBuild%"},
	    {BuildingKind::Pyramid, true, L"%Hint_BuildingTabPyramidClean%", L"%Hint_BuildingTabCantPyramidClean%"},
	    {BuildingKind::Pyramid, false, L"%Hint_BuildingTabPyramidShow%", L"%Hint_BuildingTabCantPyramidShow%"},
	    {BuildingKind::Station, true, L"%Hint_BuildingTabStationBuild%", L"%Hint_BuildingTabStationCantBuild%"},
	    {BuildingKind::Headquarters, true, L"%Hint_BuildingTabHQBuild%", L"%Hint_BuildingTabHQCantBuild%"},
	};
	// Each type and flag pair appears once, so the first match is the only match.
	for (const Hints& entry : hints)
		if (entry.type == type && entry.runDown == runDown)
			return enabled ? entry.can : entry.cannot;
	return nullptr;
}

irr::core::stringw upperName(const GBuildingType* record)
{
	// Without a dictionary the name stays empty. The record is dereferenced with no check, so
	// callers must pass a non-null one.
	CDictionary* texts = dictionary();
	irr::core::stringw name = texts ? texts->getText(record->getDisplayName()) : irr::core::stringw();
	name.make_upper();
	return name;
}
} // namespace

// ---- tooltips

void GGamePlayScene::showMaterialsWorkersTooltip(const irr::core::vector3df& at, const irr::core::stringw& title,
                                                 int materials, int workers, int money)
{
	// The tooltip node, a dictionary and a level are all required. Without any of them nothing is
	// shown and the stored values keep their old contents.
	BaseNode* tooltip = child(gameMenu, "MaterialsWorkersTooltipNode");
	if (!tooltip || !dictionary() || !levelScene)
		return;
	// The values are stored so that reshowTooltip can redraw this tooltip with fresh colours after
	// the level's stock changes.
	tooltipTitle = title;
	tooltipMaterials = materials;
	tooltipWorkers = workers;
	tooltipMoney = money;
	// Wider than a card, the tooltip keeps to the screen at the right edge.
	const BaseNode* panel = child(tooltip, "Panel");
	// Without a Panel child the width is 0 and x is only capped at 1024. Example: at.X 900 and
	// width 200 give min(900, 824) = 824.
	const float width = panel ? panel->getBounds().X : 0.0f;
	tooltip->setPosition(irr::core::vector3df(std::min(at.X, 1024.0f - width), at.Y, at.Z));
	tooltip->setVisible(true);
	if (TextNode* cost = textChild(tooltip, "MoneyText"))
	{
		// A cost of zero or less hides the money line, so free commands show only materials and
		// workers.
		cost->setVisible(money > 0);
		setText(cost, format("MoneyDollar", thousands(money)),
		        levelScene->money >= static_cast<float>(money) ? Enough : Short);
	}
	setText(textChild(tooltip, "MaterialsText"), times() + irr::core::stringw(materials),
	        levelScene->materials >= static_cast<float>(materials) ? Enough : Short);
	setText(textChild(tooltip, "WorkersText"), times() + irr::core::stringw(workers),
	        levelScene->freeWorkers >= workers ? Enough : Short);
	setText(textChild(tooltip, "NameText"), title);
}

void GGamePlayScene::showWorkersTooltip(const irr::core::vector3df& at, const irr::core::stringw& title, int workers)
{
	// Only the title and worker count are stored. tooltipMaterials and tooltipMoney keep whatever
	// an earlier tooltip left in them.
	BaseNode* tooltip = child(gameMenu, "WorkersInfoNode");
	if (!tooltip || !dictionary() || !levelScene)
		return;
	tooltipTitle = title;
	tooltipWorkers = workers;
	tooltip->setPosition(at);
	tooltip->setVisible(true);
	setText(textChild(tooltip, "WorkersText"), times() + irr::core::stringw(workers),
	        levelScene->freeWorkers >= workers ? Enough : Short);
	setText(textChild(tooltip, "NameText"), title);
}

void GGamePlayScene::showMoneyTooltip(const irr::core::vector3df& at, const irr::core::stringw& title, bool compare,
                                      int amount)
{
	BaseNode* tooltip = child(gameMenu, "MoneyInfoNode");
	if (!tooltip || !dictionary() || !levelScene)
		return;
	tooltipTitle = title;
	// tooltipWorkers holds the compare flag here. reshowTooltip reads it back as "!= 0", so this
	// overwrites any worker count stored before.
	tooltipWorkers = compare ? 1 : 0;
	tooltipMoney = amount;
	tooltip->setPosition(at);
	tooltip->setVisible(true);
	// Without compare, as for a sale price, the figure is always shown in the Enough colour.
	const bool enough = !compare || levelScene->money >= static_cast<float>(amount);
	// No "x" before an amount of money: it counts no icon, and the build cards' tooltip shows money bare too.
	setText(textChild(tooltip, "MoneyText"), format("MoneyDollar", thousands(amount)), enough ? Enough : Short);
	setText(textChild(tooltip, "NameText"), title);
}

void GGamePlayScene::showFeatureTooltip(const irr::core::vector3df& at, const irr::core::stringw& title)
{
	// Stores nothing, so reshowTooltip never redraws this tooltip. It needs neither a dictionary
	// nor a level.
	BaseNode* tooltip = child(gameMenu, "FeatureInfoNode");
	if (!tooltip)
		return;
	tooltip->setPosition(at);
	tooltip->setVisible(true);
	setText(textChild(tooltip, "NameText"), title);
}

void GGamePlayScene::hideTooltips()
{
	// Hides all four tooltip kinds, including the feature tooltip that reshowTooltip ignores.
	for (const char* name : {"MoneyInfoNode", "MaterialsWorkersTooltipNode", "WorkersInfoNode", "FeatureInfoNode"})
		hide(child(gameMenu, name));
}

// Redraws the first visible tooltip of the three kinds, in this order, at its current position
// with the stored values. Applying the clamp to x a second time leaves an already clamped position
// unchanged.
void GGamePlayScene::reshowTooltip()
{
	// The assignment inside each condition lets every branch reuse the node it just found.
	BaseNode* tooltip = nullptr;
	if ((tooltip = child(gameMenu, "MaterialsWorkersTooltipNode")) && tooltip->isVisible())
		showMaterialsWorkersTooltip(tooltip->getPosition(), tooltipTitle, tooltipMaterials, tooltipWorkers,
		                            tooltipMoney);
	else if ((tooltip = child(gameMenu, "WorkersInfoNode")) && tooltip->isVisible())
		showWorkersTooltip(tooltip->getPosition(), tooltipTitle, tooltipWorkers);
	else if ((tooltip = child(gameMenu, "MoneyInfoNode")) && tooltip->isVisible())
		showMoneyTooltip(tooltip->getPosition(), tooltipTitle, tooltipWorkers != 0, tooltipMoney);
}

// ---- a hovered building

void GGamePlayScene::showBuildingInfoNode(const GBuildingType* record, GBuildingNode* building)
{
	if (!record || !building || !levelScene || !dictionary())
		return;
	// A hotel shows info only once built (level above 0). Any other building shows it only if it
	// has serve income. An unbuilt hotel plot therefore shows nothing.
	const bool hotel = record->getType() == BuildingKind::Hotel;
	const bool counts = (hotel && record->getLevel() > 0) || (!hotel && record->getServeIncome() > 0.0f);
	// Owned buildings use the node with income and guests; the city's buildings use the
	// guests-only node.
	BaseNode* info = child(gameMenu, building->isOwned() ? "IncomeGuestsInfoNode" : "GuestsInfoNode");
	// Returns while the node is still hidden. onNodeHovered hides both nodes before it calls this
	// method.
	if (!info || !counts)
		return;
	const irr::core::vector3df& at = building->getPosition();
	// X is clamped into [38, 846] so the node stays on screen. Z is replaced by BuildingInfoDepth
	// whatever the building's own depth.
	info->setPosition(irr::core::vector3df(std::clamp(at.X, 38.0f, 846.0f), at.Y, BuildingInfoDepth));
	info->setVisible(true);
	setText(textChild(info, "NameText"), upperName(record));
	irr::core::stringw income;
	irr::core::stringw guests;
	// At level 0 both texts stay empty, which clears anything left over from an earlier building.
	if (record->getLevel() > 0)
	{
		if (building->isOwned())
			income = format("MoneyDollar", building->getIncomeText(record));
		// Hotels take their guest count from the record under the level's modifiers. Other
		// buildings count the guests they serve.
		const int count =
		    !hotel ? building->countServedGuests(record) : record->getGuestsCount(levelScene->getModifierValues());
		guests = format("GuestsSign", irr::core::stringw(count));
	}
	// No "x" before them: the node shows no icons to count, and a city's building has no income to show.
	setText(textChild(info, "IncomeText"), income);
	setText(textChild(info, "GuestsText"), guests);
}

void GGamePlayScene::highlightHovered(const GBuildingType* record, GBuildingNode* building)
{
	// Every building's tint is reset first, so at most one building ends up with the hover tint.
	if (!levelScene)
		return;
	for (const SmartPointer<GBuildingNode>& each : levelScene->getBuildings())
		each->tintSprites(irr::video::SColor(0xFF000000));
	// The record can differ from the building's own record, for example when a list item previews
	// a build on the selected plot.
	if (building)
		building->updateServeArea(record);
	// Runs after the hovered building's update so the selected building keeps showing its own
	// serve area, unless it is itself the hovered one.
	GBuildingNode* selected = levelScene->getSelectedBuilding();
	if (selected && selected != building)
		selected->updateServeArea(selected->getRecord());
	if (building)
		building->tintSprites(irr::video::SColor(0xFF202020));
}

void GGamePlayScene::clearHovered()
{
	hide(child(gameMenu, "IncomeGuestsInfoNode"));
	hide(child(gameMenu, "GuestsInfoNode"));
	// The build preview is removed before the pointer is dropped; afterwards nothing would reach
	// that building to remove it.
	if (hoveredBuilding)
		hoveredBuilding->showBuildPreview(nullptr);
	hoveredBuilding = nullptr;
	hoveredRecord = nullptr;
	// Passing nulls resets all tints and redraws the selected building's serve area.
	highlightHovered(nullptr, nullptr);
}

// ---- page hints

void GGamePlayScene::showBuildTabHint(int kind, BaseNode* page, const GBuildingType* record,
                                      const GBuildingNode* building)
{
	CDictionary* texts = dictionary();
	if (!page || !texts)
		return;
	TextNode* hint = textChild(page, "HintText");
	TextNode* label = textChild(page, "Label");
	TextNode* labelText = textChild(page, "LabelText");
	BaseNode* info = child(page, "BuildingInfoNode");
	// Each call first restores the page's default look, with the label text shown and the info
	// node hidden. Only the path with a record hides the label again and refills the info.
	if (labelText)
		labelText->setVisible(true);
	hide(info);
	// All four nodes are required. Without any of them the page keeps only the reset above.
	if (!hint || !label || !labelText || !info)
		return;
	if (!building)
	{
		static const wchar_t* const hints[3] = {L"%Hint_BuildTab_Hotels%", L"%Hint_BuildTab_Factories%",
		                                        L"%Hint_BuildTab_Joys%"};
		// Out-of-range kinds read the nearest end of the table.
		hint->setText(hints[std::clamp(kind, 0, 2)]);
		if (kind == PlayTab::Joys)
		{
			label->setText(L"%Hint_BuildTabJoys%");
			labelText->setText(L"%Hint_BuildTabJoysTip%");
		}
		return;
	}
	// A building with no hovered record gets the hint that leads back.
	if (!record)
	{
		hint->setText(L"%Hint_BuildTabBack%");
		return;
	}
	hint->setText(format("Hint_BuildTabBuild", texts->getText(record->getDisplayName())));
	if (kind == PlayTab::Joys)
	{
		// A record whose serve-area income bonus at (0, 0) is positive gets the second Joys label
		// and tip.
		const bool bonus = record->getServeAreaIncomeBonus(0, 0) > 0.0f;
		label->setText(bonus ? L"%Hint_BuildTabJoys2%" : L"%Hint_BuildTabJoys1%");
		labelText->setText(bonus ? L"%Hint_BuildTabJoys2Tip%" : L"%Hint_BuildTabJoys1Tip%");
	}
	// The label's tip is hidden while the building info takes its place.
	labelText->setVisible(false);
	fillBuildingInfo(info, record, building, false);
}

void GGamePlayScene::resetBuildTabHints(const GBuildingNode* building)
{
	// The record is null on every page. A page therefore gets its generic hint when building is
	// null and the back hint otherwise.
	for (int kind : {PlayTab::Hotels, PlayTab::Joys, PlayTab::Factories})
		showBuildTabHint(kind, tabs[kind], nullptr, building);
}

void GGamePlayScene::showPlaceHint(const BaseNode* hovered)
{
	TextNode* hint = textChild(tabs[PlayTab::Place], "HintText");
	if (!hint)
		return;
	const auto* control = nodeCast<ControlNode>(hovered);
	// A null node restores the default hint. A hovered node that matches no branch leaves the text
	// as it was.
	if (!hovered)
		hint->setText(L"%Hint_BuildingPlace%");
	else if (named(hovered, "SellButton") &&
	         saleClosed(levelScene.get(), levelScene ? levelScene->getSelectedBuilding() : nullptr))
		hint->setText(L"%Hint_SaleClosed%");
	else if (named(hovered, "SellButton"))
		hint->setText(control && control->getTemplateName() == internStringId("Game_UnSellButton")
		                  ? L"%Hint_BuildingPlaceUnSellButton%"
		                  : L"%Hint_BuildingPlaceSellButton%");
	else if (named(hovered, "HotelsButton"))
		hint->setText(L"%Hint_BuildingPlaceHotels%");
	else if (named(hovered, "JoysButton"))
		hint->setText(L"%Hint_BuildingPlaceJoys%");
	else if (named(hovered, "FactoriesButton"))
		hint->setText(L"%Hint_BuildingPlaceFactories%");
}

void GGamePlayScene::showBuyHint(const BaseNode* hovered)
{
	TextNode* hint = textChild(tabs[PlayTab::Buy], "HintText");
	if (!hint)
		return;
	const GBuildingNode* selected = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	if (!hovered)
		hint->setText(L"%Hint_BuyTab%");
	else if (named(hovered, "BuyButton") && selected)
	{
		// A building that is not for sale can be bought only when the level has a configuration
		// and a buyNotForSaleBuildingPriceBonus of at least 1. Short-circuiting keeps the
		// modifiers unread when there is no configuration.
		if (!selected->isForSale() &&
		    (!configuration || levelScene->getModifierValues()->buyNotForSaleBuildingPriceBonus < 1.0f))
			hint->setText(L"%Hint_CantBuyNotForSaleButton%");
		else
			hint->setText(levelScene->buyCost(selected).money <= levelScene->money ? L"%Hint_BuyButton%"
			                                                                       : L"%Hint_CantBuyButton%");
	}
}

void GGamePlayScene::showOfferHint(const BaseNode* hovered)
{
	TextNode* hint = textChild(tabs[PlayTab::Offer], "HintText");
	if (!hint)
		return;
	// Only the two offer buttons change the hint; any other hovered node leaves it as it is.
	if (!hovered)
		hint->setText(L"%Hint_BuyRequestTab%");
	else if (named(hovered, "AcceptSellOfferButton"))
		hint->setText(L"%Hint_BuyRequestAcceptButton%");
	else if (named(hovered, "DeclineSellOfferButton"))
		hint->setText(L"%Hint_BuyRequestDeclineButton%");
}

void GGamePlayScene::showBuildingHint(const BaseNode* hovered)
{
	TextNode* hint = textChild(tabs[PlayTab::Actions], "HintText");
	// Reset on every call and set again only when a feature button is hovered, so it names the
	// feature whose hint is showing.
	tooltipFeature = -1;
	if (!hint || !dictionary())
		return;
	GBuildingNode* selected = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	const GBuildingType* record = selected ? selected->getRecord() : nullptr;
	const int work = selected ? selected->getWorkKind() : GBuildingNode::NoWork;
	// While the selected building runs work other than serving, the work text replaces every
	// button hint and the info is not refilled.
	if (selected && work != GBuildingNode::NoWork && work != GBuildingNode::ServingWork)
	{
		hint->setText(getWorkTexts(selected).hint);
		return;
	}
	const bool enabled = enabledControl(hovered);
	const int condition = selected ? selected->getCondition() : GBuildingNode::Normal;
	// Holds a key that is set at the end. Branches that set the hint directly leave it null.
	const wchar_t* text = nullptr;
	if (!hovered)
	{
		// A working service building with no features gets an empty hint instead of the tab hint.
		// A non-null record implies a selected building here.
		if (record && record->getType() >= BuildingKind::FirstService && selected->isWorking() &&
		    record->getFeatureCount() == 0)
			hint->setText(irr::core::stringw());
		else
			text = L"%Hint_BuildingTab%";
	}
	else if (named(hovered, "SellButton") && saleClosed(levelScene.get(), selected))
		text = L"%Hint_SaleClosed%";
	else if (named(hovered, "SellButton"))
		text = nodeCast<ControlNode>(hovered)->getTemplateName() == internStringId("Game_UnSellButton")
		           ? L"%Hint_BuildingUnSellButton%"
		           : L"%Hint_BuildingSellButton%";
	else if (named(hovered, "UpgradeButton"))
	{
		// With no next-level record the "no upgrade" text wins over the enabled state.
		const bool next = levelScene->nextLevelRecord(record).get() != nullptr;
		text = !next     ? L"%Hint_BuildingTabNoUpgrade%"
		       : enabled ? L"%Hint_BuildingTabUpgrade%"
		                 : L"%Hint_BuildingTabCantUpgrade%";
	}
	else if (named(hovered, "RepairButton"))
		text = condition != GBuildingNode::Broken ? L"%Hint_BuildingTabNoRepare%"
		       : enabled                          ? L"%Hint_BuildingTabRepare%"
		                                          : L"%Hint_BuildingTabCantRepare%";
	else if (named(hovered, "CleanButton"))
		text = condition != GBuildingNode::Dirty ? L"%Hint_BuildingTabNoClean%"
		       : enabled                         ? L"%Hint_BuildingTabClean%"
		                                         : L"%Hint_BuildingTabCantClean%";
	else if (named(hovered, "DestroyButton"))
		text = enabled ? L"%Hint_BuildingTabDestroy%" : L"%Hint_BuildingTabCantDestroy%";
	else if (named(hovered, "CustomServeButton") && record)
		text = customServeHint(record->getType(), condition == GBuildingNode::RunDown, enabled);
	else if ((named(hovered, "ActiveFeature1Button") || named(hovered, "ActiveFeature2Button")) && selected && record)
	{
		const int index = named(hovered, "ActiveFeature1Button") ? 0 : 1;
		const GBuildingFeature* feature = record->getFeature(index);
		// Checked in order: not allowed, then state 2 shows recharging, then state 1 shows active.
		// Any other state uses the feature's own button text.
		if (!selected->isFeatureAllowed(index))
			text = L"%Hint_BuildingTabFeatureUnavailable%";
		else if (selected->getFeatureState(index) == 2)
			text = L"%Hint_BuildingTabFeatureRecharging%";
		else if (selected->getFeatureState(index) == 1)
			text = L"%Hint_BuildingTabFeatureActive%";
		else if (feature)
			hint->setText(feature->getButtonInfoText());
		// Set even when the feature isn't allowed, so it always names the hovered button's
		// feature.
		tooltipFeature = index;
	}
	if (text)
		hint->setText(text);
	// The info is refilled on every call with the selected building's own record.
	if (selected && record)
		fillBuildingInfo(child(tabs[PlayTab::Actions], "BuildingInfoNode"), record, selected, true);
}

// ---- hover events

bool GGamePlayScene::onNodeHovered(CEventNodeHovered* event)
{
	// The base class sees the event first; if it handles it, nothing here runs.
	if (GBaseSceneNode::onNodeHovered(event))
		return true;
	// Both building info nodes are hidden on every hover; a building hover shows the right one
	// again below.
	hide(child(gameMenu, "IncomeGuestsInfoNode"));
	hide(child(gameMenu, "GuestsInfoNode"));
	// The subject is preferred over the sender.
	BaseNode* node = event->subject ? event->subject : event->sender;
	if (!node)
		return false;
	GBuildingNode* selected = levelScene ? levelScene->getSelectedBuilding() : nullptr;
	const GBuildingType* record = selected ? selected->getRecord() : nullptr;
	// x comes from the hovered node, y is fixed at TooltipY and z is 0.
	const irr::core::vector3df at(node->getPosition().X, TooltipY, 0.0f);
	// Each cost shown is the one the button's command takes.
	const auto showCost = [&](const wchar_t* title, const CommandCost& cost)
	{
		// Materials and money are cut to whole numbers by the casts; workers are passed as they
		// are.
		showMaterialsWorkersTooltip(at, title, static_cast<int>(cost.materials), cost.workers,
		                            static_cast<int>(cost.money));
	};
	// Shows the cost of building the next-level record. With no next level only the hint changes.
	if (named(node, "UpgradeButton"))
	{
		showBuildingHint(node);
		SmartPointer<GBuildingType> next =
		    levelScene ? levelScene->nextLevelRecord(record) : SmartPointer<GBuildingType>();
		if (next)
			showCost(L"%Hint_UpgradeBuildingTitle%", levelScene->buildCost(next.get()));
		return true;
	}
	if (named(node, "RepairButton") || named(node, "CleanButton") || named(node, "DestroyButton"))
	{
		showBuildingHint(node);
		// Without a selected building's record only the hint is shown.
		if (!record)
			return true;
		if (named(node, "RepairButton"))
			showCost(L"%Hint_RepairBuildingTitle%", levelScene->repairCost(record));
		else if (named(node, "CleanButton"))
			showCost(L"%Hint_CleanBuildingTitle%", levelScene->cleanCost(record));
		else
			showWorkersTooltip(at, L"%Hint_DestroyBuildingTitle%", levelScene->destroyCost(record).workers);
		return true;
	}
	if (named(node, "BuyButton"))
	{
		// The price is rounded half up: 1234.5 gives floor(1235.0) = 1235, and 1234.4 gives 1234.
		if (record)
			showMoneyTooltip(at, L"%Hint_BuyBuildingTitle%", true,
			                 static_cast<int>(std::floor(levelScene->buyCost(selected).money + 0.5f)));
		showBuyHint(node);
		return true;
	}
	if (named(node, "AcceptSellOfferButton") || named(node, "DeclineSellOfferButton"))
	{
		showOfferHint(node);
		return true;
	}
	// A sale price is not compared against money, and both the Place hint and the Actions hint are
	// updated.
	if (named(node, "SellButton"))
	{
		if (record)
			showMoneyTooltip(at, L"%Hint_SaleBuildingTitle%", false,
			                 static_cast<int>(std::floor(selected->getPrice() + 0.5f)));
		showPlaceHint(node);
		showBuildingHint(node);
		return true;
	}
	if (named(node, "ActiveFeature1Button") || named(node, "ActiveFeature2Button"))
	{
		showBuildingHint(node);
		const int index = named(node, "ActiveFeature1Button") ? 0 : 1;
		const GBuildingFeature* feature = record ? record->getFeature(index) : nullptr;
		// A feature with an empty name gets no tooltip. The second feature's tooltip also needs
		// that feature to be allowed.
		if (feature && !feature->getName().empty() && (index == 0 || selected->isFeatureAllowed(1)))
			showFeatureTooltip(at, feature->getName());
		return true;
	}
	if (named(node, "CustomServeButton"))
	{
		showBuildingHint(node);
		if (!record)
			return true;
		// The button restores a run-down building and otherwise starts its first feature.
		if (selected->getCondition() != GBuildingNode::RunDown)
		{
			if (record->getFeature(0))
				showMoneyTooltip(at, L"%Hint_ActivateFeatureTitle%", true,
				                 static_cast<int>(levelScene->featureCost(selected, 0).money));
			return true;
		}
		const int type = record->getType();
		// Tower, station and headquarters get the build title, the fishing center gets restore and
		// the pyramid gets excavate. Any other type gets an empty title but still shows its
		// restore cost.
		const bool rebuilt = type == BuildingKind::ObservationTower || type == BuildingKind::Station ||
		                     type == BuildingKind::Headquarters;
		const wchar_t* title = type == BuildingKind::FishingCenter ? L"%Hint_BuildingTabRestore%"
		                       : rebuilt                           ? L"%Hint_BuildingTabBuild%"
		                       : type == BuildingKind::Pyramid     ? L"%Hint_BuildingTabExcavate%"
		                                                           : L"";
		showCost(title, levelScene->restoreCost(record));
		return true;
	}
	if (named(node, "BackToBuildButton"))
	{
		// Passing the selected building with no record gives each build page its back hint.
		resetBuildTabHints(selected);
		return true;
	}
	if (named(node, "HotelsButton") || named(node, "JoysButton") || named(node, "FactoriesButton"))
	{
		showPlaceHint(node);
		return true;
	}
	// Consumed with no hint or tooltip.
	if (named(node, "SkipTutorialButton"))
		return true;
	// Any other building becomes the hovered one. The method still returns false, so the event is
	// not marked as handled.
	if (auto* building = nodeCast<GBuildingNode>(node))
	{
		hoveredBuilding = building;
		hoveredRecord = building->getRecord();
		showBuildingInfoNode(hoveredRecord, building);
		highlightHovered(hoveredRecord, building);
	}
	return false;
}

bool GGamePlayScene::onNodeUnhovered(CEventNodeUnhovered* event)
{
	if (GBaseSceneNode::onNodeUnhovered(event))
		return true;
	// Tooltips are hidden on every unhover before the node is looked at.
	hideTooltips();
	BaseNode* node = event->subject ? event->subject : event->sender;
	if (!node)
		return false;
	// Leaving any build list drops the preview and the hover, and gives every build page its
	// generic hint.
	if (node == buildLists[0] || node == buildLists[1] || node == buildLists[2])
	{
		clearHovered();
		resetBuildTabHints(nullptr);
		return true;
	}
	if (named(node, "BuyMaterialsList"))
	{
		showMaterialsHint(nullptr, false);
		return true;
	}
	if (named(node, "TrainWorkersList"))
	{
		showWorkersHint(nullptr, false);
		return true;
	}
	if (named(node, "SellButton"))
	{
		showPlaceHint(nullptr);
		showBuildingHint(nullptr);
		return true;
	}
	if (named(node, "BuyButton"))
	{
		showBuyHint(nullptr);
		return true;
	}
	if (named(node, "AcceptSellOfferButton") || named(node, "DeclineSellOfferButton"))
	{
		showOfferHint(nullptr);
		return true;
	}
	// Leaving any action button restores the default building hint.
	for (const char* name : {"UpgradeButton", "RepairButton", "CleanButton", "DestroyButton", "CustomServeButton",
	                         "ActiveFeature1Button", "ActiveFeature2Button"})
		if (named(node, name))
		{
			showBuildingHint(nullptr);
			return true;
		}
	if (named(node, "BackToBuildButton"))
	{
		resetBuildTabHints(nullptr);
		return true;
	}
	if (named(node, "HotelsButton") || named(node, "JoysButton") || named(node, "FactoriesButton"))
	{
		showPlaceHint(nullptr);
		return true;
	}
	// Unlike clearHovered, this leaves the building's build preview in place.
	if (auto* building = nodeCast<GBuildingNode>(node))
	{
		hide(child(gameMenu, "IncomeGuestsInfoNode"));
		hide(child(gameMenu, "GuestsInfoNode"));
		hoveredBuilding = nullptr;
		hoveredRecord = nullptr;
		highlightHovered(nullptr, nullptr);
		// The selected building keeps its serve area drawn; other buildings clear theirs.
		if (!levelScene || building != levelScene->getSelectedBuilding())
			building->updateServeArea(nullptr);
		return true;
	}
	return false;
}

bool GGamePlayScene::onNodeUnfocused(CEventNodeUnfocused* event)
{
	if (GBaseSceneNode::onNodeUnfocused(event))
		return true;
	BaseNode* node = event->subject ? event->subject : event->sender;
	if (auto* building = nodeCast<GBuildingNode>(node))
	{
		// Clears the serve area even of the selected building.
		building->updateServeArea(nullptr);
		return true;
	}
	return false;
}

bool GGamePlayScene::onListItemHovered(CEventNodeListItemHovered* event)
{
	if (GBaseSceneNode::onListItemHovered(event))
		return true;
	auto* list = nodeCast<ListNode>(event->list);
	if (!list || !levelScene)
		return false;
	// An index that is negative or past the end counts as no item. The object is then null and
	// item 0 is only a placeholder.
	const bool validItem = event->item >= 0 && static_cast<unsigned>(event->item) < list->getItemCount();
	const unsigned item = validItem ? static_cast<unsigned>(event->item) : 0;
	ReferenceCounted* object = validItem ? list->getItemObject(item) : nullptr;
	if (named(list, "BuyMaterialsList") || named(list, "TrainWorkersList"))
	{
		const bool materials = named(list, "BuyMaterialsList");
		// When the order-left value is zero or more, the hover leaves the hint alone; only a
		// negative value lets the offer hint show.
		if ((materials ? levelScene->materialOrderLeft : levelScene->workerOrderLeft) >= 0.0f)
			return true;
		// Null for an invalid item or any object that isn't an offer.
		const auto* offer = dynamic_cast<const GResourceOffer*>(object);
		const bool enabled = validItem && list->isItemEnabled(item);
		if (materials)
			showMaterialsHint(offer, enabled);
		else
			showWorkersHint(offer, enabled);
		return true;
	}
	int kind = -1;
	// kind is the build list's index, and showBuildTabHint below uses the same index into tabs.
	for (int k = 0; k < 3; ++k)
		if (list == buildLists[k])
			kind = k;
	if (kind < 0)
		return false;
	GBuildingNode* selected = levelScene->getSelectedBuilding();
	// With nothing selected the event is consumed and nothing is shown.
	if (!selected)
		return true;
	const auto* record = dynamic_cast<const GBuildingType*>(object);
	// A gap or an item that isn't a record is treated like leaving the list.
	if (!record)
	{
		clearHovered();
		resetBuildTabHints(nullptr);
		return true;
	}
	// Only a plot whose record is at level 0, or has no record, previews builds; a built building
	// ignores the list.
	if (selected->getRecord() && selected->getRecord()->getLevel() != 0)
		return true;
	hoveredBuilding = selected;
	hoveredRecord = record;
	// The item is mapped to its slot, so x is the list's x plus that slot's x.
	const int slot = list->slotOfItem(event->item);
	const float x = list->getPosition().X + list->getElementPosition(slot).X;
	const CommandCost cost = levelScene->buildCost(record);
	// Materials are rounded half up; money is cut by the cast.
	showMaterialsWorkersTooltip(irr::core::vector3df(x, TooltipY, 0.0f), upperName(record),
	                            static_cast<int>(std::floor(cost.materials + 0.5f)), cost.workers,
	                            static_cast<int>(cost.money));
	highlightHovered(record, selected);
	selected->showBuildPreview(record);
	showBuildTabHint(kind, tabs[kind], record, selected);
	return true;
}
