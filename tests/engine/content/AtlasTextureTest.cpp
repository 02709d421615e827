/*
 * Exercises atlas texture content through a content manager over the library's null driver. It
 * covers frame-name splitting and reading an atlas list XML whose frames are cut from a page
 * padded to power-of-two size. It also covers caching of frames, pictures and textures, writing a
 * list and reading it back, malformed or oversized input, lists in several text encodings, and
 * remaking textures when the video driver is reset or replaced. AtlasListTest writes one fixed
 * page and list and loads them; the tests then inspect frames, the cache via findCachedContent,
 * and the captured log. Driver changes are simulated by delivering reset and driver-created events
 * to the processors first, then the manager.
 */
#include "AtlasTestSupport.h"

#include "content/CTexture.h"
#include "content/CTextureProcessor.h"
#include "content/ImageContent.h"
#include "core/DeviceEvents.h"
#include "support/LogCapture.h"

#include <cstdio>
#include <map>
#include <tuple>

namespace
{

// One expected split of a frame name into prefix, trailing number and extension; -1 marks a name
// without a number.
struct NameCase
{
	const char* name;
	const char* prefix;
	int frameNumber;
	const char* extension;
};

TEST(AtlasTextureNames, SplitIntoPrefixNumberAndExtension)
{
	// Without a dot, or with only an extension, prefix and extension both stay empty. Trailing
	// digits of the stem form the number with leading zeros dropped, and the extension starts at
	// the last dot, even after a dotted folder.
	const NameCase cases[] = {
		{"Walk0012.png", "Walk", 12, ".png"},
		{"anim/walk012.png", "anim/walk", 12, ".png"},
		{"Anim0001.png", "Anim", 1, ".png"},
		{"walk000.png", "walk", 0, ".png"},
		{"walk.png", "walk", -1, ".png"},
		{"Icon.png", "Icon", -1, ".png"},
		{"Icon", "", -1, ""},
		{"", "", -1, ""},
		{".png", "", -1, ""},
		{"a.b/c12.x", "a.b/c", 12, ".x"},
		// Nine digits at most make the number; the rest stays in the prefix.
		{"f1234567890123.png", "f1234", 567890123, ".png"},
	};
	for (const NameCase& c : cases)
	{
		irr::core::stringc prefix, extension;
		int number = 0;
		AtlasTexture::splitFrameName(c.name, prefix, number, extension);
		EXPECT_STREQ(prefix.c_str(), c.prefix) << c.name;
		EXPECT_EQ(number, c.frameNumber) << c.name;
		EXPECT_STREQ(extension.c_str(), c.extension) << c.name;
	}
}

// The fixture's page is 48 x 20 pixels; the null driver wants power-of-two textures, so it is
// padded to 64 x 32 and every frame must be placed on the padded texture.
const char* const listText = R"(<?xml version="1.0"?>
<AtlasTextureCollection>
	<a n="early.png" r="0,0,8,8"/>
	<t f="page.png"/>
	<t f="missing.png"/>
	<a n="ui/red.png" r="0 0 8 8"/>
	<a n="ui/green.png" i="0" r="8,0,16,8" b="1;2" a="3;4"/>
	<a n="ui/wrong.png" r="16,0,8,8"/>
	<a n="ui/line.png" r="4,0,4,8"/>
	<a n="" r="0,0,1,1"/>
	<a n="ui/far.png" i="2" r="0,0,1,1"/>
	<a n="ui/negative.png" i="-1" r="0,0,1,1"/>
	<a n="ui/lost.png" i="1" r="0,0,1,1"/>
</AtlasTextureCollection>
<a n="after.png" r="0,0,1,1"/>
)";

class AtlasListTest : public NullDriverTest
{
protected:
	// Writes the 48 x 20 page and the fixed list under atlas/, where the list's page names
	// resolve.
	SmartPointer<AtlasTextureCollection> loadList()
	{
		content.writePng("atlas/page.png", 48, 20, quadrantPixel);
		content.write("atlas/list.xml", listText);
		return content.list("atlas/list.xml");
	}
	// Looks a frame up in the cache by its bare name without loading it; null when not cached or
	// not an atlas texture.
	AtlasTexture* cachedFrame(const char* name)
	{
		return dynamic_cast<AtlasTexture*>(
			content.manager->findCachedContent(ContentTypeAtlasTexture, ContentRef(content.manager, name)));
	}
};

