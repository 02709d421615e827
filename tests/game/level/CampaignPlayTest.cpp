#include "ProcessTestSupport.h"
#include "core/Random.h"
#include "core/TextUtils.h"
#include "data/GLevelPaths.h"
#include "data/GObjective.h"
#include "data/GObjectiveList.h"
#include "data/GResourceOffer.h"
#include "data/LevelDataText.h"
#include "game/GameTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

// Every campaign level played through the level scene's commands by a plain strategy, on its shipped
// scene, configuration and paths: it is won within its level time, and not won by waiting.
using namespace proctest;

namespace
{
std::string shippedAsset(const std::string& name)
{
	std::ifstream in(sourceDir() + "/assets/" + name);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

template <class T> SmartPointer<T> loadShipped(const std::string& name)
{
	const std::string xml = shippedAsset(name);
	SmartPointer<CXMLReader> reader(new CXMLReader(xml.data(), xml.size()));
	SmartPointer<T> loaded(new T());
	EXPECT_TRUE(loaded->load(reader.get())) << name;
	return loaded;
}

// One objective as the strategy reads it from the file: what to have, how many, which features.
struct Want
{
	std::string type;
	std::vector<StringId> buildingTypes;
	std::vector<int> featureIndices;
	int value = 0;
};

std::vector<Want> wantsOf(const std::string& configurationXml)
{
	std::vector<Want> wants;
	SmartPointer<CXMLReader> reader(new CXMLReader(configurationXml.data(), configurationXml.size()));
	while (reader->read())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT || irr::core::stringw(reader->getNodeName()) != L"Objective")
			continue;
		Want want;
		want.type = narrow(reader->getAttributeValue(L"Type")).c_str();
		const irr::core::array<StringId> ids = splitToIds(narrow(reader->getAttributeValue(L"BuildingTypes")).c_str());
		for (irr::u32 i = 0; i < ids.size(); ++i)
			want.buildingTypes.push_back(ids[i]);
		const irr::core::array<int> indices =
		    parseIntListW(irr::core::stringw(reader->getAttributeValue(L"FeatureIndices")).c_str());
		for (irr::u32 i = 0; i < indices.size(); ++i)
			want.featureIndices.push_back(indices[i]);
		want.value = static_cast<int>(reader->getAttributeValueAsFloat(L"Value", 0.0f));
		wants.push_back(want);
	}
	return wants;
}

// A level played by the strategy: build what the goals name, upgrade, repair, clean, restore, buy the
// plots the city sells, order materials and train workers when short, and then grow the income.
class CampaignPlayer
{
public:
	CampaignPlayer(int number)
	    : folder("levels/level" + std::to_string(number) + "/"),
	      rig(shippedAsset(folder + "Level.qscn"), processTemplates())
	{
		records = loadShipped<GBuildingsConfiguration>("levels/common/BuildingsConfiguration.xml");
		const std::string xml = shippedAsset(folder + "LevelConfiguration.xml");
		wants = wantsOf(xml);
		SmartPointer<CXMLReader> reader(new CXMLReader(xml.data(), xml.size()));
		configuration = SmartPointer<GLevelConfiguration>(new GLevelConfiguration());
		EXPECT_TRUE(configuration->load(reader.get()));
		paths = loadShipped<GLevelPaths>(folder + "LevelPaths.xml");
		rig.attach();
		rig.setUp(records.get(), configuration.get());
		rig.level->createNeutralCarTraffic(paths.get());
		rig.enter();
	}

	// Plays (or only waits) until the level is won or its level time is over; true when won.
	bool play(bool act)
	{
		const float end = configuration->getLevelTime() * 1000.0f;
		for (int step = 0; rig.level->elapsedTime < end && !rig.level->areObjectivesMet(); ++step)
		{
			if (act && step % 10 == 0)
				decide();
			rig.services.scheduler->update(20);
			if (step % 50 == 0)
				rig.drain();
		}
		return rig.level->areObjectivesMet();
	}

	float days() const { return rig.level->elapsedTime / 1000.0f / configuration->getDayLength(); }
	GGameLevelScene& level() const { return *rig.level; }
	const GLevelConfiguration& config() const { return *configuration; }

private:
	GBuildingType* record(StringId name) const { return records->findBuilding(name).get(); }

	// The level-1 record of the line a record belongs to.
	GBuildingType* baseOf(StringId name) const
	{
		for (const auto& entry : records->getRecords())
			for (GBuildingType* r = entry.second.get(); r && entry.second->getLevel() == 1;
			     r = r->isTopOfLine() ? nullptr : record(r->getNextLevelName()))
				if (r->getName() == name)
					return entry.second.get();
		return nullptr;
	}

	bool mine(const GBuildingNode* b) const { return b->isOwned() && !b->isForSale(); }
	bool idle(const GBuildingNode* b) const { return b->getWorkKind() == GBuildingNode::NoWork; }

