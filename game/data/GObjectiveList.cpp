/*
 * Turns the Objective elements of an Objectives list into goal objects. A name table maps each
 * Type text to a factory; createObjective looks the type up, and load builds one objective per
 * element, lets it read its own attributes and keeps it only when it stays valid. Elements of an
 * unknown type are dropped without a log line, while those that refused a number are dropped with
 * one.
 */
#include "GObjectiveList.h"

#include "ConfigReading.h"
#include "GGuestsCountObjective.h"
#include "GHaveConcurrentFeaturesObjective.h"
#include "GHaveEachTypeBuildingsCountObjective.h"
#include "GHaveTypedBuildingsCountObjective.h"
#include "GIncomeObjective.h"
#include "GMoneyObjective.h"
#include "GTypedHistoryActionsCountObjective.h"
#include "GWorkersObjective.h"
#include "core/ILogger.h"
#include "core/IXMLReader.h"

namespace
{
// One factory per objective class, so the table can hold plain function pointers of a single
// signature.
template <class T> SmartPointer<GObjective> make()
{
	return SmartPointer<GObjective>(new T());
}

struct ObjectiveType
{
	const wchar_t* name;
	SmartPointer<GObjective> (*create)();
};

const ObjectiveType objectiveTypes[] = {
    {L"Money", &make<GMoneyObjective>},
    {L"Income", &make<GIncomeObjective>},
    {L"Workers", &make<GWorkersObjective>},
    {L"GuestsCount", &make<GGuestsCountObjective>},
    {L"HaveTypedBuildingsCount", &make<GHaveTypedBuildingsCountObjective>},
    {L"HaveEachTypeBuildingsCount", &make<GHaveEachTypeBuildingsCountObjective>},
    {L"TypedHistoryActionsCount", &make<GTypedHistoryActionsCountObjective>},
    {L"HaveConcurrentFeatures", &make<GHaveConcurrentFeaturesObjective>},
};
} // namespace

// A linear search over the table; an unknown or empty type name gives null.
SmartPointer<GObjective> createObjective(const irr::core::stringw& typeName)
{
	for (const ObjectiveType& type : objectiveTypes)
		if (typeName == type.name)
			return type.create();
	return nullptr;
}

GObjectiveList::GObjectiveList() = default;

GObjectiveList::~GObjectiveList() = default;

void GObjectiveList::load(IXMLReader* reader)
{
	// Cleared first, so an absent or empty list leaves no objectives from an earlier load.
	objectives.clear();
	if (!reader || reader->isEmptyElement())
		return;
	const auto readObjective = [&]()
	{
		SmartPointer<GObjective> objective = createObjective(reader->getAttributeValue(L"Type"));
		// An unknown Type is skipped silently and the reading goes on with the next element.
		if (!objective)
			return;
		objective->read(reader);
		// read turns valid false when it refuses a number; such an objective is logged and never
		// joins the list.
		if (!objective->isValid())
		{
			getLogger()->log("Objective with a number out of range skipped", 1);
			return;
		}
		objectives.push_back(objective);
	};
	readListItems(reader, L"Objectives", L"Objective", readObjective);
}
