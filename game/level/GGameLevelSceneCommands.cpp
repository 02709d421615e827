/*
 * Carries out the player's building commands against the level's money, materials and free
 * workers, handles the messages their processes send when they finish, and turns random requests
 * into sales or spoiled buildings. Each command calls its check first, which changes nothing, and
 * acts only on CommandRefusal::None. The acting path typically changes the building's record or
 * condition, creates a process, registers it with addProcess and on the building through setWork,
 * pays, recalculates the stats and posts GEventLevelStatsChanged to the parent. Completion
 * handlers clear the building's work, add a history entry where one applies and recalculate. The
 * cost helpers are shared by checks, commands and the tooltips.
 */
#include "GBuildProcess.h"
#include "GBuildingNode.h"
#include "GCleanProcess.h"
#include "GDestroyProcess.h"
#include "GFeatureProcess.h"
#include "GGameLevelScene.h"
#include "GRepairProcess.h"
#include "GRestoreProcess.h"
#include "GServeBusProcess.h"
#include "GServeTimerProcess.h"
#include "app/GBaseSceneNode.h"
#include "core/Random.h"
#include "data/GBuildingFeature.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GEventBrokenBuildingRequest.h"
#include "data/GEventBuildingReady.h"
#include "data/GEventCleanDone.h"
#include "data/GEventDestroyDone.h"
#include "data/GEventDirtyBuildingRequest.h"
#include "data/GEventFeatureEnded.h"
#include "data/GEventLevelStatsChanged.h"
#include "data/GEventRepairDone.h"
#include "data/GEventSelectionChanged.h"
#include "data/GEventSellBuildingRequest.h"
#include "data/GEventServeDone.h"
#include "data/GEventWorkCompleted.h"
#include "data/GLevelConfiguration.h"
#include "data/GLevelPaths.h"
#include "scene/INodeEventQueue.h"
#include "scene/ISceneServices.h"

#include <algorithm>

// The player's building commands, the completion messages of their work and the random requests.

using namespace irr;

namespace
{
// Action codes stored in history entries for the objectives. The gap after HistoryFeatureEnded is
// used: onFeatureEnded adds the feature index (0 to 2) to 5, so feature entries carry 5, 6 or 7,
// and cleaning therefore takes 8.
enum HistoryAction
{
	HistoryBuilt = 0,
	HistoryDemolished = 1,
	HistoryBought = 2,
	HistorySold = 3,
	HistoryRepaired = 4,
	HistoryFeatureEnded = 5,
	HistoryCleaned = 8,
};

// What every building command needs: a building with a record and no work running.
CommandRefusal checkBuildingFree(const GBuildingNode* building)
{
	// A null building or one without a record is refused before any other member is read, so every
	// caller's later steps may use getRecord() without testing it.
	if (!building || !building->getRecord())
		return CommandRefusal::NoBuilding;
	if (building->getWorkKind() != GBuildingNode::NoWork)
		return CommandRefusal::WorkRunning;
	return CommandRefusal::None;
}
} // namespace

// ---- costs

CommandCost GGameLevelScene::buildCost(const GBuildingType* record) const
{
	// A null record returns the cost as default-constructed.
	CommandCost cost;
	if (!record)
		return cost;
	// Money is the record's plain price; materials are scaled by the level configuration and
	// workers by the modifier values, which getModifierValues gives as null until a configuration
	// is set.
	cost.money = record->getCost();
	cost.materials = record->getBuildMaterialsCost(configuration.get());
	cost.workers = record->getBuildWorkersCost(getModifierValues());
	return cost;
}

CommandCost GGameLevelScene::repairCost(const GBuildingType* record) const
{
	CommandCost cost;
	cost.materials = record->getRepairMaterialsCost(configuration.get());
	cost.workers = record->getRepairWorkersCost(getModifierValues());
	return cost;
}

CommandCost GGameLevelScene::destroyCost(const GBuildingType* record) const
{
	CommandCost cost;
	cost.workers = record->getDestroyWorkersCost(getModifierValues());
	return cost;
}

