/*
 * Checks how sound files and sound packs pass through the content manager. Each test writes files
 * into a temporary folder and loads them by name. The fixture joins a file system, an OpenAL
 * device on the null driver, a processors manager holding that device, and a content manager. The
 * tests cover whether a sound is static or streamed, which sounds are cached, the log lines
 * written, what happens when the device is released and made again, how a pack resolves file names
 * relative to itself, reading a pack in parts, and saving.
 */
#include "AudioTestSupport.h"
#include "audio/COpenALAudioDevice.h"
#include "audio/CSoundCue.h"
#include "audio/CSoundManager.h"
#include "audio/CSoundPackProcessor.h"
#include "audio/CSoundProcessor.h"
#include "audio/CStaticSound.h"
#include "audio/CStreamedSound.h"
#include "audio/SoundPack.h"
#include "content/CContentManager.h"
#include "content/IFileSystem.h"
#include "core/DeviceEvents.h"
#include "core/SmartPointer.h"
#include "device/CContentProcessorsManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// Event 11 has no class of its own in the engine.
class AudioDeviceReleased : public CEventDevice
{
	// Ties this class to EventIdDeviceAudioDriverReleased so the tests can build and send the
	// release event.
	ENGINE_EVENT_TYPE(EventIdDeviceAudioDriverReleased, CEventDevice)
};
// Fails the build if the event id ever stops being 11.
static_assert(AudioDeviceReleased::TypeId == 11, "audio device released");

std::string bytesOf(const std::vector<uint8_t>& bytes)
{
	return std::string(bytes.begin(), bytes.end());
}

// Frames of a 16-bit mono WAV whose decoded size is exactly the given number of bytes.
WavSpec monoWavOfBytes(uint32_t bytes)
{
	WavSpec spec;
	// Two bytes per 16-bit mono frame, so an odd count rounds down: 4001 gives 2000 frames, which
	// decode to 4000 bytes.
	spec.frames = bytes / 2;
	return spec;
}

// Hit has two variants, one of them in a subfolder. Theme is streamed and names a file one folder
// up. Gone names a file that is never written. Gone omits GroupID and Vol, and Theme omits Vol, so
// their defaults get tested.
const char* const packXml = R"(<?xml version="1.0"?>
<SoundPack>
	<SoundCue Name="Hit" GroupID="0" Vol="0.5">
		<Sound Filename="hit.wav"/>
		<Sound Filename="effects/hit2.wav"/>
	</SoundCue>
	<SoundCue Name="Theme" GroupID="1" Loop="true" StreamingType="1">
		<Sound Filename="../music/theme.wav"/>
	</SoundCue>
	<SoundCue Name="Gone">
		<Sound Filename="missing.wav"/>
	</SoundCue>
</SoundPack>
)";

