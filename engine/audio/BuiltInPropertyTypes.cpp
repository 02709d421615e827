// The property type registry's built-in types, listed here because this is the lowest folder that
// sees them all; the registry (core) registers them when it is made.
#include "CPropertyDataSound.h"
#include "content/CPropertyDataAtlasTexture.h"
#include "content/CPropertyDataFont.h"
#include "core/CPropertyDataBool.h"
#include "core/CPropertyDataColor.h"
#include "core/CPropertyDataColorf.h"
#include "core/CPropertyDataFloat.h"
#include "core/CPropertyDataInt.h"
#include "core/CPropertyDataProperties.h"
#include "core/CPropertyDataRect.h"
#include "core/CPropertyDataString.h"
#include "core/CPropertyDataStringW.h"
#include "core/CPropertyDataStringWArray.h"
#include "core/CPropertyDataVector2d.h"
#include "core/CPropertyDataVector3d.h"
#include "core/PropertyTypeRegistry.h"

// Returns the same table on every call: the vector is built once, on the first call (C++ makes
// that first construction thread-safe), and lives until the program ends, so the returned
// reference stays valid for as long as any caller holds it.
const std::vector<PropertyType>& builtInPropertyTypes()
{
	// Each entry pairs a type's wide-string name with its factory. The plain value types use
	// createPropertyOfType. The types that refer to loaded content (font, atlasTexture and sound)
	// use createPropertyWithContent.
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
	    {L"font", &createPropertyWithContent<CPropertyDataFont>},
	    {L"atlasTexture", &createPropertyWithContent<CPropertyDataAtlasTexture>},
	    {L"sound", &createPropertyWithContent<CPropertyDataSound>},
	    {L"properties", &createPropertyOfType<CPropertyDataProperties>},
	};
	return types;
}
