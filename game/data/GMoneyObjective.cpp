/*
 * A goal met when the level's money reaches the read target, shown with its InfoStr text and money
 * progress.
 */
#include "CheckedNumber.h"
#include "GMoneyObjective.h"

#include "IObjectiveLevelView.h"
#include "core/IXMLReader.h"

bool GMoneyObjective::isComplete(const IObjectiveLevelView& level)
{
	return value <= level.getMoney();
}

irr::core::stringw GMoneyObjective::getText(const CDictionary&, bool) const
{
	return infoText;
}

irr::core::stringw GMoneyObjective::getProgressText(const IObjectiveLevelView& level, const CDictionary& dictionary)
{
	return moneyProgressText(dictionary, level.getMoney(), value);
}

void GMoneyObjective::read(IXMLReader* reader)
{
	value = readMoneyTarget(reader);
	// readMoneyTarget clears valid when Value is missing or out of range.
	infoText = reader->getAttributeValue(L"InfoStr");
}
