/*
 * Checks that sounds played through the OpenAL device reach the audio output. The sound is
 * rendered in a child process whose only backend writes a wave file, and the parent then measures
 * that file. Each WaveRender test spawns this same program filtered to one WaveRenderChild test,
 * passing the config and output path in the environment. The child tests skip unless that variable
 * is set, so an ordinary run only does the parents' work. readRendered parses the file with the
 * engine's own stream loader and counts loud windows and left-channel zero crossings, which the
 * parents compare with what the child played.
 */
#include "AudioTestSupport.h"
#include "audio/COpenALAudioDevice.h"
#include "audio/CSoundCue.h"
#include "audio/CSoundManager.h"
#include "audio/CSoundStream.h"
#include "audio/CSoundStreamLoaderManager.h"
#include "audio/ISound.h"
#include "core/SmartPointer.h"
#include "support/SpawnProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int CueRate = 22050;
// Half a second of tone: 22050 / 2 = 11025 frames.
constexpr int CueFrames = CueRate / 2;
constexpr const char* OutputVariable = "AUDIO_TEST_WAVE_OUTPUT";

std::vector<uint8_t> readFile(const std::string& path)
{
	// A file that cannot be opened gives an empty vector rather than an error.
	std::ifstream in(path, std::ios::binary);
	return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs this test program again with OpenAL's wave writer as its only backend: OpenAL reads its
// configuration once per process, so the other tests' null backend cannot be swapped in place.
int renderInChildProcess(const TempDir& dir, const std::string& output, const std::string& childTest)
{
	// The config fixes the mix at 44100 Hz, stereo, 16-bit. readRendered asserts this as Stereo16
	// and takes its 10 ms window from that rate.
	const std::string conf = dir.write("alsoft.conf", "[general]\nfrequency = 44100\nchannels = stereo\n"
	                                                  "sample-type = int16\n[wave]\nfile = " +
	                                                      output + "\n");
	spawning::SpawnOptions options;
	options.environment = {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf, std::string(OutputVariable) + "=" + output};
	// The filter names exactly one child test, and the output variable in the environment is what
	// stops that child from skipping.
	const pid_t pid = spawning::spawn("/proc/self/exe", {"--gtest_filter=WaveRenderChild." + childTest}, options);
	if (pid < 0)
		return -1;
	int status = 0;
	waitpid(pid, &status, 0);
	// Returns -1 for a failed spawn or a child that did not exit normally; otherwise the child's
	// exit status, which is 0 when its test passed.
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

// The child half: plays a cue through the manager into the wave writer, then closes the device.
TEST(WaveRenderChild, PlayCue)
{
	// Without the variable this is an ordinary run rather than a spawned child, and there is no
	// wave writer to render into.
	if (!getenv(OutputVariable))
		GTEST_SKIP() << "run by WaveRender.PlayedCueIsInTheRenderedFile";

	SoundFileStore files;
	WavSpec tone;
	tone.rate = CueRate;
	tone.frames = CueFrames;
	files.add("tone.wav", makeWav(tone));
	// The opener lambda serves names from the in-memory store captured by reference, so files must
	// outlive the device.
	SmartPointer<COpenALAudioDevice> device(createOpenALAudioDevice([&](const char* n) { return files.open(n); }));
	ASSERT_TRUE(device);
	// Declared after the device, the manager, cue and sound are released before it when the scope
	// ends.
	SmartPointer<CSoundManager> manager(new CSoundManager());
	manager->setAudioDevice(device.get());

	SmartPointer<CSoundCue> cue(new CSoundCue(internStringId("tone")));
	SmartPointer<ISound> sound(device->createSound("tone.wav", ContentRef()));
	ASSERT_TRUE(sound);
	cue->addVariant(sound.get());
	ASSERT_TRUE(manager->registerCue(cue.get()));

	std::this_thread::sleep_for(std::chrono::milliseconds(200));
	ASSERT_NE(nullptr, manager->playCue(internStringId("tone")));
	const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	// Pumps the manager every 10 ms until its instance list empties, giving up after 10 s so a
	// stuck cue fails the expectation below instead of hanging.
	while (!manager->getInstances().empty() && std::chrono::steady_clock::now() < end)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
		manager->update(10);
	}
	EXPECT_TRUE(manager->getInstances().empty());
	// Leaves time for the end of the cue to be written before the smart pointers release the
	// device.
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// What the wave writer rendered: loud 10 ms windows and zero crossings of the left channel.
struct Rendered
{
	int loudWindows = 0;
	int crossings = 0;
};

void readRendered(const std::string& output, Rendered& rendered)
{
	SmartPointer<IReadFile> file(new MemoryReadFile("render.wav", readFile(output)));
	SmartPointer<CSoundStream> stream(CSoundStreamLoaderManager::instance()->createStream(file.get()));
	ASSERT_TRUE(stream) << "the wave writer's file does not parse";
	ASSERT_EQ(SoundFormatStereo16, stream->getFormat());
	const int rate = stream->getSampleRate();
	// Interleaved stereo holds two int16 values per frame, left first, so left samples sit at even
	// indices.
	std::vector<int16_t> samples(static_cast<size_t>(stream->getLength()) * 2);
	ASSERT_EQ(stream->getLength(), stream->read(samples.data(), static_cast<int>(stream->getLength())));
	// The file must hold at least the half second the cue lasts: 22050 frames at 44100 Hz.
	ASSERT_GE(stream->getLength(), rate * 0.5);

	// At 44100 Hz a window is 441 frames. start counts frames, and a partial window at the end is
	// not counted.
	const int window = rate / 100;
	for (size_t start = 0; start + window <= samples.size() / 2; start += window)
	{
		double sum = 0;
		for (int i = 0; i < window; ++i)
			sum += double(samples[(start + i) * 2]) * samples[(start + i) * 2];
		// A window is loud when the RMS of its left samples is at least 1000, so half a second of
		// tone gives about 50.
		rendered.loudWindows += std::sqrt(sum / window) >= 1000;
	}
	// With hysteresis so the mixer's last-bit noise in the silence does not count.
	int sign = 0;
	for (size_t i = 0; i < samples.size(); i += 2)
	{
		// Samples within ±1000 leave sign unchanged. A crossing counts only when a sample past the
		// threshold has the opposite sign of the last one that was.
		const int now = samples[i] > 1000 ? 1 : samples[i] < -1000 ? -1 : 0;
		if (now != 0 && sign != 0 && now != sign)
			++rendered.crossings;
		if (now != 0)
			sign = now;
	}
}

TEST(WaveRender, PlayedCueIsInTheRenderedFile)
{
	TempDir dir;
	const std::string output = dir.file("render.wav");
	ASSERT_EQ(0, renderInChildProcess(dir, output, "PlayCue"));
	Rendered rendered;
	ASSERT_NO_FATAL_FAILURE(readRendered(output, rendered));
	// 50 windows of 10 ms are the half second of tone; 440 sign changes in 0.5 s are two per cycle
	// at 440 cycles per second.
	EXPECT_NEAR(50, rendered.loudWindows, 3);
	EXPECT_NEAR(440, rendered.crossings, 10);
}

// The child half: a streamed tone plays to its end, then plays again, paused before the update
// thread's first refill and resumed later.
TEST(WaveRenderChild, ReplayStreamPausedAtFirst)
{
	if (!getenv(OutputVariable))
		GTEST_SKIP() << "run by WaveRender.StreamReplayedPausedAtFirstPlaysWholeAgain";

	SoundFileStore files;
	WavSpec tone;
	tone.rate = CueRate;
	tone.frames = CueFrames;
	files.add("tone.wav", makeWav(tone));
	SmartPointer<COpenALAudioDevice> device(createOpenALAudioDevice([&](const char* n) { return files.open(n); }));
	ASSERT_TRUE(device);
	// A threshold of 0 makes the tone a stream, the case this test targets.
	device->setStreamingThreshold(0);
	SmartPointer<ISound> sound(device->createSound("tone.wav", ContentRef()));
	ASSERT_TRUE(sound);

	// Polls every 10 ms until getState() returns 0, for at most 10 s, and reports whether it did.
	const auto waitForEnd = [&] {
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		while (sound->getState() != 0 && std::chrono::steady_clock::now() < end)
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		return sound->getState() == 0;
	};
	ASSERT_TRUE(sound->play());
	ASSERT_TRUE(waitForEnd());
	{
		// Play and pause run under the device's active-list lock, so the update thread cannot
		// refill the restarted stream between them.
		MutexLock lock(device->getActiveListLock());
		ASSERT_TRUE(sound->play());
		sound->setPaused(true);
	}
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	sound->setPaused(false);
	EXPECT_TRUE(waitForEnd());
	std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

TEST(WaveRender, StreamReplayedPausedAtFirstPlaysWholeAgain)
{
	TempDir dir;
	const std::string output = dir.file("render.wav");
	ASSERT_EQ(0, renderInChildProcess(dir, output, "ReplayStreamPausedAtFirst"));
	Rendered rendered;
	ASSERT_NO_FATAL_FAILURE(readRendered(output, rendered));
	// Two full plays of the half-second tone give twice the single-play counts, 100 windows and
	// 880 crossings, with the tolerances doubled.
	EXPECT_NEAR(100, rendered.loudWindows, 4);
	EXPECT_NEAR(880, rendered.crossings, 20);
}
