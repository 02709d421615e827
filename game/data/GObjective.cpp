/*
 * Shared helpers of the objectives: building filters, checked target reading, refusal logging and
 * progress texts. The readers and refuse clear the valid flag instead of failing, so an objective
 * with a bad attribute still loads but is marked invalid.
 */
#include "GObjective.h"

#include "CheckedNumber.h"
#include "GameCodes.h"
#include "IObjectiveLevelView.h"
#include "content/CDictionary.h"
#include "core/ILogger.h"
#include "core/IXMLReader.h"
#include "core/PropertyText.h"
#include "core/TextUtils.h"

#include <cmath>

bool GObjective::passesOwnership(const GObjectiveBuilding& building)
{
	return building.owned && !building.forSale && building.workKind != BuildingWork::WorkerJob &&
	       building.condition == BuildingCondition::Normal;
}

const GObjectiveRecord* GObjective::countedRecord(const GObjectiveBuilding& building)
{
	// A work kind of 2 counts no record; kind 1 counts the previous record and other kinds the
	// current one, and that record must exist with a level above 0.
	if (building.workKind == 2)
		return nullptr;
	const GObjectiveRecord& record = building.workKind == 1 ? building.previous : building.current;
	return record.exists && record.level > 0 ? &record : nullptr;
}

bool GObjective::readFlag(IXMLReader* reader, const wchar_t* name)
{
	// Only the exact text true gives true; True or 1 give false.
	return reader->getAttributeValue(name) == L"true";
}

int GObjective::readCountTarget(IXMLReader* reader)
{
	bool ok = true;
	const int target = readIntAttribute(reader, L"Value", 0, NumberRanges::Goal, &ok);
	// An absent Value is seen here: the reader gives its fallback without a word.
	if (!ok || !isNumberInRange(target, NumberRanges::Goal, "Value"))
		valid = false;
	return target;
}

float GObjective::readMoneyTarget(IXMLReader* reader)
{
	bool ok = true;
	const float target = readFloatAttribute(reader, L"Value", 0.0f, NumberRanges::Goal, &ok);
	if (!ok || !isNumberInRange(target, NumberRanges::Goal, "Value"))
		valid = false;
	return target;
}

void GObjective::refuse(const char* text, const char* name)
{
	getLogger()->log(text, name, 1);
	valid = false;
}

irr::core::stringw GObjective::countText(int count, int target)
{
	// Example: count 3 and target 5 give 3/5.
	irr::core::stringw text = intToStringW(count);
	text += L"/";
	text += intToStringW(target);
	return text;
}

irr::core::stringw GObjective::moneyProgressText(const CDictionary& dictionary, float value, float target)
{
	// The current value is rounded to the nearest whole number, so 1234.5 gives 1235, while the
	// target is truncated.
	irr::core::stringw text =
	    dictionary.format("MoneyDollar", formatThousands(truncateToInt(std::floor(value + 0.5)), L','));
	text += L"/";
	text += dictionary.format("MoneyDollar", formatThousands(truncateToInt(target), L','));
	return text;
}
