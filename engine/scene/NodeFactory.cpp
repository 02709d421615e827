/*
 * Registers itself as the NodeFactory singleton on construction, then the built-in node classes
 * and the KeyFrame, SetProps and SetStates actions, and unregisters on destruction. Creators sit
 * in two name-keyed maps; createNode and createAction look a name up and call its creator, or
 * return null.
 */
#include "NodeFactory.h"

#include "KeyFrame.h"
#include "SetProps.h"
#include "SetStates.h"

NodeFactory::NodeFactory()
{
	Singleton<NodeFactory>::record(this);
	for (const NodeClass& entry : builtInNodeClasses())
		registerNodeCreator(entry.name, entry.creator);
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
