/*
 * Met when the level's total workers reach the target Value; its text names the target through the
 * dictionary's Obj_Workers entry and its progress shows current over target.
 */
#include "CheckedNumber.h"
#include "GWorkersObjective.h"

#include "IObjectiveLevelView.h"
#include "content/CDictionary.h"
#include "core/IXMLReader.h"
#include "core/TextUtils.h"

bool GWorkersObjective::isComplete(const IObjectiveLevelView& level)
{
	// Compared anew on each call, so losing workers makes the goal unmet again.
	return level.getTotalWorkers() >= value;
}

irr::core::stringw GWorkersObjective::getText(const CDictionary& dictionary, bool) const
{
	return dictionary.format("Obj_Workers", intToStringW(value));
}

irr::core::stringw GWorkersObjective::getProgressText(const IObjectiveLevelView& level, const CDictionary&)
{
	return countText(level.getTotalWorkers(), value);
}

void GWorkersObjective::read(IXMLReader* reader)
{
	value = readCountTarget(reader);
}
