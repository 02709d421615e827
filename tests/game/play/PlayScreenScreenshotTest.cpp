#include "content/CDictionary.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GLevelPath.h"
#include "data/GLevelPaths.h"
#include "effects/GCircularBirdNode.h"
#include "effects/GLakeWaveNode.h"
#include "level/GBuildingNode.h"
#include "nodes/ListNode.h"
#include "scene/NodeEvents.h"
#include "scene/TabSceneNode.h"

#include <algorithm>
#include <functional>
#include <set>

#include "WindowedPlayStage.h"

// The play screen of the first, second and two late levels in a 1024 x 768 OpenGL window, with the
// level's goals over it, the level with all its life out, a building's panel and each tooltip, also as the
// pointer brings them up over a build card and a standing hotel's buttons; kept as
// <build>/artifacts/level<N>-*.png.
namespace
{
class PlayScreenScreenshots : public playtest::WindowedPlayStage, public testing::WithParamInterface<int>
{
protected:
	std::string prefix() const { return "level" + std::to_string(GetParam()); }
	void settle(int steps = 20)
	{
		for (int i = 0; i < steps; ++i)
			step();
	}
	BaseNode* menuChild(const char* name) const
	{
		BaseNode* menu = play->findChild(internStringId("GameMenu"), 2);
		return menu ? menu->findChild(internStringId(name), 1) : nullptr;
	}
	// The standing building of the highest level, else the first place.
	GBuildingNode* showcase() const
	{
		GBuildingNode* best = level->getBuildings().front().get();
		for (const SmartPointer<GBuildingNode>& building : level->getBuildings())
			if (building->getRecord() && best->getRecord() &&
			    building->getRecord()->getLevel() > best->getRecord()->getLevel())
				best = building.get();
		return best;
	}
	// The first node of the name under a shown part of the tree.
	static BaseNode* shownChild(BaseNode* node, const char* name)
	{
		if (!node || !node->isVisible())
			return nullptr;
		if (node->getName() == internStringId(name))
			return node;
		for (irr::u32 i = 0; i < node->getChildren().size(); ++i)
			if (BaseNode* found = shownChild(node->getChildren()[i], name))
				return found;
		return nullptr;
	}
	void select(GBuildingNode* building)
	{
		CEventNodeClicked clicked(building);
		level->onEvent(&clicked);
		settle();
	}
	// Hovers the node as the pointer does, keeps the screen and checks the tooltip it brings up.
	void hoverAndShoot(BaseNode* node, const char* tooltip, const std::string& name)
	{
		ASSERT_NE(node, nullptr) << name;
		play->hideTooltips();
		CEventNodeHovered over(nullptr, node);
		play->onEvent(&over);
		settle(2);
		ASSERT_FALSE(shoot(prefix() + name).empty());
		EXPECT_EQ(top(), play.get()) << name;
		EXPECT_TRUE(menuChild(tooltip) && menuChild(tooltip)->isVisible()) << name;
		CEventNodeUnhovered away(nullptr, node);
		play->onEvent(&away);
	}
	// Whether every object of the city's life is drawn where it is: a few seconds into the level, each
	// walker, bird and balloon shows on the screen (what the same frame without them lacks) unless a panel
	// covers it, and each wave patch lies on water and rolls; kept as <build>/artifacts/level<N>-alive.png.
	void expectTheCityAlive()
	{
		settle(200);
		const onscreen::WindowImage alive = grabSettled();
		keep(alive, prefix() + "-alive");
		const onscreen::WindowImage bare = withoutLife();
		ASSERT_FALSE(alive.empty() || bare.empty());
		std::set<std::string> shown;
		std::vector<BaseNode*> waves;
		for (OnceSpawnerNode* spawner : spawners())
		{
			const std::string name = getStringById(spawner->getName()).c_str();
			// A crossing bird flies between two random edges: one that cuts a corner is gone within a second.
			if (spawner->getChildren().empty() && name.rfind("Bird", 0) == 0)
				continue;
			ASSERT_EQ(spawner->getChildren().size(), 1u) << name;
			BaseNode* object = spawner->getChildren()[0];
			if (nodeCast<GLakeWaveNode>(object))
			{
				waves.push_back(object);
				continue;
			}
			// What shows: the gulls' bird, a mover's body, the balloon's picture.
			auto* gulls = nodeCast<GCircularBirdNode>(object);
			BaseNode* picture = gulls                           ? gulls->getBird()
			                    : object->getChildren().empty() ? nullptr
			                                                    : object->getChildren()[0];
			ASSERT_NE(picture, nullptr) << name;
			picture->refreshAbsolute();
			const irr::core::vector3df size = picture->getBounds();
			irr::core::vector3df centre(size.X * 0.5f, size.Y * 0.5f, 0.0f);
			picture->getAbsoluteTransformation().transformVect(centre);
			if (!inTheOpen({centre.X, centre.Y}))
				continue;
			const float half = std::max(size.X, size.Y) * 0.5f + 2.0f;
			const irr::core::rectf box(centre.X - half, centre.Y - half, centre.X + half, centre.Y + half);
			EXPECT_GT(differing(alive, bare, box), size.X * size.Y * 0.08f) << name << " is not drawn";
			shown.insert(getStringById(object->getName()).c_str());
		}
		for (const char* life : {"Pedestrian", "CirclingGull", "Balloon"})
			EXPECT_TRUE(shown.count(life)) << "no " << life << " on the screen";
		EXPECT_EQ(waves.empty(), GetParam() > 2) << "the water of levels 1 and 2";
		if (!waves.empty())
			expectTheWaterRolls(waves, alive, bare);
	}

