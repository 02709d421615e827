/*
 * Maps each node class name that scene files can use to a factory that creates that node type.
 */
#include "NodeLibraryClasses.h"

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

const std::vector<NodeClass>& nodeLibraryClasses()
{
	// The list is built once, on the first call, and the same vector is returned after that. Each
	// name is paired with createNodeOfClass instantiated for its type.
	static const std::vector<NodeClass> classes = {
	    {L"SpriteNode", &createNodeOfClass<SpriteNode>},
	    {L"NineGridSpriteNode", &createNodeOfClass<NineGridSpriteNode>},
	    {L"TextNode", &createNodeOfClass<TextNode>},
	    {L"ButtonNode", &createNodeOfClass<ButtonNode>},
	    {L"BackButtonNode", &createNodeOfClass<BackButtonNode>},
	    {L"CheckBoxNode", &createNodeOfClass<CheckBoxNode>},
	    {L"EditNode", &createNodeOfClass<EditNode>},
	    {L"ListNode", &createNodeOfClass<ListNode>},
	    {L"SliderNode", &createNodeOfClass<SliderNode>},
	    {L"ProgressBarNode", &createNodeOfClass<ProgressBarNode>},
	    {L"SoundNode", &createNodeOfClass<SoundNode>},
	    {L"ParticleSystemNode", &createNodeOfClass<ParticleSystemNode>},
	    {L"SpawnerNode", &createNodeOfClass<SpawnerNode>},
	};
	return classes;
}