// A frame's expected texture rectangle as page fractions, its size in pixels, and its b and a
// offsets.
struct FrameCase
{
	const char* name;
	irr::core::rectf textureRect;
	irr::core::dimension2df size;
	irr::core::vector2df b;
	irr::core::vector2df a;
};

TEST_F(AtlasListTest, ReadsFramesOntoThePaddedPageAndCachesThem)
{
	LogCapture log;
	SmartPointer<AtlasTextureCollection> list = loadList();
	ASSERT_TRUE(list);
	// The list itself is never cached, while each frame it creates is shared through the cache
	// under its name.
	EXPECT_EQ(list->getContentFlags(), ContentNeverCached);
	// Both t entries count as pages, including the one whose file is missing.
	ASSERT_EQ(list->getPageNames().size(), 2u);
	EXPECT_STREQ(list->getPageNames()[1].c_str(), "missing.png");

	// Only these four entries load. No frame comes from an entry before any page, the empty name,
	// indices 2 and -1, index 1 on the missing page, or the entry outside the root. Fractions are
	// over the padded 64 x 32 texture: red's 8 x 8 corner is 8/64 = 0.125 by 8/32 = 0.25, and the
	// zero-width line at x 4 is 4/64 = 0.0625 on both sides.
	const FrameCase cases[] = {
		{"ui/red.png", {0, 0, 0.125f, 0.25f}, {8, 8}, {0, 0}, {0, 0}},
		{"ui/green.png", {0.125f, 0, 0.25f, 0.25f}, {8, 8}, {1, 2}, {3, 4}},
		// Inverted rectangle: the whole picture, not the padded texture.
		{"ui/wrong.png", {0, 0, 0.75f, 0.625f}, {48, 20}, {0, 0}, {0, 0}},
		{"ui/line.png", {0.0625f, 0, 0.0625f, 0.25f}, {0, 8}, {0, 0}, {0, 0}},
	};
	ASSERT_EQ(list->getFrameCount(), 4u);
	for (irr::u32 i = 0; i < 4; ++i)
	{
		const FrameCase& c = cases[i];
		AtlasTexture* frame = list->getFrame(i);
		ASSERT_TRUE(frame);
		EXPECT_STREQ(frame->getContentRef().getName().c_str(), c.name);
		EXPECT_EQ(cachedFrame(c.name), frame) << c.name;
		EXPECT_EQ(frame->getTextureRect(), c.textureRect) << c.name;
		EXPECT_EQ(frame->getFrameSize(), c.size) << c.name;
		EXPECT_EQ(frame->getB(), c.b) << c.name;
		EXPECT_EQ(frame->getA(), c.a) << c.name;
		EXPECT_TRUE(frame->getDeviceTexture()) << c.name;
		EXPECT_EQ(frame->getContentFlags(), ContentShared);
	}
	// Uncut size adds both offsets to the frame: 8 + 1 + 3 = 12 wide and 8 + 2 + 4 = 14 high.
	EXPECT_EQ(list->getFrame(1)->getUncutSize(), irr::core::dimension2df(12, 14));
	for (const char* skipped : {"early.png", "ui/far.png", "ui/negative.png", "ui/lost.png", "after.png", ""})
		EXPECT_EQ(cachedFrame(skipped), nullptr) << skipped;

	// The inverted rectangle is the only problem logged; the missing page and the skipped entries
	// add none.
	EXPECT_TRUE(log.contains("WARN: image has wrong rectangle", 1));
	EXPECT_EQ(log.problemCount(), 1u) << log.dump();
	int added = 0;
	for (const LogCapture::Line& line : log.lines)
		added += line.text == "Added atlas texture";
	// One "Added atlas texture" line is logged per loaded frame.
	EXPECT_EQ(added, 4);
	EXPECT_TRUE(log.contains("Loaded atlas texture collection", 0));
}

TEST_F(AtlasListTest, AFrameNameCachedAlreadyKeepsTheFirstButIsListed)
{
	SmartPointer<AtlasTextureCollection> first = loadList();
	SmartPointer<AtlasTextureCollection> second = content.list("atlas/list.xml");
	ASSERT_TRUE(first && second);
	ASSERT_EQ(second->getFrameCount(), 4u);
	// Loading the list again makes new frame objects for the same names, yet the cache still maps
	// the name to the first list's frame.
	EXPECT_NE(second->getFrame(0), first->getFrame(0));
	EXPECT_EQ(cachedFrame("ui/red.png"), first->getFrame(0));
}

