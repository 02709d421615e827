#pragma once

#include "core/ContentRef.h"
#include "core/EventReceiver.h"
#include "core/Singleton.h"
#include "core/WideNameHash.h"

#include <irrlicht/irrString.h>
#include <unordered_map>
#include <vector>

class BaseNode;
class Base;

// Makes a new node of one class (one reference for the caller), attached nowhere.
using NodeCreator = BaseNode* (*)(const ContentRef& reference);
// Makes a new animation action (one reference for the caller).
using ActionCreator = Base* (*)();

// Creator for a node class with the (ContentRef, parent, scene manager) constructor.
template <class T> BaseNode* createNodeOfClass(const ContentRef& reference)
{
	return new T(reference, nullptr, nullptr);
}

// Creator for an animation action class with a default constructor.
template <class A> Base* createActionOfClass()
{
	return new A();
}

// One class as the factory knows it: the name scene files use and its creator.
struct NodeClass
{
	const wchar_t* name;
	NodeCreator creator;
};
struct ActionClass
{
	const wchar_t* name;
	ActionCreator creator;
};

// The engine's node classes that scene files can name, in the factory's fixed order. Defined by the node
// library, the lowest folder that sees every one of them.
const std::vector<NodeClass>& builtInNodeClasses();

// Process-wide registry turning class names of scene files into new nodes and animation actions.
// Made complete: its construction registers the engine's node classes and actions, so no program
// registers them itself; the game adds its own classes.
class NodeFactory : public EventReceiver
{
public:
	static NodeFactory* instance() { return Singleton<NodeFactory>::instance(); }

	NodeFactory();
	~NodeFactory() override;

	// The first creator registered under a name stays; later ones are ignored.
	void registerNodeCreator(const irr::core::stringw& typeName, NodeCreator creator);
	void registerActionCreator(const irr::core::stringw& typeName, ActionCreator creator);

	// Null for a name not registered (exact, case-sensitive).
	BaseNode* createNode(const irr::core::stringw& typeName, const ContentRef& reference) const;
	Base* createAction(const irr::core::stringw& typeName) const;

	bool hasNodeCreator(const irr::core::stringw& typeName) const { return nodeCreators.count(typeName) != 0; }
	bool hasActionCreator(const irr::core::stringw& typeName) const { return actionCreators.count(typeName) != 0; }

private:
	std::unordered_map<irr::core::stringw, NodeCreator, WideNameHash> nodeCreators;
	std::unordered_map<irr::core::stringw, ActionCreator, WideNameHash> actionCreators;
};
