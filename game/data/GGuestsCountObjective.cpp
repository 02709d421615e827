/*
 * A goal met once the level's guest count reaches the read target; its text comes from the
 * dictionary, and its progress reads as count over target.
 */
#include "CheckedNumber.h"
#include "GGuestsCountObjective.h"

#include "IObjectiveLevelView.h"
#include "content/CDictionary.h"
#include "core/IXMLReader.h"
#include "core/TextUtils.h"

bool GGuestsCountObjective::isComplete(const IObjectiveLevelView& level)
{
	// Reaching the target exactly already counts: 10 guests meet a target of 10.
	return level.getGuests() >= value;
}

irr::core::stringw GGuestsCountObjective::getText(const CDictionary& dictionary, bool) const
{
	return dictionary.format("Obj_HaveGuests", intToStringW(value));
}

irr::core::stringw GGuestsCountObjective::getProgressText(const IObjectiveLevelView& level, const CDictionary&)
{
	return countText(level.getGuests(), value);
}

void GGuestsCountObjective::read(IXMLReader* reader)
{
	value = readCountTarget(reader);
}
