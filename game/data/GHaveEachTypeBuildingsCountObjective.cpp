/*
 * A goal that counts, for each listed building type, the built buildings of that type up to the
 * per-type value, and is met when the sum reaches the number of types times the value. Because
 * each type is capped, surplus buildings of one type cannot make up for a missing one.
 */
#include "CheckedNumber.h"
#include "GHaveEachTypeBuildingsCountObjective.h"

#include "IObjectiveLevelView.h"
#include "LevelDataText.h"
#include "core/IXMLReader.h"

#include <cstdint>

bool GHaveEachTypeBuildingsCountObjective::isComplete(const IObjectiveLevelView& level)
{
	return sum(level) >= target();
}

irr::core::stringw GHaveEachTypeBuildingsCountObjective::getText(const CDictionary&, bool) const
{
	return infoText;
}

irr::core::stringw GHaveEachTypeBuildingsCountObjective::getProgressText(const IObjectiveLevelView& level,
                                                                         const CDictionary&)
{
	return countText(sum(level), target());
}

int GHaveEachTypeBuildingsCountObjective::target() const
{
	// The product is taken in 64 bits and clamped to INT32_MAX, so a huge value times many types
	// does not wrap.
	const std::int64_t total = static_cast<std::int64_t>(buildingTypes.size()) * value;
	return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

int GHaveEachTypeBuildingsCountObjective::sum(const IObjectiveLevelView& level) const
{
	if (buildingTypes.empty())
		return 0;
	irr::core::array<int> counters;
	counters.set_used(buildingTypes.size());
	for (irr::u32 k = 0; k < counters.size(); ++k)
		counters[k] = 0;
	for (irr::u32 i = 0; i < level.getBuildingCount(); ++i)
	{
		const GObjectiveBuilding building = level.getBuilding(i);
		if (mustOwn && !passesOwnership(building))
			continue;
		const GObjectiveRecord* record = countedRecord(building);
		if (!record)
			continue;
		// A building counts toward the first equal type in the list only, and then the search
		// stops.
		for (irr::u32 k = 0; k < buildingTypes.size(); ++k)
		{
			if (buildingTypes[k] != record->name)
				continue;
			// Example: types A and B with value 2, three A buildings and one B give counters 2 and
			// 1, a sum of 3 against a target of 4.
			if (counters[k] < value)
				++counters[k];
			break;
		}
	}
	int total = 0;
	for (irr::u32 k = 0; k < counters.size(); ++k)
		total += counters[k];
	return total;
}

void GHaveEachTypeBuildingsCountObjective::read(IXMLReader* reader)
{
	buildingTypes = parseIdListW(reader->getAttributeValue(L"BuildingTypes"));
	infoText = reader->getAttributeValue(L"InfoStr");
	value = readCountTarget(reader);
	mustOwn = readFlag(reader, L"MustOwn");
	// Without types the target is 0, met before any play.
	if (buildingTypes.empty())
		refuse("Objective without building types", "BuildingTypes");
}
