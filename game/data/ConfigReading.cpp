/*
 * Helpers for walking an XML reader: tests for the start or end of an element by name, and a loop
 * that passes each named item of a list to a callback.
 */
#include "ConfigReading.h"

#include "LevelDataText.h"
#include "core/IXMLReader.h"

bool isElementStart(const IXMLReader* reader, const wchar_t* name)
{
	return reader->getNodeType() == XML_NODE_ELEMENT && reader->getNodeName() == name;
}

bool isElementEnd(const IXMLReader* reader, const wchar_t* name)
{
	const int type = reader->getNodeType();
	// A self-closing element also counts as its end, because its start node is the only node it
	// has.
	return reader->getNodeName() == name &&
	       (type == XML_NODE_ELEMENT_END || (type == XML_NODE_ELEMENT && reader->isEmptyElement()));
}

void readListItems(IXMLReader* reader, const wchar_t* listName, const wchar_t* itemName,
                   const std::function<void()>& readItem)
{
	while (reader->read())
	{
		const int type = reader->getNodeType();
		// The list's own end tag returns; if the reader runs out first, the loop simply stops.
		if (type == XML_NODE_ELEMENT_END && reader->getNodeName() == listName)
			return;
		if (type != XML_NODE_ELEMENT)
			continue;
		if (reader->getNodeName() == itemName)
			readItem();
		else
			skipElement(reader);
	}
}
