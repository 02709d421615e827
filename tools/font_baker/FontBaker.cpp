/*
 * Turns a TrueType font into a bitmap font with FreeType. For each character in the asked ranges,
 * rasterise keeps the glyph's size, offsets, advance and one alpha byte per pixel, plus every
 * nonzero kerning pair. place packs the padded glyph rectangles of one or more fonts into pages
 * with a single packer, so fonts placed together share their pages. writePages draws white glyphs
 * onto those pages and saves them as PNGs, and writeFontFile writes the XML that names the pages
 * and lists each glyph and kerning pair. Calls go rasterise, then place, then a write; bake does
 * the first two for one font.
 */
#include "FontBaker.h"

#include "common/ImageFiles.h"
#include "common/RectanglePacker.h"
#include "common/XmlFileOutput.h"
#include "content/CBitmapFont.h"
#include "core/CPropertyCollection.h"
#include "core/IXMLWriter.h"
#include "core/SmartPointer.h"
#include "core/TextUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// FreeType's library and face, released in order.
struct FreeTypeFace
{
	FT_Library library = nullptr;
	FT_Face face = nullptr;
	// Each handle is released only if its open step succeeded, and the face goes before the
	// library it was made from.
	~FreeTypeFace()
	{
		if (face)
			FT_Done_Face(face);
		if (library)
			FT_Done_FreeType(library);
	}
};

// Turns FreeType's 26.6 fixed-point values into whole pixels, rounding half up: 800 (12.5 px)
// gives 832 >> 6 = 13, and 776 (12.125 px) gives 12.
int roundedPixels(FT_Pos value)
{
	return static_cast<int>((value + 32) >> 6);
}

// Copies a rendered bitmap into a tight width-by-rows array. Rows are stepped by pitch, which can
// be wider than the width. One-bit pixels become 0 or 255, read from the most significant bit: x =
// 10 reads byte 1 with mask 0x20.
std::vector<unsigned char> readCoverage(const FT_Bitmap& bitmap)
{
	std::vector<unsigned char> coverage(static_cast<size_t>(bitmap.width) * bitmap.rows);
	for (unsigned y = 0; y < bitmap.rows; ++y)
	{
		const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
		for (unsigned x = 0; x < bitmap.width; ++x)
		{
			unsigned char value;
			if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
				value = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
			else
				value = row[x];
			coverage[static_cast<size_t>(y) * bitmap.width + x] = value;
		}
	}
	return coverage;
}

// Anything past the 96-byte buffer is cut off by snprintf before the text is widened.
template <typename... Numbers> irr::core::stringw formatted(const char* format, Numbers... numbers)
{
	char text[96];
	std::snprintf(text, sizeof(text), format, numbers...);
	return widen(text);
}
} // namespace

// "32-126,8364" gives {32,126} and {8364,8364}. It returns false on an empty list, an empty item,
// trailing text, a zero start, a reversed range or anything above 0xFFFF. When it fails, ranges
// may hold the items read so far.
bool parseCharacterRanges(const std::string& text, std::vector<std::pair<unsigned, unsigned>>& ranges)
{
	ranges.clear();
	std::istringstream stream(text);
	std::string part;
	while (std::getline(stream, part, ','))
	{
		char* end = nullptr;
		const unsigned long first = std::strtoul(part.c_str(), &end, 10);
		unsigned long last = first;
		if (end && *end == '-')
			last = std::strtoul(end + 1, &end, 10);
		// Characters are 16-bit in the font file.
		if (end == part.c_str() || !end || *end || first == 0 || last < first || last > 0xFFFF)
			return false;
		ranges.emplace_back(static_cast<unsigned>(first), static_cast<unsigned>(last));
	}
	return !ranges.empty();
}

// Placing with only this font gives it pages of its own.
bool FontBaker::bake(const std::string& fontPath, std::string& error)
{
	return rasterise(fontPath, error) && place({this}, error);
}

