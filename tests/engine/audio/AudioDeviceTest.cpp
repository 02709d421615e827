#include "AudioTestSupport.h"
#include "support/LogCapture.h"
#include "audio/CNullAudioDevice.h"
#include "audio/COpenALAudioDevice.h"
#include "audio/COpenALBuffer.h"
#include "audio/CStaticSound.h"
#include "audio/CStreamedSound.h"
#include "core/SmartPointer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace
{
// Polls until the condition holds; the deadline only guards against a hang.
bool eventually(const std::function<bool()>& condition, int seconds = 10)
{
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
	while (std::chrono::steady_clock::now() < end)
	{
		if (condition())
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return condition();
}

class OpenALDeviceTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		setenv("ALSOFT_DRIVERS", "null", 0);
		device.reset(createOpenALAudioDevice([this](const char* name) { return files.open(name); }));
		if (!device)
			GTEST_SKIP() << "no OpenAL device";
	}

	SmartPointer<ISound> load(const std::string& name, std::vector<uint8_t> bytes)
	{
		files.add(name, std::move(bytes));
		return SmartPointer<ISound>(device->createSound(name.c_str(), ContentRef()));
	}

	static WavSpec monoWav(uint32_t frames)
	{
		WavSpec s;
		s.frames = frames;
		return s;
	}

	// Waits until the update thread has done the given number of whole passes begun after this call.
	bool waitForUpdatePasses(unsigned long long count)
	{
		// The pass under way now is counted too, though it began before.
		const unsigned long long done = device->getUpdatePassCount() + count + 1;
		return eventually([&] { return device->getUpdatePassCount() >= done; });
	}

	// Plays a streamed sound of the bytes, unpaused and not looping, until the thread has ended it, and lets
	// the thread go round twice more. OpenAL's mixer has then played every sound started before it at least
	// as far as this one's whole length, and the thread has acted on what it found of them.
	bool playWitnessToItsEnd(const std::vector<uint8_t>& bytes)
	{
		SmartPointer<ISound> witness = load("witness.wav", bytes);
		if (!witness || !witness->play())
			return false;
		return eventually([&] { return witness->getState() == 0; }) && waitForUpdatePasses(2);
	}

	SoundFileStore files;
	SmartPointer<COpenALAudioDevice> device;
};
} // namespace

TEST(NullAudioDevice, IsSilent)
{
	SoundFileStore files;
	files.add("a.wav", makeWav(WavSpec()));
	SmartPointer<CNullAudioDevice> device(createNullAudioDevice([&](const char* n) { return files.open(n); }));
	EXPECT_EQ("Null audio device", std::string(device->getDescription().c_str()));
	EXPECT_EQ(0x40000u, device->getStreamingThreshold());
	device->setStreamingThreshold(0x20000);
	EXPECT_EQ(0x20000u, device->getStreamingThreshold());
	EXPECT_EQ(nullptr, device->createSound("a.wav", ContentRef()));
	EXPECT_EQ(nullptr, device->createSound("missing.wav", ContentRef()));
	device->setListener(irr::core::vector3df(1, 2, 3), irr::core::vector3df(0, 0, 1));
}

TEST_F(OpenALDeviceTest, DescribesItself)
{
	const std::string text = device->getDescription().c_str();
	EXPECT_EQ(0u, text.find("OpenAL\n Device: "));
}

TEST_F(OpenALDeviceTest, StreamingThresholdChoosesTheSoundKind)
{
	// 1000 mono 16-bit frames decode to 2000 bytes.
	const struct
	{
		unsigned threshold;
		bool streamed;
	} cases[] = {{2000, false}, {1999, true}, {0, true}, {0xFFFFFFFF, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.threshold);
		device->setStreamingThreshold(c.threshold);
		SmartPointer<ISound> sound = load("a.wav", makeWav(monoWav(1000)));
		ASSERT_TRUE(sound);
		EXPECT_EQ(c.streamed, dynamic_cast<CStreamedSound*>(sound.get()) != nullptr);
		EXPECT_EQ(c.streamed ? ContentNeverCached : ContentCloned, sound->getContentFlags());
	}
}

// The device is its update thread: it runs from the device's start, and the device's teardown stops and
// joins it before the lists and locks it uses go, whatever the thread was doing at that moment.
TEST_F(OpenALDeviceTest, IsItsOwnUpdateThreadAndJoinsItBeforeItGoes)
{
	Thread* thread = device.get();
	EXPECT_FALSE(thread->start()) << "the update thread already runs";
	files.add("loop.ogg", makeOgg(2, 44100, 20000));
	for (int round = 0; round < 3; ++round)
	{
		if (!device)
			device.reset(createOpenALAudioDevice([this](const char* name) { return files.open(name); }));
		ASSERT_TRUE(device);
		device->setStreamingThreshold(0);
		SmartPointer<ISound> sound(device->createSound("loop.ogg", ContentRef()));
		ASSERT_TRUE(sound);
		sound->setLooping(true);
		ASSERT_TRUE(sound->play());
		EXPECT_TRUE(eventually([&] { return device->getActiveSoundCount() == 1; }));
		sound.reset();
		device.reset();
	}
}