// A content manager over a temporary folder, with the OpenAL device of the null driver.
class SoundContentTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A zero last argument keeps any driver already chosen in the environment; the null driver
		// needs no sound hardware.
		setenv("ALSOFT_DRIVERS", "null", 0);
		fs = createFileSystem();
		IFileSystem* files = fs;
		// The device opens every file through the fixture's file system.
		audio = createOpenALAudioDevice([files](const char* name) { return files->createAndOpenFile(name); });
		// Without a device the test is skipped. TearDown still runs, which is why it checks each
		// pointer but always drops fs.
		if (!audio)
			GTEST_SKIP() << "no OpenAL device";
		// The processors manager gets the audio device, and the content manager reads through
		// those processors.
		processors = new CContentProcessorsManager(nullptr, audio, fs, nullptr);
		manager = new CContentManager(nullptr, fs, processors);
	}

	void TearDown() override
	{
		// Released in the reverse order of creation, so nothing is dropped before the parts that
		// use it.
		if (manager)
			manager->drop();
		if (processors)
			processors->drop();
		if (audio)
			audio->drop();
		fs->drop();
	}

	std::string writeWav(const std::string& name, const WavSpec& spec = WavSpec())
	{
		return dir.write(name, bytesOf(makeWav(spec)));
	}

	std::string writePack()
	{
		writeWav("sounds/hit.wav");
		writeWav("sounds/effects/hit2.wav");
		writeWav("music/theme.wav");
		return dir.write("sounds/SoundPack.xml", packXml);
	}

	template <class T> SmartPointer<T> load(ContentType type, const std::string& name)
	{
		// On a type mismatch the returned reference is dropped here and a null pointer comes back;
		// otherwise the SmartPointer takes the reference.
		ContentObject* object = manager->getContent(type, name.c_str(), false);
		T* typed = dynamic_cast<T*>(object);
		if (object && !typed)
			object->drop();
		return SmartPointer<T>(typed);
	}

	CSoundProcessor* soundProcessor() const
	{
		// Assumes the sound processor is a CSoundProcessor, which lets the tests read its audio
		// device.
		return static_cast<CSoundProcessor*>(processors->findProcessor(ContentTypeSound));
	}

	void sendDeviceEvent(CEvent* event)
	{
		// The device's order: processors manager (priority -1) before the content manager.
		processors->deliverEvent(DeliverSelfThenChildren, event);
		// The content manager sees the event after the processors, in the same order the device
		// uses.
		manager->deliverEvent(DeliverSelfThenChildren, event);
		// Callers pass a freshly made event, and it is dropped once both receivers have had it.
		event->drop();
	}

	TempDir dir;
	IFileSystem* fs = nullptr;
	COpenALAudioDevice* audio = nullptr;
	CContentProcessorsManager* processors = nullptr;
	CContentManager* manager = nullptr;
};

TEST_F(SoundContentTest, ContentClassesAndTheirCacheRules)
{
	// A default WAV is small enough to stay a static sound, so it is flagged ContentCloned.
	const std::string name = writeWav("short.wav");
	SmartPointer<ISound> sound = load<ISound>(ContentTypeSound, name);
	ASSERT_TRUE(sound);
	EXPECT_EQ(ContentTypeSound, sound->getContentType());
	EXPECT_EQ(int(ContentCloned), sound->getContentFlags());

	// A pack made directly reports itself shared, with no manager involved.
	SoundPack pack;
	EXPECT_EQ(ContentTypeSoundPack, pack.getContentType());
	EXPECT_EQ(int(ContentShared), pack.getContentFlags());
	EXPECT_NE(nullptr, dynamic_cast<ContentObject*>(&pack));
}

TEST_F(SoundContentTest, ShortSoundIsReadOnceAndEveryRequestGetsACloneSharingTheBuffer)
{
	LogCapture log;
	const std::string name = writeWav("short.wav");
	SmartPointer<ISound> a = load<ISound>(ContentTypeSound, name);
	SmartPointer<ISound> b = load<ISound>(ContentTypeSound, name);
	auto* staticA = dynamic_cast<CStaticSound*>(a.get());
	auto* staticB = dynamic_cast<CStaticSound*>(b.get());
	ASSERT_TRUE(staticA && staticB);
	EXPECT_NE(staticA, staticB);
	EXPECT_EQ(staticA->getBuffer(), staticB->getBuffer());
	// Both requests came from a single cache entry.
	EXPECT_EQ(1u, manager->getCachedCount(ContentTypeSound));

	int loadedLines = 0;
	// Exactly one read may be logged, at level 0, with the file's name as the hint.
	for (const LogCapture::Line& line : log.lines)
	{
		if (line.text == "Loaded sound")
		{
			++loadedLines;
			EXPECT_EQ(name, line.hint);
			EXPECT_EQ(0, line.level);
		}
	}
	EXPECT_EQ(1, loadedLines) << "the second request is a clone, not a read";
}

