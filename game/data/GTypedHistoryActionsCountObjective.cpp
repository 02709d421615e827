/*
 * Counts the level history entries of one action, narrowed to given building types and places when
 * those lists are set, and is met once that count reaches the target Value.
 */
#include "CheckedNumber.h"
#include "GTypedHistoryActionsCountObjective.h"

#include "IObjectiveLevelView.h"
#include "LevelDataText.h"
#include "core/IXMLReader.h"

bool GTypedHistoryActionsCountObjective::isComplete(const IObjectiveLevelView& level)
{
	// The count is taken anew on each call, so it follows the history as it grows.
	return count(level) >= value;
}

irr::core::stringw GTypedHistoryActionsCountObjective::getText(const CDictionary&, bool) const
{
	return infoText;
}

irr::core::stringw GTypedHistoryActionsCountObjective::getProgressText(const IObjectiveLevelView& level,
                                                                       const CDictionary&)
{
	return countText(count(level), value);
}

int GTypedHistoryActionsCountObjective::count(const IObjectiveLevelView& level) const
{
	int counted = 0;
	// The whole history is scanned each time; an empty type or place list matches any entry.
	for (irr::u32 i = 0; i < level.getHistoryCount(); ++i)
	{
		const GObjectiveHistoryEntry entry = level.getHistoryEntry(i);
		if (entry.action == action && isEmptyOrContains(buildingTypes, entry.buildingType) &&
		    isEmptyOrContains(placeNames, entry.placeName))
			++counted;
	}
	return counted;
}

void GTypedHistoryActionsCountObjective::read(IXMLReader* reader)
{
	buildingTypes = parseIdListW(reader->getAttributeValue(L"BuildingTypes"));
	placeNames = parseIdListW(reader->getAttributeValue(L"PlaceNames"));
	infoText = reader->getAttributeValue(L"InfoStr");
	// The valid flag is passed in, so a refused Action leaves the objective invalid, as a refused
	// target does.
	action = readIntAttribute(reader, L"Action", 0, NumberRanges::Amount, &valid);
	value = readCountTarget(reader);
}
