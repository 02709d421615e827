/*
 * Advances the level each frame: the day clock pays income, running material and worker orders
 * count down and are delivered, level processes and money letters tick, and rain or snow runs out.
 * Any change to the stock is followed by recalculateStats. It rebuilds modifier values, income,
 * guests and rating from upgrades and owned buildings, then checks objectives and gathers
 * services. buyMaterials and trainWorkers pay at once and leave the amount for update to deliver;
 * a time left below zero means no order of that kind is running. Letter and weather requests
 * arrive as events and create nodes that later updates expire.
 */
#include "GBuildingNode.h"
#include "GGameLevelScene.h"
#include "GLevelProcess.h"
#include "GNeutralCarTraffic.h"
#include "app/GBaseSceneNode.h"
#include "app/SceneText.h"
#include "audio/CSoundCue.h"
#include "core/Random.h"
#include "core/TextUtils.h"
#include "data/GBuildingType.h"
#include "data/GEventLetterRequest.h"
#include "data/GEventLevelCompleted.h"
#include "data/GEventLevelStatsChanged.h"
#include "data/GEventNewDay.h"
#include "data/GEventResourcesReturned.h"
#include "data/GEventWeatherRequest.h"
#include "data/GLevelConfiguration.h"
#include "data/GObjectiveList.h"
#include "data/GResourceOffer.h"
#include "data/GUpgradeEffects.h"
#include "data/GameCodes.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/ContentType.h"
#include "effects/GWeatherParticlesNode.h"
#include "nodes/TextNode.h"
#include "scene/INodeEventQueue.h"
#include "scene/ISceneServices.h"
#include "scene/TemplateCollectionNode.h"

#include <algorithm>
#include <cmath>

// The level's clock and books: the tick, orders, statistics, objectives, letters and weather.

using namespace irr;

namespace
{
// Compares interned names and looks only at the node's own children, not deeper ones; the first
// match wins, and null comes back when none matches.
BaseNode* directChildNamed(const BaseNode* node, const char* name)
{
	const StringId wanted = internStringId(name);
	const core::array<BaseNode*>& children = node->getChildren();
	for (u32 i = 0; i < children.size(); ++i)
		if (children[i]->getName() == wanted)
			return children[i];
	return nullptr;
}

// Null when the node has no user object or one that is not a GMoneyLetter; updateMoneyLetters
// expires such nodes on sight.
GMoneyLetter* letterOf(const BaseNode* node)
{
	return dynamic_cast<GMoneyLetter*>(node->getUserObject());
}

// A random float in the range; its low end when both ends are equal.
float randomIn(const core::vector2df& range)
{
	return range.X == range.Y ? range.X : Random::instance()->nextFloatInRange(range.X, range.Y);
}
} // namespace

// ---- economy

bool GGameLevelScene::update(unsigned elapsed)
{
	// Neutral traffic keeps moving even while paused or after the level is won; nothing below it
	// runs then.
	if (neutralCarTraffic)
		neutralCarTraffic->update(elapsed);
	if (paused || (objectivesMet && hintText.empty()))
		return true;
	const float dt = static_cast<float>(elapsed);
	elapsedTime += dt;
	// dayTime grows by a thousandth of elapsed, so 1000 elapsed units add 1, measured against
	// getDayLength.
	dayTime += dt * 0.001f;
	updateProcesses(elapsed);
	updateMoneyLetters(elapsed);
	bool changed = false;
	// At the day's end income is paid once and the clock restarts from zero, dropping any
	// overshoot: with a day length of 60 and dayTime 60.02, the clock goes back to 0, not 0.02.
	if (configuration && static_cast<float>(configuration->getDayLength()) <= dayTime)
	{
		if (income > 0.0f)
			GBaseSceneNode::playCue("Income");
		dayTime = 0.0f;
		money += income;
		postToParent(new GEventNewDay());
		changed = true;
	}
	const GLevelModifierValues* values = getModifierValues();
	// advanceOrder is true only in the step the order runs out, after which it sets time left to
	// -1, so each order is delivered exactly once.
	if (values && advanceOrder(materialOrderLeft, values->materialDeliveryTimeM, dt))
	{
		GBaseSceneNode::playCue("MaterialsDelivered");
		materials += materialOrderAmount;
		changed = true;
	}
	if (values && advanceOrder(workerOrderLeft, values->workerDeliveryTimeM, dt))
	{
		GBaseSceneNode::playCue("WorkersTrained");
		// Trained workers join both the free and the total counts.
		freeWorkers += workerOrderCount;
		totalWorkers += workerOrderCount;
		changed = true;
	}
	// Stats are rebuilt only after a payday or a delivery, not on every tick.
	if (changed)
	{
		recalculateStats();
		postToParent(new GEventLevelStatsChanged());
	}
	updateWeather(elapsed);
	return true;
}