TEST_F(SoundContentTest, StreamingThresholdDecidesTheKindAndStreamedSoundsAreNeverCached)
{
	struct Case
	{
		uint32_t decodedBytes;
		bool streamed;
	};
	// A sound of exactly 4000 decoded bytes stays static and one of 4002 is streamed, so the
	// threshold itself still counts as short.
	const uint32_t threshold = 4000;
	audio->setStreamingThreshold(threshold);
	const Case cases[] = {{threshold, false}, {threshold + 2, true}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.decodedBytes);
		LogCapture log;
		// Each case starts with an empty cache and its own file name, so nothing carries over from
		// the case before.
		manager->releaseAllContent();
		const std::string name =
		    writeWav("sound" + std::to_string(c.decodedBytes) + ".wav", monoWavOfBytes(c.decodedBytes));
		SmartPointer<ISound> a = load<ISound>(ContentTypeSound, name);
		SmartPointer<ISound> b = load<ISound>(ContentTypeSound, name);
		ASSERT_TRUE(a && b);
		EXPECT_NE(a.get(), b.get());
		EXPECT_EQ(c.streamed, dynamic_cast<CStreamedSound*>(a.get()) != nullptr);
		// A streamed sound is never cached, so both requests read the file, which makes two
		// "Loaded sound" lines against one for a static sound.
		EXPECT_EQ(c.streamed ? 0u : 1u, manager->getCachedCount(ContentTypeSound));
		size_t reads = 0;
		for (const LogCapture::Line& line : log.lines)
			reads += line.text == "Loaded sound";
		EXPECT_EQ(c.streamed ? 2u : 1u, reads);
	}
}

TEST_F(SoundContentTest, WithoutAnAudioDeviceNoSoundIsMadeAndNothingIsLogged)
{
	const std::string name = writeWav("short.wav");
	// After the release event the sound processor holds no device, and loading fails without
	// writing any log line.
	sendDeviceEvent(new AudioDeviceReleased());
	EXPECT_EQ(nullptr, soundProcessor()->getAudioDevice());
	LogCapture log;
	EXPECT_FALSE(load<ISound>(ContentTypeSound, name));
	EXPECT_TRUE(log.lines.empty()) << log.dump();
}

TEST_F(SoundContentTest, UndecodableFileGivesNoSound)
{
	// Bytes that are not RIFF give no sound and no "Loaded sound" line.
	const std::string name = dir.write("noise.wav", "definitely not RIFF data");
	LogCapture log;
	EXPECT_FALSE(load<ISound>(ContentTypeSound, name));
	EXPECT_FALSE(log.contains("Loaded sound"));
}

TEST_F(SoundContentTest, ReleasedDeviceEmptiesTheSoundCacheAndANewDeviceReadsTheFileAgain)
{
	const std::string name = writeWav("short.wav");
	SmartPointer<ISound> first = load<ISound>(ContentTypeSound, name);
	ASSERT_TRUE(first);
	ASSERT_EQ(1u, manager->getCachedCount(ContentTypeSound));

	// The cache empties even while the first sound is still held here.
	sendDeviceEvent(new AudioDeviceReleased());
	EXPECT_EQ(0u, manager->getCachedCount(ContentTypeSound));

	// Handing the same device back makes the next request read the file again into a new buffer,
	// not clone the old cached sound.
	sendDeviceEvent(new CEventDeviceAudioDriverCreated(audio));
	EXPECT_EQ(audio, soundProcessor()->getAudioDevice());
	LogCapture log;
	SmartPointer<ISound> second = load<ISound>(ContentTypeSound, name);
	ASSERT_TRUE(second);
	EXPECT_TRUE(log.contains("Loaded sound", 0));
	auto* a = dynamic_cast<CStaticSound*>(first.get());
	auto* b = dynamic_cast<CStaticSound*>(second.get());
	ASSERT_TRUE(a && b);
	EXPECT_NE(a->getBuffer(), b->getBuffer()) << "a fresh read, not the old template";
}