	// Each wave patch lies on the water of the ground (no drifting cloud over it) and its crest shows in one
	// of two frames two seconds apart (it fades out for a while in each roll).
	void expectTheWaterRolls(const std::vector<BaseNode*>& waves, const onscreen::WindowImage& alive,
	                         const onscreen::WindowImage& bare)
	{
		const std::vector<OnceSpawnerNode*> all = spawners();
		std::vector<BaseNode*> hidden(all.begin(), all.end());
		hidden.push_back(level->getCargosNode());
		const onscreen::WindowImage ground = grabWithout(hidden);
		settle(105);
		const onscreen::WindowImage later = grabSettled();
		const onscreen::WindowImage laterBare = withoutLife();
		ASSERT_FALSE(ground.empty() || later.empty() || laterBare.empty());
		for (BaseNode* wave : waves)
		{
			const std::string name = getStringById(wave->getParent()->getName()).c_str();
			const irr::core::rectf patch = screenRect(wave);
			EXPECT_GT(count(ground, patch, [&](int x, int y) { return isWater(ground.at(x, y)); }),
			          patch.getArea() * 0.8f)
			    << name << " is not on water";
			EXPECT_GT(differing(alive, bare, patch) + differing(later, laterBare, patch), 40)
			    << name << " does not roll";
		}
		// Walkers keep to the land: no footpath crosses the water where it is in sight.
		const GLevelPaths* paths = level->getLevelPaths();
		ASSERT_NE(paths, nullptr);
		for (irr::u32 i = 0; i < paths->getPedestrianPaths().size(); ++i)
		{
			const auto& points = paths->getPedestrianPaths()[i]->getPoints();
			for (irr::u32 j = 1; j < points.size(); ++j)
			{
				const irr::core::vector2df a(points[j - 1].x, points[j - 1].y), b(points[j].x, points[j].y);
				const int steps = std::max(1, static_cast<int>((b - a).getLength() / 4.0f));
				for (int k = 0; k <= steps; ++k)
				{
					const irr::core::vector2df at = a + (b - a) * (static_cast<float>(k) / steps);
					if (inTheOpen(at))
						EXPECT_FALSE(isWater(ground.at(static_cast<int>(at.X), static_cast<int>(at.Y))))
						    << "footpath " << i << " crosses the water at " << at.X << ", " << at.Y;
				}
			}
		}
	}

