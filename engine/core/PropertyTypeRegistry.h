#pragma once

#include "IPropertyData.h"
#include "Singleton.h"

#include <irrlicht/irrArray.h>
#include <vector>

// Makes a new value of one property type; the content manager is kept by the
// content-reference types and ignored by the others.
using PropertyCreator = SmartPointer<IPropertyData> (*)(IContentManager* contentManager);

// One property type as the registry knows it: the type name XML elements use and its creator.
struct PropertyType
{
	const wchar_t* name;
	PropertyCreator creator;
};

// Creator of a type that ignores the content manager.
template <class T> SmartPointer<IPropertyData> createPropertyOfType(IContentManager*)
{
	return new T();
}

// Creator of a content-reference type, which keeps the content manager.
template <class T> SmartPointer<IPropertyData> createPropertyWithContent(IContentManager* contentManager)
{
	return new T(contentManager);
}

// The engine's fifteen types in the registry's fixed order. Defined by the audio folder, the lowest
// that sees every type ("font" and "atlasTexture" live in content, "sound" in audio).
const std::vector<PropertyType>& builtInPropertyTypes();

// Process-wide map from property type name to the creator of an empty value of that type.
// Made complete: its construction registers the built-in types, so no program registers them itself.
class PropertyTypeRegistry
{
public:
	static PropertyTypeRegistry* instance() { return Singleton<PropertyTypeRegistry>::instance(); }

	// Null for a name not registered (names are case-sensitive).
	SmartPointer<IPropertyData> create(const irr::core::stringw& typeName, IContentManager* contentManager) const;
	// Adds a creator unless the name is registered already.
	void registerType(const irr::core::stringw& typeName, PropertyCreator creator);
	// Registered names in registration order.
	const irr::core::array<irr::core::stringw>& getTypeNames() const { return typeNames; }

private:
	friend struct SingletonTraits<PropertyTypeRegistry>;
	PropertyTypeRegistry();

	// Index of the name in typeNames, or -1.
	int find(const irr::core::stringw& typeName) const;

	// Registered names in registration order, and beside each its creator: the few names are
	// searched by length first, quicker than hashing the name of every value read.
	irr::core::array<irr::core::stringw> typeNames;
	std::vector<PropertyCreator> creators;
};
