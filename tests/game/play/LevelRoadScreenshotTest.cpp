#include "PlayTestSupport.h"
#include "../NodeSearch.h"
#include "core/InputEvents.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GLevelConfiguration.h"
#include "data/IntList.h"
#include "data/GResourceOffer.h"
#include "frontend/GMapLocationButton.h"
#include "frontend/GMapScene.h"
#include "frontend/GAchievementUnlockedScene.h"
#include "level/GBuildingNode.h"
#include "play/GLevelCompletedScene.h"
#include "scene/NodeEvents.h"

// The road through a level in an OpenGL window: from the start (logos and intro) over the main menu and
// the map into level 1, its goals, the level played to its end by the level's commands, the level-won
// popup and back to the map with level 2 open. Every screen is kept in <build>/artifacts/road-*.png.
namespace
{
// Whether the level takes the command (Xlib defines None, so the refusal is compared before it is included).
bool accepted(CommandRefusal refusal)
{
	return refusal == CommandRefusal::None;
}
} // namespace

#include "WindowedPlayStage.h"

namespace
{
class LevelRoadScreenshots : public playtest::WindowedPlayStage
{
protected:
	onscreen::WindowImage shoot(const char* name) { return WindowedPlayStage::shoot(std::string("road-") + name); }

	template <class T> bool onTop() const { return nodeCast<T>(top()) && settled(); }

	void press(BaseNode* control)
	{
		ASSERT_NE(control, nullptr);
		CEventNodeClicked clicked(control);
		top()->onEvent(&clicked);
	}

	BaseNode* sceneChild(const char* name) const
	{
		BaseNode* scene = top() ? top()->findChild(internStringId("Scene"), 0) : nullptr;
		return scene ? scene->findChild(internStringId(name), 0) : nullptr;
	}
};
} // namespace