CommandCost GGameLevelScene::restoreCost(const GBuildingType* record) const
{
	// The build's materials and workers; the price was paid when the building was bought.
	CommandCost cost = buildCost(record);
	// Example: a record costing 500 money, 20 materials and 3 workers restores for 0 money, 20
	// materials and 3 workers.
	cost.money = 0.0f;
	return cost;
}

CommandCost GGameLevelScene::featureCost(const GBuildingNode* building, int index) const
{
	CommandCost cost;
	// Without a building, a record, or a feature that getFeature finds at the index, the money
	// stays at its default.
	const GBuildingFeature* feature =
	    building && building->getRecord() ? building->getRecord()->getFeature(index) : nullptr;
	if (feature)
		cost.money = feature->getMoneyCost();
	return cost;
}

CommandCost GGameLevelScene::buyCost(const GBuildingNode* building) const
{
	CommandCost cost;
	if (building)
		cost.money = building->getPrice();
	return cost;
}

SmartPointer<GBuildingType> GGameLevelScene::nextLevelRecord(const GBuildingType* record) const
{
	// Empty for a missing record, a top-of-line record, or no buildings configuration yet; the
	// lookup by the next level's name may also come back empty.
	if (!record || record->isTopOfLine() || !buildingsConfiguration)
		return SmartPointer<GBuildingType>();
	return buildingsConfiguration->findBuilding(record->getNextLevelName());
}

void GGameLevelScene::pay(const CommandCost& cost)
{
	// No floor is applied, so commands that skip checkCost can go negative: 3 free workers paying
	// a job of 5 workers leaves -2.
	money -= cost.money;
	materials -= cost.materials;
	freeWorkers -= cost.workers;
}

GLevelPath* GGameLevelScene::carPathFor(const GBuildingNode* building) const
{
	// The path is picked by the building's node name; without level paths the process is given
	// null.
	return levelPaths ? levelPaths->getRandomCarPath(building->getName()) : nullptr;
}

TemplateCollectionNode* GGameLevelScene::templates() const
{
	// The template collection is available only when the scene manager also implements
	// ISceneServices; otherwise processes receive null.
	auto* services = dynamic_cast<ISceneServices*>(getSceneManager());
	return services ? services->getTemplateCollection() : nullptr;
}

// ---- checks

bool GGameLevelScene::canBuild(const GBuildingType* record) const
{
	// Tests affordability only; the place rules live in checkBuildOnPlace.
	return record && checkCost(money, materials, freeWorkers, buildCost(record)) == CommandRefusal::None;
}

bool GGameLevelScene::canBuy(const GBuildingNode* building) const
{
	// Past checkBuy the building is known to exist, be free, not be owned and be affordable.
	if (checkBuy(building) != CommandRefusal::None)
		return false;
	// Beyond that it must be on sale, or, with a configuration set, the modifier
	// buyNotForSaleBuildingPriceBonus must be at least 1.
	return building->isForSale() ||
	       (configuration && modifierValues.buyNotForSaleBuildingPriceBonus >= 1.0f);
}

CommandRefusal GGameLevelScene::checkBuildOnPlace(const GBuildingNode* building, const GBuildingType* record) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	// The build process is given cargosNode, so building is refused until onLoad has found it.
	if (!cargosNode)
		return CommandRefusal::NoCargosNode;
	// Level 0 marks an empty place: building goes only there, while upgrade, demolish and worker
	// jobs need a level above 0.
	if (building->getRecord()->getLevel() != 0)
		return CommandRefusal::NotEmptyPlace;
	if (!record)
		return CommandRefusal::NoRecord;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	return checkCost(money, materials, freeWorkers, buildCost(record));
}