bool FontBaker::rasterise(const std::string& fontPath, std::string& error)
{
	// Clearing first lets a baker be rasterised again without keeping the old glyphs.
	glyphs.clear();
	kerning.clear();
	FreeTypeFace ft;
	if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, fontPath.c_str(), 0, &ft.face) != 0)
	{
		error = "cannot open font " + fontPath;
		return false;
	}
	// A width of 0 tells FreeType to use the height for the width too.
	if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(options.pixelSize)) != 0)
	{
		error = "the font has no size " + std::to_string(options.pixelSize);
		return false;
	}
	const FT_Size_Metrics& metrics = ft.face->size->metrics;
	const int ascender = roundedPixels(metrics.ascender);
	// The descender is negative, so ascender 11, descender -3 and line spacing 13 give max(13, 14)
	// = 14.
	lineHeight = std::max(roundedPixels(metrics.height), ascender - roundedPixels(metrics.descender));
	// Crisp glyphs are hinted and rendered one bit deep; otherwise light hinting with anti-aliased
	// coverage.
	const FT_Int32 loadFlags =
	    FT_LOAD_RENDER | (options.crisp ? FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME : FT_LOAD_TARGET_LIGHT);

	std::vector<FT_UInt> indices;
	for (const auto& range : options.ranges)
		for (unsigned character = range.first; character <= range.second; ++character)
		{
			const FT_UInt index = FT_Get_Char_Index(ft.face, character);
			// Characters the font lacks fall back to the default glyph when drawn.
			if (index == 0 || FT_Load_Glyph(ft.face, index, loadFlags) != 0)
				continue;
			const FT_GlyphSlot slot = ft.face->glyph;
			Glyph glyph;
			glyph.character = character;
			glyph.width = static_cast<int>(slot->bitmap.width);
			glyph.height = static_cast<int>(slot->bitmap.rows);
			glyph.left = slot->bitmap_left;
			// Top counts down from the top of the line: with ascender 11 and bitmap_top 9, the
			// glyph starts 2 pixels down.
			glyph.top = ascender - slot->bitmap_top;
			glyph.advance = roundedPixels(slot->advance.x);
			glyph.coverage = readCoverage(slot->bitmap);
			// Blank glyphs (space) take no room on the page, only their advance.
			const bool blank =
			    std::none_of(glyph.coverage.begin(), glyph.coverage.end(), [](unsigned char c) { return c; });
			// With zero size, the packer reserves only the padding for a blank glyph.
			if (blank)
				glyph.width = glyph.height = glyph.left = glyph.top = 0;
			glyphs.push_back(glyph);
			// The glyph indices run parallel to glyphs, so the kerning loop can pass them back to
			// FreeType.
			indices.push_back(index);
		}
	if (glyphs.empty())
	{
		error = "the font has none of the characters asked for";
		return false;
	}

	// Every ordered pair of baked glyphs is asked: about 36,000 queries for the 190 Latin-1
	// characters. Only amounts that round to a nonzero pixel are kept, keyed by character.
	if (FT_HAS_KERNING(ft.face))
		for (size_t i = 0; i < glyphs.size(); ++i)
			for (size_t j = 0; j < glyphs.size(); ++j)
			{
				FT_Vector delta;
				if (FT_Get_Kerning(ft.face, indices[i], indices[j], FT_KERNING_DEFAULT, &delta) == 0)
					if (const int amount = roundedPixels(delta.x))
						kerning[{glyphs[i].character, glyphs[j].character}] = amount;
			}

	return true;
}

// Each glyph becomes one rectangle padded on every side, and all fonts go through one pack call. A
// 10x12 glyph with padding 1 is packed as 12x14 and drawn one pixel in. Pages are the largest size
// any font asks for, and at least 16.
bool FontBaker::place(const std::vector<FontBaker*>& fonts, std::string& error)
{
	int pageSize = 16;
	std::vector<std::pair<int, int>> sizes;
	for (const FontBaker* font : fonts)
	{
		pageSize = std::max(pageSize, font->options.pageSize);
		for (const Glyph& glyph : font->glyphs)
			sizes.emplace_back(glyph.width + 2 * font->options.padding, glyph.height + 2 * font->options.padding);
	}
	RectanglePacker packer(pageSize, pageSize);
	const std::vector<RectanglePacker::Placement> placements = packer.pack(sizes);
	std::vector<std::pair<int, int>> pageSizes;
	for (int page = 0; page < packer.getPageCount(); ++page)
		pageSizes.push_back(packer.usedPageSize(page));
	// The placements come back in the order the sizes went in, so next walks them in that same
	// font and glyph order.
	size_t next = 0;
	for (FontBaker* font : fonts)
	{
		for (Glyph& glyph : font->glyphs)
		{
			const RectanglePacker::Placement& placement = placements[next++];
			// A negative page means the padded glyph fits on no page.
			if (placement.page < 0)
			{
				error = "a glyph is larger than a page";
				return false;
			}
			glyph.page = placement.page;
			glyph.x = placement.x + font->options.padding;
			glyph.y = placement.y + font->options.padding;
		}
		font->pageCount = packer.getPageCount();
		// Every font gets the same page count and sizes; writePages reads them from the first font
		// alone.
		font->pageSizes = pageSizes;
	}
	return true;
}

// The pages take the font file's stem and folder: "fonts/Big.qfnt" writes "fonts/Big_0.png", and
// the font names it just "Big_0.png".
bool FontBaker::write(const std::string& fontFilePath, std::string& error) const
{
	const fs::path fontFile(fontFilePath);
	std::vector<std::string> pageNames;
	return writePages({this}, fontFile.parent_path().string(), fontFile.stem().string(), pageNames, error) &&
	       writeFontFile(fontFilePath, pageNames, error);
}

