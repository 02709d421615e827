#include "../GameTestSupport.h"
#include "../SceneFileLayout.h"
#include "app/GGameApplication.h"
#include "app/GameNodeClasses.h"
#include "app/GameScreenLayout.h"
#include "content/CMemoryFile.h"
#include "core/CPropertyDataBool.h"
#include "core/CPropertyDataColor.h"
#include "data/GameNodeTypeIds.h"
#include "effects/GTextTrailNode.h"
#include "frontend/GMapScene.h"
#include "frontend/GShopScene.h"
#include "play/GGamePlayScene.h"
#include "play/tutorial/GTutorial.h"
#include "scene/AnimatorSet.h"
#include "scene/ControlNode.h"
#include "scene/KeyFrame.h"
#include "scene/NodeFactory.h"
#include "scene/NodeTypeIds.h"
#include "scene/SceneFileReader.h"
#include "scene/SetProps.h"
#include "scene/TemplateCollectionNode.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

// While one screen changes into another both are drawn, and the screen sorts everything they draw by depth:
// opening or uncovering a scene does not lift it. So the shipped files decide which screen is in front, and
// the screen higher on the stack (the one opened, or the one closing back) must be, from the first frame of
// the change to the last, and after it where the lower one stays in sight. A part of the lower screen drawn
// at or above the upper one's lowest depth counts against that, unless the state the lower screen plays has
// faded that part out before anything of the upper one shows. What the screens draw: the pictures and texts
// of their files, the looks of their controls and the nodes their code places at depths of its own (a
// tutorial tip, the map's hint, the level layer). Copies a spawner makes are left out: an overlay's own lie
// between its dimming layer and its panel, the main menu's traffic under its panel (MainMenuDepthsTest), a
// mini-game's found stars at the object found.
namespace
{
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

// Something a screen draws: at which depth, and below which of the screen's own children, whose state a
// screen change plays (null: none does).
struct DrawnPart
{
	float depth;
	std::string name;
	const BaseNode* top;
};

// The parts node draws, node lying at depth whatever its own Position says: node itself, its children and,
// for a control, its look.
class DrawnParts
{
public:
	DrawnParts(const Templates& templates, std::vector<DrawnPart>& parts) : templates(templates), parts(parts) {}

	void add(const BaseNode* node, float depth, const BaseNode* top)
	{
		if (drawsItself(node))
			parts.push_back({depth, nameOf(node), top});
		const auto* control = dynamic_cast<const ControlNode*>(node);
		if (control && !control->getTemplateName().isEmpty())
		{
			const BaseNode* look = templates.find(control->getTemplateName());
			if (!look)
				ADD_FAILURE() << nameOf(node) << " takes the look " << getStringById(control->getTemplateName()).c_str()
				              << ", which no template collection holds";
			else if (++nesting < 16)
				addChildren(look, depth, top);
			--nesting;
		}
		addChildren(node, depth, top);
	}

private:
	void addChildren(const BaseNode* node, float depth, const BaseNode* top)
	{
		for (irr::u32 i = 0; i < node->getChildren().size(); ++i)
		{
			const BaseNode* child = node->getChildren()[i];
			add(child, depth + child->getPosition().Z, top);
		}
	}

	const Templates& templates;
	std::vector<DrawnPart>& parts;
	int nesting = 0; // looks within looks
};

// How one of a screen's children shows while it plays a state: the alpha its own tint has over the state's
// time, the end values kept after it. A child without that state keeps the tint of its file.
class StatePlay
{
public:
	StatePlay(const BaseNode* child, const char* state)
	    : restAlpha(alphaOf(child->getTintColor())), shown(child->isVisible())
	{
		const StateMap& states = child->getStates();
		const StateMap::Entry* entry = state ? states.find(internStringId(state)) : states.end();
		const AnimatorSet* set = entry != states.end() ? entry->second : nullptr;
		if (!set)
			return;
		for (size_t i = 0; i < set->getStartActions().size(); ++i)
			if (const auto* props = dynamic_cast<const SetProps*>(set->getStartActions()[i]))
				applyAtOnce(props->getProperties());
		for (size_t i = 0; i < set->getMainActions().size(); ++i)
			if (const auto* frames = dynamic_cast<const KeyFrame*>(set->getMainActions()[i]))
				readFrames(*frames);
	}