using FrameRecord = std::tuple<irr::core::rectf, irr::core::vector2df, irr::core::vector2df>;

// Keyed by frame name, so the comparison ignores the order frames come back in.
std::map<std::string, FrameRecord> framesOf(const AtlasTextureCollection& list)
{
	std::map<std::string, FrameRecord> out;
	for (irr::u32 i = 0; i < list.getFrameCount(); ++i)
	{
		const AtlasTexture* f = list.getFrame(i);
		out[f->getContentRef().getName().c_str()] = FrameRecord(f->getTextureRect(), f->getB(), f->getA());
	}
	return out;
}

TEST_F(AtlasListTest, AWrittenListReadsBackWithTheSameFrames)
{
	SmartPointer<AtlasTextureCollection> original = loadList();
	ASSERT_TRUE(original);
	// Saves through the manager's writer for the list type, then reads the copy back under a fresh
	// log capture.
	ASSERT_TRUE(content.manager->saveContent(ContentTypeAtlasTextureCollection, original.get(),
		content.path("atlas/copy.xml").c_str(), nullptr));
	LogCapture log;
	SmartPointer<AtlasTextureCollection> copy = content.list("atlas/copy.xml");
	ASSERT_TRUE(copy);
	EXPECT_EQ(framesOf(*copy), framesOf(*original));
	EXPECT_EQ(log.problemCount(), 0u) << log.dump();
	// Entries are written sorted by page, then name.
	ASSERT_EQ(copy->getEntries().size(), 4u);
	// All four frames share page.png, so name order puts ui/green.png ahead of line, red and
	// wrong.
	EXPECT_STREQ(copy->getEntries()[0].name.c_str(), "ui/green.png");
}

TEST_F(AtlasListTest, MalformedListsGiveNoFrames)
{
	content.writePng("atlas/page.png", 48, 20, quadrantPixel);
	// Each text is broken differently: not XML, a truncated entry with out-of-range and nan
	// coordinates, an index too large for int, and a page without a file with a frame without a
	// rectangle.
	const char* lists[] = {
		"not xml at all",
		"<AtlasTextureCollection><t f=\"page.png\"/><a n=\"x.png\" r=\"1e40,-1e40,nan,5",
		"<AtlasTextureCollection><t f=\"page.png\"/><a n=\"big.png\" i=\"99999999999\" r=\"0,0,1,1\"/>",
		"\xEF\xBB\xBF<AtlasTextureCollection><t/><a n=\"nopage.png\"/></AtlasTextureCollection>",
	};
	for (const char* text : lists)
	{
		content.write("atlas/bad.xml", text);
		SmartPointer<AtlasTextureCollection> list = content.list("atlas/bad.xml");
		// A malformed list still yields a list object, just one with no frames.
		ASSERT_TRUE(list) << text;
		EXPECT_EQ(list->getFrameCount(), 0u) << text;
	}
}

TEST_F(AtlasListTest, HugeRectanglesAreClampedNotOverflowed)
{
	content.writePng("atlas/page.png", 48, 20, quadrantPixel);
	content.write("atlas/huge.xml",
		"<AtlasTextureCollection><t f=\"page.png\"/><a n=\"huge.png\" r=\"-1e30,0,1e30,4\"/></AtlasTextureCollection>");
	SmartPointer<AtlasTextureCollection> list = content.list("atlas/huge.xml");
	ASSERT_TRUE(list);
	ASSERT_EQ(list->getEntries().size(), 1u);
	// -1e30 and 1e30 saturate to the int limits. The minimum is written as -2147483647 - 1 because
	// 2147483648 does not fit an int before negation.
	EXPECT_EQ(list->getEntries()[0].rect, irr::core::recti(-2147483647 - 1, 0, 2147483647, 4));
}