TEST_F(LevelRoadScreenshots, FromTheMenuOverTheMapThroughLevelOneAndBack)
{
	shoot("menu");
	press(sceneChild("NewGameButton"));
	ASSERT_TRUE(stepUntil(500, [&] { return onTop<GMapScene>(); })) << log.dump();
	shoot("map");
	auto* map = nodeCast<GMapScene>(top());
	press(map->getLocationButtons()[0]);
	stepUntil(10, [] { return false; });
	press(map->getPlayButton());
	ASSERT_TRUE(stepUntil(1000, [&] { return onTop<GLevelObjectivesScene>(); })) << log.dump();
	shoot("objectives");
	press(sceneChild("OkButton"));
	ASSERT_TRUE(stepUntil(300, [&] { return onTop<GGamePlayScene>(); })) << log.dump();
	auto* screen = nodeCast<GGamePlayScene>(top());
	GGameLevelScene* level = screen->getLevelScene();
	ASSERT_NE(level, nullptr);

	// Played by the level's commands: campsites on the player's lots, repairs when one breaks down, an
	// upgrade when the money allows, until the goals end the level.
	GBuildingType* camping = application->buildingsConfiguration->findBuilding(internStringId("Camping1")).get();
	ASSERT_NE(camping, nullptr);
	bool shotWhilePlaying = false;
	const auto& offers = level->getLevelConfiguration()->getMaterialOffers();
	const bool won = stepUntil(30000,
	                           [&]
	                           {
		                           if (top() != screen)
			                           return nodeCast<GLevelCompletedScene>(top()) ||
			                                  nodeCast<GAchievementUnlockedScene>(top());
		                           bool allBuilt = true;
		                           for (const SmartPointer<GBuildingNode>& lot : level->getBuildings())
		                           {
			                           GBuildingNode* building = lot.get();
			                           if (!building->isOwned())
				                           continue;
			                           allBuilt = allBuilt && building->getRecord()->getLevel() > 0;
			                           if (building->getWorkKind() != GBuildingNode::NoWork)
				                           continue;
			                           if (building->getCondition() == GBuildingNode::Broken)
				                           level->repairBuilding(building);
			                           else if (building->getRecord()->getLevel() == 0)
				                           level->buildOnPlace(building, camping);
		                           }
		                           if (level->materials < 30.0f && !offers.empty())
			                           level->buyMaterials(offers[0].get());
		                           if (allBuilt)
			                           for (const SmartPointer<GBuildingNode>& lot : level->getBuildings())
				                           if (lot->isOwned() && accepted(level->checkUpgrade(lot.get())))
					                           level->upgradeBuilding(lot.get());
		                           if (!shotWhilePlaying && level->getIncomePerDay() > 0.0f)
		                           {
			                           shotWhilePlaying = true;
			                           shoot("playing");
		                           }
		                           return false;
	                           });
	ASSERT_TRUE(won) << "money " << level->getMoney() << ", income " << level->getIncomePerDay() << log.dump();

	// The achievements it earned come first, then the level-won popup with fireworks over the city and stars
	// gathering over the cup, which leads back to the map.
	CEventInputKeyUp enter(0, 13, false, false);
	ASSERT_TRUE(stepUntil(1000,
	                      [&]
	                      {
		                      if (onTop<GAchievementUnlockedScene>())
			                      top()->onEvent(&enter);
		                      return onTop<GLevelCompletedScene>();
	                      }))
	    << log.dump();
	// Looked at once a rocket's burst has grown to its full size: the city stays in sight under the dimming,
	// the burst lights it, and stars gather over the cup.
	const auto fullBurst = [](const BaseNode* node)
	{
		return node->getName() == internStringId("Burst") && node->isVisible() && node->getScale().X >= 0.9f &&
		       node->getTintColor().getAlpha() > 200;
	};
	runDrawn(50);
	BaseNode* burst = findNodeWhere(top(), fullBurst);
	for (int i = 0; i < 60 && !burst; ++i)
	{
		runDrawn(5);
		burst = findNodeWhere(top(), fullBurst);
	}
	ASSERT_NE(burst, nullptr) << "no firework burst in seven seconds";
	const onscreen::WindowShot popup(shoot("completed"));
	ASSERT_EQ(popup.width, 1024);
	const auto beside = [](int x, int y) { return x < 262 || x >= 762 || y < 120 || y >= 640; };
	const auto bright = [](const onscreen::Rgb& c) { return std::max({c.r, c.g, c.b}) > 150; };
	const irr::core::vector3df centre = onScreen(burst, {64.0f, 64.0f, 0.0f});
	int lit = 0;
	for (int y = static_cast<int>(centre.Y) - 45; y < static_cast<int>(centre.Y) + 45; ++y)
		for (int x = static_cast<int>(centre.X) - 45; x < static_cast<int>(centre.X) + 45; ++x)
			lit += x >= 0 && y >= 0 && x < 1024 && y < 768 && beside(x, y) && bright(popup.at(x, y)) ? 1 : 0;
	EXPECT_GT(lit, 300) << "the burst at " << centre.X << "," << centre.Y << " does not light the dimmed city";
	const onscreen::Rgb dimmedNothing{6, 14, 22};
	EXPECT_GT(popup.count(0, 400, 250, 640,
	                    [&](const onscreen::Rgb& c)
	                    { return std::abs(c.r - dimmedNothing.r) + std::abs(c.g - dimmedNothing.g) > 24; }),
	          30000)
	    << "the city is not in sight under the popup";
	const auto gold = [](const onscreen::Rgb& c) { return c.r > 170 && c.g > 110 && c.r > c.b + 60; };
	EXPECT_GT(popup.count(446, 52, 578, 88, gold), 300) << "no stars gather over the cup";
	top()->onEvent(&enter);
	auto mapShown = [&]
	{ return top() && (nodeCast<GMapScene>(top()) || nodeCast<GMapScene>(top()->getSceneBelow())); };
	ASSERT_TRUE(stepUntil(500, [&] { return mapShown() && settled(); }));
	if (!nodeCast<GMapScene>(top()))
	{
		shoot("comic");
		top()->closeTo(0);
		ASSERT_TRUE(stepUntil(300, [&] { return onTop<GMapScene>(); }));
	}
	map = nodeCast<GMapScene>(top());
	// The first level's score is kept, and the map opens the second level (but not the third).
	const irr::core::array<int> scores = parseIntList(player()->getString(ProfileKey::Scores).c_str());
	ASSERT_FALSE(scores.empty());
	EXPECT_GT(scores[0], 0);
	EXPECT_TRUE(map->getLocationButtons()[1]->isEnabled()) << "level 2 is open";
	EXPECT_FALSE(map->getLocationButtons()[2]->isEnabled()) << "level 3 is not";
	shoot("map-after");
}