	// The alpha at ms into the state, 0 while hidden.
	float alphaAt(int ms) const
	{
		if (!shown)
			return 0.0f;
		if (keys.empty())
			return restAlpha;
		if (ms >= keys.back().at)
			return keys.back().alpha;
		for (size_t k = 0; k < keys.size(); ++k)
		{
			if (ms >= keys[k].at)
				continue;
			if (k == 0 || !keys[k].linear)
				return k == 0 ? keys[0].alpha : keys[k - 1].alpha;
			const float span = static_cast<float>(keys[k].at - keys[k - 1].at);
			const float f = span > 0.0f ? static_cast<float>(ms - keys[k - 1].at) / span : 1.0f;
			return keys[k - 1].alpha + (keys[k].alpha - keys[k - 1].alpha) * f;
		}
		return keys.back().alpha;
	}

	// From when on the child shows nothing, for good; -1 when it keeps showing something.
	int hiddenFrom() const
	{
		if (!shown)
			return 0;
		if (keys.empty())
			return restAlpha > 0.0f ? -1 : 0;
		if (loops || keys.back().alpha > 0.0f)
			return -1;
		// The first key of the transparent ones at the end: the fade reaches it there.
		size_t first = keys.size() - 1;
		while (first > 0 && keys[first - 1].alpha <= 0.0f)
			--first;
		return first == 0 ? 0 : keys[first].at;
	}

	// When the child first shows something, within the state's time; -1 when it does not.
	int firstShown() const
	{
		for (int ms = 0; ms <= duration(); ++ms)
			if (alphaAt(ms) > 0.0f)
				return ms;
		return -1;
	}

	int duration() const { return keys.empty() ? 0 : keys.back().at; }

private:
	struct Key
	{
		int at;
		float alpha;
		bool linear; // reached from the key before by a linear move, else by a jump
	};

	static float alphaOf(irr::video::SColor colour) { return colour.getAlpha() / 255.0f; }

	void applyAtOnce(const CPropertyCollection* values)
	{
		for (int i = 0; values && i < values->getCount(); ++i)
		{
			const IPropertyData* value = values->getDataAt(i).get();
			if (values->getNameAt(i) == "TintColor")
				if (const auto* colour = dynamic_cast<const CPropertyDataColor*>(value))
					restAlpha = alphaOf(colour->getValue());
			if (values->getNameAt(i) == "Visible")
				if (const auto* flag = dynamic_cast<const CPropertyDataBool*>(value))
					shown = flag->getValue();
		}
	}

	void readFrames(const KeyFrame& frames)
	{
		const CPropertyCollection* properties = frames.getProperties();
		const int tint = properties ? properties->indexOf("TintColor") : -1;
		const int visible = properties ? properties->indexOf("Visible") : -1;
		if (tint < 0 && visible < 0)
			return;
		keys.clear();
		int at = 0;
		for (size_t k = 0; k < frames.getKeyFrames().size(); ++k)
		{
			const KeyFrame::Record& record = frames.getKeyFrames()[k];
			at += record.t;
			loops = loops || record.g >= 0;
			float alpha = keys.empty() ? restAlpha : keys.back().alpha;
			if (tint >= 0 && static_cast<size_t>(tint) < record.values.size())
				if (const auto* colour = dynamic_cast<const CPropertyDataColor*>(record.values[tint].get()))
					alpha = alphaOf(colour->getValue());
			if (visible >= 0 && static_cast<size_t>(visible) < record.values.size())
				if (const auto* flag = dynamic_cast<const CPropertyDataBool*>(record.values[visible].get()))
					alpha = flag->getValue() ? std::max(alpha, restAlpha) : 0.0f;
			keys.push_back({at, alpha, record.i == 0});
		}
	}