TEST_F(NullDriverTest, SinglePictureFrameCoversExactlyThePicture)
{
	LogCapture log;
	content.writePng("ui/logo.png", 200, 100, [](irr::u32, irr::u32) { return 0xFF336699u; });
	SmartPointer<AtlasTexture> first = content.frame("ui/logo.png");
	SmartPointer<AtlasTexture> second = content.frame("ui/logo.png");
	ASSERT_TRUE(first);
	EXPECT_EQ(first.get(), second.get());
	EXPECT_EQ(first->getReferenceCount(), 3); // the cache and two requesters
	// 200 x 100 on a 256 x 128 texture.
	EXPECT_EQ(first->getTextureRect(), irr::core::rectf(0, 0, 0.78125f, 0.78125f));
	// Padding each side to the next power of two gives 200/256 = 100/128 = 0.78125 for the
	// rectangle above, while the frame size stays the picture's.
	EXPECT_EQ(first->getFrameSize(), irr::core::dimension2df(200, 100));
	EXPECT_EQ(first->getPage()->getTexture()->getImageSize(), irr::core::dimension2du(256, 128));
	// The picture, its texture and the frame, each cached once under the file's name.
	const ContentRef logo(content.manager, content.path("ui/logo.png").c_str());
	// One frame request loads the picture and makes its texture on the way, caching all three
	// under the same reference.
	for (ContentType type : {ContentTypeImage, ContentTypeTexture, ContentTypeAtlasTexture})
	{
		EXPECT_EQ(content.manager->getCachedCount(type), 1u) << contentTypeToText(type).c_str();
		EXPECT_TRUE(content.manager->findCachedContent(type, logo)) << contentTypeToText(type).c_str();
	}
	for (const char* line : {"Loaded image", "Loaded texture", "Loaded atlas texture"})
		EXPECT_TRUE(log.contains(line, 0)) << line;
	EXPECT_EQ(log.problemCount(), 0u) << log.dump();
}

struct CachedTypesCase
{
	ContentType requested;
	bool frameCached;
};

// A texture's picture stays in the cache once the texture is made, with nobody else holding it, until unused
// content is released; the texture held by its requester stays.
TEST_F(NullDriverTest, APicturesImageStaysCachedBesideItsTextureUntilReleased)
{
	// A texture request caches the picture and texture only; a frame request caches the frame too.
	const CachedTypesCase cases[] = {{ContentTypeTexture, false}, {ContentTypeAtlasTexture, true}};
	content.writePng("ui/logo.png", 200, 100, [](irr::u32, irr::u32) { return 0xFF336699u; });
	const ContentRef logo(content.manager, content.path("ui/logo.png").c_str());
	for (const CachedTypesCase& c : cases)
	{
		const irr::core::stringc label = contentTypeToText(c.requested);
		SmartPointer<ContentObject> first = content.get<ContentObject>(c.requested, "ui/logo.png");
		SmartPointer<ContentObject> second = content.get<ContentObject>(c.requested, "ui/logo.png");
		ASSERT_TRUE(first) << label.c_str();
		EXPECT_EQ(first.get(), second.get()) << label.c_str();
		EXPECT_EQ(content.manager->getCachedCount(ContentTypeImage), 1u) << label.c_str();
		EXPECT_EQ(content.manager->getCachedCount(ContentTypeTexture), 1u) << label.c_str();
		EXPECT_EQ(content.manager->getCachedCount(ContentTypeAtlasTexture), c.frameCached ? 1u : 0u) << label.c_str();
		ContentObject* image = content.manager->findCachedContent(ContentTypeImage, logo);
		ASSERT_TRUE(image) << label.c_str();
		// Because only the cache holds the picture, releaseUnusedContent drops it. The requested
		// object stays, held by first and second.
		EXPECT_EQ(image->getReferenceCount(), 1) << label.c_str() << ": only the cache holds the picture";

		content.manager->releaseUnusedContent();
		EXPECT_FALSE(content.manager->findCachedContent(ContentTypeImage, logo)) << label.c_str();
		EXPECT_TRUE(content.manager->findCachedContent(c.requested, logo)) << label.c_str();
		// Empties the cache so the next case counts from zero.
		content.manager->releaseAllContent();
	}
}

struct EncodedList
{
	const char* label;
	std::string bytes;
};

// The list text in UTF-16 little-endian with its byte-order mark.
std::string utf16WithMark(const std::wstring& text)
{
	// The byte-order mark comes first, then each character's low byte before its high byte. Only
	// the low 16 bits of each wchar_t are kept.
	std::string out("\xFF\xFE", 2);
	for (wchar_t c : text)
	{
		out += static_cast<char>(c & 0xFF);
		out += static_cast<char>((c >> 8) & 0xFF);
	}
	return out;
}

