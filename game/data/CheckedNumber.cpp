#include "CheckedNumber.h"

#include "core/ILogger.h"
#include "core/IXMLReader.h"

#include <cmath>

const char* const RefusedNumberLine = "Number out of range; the default is kept";

void refuseNumber(const char* name)
{
	getLogger()->log(RefusedNumberLine, name ? name : "", 1);
}

bool isNumberInRange(double value, NumberRange range, const char* name)
{
	if (value >= range.low && value <= range.high)
		return true;
	refuseNumber(name);
	return false;
}

namespace
{
bool isDigit(wchar_t c)
{
	return c >= L'0' && c <= L'9';
}

// Moves past one number of the reader's form; null when the text does not start with one.
const wchar_t* skipNumber(const wchar_t* p)
{
	if (*p == L'-')
		++p;
	int digits = 0;
	for (; isDigit(*p); ++p)
		++digits;
	if (*p == L'.')
		for (++p; isDigit(*p); ++p)
			++digits;
	if (digits == 0)
		return nullptr;
	if (*p == L'e' || *p == L'E')
	{
		++p;
		if (*p == L'-' || *p == L'+')
			++p;
		if (!isDigit(*p))
			return nullptr;
		while (isDigit(*p))
			++p;
	}
	return p;
}
} // namespace

bool holdsNumber(const wchar_t* text)
{
	return holdsNumbers(text, 1);
}

bool holdsNumbers(const wchar_t* text, int count)
{
	if (!text || count < 1)
		return false;
	const wchar_t* p = text;
	for (int i = 0; i < count; ++i)
	{
		if (i > 0 && *p++ != L';')
			return false;
		p = skipNumber(p);
		if (!p)
			return false;
	}
	return *p == L'\0';
}

int checkedInt(double value, int fallback, NumberRange range, const char* name)
{
	return isNumberInRange(value, range, name) ? static_cast<int>(value) : fallback;
}

float checkedFloat(double value, float fallback, NumberRange range, const char* name)
{
	return isNumberInRange(value, range, name) ? static_cast<float>(value) : fallback;
}

namespace
{
// The attribute's name as narrow text for the log line.
irr::core::stringc narrowName(const wchar_t* name)
{
	return irr::core::stringc(irr::core::stringw(name).c_str());
}

bool present(const IXMLReader* reader, const wchar_t* name)
{
	if (!reader)
		return false;
	for (int i = 0; i < reader->getAttributeCount(); ++i)
		if (reader->getAttributeName(i) == name)
			return true;
	return false;
}

// A present value that is no number is refused with the same line as one out of range.
bool holdsNumberOrRefuse(const IXMLReader* reader, const wchar_t* name, bool* ok)
{
	if (holdsNumber(reader->getAttributeValue(name).c_str()))
		return true;
	refuseNumber(narrowName(name).c_str());
	if (ok)
		*ok = false;
	return false;
}
} // namespace

int readIntAttribute(const IXMLReader* reader, const wchar_t* name, int fallback, NumberRange range, bool* ok)
{
	if (!present(reader, name) || !holdsNumberOrRefuse(reader, name, ok))
		return fallback;
	// Read as an integer (exact, saturating) and as a number, so that NaN and infinities are seen too.
	const float number = reader->getAttributeValueAsFloat(name, 0.0f);
	const int value = reader->getAttributeValueAsInt(name, fallback);
	const bool accepted = isNumberInRange(std::isfinite(number) ? value : number, range, narrowName(name).c_str());
	if (ok && !accepted)
		*ok = false;
	return accepted ? value : fallback;
}

float readFloatAttribute(const IXMLReader* reader, const wchar_t* name, float fallback, NumberRange range, bool* ok)
{
	if (!present(reader, name) || !holdsNumberOrRefuse(reader, name, ok))
		return fallback;
	const float value = reader->getAttributeValueAsFloat(name, fallback);
	const bool accepted = isNumberInRange(value, range, narrowName(name).c_str());
	if (ok && !accepted)
		*ok = false;
	return accepted ? value : fallback;
}
