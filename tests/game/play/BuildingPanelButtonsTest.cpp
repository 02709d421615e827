#include "PlayTestSupport.h"
#include "core/TaskScheduler.h"
#include "data/GBuildingFeature.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "level/GBuildingNode.h"
#include "scene/ControlNode.h"
#include "scene/NodeEvents.h"
#include "scene/TabSceneNode.h"

// The building panel of the play screen over level 2 (the first level that sells): which buttons it offers
// for a building in each state, which of them are enabled for the stock at hand, where the feature buttons
// stand, and that a press on an enabled button always acts.
namespace
{
struct Stock
{
	float money = 1.0e7f;
	float materials = 1.0e4f;
	int workers = 100;
};

// A building of the level made into one of the state wanted.
struct Building
{
	const char* record;
	int condition = GBuildingNode::Normal;
	bool forSale = false;
	Stock stock = Stock();
};

class BuildingPanelButtons : public playtest::PlayStage
{
protected:
	void SetUp() override
	{
		PlayStage::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		ASSERT_TRUE(enterLevel("levels/level2/")) << log.dump();
		// The level stands still: no day, no random breakdown or sale changes a building under the test.
		ASSERT_NE(level->getTaskScheduler(), nullptr);
		level->getTaskScheduler()->setEnabled(false);
		auto* tabs = nodeCast<TabSceneNode>(play->findChild(internStringId("ActionsTabScene"), 3));
		ASSERT_NE(tabs, nullptr);
		page = tabs->getTab(5);
		ASSERT_NE(page, nullptr);
	}

	// Gives the next building of the level the state and selects it, as a click on it does.
	GBuildingNode* select(const Building& wanted)
	{
		const auto& buildings = level->getBuildings();
		GBuildingNode* building = buildings[next++ % buildings.size()].get();
		SmartPointer<GBuildingType> record =
		    level->getBuildingsConfiguration()->findBuilding(internStringId(wanted.record));
		EXPECT_TRUE(record) << wanted.record;
		if (!record)
			return building;
		building->setLevelRecord(record.get(), false);
		building->setOwned(true);
		building->setForSale(wanted.forSale);
		building->setCondition(wanted.condition);
		level->money = wanted.stock.money;
		level->materials = wanted.stock.materials;
		level->freeWorkers = wanted.stock.workers;
		CEventNodeClicked clicked(building);
		level->onEvent(&clicked);
		for (int i = 0; i < 5; ++i)
			step();
		EXPECT_EQ(level->getSelectedBuilding(), building);
		return building;
	}