	// The frame drawn again with the nodes hidden.
	onscreen::WindowImage grabWithout(const std::vector<BaseNode*>& hidden)
	{
		for (BaseNode* node : hidden)
			node->setVisible(false);
		onscreen::WindowImage image = grabSettled();
		for (BaseNode* node : hidden)
			node->setVisible(true);
		return image;
	}
	// Without the city's life: a spawner's object is drawn only while the spawner is shown.
	onscreen::WindowImage withoutLife()
	{
		const std::vector<OnceSpawnerNode*> all = spawners();
		return grabWithout(std::vector<BaseNode*>(all.begin(), all.end()));
	}

	// On the screen and under no panel of the play screen.
	bool inTheOpen(const irr::core::vector2df& point) const
	{
		if (point.X < 0.0f || point.Y < 0.0f || point.X >= 1024.0f || point.Y >= 768.0f)
			return false;
		for (const auto& panel : panels())
			if (panel.second.isPointInside(point))
				return false;
		return true;
	}

	static bool isWater(unsigned long p)
	{
		const int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff),
		          b = static_cast<int>(p & 0xff);
		return b > r + 60 && b > g + 10;
	}

	// Pixels of the box (clipped to the window) where test(x, y) holds.
	static int count(const onscreen::WindowImage& image, const irr::core::rectf& box,
	                 const std::function<bool(int, int)>& test)
	{
		int n = 0;
		const int right = std::min(image.width, int(box.LowerRightCorner.X));
		const int bottom = std::min(image.height, int(box.LowerRightCorner.Y));
		for (int y = std::max(0, int(box.UpperLeftCorner.Y)); y < bottom; ++y)
			for (int x = std::max(0, int(box.UpperLeftCorner.X)); x < right; ++x)
				n += test(x, y) ? 1 : 0;
		return n;
	}

	static int differing(const onscreen::WindowImage& a, const onscreen::WindowImage& b, const irr::core::rectf& box)
	{
		return count(a, box, [&](int x, int y) { return a.at(x, y) != b.at(x, y); });
	}

	// A lot of the player's without a building, bought when there is none.
	GBuildingNode* emptyLot() const
	{
		for (const SmartPointer<GBuildingNode>& building : level->getBuildings())
			if (building->isOwned() && building->getRecord() && building->getRecord()->getLevel() == 0 &&
			    building->getWorkKind() == GBuildingNode::NoWork)
				return building.get();
		for (const SmartPointer<GBuildingNode>& building : level->getBuildings())
			if (building->getRecord() && building->getRecord()->getLevel() == 0 && level->buyBuilding(building.get()))
				return building.get();
		return nullptr;
	}
};

