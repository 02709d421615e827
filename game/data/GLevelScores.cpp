/*
 * Reads the score, expert score and time for each level name from a LevelScores element; lookup
 * gives Missing for an unknown name.
 */
#include "CheckedNumber.h"
#include "GLevelScores.h"

#include "ConfigReading.h"
#include "core/IXMLReader.h"
#include "core/TextUtils.h"

bool GLevelScores::load(IXMLReader* reader)
{
	entries.clear();
	if (!reader)
		return false;
	while (reader->read())
	{
		if (isElementStart(reader, L"Level"))
		{
			// A repeated Name reuses its entry, so the later element's values win; absent
			// attributes read as 0.
			GLevelScoreEntry& entry = entries[narrow(reader->getAttributeValue(L"Name"))];
			entry.score = readIntAttribute(reader, L"Score", 0, NumberRanges::Target);
			entry.expertScore = readIntAttribute(reader, L"ExpertScore", 0, NumberRanges::Target);
			entry.time = readIntAttribute(reader, L"Time", 0, NumberRanges::Seconds);
		}
		else if (isElementEnd(reader, L"LevelScores"))
		{
			return true;
		}
	}
	return false;
}

GLevelScoreEntry GLevelScores::lookup(const irr::core::stringc& name) const
{
	auto it = entries.find(name);
	return it == entries.end() ? Missing : it->second;
}