void GGameLevelScene::updateProcesses(u32 elapsed)
{
	// i advances only past a running process. A finished one is overwritten by the last element
	// and popped, so order is not kept, and the moved process is updated at the same i in the same
	// pass.
	for (size_t i = 0; i < processes.size();)
	{
		// Kept while it runs: a message it sends may lead to its removal.
		SmartPointer<GLevelProcess> process = processes[i];
		const bool running = process->update(elapsed);
		// What the update set off (a message, a command) may have added or dropped processes: the
		// process is looked for where it is now.
		if (i >= processes.size() || processes[i] != process)
		{
			auto it = std::find(processes.begin(), processes.end(), process);
			// A process that its own update removed is not handled again; i stays and points at
			// whatever now sits there.
			if (it == processes.end())
				continue;
			i = static_cast<size_t>(it - processes.begin());
		}
		if (running)
		{
			++i;
			continue;
		}
		processes[i] = processes.back();
		processes.pop_back();
	}
}

void GGameLevelScene::addProcess(GLevelProcess* process)
{
	// Null is ignored; the list holds a shared reference of its own.
	if (process)
		processes.push_back(shareRef(process));
}

void GGameLevelScene::postToParent(CEvent* event)
{
	// keep adopts the new event's reference, so the event is released when this returns, after
	// delivery.
	SmartPointer<CEvent> keep(event);
	postEventToParent(DeliverSelfThenParent, event);
}

void GGameLevelScene::recalculateStats()
{
	const float previousRating = rating;
	// Totals are cleared before the configuration check, so without a configuration they all read
	// zero and no event is posted.
	income = 0.0f;
	possibleIncome = 0.0f;
	guests = 0;
	possibleGuests = 0;
	if (!configuration)
		return;
	rating = configuration->getInitRating();
	// Modifier values are rebuilt from scratch each time: reset, then upgrade effects, then the
	// own and active-feature modifiers of each owned, working, unsold building above level 0.
	modifierValues.reset();
	GLevelModifierValues& values = modifierValues;
	if (upgradeEffects)
		for (const SmartPointer<GLevelModifierList>& list : upgradeEffects->getModifierLists())
			list->applyAll(values);
	for (const SmartPointer<GBuildingNode>& building : buildings)
	{
		const GBuildingType* record = building->getRecord();
		if (record->getLevel() == 0 || !building->isOwned() || building->isForSale() || !building->isWorking())
			continue;
		if (record->getLevelModifiers())
			record->getLevelModifiers()->applyAll(values);
		for (int i = 0; i < record->getFeatureCount(); ++i)
			if (record->getFeature(i)->getLevelModifiers() && building->getFeatureState(i) == GFeatureState::Active)
				record->getFeature(i)->getLevelModifiers()->applyAll(values);
	}
	// When the modifiers no longer let buildings break, any broken building is repaired on the
	// spot.
	for (const SmartPointer<GBuildingNode>& building : buildings)
		if (!values.canBuildingsBroke && building->getCondition() == GBuildingNode::Broken)
			building->setCondition(GBuildingNode::Normal);
	// Income bonuses are refreshed only once all modifiers are applied and before any income is
	// summed.
	for (const SmartPointer<GBuildingNode>& building : buildings)
		building->updateIncomeBonus();
	// Working buildings count toward income and guests; owned idle ones only toward the possible
	// totals, priced with getIncome(record). The possible totals then take in the actual ones:
	// working income 50 and idle income 30 give income 50 and possibleIncome 80.
	for (const SmartPointer<GBuildingNode>& building : buildings)
	{
		const GBuildingType* record = building->getRecord();
		if (record->getLevel() == 0 || !building->isOwned() || building->isForSale())
			continue;
		if (building->isWorking())
		{
			income += building->getIncome();
			guests += record->getGuestsCount(getModifierValues());
		}
		else
		{
			possibleIncome += building->getIncome(record);
			possibleGuests += record->getGuestsCount(getModifierValues());
		}
	}
	possibleGuests += guests;
	possibleIncome += income;
	// Rating never falls in a recalculation: a lower new sum gives way to the previous rating.
	if (previousRating > rating)
		rating = previousRating;
	postToParent(new GEventLevelStatsChanged());
	// Objectives are judged only after the stats are final.
	checkObjectives();
	collectServices();
}

