/*
 * Reads a level modifier's Value and creates modifiers by type name. Three tables map each
 * accepted name to a member of GLevelModifierValues: float fields for multiplying and adding
 * modifiers, and bool fields for flag modifiers. createLevelModifier gives the matching member
 * pointer to the new modifier, so each modifier is bound to one field.
 */
#include "CheckedNumber.h"
#include "GLevelModifier.h"

#include "GAddingModifier.h"
#include "GFlagModifier.h"
#include "GMultiplyingModifier.h"
#include "core/IXMLReader.h"

void GLevelModifier::read(IXMLReader* reader)
{
	static const irr::core::stringw valueAttribute(L"Value");
	if (!reader)
		return;
	// An absent or empty Value takes getMissingValue; a present text goes through the checked
	// reader with the same fallback.
	if (reader->getAttributeValue(valueAttribute).empty())
		value = getMissingValue();
	else
		value = readFloatAttribute(reader, valueAttribute.c_str(), getMissingValue());
}

namespace
{
template <class Field> struct ModifierType
{
	const wchar_t* name;
	// A pointer to member, so one table row names a field of any GLevelModifierValues object.
	Field GLevelModifierValues::*field;
};

using FactorType = ModifierType<float>;
using FlagType = ModifierType<bool>;

const FactorType multiplyingTypes[] = {
    {L"MaterialDeliveryTimeM", &GLevelModifierValues::materialDeliveryTimeM},
    {L"WorkerDeliveryTimeM", &GLevelModifierValues::workerDeliveryTimeM},
    {L"MaterialPriceM", &GLevelModifierValues::materialPriceM},
    {L"WorkerPriceM", &GLevelModifierValues::workerPriceM},
    {L"BuildTimeM", &GLevelModifierValues::buildTimeM},
    {L"GuestsCountM", &GLevelModifierValues::guestsCountM},
};

const FactorType addingTypes[] = {
    {L"WorkersCostA", &GLevelModifierValues::workersCostA},
    {L"PyramidIncomeBonus", &GLevelModifierValues::pyramidIncomeBonus},
    {L"StationIncomeBonus1", &GLevelModifierValues::stationIncomeBonus1},
    {L"StationIncomeBonus2", &GLevelModifierValues::stationIncomeBonus2},
    {L"AquaParkIncomeBonus", &GLevelModifierValues::aquaParkIncomeBonus},
    {L"PRIncomeBonus", &GLevelModifierValues::prIncomeBonus},
    {L"BuyNotForSaleBuildingPriceBonus", &GLevelModifierValues::buyNotForSaleBuildingPriceBonus},
    {L"BuyBuildingPriceDiscount", &GLevelModifierValues::buyBuildingPriceDiscount},
    {L"OwnedBuildingPriceBonus", &GLevelModifierValues::ownedBuildingPriceBonus},
};

const FlagType flagTypes[] = {
    {L"CanReceiveMoneyLetters", &GLevelModifierValues::canReceiveMoneyLetters},
    {L"CanBuildingsBroke", &GLevelModifierValues::canBuildingsBroke},
};
} // namespace

GLevelModifier* createLevelModifier(const irr::core::stringw& typeName)
{
	// The tables are searched in order: multiplying, then adding, then flags. An unknown name
	// gives nullptr, and each match gives a newly allocated modifier.
	for (const FactorType& type : multiplyingTypes)
		if (typeName == type.name)
			return new GMultiplyingModifier(type.field);
	for (const FactorType& type : addingTypes)
		if (typeName == type.name)
			return new GAddingModifier(type.field);
	for (const FlagType& type : flagTypes)
		if (typeName == type.name)
			return new GFlagModifier(type.field);
	return nullptr;
}