bool FontBaker::writeShared(const std::vector<const FontBaker*>& fonts, const std::vector<std::string>& fontFilePaths,
                            const std::string& pagesStem, std::string& error)
{
	if (fonts.empty() || fonts.size() != fontFilePaths.size())
	{
		error = "no fonts to write";
		return false;
	}
	const fs::path stem(pagesStem);
	std::vector<std::string> pageNames;
	if (!writePages(fonts, stem.parent_path().string(), stem.filename().string(), pageNames, error))
		return false;
	for (size_t i = 0; i < fonts.size(); ++i)
	{
		// The font reader takes a page's name from the font's own folder.
		const fs::path fontFolder = fs::absolute(fs::path(fontFilePaths[i])).lexically_normal().parent_path();
		std::vector<std::string> namesFromFont;
		for (const std::string& page : pageNames)
			namesFromFont.push_back((fs::absolute(stem).parent_path() / page)
			                            .lexically_normal()
			                            .lexically_relative(fontFolder)
			                            .generic_string());
		if (!fonts[i]->writeFontFile(fontFilePaths[i], namesFromFont, error))
			return false;
	}
	return true;
}

// The fonts must not be empty. Folder errors are ignored here and show up as a failed save.
bool FontBaker::writePages(const std::vector<const FontBaker*>& fonts, const std::string& folder,
                           const std::string& stem, std::vector<std::string>& pageNames, std::string& error)
{
	std::error_code ignored;
	if (!folder.empty())
		fs::create_directories(folder, ignored);
	const FontBaker& first = *fonts.front();
	for (int page = 0; page < first.pageCount; ++page)
	{
		const std::pair<int, int> size = first.pageSizes[static_cast<size_t>(page)];
		irr::video::IImage* canvas =
		    first.images.create(static_cast<irr::u32>(size.first), static_cast<irr::u32>(size.second));
		for (const FontBaker* font : fonts)
			for (const Glyph& glyph : font->glyphs)
				if (glyph.page == page)
					for (int y = 0; y < glyph.height; ++y)
						for (int x = 0; x < glyph.width; ++x)
						{
							// The coverage is row-major, width bytes per row.
							const unsigned alpha = glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
							// White glyphs: the text node's colour tints them.
							canvas->setPixel(static_cast<irr::u32>(glyph.x + x), static_cast<irr::u32>(glyph.y + y),
							                 irr::video::SColor(alpha, 255, 255, 255));
						}
		pageNames.push_back(stem + "_" + std::to_string(page) + ".png");
		const bool saved = first.images.save(canvas, (fs::path(folder) / pageNames.back()).string());
		// The canvas is dropped before the save is checked, so a failed save does not keep it.
		canvas->drop();
		if (!saved)
		{
			error = "cannot write page " + pageNames.back();
			return false;
		}
	}
	return true;
}

bool FontBaker::writeFontFile(const std::string& fontFilePath, const std::vector<std::string>& pageNames,
                              std::string& error) const
{
	std::error_code ignored;
	if (fs::path(fontFilePath).has_parent_path())
		fs::create_directories(fs::path(fontFilePath).parent_path(), ignored);
	// The engine's own font and property writer keep the file in the form the font reader takes.
	CBitmapFont font{ContentRef()};
	// Only the original pixel size goes through the engine font's properties; the rest is written
	// by hand below.
	font.setOriginalSize(static_cast<float>(options.pixelSize));
	SmartPointer<CPropertyCollection> properties(new CPropertyCollection());
	font.saveProperties(properties.get());

	const bool written = writeXmlFile(
	    fontFilePath,
	    [&](IXMLWriter& writer)
	    {
		    writer.writeElement(L"Font", false, L"Type", L"Bitmap");
		    writer.writeLineBreak();
		    properties->writeXml(&writer);
		    for (const std::string& page : pageNames)
		    {
			    writer.writeElement(L"Texture", true, L"Filename", widen(page.c_str()).c_str());
			    writer.writeLineBreak();
		    }
		    for (const Glyph& glyph : glyphs)
		    {
			    // Characters are written as one wide character each, which the range parser keeps
			    // to 0xFFFF or below.
			    const wchar_t character[2] = {static_cast<wchar_t>(glyph.character), 0};
			    const irr::core::stringw rect =
			        formatted("%d,%d,%d,%d", glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height);
			    const irr::core::stringw before = formatted("%d;%d", glyph.left, glyph.top);
			    // Every glyph's cell is one line high, so the font's line height comes out as lineHeight.
			    const irr::core::stringw after =
			        formatted("%d;%d", glyph.advance - glyph.left - glyph.width, lineHeight - glyph.top - glyph.height);
			    const irr::core::stringw page(glyph.page);
			    writer.writeElement(L"c", true, L"c", character, L"r", rect.c_str(), L"b", before.c_str(), L"a",
			                        after.c_str(), L"i", page.c_str());
			    writer.writeLineBreak();
		    }
		    // The pairs come out in map order: by first character, then by second.
		    for (const auto& pair : kerning)
		    {
			    const wchar_t characters[3] = {static_cast<wchar_t>(pair.first.first),
			                                   static_cast<wchar_t>(pair.first.second), 0};
			    const irr::core::stringw amount(pair.second);
			    writer.writeElement(L"k", true, L"c", characters, L"k", amount.c_str());
			    writer.writeLineBreak();
		    }
		    writer.writeClosingTag(L"Font");
		    writer.writeLineBreak();
	    });
	if (!written)
		error = "cannot write " + fontFilePath;
	return written;
}