void GGameLevelScene::checkObjectives()
{
	// Once the level is won, only an undelivered completion is retried; the objectives are not
	// looked at again.
	if (objectivesMet && hintText.empty())
	{
		// Reached before anyone could be told: tell now.
		if (completionUndelivered)
			postLevelCompleted();
		return;
	}
	hintText = "";
	GObjectiveList* objectives = configuration ? configuration->getObjectives() : nullptr;
	// A level without a goal is never won: it must not hand out a free completion.
	objectivesMet = objectives && objectives->getCount() > 0;
	int incomplete = 0;
	GObjective* missing = nullptr;
	// The scan stops at the second unmet objective, since a hint is shown only when exactly one is
	// missing.
	for (u32 i = 0; objectives && i < objectives->getCount() && incomplete < 2; ++i)
	{
		GObjective* objective = objectives->get(i);
		if (objective->isComplete(*this))
			continue;
		objectivesMet = false;
		missing = objective;
		++incomplete;
	}
	if (incomplete == 1)
		hintText = narrow(missing->getHintText());
	// With all objectives met, an owned building can still hold completion back: a hotel that is
	// broken or under a worker job, or any other building that is dirty or under a worker job. A
	// dirty hotel counts as another building. The hint tells which kinds block.
	if (hintText.empty() && objectivesMet)
	{
		bool hotelBlocked = false;
		bool otherBlocked = false;
		for (const SmartPointer<GBuildingNode>& building : buildings)
		{
			if (!building->isOwned())
				continue;
			const bool workerJob = building->getWorkKind() == GBuildingNode::WorkerJob;
			if (building->getRecord()->getType() == BuildingKind::Hotel &&
			    (building->getCondition() == GBuildingNode::Broken || workerJob))
				hotelBlocked = true;
			else if (building->getCondition() == GBuildingNode::Dirty || workerJob)
				otherBlocked = true;
		}
		if (hotelBlocked && otherBlocked)
			hintText = "%GamePlay_CompleteBlocked1Hint%";
		else if (otherBlocked)
			hintText = "%GamePlay_CompleteBlocked3Hint%";
		else if (hotelBlocked)
			hintText = "%GamePlay_CompleteBlocked2Hint%";
	}
	// Completion is posted only with no hint left, so a single missing objective or a blocking
	// building holds it back.
	if (objectivesMet && hintText.empty())
		postLevelCompleted();
}

void GGameLevelScene::postLevelCompleted()
{
	// Posted through the scene manager to the parent: without both the message would be lost, and
	// the completed level would never end.
	completionUndelivered = !getParent() || !getSceneManager();
	if (!completionUndelivered)
		postToParent(new GEventLevelCompleted());
}

