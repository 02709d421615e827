/*
 * Supplies the audio folder's one property type, "sound", which the registry builds as a
 * CPropertyDataSound through the content-aware factory.
 */
#include "AudioPropertyTypes.h"

#include "CPropertyDataSound.h"

const std::vector<PropertyType>& audioPropertyTypes()
{
	static const std::vector<PropertyType> types = {
	    {L"sound", &createPropertyWithContent<CPropertyDataSound>},
	};
	return types;
}
