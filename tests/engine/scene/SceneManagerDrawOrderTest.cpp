/*
 * Tests SceneManager's draw order with Irrlicht's null driver. Each QuadTestNode appends its name
 * to drawn when it is drawn, so drawOnce returns the names in one frame's order. Position Z sets a
 * node's depth and key is its render key. The tests compare the tree's order, used when sorting is
 * off, with sorting by depth then key. They also cover nested scene managers and scenes or message
 * boxes opened over others.
 */
#include "QuadTestNode.h"
#include "SceneStackSupport.h"
#include "nodes/TextNode.h"
#include "scene/TemplateCollectionNode.h"

#include <irrlicht/irrlicht.h>

namespace
{
// A scene manager drawing into the library's null driver (no window); draws are only recorded.
class SceneDrawOrderTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The null driver lets draws run without a window. A failed device stops the test before
		// any draw.
		nullDevice = irr::createDevice(irr::video::EDT_NULL);
		ASSERT_NE(nullDevice, nullptr);
		manager = new SceneManager();
		scene = new RecordingScene();
		manager->showScene(scene.get());
	}
	void TearDown() override
	{
		// The scene and manager are released while the device still exists. The quad batcher tied
		// to this driver is released before the device is dropped.
		scene = nullptr;
		manager = nullptr;
		if (nullDevice)
		{
			CQuadBatcher::releaseForDriver(nullDevice->getVideoDriver());
			nullDevice->drop();
		}
	}

	// The node is added to parent before the local SmartPointer goes away. The returned pointer
	// stays valid only while the parent holds the node.
	QuadTestNode* quad(BaseNode* parent, const char* name, float z, irr::u32 key)
	{
		SmartPointer<QuadTestNode> node(new QuadTestNode());
		node->setName(name);
		node->setPosition({0.0f, 0.0f, z});
		node->key = key;
		node->drawn = &drawn;
		parent->addChild(node.get());
		return node.get();
	}

	std::vector<std::string> drawOnce()
	{
		drawn.clear();
		manager->draw(nullDevice->getVideoDriver());
		return drawn;
	}

	irr::IrrlichtDevice* nullDevice = nullptr;
	SmartPointer<SceneManager> manager;
	SmartPointer<RecordingScene> scene;
	std::vector<std::string> drawn;
};

using Names = std::vector<std::string>;
} // namespace

TEST_F(SceneDrawOrderTest, EntriesAreDrawnByDepthThenKeyWhenSorting)
{
	quad(scene.get(), "n1", 5.0f, 2);
	quad(scene.get(), "n2", 1.0f, 9);
	quad(scene.get(), "n3", 5.0f, 1);
	quad(scene.get(), "n4", 1.0f, 3);
	EXPECT_EQ(drawOnce(), (Names{"n1", "n2", "n3", "n4"})) << "unsorted: the order entries were added";
	// With sorting on, depth rises first and key breaks ties. n4 (1, key 3) and n2 (1, key 9) come
	// before n3 (5, key 1) and n1 (5, key 2).
	manager->sortingEnabled = true;
	EXPECT_EQ(drawOnce(), (Names{"n4", "n2", "n3", "n1"}));
	// The render list is empty again after a draw.
	EXPECT_TRUE(manager->getRenderList().empty());
	scene->setVisible(false);
	EXPECT_TRUE(drawOnce().empty());
}

// At one depth the key decides: texts, clipping nodes and managers (key 0) come before the pictures, whatever
// the tree's order; entries of one depth and key keep the tree's order in every frame.
TEST_F(SceneDrawOrderTest, AtOneDepthKeyZeroComesFirstAndEqualEntriesKeepTheTreeOrder)
{
	manager->sortingEnabled = true;
	Names pictures;
	// Forty pictures at depth 2 with key 7 are added in tree order, before both captions.
	for (int i = 0; i < 40; ++i)
	{
		const std::string name = "q" + std::to_string(i);
		quad(scene.get(), name.c_str(), 2.0f, 7);
		pictures.push_back(name);
	}
	quad(scene.get(), "caption", 2.0f, TextNode::RenderKey);
	quad(scene.get(), "raisedCaption", 2.5f, TextNode::RenderKey);
	Names expected{"caption"};
	expected.insert(expected.end(), pictures.begin(), pictures.end());
	expected.push_back("raisedCaption");
	// A sort that did not keep equal entries in tree order could reorder the forty pictures from
	// frame to frame, so three frames are checked.
	for (int frame = 0; frame < 3; ++frame)
		EXPECT_EQ(drawOnce(), expected) << frame;
}

