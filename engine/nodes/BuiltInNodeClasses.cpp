// The node factory's built-in classes, listed here because this is the lowest folder that sees them
// all; the factory (scene) registers them when it is made. The message box and the progress bar base
// are left out: the scene manager makes the one, only subclasses of the other are made.
#include "BackButtonNode.h"
#include "ButtonNode.h"
#include "CheckBoxNode.h"
#include "EditNode.h"
#include "ListNode.h"
#include "NineGridSpriteNode.h"
#include "ParticleSystemNode.h"
#include "ProgressBarNode.h"
#include "SliderNode.h"
#include "SoundNode.h"
#include "SpawnerNode.h"
#include "SpriteNode.h"
#include "TextNode.h"
#include "scene/BaseNode.h"
#include "scene/ControlNode.h"
#include "scene/NodeFactory.h"
#include "scene/SceneNode.h"
#include "scene/TabSceneNode.h"
#include "scene/TemplateCollectionNode.h"

const std::vector<NodeClass>& builtInNodeClasses()
{
	static const std::vector<NodeClass> classes = {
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
	    {L"ParticleSystemNode", &createNodeOfClass<ParticleSystemNode>},
	    {L"SoundNode", &createNodeOfClass<SoundNode>},
	    {L"SpawnerNode", &createNodeOfClass<SpawnerNode>},
	};
	return classes;
}