	// A free place of the player's; for a joy or decoration the one with the most hotels close by.
	GBuildingNode* freePlace(const GBuildingType* what = nullptr) const
	{
		GBuildingNode* best = nullptr;
		int bestNeighbours = -1;
		for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
		{
			if (!mine(b.get()) || !idle(b.get()) || !b->getRecord() || b->getRecord()->getLevel() != 0)
				continue;
			int neighbours = 0;
			if (what && what->getType() != 0)
				for (const SmartPointer<GBuildingNode>& other : level().getBuildings())
					if (other->getRecord() && other->getRecord()->getType() == 0 &&
					    other->getRecord()->getLevel() > 0 &&
					    other->getPosition().getDistanceFrom(b->getPosition()) < 220.0f)
						++neighbours;
			if (neighbours > bestNeighbours)
			{
				best = b.get();
				bestNeighbours = neighbours;
			}
		}
		return best;
	}

	// Runs a command; when materials are short, orders the smallest offer that covers them.
	bool tryCommand(CommandRefusal refusal, const std::function<bool()>& command)
	{
		if (refusal == CommandRefusal::None)
			return command();
		if (refusal == CommandRefusal::NoMaterials)
			orderMaterials();
		return false;
	}

	// The refusal, or, for a command that takes its resources without a test, what the stock lacks: the
	// play screen offers such a command only when the stock covers it.
	CommandRefusal withStock(CommandRefusal refusal, const CommandCost& cost)
	{
		if (refusal != CommandRefusal::None)
			return refusal;
		return checkCost(level().money, level().materials, level().freeWorkers, cost);
	}

	// The smallest offer, or a bigger one while money is plenty: materials cost less in bulk.
	void orderMaterials()
	{
		const auto& offers = configuration->getMaterialOffers();
		for (irr::u32 i = offers.size(); i-- > 0;)
			if ((i == 0 || offers[i]->getPrice() <= level().money * 0.25f) &&
			    level().checkOrder(offers[i].get(), 1.0f, level().materialOrderLeft) == CommandRefusal::None)
			{
				level().buyMaterials(offers[i].get());
				return;
			}
	}

	bool build(GBuildingType* what)
	{
		GBuildingNode* place = freePlace(what);
		if (!place)
			return buyPlot();
		return tryCommand(level().checkBuildOnPlace(place, what), [&] { return level().buildOnPlace(place, what); });
	}

	bool buyPlot()
	{
		for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
			if (b->isForSale() && !b->isOwned() && level().checkBuy(b.get()) == CommandRefusal::None)
				return level().buyBuilding(b.get());
		return false;
	}

	int countLine(const std::vector<StringId>& types) const
	{
		int n = 0;
		for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
			if (mine(b.get()) && b->getRecord() &&
			    std::find(types.begin(), types.end(), b->getRecord()->getName()) != types.end())
				++n;
		return n;
	}

	// Something the goals name and that is still missing; false when nothing is (or it waits for money).
	bool pursue(const Want& want, bool& waiting)
	{
		if (want.type == "HaveTypedBuildingsCount" && !want.buildingTypes.empty())
		{
			if (countLine(want.buildingTypes) >= want.value)
				return false;
			GBuildingType* base = baseOf(want.buildingTypes[0]);
			if (!base)
				return false; // a service building: restored below
			// Upgrade a building of the line below the levels asked for, or build one more.
			for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
				if (mine(b.get()) && idle(b.get()) && b->getCondition() == GBuildingNode::Normal &&
				    baseOf(b->getRecord()->getName()) == base && b->getRecord()->getLevel() > 0 &&
				    std::find(want.buildingTypes.begin(), want.buildingTypes.end(), b->getRecord()->getName()) ==
				        want.buildingTypes.end())
				{
					waiting = true;
					return tryCommand(level().checkUpgrade(b.get()), [&] { return level().upgradeBuilding(b.get()); });
				}
			waiting = true;
			return build(base);
		}
		if (want.type == "HaveEachTypeBuildingsCount" || want.type == "HaveConcurrentFeatures")
		{
			for (StringId type : want.buildingTypes)
				if (countLine({type}) < std::max(1, want.value))
				{
					waiting = true;
					return build(record(type));
				}
			if (want.type == "HaveConcurrentFeatures")
				startFeaturesTogether(want);
			return false;
		}
		if (want.type == "Workers" && level().totalWorkers < want.value)
		{
			const auto& offers = configuration->getWorkerOffers();
			if (!offers.empty() &&
			    level().checkOrder(offers[0].get(), 1.0f, level().workerOrderLeft) == CommandRefusal::None)
				return level().trainWorkers(offers[0].get());
			waiting = true;
		}
		return false;
	}

