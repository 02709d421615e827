#include "../GameTestSupport.h"
#include "../SceneFileLayout.h"
#include "app/GameNodeClasses.h"
#include "app/GameScreenLayout.h"
#include "data/GameNodeTypeIds.h"
#include "effects/GTextTrailNode.h"
#include "frontend/GShopScene.h"
#include "play/GGamePlayScene.h"
#include "play/tutorial/GTutorial.h"
#include "scene/ControlNode.h"
#include "scene/NodeFactory.h"
#include "scene/NodeTypeIds.h"
#include "scene/SceneFileReader.h"
#include "scene/TemplateCollectionNode.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

// A scene opened with the scene under it kept in sight is drawn together with it, and the screen sorts both by
// depth; opening a scene does not lift it. So the shipped files must put every such overlay above everything the
// scene under it can draw: the pictures and texts of its file and the nodes its code places at depths of its own
// (a tutorial tip once covered the Continue button of the level-won dialog). Copies a spawner makes are left
// out: an overlay's own lie between its dimming layer and its panel, the main menu's traffic under its panel
// (MainMenuDepthsTest), a mini-game's found stars at the object found.
namespace
{
struct DepthRange
{
	float low = std::numeric_limits<float>::max();
	float high = std::numeric_limits<float>::lowest();
	std::string lowest, highest; // the nodes at low and high

	bool empty() const { return low > high; }
	void widen(float depth, const std::string& name)
	{
		if (depth < low)
			low = depth, lowest = name;
		if (depth > high)
			high = depth, highest = name;
	}
};

std::string nameOf(const BaseNode* node)
{
	return getStringById(node->getName()).c_str();
}

// A file below the shipped assets folder, read as the game reads it; null when it does not load.
SmartPointer<BaseNode> loadShipped(const std::string& name)
{
	const std::string file = sourceDir() + "/assets/" + name;
	SmartPointer<CReadFile> input(new CReadFile(file.c_str()));
	if (!input->isOpen())
		return SmartPointer<BaseNode>();
	SmartPointer<CXMLReader> reader(new CXMLReader(input.get()));
	return SmartPointer<BaseNode>(
	    SceneFileReader::loadDocument(reader.get(), NodeFactory::instance(), nullptr, ContentRef(), file.c_str()));
}

// The interface's templates: the looks of the controls and what code copies from them.
class Templates
{
public:
	Templates()
	{
		for (const char* file : {"scenes/TemplateCollection.qscn", "scenes/MiniGameTemplates.qscn"})
		{
			SmartPointer<BaseNode> loaded = loadShipped(file);
			EXPECT_TRUE(nodeCast<TemplateCollectionNode>(loaded.get())) << file;
			if (nodeCast<TemplateCollectionNode>(loaded.get()))
				collections.push_back(loaded);
		}
	}

	const BaseNode* find(StringId name) const
	{
		for (const SmartPointer<BaseNode>& collection : collections)
			if (const BaseNode* found = nodeCast<TemplateCollectionNode>(collection.get())->findTemplate(name))
				return found;
		return nullptr;
	}

private:
	std::vector<SmartPointer<BaseNode>> collections;
};

// The node at path below from ("A/B": child B of child A), its depth added to depth; null when missing.
const BaseNode* partOf(const BaseNode* from, const std::string& path, float& depth)
{
	size_t start = 0;
	while (from && start < path.size())
	{
		const size_t end = std::min(path.find('/', start), path.size());
		from = from->findChild(internStringId(path.substr(start, end - start).c_str()), 1);
		if (from)
			depth += from->getPosition().Z;
		start = end + 1;
	}
	return from;
}

// The classes whose nodes draw something themselves; other nodes only hold them.
bool drawsItself(const BaseNode* node)
{
	const int drawing[] = {NodeTypeTextNode,           NodeTypeSpriteNode,           NodeTypeNineGridSpriteNode,
	                       NodeTypeParticleSystemNode, NodeTypeGRectangleNode,       NodeTypeGEllipseSectorNode,
	                       NodeTypeGSelectGridNode,    NodeTypeGHOHintParticlesNode, NodeTypeGWeatherParticlesNode};
	return std::any_of(std::begin(drawing), std::end(drawing), [&](int id) { return node->isKindOf(id); });
}

// The depths of what node draws, node lying at depth whatever its own Position says: node itself, its children
// and, for a control, its look.
class DrawnDepths
{
public:
	explicit DrawnDepths(const Templates& templates) : templates(templates) {}

