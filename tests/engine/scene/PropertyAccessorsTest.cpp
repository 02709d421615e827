/*
 * Tests the accessors that expose an IPropertyOwner's members by name through its property table.
 * Sample registers one field of each value kind with fieldProperty and a C-string label with
 * accessorProperty. The tests set each property by name three ways: with a value of its own type,
 * with a value of another type, and with null. Each time they read it back through
 * getPropertyByName and check its type, equality or text. BareFont is a CFont with an empty
 * ContentRef and a no-op load, so a font can exist without content.
 */
#include "audio/CPropertyDataSound.h"
#include "audio/ISound.h"
#include "content/AtlasTexture.h"
#include "content/CFont.h"
#include "content/CPropertyDataAtlasTexture.h"
#include "content/CPropertyDataFont.h"
#include "core/CPropertyDataRect.h"
#include "core/CPropertyDataStringWArray.h"
#include "core/PropertyMakers.h"
#include "scene/IPropertyOwner.h"
#include "scene/PropertyAccessors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using irr::core::stringc;
using irr::core::stringw;

namespace
{
class BareFont : public CFont
{
public:
	BareFont() : CFont(ContentRef()) {}
	void load(IXMLReader*) override {}
};

// One field of every value kind, and a label reached through accessors that take a C string.
class Sample : public IPropertyOwner
{
public:
	// Built once, on the first call, by appending Sample's descriptors to the root table. The same
	// table object is then returned to every Sample.
	const PropertyTable& propertyTable() const override
	{
		static const PropertyTable table = appendPropertyDescriptors(
		    rootPropertyTable(),
		    {
		        fieldProperty<&Sample::flag>("Flag"),
		        fieldProperty<&Sample::count>("Count"),
		        fieldProperty<&Sample::weight>("Weight"),
		        fieldProperty<&Sample::tint>("Tint"),
		        fieldProperty<&Sample::size>("Size"),
		        fieldProperty<&Sample::position>("Position"),
		        fieldProperty<&Sample::area>("Area"),
		        fieldProperty<&Sample::text>("Text"),
		        fieldProperty<&Sample::wideText>("WideText"),
		        fieldProperty<&Sample::lines>("Lines"),
		        fieldProperty<&Sample::name>("Name"),
		        fieldProperty<&Sample::frame>("Frame"),
		        fieldProperty<&Sample::font>("Font"),
		        fieldProperty<&Sample::sound>("Sound"),
		        accessorProperty<&Sample::setLabel, &Sample::getLabel>("Label"),
		    });
		return table;
	}

	// The label is copied into label, so the caller's string need not outlive the call. getLabel's
	// pointer stays valid until the label changes.
	void setLabel(const char* value) { label = value; }
	const char* getLabel() const { return label.c_str(); }

	// Every field starts at a zero or empty value, which the tests compare against after a null or
	// mismatched value is set.
	bool flag = false;
	int count = 0;
	float weight = 0.0f;
	irr::video::SColor tint{0};
	irr::core::vector2df size;
	irr::core::vector3df position;
	irr::core::rectf area{0.0f, 0.0f, 0.0f, 0.0f};
	stringc text;
	stringw wideText;
	irr::core::array<stringw> lines;
	StringId name;
	AtlasTexture* frame = nullptr;
	CFont* font = nullptr;
	ISound* sound = nullptr;
	stringc label;
};

irr::core::array<stringw> twoLines()
{
	irr::core::array<stringw> lines;
	lines.push_back(L"one");
	lines.push_back(L"two");
	return lines;
}
} // namespace

