/*
 * Reads a Properties element into a CPropertyCollection, checking that numeric values hold
 * numbers, and copies single properties into typed fields with range checks. readCheckedProperties
 * fills the collection first; the take functions then pull each named property into its field,
 * leaving the field alone when the property is absent.
 */
#include "PropertyFields.h"

#include "LevelDataText.h"
#include "core/CPropertyCollection.h"
#include "core/CPropertyDataVector2d.h"
#include "core/IXMLReader.h"
#include "core/PropertyTypeRegistry.h"
#include "core/TextUtils.h"

namespace
{
template <class T> void takeChecked(double value, T& field, NumberRange range, const char* name, bool* ok)
{
	// The value is checked as a double before the cast, so one out of range never reaches the
	// field; ok is only ever turned false, so one flag can gather several calls.
	if (isNumberInRange(value, range, name))
		field = static_cast<T>(value);
	else if (ok)
		*ok = false;
}

// The numbers a value of that type is written as; 0 for any other type.
int numberCount(const IPropertyData& value)
{
	// A vector needs one number per component; types with no numbers, such as texts, get no number
	// check.
	switch (value.typeId())
	{
	case PROPERTY_INT:
	case PROPERTY_FLOAT:
		return 1;
	case PROPERTY_VECTOR2D:
		return 2;
	case PROPERTY_VECTOR3D:
		return 3;
	default:
		return 0;
	}
}

} // namespace

void readCheckedProperties(IXMLReader* reader, CPropertyCollection& properties,
                           irr::core::array<irr::core::stringc>* refused)
{
	static const irr::core::stringw nameAttribute(L"Name");
	static const irr::core::stringw valueAttribute(L"Value");
	properties.clear();
	if (!reader || reader->isEmptyElement())
		return;
	// Copied, since the node name changes as the reader moves; the loop ends at this element's end
	// tag.
	const irr::core::stringw listName = reader->getNodeName();
	while (reader->read())
	{
		const int type = reader->getNodeType();
		if (type == XML_NODE_ELEMENT_END && reader->getNodeName() == listName)
			return;
		if (type != XML_NODE_ELEMENT)
			continue;
		const irr::core::stringw name = reader->getAttributeValue(nameAttribute);
		// The element's own name chooses the property type; a name the registry does not know
		// gives null and no number check.
		SmartPointer<IPropertyData> value =
		    PropertyTypeRegistry::instance()->create(reader->getNodeName(), properties.getContentManager());
		const int numbers = value ? numberCount(*value) : 0;
		if (numbers > 0 && !holdsNumbers(reader->getAttributeValue(valueAttribute).c_str(), numbers))
		{
			refuseNumber(narrow(name).c_str());
			if (refused)
				refused->push_back(narrow(name));
			// The refused element is read through to its end tag, so its content is not taken as
			// further properties of the list.
			skipElement(reader);
			continue;
		}
		// Added first, while the reader still stands on the element, as the collection's own reading does.
		if (!name.empty())
			properties.add(narrow(name), value);
		// A nameless property is still read, moving the reader past it, but is not kept.
		if (value)
			value->readXml(*reader);
	}
}

void takeIntProperty(const CPropertyCollection& properties, const char* name, int& field, NumberRange range, bool* ok)
{
	// indexOf is tested first, so an absent property leaves the field alone instead of reading as
	// 0.
	if (properties.indexOf(name) >= 0)
		takeChecked(properties.getInt(name), field, range, name, ok);
}

void takeFloatProperty(const CPropertyCollection& properties, const char* name, float& field, NumberRange range,
                       bool* ok)
{
	if (properties.indexOf(name) >= 0)
		takeChecked(properties.getFloat(name), field, range, name, ok);
}

void takeVector2dProperty(const CPropertyCollection& properties, const char* name, irr::core::vector2df& field,
                          NumberRange range)
{
	if (properties.indexOf(name) < 0)
		return;
	const SmartPointer<IPropertyData> value = properties.get(name);
	// Only a true vector2d gives its value; any other type reads as 0;0, which is then checked
	// like any read pair.
	const CPropertyDataVector2d* vector = value && value->typeId() == PROPERTY_VECTOR2D
	                                          ? static_cast<const CPropertyDataVector2d*>(value.get())
	                                          : nullptr;
	const irr::core::vector2df read = vector ? vector->getValue() : irr::core::vector2df(0.0f, 0.0f);
	// Both components must pass: one out of range keeps the whole field as it was.
	if (isNumberInRange(read.X, range, name) && isNumberInRange(read.Y, range, name))
		field = read;
}

void takeTextProperty(const CPropertyCollection& properties, const char* name, irr::core::stringc& field)
{
	if (properties.indexOf(name) >= 0)
		field = properties.getString(name);
}

void takeWideTextProperty(const CPropertyCollection& properties, const char* name, irr::core::stringw& field)
{
	if (properties.indexOf(name) < 0)
		return;
	const SmartPointer<IPropertyData> value = properties.get(name);
	// toStringW gives the text form of a value of any type; a null value gives an empty text.
	field = value ? value->toStringW() : irr::core::stringw();
}

void takeNameProperty(const CPropertyCollection& properties, const char* name, StringId& field)
{
	if (properties.indexOf(name) < 0)
		return;
	const irr::core::stringc text = properties.getString(name);
	field = text.empty() ? StringId() : internStringId(text);
}
