/*
 * Fills one comics entry from the children of a Comics element, keeping its level index and scene
 * path.
 */
#include "CheckedNumber.h"
#include "GComicsEntry.h"

#include "ConfigReading.h"
#include "core/IXMLReader.h"
#include "core/TextUtils.h"

bool GComicsEntry::read(IXMLReader* reader)
{
	if (isElementEnd(reader, L"Comics"))
		return true;
	while (reader->read())
	{
		if (isElementStart(reader, L"Level"))
			level = readIntAttribute(reader, L"Value", 0, NumberRanges::LevelIndex);
		else if (isElementStart(reader, L"ScenePath"))
			scenePath = narrow(reader->getAttributeValue(L"Value"));
		else if (isElementEnd(reader, L"Comics"))
			return true;
	}
	// The input ran out before the closing Comics tag.
	return false;
}