TEST_F(SoundContentTest, PackReadsItsCuesWithSoundNamesRelativeToThePackFile)
{
	LogCapture log;
	const std::string packName = writePack();
	SmartPointer<SoundPack> pack = load<SoundPack>(ContentTypeSoundPack, packName);
	ASSERT_TRUE(pack);
	EXPECT_TRUE(log.contains("Loaded sound pack", 0));
	EXPECT_EQ(0u, log.problemCount()) << log.dump();
	// While a pack is read its folder is pushed, so that its sound names resolve against it, and
	// it is popped again afterwards.
	EXPECT_EQ(1u, manager->getFolderDepth()) << "the pack's folder was popped";

	const auto& cues = pack->getCues();
	ASSERT_EQ(3u, cues.size());
	struct Expected
	{
		const char* name;
		int group;
		float vol;
		bool loop;
		size_t variants;
	};
	// Gone has no GroupID, so it gets -1. It has no variants because missing.wav was never
	// written. Theme and Gone get the default volume 1.0.
	const Expected expected[] = {
	    {"Hit", 0, 0.5f, false, 2},
	    {"Theme", 1, 1.0f, true, 1},
	    {"Gone", -1, 1.0f, false, 0},
	};
	for (size_t i = 0; i < cues.size(); ++i)
	{
		SCOPED_TRACE(expected[i].name);
		EXPECT_EQ(internStringId(expected[i].name), cues[i]->getName());
		EXPECT_EQ(expected[i].group, cues[i]->getGroupID());
		EXPECT_FLOAT_EQ(expected[i].vol, cues[i]->getVol());
		EXPECT_EQ(expected[i].loop, cues[i]->getLoop());
		EXPECT_EQ(expected[i].variants, cues[i]->getVariants().size());
	}

	// The short effects are cached under the names resolved against sounds/.
	for (const char* file : {"sounds/hit.wav", "sounds/effects/hit2.wav"})
		EXPECT_NE(nullptr, manager->findCachedContent(ContentTypeSound, ContentRef(manager, dir.file(file).c_str())))
		    << file;
	// StreamingType 1 streams the theme for this cue only; the threshold comes back afterwards.
	EXPECT_NE(nullptr, dynamic_cast<CStreamedSound*>(cues[1]->getVariants()[0].get()));
	// The threshold is back at the device's starting value, since this test never set it.
	EXPECT_EQ(0x40000u, audio->getStreamingThreshold());
}

// Read a cue a part, a pack gives the cues and the log lines of a whole reading and is cached as that pack;
// a file that is no pack opens nothing.
TEST_F(SoundContentTest, APackReadInPartsMatchesAWholeReading)
{
	// The same pack is read whole first, and its log lines and cues are the reference.
	const std::string packName = writePack();
	// Each line as "level text hint", each cue as "name variants".
	const auto linesOf = [](const LogCapture& log)
	{
		std::vector<std::string> lines;
		for (const LogCapture::Line& line : log.lines)
			lines.push_back(std::to_string(line.level) + " " + line.text + " " + line.hint);
		return lines;
	};
	const auto cuesOf = [](const SoundPack& pack)
	{
		std::vector<std::string> cues;
		for (const SmartPointer<CSoundCue>& cue : pack.getCues())
			cues.push_back(std::string(getStringById(cue->getName()).c_str()) + " " +
			               std::to_string(cue->getVariants().size()));
		return cues;
	};
	std::vector<std::string> wholeLines;
	std::vector<std::string> wholeCues;
	{
		LogCapture log;
		SmartPointer<SoundPack> whole = load<SoundPack>(ContentTypeSoundPack, packName);
		ASSERT_TRUE(whole);
		wholeLines = linesOf(log);
		wholeCues = cuesOf(*whole);
	}
	// Emptying the cache makes the part-by-part reading parse the file again and log the same
	// lines.
	manager->releaseAllContent();

	LogCapture log;
	// Each loadPart(1) call reads one cue and returns true once the pack is finished. The cue
	// counts 1, 2 and 3 after unfinished calls mean a fourth call ends it; the limit of 10 calls
	// only stops a loop that never finishes.
	SmartPointer<SoundPackLoading> parts(new SoundPackLoading(manager, packName.c_str()));
	ASSERT_TRUE(parts->isOpen());
	std::vector<size_t> cuesAfterEachPart;
	for (int calls = 0; calls < 10 && !parts->loadPart(1); ++calls)
	{
		cuesAfterEachPart.push_back(parts->getPack()->getCues().size());
		EXPECT_EQ(1u, manager->getFolderDepth());
		// Between parts the folder is popped and the unfinished pack is not yet in the cache.
		EXPECT_FALSE(manager->findCachedContent(ContentTypeSoundPack, ContentRef(manager, packName.c_str())));
	}
	EXPECT_EQ(cuesAfterEachPart, (std::vector<size_t>{1, 2, 3}));
	EXPECT_EQ(linesOf(log), wholeLines);
	EXPECT_EQ(cuesOf(*parts->getPack()), wholeCues);
	// Once finished, the pack read in parts is the one cached under the pack's name.
	EXPECT_EQ(manager->findCachedContent(ContentTypeSoundPack, ContentRef(manager, packName.c_str())),
	          parts->getPack());

	// A file whose root is not SoundPack, and a file that does not exist, both fail to open.
	const std::string notAPack = dir.write("notes.xml", "<Scene><SoundCue Name=\"Hit\"/></Scene>");
	EXPECT_FALSE(SmartPointer<SoundPackLoading>(new SoundPackLoading(manager, notAPack.c_str()))->isOpen());
	EXPECT_FALSE(
	    SmartPointer<SoundPackLoading>(new SoundPackLoading(manager, dir.file("absent.xml").c_str()))->isOpen());
}

