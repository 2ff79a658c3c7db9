// The replay file: what the window and the headless platform produce comes
// back bit for bit, and a cut, garbled or hand-edited file is refused with
// its reason (the suite runs under ASan and UBSan as well).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "engine/core/Random.h"

namespace {

// Frames as the window makes them (whole-microsecond steps that jitter, a
// stall, the wall clock to the millisecond, mouse points, a resize, keys and
// text) and then as the headless platform does (a fixed step, still runs).
Replay Sample() {
  Replay r;
  r.programVersion = ZANDORO_VERSION;
  r.seed = 0x1234'5678'9abc'def0ull;
  r.assetsFingerprint = 42;
  r.developmentBuild = true;
  r.routeOverride = 3;
  r.forcedMode = 0;
  r.device.headless = false;
  r.device.deviceIdentifier = "0123456789abcdef0123456789abcdef";
  r.device.realtime = 0.25;
  r.device.clockTicks = DateTime(2026, 12, 31, 23, 59, 58).Ticks();
  r.device.screenSize = {540, 960};
  r.prefsText = R"({"GameSave":"{\"gold\":5}","Vibrate":1})";
  r.settingsText = R"({"timeUrl":"http://127.0.0.1:1/"})";
  r.matchNumber = 3;
  r.mode = "Raroza VI";
  r.recordedAt = "2027-01-01 04:15:00";

  Random jitter(7);
  int64_t us = 250'000;
  int64_t clock = r.device.clockTicks;
  FrameInput f;
  f.screenSize = r.device.screenSize;
  for (int i = 0; i < 2400; ++i) {
    int64_t step = 16'600 + jitter.NextInt(0, 140);
    // `step` becomes the frame's delta, while `advance` moves realtime and the clock. They differ
    // only at the stall, where the delta stays near 0.0166 s and realtime jumps by 1.3 s.
    int64_t advance = step;
    if (i == 700) advance = 1'300'000;  // a stall: the step is capped, the clock is not
    us += advance;
    f.deltaSeconds = static_cast<double>(step) / 1e6;
    f.realtime = static_cast<double>(us) / 1e6;
    // Ten clock ticks make a microsecond. The clock gets a jitter of its own in whole
    // milliseconds, so it cannot be worked out from realtime alone.
    clock += advance * 10 + jitter.NextInt(-1, 2) * TimeSpan::TicksPerMillisecond;
    if (i == 1500) clock += TimeSpan::TicksPerHour;  // the system clock set forward
    // The integer division drops what is below a millisecond: with 10,000 ticks in one, 1,234,567
    // becomes 1,230,000. `clock` itself keeps the remainder, so the cuts do not add up over the
    // frames.
    f.clockTicks = clock / TimeSpan::TicksPerMillisecond * TimeSpan::TicksPerMillisecond;
    f.input.BeginFrame();
    // Every 300 frames hold one press and one release, at offsets 10 and 200. `f` is carried from
    // frame to frame, so the moves between them build on the last position.
    if (i % 300 == 10) {
      f.input.pointerDown = f.input.pointerHeld = true;
      f.input.pointerPosition = {270.5f, 300.5f};
    } else if (i % 300 == 200) {
      f.input.pointerUp = true;
      f.input.pointerHeld = false;
    } else if (f.input.pointerHeld) {
      // Mouse points land on half pixels; a finger's on any fraction.
      f.input.pointerPosition += i < 1200 ? glm::vec2(1.0f, -0.5f) : glm::vec2(0.318f, 1.0f / 3.0f);
    }
    if (i == 900) f.screenSize = {600, 1000};
    if (i == 950) f.input.backKeyDown = true;
    if (i == 960) f.input.typedText = "Zé 5";
    if (i == 961) f.input.backspaceDown = f.input.submitDown = true;
    if (i == 1000) f.input.focusLost = true;
    r.frames.push_back(f);
  }
  // The headless platform: realtime counted in whole steps of 1/60 s.
  const double base = f.realtime;
  for (int i = 1; i <= 1200; ++i) {
    f.input.BeginFrame();
    f.deltaSeconds = 1.0 / 60.0;
    // Multiplied out instead of summed up, because the two round differently and the comparison
    // later is by bits. The clock is not touched in this loop and keeps the last window frame's
    // value.
    f.realtime = base + static_cast<double>(i) * (1.0 / 60.0);
    // The pointer moves at i = 1, 401 and 801 only, which leaves long runs of frames without new
    // input.
    if (i % 400 == 1) f.input.pointerPosition.x += 3.0f;
    r.frames.push_back(f);
  }
  // Frames count from 1, so the 3,600 frames give 20 checkpoints, the last on the final frame. The
  // product wraps around in 64 bits, which makes large, distinct hashes.
  for (int64_t frame = 180; frame <= static_cast<int64_t>(r.frames.size()); frame += 180) {
    r.checkpoints.push_back({frame, static_cast<uint64_t>(frame) * 0x9e3779b97f4a7c15ull});
  }
  HttpResponse answer;
  answer.status = 200;
  answer.body = R"({"config":"on"})";
  answer.headers = {{"Date", "Fri, 01 Jan 2027 04:15:00 GMT"}, {"Content-Type", "application/json"}};
  r.answers.push_back({5, false, 1, answer});
  HttpResponse timedOut;
  // An answer with no status or headers, so the failure fields have to survive by themselves.
  timedOut.networkError = timedOut.timedOut = true;
  timedOut.error = "no answer in time";
  r.answers.push_back({240, true, 2, timedOut});
  r.matchStartFrame = 1200;
  r.matchEndFrame = static_cast<int64_t>(r.frames.size());
  return r;
}

