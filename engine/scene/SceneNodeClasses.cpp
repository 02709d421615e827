/*
 * Maps the names that scene files use to factory functions, with one list for node classes and one
 * for state actions.
 */
#include "SceneNodeClasses.h"

#include "BaseNode.h"
#include "ControlNode.h"
#include "KeyFrame.h"
#include "SceneNode.h"
#include "SetProps.h"
#include "SetStates.h"
#include "TabSceneNode.h"
#include "TemplateCollectionNode.h"

const std::vector<NodeClass>& sceneNodeClasses()
{
	// Built on the first call and returned by reference from then on.
	static const std::vector<NodeClass> classes = {
	    {L"BaseNode", &createNodeOfClass<BaseNode>},
	    {L"TemplateCollectionNode", &createNodeOfClass<TemplateCollectionNode>},
	    {L"ControlNode", &createNodeOfClass<ControlNode>},
	    {L"SceneNode", &createNodeOfClass<SceneNode>},
	    {L"TabSceneNode", &createNodeOfClass<TabSceneNode>},
	};
	return classes;
}

const std::vector<ActionClass>& sceneActionClasses()
{
	static const std::vector<ActionClass> classes = {
	    {L"KeyFrame", &createActionOfClass<KeyFrame>},
	    {L"SetProps", &createActionOfClass<SetProps>},
	    {L"SetStates", &createActionOfClass<SetStates>},
	};
	return classes;
}
