#include "FrontendTestSupport.h"
#include "content/CXMLReader.h"
#include "content/IFileSystem.h"
#include "data/GLevelPaths.h"
#include "scene/ControlNode.h"

#include <algorithm>
#include <limits>

using namespace frontendtest;

// The main menu's traffic lies at the depth of its height on the screen. Wherever its routes take it, the
// shipped scene files keep it over the menu's background and under everything the menu shows over the street
// (balloons, the panel, the credits roll) and every dialog opened over the menu, as the screen sorts by depth.
namespace
{
struct DepthRange
{
	float low = std::numeric_limits<float>::max();
	float high = std::numeric_limits<float>::lowest();

	void widen(float depth)
	{
		low = std::min(low, depth);
		high = std::max(high, depth);
	}
	void widen(const DepthRange& other)
	{
		widen(other.low);
		widen(other.high);
	}
};

// The depths of node and everything below it, its controls' looks included, node's own Position counted.
void widenByTree(const BaseNode* node, float base, DepthRange& range)
{
	const float depth = base + node->getPosition().Z;
	range.widen(depth);
	for (irr::u32 i = 0; i < node->getChildren().size(); ++i)
		widenByTree(node->getChildren()[i], depth, range);
	if (const auto* control = dynamic_cast<const ControlNode*>(node))
	{
		if (const ControlNode* look = control->getTemplateRoot())
			widenByTree(look, depth, range);
	}
}

DepthRange treeDepths(const BaseNode* node, float base = 0.0f)
{
	DepthRange range;
	widenByTree(node, base, range);
	return range;
}

// The depth a child of node lies at: node's and its ancestors' Positions summed.
float depthBelow(const BaseNode* node)
{
	float depth = 0.0f;
	for (; node; node = node->getParent())
		depth += node->getPosition().Z;
	return depth;
}

BaseNode* child(const BaseNode* node, const char* name)
{
	return node ? node->findChild(internStringId(name), 1) : nullptr;
}

class MainMenuDepths : public FrontendStage
{
protected:
	SmartPointer<BaseNode> load(const char* file)
	{
		SmartPointer<BaseNode> scene(application->contentManager->getSceneNode(file, false));
		EXPECT_TRUE(scene) << file;
		return scene;
	}

	// The heights on the screen the menu's routes reach, their sideways spread included.
	static DepthRange routeHeights()
	{
		SmartPointer<CXMLReader> reader(
		    getDevice()->getFileSystem()->createXMLReader(GLevelPaths::BackgroundTrafficFileName));
		SmartPointer<GLevelPaths> paths(new GLevelPaths());
		EXPECT_TRUE(reader && paths->load(reader.get()));
		irr::core::array<SmartPointer<GLevelPath>> all = paths->getPedestrianPaths();
		for (const char* id : {"Path", "Bike", "Clouds"})
		{
			const irr::core::array<SmartPointer<GLevelPath>> group = paths->getCarPaths(internStringId(id));
			EXPECT_FALSE(group.empty()) << id;
			for (irr::u32 i = 0; i < group.size(); ++i)
				all.push_back(group[i]);
		}
		DepthRange heights;
		for (irr::u32 i = 0; i < all.size(); ++i)
			for (irr::u32 k = 0; k < all[i]->getPoints().size(); ++k)
			{
				const GLevelPathPoint& point = all[i]->getPoints()[k];
				const float spread = std::max(point.d1, point.d2);
				heights.widen(point.y - spread);
				heights.widen(point.y + spread);
			}
		return heights;
	}
};
} // namespace

TEST_F(MainMenuDepths, TrafficStaysOverTheBackgroundAndUnderThePanelAndTheDialogs)
{
	SmartPointer<BaseNode> menu = load("scenes/MainMenuScene.qscn");
	SmartPointer<BaseNode> movers = load("scenes/MainMenuMovers.qscn");
	ASSERT_TRUE(menu && movers);
	BaseNode* background = child(menu.get(), "Background");
	BaseNode* bgScene = child(menu.get(), "BgScene");
	BaseNode* street = child(bgScene, "Street");
	BaseNode* lanes = child(street, "Lanes");
	BaseNode* spawner = child(lanes, "Movers");
	ASSERT_TRUE(background && street && lanes && spawner);

	// The movers' pictures around their own depth: the spawned ones and the bicycles of the menu itself.
	DepthRange pictures;
	for (irr::u32 i = 0; i < movers->getChildren().size(); ++i)
		pictures.widen(treeDepths(movers->getChildren()[i], -movers->getChildren()[i]->getPosition().Z));
	for (irr::u32 i = 0; i < lanes->getChildren().size(); ++i)
		if (lanes->getChildren()[i] != spawner)
			pictures.widen(treeDepths(lanes->getChildren()[i], -lanes->getChildren()[i]->getPosition().Z));
	const DepthRange heights = routeHeights();
	DepthRange traffic;
	for (const float holder : {depthBelow(lanes), depthBelow(spawner)})
	{
		traffic.widen(holder + heights.low + pictures.low);
		traffic.widen(holder + heights.high + pictures.high);
	}
	SCOPED_TRACE("traffic from " + std::to_string(traffic.low) + " to " + std::to_string(traffic.high));

	EXPECT_LT(treeDepths(background, depthBelow(menu.get())).high, traffic.low) << "the background covers the traffic";
	// What the menu shows over the street.
	for (irr::u32 i = 0; i < menu->getChildren().size(); ++i)
	{
		const BaseNode* part = menu->getChildren()[i];
		if (part == background || part == bgScene)
			continue;
		EXPECT_GT(treeDepths(part, depthBelow(menu.get())).low, traffic.high) << getStringById(part->getName()).c_str();
	}
	for (irr::u32 i = 0; i < bgScene->getChildren().size(); ++i)
	{
		const BaseNode* part = bgScene->getChildren()[i];
		if (part == street)
			continue;
		EXPECT_GT(treeDepths(part, depthBelow(bgScene)).low, traffic.high) << getStringById(part->getName()).c_str();
	}
	// The screens the menu opens over itself, and the question the players dialog asks, all shown at their own
	// depths.
	for (const char* file : {"scenes/OptionsScene.qscn", "scenes/SelectPlayerScene.qscn",
	                         "scenes/SelectPlayerInputNameScene.qscn", "scenes/QuitConfirmationScene.qscn",
	                         "scenes/AchievementsScene.qscn", "scenes/CreditsScene.qscn"})
	{
		SmartPointer<BaseNode> dialog = load(file);
		ASSERT_TRUE(dialog);
		EXPECT_GT(treeDepths(dialog.get()).low, traffic.high) << file;
	}
	// The question box lies at the depth of the players dialog it opens over.
	SmartPointer<BaseNode> players = load("scenes/SelectPlayerScene.qscn");
	BaseNode* question = templates->findTemplate(internStringId("MessageBox2Buttons"));
	ASSERT_TRUE(players && question);
	EXPECT_GT(treeDepths(question, players->getPosition().Z).low, traffic.high) << "MessageBox2Buttons";
}
