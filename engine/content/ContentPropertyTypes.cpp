/*
 * Builds, on first call, a static table pairing each content property type name with the function
 * that creates its property data.
 */
#include "ContentPropertyTypes.h"

#include "CPropertyDataAtlasTexture.h"
#include "CPropertyDataFont.h"

const std::vector<PropertyType>& contentPropertyTypes()
{
	static const std::vector<PropertyType> types = {
	    {L"font", &createPropertyWithContent<CPropertyDataFont>},
	    {L"atlasTexture", &createPropertyWithContent<CPropertyDataAtlasTexture>},
	};
	return types;
}
