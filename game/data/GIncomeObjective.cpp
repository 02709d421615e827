/*
 * A goal met when income per day reaches the read money target. Its texts come from the
 * dictionary, with the target shown as a whole number with comma thousands.
 */
#include "CheckedNumber.h"
#include "GIncomeObjective.h"

#include "IObjectiveLevelView.h"
#include "content/CDictionary.h"
#include "core/IXMLReader.h"
#include "core/PropertyText.h"
#include "core/TextUtils.h"

bool GIncomeObjective::isComplete(const IObjectiveLevelView& level)
{
	return value <= level.getIncomePerDay();
}

irr::core::stringw GIncomeObjective::getText(const CDictionary& dictionary, bool full) const
{
	// full picks the longer text key; the target is truncated, not rounded, for display.
	return dictionary.format(full ? "Obj_IncomeFull" : "Obj_Income", formatThousands(truncateToInt(value), L','));
}

irr::core::stringw GIncomeObjective::getProgressText(const IObjectiveLevelView& level, const CDictionary& dictionary)
{
	return moneyProgressText(dictionary, level.getIncomePerDay(), value);
}

void GIncomeObjective::read(IXMLReader* reader)
{
	value = readMoneyTarget(reader);
}
