#include "audio/AudioPropertyTypes.h"
#include "content/ContentPropertyTypes.h"
#include "core/PropertyTypeRegistry.h"
#include "core/TextUtils.h"
#include "device/EngineClasses.h"
#include "nodes/NodeLibraryClasses.h"
#include "scene/Base.h"
#include "scene/BaseNode.h"
#include "scene/SceneNodeClasses.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{
// The device registers by an ordered list of names: an entry a folder adds but the list leaves out
// would never reach the registries. Each entry is also made once, so a name that differs from its
// class's own type name shows.
TEST(EngineClasses, EveryFolderEntryIsRegisteredUnderItsOwnName)
{
	size_t typeCount = 0;
	for (const auto* folder : {&corePropertyTypes(), &contentPropertyTypes(), &audioPropertyTypes()})
		for (const PropertyType& type : *folder)
		{
			SCOPED_TRACE(narrow(type.name).c_str());
			SmartPointer<IPropertyData> value = PropertyTypeRegistry::instance()->create(type.name, nullptr);
			ASSERT_TRUE(value);
			EXPECT_EQ(value->typeName(), irr::core::stringw(type.name));
			++typeCount;
		}
	EXPECT_EQ(PropertyTypeRegistry::instance()->getTypeNames().size(), typeCount);

	for (const auto* folder : {&sceneNodeClasses(), &nodeLibraryClasses()})
		for (const NodeClass& entry : *folder)
		{
			SCOPED_TRACE(narrow(entry.name).c_str());
			SmartPointer<BaseNode> node(NodeFactory::instance()->createNode(entry.name, ContentRef()));
			ASSERT_TRUE(node);
			EXPECT_EQ(node->getTypeName(), irr::core::stringw(entry.name));
		}
	for (const ActionClass& entry : sceneActionClasses())
	{
		SCOPED_TRACE(narrow(entry.name).c_str());
		SmartPointer<Base> action(NodeFactory::instance()->createAction(entry.name));
		EXPECT_TRUE(action);
	}
}

// The names the device registers in order are the folders' node classes, each once.
TEST(EngineClasses, TheNodeClassOrderNamesEveryFolderEntryOnce)
{
	std::multiset<std::string> listed, ordered;
	for (const auto* folder : {&sceneNodeClasses(), &nodeLibraryClasses()})
		for (const NodeClass& entry : *folder)
			listed.insert(narrow(entry.name).c_str());
	for (const irr::core::stringw& name : engineNodeClassNames())
		ordered.insert(narrow(name).c_str());
	EXPECT_EQ(ordered, listed);
}
} // namespace
