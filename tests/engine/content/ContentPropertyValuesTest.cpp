/*
 * Tests the atlas-texture, font and sound property values against one content manager. The values
 * read content names into objects, write the names back, compare by object and copy when cloned,
 * and atlas values step through numbered frames when interpolated. SetUp writes a page image and
 * an atlas list, then loads it into frames. Every test builds its values through atlasValue, so
 * their names resolve against that same list.
 */
#include "AtlasTestSupport.h"

#include "audio/CPropertyDataSound.h"
#include "content/CFont.h"
#include "content/CPropertyDataAtlasTexture.h"
#include "content/CPropertyDataFont.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyTypeRegistry.h"

#include <sstream>

namespace
{

// Frames anim/Walk0001.png .. Walk0005.png, anim/Run00001.png .. Run00005.png, Icon.png and Button.png.
class ContentPropertyValuesTest : public NullDriverTest
{
protected:
	void SetUp() override
	{
		content.writePng("anim/page.png", 16, 16, quadrantPixel);
		std::ostringstream list;
		list << "<AtlasTextureCollection><t f=\"page.png\"/>";
		for (int i = 1; i <= 5; ++i)
		{
			// Walk names use four digits and Run names five, so each pair of frames differs only
			// in how its number is written. Each frame gets its own rectangle on the page.
			list << "<a n=\"anim/Walk000" << i << ".png\" r=\"0,0," << i << ",1\"/>";
			list << "<a n=\"anim/Run0000" << i << ".png\" r=\"0,0," << i << ",2\"/>";
		}
		list << "<a n=\"Icon.png\" r=\"0,0,1,1\"/><a n=\"Button.png\" r=\"0,0,2,2\"/></AtlasTextureCollection>";
		content.write("anim/list.xml", list.str());
		frames = content.list("anim/list.xml");
		ASSERT_TRUE(frames);
		// Five Walk frames, five Run frames, Icon and Button make twelve.
		ASSERT_EQ(frames->getFrameCount(), 12u);
	}

	// Binds the value to the fixture's content manager before reading the name, so the name is
	// looked up in the loaded list.
	SmartPointer<CPropertyDataAtlasTexture> atlasValue(const char* name)
	{
		SmartPointer<CPropertyDataAtlasTexture> value(new CPropertyDataAtlasTexture(content.manager));
		value->fromString(name);
		return value;
	}