TEST_F(SoundContentTest, PackIsSharedAndItsCuesRegisterOnceByName)
{
	const std::string packName = writePack();
	SmartPointer<SoundPack> a = load<SoundPack>(ContentTypeSoundPack, packName);
	SmartPointer<SoundPack> b = load<SoundPack>(ContentTypeSoundPack, packName);
	ASSERT_TRUE(a);
	// A pack is shared, so the second request gets the same object.
	EXPECT_EQ(a.get(), b.get());

	SmartPointer<CSoundManager> sounds(new CSoundManager());
	a->registerCues(sounds.get());
	// Registering the same pack a second time still leaves each name resolving to a cue owned by
	// this manager.
	b->registerCues(sounds.get());
	for (const char* cue : {"Hit", "Theme", "Gone"})
		EXPECT_EQ(sounds.get(), sounds->getCue(internStringId(cue))->getOwner()) << cue;
	// Gone has no variants, so playing it returns null.
	EXPECT_EQ(nullptr, sounds->playCue(internStringId("Gone"))) << "a cue without sounds never plays";
}

TEST_F(SoundContentTest, FilesThatAreNoSoundPackGiveNothing)
{
	// Covers an empty file, plain text, markup with the wrong root, and bytes that are not text.
	const char* const texts[] = {
	    "",
	    "just some text, not markup",
	    "<Scene><SoundCue Name=\"Hit\"/></Scene>",
	    "\x01\x02\x03\xff\xfe binary",
	};
	int index = 0;
	for (const char* text : texts)
	{
		SCOPED_TRACE(text);
		const std::string name = dir.write("bad" + std::to_string(index++) + ".xml", text);
		EXPECT_FALSE(load<SoundPack>(ContentTypeSoundPack, name));
		// The folder stack comes back to one level even when reading fails.
		EXPECT_EQ(1u, manager->getFolderDepth());
	}
}

TEST_F(SoundContentTest, SavingSoundsFailsAndSavingAPackSucceedsWithoutWriting)
{
	const std::string packName = writePack();
	SmartPointer<SoundPack> pack = load<SoundPack>(ContentTypeSoundPack, packName);
	ASSERT_TRUE(pack);
	const std::string target = dir.file("saved.xml");
	// Saving a pack reports success, but nothing is read back from the target file.
	EXPECT_TRUE(manager->saveContent(ContentTypeSoundPack, pack.get(), target.c_str(), nullptr));
	EXPECT_EQ("", dir.read("saved.xml"));

	SmartPointer<ISound> sound = load<ISound>(ContentTypeSound, dir.file("sounds/hit.wav"));
	ASSERT_TRUE(sound);
	// Saving a sound reports failure.
	EXPECT_FALSE(manager->saveContent(ContentTypeSound, sound.get(), dir.file("saved.wav").c_str(), nullptr));
}
} // namespace