TEST_F(SceneDrawOrderTest, NestedManagerDrawsItsScenesAtItsOwnDepthAndTakesNoAttachOrTemplateEvents)
{
	manager->sortingEnabled = true;
	SmartPointer<RecordingScene> outer(new RecordingScene());
	quad(outer.get(), "ui", 1.0f, 0);
	SmartPointer<SceneManager> level(new SceneManager());
	// level sits at depth -4000, far in front of ui at 1, so its scene's quad draws first even
	// though that quad's own depth is 10.
	level->setPosition({0.0f, 0.0f, -4000.0f});
	outer->addChild(level.get());
	SmartPointer<RecordingScene> levelScene(new RecordingScene());
	level->showScene(levelScene.get());
	quad(levelScene.get(), "level", 10.0f, 0);
	// The events levelScene already received from its own manager. Showing outer must add no new
	// attached event.
	const int attached = levelScene->count(CEventNodeSceneAttached::TypeId);

	manager->showScene(outer.get());
	manager->drainEvents();
	EXPECT_EQ(level->getSceneManager(), static_cast<INodeEventQueue*>(manager.get()));
	EXPECT_EQ(outer->count(CEventNodeSceneAttached::TypeId), 1);
	EXPECT_EQ(levelScene->count(CEventNodeSceneAttached::TypeId), attached);
	EXPECT_EQ(drawOnce(), (Names{"level", "ui"}));

	SmartPointer<TemplateCollectionNode> templates(new TemplateCollectionNode());
	manager->setTemplateCollection(templates.get());
	EXPECT_EQ(outer->count(CEventNodeTemplatesChanged::TypeId), 1);
	// The template collection change reaches outer but not the scene shown by the nested manager.
	EXPECT_EQ(levelScene->count(CEventNodeTemplatesChanged::TypeId), 0);
}

// A scene or box opened over another keeps the depth its file gave it: with sorting, depth alone decides
// what lies on top; without, the tree order puts the opened scene last.
TEST_F(SceneDrawOrderTest, AnOpenedSceneKeepsItsDepth)
{
	struct Case
	{
		const char* name;
		bool sorting;
		bool asBox;
		Names expected;
	};
	// Menu sits at 250 and options at 200, so when pushed options and button draw at 200 and 203,
	// before menu and panel at 250 and 252. As a box, options moves to 250: menu and options tie
	// there and keep tree order, followed by panel at 252 and button at 253.
	const Case cases[] = {
	    {"pushed", true, false, {"options", "button", "menu", "panel"}},
	    // A box is placed at the depth of the scene it opens over.
	    {"message box", true, true, {"menu", "options", "panel", "button"}},
	    {"unsorted", false, false, {"menu", "panel", "options", "button"}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		manager->sortingEnabled = c.sorting;
		SmartPointer<RecordingScene> menu(new RecordingScene());
		menu->setPosition({0.0f, 0.0f, 250.0f});
		quad(menu.get(), "menu", 0.0f, 0);
		quad(menu.get(), "panel", 2.0f, 0);
		// menu is pushed over the base scene shown in SetUp, so it stacks on top of that scene.
		ASSERT_TRUE(manager->pushScene(scene.get(), menu.get()));
		SmartPointer<RecordingScene> options(new RecordingScene());
		options->setPosition({0.0f, 0.0f, 200.0f});
		quad(options.get(), "options", 0.0f, 0);
		quad(options.get(), "button", 3.0f, 0);
		ASSERT_TRUE(c.asBox ? manager->openMessageBox(menu.get(), options.get())
		                    : manager->pushScene(menu.get(), options.get(), StringId(), StringId(), true));
		EXPECT_EQ(options->getPosition().Z, c.asBox ? 250.0f : 200.0f);
		EXPECT_EQ(drawOnce(), c.expected);
		// Showing the base scene again and draining events clears the stack before the next case.
		manager->showScene(scene.get());
		manager->drainEvents();
	}
}
