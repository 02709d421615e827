/*
 * Parses one Hint element of a tutorial into flags, window and text placement, text, image,
 * actions and arrows, and later starts those actions. parse expects the reader on the Hint start
 * tag and reads through its matching end tag. Actions and Arrows are read by their own loops,
 * which consume their closing tags. A refused place or number leaves the value held before. Action
 * types are picked by name, and any unknown name yields no action.
 */
#include "GTutorialHint.h"

#include "GBuildingCompletedAction.h"
#include "GBuildingCompletedOrExistAction.h"
#include "GBuildingPressAction.h"
#include "GControlPressAction.h"
#include "GGenerateBrokenBuildingRequestAction.h"
#include "GGenerateDirtyBuildingRequestAction.h"
#include "GGenerateLetterRequestAction.h"
#include "GGeneratePauseRequestAction.h"
#include "GGenerateSellBuildingRequestAction.h"
#include "GListItemHoveredAction.h"
#include "GListItemPressAction.h"
#include "GMouseClickAction.h"
#include "GTimedAction.h"
#include "GWaitDirtyAction.h"
#include "GWaitLetterAction.h"
#include "core/ILogger.h"
#include "core/IXMLReader.h"
#include "core/NumberText.h"
#include "core/TextUtils.h"
#include "data/CheckedNumber.h"
#include "data/ConfigReading.h"

namespace
{
bool flag(IXMLReader* reader, const wchar_t* name)
{
	// Only the exact text "true" counts; an absent attribute, or "True", gives false.
	return reader->getAttributeValue(irr::core::stringw(name)) == L"true";
}

const irr::core::stringw& value(IXMLReader* reader)
{
	return reader->getAttributeValue(irr::core::stringw(L"Value"));
}

// Screen coordinates, well past the screen's edges.
constexpr NumberRange PlaceRange{-10000.0, 10000.0};
constexpr NumberRange RotationRange{-360.0, 360.0};
constexpr NumberRange BgTypeRange{0.0, 100.0};

// A place whose x or y is refused keeps the place before.
bool placeInRange(const irr::core::vector3df& place, const char* name)
{
	// All three axes are checked, so a z already out of range refuses every later x and y too.
	return isNumberInRange(place.X, PlaceRange, name) && isNumberInRange(place.Y, PlaceRange, name) &&
	       isNumberInRange(place.Z, PlaceRange, name);
}

// x and y of the first three numbers of the text; z stays as it was.
void readPlace(IXMLReader* reader, irr::core::vector3df& place, const char* name)
{
	irr::core::vector3df read = parseVector3dW(value(reader).c_str());
	// z is put back before the check, so only the text's x and y matter: "5,7,99" sets x 5 and y 7
	// and keeps the old z.
	read.Z = place.Z;
	if (!placeInRange(read, name))
		return;
	place.X = read.X;
	place.Y = read.Y;
}
} // namespace

// Each known name makes a new action that the caller's SmartPointer holds; null tells parseActions
// to skip the element.
GTutorialAction* GTutorialHint::createAction(const irr::core::stringw& type)
{
	if (type == L"Timed")
		return new GTimedAction();
	if (type == L"MouseClick")
		return new GMouseClickAction();
	if (type == L"BuildingPress")
		return new GBuildingPressAction();
	if (type == L"ControlPress")
		return new GControlPressAction();
	if (type == L"ListItemPress")
		return new GListItemPressAction();
	if (type == L"ListItemHovered")
		return new GListItemHoveredAction();
	if (type == L"BuildingCompleted")
		return new GBuildingCompletedAction();
	if (type == L"BuildingCompletedOrExist")
		return new GBuildingCompletedOrExistAction();
	if (type == L"WaitDirty")
		return new GWaitDirtyAction();
	if (type == L"WaitLetter")
		return new GWaitLetterAction();
	if (type == L"GenerateSellBuildingRequest")
		return new GGenerateSellBuildingRequestAction();
	if (type == L"GenerateBrokenBuildingRequest")
		return new GGenerateBrokenBuildingRequestAction();
	if (type == L"GenerateDirtyBuildingRequest")
		return new GGenerateDirtyBuildingRequestAction();
	if (type == L"GenerateLetterRequest")
		return new GGenerateLetterRequestAction();
	if (type == L"GeneratePauseRequest")
		return new GGeneratePauseRequestAction();
	return nullptr;
}

void GTutorialHint::parse(IXMLReader* reader)
{
	tip = flag(reader, L"Tip");
	messageBox = flag(reader, L"MessageBox");
	linnet = flag(reader, L"Linnet");
	// A self-closed Hint has no end tag, so reading on would run into the following elements.
	if (reader->isEmptyElement())
		return;
	while (reader->read())
	{
		// The Hint's own closing tag ends the hint. Text, end tags of children and names not
		// listed below are passed over.
		if (reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getNodeName() == L"Hint")
			return;
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		const irr::core::stringw& name = reader->getNodeName();
		if (name == L"Position")
			readPlace(reader, position, "Position");
		else if (name == L"TextPosition")
			readPlace(reader, textPosition, "TextPosition");
		else if (name == L"TextBgType")
			textBgType = readIntAttribute(reader, L"Value", textBgType, BgTypeRange);
		else if (name == L"Text")
			text = value(reader);
		else if (name == L"ImageFilename")
			imageFilename = narrow(value(reader));
		else if (name == L"Actions")
			parseActions(reader);
		else if (name == L"Arrows")
			parseArrows(reader);
	}
}

void GTutorialHint::parseActions(IXMLReader* reader)
{
	if (reader->isEmptyElement())
		return;
	// Reading stops at the Actions closing tag, so the outer loop in parse never sees the Action
	// elements.
	while (reader->read() && !isElementEnd(reader, L"Actions"))
	{
		if (!isElementStart(reader, L"Action"))
			continue;
		SmartPointer<GTutorialAction> action(createAction(reader->getAttributeValue(irr::core::stringw(L"Type"))));
		// An Action whose Type matches no known name is dropped, and its children are then read
		// and ignored by this loop.
		if (!action)
			continue;
		action->load(reader);
		actions.push_back(action);
	}
}

void GTutorialHint::parseArrows(IXMLReader* reader)
{
	if (reader->isEmptyElement())
		return;
	while (reader->read() && !isElementEnd(reader, L"Arrows"))
	{
		if (!isElementStart(reader, L"Arrow"))
			continue;
		GTutorialArrow arrow;
		const irr::core::vector3df place =
		    parseVector3dW(reader->getAttributeValue(irr::core::stringw(L"Position")).c_str());
		// An arrow whose place is refused keeps the default place of a new GTutorialArrow.
		if (placeInRange(place, "Arrow Position"))
			arrow.position = place;
		// Only the rotation about z is read; a missing or refused value gives 0.
		arrow.rotation.Z = readFloatAttribute(reader, L"Rotation", 0.0f, RotationRange);
		arrows.push_back(arrow);
	}
}

// Every action starts in file order, all with the same target.
void GTutorialHint::startActions(EventReceiver* target)
{
	for (const SmartPointer<GTutorialAction>& action : actions)
		action->start(target);
}