TEST_F(OpenALDeviceTest, UndecodableFileMakesNoSound)
{
	EXPECT_FALSE(load("bad.wav", {'R', 'I', 'F', 'F'}));
	EXPECT_FALSE(device->createSound(static_cast<IReadFile*>(nullptr), ContentRef()));
}

TEST_F(OpenALDeviceTest, StaticSoundPlaysStopsAndClonesShareTheBuffer)
{
	SmartPointer<ISound> sound = load("a.wav", makeWav(monoWav(22050)));
	ASSERT_TRUE(sound);
	EXPECT_EQ(0, sound->getState());
	sound->setVolume(0.5f);
	sound->setLooping(true);
	ASSERT_TRUE(sound->play());
	EXPECT_EQ(2, sound->getState());
	sound->setPaused(true);
	EXPECT_EQ(1, sound->getState());
	sound->stop();
	EXPECT_EQ(0, sound->getState());

	SmartPointer<ISound> copy(sound->cloneContent());
	ASSERT_TRUE(copy);
	EXPECT_EQ(static_cast<CStaticSound*>(sound.get())->getBuffer(),
	          static_cast<CStaticSound*>(copy.get())->getBuffer());
	EXPECT_FLOAT_EQ(0.5f, copy->getVolume());
	EXPECT_TRUE(copy->isLooping());
	EXPECT_EQ(0, copy->getState());
}

TEST_F(OpenALDeviceTest, StreamedSoundEndsOnItsOwnAndReplaysFromTheStart)
{
	device->setStreamingThreshold(0);
	// A quarter second: the thread must notice the end and stop the sound.
	SmartPointer<ISound> sound = load("short.ogg", makeOgg(1, 22050, 5512));
	ASSERT_TRUE(sound);
	ASSERT_TRUE(sound->play());
	EXPECT_EQ(2, sound->getState());
	EXPECT_TRUE(eventually([&] { return device->getActiveSoundCount() == 1; }));
	EXPECT_TRUE(eventually([&] { return sound->getState() == 0; }));

	ASSERT_TRUE(sound->play());
	EXPECT_EQ(2, sound->getState());
	EXPECT_TRUE(eventually([&] { return sound->getState() == 0; }));
}

TEST_F(OpenALDeviceTest, LoopingStreamedSoundShorterThanAChunkKeepsPlaying)
{
	device->setStreamingThreshold(0);
	// 0.14 s: each chunk holds the data many times over.
	const std::vector<uint8_t> bytes = makeWav(monoWav(3000));
	SmartPointer<ISound> sound = load("tiny.wav", bytes);
	ASSERT_TRUE(sound);
	sound->setLooping(true);
	ASSERT_TRUE(sound->play());
	// Once its source runs, the same data not looping is played to its end after it: the looping sound
	// has played past its own end too, where it would have stopped had it not looped.
	ASSERT_TRUE(waitForUpdatePasses(2));
	ASSERT_TRUE(playWitnessToItsEnd(bytes));
	EXPECT_EQ(2, sound->getState());
	sound->stop();
	EXPECT_EQ(0, sound->getState());
}

TEST_F(OpenALDeviceTest, StreamedSoundStartedPausedStaysPaused)
{
	device->setStreamingThreshold(0);
	// 0.18 s.
	const std::vector<uint8_t> bytes = makeWav(monoWav(4000));
	SmartPointer<ISound> sound = load("short.wav", bytes);
	ASSERT_TRUE(sound);
	{
		// Held so that the thread's first refill comes only after the pause.
		MutexLock lock(device->getActiveListLock());
		ASSERT_TRUE(sound->play());
		sound->setPaused(true);
	}
	// After its first refills the same sound, unpaused, is played to its end: had those refills started
	// the paused one, it would have ended too.
	ASSERT_TRUE(waitForUpdatePasses(2));
	ASSERT_TRUE(playWitnessToItsEnd(bytes));
	EXPECT_EQ(1, sound->getState());
	EXPECT_EQ(0, sound->getPlayPositionMs());
	sound->setPaused(false);
	EXPECT_TRUE(eventually([&] { return sound->getState() == 0; }));
}