	// The buttons the panel offers, in the scene's order: "Name+" enabled, "Name-" disabled, hidden ones left
	// out; a running work shows as "Work", with "Abort" when it can be called off.
	std::string offered() const
	{
		std::string text;
		const auto add = [&](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
		for (const char* group : {"HotelButtonsNode", "JoyButtonsNode", "CustomServiceButtonsNode"})
		{
			BaseNode* node = page->findChild(internStringId(group), 1);
			if (!node || !node->isVisible())
				continue;
			for (irr::u32 i = 0; i < node->getChildren().size(); ++i)
			{
				auto* button = nodeCast<ControlNode>(node->getChildren()[i]);
				if (!button || !button->isVisible())
					continue;
				std::string name = getStringById(button->getName()).c_str();
				name = name.substr(0, name.rfind("Button"));
				add(name + (button->isEnabled() ? "+" : "-"));
			}
		}
		BaseNode* progress = page->findChild(internStringId("ProgressNode"), 1);
		if (progress && progress->isVisible())
		{
			add("Work");
			BaseNode* abort = progress->findChild(internStringId("AbortButton"), 1);
			if (abort && abort->isVisible())
				add("Abort");
		}
		return text;
	}

	ControlNode* button(const char* group, const char* name) const
	{
		BaseNode* node = page->findChild(internStringId(group), 1);
		return node ? nodeCast<ControlNode>(node->findChild(internStringId(name), 1)) : nullptr;
	}

	// What a command changes: the stock and the building's record, work, condition, sale and features.
	std::string state(const GBuildingNode* building) const
	{
		std::string text = std::to_string(static_cast<long>(level->money)) + " " +
		                   std::to_string(static_cast<long>(level->materials)) + " " +
		                   std::to_string(level->freeWorkers) + ", " +
		                   getStringById(building->getRecord()->getName()).c_str() + " w" +
		                   std::to_string(building->getWorkKind()) + " c" + std::to_string(building->getCondition()) +
		                   (building->isForSale() ? " sale" : "");
		for (int i = 0; i < building->getRecord()->getFeatureCount(); ++i)
			text += " f" + std::to_string(building->getFeatureState(i));
		return text;
	}

	BaseNode* page = nullptr;
	size_t next = 0;
};

// What each kind of building is offered, and what is enabled with a full stock and with one thing short.
TEST_F(BuildingPanelButtons, OffersAndEnablesTheButtonsOfTheBuildingsState)
{
	const auto with = [](float money, float materials, int workers) { return Stock{money, materials, workers}; };
	struct Case
	{
		const char* name;
		Building building;
		const char* offered;
		const char* serveLook = nullptr; // the template of "CustomServeButton", when it is shown
	};
	const Case cases[] = {
	    {"a campsite", {"Camping1"}, "Upgrade+ Repair- Sell+ Destroy+"},
	    {"a campsite on sale", {"Camping1", GBuildingNode::Normal, true}, "Upgrade- Repair- Sell+ Destroy+"},
	    {"a campsite short of its upgrade's price",
	     {"Camping1", GBuildingNode::Normal, false, with(11999, 1.0e4f, 100)},
	     "Upgrade- Repair- Sell+ Destroy+"},
	    {"a broken campsite", {"Camping1", GBuildingNode::Broken}, "Upgrade- Repair+ Sell- Destroy+"},
	    {"a broken campsite, a material short",
	     {"Camping1", GBuildingNode::Broken, false, with(1.0e7f, 4, 100)},
	     "Upgrade- Repair- Sell- Destroy+"},
	    {"a broken campsite, no worker free",
	     {"Camping1", GBuildingNode::Broken, false, with(1.0e7f, 1.0e4f, 0)},
	     "Upgrade- Repair- Sell- Destroy-"},
	    // A feature of a cafe, park or statue is offered whatever the money.
	    {"a statue without the money its lights cost",
	     {"Statue", GBuildingNode::Normal, false, with(1000, 1.0e4f, 100)},
	     "Clean- Destroy+ ActiveFeature1+"},
	    {"a dirty statue", {"Statue", GBuildingNode::Dirty}, "Clean+ Destroy+ ActiveFeature1+"},
	    {"a dirty statue, a material short",
	     {"Statue", GBuildingNode::Dirty, false, with(1.0e7f, 4, 100)},
	     "Clean- Destroy+ ActiveFeature1+"},
	    {"an aqua park, its second feature not bought", {"AquaPark"}, "Destroy+ ActiveFeature1+ ActiveFeature2-"},
	    {"a run-down fishing center", {"FishingCenter", GBuildingNode::RunDown}, "CustomServe+",
	     "Game_RestoreButton"},
	    // Restoring is offered to whoever could build it, its price included.
	    {"a run-down fishing center, short of its price",
	     {"FishingCenter", GBuildingNode::RunDown, false, with(49999, 1.0e4f, 100)},
	     "CustomServe-", "Game_RestoreButton"},
	    {"a fishing center", {"FishingCenter"}, "CustomServe+", "Game_FishingCenterContestButton"},
	    // The same button serves a hotel's request: it takes its own look and state, not the last building's.
	    {"a campsite asking for a cafe's service, no cafe open", {"Camping1", 5}, "CustomServe-",
	     "Game_CafeOrderButton"},
	    {"a fishing center short of its contest's money",
	     {"FishingCenter", GBuildingNode::Normal, false, with(4999, 1.0e4f, 100)},
	     "CustomServe-", "Game_FishingCenterContestButton"},
	    {"a run-down fishing center again", {"FishingCenter", GBuildingNode::RunDown}, "CustomServe+",
	     "Game_RestoreButton"},
	    {"a campsite asking for another service", {"Camping1", 4}, "CustomServe-", "Game_SmallButton"},
	    {"a cafe", {"Cafe"}, "Destroy+ ActiveFeature1+"},
	    {"a campsite asking for a cafe's service, the cafe open", {"Camping1", 5}, "CustomServe+",
	     "Game_CafeOrderButton"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		select(c.building);
		EXPECT_EQ(offered(), c.offered);
		if (c.serveLook)
		{
			ControlNode* serve = button("CustomServiceButtonsNode", "CustomServeButton");
			ASSERT_NE(serve, nullptr);
			EXPECT_STREQ(getStringById(serve->getTemplateName()).c_str(), c.serveLook);
		}
	}

	// Work under way: its bar and, for a build, demolition or worker's job, the button that calls it off.
	GBuildingNode* campsite = select({"Camping1"});
	ASSERT_TRUE(level->upgradeBuilding(campsite));
	play->refreshActionPanel();
	EXPECT_EQ(offered(), "Work Abort");
}

// The feature buttons stand in the panel's row: one alone in its middle, two side by side.
TEST_F(BuildingPanelButtons, TheFeatureButtonsStandInThePanelsRow)
{
	struct Case
	{
		const char* record;
		float firstX;
		float secondX; // 0: the second is hidden
	};
	for (const Case& c : {Case{"Cafe", 625.0f, 0.0f}, Case{"AquaPark", 564.0f, 685.0f}, Case{"Statue", 625.0f, 0.0f}})
	{
		SCOPED_TRACE(c.record);
		select({c.record});
		ControlNode* first = button("JoyButtonsNode", "ActiveFeature1Button");
		ControlNode* second = button("JoyButtonsNode", "ActiveFeature2Button");
		ASSERT_TRUE(first && second);
		ASSERT_TRUE(first->isVisible());
		const auto at = [](const BaseNode* node)
		{
			const irr::core::vector3df p = node->getPosition();
			return std::to_string(static_cast<int>(p.X)) + ";" + std::to_string(static_cast<int>(p.Y)) + ";" +
			       std::to_string(static_cast<int>(p.Z));
		};
		EXPECT_EQ(at(first), std::to_string(static_cast<int>(c.firstX)) + ";10;0");
		EXPECT_EQ(second->isVisible(), c.secondX > 0.0f);
		if (c.secondX > 0.0f)
			EXPECT_EQ(at(second), std::to_string(static_cast<int>(c.secondX)) + ";10;0");
		// On the screen: in the dock's row, beside the panel's other buttons and wholly on the screen.
		const irr::core::rectf shown = screenRect(first);
		EXPECT_FLOAT_EQ(shown.UpperLeftCorner.X, c.firstX);
		EXPECT_FLOAT_EQ(shown.UpperLeftCorner.Y, 650.0f);
		EXPECT_LE(shown.LowerRightCorner.Y, 768.0f);
		ControlNode* destroy = button("JoyButtonsNode", "DestroyButton");
		ASSERT_NE(destroy, nullptr);
		EXPECT_FLOAT_EQ(screenRect(destroy).UpperLeftCorner.Y, 654.0f) << "the row's other buttons stay in place";
	}
}

// A press on an enabled button acts: its command takes effect, whatever it costs and whether or not the stock
// holds it.
TEST_F(BuildingPanelButtons, AnEnabledButtonActs)
{
	struct Case
	{
		const char* name;
		Building building;
		const char* group;
		const char* button;
	};
	const Case cases[] = {
	    {"upgrade a campsite", {"Camping1"}, "HotelButtonsNode", "UpgradeButton"},
	    {"put a campsite on sale", {"Camping1"}, "HotelButtonsNode", "SellButton"},
	    {"repair a campsite", {"Camping1", GBuildingNode::Broken}, "HotelButtonsNode", "RepairButton"},
	    {"demolish a cafe", {"Cafe"}, "JoyButtonsNode", "DestroyButton"},
	    {"clean a statue", {"Statue", GBuildingNode::Dirty}, "JoyButtonsNode", "CleanButton"},
	    // The lights cost 2,000: started with less, the money goes below nothing.
	    {"light a statue without the money", {"Statue", GBuildingNode::Normal, false, Stock{1000, 1.0e4f, 100}},
	     "JoyButtonsNode", "ActiveFeature1Button"},
	    {"restore a fishing center", {"FishingCenter", GBuildingNode::RunDown}, "CustomServiceButtonsNode",
	     "CustomServeButton"},
	    {"hold a fishing contest", {"FishingCenter"}, "CustomServiceButtonsNode", "CustomServeButton"},
	};
	ASSERT_GE(level->getBuildings().size(), std::size(cases)) << "each case wants a building of its own";
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		GBuildingNode* building = select(c.building);
		ControlNode* pressed = button(c.group, c.button);
		ASSERT_NE(pressed, nullptr);
		ASSERT_TRUE(pressed->isVisible() && pressed->isEnabled()) << offered();
		const std::string before = state(building);
		CEventNodeClicked clicked(pressed);
		EXPECT_TRUE(play->onEvent(&clicked));
		EXPECT_NE(state(building), before) << "the press was lost";
	}
}
} // namespace
