/*
 * A property value that holds a nested CPropertyCollection, giving property trees. The collection
 * is shared by reference count through setCollection, while clone deep-copies it. Reading hands
 * the reader to the collection under the element name "properties", counting nesting per thread.
 * Nesting deeper than maxReadDepth is skipped rather than recursed into. Writing emits the same
 * element around the collection's items so the two match.
 */
#include "CPropertyDataProperties.h"

#include "CPropertyCollection.h"
#include "TextUtils.h"
#include "core/IXMLReader.h"
#include "core/IXMLWriter.h"

namespace
{
// Nesting of "properties" values being read on this thread.
thread_local int readDepth = 0;

struct DepthGuard
{
	DepthGuard() { ++readDepth; }
	~DepthGuard() { --readDepth; }
};
} // namespace

CPropertyDataProperties::CPropertyDataProperties(CPropertyCollection* collection)
{
	setCollection(collection);
}

CPropertyDataProperties::~CPropertyDataProperties()
{
	setCollection(nullptr);
}

void CPropertyDataProperties::setCollection(CPropertyCollection* newCollection)
{
	// Grabbing before dropping keeps the collection alive when it is set to itself.
	if (newCollection)
		newCollection->grab();
	if (collection)
		collection->drop();
	collection = newCollection;
}

const irr::core::stringw& CPropertyDataProperties::typeName() const
{
	static const irr::core::stringw name(L"properties");
	return name;
}

const irr::core::stringw& CPropertyDataProperties::className() const
{
	static const irr::core::stringw name(L"CPropertyDataProperties");
	return name;
}

int CPropertyDataProperties::typeId() const
{
	return PROPERTY_PROPERTIES;
}

bool CPropertyDataProperties::isKindOf(int id) const
{
	return id == PROPERTY_PROPERTIES || id == PROPERTY_NONE;
}

SmartPointer<IPropertyData> CPropertyDataProperties::clone() const
{
	CPropertyDataProperties* copy = new CPropertyDataProperties();
	if (collection)
	{
		SmartPointer<CPropertyCollection> nested = collection->clone();
		// The copy takes its own reference through setCollection.
		copy->setCollection(nested.get());
	}
	return copy;
}

irr::core::stringc CPropertyDataProperties::toString() const
{
	return irr::core::stringc();
}

void CPropertyDataProperties::fromString(const irr::core::stringc&) {}

bool CPropertyDataProperties::equals(const IPropertyData& other) const
{
	// Equal only when both share the same collection object; equal contents in two collections do
	// not count.
	return isSameType(other) && static_cast<const CPropertyDataProperties&>(other).collection == collection;
}

bool CPropertyDataProperties::interpolate(const IPropertyData&, IPropertyData&, float, int) const
{
	return false;
}

void CPropertyDataProperties::readXml(IXMLReader& reader)
{
	if (readDepth >= maxReadDepth)
	{
		// Hostile nesting would otherwise exhaust the stack.
		skipElement(reader);
		return;
	}
	// The guard lowers the depth again however readXml leaves.
	DepthGuard guard;
	if (!collection)
		collection = new CPropertyCollection(nullptr);
	collection->readXml(&reader, true, typeName());
}

void CPropertyDataProperties::skipElement(IXMLReader& reader)
{
	if (reader.isEmptyElement())
		return;
	int open = 1;
	// Only elements named "properties" change the count, since only they could close the one being
	// skipped; an empty one opens nothing.
	while (open > 0 && reader.read())
	{
		if (reader.getNodeName() != typeName())
			continue;
		if (reader.getNodeType() == XML_NODE_ELEMENT && !reader.isEmptyElement())
			++open;
		else if (reader.getNodeType() == XML_NODE_ELEMENT_END)
			--open;
	}
}

void CPropertyDataProperties::writeXml(IXMLWriter& writer, const irr::core::stringc& name) const
{
	if (!collection)
		return;
	writer.writeElement(typeName().c_str(), false, L"Name", widen(name).c_str());
	writer.writeLineBreak();
	// The items go straight inside this element (enclose false), which is what readXml's
	// collection expects when it checks the "properties" name.
	collection->writeXml(&writer, false, typeName(), false);
	writer.writeClosingTag(typeName().c_str());
}
