/*
 * Keeps type names and their creators in two parallel lists filled by the constructor from the
 * built-in table; create finds a name's index and calls the creator at that index.
 */
#include "PropertyTypeRegistry.h"

#include "TextUtils.h"

PropertyTypeRegistry::PropertyTypeRegistry()
{
	for (const PropertyType& type : builtInPropertyTypes())
		registerType(type.name, type.creator);
}

int PropertyTypeRegistry::find(const irr::core::stringw& typeName) const
{
	// Lengths are compared first, so most names are rejected without comparing characters; a match
	// needs every character equal, so case counts.
	const irr::u32 length = typeName.size();
	for (irr::u32 i = 0; i < typeNames.size(); ++i)
	{
		const irr::core::stringw& name = typeNames[i];
		if (name.size() == length && sameWideChars(name.c_str(), typeName.c_str(), length))
			return static_cast<int>(i);
	}
	return -1;
}

SmartPointer<IPropertyData> PropertyTypeRegistry::create(const irr::core::stringw& typeName,
                                                         IContentManager* contentManager) const
{
	const int index = find(typeName);
	if (index < 0)
		return nullptr;
	return creators[static_cast<size_t>(index)](contentManager);
}

void PropertyTypeRegistry::registerType(const irr::core::stringw& typeName, PropertyCreator creator)
{
	// A null creator or a name already taken is ignored, so the first registration wins and both
	// lists stay the same length.
	if (!creator || find(typeName) >= 0)
		return;
	typeNames.push_back(typeName);
	creators.push_back(creator);
}
