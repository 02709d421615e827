/*
 * Text helpers for level data: pulling integers out of free text, splitting a text at a separator,
 * turning a text into a list of interned names, testing a filter list and skipping an XML subtree.
 * Numbers are found by scanning, so any character that cannot start a number acts as a separator.
 */
#include "LevelDataText.h"

#include "core/IXMLReader.h"
#include "core/PropertyText.h"
#include "core/TextUtils.h"

namespace
{
bool isDigit(wchar_t c)
{
	return c >= L'0' && c <= L'9';
}

// Reads one number starting at text (a "-" followed by a digit, or a digit); returns the position after it.
const wchar_t* readNumber(const wchar_t* text, int& out)
{
	bool negative = false;
	if (*text == L'-')
	{
		negative = true;
		++text;
	}
	// Kept in double so a run of digits saturates instead of overflowing.
	double value = 0.0;
	while (isDigit(*text))
		value = value * 10.0 + (*text++ - L'0');
	// A fraction is read but only matters through truncateToInt, which yields the int stored.
	if (*text == L'.')
	{
		double scale = 0.1;
		for (++text; isDigit(*text); ++text, scale *= 0.1)
			value += (*text - L'0') * scale;
	}
	// An overlong run of digits is a huge double here, which truncateToInt turns into an int.
	out = truncateToInt(negative ? -value : value);
	return text;
}

bool startsNumber(const wchar_t* text)
{
	// A lone "-" is no number, so in "5-" the dash is skipped as a separator.
	return isDigit(text[0]) || (text[0] == L'-' && isDigit(text[1]));
}

// Reads up to limit numbers (all when limit is negative).
irr::core::array<int> readNumbers(const wchar_t* text, int limit)
{
	irr::core::array<int> numbers;
	if (!text)
		return numbers;
	while (*text && (limit < 0 || static_cast<int>(numbers.size()) < limit))
	{
		// Any other character is skipped, so "3;10", "3,10" and "3 to 10" all give 3 and 10, while
		// "3-10" gives 3 and -10.
		if (!startsNumber(text))
		{
			++text;
			continue;
		}
		int value = 0;
		text = readNumber(text, value);
		numbers.push_back(value);
	}
	return numbers;
}
} // namespace

irr::core::array<irr::core::stringc> splitText(const irr::core::stringc& text, char separator)
{
	irr::core::array<irr::core::stringc> pieces;
	const irr::u32 n = text.size();
	irr::u32 start = 0;
	while (true)
	{
		irr::u32 end = start;
		while (end < n && text[end] != separator)
			++end;
		pieces.push_back(irr::core::stringc(text.c_str() + start, end - start));
		// A text without the separator gives one piece and an empty text one empty piece; "a,,b"
		// split at ',' gives "a", "" and "b", and a trailing separator adds an empty last piece.
		if (end >= n)
			break;
		start = end + 1;
	}
	return pieces;
}

irr::core::vector2di parseIntRange(const wchar_t* text)
{
	const irr::core::array<int> numbers = readNumbers(text, 2);
	// Missing numbers read as 0: "7" gives 7;0 and "" gives 0;0.
	return irr::core::vector2di(numbers.size() > 0 ? numbers[0] : 0, numbers.size() > 1 ? numbers[1] : 0);
}

irr::core::array<int> parseIntListW(const wchar_t* text)
{
	return readNumbers(text, -1);
}

irr::core::array<StringId> parseIdListW(const irr::core::stringw& text)
{
	return splitToIds(narrow(text).c_str());
}

bool isEmptyOrContains(const irr::core::array<StringId>& list, StringId id)
{
	// An empty list is no filter, so it matches any id.
	if (list.empty())
		return true;
	for (irr::u32 i = 0; i < list.size(); ++i)
		if (list[i] == id)
			return true;
	return false;
}

void skipElement(IXMLReader* reader)
{
	// Acts only on the start tag of a non-empty element; it then reads up to the matching end tag,
	// where the reader is left, with nested empty elements leaving the depth alone.
	if (reader->getNodeType() != XML_NODE_ELEMENT || reader->isEmptyElement())
		return;
	int depth = 1;
	while (depth > 0 && reader->read())
	{
		if (reader->getNodeType() == XML_NODE_ELEMENT && !reader->isEmptyElement())
			++depth;
		else if (reader->getNodeType() == XML_NODE_ELEMENT_END)
			--depth;
	}
}
