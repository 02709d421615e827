/*
 * Tests NodeFactory, which makes nodes and actions from their wide-string class names. It checks
 * the built-in node classes and their type ids, and that a newly made factory already creates them
 * and the built-in actions. Created nodes must have no parent or scene and a reference count of
 * one. Names must match exactly, the first creator registered under a name is kept, and node and
 * action names live in separate registries. GameNodeA and GameNodeB differ only in type id, so a
 * test can tell which creator ran.
 */
#include "scene/NodeFactory.h"

#include "SceneTestNodes.h"
#include "scene/Base.h"
#include "support/FreshSingleton.h"

#include <gtest/gtest.h>
#include <iterator>

namespace
{
class GameNodeA : public BaseNode
{
	ENGINE_NODE_TYPE(GameNodeA, 1100, BaseNode)
	ENGINE_NODE_CLONE(GameNodeA)
public:
	GameNodeA(const ContentRef& r, BaseNode* p, INodeEventQueue* m) : BaseNode(r, p, m) {}
};

class GameNodeB : public BaseNode
{
	ENGINE_NODE_TYPE(GameNodeB, 1101, BaseNode)
	ENGINE_NODE_CLONE(GameNodeB)
public:
	GameNodeB(const ContentRef& r, BaseNode* p, INodeEventQueue* m) : BaseNode(r, p, m) {}
};

// An action creator that makes nothing; only its registration is checked.
Base* makeNoAction()
{
	return nullptr;
}
} // namespace

// The factory fills itself when it is made, in its fixed order: a program without a device, which
// registers nothing, creates every engine node class and action from its first use on.
TEST(NodeFactory, MakesEveryEngineClassAndActionWhenMade)
{
	const struct
	{
		const wchar_t* name;
		int typeId;
	} nodes[] = {{L"BaseNode", 0},         {L"TemplateCollectionNode", 20},
	             {L"SpriteNode", 3},       {L"NineGridSpriteNode", 4},
	             {L"TextNode", 2},         {L"ControlNode", 5},
	             {L"ButtonNode", 9},       {L"BackButtonNode", 10},
	             {L"CheckBoxNode", 11},    {L"EditNode", 12},
	             {L"ListNode", 13},        {L"SliderNode", 16},
	             {L"ProgressBarNode", 15}, {L"SceneNode", 6},
	             {L"TabSceneNode", 8},     {L"ParticleSystemNode", 17},
	             {L"SoundNode", 18},       {L"SpawnerNode", 19}},
	  actions[] = {{L"KeyFrame", 1}, {L"SetProps", 2}, {L"SetStates", 3}};

	const std::vector<NodeClass>& listed = builtInNodeClasses();
	// builtInNodeClasses must list these names in this same order.
	ASSERT_EQ(listed.size(), std::size(nodes));
	for (size_t i = 0; i < listed.size(); ++i)
		EXPECT_STREQ(listed[i].name, nodes[i].name);

	// A newly made factory is used, so the checks cover only what it registers on its own.
	NodeFactory* factory = freshSingleton<NodeFactory>();
	for (const auto& entry : nodes)
	{
		SCOPED_TRACE(irr::core::stringc(entry.name).c_str());
		SmartPointer<BaseNode> node(factory->createNode(entry.name, ContentRef()));
		ASSERT_TRUE(node);
		EXPECT_EQ(node->typeId(), entry.typeId);
		EXPECT_TRUE(node->getTypeName() == entry.name);
	}
	for (const auto& entry : actions)
	{
		SCOPED_TRACE(irr::core::stringc(entry.name).c_str());
		SmartPointer<Base> action(factory->createAction(entry.name));
		ASSERT_TRUE(action);
		EXPECT_EQ(action->typeId(), entry.typeId);
	}
}

TEST(NodeFactory, CreatesRegisteredNodesAttachedNowhere)
{
	NodeFactory* factory = NodeFactory::instance();
	EXPECT_EQ(factory, NodeFactory::instance());
	SmartPointer<BaseNode> node(factory->createNode(L"BaseNode", ContentRef(nullptr, "a/b.xml")));
	ASSERT_NE(node.get(), nullptr);
	EXPECT_EQ(node->typeId(), 0);
	EXPECT_EQ(node->getReferenceCount(), 1);
	EXPECT_EQ(node->getParent(), nullptr);
	EXPECT_EQ(node->getSceneManager(), nullptr);
	EXPECT_EQ(node->getContentRef().getName(), "a/b.xml");
}

TEST(NodeFactory, UnknownAndInexactNamesCreateNothing)
{
	NodeFactory* factory = NodeFactory::instance();
	// Wrong case, a trailing space, an empty name, unregistered names and an action name all yield
	// null.
	for (const wchar_t* name :
	     {L"basenode", L"BaseNode ", L"", L"MessageBoxNode", L"BaseProgressBarNode", L"SceneManager", L"KeyFrame"})
		EXPECT_EQ(factory->createNode(name, ContentRef()), nullptr);
	EXPECT_EQ(factory->createAction(L"BaseNode"), nullptr);
	EXPECT_EQ(factory->createAction(L"NoSuchAction"), nullptr);
}

TEST(NodeFactory, FirstRegistrationOfANameWins)
{
	NodeFactory* factory = NodeFactory::instance();
	// A second creator under BaseNode does not replace the engine's, so the type id stays 0.
	factory->registerNodeCreator(L"BaseNode", &createNodeOfClass<GameNodeA>);
	SmartPointer<BaseNode> engine(factory->createNode(L"BaseNode", ContentRef()));
	EXPECT_EQ(engine->typeId(), 0);

	factory->registerNodeCreator(L"FactoryTestNode", &createNodeOfClass<GameNodeA>);
	// Of the two creators registered under FactoryTestNode, only GameNodeA's is used.
	factory->registerNodeCreator(L"FactoryTestNode", &createNodeOfClass<GameNodeB>);
	SmartPointer<BaseNode> game(factory->createNode(L"FactoryTestNode", ContentRef()));
	ASSERT_NE(game.get(), nullptr);
	EXPECT_EQ(game->typeId(), 1100);
	EXPECT_TRUE(game->typeName() == L"GameNodeA");
}

TEST(NodeFactory, ActionRegistryIsSeparate)
{
	NodeFactory* factory = NodeFactory::instance();
	factory->registerActionCreator(L"FactoryTestAction", &makeNoAction);
	// An action creator's name is not known to the node registry, and createNode for it returns
	// null.
	EXPECT_TRUE(factory->hasActionCreator(L"FactoryTestAction"));
	EXPECT_FALSE(factory->hasNodeCreator(L"FactoryTestAction"));
	EXPECT_EQ(factory->createNode(L"FactoryTestAction", ContentRef()), nullptr);
	EXPECT_FALSE(factory->hasActionCreator(L"BaseNode"));
}