TEST_P(PlayScreenScreenshots, TheLevelWithItsGoalsPanelsAndTooltips)
{
	const std::string folder = "levels/" + prefix() + "/";
	ASSERT_TRUE(enterLevel(folder.c_str(),
	                       [&]
	                       {
		                       // Before the level is first drawn: all its life comes out.
		                       for (OnceSpawnerNode* spawner : spawners())
			                       spawner->setShowLevelPercent(100);
		                       ASSERT_FALSE(shoot(prefix() + "-goals").empty());
	                       }))
	    << log.dump();
	settle();
	ASSERT_FALSE(shoot(prefix()).empty());
	expectTheCityAlive();

	GBuildingNode* building = showcase();
	ASSERT_NE(building, nullptr);
	CEventNodeClicked clicked(building);
	level->onEvent(&clicked);
	settle();
	ASSERT_FALSE(shoot(prefix() + "-panel").empty());

	const GBuildingType* record = building->getRecord();
	ASSERT_NE(record, nullptr);
	irr::core::stringw title = getDevice()->getDictionary()->getText(record->getDisplayName());
	title.make_upper();
	play->showMaterialsWorkersTooltip(menuChild("MaterialsWorkersTooltipNode")->getPosition(), title, 120, 4, 15000);
	settle(2);
	ASSERT_FALSE(shoot(prefix() + "-tooltip-costs").empty());
	play->hideTooltips();
	play->showMoneyTooltip(menuChild("MoneyInfoNode")->getPosition(), title, true, 15000);
	settle(2);
	ASSERT_FALSE(shoot(prefix() + "-tooltip-money").empty());
	play->hideTooltips();
	play->showWorkersTooltip(menuChild("WorkersInfoNode")->getPosition(), title, 3);
	settle(2);
	ASSERT_FALSE(shoot(prefix() + "-tooltip-workers").empty());
	play->hideTooltips();
	play->showBuildingInfoNode(record, building);
	settle(2);
	ASSERT_FALSE(shoot(prefix() + "-tooltip-building").empty());
	play->hideTooltips();

	// An empty lot selected: its build card's costs over the dock.
	auto* tabs = nodeCast<TabSceneNode>(play->findChild(internStringId("ActionsTabScene"), 3));
	ASSERT_NE(tabs, nullptr);
	GBuildingNode* lot = emptyLot();
	ASSERT_NE(lot, nullptr) << "no lot to build on";
	select(lot);
	CEventNodeClicked toHotels(shownChild(tabs, "HotelsButton"));
	ASSERT_NE(toHotels.control, nullptr);
	play->onEvent(&toHotels);
	settle();
	ASSERT_LE(tabs->getActiveTabIndex(), 2) << "the build cards are not shown";
	auto* cards = nodeCast<ListNode>(shownChild(tabs, "HotelsBuildList") ? shownChild(tabs, "HotelsBuildList")
	                                 : shownChild(tabs, "FactoriesBuildList") ? shownChild(tabs, "FactoriesBuildList")
	                                                                          : shownChild(tabs, "JoysBuildList"));
	ASSERT_NE(cards, nullptr);
	ASSERT_GT(cards->getItemCount(), 0u);
	play->hideTooltips();
	CEventNodeListItemHovered overCard(cards, 0);
	play->onEvent(&overCard);
	settle(2);
	ASSERT_FALSE(shoot(prefix() + "-tooltip-buildcard").empty());
	EXPECT_TRUE(menuChild("MaterialsWorkersTooltipNode")->isVisible());
	CEventNodeUnhovered offCards(nullptr, cards);
	play->onEvent(&offCards);

	// A standing hotel selected (built on that lot when the level has none): its upgrade, repair and sell
	// buttons' costs.
	GBuildingNode* hotel = nullptr;
	for (const SmartPointer<GBuildingNode>& building : level->getBuildings())
		if (!hotel && building->isOwned() && building->getRecord() && building->getRecord()->getLevel() >= 1)
		{
			select(building.get());
			if (shownChild(tabs, "UpgradeButton"))
				hotel = building.get();
		}
	if (!hotel)
	{
		select(lot);
		auto* hotels = nodeCast<ListNode>(play->findChild(internStringId("HotelsBuildList"), -1));
		ASSERT_TRUE(hotels && hotels->getItemCount() > 0);
		ASSERT_TRUE(level->buildOnPlace(lot, dynamic_cast<const GBuildingType*>(hotels->getItemObject(0))))
		    << log.dump();
		ASSERT_TRUE(stepUntil(6000, [&] { return lot->getWorkKind() == GBuildingNode::NoWork; }));
		hotel = lot;
		select(hotel);
	}
	hoverAndShoot(shownChild(tabs, "UpgradeButton"), "MaterialsWorkersTooltipNode", "-tooltip-upgrade");
	hoverAndShoot(shownChild(tabs, "RepairButton"), "MaterialsWorkersTooltipNode", "-tooltip-repair");
	hoverAndShoot(shownChild(tabs, "SellButton"), "MoneyInfoNode", "-tooltip-sell");
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayScreenScreenshots, testing::Values(1, 2, 24, 28),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });
} // namespace
