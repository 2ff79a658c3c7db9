/*
 * Plays generated tones through the SDL_mixer output and checks how many channels are busy, what
 * happens when channels run out and what is left behind on closing. The driver is picked through
 * an environment variable, which has to be set before an output is constructed. Playback runs on a
 * device thread, so the tests either poll for a state or use sounds long enough to be still
 * playing when counted. The last test goes through AudioSource and AudioSystem instead of calling
 * the output directly.
 */
#include "engine/platform/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/ScopedEnv.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

// Makes a quiet sine wave with 44100 samples for each second, so 0.05 seconds is about 2205
// samples.
AudioClipPtr Tone(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.06f * static_cast<float>(i));
  return std::make_shared<AudioClip>(name, std::move(samples));
}

// Waits for the device thread, which plays in real time.
bool WaitFor(const std::function<bool()>& done) {
  // Up to 300 checks 10 ms apart give the device at least three seconds. A state reached early
  // returns at once, and the last check covers the final sleep.
  for (int i = 0; i < 300; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// SDL's dummy driver mixes for real on its own thread but sends the sound nowhere.
class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override { env_.Set("SDL_AUDIODRIVER", "dummy"); }
  ScopedEnv env_;
};

TEST_F(SdlAudioOutputTest, OpensAndPlaysChunksThroughToTheirEnd) {
  SdlAudioOutput out;
  ASSERT_TRUE(out.isOpen());
  auto shortClip = Tone("short", 0.03f);
  ASSERT_TRUE(out.Start(1, shortClip, 0.8f, false));
  EXPECT_EQ(out.PlayingChannels(), 1);
  EXPECT_TRUE(WaitFor([&] { return out.PlayingChannels() == 0; })) << "the chunk never finished";

  auto loop = Tone("loop", 0.05f);
  ASSERT_TRUE(out.Start(2, loop, 0.5f, true));
  out.SetVolume(2, 0.1f);
  out.SetPaused(2, true);
  out.SetPaused(2, false);
  out.SetMuted(true);
  out.SetMuted(false);
  // 120 ms is more than two lengths of the 50 ms tone, so a chunk that played only once would have
  // ended by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(out.PlayingChannels(), 1) << "a looping chunk stopped on its own";
  out.Stop(1);  // long finished: ignored
  EXPECT_EQ(out.PlayingChannels(), 1);
  out.Stop(2);
  EXPECT_EQ(out.PlayingChannels(), 0);
}

TEST_F(SdlAudioOutputTest, WhenEveryChannelIsBusyTheOldestMakesRoom) {
  SdlAudioOutput out;
  ASSERT_TRUE(out.isOpen());
  auto loop = Tone("loop", 0.05f);
  // Voices 1 to 3 are pushed out by the three started after the channels filled up.
  for (AudioOutput::VoiceId v = 1; v <= SdlAudioOutput::kChannels + 3; ++v) {
    EXPECT_TRUE(out.Start(v, loop, 0.2f, true)) << v;
  }
  EXPECT_EQ(out.PlayingChannels(), SdlAudioOutput::kChannels);
  // The first voices gave their channels up; stopping them leaves the others alone.
  out.Stop(1);
  out.Stop(2);
  EXPECT_EQ(out.PlayingChannels(), SdlAudioOutput::kChannels);
  // The newest voice still owns a channel, so this stop does free one.
  out.Stop(SdlAudioOutput::kChannels + 3);
  EXPECT_EQ(out.PlayingChannels(), SdlAudioOutput::kChannels - 1);
}

TEST_F(SdlAudioOutputTest, WithoutADeviceItWarnsOnceAndStaysSilent) {
  // Replaces the fixture's value. The destructor of env_ still restores what was there before the
  // fixture set it.
  env_.Set("SDL_AUDIODRIVER", "no_such_driver");
  LogCapture log;
  {
    // The inner scope closes the output while the log is still captured, so a warning from its
    // destructor would count too.
    SdlAudioOutput out;
    EXPECT_FALSE(out.isOpen());
    EXPECT_FALSE(out.Start(1, Tone("t", 0.05f), 1.0f, false));
    out.SetVolume(1, 0.5f);
    out.Stop(1);
    out.SetMuted(true);
    EXPECT_EQ(out.PlayingChannels(), 0);
  }
  log.Stop();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Mix_QuerySpec returns how many times the mixer has been opened, and 0 when it is closed.
bool MixerOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

TEST_F(SdlAudioOutputTest, EachOutputLeavesTheMixerAndSdlAudioAsItFoundThem) {
  // The starting state is measured, not assumed to be off, since something else in the process may
  // already have audio running.
  const bool mixerBefore = MixerOpen();
  const Uint32 audioBefore = SDL_WasInit(SDL_INIT_AUDIO);
  for (const char* driver : {"dummy", "no_such_driver"}) {
    SCOPED_TRACE(driver);
    env_.Set("SDL_AUDIODRIVER", driver);
    // Twice over: the second must open just like the first.
    for (int round = 0; round < 2; ++round) {
      {
        SdlAudioOutput out;
        // SDL reads the driver name when audio starts. If audio was already on, the name does not
        // decide whether the output opens.
        if (!audioBefore) {
          EXPECT_EQ(out.isOpen(), std::string(driver) == "dummy");
        }
        // With the dummy driver both half-second tones, one looping and one not, are normally
        // still playing when the output is destroyed.
        out.Start(1, Tone("t", 0.5f), 0.5f, true);
        out.Start(2, Tone("u", 0.5f), 0.5f, false);
      }
      EXPECT_EQ(MixerOpen(), mixerBefore) << "the mixer was left open";
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), audioBefore) << "SDL audio was left on";
    }
  }
}

class SdlAudioOutputEngineTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    // Set before the base SetUp and before the test constructs its output.
    env_.Set("SDL_AUDIODRIVER", "dummy");
    HeadlessEngine::SetUp();
  }
  ScopedEnv env_;
};

TEST_F(SdlAudioOutputEngineTest, AnAudioSourcePlaysOnTheDevice) {
  auto output = std::make_unique<SdlAudioOutput>();
  // The reference outlives the move below, because only ownership passes to the audio system and
  // the object stays where it is.
  SdlAudioOutput& device = *output;
  ASSERT_TRUE(device.isOpen());
  AudioSystem::Current().SetOutput(std::move(output));
  AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.SetClip(Tone("tone", 1.0f));
  source.Play();
  EXPECT_EQ(device.PlayingChannels(), 1);
  // A one-shot takes a channel of its own beside the clip, and Stop on the source ends both.
  source.PlayOneShot(Tone("blip", 1.0f));
  EXPECT_EQ(device.PlayingChannels(), 2);
  source.Stop();
  EXPECT_EQ(device.PlayingChannels(), 0);
}

}  // namespace