CommandRefusal GGameLevelScene::checkUpgrade(const GBuildingNode* building) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (!cargosNode)
		return CommandRefusal::NoCargosNode;
	if (building->getRecord()->getLevel() == 0)
		return CommandRefusal::EmptyPlace;
	// An upgrade needs a working building and a next record known to the configuration; the cost
	// tested is the next record's, the same one startBuild pays.
	if (!building->isWorking())
		return CommandRefusal::NotWorking;
	SmartPointer<GBuildingType> next = nextLevelRecord(building->getRecord());
	if (!next)
		return CommandRefusal::NoRecord;
	return checkCost(money, materials, freeWorkers, buildCost(next.get()));
}

CommandRefusal GGameLevelScene::checkDestroy(const GBuildingNode* building) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (building->getRecord()->getLevel() == 0)
		return CommandRefusal::EmptyPlace;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	// The empty place the demolition leaves must be known.
	if (!buildingsConfiguration || !buildingsConfiguration->findBuilding(internStringId("BuildingPlace")))
		return CommandRefusal::NoRecord;
	return CommandRefusal::None;
}

CommandRefusal GGameLevelScene::checkWorkerJob(const GBuildingNode* building, int condition) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (building->getRecord()->getLevel() == 0)
		return CommandRefusal::EmptyPlace;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	// The condition must be exactly the one the job cures, so a Dirty building cannot be repaired
	// nor a Broken one cleaned.
	if (building->getCondition() != condition)
		return CommandRefusal::WrongCondition;
	return CommandRefusal::None;
}

CommandRefusal GGameLevelScene::checkRepair(const GBuildingNode* building) const
{
	return checkWorkerJob(building, GBuildingNode::Broken);
}

CommandRefusal GGameLevelScene::checkClean(const GBuildingNode* building) const
{
	return checkWorkerJob(building, GBuildingNode::Dirty);
}

CommandRefusal GGameLevelScene::checkRestore(const GBuildingNode* building) const
{
	return checkWorkerJob(building, GBuildingNode::RunDown);
}

CommandRefusal GGameLevelScene::checkServeRequest(const GBuildingNode* building) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	// Conditions above RunDown are request conditions whose value is passed to findServer as a
	// service id; a request with no provider is refused.
	if (building->getCondition() <= GBuildingNode::RunDown)
		return CommandRefusal::WrongCondition;
	if (!findServer(building->getCondition()))
		return CommandRefusal::NoServer;
	return CommandRefusal::None;
}

CommandRefusal GGameLevelScene::checkFeature(const GBuildingNode* building, int index) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	// The feature must be allowed on this building and currently Idle, so a running feature cannot
	// be started twice.
	if (!building->isFeatureAllowed(index) || building->getFeatureState(index) != GFeatureState::Idle)
		return CommandRefusal::FeatureNotReady;
	return CommandRefusal::None;
}

CommandRefusal GGameLevelScene::checkAcceptBuyOffer(const GBuildingNode* building) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	if (!building->isForSale())
		return CommandRefusal::NotForSale;
	// Accepting needs all three: owned, on sale, and a buyer waiting.
	if (!building->isBuyerPending())
		return CommandRefusal::NoBuyer;
	return CommandRefusal::None;
}

CommandRefusal GGameLevelScene::checkBuy(const GBuildingNode* building) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (building->isOwned())
		return CommandRefusal::AlreadyOwned;
	// Only the building's price is tested; materials and workers stay at their defaults in
	// buyCost.
	return checkCost(money, materials, freeWorkers, buyCost(building));
}

CommandRefusal GGameLevelScene::checkSale(const GBuildingNode* building) const
{
	if (CommandRefusal refusal = checkBuildingFree(building); refusal != CommandRefusal::None)
		return refusal;
	if (!building->isOwned())
		return CommandRefusal::NotOwned;
	// Sales are closed when the level has no configuration or its isSellOn is false; only a
	// building in Normal condition can be put up or taken off sale.
	if (!configuration || !configuration->isSellOn())
		return CommandRefusal::SaleClosed;
	if (building->getCondition() != GBuildingNode::Normal)
		return CommandRefusal::WrongCondition;
	return CommandRefusal::None;
}

