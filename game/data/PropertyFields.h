#pragma once

#include "CheckedNumber.h"
#include "core/StringId.h"

#include <irrlicht/irrArray.h>
#include <irrlicht/irrString.h>
#include <irrlicht/vector2d.h>

class CPropertyCollection;
class IXMLReader;

// Reads the Properties element the reader stands on into properties, as CPropertyCollection::readXml does,
// except that a number or vector whose Value text holds no number ("nan", "") is left out with the log line of
// a refused number: its field keeps the default instead of reading as 0. refused, when given, gets their names.
void readCheckedProperties(IXMLReader* reader, CPropertyCollection& properties,
                           irr::core::array<irr::core::stringc>* refused = nullptr);

// Copying the values of a configuration's Properties element into typed fields. An absent property
// leaves the field alone; a number or vector of another value type reads as zero. Numbers pass the gate of
// CheckedNumber.h: one out of its range leaves the field alone too. ok, when given, turns false then.
void takeIntProperty(const CPropertyCollection& properties, const char* name, int& field,
                     NumberRange range = NumberRanges::Amount, bool* ok = nullptr);
void takeFloatProperty(const CPropertyCollection& properties, const char* name, float& field,
                       NumberRange range = NumberRanges::Amount, bool* ok = nullptr);
void takeVector2dProperty(const CPropertyCollection& properties, const char* name, irr::core::vector2df& field,
                          NumberRange range = NumberRanges::Amount);
// Texts and names take the text form of a value of any type.
void takeTextProperty(const CPropertyCollection& properties, const char* name, irr::core::stringc& field);
void takeWideTextProperty(const CPropertyCollection& properties, const char* name, irr::core::stringw& field);
// An empty text is no name: the field becomes the invalid id.
void takeNameProperty(const CPropertyCollection& properties, const char* name, StringId& field);