	float restAlpha;
	bool shown;
	bool loops = false;
	std::vector<Key> keys;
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

// A node a screen's code places at run time at a depth of its own, which replaces the Position of what it
// places.
struct Placement
{
	std::string parent; // the node of the screen's file it is placed below; "/*" at the end: below each child
	bool copied;        // the code places a copy of a template, else a node of the screen's file
	std::string source; // the template ("TutorialWindow") or a part of one ("TutorialWindow/Text"), the node,
	                    // or "": a nested scene manager, drawn as one entry
	float depth;        // below parent
};

// A screen: a scene file, or a message box of a template, which the scene manager puts at the depth of the
// scene it opens over.
struct Screen
{
	std::string file; // below assets/
	std::vector<Placement> placements = {};
	std::string boxTemplate = "";
};

// Tutorial tips placed over a screen's child, with arrows as deep as the screen's tutorials put them.
std::vector<Placement> tutorialTips(const char* parent, const std::vector<std::string>& tutorials)
{
	const float arrows = GTutorial::ArrowsDepth + deepestArrow(tutorials);
	return {{parent, true, "TutorialWindow", GTutorial::WindowDepth},
	        {parent, true, "TutorialWindow/Text", GTutorial::WindowDepth + GTutorial::TextDepth},
	        {parent, true, "TutorialArrow", arrows}};
}

Screen playScreen()
{
	std::vector<Placement> placements = tutorialTips("InternalGamePlayScene", levelTutorials());
	placements.push_back({"InternalGamePlayScene", false, "", GGameApplication::WorldLayerDepth});
	placements.push_back({"InternalGamePlayScene", true, "MoneyStar", GGamePlayScene::MoneyStarDepth});
	for (const char* info : {"IncomeGuestsInfoNode", "GuestsInfoNode"})
		placements.push_back({"InternalGamePlayScene/GameMenu", false,
		                      std::string("InternalGamePlayScene/GameMenu/") + info,
		                      GGamePlayScene::BuildingInfoDepth});
	return {"scenes/GamePlayScene.qscn", placements};
}

Screen map()
{
	std::vector<Placement> placements = tutorialTips("Scene", {"scenes/MapTutorial1.xml", "scenes/MapTutorial2.xml"});
	for (const char* hint : {"Scene/LevelHint1Node", "Scene/LevelHint2Node", "Scene/LevelHint3Node",
	                         "Scene/LevelHint4Node", "Scene/LevelHint5Node", "Scene/LevelHint6Node"})
		placements.push_back({"Scene", false, hint, GMapScene::HintDepth});
	return {"scenes/MapScene.qscn", placements};
}

Screen shop()
{
	std::vector<Placement> placements = tutorialTips("Scene", {"scenes/ShopTutorial1.xml", "scenes/ShopTutorial2.xml"});
	placements.push_back({"Scene", false, "Scene/Hint1Node", GShopScene::HintDepth});
	placements.push_back({"Scene/ShopButtons/*", false, "Scene/ShopButtonHLNode", GShopScene::HighlightDepth});
	return {"scenes/ShopScene.qscn", placements};
}

// The hidden-object games' hint trail lies at the depth of its height on the screen.
Screen hiddenObjectGame(const char* file)
{
	return {file,
	        {{"Scene/Game/BgObjects", false, "Scene/Game/BgObjects/HintTrailNode",
	          static_cast<float>(GameScreenLayout::VirtualHeight)}}};
}

Screen auction()
{
	return {"levels/minigame_auction/Level.qscn", {{"Scene/Game", true, "TextTrailStar", GTextTrailNode::FlightDepth}}};
}

// One screen change: the lower screen and the state it plays (null: none), the upper screen and its state.
struct Change
{
	Screen lower;
	const char* lowerState;
	Screen upper;
	const char* upperState;
};

// Every change of screens the game makes, both ways: each push as lower screen (from-state) under upper
// screen (to-state), each close as upper screen (from-state) over the screen it closes back to (to-state).
std::vector<Change> changes()
{
	const Screen logos{"scenes/LogosScene.qscn"}, intro{"scenes/IntroScene.qscn"};
	const Screen mainMenu{"scenes/MainMenuScene.qscn"};
	const Screen players{"scenes/SelectPlayerScene.qscn"}, newName{"scenes/SelectPlayerInputNameScene.qscn"};
	const Screen question{"scenes/SelectPlayerScene.qscn", {}, "MessageBox2Buttons"};
	const Screen quit{"scenes/QuitConfirmationScene.qscn"}, credits{"scenes/CreditsScene.qscn"};
	const Screen options{"scenes/OptionsScene.qscn"}, achievements{"scenes/AchievementsScene.qscn"};
	const Screen loading{"scenes/LoadingLevelScene.qscn"}, goals{"scenes/LevelObjectivesScene.qscn"};
	const Screen pauseMenu{"scenes/InGameMenuScene.qscn"}, help{"scenes/HelpScene.qscn"};
	const Screen levelWon{"scenes/LevelCompletedScene.qscn"}, achieved{"scenes/AchievementUnlockedScene.qscn"};
	const Screen result{"scenes/MiniCompletedScene.qscn"};
	const Screen auctionComic{"scenes/ComicsScene4.qscn"}; // the comic that opens the auction on its way
	const Screen play = playScreen(), city = map(), store = shop();

	std::vector<Change> all = {
	    // The start: the logos, the intro, the main menu.
	    {logos, "NavFrom", intro, "NavTo"},
	    {intro, "NavFrom", mainMenu, "NavTo"},
	    // The main menu's screens, the first start's name entry and the players' question.
	    {mainMenu, "NavFrom", city, "NavTo"},
	    {mainMenu, "NavBackTo", city, "NavBackFrom"},
	    {mainMenu, "NavFrom", loading, "NavTo"},
	    {mainMenu, "NavFromSlide", players, "NavTo"},
	    {mainMenu, "NavFromSlide", credits, "NavTo"},
	    {mainMenu, "NavFromSlide", achievements, "NavTo"},
	    {mainMenu, "NavFromSlide", options, "NavToSlide"},
	    {mainMenu, "NoTransTo", quit, "NavTo"},
	    {mainMenu, "NavFrom", players, "NavTo"},
	    {mainMenu, "NavFrom", newName, "NavTo"},
	    {mainMenu, "NavBackToSlide", players, "NavBackFrom"},
	    {mainMenu, "NavBackToSlide", credits, "NavBackFrom"},
	    {mainMenu, "NavBackToSlide", achievements, "NavBackFrom"},
	    {mainMenu, "NavBackToSlide", options, "NavBackFromSlide"},
	    {mainMenu, "NoTransTo", quit, "NavBackFrom"},
	    {mainMenu, "NavBackTo", newName, "NavBackFrom"},
	    {players, "NavFrom", newName, "NavTo"},
	    {players, "NavBackTo", newName, "NavBackFrom"},
	    {players, nullptr, question, "NavTo"},
	    {players, nullptr, question, "NavBackFrom"},
	    // The map's screens.
	    {city, "NavFrom", store, "NavTo"},
	    {city, "NavBackTo", store, "NavBackFrom"},
	    {city, "NavFrom", loading, "NavTo"},
	    {city, "NavBackTo", loading, "NavBackFrom"},
	    {mainMenu, "NavBackTo", loading, "NavBackFrom"},
	    {store, "NavFromInSight", achieved, "NavTo"},
	    {store, "NavBackToInSight", achieved, "NavBackFrom"},
	    // A level: the loading screen, the play screen and what opens over it.
	    {loading, "NavFrom", play, "NavTo"},
	    {play, "NavFrom", goals, "NavTo"},
	    {play, "NavBackTo", goals, "NavBackFrom"},
	    {play, "NavFrom", pauseMenu, "NavTo"},
	    {play, "NavBackTo", pauseMenu, "NavBackFrom"},
	    {loading, "NavBackTo", pauseMenu, "NavBackFrom"},
	    {mainMenu, "NavBackTo", pauseMenu, "NavBackFrom"},
	    {play, "NavFrom", help, "NavTo"},
	    {play, "NavBackTo", help, "NavBackFrom"},
	    {pauseMenu, "NavFrom", options, "NavTo"},
	    {pauseMenu, "NavBackTo", options, "NavBackFrom"},
	    {pauseMenu, "NavFrom", help, "NavTo"},
	    {pauseMenu, "NavBackTo", help, "NavBackFrom"},
	    {pauseMenu, "NoTransTo", quit, "NavTo"},
	    {pauseMenu, "NoTransTo", quit, "NavBackFrom"},
	    {play, "NavFromInSight", levelWon, "NavTo"},
	    {play, "NavFromInSight", achieved, "NavTo"},
	    {play, "NavBackToInSight", achieved, "NavBackFrom"},
	    {city, "NavBackTo", levelWon, "NavBackFrom"},
	    {mainMenu, "NavBackTo", levelWon, "NavBackFrom"},
	    // The auction on the fourth comic's way.
	    {auctionComic, "NavFromComics3", loading, "NavToComics3"},
	    {auctionComic, "NavBackTo", loading, "NavBackFrom"},
	};
	for (int comic = 1; comic <= 5; ++comic)
	{
		const Screen story{"scenes/ComicsScene" + std::to_string(comic) + ".qscn"};
		all.push_back({city, "NavFrom", story, "NavTo"});
		all.push_back({city, "NavBackTo", story, "NavBackFrom"});
	}
	// The mini-games: from the map, or from the fourth comic for the auction; their result goes back two
	// screens, and so does their Menu button, to the main menu under the map (the auction's to the comic).
	const std::vector<Screen> miniGames = {hiddenObjectGame("levels/minigame1/Level.qscn"),
	                                       hiddenObjectGame("levels/minigame2/Level.qscn"),
	                                       hiddenObjectGame("levels/minigame3/Level.qscn"), auction()};
	for (const Screen& game : miniGames)
	{
		all.push_back({loading, "NavFrom", game, "NavTo"});
		all.push_back({game, "NavFrom", result, "NavTo"});
		all.push_back({city, "NavBackTo", result, "NavBackFrom"});
		all.push_back({mainMenu, "NavBackTo", game, "NavBackFrom"});
		all.push_back({city, "NavBackTo", game, "NavBackFrom"});
	}
	all.push_back({auctionComic, "NavBackTo", result, "NavBackFrom"});
	all.push_back({auctionComic, "NavBackTo", miniGames.back(), "NavBackFrom"});
	return all;
}

// The screen's file, or null.
SmartPointer<BaseNode> load(const Screen& screen)
{
	SmartPointer<BaseNode> scene = loadShipped(screen.file);
	EXPECT_TRUE(scene) << screen.file;
	return scene;
}

// What the screen draws: its file (or its box) and the nodes its code places.
std::vector<DrawnPart> drawnParts(const Screen& screen, const BaseNode* scene, const Templates& templates)
{
	std::vector<DrawnPart> parts;
	DrawnParts drawn(templates, parts);
	const float root = scene->getPosition().Z;
	if (!screen.boxTemplate.empty())
	{
		const BaseNode* look = templates.find(internStringId(screen.boxTemplate.c_str()));
		EXPECT_TRUE(look) << screen.boxTemplate;
		for (irr::u32 i = 0; look && i < look->getChildren().size(); ++i)
		{
			const BaseNode* part = look->getChildren()[i];
			drawn.add(part, root + part->getPosition().Z, part);
		}
		return parts;
	}
	for (irr::u32 i = 0; i < scene->getChildren().size(); ++i)
	{
		const BaseNode* child = scene->getChildren()[i];
		drawn.add(child, root + child->getPosition().Z, child);
	}
	for (const Placement& placement : screen.placements)
	{
		const std::string& parentPath = placement.parent;
		const bool eachChild = parentPath.size() > 2 && parentPath.compare(parentPath.size() - 2, 2, "/*") == 0;
		float parentDepth = root;
		const BaseNode* parent =
		    partOf(scene, eachChild ? parentPath.substr(0, parentPath.size() - 2) : parentPath, parentDepth);
		float unused = 0.0f;
		const BaseNode* top = partOf(scene, parentPath.substr(0, parentPath.find('/')), unused);
		const BaseNode* source = nullptr;
		if (placement.copied)
		{
			const std::string path = placement.source;
			const size_t slash = std::min(path.find('/'), path.size());
			source = templates.find(internStringId(path.substr(0, slash).c_str()));
			if (source && slash < path.size())
				source = partOf(source, path.substr(slash + 1), unused);
		}
		else if (!placement.source.empty())
			source = partOf(scene, placement.source, unused);
		EXPECT_TRUE(parent && (source || placement.source.empty()))
		    << screen.file << ": " << placement.parent << ", "
		    << (placement.source.empty() ? "a layer" : placement.source);
		if (!parent || (!source && !placement.source.empty()))
			continue;
		if (!source)
			parts.push_back({parentDepth + placement.depth, "a nested layer", top});
		else if (!eachChild)
			drawn.add(source, parentDepth + placement.depth, top);
		for (irr::u32 i = 0; eachChild && i < parent->getChildren().size(); ++i)
			drawn.add(source, parentDepth + parent->getChildren()[i]->getPosition().Z + placement.depth, top);
	}
	return parts;
}

// When the part stops showing for good as its screen plays the state; -1 when it does not.
int hiddenFrom(const DrawnPart& part, const char* state)
{
	return part.top ? StatePlay(part.top, state).hiddenFrom() : -1;
}

// When the first of the parts shows as their screen plays the state (0 for a part no state fades in).
int firstShown(const std::vector<DrawnPart>& parts, const char* state)
{
	int first = std::numeric_limits<int>::max();
	for (const DrawnPart& part : parts)
	{
		const int shown = part.top ? StatePlay(part.top, state).firstShown() : 0;
		if (shown >= 0)
			first = std::min(first, shown);
	}
	return first;
}

// What a lower screen shows over an upper one during their change: its highest part drawn at or above the
// upper one's lowest depth that its state does not hide before anything of the upper one shows; null if none.
const DrawnPart* partOverTheUpper(const std::vector<DrawnPart>& lower, const char* lowerState,
                                  const std::vector<DrawnPart>& upper, const char* upperState)
{
	if (upper.empty())
		return nullptr;
	const float upperLowest =
	    std::min_element(upper.begin(), upper.end(), [](const auto& a, const auto& b) { return a.depth < b.depth; })
	        ->depth;
	const int upperShows = firstShown(upper, upperState);
	const DrawnPart* highest = nullptr;
	for (const DrawnPart& part : lower)
	{
		if (part.depth < upperLowest)
			continue;
		const int hidden = hiddenFrom(part, lowerState);
		if (hidden >= 0 && hidden <= upperShows)
			continue;
		if (!highest || part.depth > highest->depth)
			highest = &part;
	}
	return highest;
}

std::string describe(const Change& change)
{
	const auto named = [](const Screen& screen)
	{ return screen.file + (screen.boxTemplate.empty() ? "" : " (" + screen.boxTemplate + " box)"); };
	return named(change.upper) + " (" + change.upperState + ") over " + named(change.lower) + " (" +
	       (change.lowerState ? change.lowerState : "no state") + ")";
}

// A scene of one picture at the depth, which plays the state as the animators (XML) say.
SmartPointer<BaseNode> sceneOfOnePicture(float depth, const char* state, const std::string& animators)
{
	const std::string xml =
	    "<SceneNode Type=\"SceneNode\"><Properties><string Name=\"Name\" Value=\"Screen\"/></Properties>"
	    "<SceneNode Type=\"SpriteNode\"><Properties><string Name=\"Name\" Value=\"Picture\"/>"
	    "<vector3d Name=\"Position\" Value=\"0;0;" +
	    std::to_string(depth) + "\"/></Properties><States><State Name=\"" + state + "\">" + animators +
	    "</State></States></SceneNode></SceneNode>";
	std::string text = xml;
	SmartPointer<CMemoryFile> file(new CMemoryFile(text.data(), static_cast<long>(text.size()), "screen.qscn", false));
	SmartPointer<CXMLReader> reader(new CXMLReader(file.get()));
	return SmartPointer<BaseNode>(
	    SceneFileReader::loadDocument(reader.get(), NodeFactory::instance(), nullptr, ContentRef(), "screen.qscn"));
}

// A fade of the picture's tint: alpha from to alpha to over ms, after waiting ms (jumping from the wait).
std::string fade(const char* from, const char* to, int ms, int waiting = 0)
{
	const std::string key = "<KeyFrame t=\"0\" Value0=\"" + std::string(from) + "ffffff\"/>";
	const std::string wait =
	    waiting ? "<KeyFrame t=\"" + std::to_string(waiting) + "\" Value0=\"" + from + "ffffff\"/>" : "";
	return "<Animator Type=\"KeyFrame\"><Properties><color Name=\"TintColor\" Value=\"ffffffff\"/></Properties>" + key +
	       wait + "<KeyFrame t=\"" + std::to_string(ms) + "\" i=\"0\" Value0=\"" + to + "ffffff\"/></Animator>";
}
} // namespace

// The rule the shipped screens are held to, on screens of one picture each.
TEST(ScreenChangeDepths, ALowerPartCountsUnlessItsStateHidesItBeforeTheUpperShows)
{
	registerGameNodeClasses();
	const Templates templates;
	const std::string holds =
	    "<StartAnimator Type=\"SetProps\"><color Name=\"TintColor\" Value=\"ffffffff\"/></StartAnimator>";
	const std::string hidesAtOnce =
	    "<StartAnimator Type=\"SetProps\"><bool Name=\"Visible\" Value=\"false\"/></StartAnimator>";
	struct Case
	{
		const char* label;
		float lowerDepth;
		std::string lowerState, upperState;
		bool counts;
	};
	const std::vector<Case> cases = {
	    {"under the upper one", 5, holds, fade("00", "ff", 250), false},
	    {"level with it, holding still", 10, holds, fade("00", "ff", 250), true},
	    {"over it, holding still", 20, holds, fade("00", "ff", 250), true},
	    {"over it, fading out while it fades in", 20, fade("ff", "00", 100), fade("00", "ff", 250), true},
	    {"over it, gone before it fades in", 20, fade("ff", "00", 100), fade("00", "ff", 250, 100), false},
	    {"over it, gone a moment after it begins", 20, fade("ff", "00", 100), fade("00", "ff", 250, 98), true},
	    {"over it, hidden at once", 20, hidesAtOnce, fade("00", "ff", 250), false},
	};
	for (const Case& test : cases)
	{
		SCOPED_TRACE(test.label);
		const SmartPointer<BaseNode> lowerScene = sceneOfOnePicture(test.lowerDepth, "NavFrom", test.lowerState);
		const SmartPointer<BaseNode> upperScene = sceneOfOnePicture(10, "NavTo", test.upperState);
		ASSERT_TRUE(lowerScene && upperScene);
		const std::vector<DrawnPart> lower = drawnParts(Screen{"lower"}, lowerScene.get(), templates);
		const std::vector<DrawnPart> upper = drawnParts(Screen{"upper"}, upperScene.get(), templates);
		ASSERT_EQ(lower.size(), 1u);
		ASSERT_EQ(upper.size(), 1u);
		EXPECT_EQ(partOverTheUpper(lower, "NavFrom", upper, "NavTo") != nullptr, test.counts);
	}
}

TEST(ScreenChangeDepths, TheUpperScreenOfEveryChangeIsDrawnOverAllOfTheLowerOne)
{
	registerGameNodeClasses();
	const Templates templates;
	for (const Change& change : changes())
	{
		SCOPED_TRACE(describe(change));
		const SmartPointer<BaseNode> lowerScene = load(change.lower), upperScene = load(change.upper);
		ASSERT_TRUE(lowerScene && upperScene);
		const std::vector<DrawnPart> lower = drawnParts(change.lower, lowerScene.get(), templates);
		const std::vector<DrawnPart> upper = drawnParts(change.upper, upperScene.get(), templates);
		ASSERT_FALSE(lower.empty() || upper.empty());
		const DrawnPart* over = partOverTheUpper(lower, change.lowerState, upper, change.upperState);
		const DrawnPart& upperLowest = *std::min_element(
		    upper.begin(), upper.end(), [](const auto& a, const auto& b) { return a.depth < b.depth; });
		EXPECT_TRUE(over == nullptr) << describe(change) << ": the upper screen draws from " << upperLowest.depth
		                             << " (" << upperLowest.name << "), the lower one up to " << over->depth << " ("
		                             << over->name << ") and shows it all the while";
	}
}