// File and frame names beyond ASCII reach the disk as the UTF-8 bytes of the name, from a list in
// any encoding, and a written list names them the same way again.
TEST_F(NullDriverTest, NonAsciiPageAndFrameNamesOpenTheirFiles)
{
	// UTF-8, as the file is named on disk.
	const std::string page = "p\u00e1gina.png";
	const std::string frameName = "ui/bot\u00f3n.png";
	const std::string utf8List = "<AtlasTextureCollection><t f=\"" + page + "\"/><a n=\"" + frameName +
								 "\" r=\"0,0,8,8\"/></AtlasTextureCollection>";
	// The same list as bare UTF-8, UTF-8 behind its mark, and UTF-16 little-endian. Each must
	// resolve the page file written under its UTF-8 name.
	const EncodedList lists[] = {
		{"UTF-8 without mark", utf8List},
		{"UTF-8 with mark", "\xEF\xBB\xBF" + utf8List},
		{"UTF-16 with mark", utf16WithMark(L"<AtlasTextureCollection><t f=\"p\u00e1gina.png\"/>"
										   L"<a n=\"ui/bot\u00f3n.png\" r=\"0,0,8,8\"/></AtlasTextureCollection>")},
	};
	content.writePng("atlas/" + page, 48, 20, quadrantPixel);
	for (const EncodedList& list : lists)
	{
		content.write("atlas/list.xml", list.bytes);
		SmartPointer<AtlasTextureCollection> read = content.list("atlas/list.xml");
		ASSERT_TRUE(read) << list.label;
		ASSERT_EQ(read->getFrameCount(), 1u) << list.label;
		EXPECT_STREQ(read->getPageNames()[0].c_str(), page.c_str()) << list.label;
		// Requested by the frame name exactly as the list gives it, the frame comes from the cache
		// as the list's own frame.
		SmartPointer<AtlasTexture> frame(content.manager->getAtlasTexture(frameName.c_str(), false));
		ASSERT_TRUE(frame) << list.label;
		EXPECT_EQ(frame.get(), read->getFrame(0)) << list.label;
		EXPECT_TRUE(frame->getDeviceTexture()) << list.label;
		// Clears the cache so the next encoding loads its frame afresh rather than finding this
		// one.
		content.manager->releaseAllContent();
	}

	// atlas/list.xml now holds the UTF-16 version, the last one written, so the round trip starts
	// from that encoding.
	SmartPointer<AtlasTextureCollection> original = content.list("atlas/list.xml");
	ASSERT_TRUE(original);
	ASSERT_TRUE(content.manager->saveContent(ContentTypeAtlasTextureCollection, original.get(),
		content.path("atlas/copy.xml").c_str(), nullptr));
	content.manager->releaseAllContent();
	SmartPointer<AtlasTextureCollection> copy = content.list("atlas/copy.xml");
	ASSERT_TRUE(copy);
	ASSERT_EQ(copy->getFrameCount(), 1u);
	EXPECT_STREQ(copy->getFrame(0)->getContentRef().getName().c_str(), frameName.c_str());
	EXPECT_TRUE(copy->getFrame(0)->getDeviceTexture());
}

TEST_F(NullDriverTest, APictureNoLoaderTakesGivesNoFrame)
{
	LogCapture log;
	content.write("ui/broken.png", "this is no picture");
	EXPECT_FALSE(content.frame("ui/broken.png"));
	// The unreadable picture is logged as a problem, and no texture is cached for it.
	EXPECT_TRUE(log.contains("Can't load image", 1));
	EXPECT_EQ(content.manager->getCachedCount(ContentTypeTexture), 0u);
}

TEST_F(AtlasListTest, TexturesAreDroppedOnResetAndMadeAgainForTheNewDriver)
{
	SmartPointer<AtlasTextureCollection> list = loadList();
	ASSERT_TRUE(list);
	TextureContent* page = list->getFrame(0)->getPage();
	ASSERT_TRUE(page->getTexture());
	const irr::core::rectf rect = list->getFrame(1)->getTextureRect();

	// Each event goes to the processors first, then to the manager.
	CEventDeviceReset reset;
	content.processors->deliverEvent(DeliverSelfThenChildren, &reset);
	content.manager->deliverEvent(DeliverSelfThenChildren, &reset);
	// Reset leaves the page and its frames without device textures.
	EXPECT_EQ(page->getTexture(), nullptr);
	EXPECT_EQ(list->getFrame(0)->getDeviceTexture(), nullptr);

	LibraryDevice second(irr::video::EDT_NULL);
	CEventDeviceVideoDriverCreated created(second.driver());
	content.processors->deliverEvent(DeliverSelfThenChildren, &created);
	content.manager->deliverEvent(DeliverSelfThenChildren, &created);
	ASSERT_TRUE(page->getTexture());
	EXPECT_TRUE(list->getFrame(0)->getDeviceTexture());
	// The page is remade at its padded 64 x 32 size, and frame rectangles keep their values.
	EXPECT_EQ(page->getTexture()->getImageSize(), irr::core::dimension2du(64, 32));
	EXPECT_EQ(list->getFrame(1)->getTextureRect(), rect);
	// Released before the second driver goes.
	content.manager->releaseAllContent();
	list = nullptr;
}

