/*
 * Shared base of the timed random events: it reads an Event element's filters and ranges, picks
 * random durations, counts them down and builds and delivers the request event of its requestType.
 * Subclasses set countdown in start, lower it with elapse in run and call sendRequest when it runs
 * out; stop detaches target and scheduler. Number pairs pass holdsPair and then checkedPair, and a
 * refused pair keeps the field's earlier value.
 */
#include "GRandomEvent.h"

#include "CheckedNumber.h"
#include "GEventBrokenBuildingRequest.h"
#include "GEventCafeBuildingRequest.h"
#include "GEventDirtyBuildingRequest.h"
#include "GEventLetterRequest.h"
#include "GEventSellBuildingRequest.h"
#include "GEventWeatherRequest.h"
#include "LevelDataText.h"
#include "core/EventReceiver.h"
#include "core/IXMLReader.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/SmartPointer.h"

#include <cstdint>

namespace
{
// A written pair must be two numbers: "nan;nan" would read as 0;0, a wait of nothing or a letter of no money.
// An empty text reads as 0;0 as it always did.
bool holdsPair(const irr::core::stringw& text, const wchar_t* name)
{
	// An empty text passes so the later parse gives 0;0; any other text must hold two numbers, or
	// the name is logged as a refused number.
	if (text.empty() || holdsNumbers(text.c_str(), 2))
		return true;
	refuseNumber(irr::core::stringc(name).c_str());
	return false;
}

irr::core::vector2df readMoneyPair(IXMLReader* reader, const wchar_t* name, const irr::core::vector2df& fallback)
{
	const irr::core::stringw& text = reader->getAttributeValue(name);
	if (!holdsPair(text, name))
		return fallback;
	// Read as floats, unlike readTimeRange's integers; checkedPair is given the Amount range and
	// keeps fallback for a refused pair.
	return checkedPair(parseVector2dW(text.c_str()), fallback, NumberRanges::Amount, irr::core::stringc(name).c_str());
}
} // namespace

GRandomEvent::GRandomEvent(int requestType) : requestType(requestType)
{
	period = RunPeriod;
}

void GRandomEvent::stop()
{
	// Both cleared, so a later sendRequest delivers nothing and the event is off its scheduler.
	target = nullptr;
	setScheduler(nullptr);
}

void GRandomEvent::read(IXMLReader* reader)
{
	// Absent attributes give empty lists, which are passed on to the requests as they are.
	buildingTypes = parseIdListW(reader->getAttributeValue(L"BuildingTypes"));
	placeNames = parseIdListW(reader->getAttributeValue(L"PlaceNames"));
	moneyRange = readMoneyPair(reader, L"MoneyRange", moneyRange);
	waitTimeRange = readMoneyPair(reader, L"WaitTimeRange", waitTimeRange);
	durationTimeRange = readTimeRange(reader, L"DurationTimeRange", durationTimeRange);
}

irr::core::vector2di GRandomEvent::readTimeRange(IXMLReader* reader, const wchar_t* name,
                                                 const irr::core::vector2di& fallback)
{
	const irr::core::stringw& text = reader->getAttributeValue(name);
	if (!holdsPair(text, name))
		return fallback;
	return checkedPair(parseIntRange(text.c_str()), fallback, NumberRanges::Amount, irr::core::stringc(name).c_str());
}

int GRandomEvent::pickInRange(const irr::core::vector2di& range)
{
	// Widened to 64 bits and put in order, so a reversed range such as 10;3 acts as 3;10 and high
	// - low cannot overflow.
	const std::int64_t low = range.X < range.Y ? range.X : range.Y;
	const std::int64_t high = range.X < range.Y ? range.Y : range.X;
	if (low == high)
		return static_cast<int>(low);
	// The span of two ints always fits in 32 unsigned bits.
	const std::uint32_t span = static_cast<std::uint32_t>(high - low);
	// The result lies from low up to but not including high: 3;10 gives a span of 7 and values 3
	// to 9.
	return static_cast<int>(low + Random::instance()->nextUInt() % span);
}

int GRandomEvent::pickDuration(const irr::core::vector2di& range)
{
	// Negative picks become 0, a wait of no time: -5;5 picks -5 to 4, and the five negative picks
	// all give 0.
	const int value = pickInRange(range);
	return value > 0 ? value : 0;
}

int GRandomEvent::elapse(int value, unsigned elapsed)
{
	// Done in 64 bits, since subtracting an unsigned elapsed in int arithmetic would wrap; 100
	// with 250 elapsed gives -150, and the clamp keeps a huge elapsed from wrapping back to
	// positive.
	const std::int64_t left = static_cast<std::int64_t>(value) - elapsed;
	return left < INT32_MIN ? INT32_MIN : static_cast<int>(left);
}

CEvent* GRandomEvent::createRequest() const
{
	// requestType was fixed at construction; the building requests take only the filters, the
	// letter also the money and wait ranges, and the weather request only the duration range.
	switch (requestType)
	{
	case GEventSellBuildingRequest::TypeId:
		return new GEventSellBuildingRequest(buildingTypes, placeNames);
	case GEventBrokenBuildingRequest::TypeId:
		return new GEventBrokenBuildingRequest(buildingTypes, placeNames);
	case GEventDirtyBuildingRequest::TypeId:
		return new GEventDirtyBuildingRequest(buildingTypes, placeNames);
	case GEventCafeBuildingRequest::TypeId:
		return new GEventCafeBuildingRequest(buildingTypes, placeNames);
	case GEventLetterRequest::TypeId:
		return new GEventLetterRequest(buildingTypes, placeNames, moneyRange, waitTimeRange);
	case GEventWeatherRequest::TypeId:
		return new GEventWeatherRequest(durationTimeRange.X, durationTimeRange.Y);
	default:
		// An unknown request type builds nothing, and sendRequest then delivers nothing.
		return nullptr;
	}
}

void GRandomEvent::sendRequest()
{
	// A stopped or never started event has no target, so nothing is built.
	if (!target)
		return;
	SmartPointer<CEvent> request(createRequest());
	if (request)
		target->deliverEvent(DeliverSelfThenParent, request.get());
}
