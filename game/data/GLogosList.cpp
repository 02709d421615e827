/*
 * Reads the startup logos and the publisher logos from a Logos element into two lists.
 * takeFirstLogo then hands out the plain logos one at a time in file order, removing each one.
 */
#include "CheckedNumber.h"
#include "GLogosList.h"

#include "ConfigReading.h"
#include "core/IXMLReader.h"
#include "core/NumberText.h"
#include "core/TextUtils.h"

bool GLogosList::load(IXMLReader* reader)
{
	logos.clear();
	publisherLogos.clear();
	if (!reader)
		return false;
	while (reader->read())
	{
		if (isElementStart(reader, L"Logo"))
		{
			GLogoEntry entry;
			entry.image = narrow(reader->getAttributeValue(L"Image"));
			entry.time = readIntAttribute(reader, L"Time", 0);
			// Only the exact text true makes a logo skippable.
			entry.skippable = reader->getAttributeValue(L"Skippable") == L"true";
			logos.push_back(entry);
		}
		else if (isElementStart(reader, L"QuillLogo"))
		{
			GPublisherLogoEntry entry;
			entry.image = narrow(reader->getAttributeValue(L"Image"));
			// Pos is checked against the screen range, with the entry's default position as the
			// fallback.
			entry.pos = checkedPair(parseVector2dW(reader->getAttributeValue(L"Pos").c_str()), entry.pos,
			                        NumberRanges::ScreenPlace, "Pos");
			entry.url = narrow(reader->getAttributeValue(L"URL"));
			publisherLogos.push_back(entry);
		}
		else if (isElementEnd(reader, L"Logos"))
		{
			return true;
		}
	}
	return false;
}

bool GLogosList::takeFirstLogo(GLogoEntry& out)
{
	if (logos.empty())
		return false;
	out = logos[0];
	logos.erase(0);
	return true;
}
