/*
 * A tutorial step that counts as done once the named list reports one of the listed items hovered.
 * The event table extends the root table with this one event, and load reads the list name and the
 * item indices from the step's XML element.
 */
#include "GListItemHoveredAction.h"

#include "core/IXMLReader.h"
#include "core/TextUtils.h"
#include "data/LevelDataText.h"
#include "scene/BaseNode.h"
#include "scene/NodeEvents.h"

const EventMap& GListItemHoveredAction::eventMap()
{
	using A = GListItemHoveredAction;
	static const EventMap table = extendEventMap(
	    rootEventMap(),
	    {{CEventNodeListItemHovered::TypeId, &eventHandler<A, CEventNodeListItemHovered, &A::onListItemHovered>}});
	return table;
}

void GListItemHoveredAction::load(IXMLReader* reader)
{
	const irr::core::stringw& name = reader->getAttributeValue(irr::core::stringw(L"List"));
	// A missing List attribute leaves the name empty, and the handler then never matches, so the
	// step never completes on its own.
	list = name.empty() ? StringId() : internStringId(narrow(name));
	indices = readIndices(reader, L"Indices");
}

bool GListItemHoveredAction::onListItemHovered(CEventNodeListItemHovered* event)
{
	if (!list.isEmpty() && event->list && event->list->getName() == list && contains(indices, event->item))
		done = true;
	// Always false, so the hover still reaches other receivers.
	return false;
}