void ExpectSameFrame(const FrameInput& a, const FrameInput& b, size_t i) {
  SCOPED_TRACE("frame " + std::to_string(i + 1));
  // Compared as integers because == would take 0.0 and -0.0 for the same value.
  EXPECT_EQ(std::bit_cast<uint64_t>(a.deltaSeconds), std::bit_cast<uint64_t>(b.deltaSeconds));
  EXPECT_EQ(std::bit_cast<uint64_t>(a.realtime), std::bit_cast<uint64_t>(b.realtime));
  EXPECT_EQ(a.clockTicks, b.clockTicks);
  EXPECT_EQ(a.screenSize, b.screenSize);
  EXPECT_EQ(a.input.pointerDown, b.input.pointerDown);
  EXPECT_EQ(a.input.pointerHeld, b.input.pointerHeld);
  EXPECT_EQ(a.input.pointerUp, b.input.pointerUp);
  EXPECT_EQ(std::bit_cast<uint32_t>(a.input.pointerPosition.x), std::bit_cast<uint32_t>(b.input.pointerPosition.x));
  EXPECT_EQ(std::bit_cast<uint32_t>(a.input.pointerPosition.y), std::bit_cast<uint32_t>(b.input.pointerPosition.y));
  EXPECT_EQ(a.input.backKeyDown, b.input.backKeyDown);
  EXPECT_EQ(a.input.typedText, b.input.typedText);
  EXPECT_EQ(a.input.backspaceDown, b.input.backspaceDown);
  EXPECT_EQ(a.input.submitDown, b.input.submitDown);
  EXPECT_EQ(a.input.focusLost, b.input.focusLost);
}

// Bytes with their last eight made the right checksum again, as a careful hand edit would.
std::string WithChecksum(std::string body) {
  const uint64_t sum = ReplayFile::Checksum(body);
  // Lowest byte first: a sum of 0x0102 is stored as 02 01 and six zero bytes. The sum is taken
  // before the loop, so it covers the body alone.
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<char>(sum >> (8 * i)));
  return body;
}

TEST(ReplayFile, WindowAndHeadlessFramesComeBackBitForBit) {
  const Replay r = Sample();
  const std::string bytes = ReplayFile::Encode(r);
  std::string why;
  std::optional<Replay> back = ReplayFile::Decode(bytes, why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->programVersion, r.programVersion);
  EXPECT_EQ(back->seed, r.seed);
  EXPECT_EQ(back->routeOverride, r.routeOverride);
  EXPECT_EQ(back->forcedMode, r.forcedMode);
  EXPECT_EQ(back->developmentBuild, true);
  EXPECT_EQ(back->device.deviceIdentifier, r.device.deviceIdentifier);
  EXPECT_EQ(back->device.clockTicks, r.device.clockTicks);
  EXPECT_EQ(back->prefsText, r.prefsText);
  EXPECT_EQ(back->settingsText, r.settingsText);
  EXPECT_EQ(back->mode, r.mode);
  EXPECT_EQ(back->matchEndFrame, r.matchEndFrame);
  ASSERT_EQ(back->frames.size(), r.frames.size());
  for (size_t i = 0; i < r.frames.size(); ++i) ExpectSameFrame(back->frames[i], r.frames[i], i);
  ASSERT_EQ(back->checkpoints.size(), r.checkpoints.size());
  EXPECT_EQ(back->checkpoints.back().hash, r.checkpoints.back().hash);
  ASSERT_EQ(back->answers.size(), 2u);
  EXPECT_EQ(back->answers[0].response.body, r.answers[0].response.body);
  // Recorded as "Date" and asked for as "date": the lookup must ignore case after decoding too.
  EXPECT_EQ(back->answers[0].response.Header("date"), "Fri, 01 Jan 2027 04:15:00 GMT");
  EXPECT_TRUE(back->answers[1].betweenFrames);
  EXPECT_TRUE(back->answers[1].response.timedOut);
}

