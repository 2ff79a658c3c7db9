/*
 * Drives an AudioSource frame by frame on a headless engine and checks three views of it: what the
 * source reports, how many voices the AudioSystem holds, and which calls reach the output. A
 * source starts voices in the system, one for its clip and one for each one-shot, and the system
 * passes starts, stops and volume changes on to the attached output. Tests that need those calls
 * attach a fake output, which records them in a list shared with the test.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/FakeAudioOutput.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

// Builds a clip of constant samples at 44100 per second, so 0.5 s is 22050 samples.
AudioClipPtr Clip(const std::string& name, float seconds) {
  return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f));
}

// Frames are 1/60 s: a 0.5 s clip lasts exactly 30 of them.
class AudioSourceTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    source = &GameObject::Create("Speaker").AddComponent<AudioSource>();
  }

  // The system takes ownership of the fake, so the list is shared to stay readable here. It is
  // cleared because attaching an output already sends it the mute state, which would otherwise
  // shift the indexes and counts the tests rely on.
  std::shared_ptr<std::vector<AudioOutputCall>> AttachFake() {
    auto calls = std::make_shared<std::vector<AudioOutputCall>>();
    AudioSystem::Current().SetOutput(std::make_unique<FakeAudioOutput>(calls));
    calls->clear();
    return calls;
  }

  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfUnscaledTimeWhateverTheTimeScale) {
  for (float scale : {1.0f, 0.0f, 3.0f}) {
    SCOPED_TRACE(scale);
    // Scale 0 would freeze the clip and scale 3 would end it after 10 frames if playback followed
    // scaled time.
    Time::SetTimeScale(scale);
    source->SetClip(Clip("half", 0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 / 60.0f, 1e-4f);
    // The clip ends exactly on the 30th frame, not one frame late from rounding.
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 0u);
  }
}

TEST_F(AudioSourceTest, StopAndPlayAgainStartFromTheBeginning) {
  source->SetClip(Clip("one", 1.0f));
  source->Play();
  Frames(12);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);

  source->Play();
  Frames(30);
  source->Play();  // again while playing: from the start
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  // Had the second Play been ignored, 30 + 59 frames would be past the 1 s clip. A single voice
  // shows the restart replaced the old one instead of adding to it.
  Frames(59);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioSystem::Current().voiceCount(), 1u);

  // No clip: nothing plays.
  source->SetClip(nullptr);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndPauseHoldsThePlace) {
  source->SetClip(Clip("loop", 0.2f));
  source->SetLoop(true);
  source->Play();
  // 45 frames are 0.75 s: three whole rounds of the 0.2 s clip and 0.15 s into the fourth.
  Frames(45);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.15f, 1e-4f);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Frames(100);
  EXPECT_NEAR(source->time(), 0.15f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_NEAR(source->time(), 0.15f + 2 / 60.0f, 1e-4f);

  // Play after a pause starts afresh and lets a paused one-shot run out.
  source->SetLoop(false);
  source->PlayOneShot(Clip("shot", 0.1f));
  source->Pause();
  Frames(30);
  source->Play();
  // Resuming from the held place, about 0.18 s, would have ended the clip by now, as it no longer
  // loops. A one-shot still paused would show as a second voice.
  Frames(8);  // past the 0.1 s shot, inside the 0.2 s clip
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioSystem::Current().voiceCount(), 1u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsItsSounds) {
  auto calls = AttachFake();
  const std::vector<std::string> ways = {"object off", "parent off", "source off", "destroyed"};
  for (const std::string& way : ways) {
    SCOPED_TRACE(way);
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    AudioSource& s = child.AddComponent<AudioSource>();
    s.SetClip(Clip("long", 5.0f));
    s.Play();
    s.PlayOneShot(Clip("shot", 5.0f));
    ASSERT_TRUE(s.isPlaying());
    // Drops the two starts, so that only calls caused by switching off are counted.
    calls->clear();
    if (way == "object off") child.SetActive(false);
    if (way == "parent off") parent.SetActive(false);
    if (way == "source off") s.SetEnabled(false);
    if (way == "destroyed") {
      Destroy(&child);
      // Destroy takes effect during the frame, not at the call. After it the reference s is
      // dangling, which is why isPlaying is asked only in the other branch.
      Frames(1);
    } else {
      EXPECT_FALSE(s.isPlaying());
    }
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 0u);
    int stops = 0;
    for (const auto& c : *calls) stops += c.what == "stop";
    // One stop for the clip and one for the one-shot.
    EXPECT_EQ(stops, 2);
    DestroyImmediate(&parent);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAfreshEachTimeTheObjectComesBack) {
  source->SetClip(Clip("theme", 1.0f));
  source->playOnAwake = true;
  GameObject& speaker = source->gameObject();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    speaker.SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    Frames(5);
    speaker.SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // Moves the clip off zero, so the next round's check of time() proves a fresh start.
    Frames(10);
    EXPECT_EQ(AudioSystem::Current().voiceCount(), 1u);
  }
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceWarnsOnceAndPlaysNothing) {
  LogCapture log;
  source->SetClip(Clip("c", 1.0f));
  source->gameObject().SetActive(false);
  source->Play();
  source->Play();
  source->PlayOneShot(source->clip());
  log.Stop();
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  EXPECT_EQ(AudioSystem::Current().voiceCount(), 0u);
  // Two Play calls and one PlayOneShot share a single warning, which names the object.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Speaker"), std::string::npos);

  // Turned back on, it plays as usual.
  source->gameObject().SetActive(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithIt) {
  auto calls = AttachFake();
  source->SetClip(Clip("main", 1.0f));
  source->SetVolume(0.8f);
  source->Play();
  source->PlayOneShot(Clip("shot", 0.1f), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioSystem::Current().voiceCount(), 2u);
  ASSERT_EQ(calls->size(), 2u);
  EXPECT_EQ((*calls)[1].clip, "shot");
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ((*calls)[1].volume, 0.4f);

  Frames(12);  // the one-shot is over, the clip plays on
  EXPECT_EQ(AudioSystem::Current().voiceCount(), 1u);
  EXPECT_TRUE(source->isPlaying());

  source->PlayOneShot(Clip("shot", 0.1f));
  calls->clear();
  source->Stop();
  // Stop ends both the clip and the new one-shot, each with its own call.
  EXPECT_EQ(calls->size(), 2u);
  EXPECT_EQ(AudioSystem::Current().voiceCount(), 0u);

  // A one-shot alone does not count as the source playing.
  source->PlayOneShot(Clip("shot", 0.1f));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheOutputHearsVolumesMutesPausesAndStops) {
  auto calls = AttachFake();
  // How a thrown weapon plays its sounds: volume from the weapon count (above 1 for one weapon).
  source->SetClip(Clip("throw", 0.3f));
  // This comes to 1.1, which SetVolume clamps to 1.0.
  source->SetVolume(1.1f - 0.1f * 0);
  EXPECT_EQ(source->volume(), 1.0f);
  source->Play();
  ASSERT_EQ(calls->size(), 1u);
  // A copy, since the list is cleared before the voice id is compared.
  const AudioOutputCall start = calls->back();
  EXPECT_EQ(start.what, "start");
  EXPECT_EQ(start.clip, "throw");
  EXPECT_FLOAT_EQ(start.volume, 1.0f);
  EXPECT_FALSE(start.loop);

  // Stop, new clip, volume, play: the old voice stops and the new one starts at 0.8.
  calls->clear();
  source->Stop();
  source->SetClip(Clip("hit", 0.3f));
  source->SetVolume(0.8f);
  source->Play();
  ASSERT_EQ(calls->size(), 2u);
  EXPECT_EQ((*calls)[0].what, "stop");
  EXPECT_EQ((*calls)[0].voice, start.voice);
  EXPECT_EQ((*calls)[1].what, "start");
  EXPECT_EQ((*calls)[1].clip, "hit");
  EXPECT_FLOAT_EQ((*calls)[1].volume, 0.8f);
  const auto voice = (*calls)[1].voice;
  EXPECT_NE(voice, start.voice);

  calls->clear();
  source->SetVolume(0.5f);
  source->SetMute(true);
  source->SetMute(false);
  source->Pause();
  source->UnPause();
  AudioSystem::Current().SetMuted(true);
  source->SetClip(Clip("other", 0.3f));  // a new clip stops the playing one
  std::vector<std::string> whats;
  for (const auto& c : *calls) whats.push_back(c.what);
  // Muting the source reaches the output as volume 0 and unmuting as the kept 0.5, while the
  // system's mute is a call of its own.
  EXPECT_EQ(whats, (std::vector<std::string>{"volume", "volume", "volume", "pause", "resume", "mute", "stop"}));
  EXPECT_FLOAT_EQ((*calls)[0].volume, 0.5f);
  EXPECT_FLOAT_EQ((*calls)[1].volume, 0.0f);
  EXPECT_FLOAT_EQ((*calls)[2].volume, 0.5f);
  for (size_t i = 0; i < calls->size(); ++i) {
    // The system's mute applies to the whole output, so its call is left out of the voice check.
    if ((*calls)[i].what != "mute") {
      EXPECT_EQ((*calls)[i].voice, voice) << i;
    }
  }
  EXPECT_FALSE(source->isPlaying());

  // A clip that ends on its own is not stopped on the device: its tail plays out there.
  source->Play();
  calls->clear();
  Frames(30);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(calls->empty());

  // An output attached later hears the listener's mute at once.
  auto later = std::make_shared<std::vector<AudioOutputCall>>();
  // SetMuted(true) from above still holds. AttachFake would not do here, as it clears the very
  // call being checked.
  AudioSystem::Current().SetOutput(std::make_unique<FakeAudioOutput>(later));
  ASSERT_EQ(later->size(), 1u);
  EXPECT_EQ(later->front().what, "mute");
}

}  // namespace