void GGameLevelScene::collectServices()
{
	// Both lists are rebuilt each time. services gets each non-zero service of owned buildings
	// above level 0. idleServices gets the service of each such building with no work, zero
	// included.
	services.clear();
	idleServices.clear();
	for (const SmartPointer<GBuildingNode>& building : buildings)
	{
		if (!building->isOwned() || building->getRecord()->getLevel() == 0)
			continue;
		// While a building is under build work and has a previous record, the service of that
		// previous record is the one counted.
		const GBuildingType* record =
		    building->getWorkKind() == GBuildingNode::BuildWork && building->getPreviousRecord()
		        ? building->getPreviousRecord()
		        : building->getRecord();
		if (record->getProvidedService() != 0)
			services.push_back(record->getProvidedService());
		if (building->getWorkKind() == GBuildingNode::NoWork)
			idleServices.push_back(record->getProvidedService());
	}
}

void GGameLevelScene::updateMoneyLetters(u32 elapsed)
{
	// A letter stays while its time is not used up and its building works. Otherwise
	// expireMoneyLetter swaps the last letter into i, which is checked in the same pass without i
	// moving.
	for (size_t i = 0; i < moneyLetters.size();)
	{
		GMoneyLetter* letter = letterOf(moneyLetters[i].get());
		if (letter)
			letter->elapsed += static_cast<int>(elapsed);
		if (letter && letter->elapsed < letter->life && letter->building->isWorking())
		{
			// The ring shows the share of life used: elapsed 1500 of life 6000 gives 0.25.
			if (BaseNode* ring = directChildNamed(moneyLetters[i].get(), "Progress"))
				showCountdownRing(ring, static_cast<float>(letter->elapsed) / static_cast<float>(letter->life));
			++i;
			continue;
		}
		expireMoneyLetter(i);
	}
}

void GGameLevelScene::expireMoneyLetter(size_t index)
{
	// Held locally so the node outlives its removal from the array while its Disappear state is
	// set.
	SmartPointer<BaseNode> node = moneyLetters[index];
	if (GMoneyLetter* letter = letterOf(node.get()))
	{
		// The cooldown restarts from 0, and onLetterRequest needs it at 5000 or more before the
		// building gets another letter; the building may ask for focus again.
		letter->building->setLetterCooldown(0);
		letter->building->setWantFocus(true);
	}
	moneyLetters[index] = moneyLetters.back();
	moneyLetters.pop_back();
	node->setChildrenState(internStringId("Disappear"), nullptr);
}

void GGameLevelScene::updateWeather(u32 elapsed)
{
	// weatherLeft at or below 0 means no weather runs; once counted below 1 the node is disabled.
	if (!weatherNode || weatherLeft <= 0)
		return;
	weatherLeft -= static_cast<int>(elapsed);
	if (weatherLeft < 1)
		setWeatherEnabled(false);
}

void GGameLevelScene::setWeatherEnabled(bool enabled)
{
	// A disabled rain or snow node lets its falling particles finish; any other node simply hides.
	if (auto* weather = nodeCast<GWeatherParticlesNode>(weatherNode.get()))
		weather->setEnabled(enabled);
	else if (weatherNode)
		weatherNode->setVisible(enabled);
}

void GGameLevelScene::createWeatherNode()
{
	const bool snow = configuration && configuration->getSettingIndex() == LevelSetting::Snow;
	// Made under this scene, which keeps it; the new node's own reference is handed to weatherNode.
	auto* weather = new GWeatherParticlesNode(getContentRef(), this, getSceneManager());
	weatherNode = SmartPointer<BaseNode>(weather);
	weather->setPosition(core::vector3df(0.0f, 0.0f, 5000.0f));
	// Starts disabled; onWeatherRequest turns it on.
	weather->setEnabled(false);
	weather->setConfigurationFilename(snow ? "levels/common/Effects/Snow.xml" : "levels/common/Effects/Rain.xml");
	// Without a content manager the node gets no atlas texture, and content of another type
	// becomes null through the cast.
	if (CContentManager* manager = getContentRef().getContentManager())
	{
		SmartPointer<ContentObject> frame(
		    manager->getContent(ContentTypeAtlasTexture, snow ? "particles/Snow.png" : "particles/Rain.png", false));
		weather->setAtlasTexture(dynamic_cast<AtlasTexture*>(frame.get()));
	}
}