TEST(ReplayFile, CutAtEvery64thByteOrGarbledIsRefusedWithAReason) {
  const std::string bytes = ReplayFile::Encode(Sample());
  std::string why;
  // Starts at zero, so an empty file is among the refused ones.
  for (size_t size = 0; size < bytes.size(); size += 64) {
    SCOPED_TRACE("cut at " + std::to_string(size));
    EXPECT_FALSE(ReplayFile::Decode(bytes.substr(0, size), why));
    EXPECT_FALSE(why.empty());
    // Cut the same way but with a checksum that fits: the sections give it away.
    const std::string mended = WithChecksum(bytes.substr(0, size));
    EXPECT_FALSE(ReplayFile::Decode(mended, why));
    EXPECT_FALSE(why.empty());
  }
  // The seed is fixed, so a failing trial number names the same garbled bytes on the next run.
  Random noise(2027);
  for (int trial = 0; trial < 400; ++trial) {
    std::string garbled = bytes;
    const int flips = noise.NextInt(1, 9);
    for (int k = 0; k < flips; ++k) {
      const size_t at = static_cast<size_t>(noise.NextInt(0, static_cast<int>(garbled.size())));
      // Adding 1 turns a draw of zero into a real change, since xor with zero would leave the byte
      // as it was.
      garbled[at] = static_cast<char>(garbled[at] ^ (1 + noise.NextInt(0, 255)));
    }
    why.clear();
    EXPECT_FALSE(ReplayFile::Decode(garbled, why)) << "trial " << trial;
    // Whichever bytes were hit, the checksum must be the reason given, so it has to be tested
    // before the contents are judged.
    EXPECT_NE(why.find("checksum"), std::string::npos) << why;
    // Garbled under a checksum that fits: read or refused, never a crash, never silent.
    const std::string edited = WithChecksum(garbled.substr(0, garbled.size() - 8));
    why.clear();
    // Success is accepted here, because a changed byte inside a text, for one, can still leave a
    // well-formed replay.
    if (!ReplayFile::Decode(edited, why)) {
      EXPECT_FALSE(why.empty()) << "trial " << trial;
    }
  }
}

TEST(ReplayFile, HandMadeFilesAreRefusedForWhatIsWrong) {
  // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  auto varint = [](uint64_t v) {
    std::string s;
    while (v >= 0x80) {
      s.push_back(static_cast<char>(v | 0x80));
      v >>= 7;
    }
    s.push_back(static_cast<char>(v));
    return s;
  };
  // The length 4 is needed because the bytes contain zeros; without it the string would end after
  // the first byte.
  const std::string top = std::string("ZRPL") + std::string("\x01\x00\x00\x00", 4);
  // A header whose first text (the program version) claims a terabyte.
  const std::string hugeText = varint(uint64_t{1} << 40);
  struct Case {
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {WithChecksum("ZIP!" + std::string(12, '\0')), "not a replay file"},
      {WithChecksum(std::string("ZRPL") + std::string("\x02\x00\x00\x00", 4)), "format 2"},
      {WithChecksum(top + "\x01" + varint(hugeText.size()) + hugeText), "longer than"},
      {WithChecksum(top + "\x02" + varint(1) + std::string(1, '\0')), "out of order"},
      {WithChecksum(top + "\x01" + varint(uint64_t{1} << 50)), "runs past the end"},
      {WithChecksum(top), "missing"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.reason << ": " << why;
  }
}

TEST(ReplayFile, AReplayFromAnotherVersionIsRefusedByName) {
  Replay r = Sample();
  r.programVersion = "0.0.1";
  std::string why;
  EXPECT_FALSE(ReplayPlayer::CanPlay(r, std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets", why));
  // The reason has to name both versions, the one that recorded and the one running.
  EXPECT_NE(why.find("recorded by Zandoro 0.0.1"), std::string::npos) << why;
  EXPECT_NE(why.find(ZANDORO_VERSION), std::string::npos) << why;
}

}  // namespace
