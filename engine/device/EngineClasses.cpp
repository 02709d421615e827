/*
 * Registers the engine's property types, node classes and actions by name, taking each creator
 * from the lists that the core, content, audio, scene and node library folders export. findEntry
 * scans the given lists in order and returns the first entry whose name matches, so the order of
 * that list decides which creator is used when two folders list one name. The fixed name arrays
 * set the registration order, and engineNodeClassNames returns the node array as strings.
 * registerEngineClasses registers property types first, then node classes and actions, then sets
 * the default message box creator.
 */
#include "EngineClasses.h"

#include "audio/AudioPropertyTypes.h"
#include "content/ContentPropertyTypes.h"
#include "core/PropertyTypeRegistry.h"
#include "nodes/MessageBoxNode.h"
#include "nodes/NodeLibraryClasses.h"
#include "scene/SceneManager.h"
#include "scene/SceneNodeClasses.h"

#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace
{
// The entry of the name in the folders' lists; a name no folder has registers nothing, which the
// engine classes test reports.
template <class Entry>
const Entry* findEntry(std::initializer_list<const std::vector<Entry>*> folders, const wchar_t* name)
{
	// A linear scan per name; the first list holding the name wins and later lists are not
	// consulted.
	for (const std::vector<Entry>* folder : folders)
		for (const Entry& entry : *folder)
			if (std::wcscmp(entry.name, name) == 0)
				return &entry;
	return nullptr;
}

void registerPropertyTypes()
{
	PropertyTypeRegistry* registry = PropertyTypeRegistry::instance();
	// A name that none of the three lists holds is skipped, so the registry simply lacks that
	// type.
	for (const wchar_t* name : {L"bool", L"int", L"float", L"color", L"colorf", L"vector2d", L"vector3d", L"rect",
	                            L"string", L"stringw", L"stringwArray", L"font", L"atlasTexture", L"sound",
	                            L"properties"})
		if (const PropertyType* type =
		        findEntry({&corePropertyTypes(), &contentPropertyTypes(), &audioPropertyTypes()}, name))
			registry->registerType(name, type->creator);
}

// The node classes in the factory's fixed order.
const wchar_t* const nodeClassOrder[] = {
    L"BaseNode",    L"TemplateCollectionNode", L"SpriteNode",   L"NineGridSpriteNode", L"TextNode",
    L"ControlNode", L"ButtonNode",             L"BackButtonNode", L"CheckBoxNode",     L"EditNode",
    L"ListNode",    L"SliderNode",             L"ProgressBarNode", L"SceneNode",       L"TabSceneNode",
    L"SoundNode",   L"ParticleSystemNode",     L"SpawnerNode"};

void registerNodeClasses()
{
	NodeFactory* factory = NodeFactory::instance();
	for (const wchar_t* name : nodeClassOrder)
		if (const NodeClass* entry = findEntry({&sceneNodeClasses(), &nodeLibraryClasses()}, name))
			factory->registerNodeCreator(name, entry->creator);
	// Actions are taken in the scene list's own order, with no name table or lookup, unlike node
	// classes.
	for (const ActionClass& entry : sceneActionClasses())
		factory->registerActionCreator(entry.name, entry.creator);
}
} // namespace

std::vector<irr::core::stringw> engineNodeClassNames()
{
	// Copies the fixed array, so the names come back in registration order whether or not each one
	// was found when registering.
	return std::vector<irr::core::stringw>(std::begin(nodeClassOrder), std::end(nodeClassOrder));
}

void registerEngineClasses()
{
	registerPropertyTypes();
	registerNodeClasses();
	SceneManager::setDefaultMessageBoxCreator(&MessageBoxNode::create);
}