struct ReplacementCase
{
	const char* label;
	bool imageReleased;
	bool fileRemoved;
	bool remade;
};

// The new driver's texture is made from the cached picture, without the file; a picture released since is read
// from its file again, and with neither the texture stays without a device texture.
TEST_F(NullDriverTest, TexturesAreMadeAgainFromTheCachedPictureWhenTheDriverIsReplaced)
{
	// A cached picture or a file still on disk is enough to remake the texture; with neither, it
	// is not remade.
	const ReplacementCase cases[] = {
		{"picture cached, file removed", false, true, true},
		{"picture released, file there", true, false, true},
		{"picture released, file removed", true, true, false},
	};
	// Outlives every case, since each case switches to this driver and back.
	LibraryDevice second(irr::video::EDT_NULL);
	for (const ReplacementCase& c : cases)
	{
		const std::string file =
			content.writePng("ui/logo.png", 200, 100, [](irr::u32, irr::u32) { return 0xFF336699u; });
		const ContentRef logo(content.manager, file.c_str());
		SmartPointer<AtlasTexture> frame = content.frame("ui/logo.png");
		ASSERT_TRUE(frame) << c.label;
		TextureContent* page = frame->getPage();
		const irr::core::rectf rect = frame->getTextureRect();
		ASSERT_TRUE(content.manager->findCachedContent(ContentTypeImage, logo)) << c.label;
		if (c.imageReleased)
			content.manager->releaseUnusedContent();
		if (c.fileRemoved)
			std::remove(file.c_str());

		CEventDeviceReset reset;
		content.processors->deliverEvent(DeliverSelfThenChildren, &reset);
		content.manager->deliverEvent(DeliverSelfThenChildren, &reset);
		ASSERT_EQ(page->getTexture(), nullptr) << c.label;
		CEventDeviceVideoDriverCreated created(second.driver());
		content.processors->deliverEvent(DeliverSelfThenChildren, &created);
		content.manager->deliverEvent(DeliverSelfThenChildren, &created);
		EXPECT_EQ(page->getTexture() != nullptr, c.remade) << c.label;
		if (c.remade)
		{
			// The remade texture is again padded to 256 x 128, and a picture reread from its file
			// is cached again.
			EXPECT_EQ(page->getTexture()->getImageSize(), irr::core::dimension2du(256, 128)) << c.label;
			EXPECT_EQ(frame->getTextureRect(), rect) << c.label;
			EXPECT_TRUE(content.manager->findCachedContent(ContentTypeImage, logo)) << c.label;
		}

		// Back to the first driver for the next case; released before the second driver goes.
		content.processors->deliverEvent(DeliverSelfThenChildren, &reset);
		content.manager->deliverEvent(DeliverSelfThenChildren, &reset);
		// The fixture's own driver is announced again so the next case starts on it.
		CEventDeviceVideoDriverCreated first(content.videoDriver);
		content.processors->deliverEvent(DeliverSelfThenChildren, &first);
		content.manager->deliverEvent(DeliverSelfThenChildren, &first);
		frame = nullptr;
		content.manager->releaseAllContent();
	}
}

// The device announces its driver again when only its window changed: the textures made on it stay.
TEST_F(AtlasListTest, TexturesOnADriverAnnouncedAgainAreKept)
{
	SmartPointer<AtlasTextureCollection> list = loadList();
	ASSERT_TRUE(list);
	TextureContent* page = list->getFrame(0)->getPage();
	CTexture* texture = page->getTexture();
	ASSERT_TRUE(texture);
	// The driver the processors already hold, so this announces the same driver again.
	CEventDeviceVideoDriverCreated again(content.processors->getVideoDriver());
	content.processors->deliverEvent(DeliverSelfThenChildren, &again);
	content.manager->deliverEvent(DeliverSelfThenChildren, &again);
	// The same texture object, not a remade one.
	EXPECT_EQ(page->getTexture(), texture);
}

} // namespace
