#include "NodeFactory.h"

#include "BaseNode.h"
#include "ControlNode.h"
#include "KeyFrame.h"
#include "SetProps.h"
#include "SceneNode.h"
#include "SetStates.h"
#include "TabSceneNode.h"
#include "TemplateCollectionNode.h"
#include "nodes/EditNode.h"
#include "nodes/NineGridSpriteNode.h"
#include "nodes/BackButtonNode.h"
#include "nodes/ButtonNode.h"
#include "nodes/CheckBoxNode.h"
#include "nodes/ListNode.h"
#include "nodes/ParticleSystemNode.h"
#include "nodes/ProgressBarNode.h"
#include "nodes/SliderNode.h"
#include "nodes/SoundNode.h"
#include "nodes/SpawnerNode.h"
#include "nodes/SpriteNode.h"
#include "nodes/TextNode.h"

namespace
{
template <class A>
Base* createActionOfClass()
{
	return new A();
}

struct BuiltInNodeClass
{
	const wchar_t* typeName;
	NodeCreator creator;
};

// Engine classes, in this order; later classes join the list as they are built.
const BuiltInNodeClass builtInNodeClasses[] = {
    {L"BaseNode", &createNodeOfClass<BaseNode>},
    {L"TemplateCollectionNode", &createNodeOfClass<TemplateCollectionNode>},
    {L"SpriteNode", &createNodeOfClass<SpriteNode>},
    {L"NineGridSpriteNode", &createNodeOfClass<NineGridSpriteNode>},
    {L"TextNode", &createNodeOfClass<TextNode>},
    {L"ControlNode", &createNodeOfClass<ControlNode>},
    {L"ButtonNode", &createNodeOfClass<ButtonNode>},
    {L"BackButtonNode", &createNodeOfClass<BackButtonNode>},
    {L"CheckBoxNode", &createNodeOfClass<CheckBoxNode>},
    {L"EditNode", &createNodeOfClass<EditNode>},
    {L"ListNode", &createNodeOfClass<ListNode>},
    {L"SliderNode", &createNodeOfClass<SliderNode>},
    {L"ProgressBarNode", &createNodeOfClass<ProgressBarNode>},
    {L"SceneNode", &createNodeOfClass<SceneNode>},
    {L"TabSceneNode", &createNodeOfClass<TabSceneNode>},
    {L"SoundNode", &createNodeOfClass<SoundNode>},
    {L"ParticleSystemNode", &createNodeOfClass<ParticleSystemNode>},
    {L"SpawnerNode", &createNodeOfClass<SpawnerNode>},
};
} // namespace

std::vector<irr::core::stringw> NodeFactory::builtInNodeTypeNames()
{
	std::vector<irr::core::stringw> names;
	for (const BuiltInNodeClass& entry : builtInNodeClasses)
		names.emplace_back(entry.typeName);
	return names;
}

NodeFactory::NodeFactory()
{
	Singleton<NodeFactory>::record(this);
	for (const BuiltInNodeClass& entry : builtInNodeClasses)
		registerNodeCreator(entry.typeName, entry.creator);
	registerActionCreator(L"KeyFrame", &createActionOfClass<KeyFrame>);
	registerActionCreator(L"SetProps", &createActionOfClass<SetProps>);
	registerActionCreator(L"SetStates", &createActionOfClass<SetStates>);
}

NodeFactory::~NodeFactory()
{
	Singleton<NodeFactory>::forget(this);
}

void NodeFactory::registerNodeCreator(const irr::core::stringw& typeName, NodeCreator creator)
{
	if (creator)
		nodeCreators.emplace(typeName, creator);
}

void NodeFactory::registerActionCreator(const irr::core::stringw& typeName, ActionCreator creator)
{
	if (creator)
		actionCreators.emplace(typeName, creator);
}

BaseNode* NodeFactory::createNode(const irr::core::stringw& typeName, const ContentRef& reference) const
{
	auto it = nodeCreators.find(typeName);
	return it == nodeCreators.end() ? nullptr : it->second(reference);
}

Base* NodeFactory::createAction(const irr::core::stringw& typeName) const
{
	auto it = actionCreators.find(typeName);
	return it == actionCreators.end() ? nullptr : it->second();
}