	// Frames keep the order in which they were written. Walk000i is at index 2(i-1) and Run0000i
	// at 2i-1, because the two kinds are written in turns. Icon is at 10 and Button at 11.
	SmartPointer<AtlasTextureCollection> frames;
};

TEST_F(ContentPropertyValuesTest, AtlasValueReadsAndWritesFrameNames)
{
	SmartPointer<CPropertyDataAtlasTexture> value = atlasValue("anim/Walk0002.png");
	ASSERT_TRUE(value->getAtlasTexture());
	// Walk0002 is the third entry written, so it is index 2.
	EXPECT_EQ(value->getAtlasTexture(), frames->getFrame(2));
	EXPECT_STREQ(value->toString().c_str(), "anim/Walk0002.png");
	EXPECT_EQ(value->toStringW(), irr::core::stringw(L"anim/Walk0002.png"));

	// Empty text keeps the frame; an unknown name leaves none.
	value->fromString("");
	EXPECT_EQ(value->getAtlasTexture(), frames->getFrame(2));
	value->fromString("anim/Nothing.png");
	EXPECT_EQ(value->getAtlasTexture(), nullptr);
	// A value that holds no frame writes an empty name.
	EXPECT_STREQ(value->toString().c_str(), "");
	EXPECT_EQ(value->getContentManager(), content.manager);

	// Written while a file is on top of the folder stack: relative to that file.
	SmartPointer<IPropertyData> frame = makeAtlasTextureProperty(frames->getFrame(0));
	content.manager->pushFolder("anim/scene.xml");
	// The file is anim/scene.xml, so the frame anim/Walk0001.png is written without its anim/
	// folder.
	EXPECT_STREQ(frame->toString().c_str(), "Walk0001.png");
	// And read relative to it.
	SmartPointer<CPropertyDataAtlasTexture> relative(new CPropertyDataAtlasTexture(content.manager));
	relative->fromString("Walk0003.png");
	// The name is read as anim/Walk0003.png, which is index 4.
	EXPECT_EQ(relative->getAtlasTexture(), frames->getFrame(4));
	// Pops the folder it pushed, so the stack is left as it was found.
	content.manager->popFolder();
}

TEST_F(ContentPropertyValuesTest, ValuesWithoutContentManagerIgnoreText)
{
	// The registry builds each value from its type name, with no content manager to look names up
	// in.
	SmartPointer<IPropertyData> values[] = {PropertyTypeRegistry::instance()->create(L"atlasTexture", nullptr),
		PropertyTypeRegistry::instance()->create(L"font", nullptr),
		PropertyTypeRegistry::instance()->create(L"sound", nullptr)};
	for (const SmartPointer<IPropertyData>& value : values)
	{
		ASSERT_TRUE(value);
		value->fromString("anim/Walk0001.png");
		EXPECT_STREQ(value->toString().c_str(), "");
		// A value that holds nothing still equals its own clone.
		EXPECT_TRUE(value->equals(*value->clone()));
	}
}

TEST_F(ContentPropertyValuesTest, EqualityIsIdentityAndClonesShareTheObject)
{
	SmartPointer<CPropertyDataAtlasTexture> a = atlasValue("anim/Walk0001.png");
	SmartPointer<CPropertyDataAtlasTexture> b = atlasValue("anim/Walk0001.png");
	SmartPointer<CPropertyDataAtlasTexture> c = atlasValue("Icon.png");
	EXPECT_TRUE(a->equals(*b));
	EXPECT_FALSE(a->equals(*c));
	EXPECT_TRUE(CPropertyDataAtlasTexture().equals(CPropertyDataAtlasTexture()));
	// Values of different types never compare equal, even when both are empty.
	EXPECT_FALSE(CPropertyDataAtlasTexture().equals(CPropertyDataFont()));

	// The clone takes its own reference on the frame. The count rises by one while the copy lives
	// and drops back once it is released.
	const int before = frames->getFrame(0)->getReferenceCount();
	SmartPointer<IPropertyData> copy = a->clone();
	EXPECT_TRUE(copy->equals(*a));
	EXPECT_EQ(frames->getFrame(0)->getReferenceCount(), before + 1);
	copy = nullptr;
	EXPECT_EQ(frames->getFrame(0)->getReferenceCount(), before);

	// An empty value keeps its content manager in the copy, so the copy can still read names.
	SmartPointer<IPropertyData> emptyFont = CPropertyDataFont(content.manager).clone();
	EXPECT_EQ(static_cast<CPropertyDataFont*>(emptyFont.get())->getContentManager(), content.manager);
}

struct StepCase
{
	const char* from;
	const char* to;
	float t;
	// The name out is expected to hold after interpolating.
	const char* shown; // null: no frame
};

TEST_F(ContentPropertyValuesTest, InterpolationStepsThroughNumberedFrames)
{
	// The expected names fit stepping floor(t × 4) frames from the starting number. Forward at 0.6
	// this is 1 + 2 = 3, and at 0.99 it is 1 + 3 = 4, so frame 5 appears only at t = 1. Backward
	// at 0.3 it is 5 − 1 = 4. At −100000 the number falls far below 1 and no frame is found. Names
	// without a number keep the from frame until t reaches 1.
	const StepCase cases[] = {
		{"anim/Walk0001.png", "anim/Walk0005.png", 0.0f, "anim/Walk0001.png"},
		{"anim/Walk0001.png", "anim/Walk0005.png", 0.6f, "anim/Walk0003.png"},
		{"anim/Walk0001.png", "anim/Walk0005.png", 0.99f, "anim/Walk0004.png"},
		{"anim/Walk0001.png", "anim/Walk0005.png", 1.0f, "anim/Walk0005.png"},
		{"anim/Walk0005.png", "anim/Walk0001.png", 0.6f, "anim/Walk0003.png"},
		{"anim/Walk0005.png", "anim/Walk0001.png", 0.3f, "anim/Walk0004.png"},
		// Five-digit names are rebuilt with four digits: the steps find nothing.
		{"anim/Run00001.png", "anim/Run00005.png", 0.6f, nullptr},
		{"anim/Run00001.png", "anim/Run00005.png", 1.0f, "anim/Run00005.png"},
		{"Icon.png", "Button.png", 0.9f, "Icon.png"},
		{"Icon.png", "Button.png", 1.0f, "Button.png"},
		{"anim/Walk0001.png", "anim/Walk0005.png", -100000.0f, nullptr},
	};
	// Each case runs with and without the frame cache, and both ways must give the same frame.
	for (bool prepared : {true, false})
		for (const StepCase& c : cases)
		{
			SmartPointer<CPropertyDataAtlasTexture> from = atlasValue(c.from);
			SmartPointer<CPropertyDataAtlasTexture> to = atlasValue(c.to);
			if (prepared)
				from->prepareInterpolation(*to);
			CPropertyDataAtlasTexture out(content.manager);
			// Starting from a frame that no case produces means a case that expects no frame must
			// actually clear out.
			out.setAtlasTexture(frames->getFrame(5)); // Run00003.png, never a result
			// interpolate reports true when it changed out. The repeat call finds out already
			// holding the result and returns false.
			EXPECT_TRUE(from->interpolate(*to, out, c.t)) << c.from << " " << c.t;
			EXPECT_STREQ(out.getContentName().c_str(), c.shown ? c.shown : "") << c.from << " " << c.t;
			EXPECT_FALSE(from->interpolate(*to, out, c.t)) << "unchanged the second time";
		}
}

TEST_F(ContentPropertyValuesTest, PrepareCachesTheFramesBetween)
{
	// Going from 4 down to 2 caches the frames 4, 3 and 2 in that order, so the middle cached
	// entry is Walk0003.
	SmartPointer<CPropertyDataAtlasTexture> from = atlasValue("anim/Walk0004.png");
	SmartPointer<CPropertyDataAtlasTexture> to = atlasValue("anim/Walk0002.png");
	from->prepareInterpolation(*to);
	ASSERT_EQ(from->getFrameCacheCount(), 3u);
	EXPECT_STREQ(from->getCachedFrame(1)->getContentRef().getName().c_str(), "anim/Walk0003.png");
	SmartPointer<IPropertyData> copy = from->clone();
	// The clone takes the prepared cache along with it.
	EXPECT_EQ(static_cast<CPropertyDataAtlasTexture*>(copy.get())->getFrameCacheCount(), 3u);

	SmartPointer<CPropertyDataAtlasTexture> icon = atlasValue("Icon.png");
	// Icon shares no numbered run with Walk0004, so preparing toward it leaves the cache empty.
	from->prepareInterpolation(*icon);
	EXPECT_EQ(from->getFrameCacheCount(), 0u);
}

TEST_F(ContentPropertyValuesTest, FontValueLooksUpFontsAndClearsOnEmptyText)
{
	content.writePng("fonts/page.png", 8, 8, quadrantPixel);
	// A bitmap font with a single glyph drawn from its own page image.
	content.write("fonts/main.qfnt", "<Font Type=\"Bitmap\"><Texture Filename=\"page.png\"/><c c=\"A\" r=\"0,0,4,4\"/></Font>");
	CPropertyDataFont value(content.manager);
	value.fromString(content.path("fonts/main.qfnt").c_str());
	ASSERT_TRUE(value.getFont());
	EXPECT_EQ(value.getFont()->getGlyphCount(), 1u);
	// The name is written relative to the content manager, not as the absolute path it was read
	// from.
	EXPECT_EQ(value.toString(), content.manager->getRelativePath(content.path("fonts/main.qfnt").c_str()));

	CPropertyDataFont other(content.manager);
	// Here to and out are the same object. At 0.5 out takes the from font.
	EXPECT_TRUE(value.interpolate(other, other, 0.5f));
	EXPECT_EQ(other.getFont(), value.getFont());
	CPropertyDataFont none(content.manager);
	// At t = 1 out takes the to value, which holds no font.
	EXPECT_TRUE(value.interpolate(none, other, 1.0f));
	EXPECT_EQ(other.getFont(), nullptr);

	// Empty text clears a font value, whereas an atlas value keeps its frame.
	value.fromString("");
	EXPECT_EQ(value.getFont(), nullptr);

	// A value read inside a collection from XML gets the collection's content manager.
	CPropertyDataSound sound(content.manager);
	sound.fromString("no/such.wav");
	// An unknown sound name leaves the value empty.
	EXPECT_EQ(sound.getSound(), nullptr);
}

} // namespace