CommandRefusal GGameLevelScene::checkAbort(const GBuildingNode* building) const
{
	if (!building || !building->getRecord())
		return CommandRefusal::NoBuilding;
	const int work = building->getWorkKind();
	// Only work kinds from BuildWork through WorkerJob that still hold a process can be called
	// off.
	if (work < GBuildingNode::BuildWork || work > GBuildingNode::WorkerJob || !building->getProcess())
		return CommandRefusal::NothingToStop;
	return CommandRefusal::None;
}

// ---- commands

bool GGameLevelScene::buildOnPlace(GBuildingNode* building, const GBuildingType* record)
{
	if (checkBuildOnPlace(building, record) != CommandRefusal::None)
		return false;
	// checkBuildOnPlace has already tested the place and the cost, so startBuild does not test
	// again.
	startBuild(building, record);
	return true;
}

bool GGameLevelScene::upgradeBuilding(GBuildingNode* building)
{
	if (checkUpgrade(building) != CommandRefusal::None)
		return false;
	// The same lookup checkUpgrade succeeded with, so next is non-null here.
	SmartPointer<GBuildingType> next = nextLevelRecord(building->getRecord());
	startBuild(building, next.get());
	return true;
}

void GGameLevelScene::startBuild(GBuildingNode* building, const GBuildingType* record)
{
	// Priced from the new record, the one the build produces, before the building changes.
	const CommandCost cost = buildCost(record);
	building->saveState();
	// saveState runs before the record is replaced; the new record is set now so the process is
	// created with it.
	building->setLevelRecord(record, false);
	// The old look stays until the build process shows the new building.
	const StringId previousName = building->getPreviousRecord()->getName();
	if (building->getTemplateName() != previousName)
		building->setTemplateName(previousName);
	SmartPointer<GBuildProcess> process(new GBuildProcess(this, building, building->getRecord(), cargosNode.get(),
	                                                      templates(), carPathFor(building), cost.materials,
	                                                      cost.workers));
	// The process is registered with the scene and tied to the building before paying, so
	// recalculateStats already sees the building under BuildWork.
	addProcess(process.get());
	building->setWork(GBuildingNode::BuildWork, process.get());
	pay(cost);
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
}

