/*
 * Builds one building-level record from a Building element, and answers the costs and counts that
 * depend on a level's modifiers. read walks the element's children: Properties pass through the
 * checked property reader and then readProperties, LevelModifiers load into a new shared list, and
 * each ActiveFeature appends a feature. A Cost that is refused or not above 0 sets costRefused,
 * and read then clears the name so the level is left out. The worker and guest getters apply
 * modifier values, with guards that keep the float-to-int conversion in range.
 */
#include "GBuildingType.h"

#include "GLevelConfiguration.h"
#include "GLevelModifierValues.h"
#include "GameCodes.h"
#include "PropertyFields.h"
#include "core/CPropertyCollection.h"
#include "core/ILogger.h"
#include "core/IXMLReader.h"

#include <cmath>
#include <limits>

void GBuildingType::read(IXMLReader* reader)
{
	static const irr::core::stringw buildingElement(L"Building");
	static const irr::core::stringw propertiesElement(L"Properties");
	static const irr::core::stringw modifiersElement(L"LevelModifiers");
	static const irr::core::stringw featureElement(L"ActiveFeature");
	// Only the modifiers, the features and the refused flag are reset here; property fields that
	// are absent on a reread keep their earlier values.
	levelModifiers = nullptr;
	features.clear();
	costRefused = false;
	if (reader && !reader->isEmptyElement())
	{
		while (reader->read())
		{
			const int nodeType = reader->getNodeType();
			if (nodeType == XML_NODE_ELEMENT_END && reader->getNodeName() == buildingElement)
				break;
			if (nodeType != XML_NODE_ELEMENT)
				continue;
			const irr::core::stringw& element = reader->getNodeName();
			if (element == propertiesElement)
			{
				SmartPointer<CPropertyCollection> properties(new CPropertyCollection());
				irr::core::array<irr::core::stringc> refused;
				// Of the refused names, only Cost matters to this record: it marks the record to
				// be left out.
				readCheckedProperties(reader, *properties, &refused);
				for (irr::u32 i = 0; i < refused.size(); ++i)
					costRefused = costRefused || refused[i] == "Cost";
				readProperties(*properties);
			}
			else if (element == modifiersElement)
			{
				levelModifiers.reset(new GLevelModifierList());
				levelModifiers->load(reader);
			}
			else if (element == featureElement)
			{
				features.emplace_back();
				features.back().read(reader);
			}
		}
	}
	// A boosted area written as 0;0, or left out, takes the plain serve area: ServeArea 300;200
	// with no boosted area gives 300;200 for both.
	if (boostedServeArea.X == 0.0f && boostedServeArea.Y == 0.0f)
		boostedServeArea = serveArea;
	// A building (not the empty place) whose written price was refused or is not above 0 would be built for
	// nothing: the record is left out, as a nameless one is.
	if (level > 0 && costRefused && !name.isEmpty())
	{
		getLogger()->log("Building without a valid Cost left out", getStringById(name).c_str(), 1);
		name = StringId();
	}
}

