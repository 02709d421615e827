/*
 * A goal met when enough building-and-feature pairs are served at the same moment by distinct
 * buildings. read pairs the BuildingTypes list with the FeatureIndices list position by position
 * and cuts both to the shorter length. count then matches each pair to its own building.
 * isComplete latches: once the count reaches the pair count, the goal stays met even if the
 * buildings later stop serving.
 */
#include "GHaveConcurrentFeaturesObjective.h"

#include "CheckedNumber.h"
#include "GameCodes.h"
#include "IObjectiveLevelView.h"
#include "LevelDataText.h"
#include "core/IXMLReader.h"

#include <vector>

namespace
{
// The building can run a feature of the paired type: owned, in use, normal, built.
bool canServePair(const GObjectiveBuilding& building, StringId type, int featureIndex)
{
	if (!building.owned || building.forSale || building.workKind == BuildingWork::Demolition ||
	    building.workKind == BuildingWork::WorkerJob || building.condition != BuildingCondition::Normal)
		return false;
	// While the work kind is Build, the previous record is checked, otherwise the current one.
	const GObjectiveRecord& record = building.workKind == BuildingWork::Build ? building.previous : building.current;
	if (!record.exists || record.level <= 0 || record.name != type)
		return false;
	// Only a feature state of exactly 1 serves, and an index outside the state list serves
	// nothing.
	return featureIndex >= 0 && static_cast<irr::u32>(featureIndex) < building.featureStates.size() &&
	       building.featureStates[static_cast<irr::u32>(featureIndex)] == 1;
}
} // namespace

bool GHaveConcurrentFeaturesObjective::isComplete(const IObjectiveLevelView& level)
{
	if (!latch && count(level) >= getPairCount())
		latch = true;
	return latch;
}

irr::core::stringw GHaveConcurrentFeaturesObjective::getText(const CDictionary&, bool) const
{
	return infoText;
}

irr::core::stringw GHaveConcurrentFeaturesObjective::getProgressText(const IObjectiveLevelView& level,
                                                                     const CDictionary&)
{
	return countText(count(level), getPairCount());
}

int GHaveConcurrentFeaturesObjective::count(const IObjectiveLevelView& level) const
{
	const irr::u32 buildingCount = level.getBuildingCount();
	std::vector<GObjectiveBuilding> buildings;
	buildings.reserve(buildingCount);
	for (irr::u32 i = 0; i < buildingCount; ++i)
		buildings.push_back(level.getBuilding(i));
	std::vector<bool> used(buildingCount, false);
	int counted = 0;
	// Each pair, in list order, takes the first unused building that can serve it, and a used
	// building is never taken again. With pairs (A,0) and (A,0) and two A buildings whose feature
	// 0 is at 1, both pairs count, giving 2.
	for (irr::u32 k = 0; k < buildingTypes.size(); ++k)
		for (irr::u32 i = 0; i < buildingCount; ++i)
		{
			if (used[i] || !canServePair(buildings[i], buildingTypes[k], featureIndices[k]))
				continue;
			used[i] = true;
			++counted;
			break;
		}
	return counted;
}

void GHaveConcurrentFeaturesObjective::read(IXMLReader* reader)
{
	buildingTypes = parseIdListW(reader->getAttributeValue(L"BuildingTypes"));
	featureIndices = parseIntListW(reader->getAttributeValue(L"FeatureIndices").c_str());
	infoText = reader->getAttributeValue(L"InfoStr");
	const irr::u32 pairs = buildingTypes.size() < featureIndices.size() ? buildingTypes.size() : featureIndices.size();
	buildingTypes.set_used(pairs);
	featureIndices.set_used(pairs);
	// Indices that are no numbers would be skipped, and no pair at all is a goal met before any play.
	const irr::core::stringw& indices = reader->getAttributeValue(L"FeatureIndices");
	// The written count is the number of semicolons plus one, so a text like 1;2;x gives 3 and is
	// checked against that count.
	int written = 1;
	for (irr::u32 i = 0; i < indices.size(); ++i)
		written += indices[i] == L';' ? 1 : 0;
	if (!holdsNumbers(indices.c_str(), written))
		refuse(RefusedNumberLine, "FeatureIndices");
	else if (pairs == 0)
		refuse("Objective without building types", "BuildingTypes");
}