bool GGameLevelScene::destroyBuilding(GBuildingNode* building)
{
	if (checkDestroy(building) != CommandRefusal::None)
		return false;
	// Priced from the record being demolished, before setLevelRecord below swaps in the empty
	// place.
	const CommandCost cost = destroyCost(building->getRecord());
	building->saveState();
	// The building leaves any sale before the demolition starts.
	building->endSale();
	SmartPointer<GDestroyProcess> process(
	    new GDestroyProcess(this, building, cargosNode.get(), templates(), carPathFor(building)));
	addProcess(process.get());
	building->setWork(GBuildingNode::DemolitionWork, process.get());
	pay(cost);
	// The building stops serving, takes the BuildingPlace record that checkDestroy found, and then
	// every building, this one included, registers again with its current record.
	building->unregisterAsServer();
	building->setLevelRecord(buildingsConfiguration->findBuilding(internStringId("BuildingPlace")).get(), false);
	for (const SmartPointer<GBuildingNode>& other : buildings)
		other->registerAsServer();
	// Requests whose only provider was this building are cleared.
	dropUnservedRequests();
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

void GGameLevelScene::startWorkerJob(GBuildingNode* building, GLevelProcess* process, const CommandCost& cost)
{
	addProcess(process);
	building->setWork(GBuildingNode::WorkerJob, process);
	// The condition goes back to Normal as the job starts, not when it ends; the completion
	// message only ends the work and records history.
	building->setCondition(GBuildingNode::Normal);
	pay(cost);
}

bool GGameLevelScene::repairBuilding(GBuildingNode* building)
{
	if (checkRepair(building) != CommandRefusal::None)
		return false;
	const CommandCost cost = repairCost(building->getRecord());
	SmartPointer<GRepairProcess> process(new GRepairProcess(this, building, cargosNode.get(), templates(),
	                                                        carPathFor(building), cost.materials, cost.workers));
	startWorkerJob(building, process.get(), cost);
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::cleanBuilding(GBuildingNode* building)
{
	if (checkClean(building) != CommandRefusal::None)
		return false;
	const CommandCost cost = cleanCost(building->getRecord());
	SmartPointer<GCleanProcess> process(new GCleanProcess(this, building, cargosNode.get(), templates(),
	                                                      carPathFor(building), cost.materials, cost.workers));
	startWorkerJob(building, process.get(), cost);
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::restoreBuilding(GBuildingNode* building)
{
	if (checkRestore(building) != CommandRefusal::None)
		return false;
	const CommandCost cost = restoreCost(building->getRecord());
	SmartPointer<GRestoreProcess> process(new GRestoreProcess(this, building, cargosNode.get(), templates(),
	                                                          carPathFor(building), cost.materials, cost.workers));
	startWorkerJob(building, process.get(), cost);
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::serveRequest(GBuildingNode* building)
{
	if (checkServeRequest(building) != CommandRefusal::None)
		return false;
	const int condition = building->getCondition();
	// The server checkServeRequest found is occupied by a timer process for the time of the
	// service.
	GBuildingNode* server = findServer(condition);
	SmartPointer<GServeTimerProcess> timer(new GServeTimerProcess(this, server, templates()));
	server->setWork(GBuildingNode::ServingWork, timer.get());
	addProcess(timer.get());
	// A catering request also sends a bus to the requesting building, which is held under
	// WorkerJob so checkBuildingFree refuses other commands meanwhile.
	if (condition == GBuildingNode::CateringRequest)
	{
		SmartPointer<GServeBusProcess> bus(
		    new GServeBusProcess(this, building, cargosNode.get(), templates(), carPathFor(building)));
		addProcess(bus.get());
		building->setWork(GBuildingNode::WorkerJob, bus.get());
	}
	building->setCondition(GBuildingNode::Normal);
	// The service lists are rebuilt now that the server has taken work.
	collectServices();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

void GGameLevelScene::dropUnservedRequests()
{
	// The lists as they are now: the building that went may have been the last provider.
	collectServices();
	for (const SmartPointer<GBuildingNode>& building : buildings)
	{
		const int condition = building->getCondition();
		// Only owned, built buildings whose condition is CateringRequest or above are examined;
		// the condition is the requested service id.
		if (!building->isOwned() || building->getRecord()->getLevel() == 0 ||
		    condition < GBuildingNode::CateringRequest)
			continue;
		// Example: the last provider of service 7 is demolished, so services no longer holds 7 and
		// a building waiting with condition 7 returns to Normal.
		if (std::find(services.begin(), services.end(), condition) == services.end())
			building->setCondition(GBuildingNode::Normal);
	}
}

bool GGameLevelScene::activateFeature(GBuildingNode* building, int index)
{
	if (checkFeature(building, index) != CommandRefusal::None)
		return false;
	const CommandCost cost = featureCost(building, index);
	// Buildings of a kind below FirstService run the feature themselves; service buildings run it
	// as a GFeatureProcess held under FeatureWork.
	if (building->getRecord()->getType() < BuildingKind::FirstService)
		building->activateFeature(index);
	else
	{
		SmartPointer<GFeatureProcess> process(
		    new GFeatureProcess(this, building, cargosNode.get(), templates(), index));
		addProcess(process.get());
		building->setWork(GBuildingNode::FeatureWork, process.get());
	}
	pay(cost);
	recalculateStats();
	building->startWorkSound();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::acceptBuyOffer(GBuildingNode* building)
{
	if (checkAcceptBuyOffer(building) != CommandRefusal::None)
		return false;
	// The offer as the sign shows it now, while the building is still the player's; priced after the
	// sale it would lose the owner's bonus the player was shown.
	const int offer = building->getOfferPrice();
	GBaseSceneNode::playCue("Sold");
	// The history entry is made while the building still has its record and the player still owns
	// it.
	recordAction(HistorySold, building->getRecord()->getName(), building);
	building->endSale();
	building->setOwned(false);
	money += static_cast<float>(offer);
	// The sold building may have been the last provider of a service the player's buildings
	// request.
	dropUnservedRequests();
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::buyBuilding(GBuildingNode* building)
{
	if (checkBuy(building) != CommandRefusal::None)
		return false;
	// Read before ownership changes, giving the same amount checkBuy tested.
	const float price = buyCost(building).money;
	GBaseSceneNode::playCue("Bought");
	recordAction(HistoryBought, building->getRecord()->getName(), building);
	building->setForSale(false);
	building->setOwned(true);
	// A bought service building starts RunDown, the condition checkRestore requires, so it must be
	// restored before it works normally.
	if (building->getRecord()->getType() >= BuildingKind::FirstService)
		building->setCondition(GBuildingNode::RunDown);
	building->notifyChanged();
	money -= price;
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::toggleSale(GBuildingNode* building)
{
	if (checkSale(building) != CommandRefusal::None)
		return false;
	// Flips the flag either way; checkSale has required Normal condition and an open sale.
	building->setForSale(!building->isForSale());
	recalculateStats();
	building->notifyChanged();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::abortWork(GBuildingNode* building)
{
	if (checkAbort(building) != CommandRefusal::None)
		return false;
	// The scene refunds nothing itself; recalculateStats then reflects whatever cancelWork
	// changed.
	building->cancelWork();
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

// ---- completion messages

void GGameLevelScene::recordAction(int action, StringId buildingType, const GBuildingNode* building)
{
	GHistoryEntry entry;
	entry.action = action;
	entry.buildingType = buildingType;
	entry.placeName = building->getName();
	addHistoryAction(entry);
}

void GGameLevelScene::finishWork(GBuildingNode* building, int historyAction, bool resetBreakdown)
{
	// A negative action means the work leaves no history entry.
	if (historyAction >= 0)
		recordAction(historyAction, building->getRecord()->getName(), building);
	if (resetBreakdown)
		building->setBreakdownCooldown(0);
	building->setWork(GBuildingNode::NoWork, nullptr);
	recalculateStats();
}

void GGameLevelScene::finishJob(GBuildingNode* building, int historyAction, bool resetBreakdown)
{
	if (!building)
		return;
	finishWork(building, historyAction, resetBreakdown);
	postToParent(new GEventLevelStatsChanged());
}

bool GGameLevelScene::onWorkCompleted(GEventWorkCompleted* event)
{
	GBuildingNode* building = event->building;
	if (!building || !building->getRecord())
		return false;
	// A finished build or upgrade is recorded under the new record's name and has its cooldown
	// reset.
	finishWork(building, HistoryBuilt, true);
	const StringId cue = building->getRecord()->getBuiltSoundCueName();
	// An empty StringId means the record has no built cue.
	if (cue != StringId())
		GBaseSceneNode::playCue(getStringById(cue).c_str());
	return false;
}

bool GGameLevelScene::onDestroyDone(GEventDestroyDone* event)
{
	GBuildingNode* building = event->building;
	if (!building)
		return false;
	// The demolished type is the previous record, since destroyBuilding already gave the building
	// the BuildingPlace record; without a previous record no entry is made.
	if (const GBuildingType* previous = building->getPreviousRecord())
		recordAction(HistoryDemolished, previous->getName(), building);
	finishWork(building, -1, false);
	postToParent(new GEventLevelStatsChanged());
	// A focused building posts a selection change naming it as both old and new selection.
	if (building->isFocused())
		postToParent(new GEventSelectionChanged(building, building));
	return false;
}

bool GGameLevelScene::onRepairDone(GEventRepairDone* event)
{
	finishJob(event->building, HistoryRepaired, true);
	return false;
}

bool GGameLevelScene::onCleanDone(GEventCleanDone* event)
{
	finishJob(event->building, HistoryCleaned, true);
	return false;
}

bool GGameLevelScene::onServeDone(GEventServeDone* event)
{
	finishJob(event->building, -1, false);
	return false;
}

bool GGameLevelScene::onBuildingReady(GEventBuildingReady* event)
{
	if (GBuildingNode* building = event->building)
	{
		// Unlike finishWork, this clears the work without history, cooldown reset or
		// recalculation, and only rebuilds the service lists.
		building->setWork(GBuildingNode::NoWork, nullptr);
		collectServices();
		postToParent(new GEventLevelStatsChanged());
	}
	return false;
}

bool GGameLevelScene::onFeatureEnded(GEventFeatureEnded* event)
{
	GBuildingNode* building = event->building;
	if (!building || !building->getRecord())
		return false;
	const int index = event->featureIndex;
	// Index 1 records 6; an index outside 0 to 2, such as -1 or 4, records 5.
	recordAction(HistoryFeatureEnded + (index >= 0 && index <= 2 ? index : 0), building->getRecord()->getName(),
	             building);
	recalculateStats();
	postToParent(new GEventLevelStatsChanged());
	return false;
}

// ---- random requests

template <class Test> GBuildingNode* GGameLevelScene::pickBuilding(Test test) const
{
	// Buildings without a record are never candidates, so tests may read getRecord() freely.
	std::vector<GBuildingNode*> candidates;
	for (const SmartPointer<GBuildingNode>& building : buildings)
		if (building->getRecord() && test(building.get()))
			candidates.push_back(building.get());
	if (candidates.empty())
		return nullptr;
	// Example: 3 candidates and nextUInt() returning 10 picks candidates[1].
	return candidates[Random::instance()->nextUInt() % candidates.size()];
}

bool GGameLevelScene::onSellRequest(GEventSellBuildingRequest* event)
{
	GBuildingNode* picked = pickBuilding(
	    [event](const GBuildingNode* building)
	    {
		    // Only visible buildings the player does not own and that are not already on sale can
		    // be offered; the request's type and place lists narrow the choice.
		    return building->isVisible() && !building->isOwned() && !building->isForSale() &&
		           matchesRequest(building, event->buildingTypes, event->placeNames);
	    });
	if (picked)
	{
		picked->setForSale(true);
		picked->notifyChanged();
	}
	// Returns true whether or not a building was picked.
	return true;
}

bool GGameLevelScene::onBrokenRequest(GEventBrokenBuildingRequest* event)
{
	// Breakdowns happen only with a configuration whose modifier canBuildingsBroke is set; dirt
	// requests have no such gate.
	if (!configuration || !modifierValues.canBuildingsBroke)
		return true;
	spoilRequestedBuilding(event, BuildingKind::Hotel, GBuildingNode::Broken, "Broken");
	return true;
}

bool GGameLevelScene::onDirtyRequest(GEventDirtyBuildingRequest* event)
{
	spoilRequestedBuilding(event, BuildingKind::Decoration, GBuildingNode::Dirty, "Dirty");
	return true;
}

void GGameLevelScene::spoilRequestedBuilding(const GEventRequest* request, int recordType, int condition,
                                             const char* cue)
{
	GBuildingNode* picked = pickBuilding(
	    [&](const GBuildingNode* building)
	    {
		    // The building must be working, of exactly the given record type and past its
		    // cooldown, so freshly repaired or cleaned buildings are spared.
		    return building->isWorking() && building->getRecord()->getType() == recordType &&
		           building->getBreakdownCooldown() > 9999 &&
		           matchesRequest(building, request->buildingTypes, request->placeNames);
	    });
	if (!picked)
		return;
	GBaseSceneNode::playCue(cue);
	picked->setCondition(condition);
	recalculateStats();
	SmartPointer<GEventLevelStatsChanged> changed(new GEventLevelStatsChanged());
	// Sent rather than posted: delivered to the scene itself first and then to its parent.
	sendToParent(DeliverSelfThenParent, changed.get());
}