// After a stop OpenAL counts the buffers queued on the stopped source as processed; the refills
// while paused must not take them for played ones and drain the stream.
TEST_F(OpenALDeviceTest, StreamedSoundReplayedAndPausedBeforeItsFirstRefillPlaysToItsEnd)
{
	device->setStreamingThreshold(0);
	const struct
	{
		const char* name;
		std::vector<uint8_t> bytes;
		bool stopFirst;
	} cases[] = {
	    {"ended.ogg", makeOgg(1, 22050, 5512), false},
	    {"stopped.wav", makeWav(monoWav(11025)), true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		SmartPointer<ISound> sound = load(c.name, c.bytes);
		ASSERT_TRUE(sound);
		ASSERT_TRUE(sound->play());
		ASSERT_TRUE(eventually([&] { return sound->getPlayPositionMs() > 0 || sound->getState() == 0; }));
		if (c.stopFirst)
			sound->stop();
		ASSERT_TRUE(eventually([&] { return sound->getState() == 0; }));
		{
			// Held so that the thread's first refill comes only after the pause.
			MutexLock lock(device->getActiveListLock());
			ASSERT_TRUE(sound->play());
			sound->setPaused(true);
		}
		// The refills while paused are done.
		ASSERT_TRUE(waitForUpdatePasses(2));
		EXPECT_EQ(1, sound->getState());
		EXPECT_EQ(0, sound->getPlayPositionMs());
		sound->setPaused(false);
		EXPECT_TRUE(eventually([&] { return sound->getPlayPositionMs() > 0; }, 3));
		EXPECT_TRUE(eventually([&] { return sound->getState() == 0; }, 5));
	}
}

TEST_F(OpenALDeviceTest, StreamedSoundCloneDecodesTheFileAgain)
{
	device->setStreamingThreshold(0);
	SmartPointer<ISound> sound = load("m.ogg", makeOgg(2, 22050, 30000));
	ASSERT_TRUE(sound);
	sound->setVolume(0.25f);
	SmartPointer<ISound> copy(sound->cloneContent());
	ASSERT_TRUE(copy);
	auto* a = static_cast<CStreamedSound*>(sound.get());
	auto* b = static_cast<CStreamedSound*>(copy.get());
	EXPECT_NE(a->getStream(), b->getStream());
	EXPECT_FLOAT_EQ(0.25f, copy->getVolume());
}

TEST_F(OpenALDeviceTest, StreamedSoundsDyingWhileTheThreadRunsAreNeverTouched)
{
	device->setStreamingThreshold(0);
	files.add("m.ogg", makeOgg(2, 22050, 30000));
	for (int round = 0; round < 30; ++round)
	{
		SmartPointer<ISound> sound(device->createSound("m.ogg", ContentRef()));
		ASSERT_TRUE(sound);
		sound->play();
		if (round % 3 == 0)
			std::this_thread::sleep_for(std::chrono::milliseconds(12));
		if (round % 2 == 0)
			sound->stop();
	}
	EXPECT_TRUE(eventually([&] { return device->getActiveSoundCount() == 0; }));
}

// The thread decodes and uploads without the lock; plays, pauses, stops and releases from this
// thread land in the middle of those refills (seven looping sounds keep it busy).
TEST_F(OpenALDeviceTest, StreamedSoundsChangedAndReleasedDuringRefillsAreNeverTouched)
{
	device->setStreamingThreshold(0);
	files.add("loop.ogg", makeOgg(2, 44100, 20000));
	std::vector<SmartPointer<ISound>> sounds(7);
	for (int round = 0; round < 280; ++round)
	{
		SmartPointer<ISound>& sound = sounds[round % sounds.size()];
		const int action = (round / 7 + round) % 5;
		if (!sound || action == 0)
		{
			sound.reset(device->createSound("loop.ogg", ContentRef()));
			ASSERT_TRUE(sound);
			sound->setLooping(true);
			ASSERT_TRUE(sound->play());
		}
		else if (action == 1)
			sound->setPaused(true);
		else if (action == 2)
			sound->setPaused(false);
		else if (action == 3)
			sound->play();
		else
			sound->stop();
		std::this_thread::sleep_for(std::chrono::microseconds(300 * (round % 5)));
	}
	// Stopped in the middle of whatever the thread was doing, every sound stays silent.
	for (SmartPointer<ISound>& sound : sounds)
		sound->stop();
	// The refills under way at the stops end, then a fresh sound plays to its end: a source those refills
	// started after its stop would have been heard by then.
	ASSERT_TRUE(waitForUpdatePasses(1));
	ASSERT_TRUE(playWitnessToItsEnd(makeWav(monoWav(2205))));
	for (SmartPointer<ISound>& sound : sounds)
	{
		sound->setPaused(false);
		EXPECT_EQ(0, sound->getState());
		EXPECT_EQ(0, sound->getPlayPositionMs());
	}
	for (SmartPointer<ISound>& sound : sounds)
		sound.reset();
	EXPECT_TRUE(eventually([&] { return device->getActiveSoundCount() == 0; }));
}

TEST_F(OpenALDeviceTest, StreamedSoundOfUnknownFormatRefusesToPlay)
{
	LogCapture log;
	device->setStreamingThreshold(0);
	WavSpec rear;
	rear.channels = 2;
	rear.extensible = true;
	rear.channelMask = 48;
	SmartPointer<ISound> sound = load("rear.wav", makeWav(rear));
	ASSERT_TRUE(sound);
	// OpenAL Soft may or may not know the rear-pair format; without it play fails with the log line.
	if (!sound->play())
	{
		EXPECT_TRUE(log.contains("Failed to play streamed sound", 2));
	}
}
