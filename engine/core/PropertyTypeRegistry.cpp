#include "PropertyTypeRegistry.h"

#include "CPropertyDataBool.h"
#include "CPropertyDataColor.h"
#include "CPropertyDataColorf.h"
#include "CPropertyDataFloat.h"
#include "CPropertyDataInt.h"
#include "CPropertyDataProperties.h"
#include "CPropertyDataRect.h"
#include "CPropertyDataString.h"
#include "CPropertyDataStringW.h"
#include "CPropertyDataStringWArray.h"
#include "CPropertyDataVector2d.h"
#include "CPropertyDataVector3d.h"
#include "TextUtils.h"

const std::vector<PropertyType>& corePropertyTypes()
{
	static const std::vector<PropertyType> types = {
	    {L"bool", &createPropertyOfType<CPropertyDataBool>},
	    {L"int", &createPropertyOfType<CPropertyDataInt>},
	    {L"float", &createPropertyOfType<CPropertyDataFloat>},
	    {L"color", &createPropertyOfType<CPropertyDataColor>},
	    {L"colorf", &createPropertyOfType<CPropertyDataColorf>},
	    {L"vector2d", &createPropertyOfType<CPropertyDataVector2d>},
	    {L"vector3d", &createPropertyOfType<CPropertyDataVector3d>},
	    {L"rect", &createPropertyOfType<CPropertyDataRect>},
	    {L"string", &createPropertyOfType<CPropertyDataString>},
	    {L"stringw", &createPropertyOfType<CPropertyDataStringW>},
	    {L"stringwArray", &createPropertyOfType<CPropertyDataStringWArray>},
	    {L"properties", &createPropertyOfType<CPropertyDataProperties>},
	};
	return types;
}

PropertyTypeRegistry::PropertyTypeRegistry() = default;

int PropertyTypeRegistry::find(const irr::core::stringw& typeName) const
{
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
	if (!creator || find(typeName) >= 0)
		return;
	typeNames.push_back(typeName);
	creators.push_back(creator);
}
