/*
 * Holds a font's texture pages, its glyphs and its kerning pairs, and measures text with them.
 * Glyphs are appended in order, and each character maps to the index its glyph got; an unmapped
 * character falls back to defaultGlyph. addPage grabs nothing while clear drops every page, so a
 * page passed in hands its reference over to the font. measureText sums each character's advance,
 * the global and extra spacing and pair kerning, and takes the widest line, using lineHeight as
 * recomputeLineHeight last set it.
 */
#include "CFont.h"

#include "content/AtlasTexture.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"

CFont::CFont(const ContentRef& reference) : ContentObject(reference)
{
	contentFlags = ContentShared;
}

CFont::~CFont()
{
	clear();
	// clear leaves the kerning pairs in place, so they are emptied here on their own.
	kerning.clear();
}

void CFont::clear()
{
	for (irr::u32 i = 0; i < pages.size(); ++i)
		if (pages[i])
			pages[i]->drop();
	pages.clear();
	glyphs.clear();
	characters.clear();
	// The fallback index goes back to the first glyph.
	defaultGlyph = 0;
}

void CFont::saveProperties(CPropertyCollection* properties) const
{
	if (!properties)
		return;
	// Only values that differ from their defaults are written, so a font with zero kerning and the
	// default size adds nothing.
	if (globalKerning.X != 0.0f || globalKerning.Y != 0.0f)
		properties->addVector2d("GlobalKerning", globalKerning);
	if (originalSize != DefaultOriginalSize)
		properties->addFloat("OriginalSize", originalSize);
}

void CFont::loadProperties(const CPropertyCollection* properties)
{
	if (!properties)
		return;
	// Each key is read only when present; a missing key keeps the current value.
	if (properties->indexOf("GlobalKerning") >= 0)
		globalKerning = propertyAsVector2d(properties->get("GlobalKerning").get());
	if (properties->indexOf("OriginalSize") >= 0)
		originalSize = propertyAsFloat(properties->get("OriginalSize").get());
}

AtlasTexture* CFont::getPage(int index) const
{
	// A negative or past-the-end index gives null instead of reading outside pages.
	return index >= 0 && static_cast<irr::u32>(index) < pages.size() ? pages[static_cast<irr::u32>(index)] : nullptr;
}

void CFont::addPage(AtlasTexture* page)
{
	pages.push_back(page);
}

void CFont::addGlyph(wchar_t character, const FontGlyph& glyph)
{
	// The index is taken before push_back, so it equals the new glyph's position; emplace does not
	// overwrite, so for a character already mapped the earlier glyph stays the one getGlyphIndex
	// finds.
	characters.emplace(character, glyphs.size());
	glyphs.push_back(glyph);
}

void CFont::setKerning(wchar_t first, wchar_t second, int amount)
{
	// A repeated pair replaces the earlier amount.
	kerning[std::make_pair(first, second)] = amount;
}

irr::u32 CFont::getGlyphIndex(wchar_t character) const
{
	auto found = characters.find(character);
	// Example: with defaultGlyph 0, any character never added maps to glyph 0.
	return found == characters.end() ? defaultGlyph : found->second;
}

int CFont::getKerning(wchar_t first, wchar_t second) const
{
	auto found = kerning.find(std::make_pair(first, second));
	return found == kerning.end() ? 0 : found->second;
}

void CFont::recomputeLineHeight()
{
	lineHeight = 0;
	for (irr::u32 i = 0; i < glyphs.size(); ++i)
	{
		// For example, height 20 with b.Y 3 and a.Y 2 gives 25. The first glyph always sets the
		// value, even a negative one, and no glyphs leave 0.
		const float height = glyphs[i].height + glyphs[i].b.Y + glyphs[i].a.Y;
		if (i == 0 || height > lineHeight)
			lineHeight = height;
	}
}

float CFont::advanceOf(wchar_t character) const
{
	const FontGlyph* glyph = getGlyph(getGlyphIndex(character));
	// The advance is b.X + width + a.X without global kerning; a null glyph advances 0.
	return glyph ? glyph->b.X + glyph->width + glyph->a.X : 0.0f;
}

irr::core::vector2df CFont::getGlyphSize(wchar_t character, bool tight) const
{
	const FontGlyph* glyph = getGlyph(getGlyphIndex(character));
	if (!glyph)
		return irr::core::vector2df(0, 0);
	if (tight)
		return irr::core::vector2df(glyph->width, glyph->height);
	// The loose width is the advance plus globalKerning.X, while the height is the bare glyph
	// height in both cases.
	return irr::core::vector2df(glyph->b.X + glyph->width + glyph->a.X + globalKerning.X, glyph->height);
}

irr::core::vector2df CFont::measureText(const irr::core::stringw& text, const irr::core::vector2df& extra) const
{
	// Each character is followed by one step of global plus extra spacing.
	const float stepX = globalKerning.X + extra.X;
	const float stepY = globalKerning.Y + extra.Y;
	irr::core::vector2df result(0, lineHeight);
	float lineSum = 0;
	irr::u32 lineCharacters = 0;
	auto endLine = [&]()
	{
		// The step after a line's last character is taken back. Example: "ab" with advances 10 and
		// 12, stepX 2 and no pair kerning sums 10+2+12+2 = 26, giving width 24.
		const float width = lineCharacters ? lineSum - stepX : lineSum;
		if (width > result.X)
			result.X = width;
		lineSum = 0;
		lineCharacters = 0;
	};
	const irr::u32 length = text.size();
	for (irr::u32 i = 0; i < length; ++i)
	{
		const wchar_t c = text[i];
		if (c == L'\r' || c == L'\n')
		{
			// CR LF counts as one break; a lone CR or LF counts as one break too.
			if (c == L'\r' && i + 1 < length && text[i + 1] == L'\n')
				++i;
			// result.Y starts at one lineHeight, and each break adds another plus the vertical
			// step.
			result.Y += stepY + lineHeight;
			endLine();
			continue;
		}
		lineSum += advanceOf(c) + stepX;
		// Pair kerning with the next character is looked up even when that next character is a
		// line break.
		if (i + 1 < length)
			lineSum += static_cast<float>(getKerning(c, text[i + 1]));
		++lineCharacters;
	}
	endLine();
	return result;
}