void GBuildingType::readProperties(const CPropertyCollection& p)
{
	takeTextProperty(p, "DisplayName", displayName);
	takeWideTextProperty(p, "Description", description);
	takeWideTextProperty(p, "FullDescription", fullDescription);
	takeFloatProperty(p, "PreviewScale", previewScale);
	takeNameProperty(p, "BuiltSoundCueName", builtSoundCueName);
	takeNameProperty(p, "SelectedSoundCueName", selectedSoundCueName);
	takeNameProperty(p, "Name", name);
	takeNameProperty(p, "NextLevelName", nextLevelName);
	takeIntProperty(p, "Level", level);
	takeIntProperty(p, "Type", type);
	takeNameProperty(p, "ButtonTemplate", buttonTemplate);
	takeFloatProperty(p, "BuildTime", buildTime);
	takeFloatProperty(p, "RepairTime", repairTime);
	takeFloatProperty(p, "DestroyTime", destroyTime);
	takeIntProperty(p, "ProvidedService", providedService);
	// Any service other than a delivery or catering request becomes none (0).
	if (providedService != BuildingCondition::DeliveryRequest && providedService != BuildingCondition::CateringRequest)
		providedService = 0;
	takeVector2dProperty(p, "ServeArea", serveArea);
	takeVector2dProperty(p, "BoostedServeArea", boostedServeArea);
	takeFloatProperty(p, "ServeAreaIncomeBonus", serveAreaIncomeBonus);
	takeFloatProperty(p, "ServeTime", serveTime);
	takeFloatProperty(p, "ServeIncome", serveIncome);
	takeFloatProperty(p, "ServeBoostedIncome", serveBoostedIncome);
	takeFloatProperty(p, "Income", income);
	takeFloatProperty(p, "SellPrice", sellPrice);
	// costRead turns false only when the checked read refuses Cost. An absent Cost leaves the
	// default price of 0 and marks nothing.
	bool costRead = true;
	takeFloatProperty(p, "Cost", cost, NumberRanges::Amount, &costRead);
	// costRefused is only ever set here, never cleared, so a refusal already found among the
	// refused names still stands. The !(cost > 0) test also catches NaN.
	if (p.indexOf("Cost") >= 0 && !costRead)
		costRefused = true;
	else if (p.indexOf("Cost") >= 0 && !(cost > 0.0f))
	{
		// Of another type (read as 0) or not above 0: a price of nothing.
		refuseNumber("Cost");
		costRefused = true;
	}
	takeFloatProperty(p, "BrokenServeAreaIncomeBonus", brokenServeAreaIncomeBonus);
	takeFloatProperty(p, "BuildMaterialsCost", buildMaterialsCost);
	takeIntProperty(p, "BuildWorkersCost", buildWorkersCost);
	takeFloatProperty(p, "RepairMaterialsCost", repairMaterialsCost);
	takeIntProperty(p, "RepairWorkersCost", repairWorkersCost);
	takeIntProperty(p, "DestroyWorkersCost", destroyWorkersCost);
	takeIntProperty(p, "GuestsCount", guestsCount);
}

const GBuildingFeature* GBuildingType::getFeature(int index) const
{
	// The index is compared as an int, so a negative index gives null rather than wrapping to a
	// huge size_t.
	if (index < 0 || index >= getFeatureCount())
		return nullptr;
	return &features[static_cast<size_t>(index)];
}

float GBuildingType::getBuildMaterialsCost(const GLevelConfiguration*) const
{
	return buildMaterialsCost;
}

float GBuildingType::getRepairMaterialsCost(const GLevelConfiguration*) const
{
	return repairMaterialsCost;
}

int GBuildingType::getRepairWorkersCost(const GLevelModifierValues*) const
{
	return repairWorkersCost;
}

namespace
{
// The worker cost less the WorkersCostA sum, at least one worker.
int lowerWorkersCost(int cost, const GLevelModifierValues* modifiers)
{
	if (!modifiers)
		return cost;
	// For example, cost 3 with a WorkersCostA sum of 5 gives -2, which is raised to 1; a sum of
	// 1.5 gives 1.5, which is truncated to 1.
	const float lowered = static_cast<float>(cost) - modifiers->workersCostA;
	// Also keeps a huge or undefined result out of the integer conversion.
	if (!(lowered >= 1.0f))
		return 1;
	// 2147483520 is the last float below 2^31, so from there up the result is capped at the int
	// maximum instead of cast.
	if (lowered >= 2147483520.0f)
		return std::numeric_limits<int>::max();
	return static_cast<int>(lowered);
}
} // namespace

int GBuildingType::getBuildWorkersCost(const GLevelModifierValues* modifiers) const
{
	return lowerWorkersCost(buildWorkersCost, modifiers);
}

int GBuildingType::getDestroyWorkersCost(const GLevelModifierValues* modifiers) const
{
	return lowerWorkersCost(destroyWorkersCost, modifiers);
}

int GBuildingType::getGuestsCount(const GLevelModifierValues* modifiers) const
{
	// Only hotels are scaled; other kinds, or no modifier values, give the written count.
	if (!modifiers || type != BuildingKind::Hotel)
		return guestsCount;
	const float factor = modifiers->guestsCountM;
	// Rounds half up in double: a factor of 1.5 with 5 guests gives 7.5, and adding 0.5 then
	// flooring gives 8.
	const double guests = std::floor(static_cast<double>(factor) * guestsCount + 0.5);
	// A factor that is out of all proportion leaves the guests as they are rather than overflow.
	if (!(guests >= -2147483648.0 && guests <= 2147483647.0))
		return guestsCount;
	return static_cast<int>(guests);
}

float GBuildingType::getServeAreaIncomeBonus(int workKind, int condition) const
{
	if (workKind != BuildingWork::None)
		return 0.0f;
	return condition != BuildingCondition::Normal ? brokenServeAreaIncomeBonus : serveAreaIncomeBonus;
}
