#include "content/CXMLReader.h"
#include "scene/SceneXmlReader.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// A scene reader over the whole text, held through its interface: one compiler, seeing the final class
// destroyed through its virtual base, takes the deletion for a stray one.
struct HeldReader
{
	SmartPointer<IXMLReader> held;
	SceneXmlReader* operator->() const { return static_cast<SceneXmlReader*>(held.get()); }
	SceneXmlReader& operator*() const { return *operator->(); }
};

HeldReader sceneReader(const std::string& xml)
{
	SmartPointer<CXMLReader> plain(new CXMLReader(xml.data(), xml.size()));
	// The reference wrap hands out passes to the interface pointer as it is.
	return HeldReader{SmartPointer<IXMLReader>(static_cast<IXMLReader*>(SceneXmlReader::wrap(plain.get()).detach()))};
}

std::string kindName(SceneXmlReader::ElementKind kind)
{
	switch (kind)
	{
	case SceneXmlReader::SceneNodeElement:
		return "node";
	case SceneXmlReader::StatesElement:
		return "states";
	case SceneXmlReader::StateElement:
		return "state";
	case SceneXmlReader::AnimatorElement:
		return "animator";
	case SceneXmlReader::StartAnimatorElement:
		return "start";
	case SceneXmlReader::EndAnimatorElement:
		return "end";
	case SceneXmlReader::KeyFrameElement:
		return "key";
	case SceneXmlReader::PropertiesElement:
		return "props";
	default:
		return "other";
	}
}

// Each node read as "<kind" for a start tag and "/kind" for an end tag (the kind the reader
// reports there), separated by spaces.
std::string kindsRead(const std::string& xml)
{
	const HeldReader reader = sceneReader(xml);
	std::string seen;
	while (reader->read())
	{
		const int type = reader->getNodeType();
		if (type != XML_NODE_ELEMENT && type != XML_NODE_ELEMENT_END)
			continue;
		seen += (seen.empty() ? "" : " ") + std::string(type == XML_NODE_ELEMENT ? "<" : "/") +
		        kindName(reader->getElementKind());
	}
	return seen;
}

std::string narrowText(const irr::core::stringw& text)
{
	return std::string(text.c_str(), text.c_str() + text.size());
}
} // namespace

// Start tags report their kind; end tags, read or made up for elements left open, report none
// (empty elements have none).
TEST(SceneXmlReaderTest, StartTagsReportTheKindOfTheirName)
{
	struct Case
	{
		const char* name;
		const char* xml;
		const char* kinds;
	};
	const Case cases[] = {
	    {"node with properties", "<SceneNode><Properties><int Name=\"A\" Value=\"1\"/></Properties></SceneNode>",
	     "<node <props <other /other /other"},
	    {"every kind of a state",
	     "<States><State><Animator><KeyFrame/></Animator><StartAnimator/><EndAnimator/></State></States>",
	     "<states <state <animator <key /other <start <end /other /other"},
	    {"names differing in case are other", "<scenenode><KEYFRAME/></scenenode>", "<other <other /other"},
	    {"an unclosed state closed by the next", "<States><State><State/></States>",
	     "<states <state /other <state /other"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(kindsRead(c.xml), c.kinds) << c.name;
}

// One pass finds each asked name: the first of a name counts, an absent one is null.
TEST(SceneXmlReaderTest, AttributeValuesAreFoundInOnePass)
{
	struct Case
	{
		const char* name;
		const char* element;
		const char* values; // File|ClassOverride|Type
	};
	const Case cases[] = {
	    {"all three", "<SceneNode Type=\"T\" File=\"f.qscn\" ClassOverride=\"C\"/>", "f.qscn|C|T"},
	    {"none", "<SceneNode Name=\"n\"/>", "||"},
	    {"first of a name wins", "<SceneNode Type=\"A\" Type=\"B\"/>", "||A"},
	    {"names of the same length", "<SceneNode Tipe=\"x\" Type=\"y\" Fils=\"z\"/>", "||y"},
	    {"empty value", "<SceneNode File=\"\" Type=\"y\"/>", "||y"},
	};
	const irr::core::stringw file(L"File");
	const irr::core::stringw classOverride(L"ClassOverride");
	const irr::core::stringw type(L"Type");
	const irr::core::stringw* const names[] = {&file, &classOverride, &type};
	for (const Case& c : cases)
	{
		const HeldReader reader = sceneReader(c.element);
		ASSERT_TRUE(reader->read()) << c.name;
		const irr::core::stringw* values[3] = {};
		readAttributeValues(*reader, names, values);
		EXPECT_EQ(narrowText(attributeText(values[0])) + "|" + narrowText(attributeText(values[1])) + "|" +
		              narrowText(attributeText(values[2])),
		          c.values)
		    << c.name;
		// The same answers as a search by name; null only when there is none.
		for (int k = 0; k < 3; ++k)
		{
			EXPECT_EQ(attributeText(values[k]).c_str(), reader->getAttributeValue(*names[k]).c_str()) << c.name << k;
			EXPECT_EQ(values[k] != nullptr, reader->getAttributeValue(*names[k]).c_str() != emptyStringW().c_str())
			    << c.name << k;
		}
	}
}