	// The features of the goal, each on its own building, started in the same moment once all are ready.
	void startFeaturesTogether(const Want& want)
	{
		std::vector<std::pair<GBuildingNode*, int>> ready;
		for (size_t k = 0; k < want.buildingTypes.size() && k < want.featureIndices.size(); ++k)
			for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
				if (mine(b.get()) && b->getRecord()->getName() == want.buildingTypes[k] &&
				    withStock(level().checkFeature(b.get(), want.featureIndices[k]),
				              level().featureCost(b.get(), want.featureIndices[k])) == CommandRefusal::None)
				{
					ready.emplace_back(b.get(), want.featureIndices[k]);
					break;
				}
		if (ready.size() == std::min(want.buildingTypes.size(), want.featureIndices.size()))
			for (const auto& [building, index] : ready)
				level().activateFeature(building, index);
	}

	// The hotel build or upgrade that adds the most income a day for what it costs.
	void grow()
	{
		GBuildingNode* best = nullptr;
		float bestGain = 0.0f;
		for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
		{
			const GBuildingType* r = b->getRecord();
			if (!mine(b.get()) || !idle(b.get()) || !r || r->getType() != 0 || r->getLevel() == 0 || r->isTopOfLine())
				continue;
			const GBuildingType* next = record(r->getNextLevelName());
			if (next && level().checkUpgrade(b.get()) != CommandRefusal::NoMoney &&
			    next->getIncome() - r->getIncome() > bestGain)
			{
				best = b.get();
				bestGain = next->getIncome() - r->getIncome();
			}
		}
		GBuildingType* newest = nullptr;
		for (irr::u32 i = 0; i < configuration->getAvailableBuildings().size(); ++i)
		{
			GBuildingType* r = record(configuration->getAvailableBuildings()[i]);
			if (r && r->getType() == 0 && level().canBuild(r) && (!newest || r->getIncome() > newest->getIncome()))
				newest = r;
		}
		if (newest && freePlace() && newest->getIncome() > bestGain)
		{
			build(newest);
			return;
		}
		if (best)
			tryCommand(level().checkUpgrade(best), [&] { return level().upgradeBuilding(best); });
		else if (!freePlace())
			buyPlot();
	}

	void decide()
	{
		// Keep what stands working: repairs, cleaning, restoring.
		for (const SmartPointer<GBuildingNode>& b : level().getBuildings())
		{
			if (!mine(b.get()) || !idle(b.get()))
				continue;
			GBuildingNode* node = b.get();
			const GBuildingType* r = node->getRecord();
			if (node->getCondition() == GBuildingNode::Broken)
				tryCommand(withStock(level().checkRepair(node), level().repairCost(r)),
				           [&] { return level().repairBuilding(node); });
			else if (node->getCondition() == GBuildingNode::Dirty)
				tryCommand(withStock(level().checkClean(node), level().cleanCost(r)),
				           [&] { return level().cleanBuilding(node); });
			else if (node->getCondition() == GBuildingNode::RunDown)
				tryCommand(withStock(level().checkRestore(node), level().buildCost(r)),
				           [&] { return level().restoreBuilding(node); });
		}
		bool waiting = false;
		for (const Want& want : wants)
		{
			if (want.type == "TypedHistoryActionsCount")
				continue;
			// One goal after the other, in the order the level lists them.
			pursue(want, waiting);
			if (waiting)
				break;
		}
		// A plot bought when the goals ask for a purchase.
		for (const Want& want : wants)
			if (want.type == "TypedHistoryActionsCount" && want.value > 0)
				buyPlot();
		if (waiting)
			return;
		bool growth = false;
		for (irr::u32 i = 0; i < configuration->getObjectives()->getCount(); ++i)
		{
			const std::string type = wants[i].type;
			if ((type == "Income" || type == "GuestsCount") &&
			    !configuration->getObjectives()->get(i)->isComplete(level()))
				growth = true;
		}
		if (growth)
			grow();
	}

	std::string folder;
	LevelRig rig;
	SmartPointer<GBuildingsConfiguration> records;
	SmartPointer<GLevelConfiguration> configuration;
	SmartPointer<GLevelPaths> paths;
	std::vector<Want> wants;
};
} // namespace

TEST(CampaignPlay, EveryLevelIsWonInItsTimeAndNotByWaiting)
{
	for (int number = 1; number <= 28; ++number)
	{
		SCOPED_TRACE("level " + std::to_string(number));
		// The same breakdowns and offers on every run, whatever ran before.
		Random::instance()->seed(number);
		{
			CampaignPlayer waiting(number);
			EXPECT_FALSE(waiting.play(false)) << "won without playing";
		}
		Random::instance()->seed(number);
		CampaignPlayer player(number);
		const bool won = player.play(true);
		std::printf("level %2d: %s after %.1f of %.1f days, money %.0f, income %.0f a day, %d guests\n", number,
		            won ? "won" : "NOT won", player.days(), player.config().getLevelTime() / 60.0f,
		            player.level().money, player.level().income, player.level().guests);
		EXPECT_TRUE(won);
	}
}