	void widen(const BaseNode* node, float depth, DepthRange& range)
	{
		if (drawsItself(node))
			range.widen(depth, nameOf(node));
		const auto* control = dynamic_cast<const ControlNode*>(node);
		if (control && !control->getTemplateName().isEmpty())
		{
			const BaseNode* look = templates.find(control->getTemplateName());
			if (!look)
				ADD_FAILURE() << nameOf(node) << " takes the look " << getStringById(control->getTemplateName()).c_str()
				              << ", which no template collection holds";
			else if (++nesting < 16)
				widenByChildren(look, depth, range);
			--nesting;
		}
		widenByChildren(node, depth, range);
	}

private:
	void widenByChildren(const BaseNode* node, float depth, DepthRange& range)
	{
		for (irr::u32 i = 0; i < node->getChildren().size(); ++i)
		{
			const BaseNode* child = node->getChildren()[i];
			widen(child, depth + child->getPosition().Z, range);
		}
	}

	const Templates& templates;
	int nesting = 0; // looks within looks
};

// The highest depth the shipped tutorials give an arrow below the arrows node.
float deepestArrow(const std::vector<std::string>& files)
{
	float deepest = 0.0f;
	for (const std::string& name : files)
	{
		const std::string file = sourceDir() + "/assets/" + name;
		SmartPointer<CReadFile> input(new CReadFile(file.c_str()));
		EXPECT_TRUE(input->isOpen()) << file;
		if (!input->isOpen())
			continue;
		CXMLReader reader(input.get());
		while (reader.read())
		{
			if (reader.getNodeType() != XML_NODE_ELEMENT || reader.getNodeName() != L"Arrow")
				continue;
			const std::vector<float> place = scenefile::numbers(reader.getAttributeValue(L"Position"));
			if (place.size() >= 3)
				deepest = std::max(deepest, place[2]);
		}
	}
	return deepest;
}

std::vector<std::string> levelTutorials()
{
	std::vector<std::string> files;
	for (const auto& level : std::filesystem::directory_iterator(sourceDir() + "/assets/levels"))
		if (std::filesystem::exists(level.path() / "Tutorial.xml"))
			files.push_back("levels/" + level.path().filename().string() + "/Tutorial.xml");
	EXPECT_FALSE(files.empty());
	return files;
}

// A node the opener's code places at run time at a depth of its own, which replaces the Position of what it
// places.
struct Placement
{
	const char* parent; // the node of the opener's file it is placed below; "/*" at the end: below each child
	bool copied;        // the code places a copy of a template, else a node of the opener's file
	const char* source; // the template ("TutorialWindow") or a part of one ("TutorialWindow/Text"), or the node
	float depth;        // below parent
};

struct Opener
{
	const char* file; // below assets/
	std::vector<Placement> placements;
};

// The scene a pair opens: a scene file, or a message box of a template, which the scene manager puts at the
// depth of the scene it opens over.
struct Opened
{
	const char* file;
	const char* boxTemplate = nullptr;
};

struct Pair
{
	Opener opener;
	Opened opened;
};

Opener playScreen()
{
	const float arrows = GTutorial::ArrowsDepth + deepestArrow(levelTutorials());
	return {"scenes/GamePlayScene.qscn",
	        {{"InternalGamePlayScene", true, "TutorialWindow", GTutorial::WindowDepth},
	         {"InternalGamePlayScene", true, "TutorialWindow/Text", GTutorial::WindowDepth + GTutorial::TextDepth},
	         {"InternalGamePlayScene", true, "TutorialArrow", arrows},
	         {"InternalGamePlayScene", true, "MoneyStar", GGamePlayScene::MoneyStarDepth},
	         {"InternalGamePlayScene/GameMenu", false, "InternalGamePlayScene/GameMenu/IncomeGuestsInfoNode",
	          GGamePlayScene::BuildingInfoDepth},
	         {"InternalGamePlayScene/GameMenu", false, "InternalGamePlayScene/GameMenu/GuestsInfoNode",
	          GGamePlayScene::BuildingInfoDepth}}};
}

Opener shop()
{
	const float arrows =
	    GTutorial::ArrowsDepth + deepestArrow({"scenes/ShopTutorial1.xml", "scenes/ShopTutorial2.xml"});
	return {"scenes/ShopScene.qscn",
	        {{"Scene", true, "TutorialWindow", GTutorial::WindowDepth},
	         {"Scene", true, "TutorialWindow/Text", GTutorial::WindowDepth + GTutorial::TextDepth},
	         {"Scene", true, "TutorialArrow", arrows},
	         {"Scene", false, "Scene/Hint1Node", GShopScene::HintDepth},
	         {"Scene/ShopButtons/*", false, "Scene/ShopButtonHLNode", GShopScene::HighlightDepth}}};
}

// The hidden-object games' hint trail lies at the depth of its height on the screen.
Opener hiddenObjectGame(const char* file)
{
	return {file,
	        {{"Scene/Game/BgObjects", false, "Scene/Game/BgObjects/HintTrailNode",
	          static_cast<float>(GameScreenLayout::VirtualHeight)}}};
}

// Every scene that opens another with itself kept in sight, and what it opens so. The main menu's traffic,
// which its code places, lies under the menu's own panel (MainMenuDepthsTest).
std::vector<Pair> pairs()
{
	const Opener mainMenu{"scenes/MainMenuScene.qscn", {}};
	const Opener players{"scenes/SelectPlayerScene.qscn", {}};
	const Opener pauseMenu{"scenes/InGameMenuScene.qscn", {}};
	const Opener auctionComic{"scenes/ComicsScene4.qscn", {}}; // the comic that opens the auction
	const Opener loading{"scenes/LoadingLevelScene.qscn", {}};
	const Opener auction{"levels/minigame_auction/Level.qscn",
	                     {{"Scene/Game", true, "TextTrailStar", GTextTrailNode::FlightDepth}}};
	const char* const hiddenObjectGames[] = {"levels/minigame1/Level.qscn", "levels/minigame2/Level.qscn",
	                                         "levels/minigame3/Level.qscn"};
	std::vector<Pair> all = {
	    {playScreen(), {"scenes/LevelCompletedScene.qscn"}},
	    {playScreen(), {"scenes/AchievementUnlockedScene.qscn"}},
	    {shop(), {"scenes/AchievementUnlockedScene.qscn"}},
	    {mainMenu, {"scenes/SelectPlayerScene.qscn"}},
	    {mainMenu, {"scenes/QuitConfirmationScene.qscn"}},
	    {mainMenu, {"scenes/CreditsScene.qscn"}},
	    {mainMenu, {"scenes/OptionsScene.qscn"}},
	    {mainMenu, {"scenes/AchievementsScene.qscn"}},
	    {players, {"scenes/SelectPlayerInputNameScene.qscn"}},
	    {players, {"scenes/SelectPlayerScene.qscn", "MessageBox2Buttons"}},
	    {pauseMenu, {"scenes/OptionsScene.qscn"}},
	    {pauseMenu, {"scenes/HelpScene.qscn"}},
	    {pauseMenu, {"scenes/QuitConfirmationScene.qscn"}},
	    {auctionComic, {"scenes/LoadingLevelScene.qscn"}},
	    {loading, {"levels/minigame_auction/Level.qscn"}},
	    {auction, {"scenes/MiniCompletedScene.qscn"}},
	};
	for (const char* game : hiddenObjectGames)
	{
		all.push_back({loading, {game}});
		all.push_back({hiddenObjectGame(game), {"scenes/MiniCompletedScene.qscn"}});
	}
	return all;
}

// What the opener can draw: its file and the nodes its code places.
DepthRange openerDepths(const Opener& opener, const Templates& templates)
{
	DepthRange range;
	SmartPointer<BaseNode> scene = loadShipped(opener.file);
	EXPECT_TRUE(scene) << opener.file;
	if (!scene)
		return range;
	DrawnDepths drawn(templates);
	drawn.widen(scene.get(), scene->getPosition().Z, range);
	for (const Placement& placement : opener.placements)
	{
		const std::string parentPath = placement.parent;
		const bool eachChild = parentPath.size() > 2 && parentPath.compare(parentPath.size() - 2, 2, "/*") == 0;
		float parentDepth = scene->getPosition().Z;
		const BaseNode* parent =
		    partOf(scene.get(), eachChild ? parentPath.substr(0, parentPath.size() - 2) : parentPath, parentDepth);
		float unused = 0.0f;
		const BaseNode* source = nullptr;
		if (placement.copied)
		{
			const std::string path = placement.source;
			const size_t slash = std::min(path.find('/'), path.size());
			source = templates.find(internStringId(path.substr(0, slash).c_str()));
			if (source && slash < path.size())
				source = partOf(source, path.substr(slash + 1), unused);
		}
		else
			source = partOf(scene.get(), placement.source, unused);
		EXPECT_TRUE(parent && source) << opener.file << ": " << placement.parent << ", " << placement.source;
		if (!parent || !source)
			continue;
		if (!eachChild)
			drawn.widen(source, parentDepth + placement.depth, range);
		for (irr::u32 i = 0; eachChild && i < parent->getChildren().size(); ++i)
			drawn.widen(source, parentDepth + parent->getChildren()[i]->getPosition().Z + placement.depth, range);
	}
	return range;
}

DepthRange openedDepths(const Pair& pair, const Templates& templates)
{
	DepthRange range;
	SmartPointer<BaseNode> scene = loadShipped(pair.opened.file);
	EXPECT_TRUE(scene) << pair.opened.file;
	if (!scene)
		return range;
	DrawnDepths drawn(templates);
	if (!pair.opened.boxTemplate)
	{
		drawn.widen(scene.get(), scene->getPosition().Z, range);
		return range;
	}
	const BaseNode* look = templates.find(internStringId(pair.opened.boxTemplate));
	EXPECT_TRUE(look) << pair.opened.boxTemplate;
	for (irr::u32 i = 0; look && i < look->getChildren().size(); ++i)
	{
		const BaseNode* part = look->getChildren()[i];
		drawn.widen(part, scene->getPosition().Z + part->getPosition().Z, range);
	}
	return range;
}
} // namespace

TEST(OverlayDepths, EveryOverlayLiesAboveAllTheSceneUnderItDraws)
{
	registerGameNodeClasses();
	const Templates templates;
	for (const Pair& pair : pairs())
	{
		const std::string opened =
		    pair.opened.boxTemplate ? std::string(pair.opened.boxTemplate) + " box" : std::string(pair.opened.file);
		SCOPED_TRACE(opened + " over " + pair.opener.file);
		const DepthRange under = openerDepths(pair.opener, templates);
		const DepthRange over = openedDepths(pair, templates);
		ASSERT_FALSE(under.empty() || over.empty());
		EXPECT_GT(over.low, under.high) << opened << " draws from " << over.low << " (" << over.lowest << "), "
		                                << pair.opener.file << " up to " << under.high << " (" << under.highest << ")";
	}
}