CommandRefusal GGameLevelScene::checkOrder(const GResourceOffer* offer, float priceMultiplier, float orderLeft) const
{
	if (!offer || !configuration)
		return CommandRefusal::NoOffer;
	// A time left at or above 0 means an order of this kind is still on its way; only one per kind
	// can run.
	if (orderLeft >= 0.0f)
		return CommandRefusal::OrderRunning;
	CommandCost cost;
	// Only money is asked for: a price of 200 with multiplier 1.5 needs 300 in hand.
	cost.money = priceMultiplier * offer->getPrice();
	return checkCost(money, materials, freeWorkers, cost);
}

bool GGameLevelScene::buyMaterials(const GResourceOffer* offer)
{
	// Without a configuration the multiplier is 1, though checkOrder then refuses with NoOffer
	// anyway.
	const float multiplier = configuration ? modifierValues.materialPriceM : 1.0f;
	if (checkOrder(offer, multiplier, materialOrderLeft) != CommandRefusal::None)
		return false;
	// Money is paid now, but the goods come only when update's advanceOrder has counted the time
	// down to delivery.
	materialOrderTime = offer->getTime();
	materialOrderLeft = offer->getTime();
	materialOrderAmount = offer->getAmount();
	money -= multiplier * offer->getPrice();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

bool GGameLevelScene::trainWorkers(const GResourceOffer* offer)
{
	const float multiplier = configuration ? modifierValues.workerPriceM : 1.0f;
	if (checkOrder(offer, multiplier, workerOrderLeft) != CommandRefusal::None)
		return false;
	workerOrderTime = offer->getTime();
	workerOrderLeft = offer->getTime();
	// The amount is truncated: 2.7 gives 2 workers.
	workerOrderCount = static_cast<int>(offer->getAmount());
	money -= multiplier * offer->getPrice();
	postToParent(new GEventLevelStatsChanged());
	return true;
}

int GGameLevelScene::getRatingStars() const
{
	if (!configuration)
		return 0;
	const GLevelConfiguration* levelConfiguration = configuration.get();
	// Star i costs the configuration's getRatingStep(i).
	return ratingStars(rating, [levelConfiguration](unsigned i) { return levelConfiguration->getRatingStep(i); });
}

bool GGameLevelScene::onResourcesReturned(GEventResourcesReturned* event)
{
	// Returned materials and workers go back to the free stock; totalWorkers is not changed.
	materials += event->materials;
	freeWorkers += event->workers;
	return false;
}

void GGameLevelScene::setCoveredTop(float left, float right, float bottom)
{
	// A bottom at or below 0 switches keepInSight off.
	coveredLeft = left;
	coveredRight = right;
	coveredBottom = bottom;
}

void GGameLevelScene::keepInSight(BaseNode* icon, const BaseNode* building) const
{
	if (!icon || !building || coveredBottom <= 0.0f)
		return;
	// The icon's place is the building's plus its own, and its look's when the look carries it.
	irr::core::vector3df origin = building->getPosition();
	// Adds up the positions of the icon's ancestors below the building, so origin is where the
	// icon's parent sits.
	for (const BaseNode* parent = icon->getParent(); parent && parent != building; parent = parent->getParent())
		origin += parent->getPosition();
	irr::core::vector3df at = icon->getPosition();
	const float left = origin.X + at.X;
	const float top = origin.Y + at.Y;
	// Nothing moves unless the icon's span overlaps from coveredLeft up to coveredRight and its
	// top is above coveredBottom.
	if (left + icon->getBounds().X <= coveredLeft || left >= coveredRight || top >= coveredBottom)
		return;
	// Shifts by exactly the overlap: a top of 40 with coveredBottom 100 adds 60 to Y, so the top
	// lands on coveredBottom.
	at.Y += coveredBottom - top;
	icon->setPosition(at);
}

bool GGameLevelScene::onLetterRequest(GEventLetterRequest* event)
{
	if (!configuration || !modifierValues.canReceiveMoneyLetters)
		return true;
	auto carriesLetter = [this](const GBuildingNode* building)
	{
		for (const SmartPointer<BaseNode>& node : moneyLetters)
			if (GMoneyLetter* letter = letterOf(node.get()); letter && letter->building == building)
				return true;
		return false;
	};
	std::vector<GBuildingNode*> candidates;
	for (const SmartPointer<GBuildingNode>& building : buildings)
	{
		const GBuildingType* record = building->getRecord();
		// carriesLetter keeps a building from holding two letters at once.
		if (building->isWorking() && record->getLevel() > 0 && record->getType() == BuildingKind::Hotel &&
		    building->getLetterCooldown() >= 5000 && !carriesLetter(building.get()) &&
		    matchesRequest(building.get(), event->buildingTypes, event->placeNames))
			candidates.push_back(building.get());
	}
	TemplateCollectionNode* collection = templates();
	BaseNode* letterTemplate =
	    collection && !candidates.empty() ? collection->findTemplate(internStringId("MoneyLetter")) : nullptr;
	if (!letterTemplate)
		return true;
	GBaseSceneNode::playCue("MoneyLetter");
	// Each candidate is picked through a modulo of a random unsigned value.
	GBuildingNode* building = candidates[Random::instance()->nextUInt() % candidates.size()];
	const int amount = letterAmount(building->getIncome(), randomIn(event->moneyRange));
	// Life is rounded to the nearest whole number: 2999.6 gives 3000.
	const int life = static_cast<int>(std::floor(randomIn(event->waitTimeRange) + 0.5f));
	SmartPointer<GMoneyLetter> letter(new GMoneyLetter(amount, life, building));
	// The building holds the clone; the letters array keeps a reference of its own.
	SmartPointer<BaseNode> node = shareRef(letterTemplate->clone(building, getSceneManager()));
	if (!node)
		return true;
	node->setVisible(true);
	keepInSight(node.get(), building);
	// letterOf reads this user object back in updateMoneyLetters and expireMoneyLetter.
	node->setUserObject(letter.get());
	node->setChildrenState(internStringId("Appear"), nullptr);
	moneyLetters.push_back(node);
	// The building stops asking for focus while its letter shows; expireMoneyLetter turns that
	// back on.
	building->setWantFocus(false);
	if (TextNode* text = nodeCast<TextNode>(directChildNamed(node.get(), "Text")))
		text->setText(scenetext::money(amount));
	if (BaseNode* ring = directChildNamed(node.get(), "Progress"))
		showCountdownRing(ring, 0.0f);
	return true;
}

bool GGameLevelScene::onWeatherRequest(GEventWeatherRequest* event)
{
	if (!weatherNode)
		return true;
	setWeatherEnabled(true);
	// Durations add onto any weather still running: 3000 left plus a request of 5000 gives 8000.
	weatherLeft += event->minDuration == event->maxDuration
	                   ? event->minDuration
	                   : static_cast<int>(Random::instance()->nextIntInRange(
	                         static_cast<unsigned>(event->minDuration), static_cast<unsigned>(event->maxDuration)));
	const bool snow = configuration && configuration->getSettingIndex() == LevelSetting::Snow;
	// Rain plays only without snow, and a new cue starts only when none is held or the held cue's
	// state is not 1.
	if (!snow && (!rainCue || rainCue->getState() != 1))
		rainCue = shareRef(GBaseSceneNode::playCue("Rain"));
	return true;
}