// Each kind hands back what it was given, as a value of its own type; a value of another type or
// none at all reads as zero (text kinds read the text of any value).
TEST(PropertyAccessors, EachKindKeepsItsValueAndReadsOthersAsZero)
{
	// The atlas texture and font are held here so the property values built from them point to
	// live objects during the loop.
	SmartPointer<AtlasTexture> frame(new AtlasTexture(ContentRef(), nullptr, {0, 0, 1, 1}, {0, 0}, {0, 0}));
	SmartPointer<CFont> font(new BareFont);
	struct Case
	{
		const char* name;
		SmartPointer<IPropertyData> value;
		int typeId;
		// For example, Count set from the float 3.0 reads "0", while Text set from the int 12
		// reads "12".
		SmartPointer<IPropertyData> other; // a value of another type
		std::string otherText;             // the text the owner then holds
	};
	const std::vector<Case> cases = {
	    {"Flag", makeBoolValue(true), PROPERTY_BOOL, makeIntValue(1), "false"},
	    {"Count", makeIntValue(-7), PROPERTY_INT, makeFloatValue(3.0f), "0"},
	    {"Weight", makeFloatValue(2.5f), PROPERTY_FLOAT, makeIntValue(2), makeFloatValue(0.0f)->toString().c_str()},
	    {"Tint", makeColorValue(irr::video::SColor(0x80FF0000)), PROPERTY_COLOR, makeIntValue(5), "00000000"},
	    {"Size", makeVector2dValue({3, 4}), PROPERTY_VECTOR2D, makeVector3dValue({3, 4, 5}),
	     makeVector2dValue({0, 0})->toString().c_str()},
	    {"Position", makeVector3dValue({1, 2, 3}), PROPERTY_VECTOR3D, makeVector2dValue({1, 2}),
	     makeVector3dValue({0, 0, 0})->toString().c_str()},
	    {"Area", new CPropertyDataRect({1, 2, 3, 4}), PROPERTY_RECT, makeVector2dValue({1, 2}),
	     CPropertyDataRect().toString().c_str()},
	    {"Text", makeStringValue("abc"), PROPERTY_STRING, makeIntValue(12), "12"},
	    {"WideText", makeStringWProperty(L"wide"), PROPERTY_STRINGW, makeIntValue(12), "12"},
	    {"Lines", new CPropertyDataStringWArray(twoLines()), PROPERTY_STRINGW_ARRAY, makeStringValue("one"),
	     CPropertyDataStringWArray(irr::core::array<stringw>()).toString().c_str()},
	    {"Name", makeStringValue("hero"), PROPERTY_STRING, makeIntValue(3), "3"},
	    {"Frame", makeAtlasTextureProperty(frame.get()), PROPERTY_ATLAS_TEXTURE, makeStringValue("x"), ""},
	    {"Font", new CPropertyDataFont(font.get()), PROPERTY_FONT, makeAtlasTextureProperty(frame.get()), ""},
	    {"Sound", new CPropertyDataSound(static_cast<ISound*>(nullptr)), PROPERTY_SOUND, makeStringValue("x"), ""},
	    {"Label", makeStringValue("tag"), PROPERTY_STRING, makeBoolValue(true), "true"},
	};
	Sample sample;
	// There is one case per table entry, so the loop covers every registered property.
	ASSERT_EQ(sample.propertyTable().size(), cases.size());
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A value of the property's own type must come back with the same type id and compare
		// equal to what was set.
		ASSERT_TRUE(sample.setPropertyByName(c.name, c.value));
		SmartPointer<IPropertyData> got = sample.getPropertyByName(c.name);
		ASSERT_TRUE(got);
		EXPECT_EQ(got->typeId(), c.typeId);
		EXPECT_TRUE(got->equals(*c.value));

		// A value of another type is accepted, and the owner's text then matches otherText: zero
		// for numeric and object kinds, the other value's text for text kinds.
		ASSERT_TRUE(sample.setPropertyByName(c.name, c.other));
		EXPECT_EQ(std::string(sample.getPropertyByName(c.name)->toString().c_str()), c.otherText);
		// Setting null is also accepted, and the getter still reports the property's own type.
		ASSERT_TRUE(sample.setPropertyByName(c.name, SmartPointer<IPropertyData>()));
		EXPECT_EQ(sample.getPropertyByName(c.name)->typeId(), c.typeId);
	}
	// The last value set for each object field was null, so the pointers are null and the array is
	// empty.
	EXPECT_EQ(sample.frame, nullptr);
	EXPECT_EQ(sample.font, nullptr);
	EXPECT_TRUE(sample.lines.empty());
}

// Empty text and a missing value are no name; any other text is interned.
TEST(PropertyAccessors, NamesFromText)
{
	// The Name field is a StringId: "hero" interns as "hero", an empty string or null gives an
	// empty id, and the int 4 interns its text "4".
	Sample sample;
	ASSERT_TRUE(sample.setPropertyByName("Name", makeStringValue("hero")));
	EXPECT_EQ(sample.name, internStringId("hero"));
	ASSERT_TRUE(sample.setPropertyByName("Name", makeStringValue("")));
	EXPECT_TRUE(sample.name.isEmpty());
	ASSERT_TRUE(sample.setPropertyByName("Name", makeIntValue(4)));
	EXPECT_EQ(sample.name, internStringId("4"));
	ASSERT_TRUE(sample.setPropertyByName("Name", SmartPointer<IPropertyData>()));
	EXPECT_TRUE(sample.name.isEmpty());
}
