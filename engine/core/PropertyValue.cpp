/*
 * Reads typed values out of property data and wraps plain values in new property data. Each reader
 * accepts only a value whose typeId matches its own type and otherwise returns a zero value, so
 * callers never need a null or type check.
 */
#include "PropertyValue.h"

#include "core/CPropertyDataBool.h"
#include "core/CPropertyDataColor.h"
#include "core/CPropertyDataFloat.h"
#include "core/CPropertyDataInt.h"
#include "core/CPropertyDataString.h"
#include "core/CPropertyDataVector2d.h"
#include "core/CPropertyDataVector3d.h"

using namespace irr;

namespace
{
template <class T> const T* valueOfType(const IPropertyData* value, int typeId)
{
	// The typeId test comes before the static_cast, so a null or differently typed value yields
	// null instead of being read through the wrong class.
	return value && value->typeId() == typeId ? static_cast<const T*>(value) : nullptr;
}
} // namespace

bool propertyAsBool(const IPropertyData* value)
{
	const auto* v = valueOfType<CPropertyDataBool>(value, PROPERTY_BOOL);
	// A stored false, a null and a value of another type all read as false.
	return v && v->getValue();
}

int propertyAsInt(const IPropertyData* value)
{
	const auto* v = valueOfType<CPropertyDataInt>(value, PROPERTY_INT);
	return v ? v->getValue() : 0;
}

float propertyAsFloat(const IPropertyData* value)
{
	// Number types are not converted: an int value holding 3 read here gives 0.0f, not 3.0f.
	const auto* v = valueOfType<CPropertyDataFloat>(value, PROPERTY_FLOAT);
	return v ? v->getValue() : 0.0f;
}

video::SColor propertyAsColor(const IPropertyData* value)
{
	const auto* v = valueOfType<CPropertyDataColor>(value, PROPERTY_COLOR);
	// SColor(0) has every channel at zero, alpha included.
	return v ? v->getValue() : video::SColor(0);
}

core::vector2df propertyAsVector2d(const IPropertyData* value)
{
	const auto* v = valueOfType<CPropertyDataVector2d>(value, PROPERTY_VECTOR2D);
	return v ? v->getValue() : core::vector2df(0.0f, 0.0f);
}

core::vector3df propertyAsVector3d(const IPropertyData* value)
{
	const auto* v = valueOfType<CPropertyDataVector3d>(value, PROPERTY_VECTOR3D);
	return v ? v->getValue() : core::vector3df(0.0f, 0.0f, 0.0f);
}

core::stringc propertyAsText(const IPropertyData* value)
{
	// The only reader without a type check: any type gives its own toString text.
	return value ? value->toString() : core::stringc();
}

SmartPointer<IPropertyData> makeBoolValue(bool value)
{
	// Each maker allocates a fresh value, so two calls never share one.
	return SmartPointer<IPropertyData>(new CPropertyDataBool(value));
}

SmartPointer<IPropertyData> makeIntValue(int value)
{
	return SmartPointer<IPropertyData>(new CPropertyDataInt(value));
}

SmartPointer<IPropertyData> makeFloatValue(float value)
{
	return SmartPointer<IPropertyData>(new CPropertyDataFloat(value));
}

SmartPointer<IPropertyData> makeColorValue(video::SColor value)
{
	return SmartPointer<IPropertyData>(new CPropertyDataColor(value));
}

SmartPointer<IPropertyData> makeVector2dValue(const core::vector2df& value)
{
	return SmartPointer<IPropertyData>(new CPropertyDataVector2d(value));
}

SmartPointer<IPropertyData> makeVector3dValue(const core::vector3df& value)
{
	return SmartPointer<IPropertyData>(new CPropertyDataVector3d(value));
}

SmartPointer<IPropertyData> makeStringValue(const core::stringc& value)
{
	return SmartPointer<IPropertyData>(new CPropertyDataString(value));
}
