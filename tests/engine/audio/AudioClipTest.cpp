/*
 * Checks how a clip turns float samples into a length and 16-bit values, which constructor input
 * it refuses, and how the library stores and looks up clips by name. The library tests run on a
 * headless engine and reach the library through its Current() accessor.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

TEST(AudioClipTest, LengthPcmAndBadInput) {
  AudioClip clip("c", {0.0f, 0.5f, -1.0f, 2.0f, -3.0f}, 10);
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
  // Samples are clamped to -1..1, then scaled by 32767 and rounded: 0.5 gives 16383.5, hence
  // 16384, while 2.0 ends at 32767 and -3.0 at -32767.
  EXPECT_EQ(clip.ToPcm16(), (std::vector<int16_t>{0, 16384, -32767, 32767, -32767}));

  EXPECT_THROW(AudioClip("rate", {0.0f}, 0), std::invalid_argument);
  EXPECT_THROW(AudioClip("nan", {0.0f, std::nanf("")}), std::invalid_argument);
  EXPECT_THROW(AudioClip("inf", {std::numeric_limits<float>::infinity()}), std::invalid_argument);
}

using AudioClipLibraryTest = HeadlessEngine;

TEST_F(AudioClipLibraryTest, FindsByNameAndWarnsOncePerUnknownName) {
  AudioClipLibrary& library = AudioClipLibrary::Current();
  library.Add(std::make_shared<AudioClip>("hit", std::vector<float>{0.1f}));
  auto louder = std::make_shared<AudioClip>("hit", std::vector<float>{0.9f});
  library.Add(louder);
  // Adding a second clip under a taken name replaces the first, so the size stays 1.
  EXPECT_EQ(library.Find("hit"), louder);
  EXPECT_EQ(library.size(), 1u);

  LogCapture log;
  EXPECT_EQ(library.Find("boom"), nullptr);
  EXPECT_EQ(library.Find("boom"), nullptr);
  EXPECT_EQ(library.Find(""), nullptr);
  log.Stop();
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"no audio clip named boom"});

  EXPECT_THROW(library.Add(nullptr), std::invalid_argument);
  EXPECT_THROW(library.Add(std::make_shared<AudioClip>("", std::vector<float>{})), std::invalid_argument);
}
