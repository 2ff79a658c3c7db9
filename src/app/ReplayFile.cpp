/*
 * Turns a recorded run into a compact, checksummed string of bytes and back, refusing input that
 * breaks its bounds. Encode fills one Writer per section and joins them behind a magic and a
 * format number; Decode checks both and the checksum, then reads the sections in tag order, since
 * frames start from the header's device and later sections are checked against the frames. Frames
 * are stored as departures from a Prediction that both sides advance by the same arithmetic, so a
 * change to one side needs its match on the other. Write and Read do the file handling.
 */
#include "app/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace {

constexpr char kMagic[4] = {'Z', 'R', 'P', 'L'};
// The tags also give the order: Decode counts up from kHeader by one and checks at the end that it
// got past kActions.
enum Section : uint8_t { kHeader = 1, kFrames = 2, kCheckpoints = 3, kAnswers = 4, kActions = 5 };

// Bounds a hand-edited file cannot pass.
constexpr uint64_t kMaxFrames = ReplayFile::kMaxFrames;
// In seconds. As 1e15 microseconds it still fits under the 2^50 bound that ReadFrames puts on a
// stored clock reading.
constexpr double kMaxRealtime = 1e9;
constexpr int64_t kMaxStepMicros = int64_t{3600} * 1'000'000;
constexpr size_t kMaxShortText = 256;
constexpr size_t kMaxTypedText = 4096;
constexpr size_t kMaxSettingsText = size_t{1} << 20;
constexpr size_t kMaxPrefsText = size_t{64} << 20;
constexpr size_t kMaxBodyBytes = size_t{16} << 20;
constexpr uint64_t kMaxHeaders = 1000;
constexpr int kMaxScreenSide = 65535;

// What a frame stores.
// The low two bits say how the step is stored (StepCode), the rest what else the frame stores.
enum FrameBits : uint8_t {
  // A mask over a StepCode, not a flag. A changed step in microseconds from the last one plus a
  // moved pointer gives 2 + 32 = 34. A byte of 0 is left free to open a run of still frames.
  kStepBits = 3,
  kRealtimeGiven = 4,
  kClockGiven = 8,
  kScreenChanged = 16,
  kPointerChanged = 32,
  kKeys = 64,
};
enum StepCode : uint8_t { kSameStep = 0, kMicrosStep = 1, kMicrosFromLast = 2, kRawStep = 3 };
enum KeyBits : uint8_t { kBack = 1, kBackspace = 2, kSubmit = 4, kFocusLost = 8, kText = 16 };
enum PointerBits : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
// How a pointer coordinate is stored (two bits each, x then y, above the pointer bits).
// A finger's (or the autopilot's) fractions: the step between the two
// floats' bits, which is small for a small move.
enum Coordinate : uint8_t { kSame = 0, kHalfStep = 1, kHalfPixels = 2, kBitsStep = 3 };

// Whole microseconds, when the seconds are exactly that (as the window's frames are).
std::optional<int64_t> Micros(double seconds) {
  // The negated comparison turns NaN away too. The cap keeps the product near 1e18, which still
  // fits an int64_t.
  if (!(seconds >= 0) || seconds > 1e12) return std::nullopt;
  const int64_t us = std::llround(seconds * 1e6);
  // Dividing back must give the very same double: 0.016667 passes as 16667, while 1.0 / 60 does
  // not and is stored raw.
  if (static_cast<double>(us) / 1e6 != seconds) return std::nullopt;
  return us;
}

// Whole half pixels (as mouse points are), within the bounds the file allows.
std::optional<int32_t> HalfPixels(float v) {
  if (!(std::fabs(v) < 8'000'000.0f)) return std::nullopt;
  const float twice = v * 2.0f;
  // 12.5 doubles to 25 and is kept; 12.3 doubles to about 24.6 and is refused.
  if (twice != std::nearbyint(twice)) return std::nullopt;
  const int32_t h = static_cast<int32_t>(twice);
  if (static_cast<float>(h) / 2.0f != v) return std::nullopt;
  return h;
}

// Folds the sign into the low bit so that small numbers of either sign make short varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// What the next frame is expected to be, kept alike by the writer and the
// reader: a frame that holds to it stores nothing of it.
struct Prediction {
  // What the next frame falls back to where it stores nothing. Before the first frame it holds the
  // device's starting clocks and screen size.
  FrameInput last;
  // The real clock since the step last changed or was given: the headless
  // platform counts whole steps from such a point.
  double anchorRealtime = 0;
  int64_t anchorFrames = 0;
  // The wall clock from the last point it was given.
  int64_t clockAnchor = 0;
  double clockAnchorRealtime = 0;

  explicit Prediction(const ReplayPlatform::Device& device) {
    last.realtime = anchorRealtime = clockAnchorRealtime = device.realtime;
    last.clockTicks = clockAnchor = device.clockTicks;
    last.screenSize = device.screenSize;
  }

  // When the last reading and the step are both whole microseconds, integers are added: 1.0 and
  // 0.016667 give 1.016667. Otherwise the step is multiplied by the count since the anchor, not
  // added frame by frame, to repeat the rounding of a clock that counts whole steps.
  double Realtime(double step) const {
    const std::optional<int64_t> was = Micros(last.realtime), d = Micros(step);
    if (was && d) return static_cast<double>(*was + *d) / 1e6;
    return anchorRealtime + static_cast<double>(anchorFrames + 1) * step;
  }
  int64_t Clock(double realtime) const {
    // Ten million ticks make a second, so half a second after the anchor adds 5,000,000. Measuring
    // from the anchor keeps rounding from piling up over the frames.
    const double ticks = (realtime - clockAnchorRealtime) * 1e7;
    // Only a damaged file gets this far from its anchor; it is refused by the range checks.
    if (!(std::fabs(ticks) < 1e18)) return -1;
    return clockAnchor + std::llround(ticks);
  }
  // After a frame: `stepChanged` and `realtimeGiven` restart the count of steps.
  void Took(const FrameInput& frame, bool stepChanged, bool realtimeGiven, bool clockGiven) {
    if (stepChanged || realtimeGiven) {
      // A given reading becomes the anchor itself, with no steps counted yet. A changed step alone
      // anchors at the reading before this frame, which makes this frame step 1.
      anchorRealtime = realtimeGiven ? frame.realtime : last.realtime;
      anchorFrames = realtimeGiven ? 0 : 1;
    } else {
      ++anchorFrames;
    }
    if (clockGiven) {
      clockAnchor = frame.clockTicks;
      clockAnchorRealtime = frame.realtime;
    }
    // This has to follow the anchors, because a changed step takes the old `last.realtime` as its
    // anchor.
    last = frame;
    // Edges last one frame; what is held and where carry on.
    last.input.BeginFrame();
  }
};

// Appends numbers and texts to a string in the forms that Reader takes apart. It checks no ranges,
// so a value beyond the reader's bounds is written all the same and the file is then refused on
// reading.
class Writer {
 public:
  void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<uint8_t>(v));
  }
  void Fixed64(uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Fixed32(uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Double(double d) { Fixed64(std::bit_cast<uint64_t>(d)); }
  void Text(std::string_view s) {
    Varint(s.size());
    out_.append(s);
  }
  void Raw(std::string_view s) { out_.append(s); }
  // The body's size goes in front of it, which is why each section is first built in a Writer of
  // its own.
  void Section(uint8_t tag, const Writer& body) {
    Byte(tag);
    Varint(body.out_.size());
    out_.append(body.out_);
  }
  // Not const, so that Encode can move the finished bytes out instead of copying them.
  std::string& str() { return out_; }

 private:
  std::string out_;
};

// Reads with every length checked against what is left; the first fault
// stops it and is kept as the reason.
class Reader {
 public:
  // Keeps only a view, so the bytes must outlive the Reader.
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  size_t left() const { return in_.size() - at_; }
  // Jumps to the end so that later numbers read as 0 and loops on ok() stop, while the first
  // reason is kept. It returns false so that a caller can fail and return in one statement.
  bool Fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    at_ = in_.size();
    return false;
  }

  uint8_t Byte() {
    if (left() < 1) {
      Fail("it ends early");
      return 0;
    }
    return static_cast<uint8_t>(in_[at_++]);
  }
  uint64_t Varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = Byte();
      if (!ok()) return 0;
      // The tenth byte sits at shift 63, where one bit is left; a larger value, or a mark that
      // more bytes follow, would not fit.
      if (shift == 63 && b > 1) break;
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("a number runs past 64 bits");
    return 0;
  }
  // A number no larger than `most`.
  uint64_t Bounded(uint64_t most, const char* what) {
    const uint64_t v = Varint();
    if (ok() && v > most) Fail(std::string(what) + " is out of range");
    return ok() ? v : 0;
  }
  uint64_t Fixed64() {
    if (left() < 8) {
      Fail("it ends early");
      return 0;
    }
    uint64_t v = 0;
    // The inner cast comes first because a negative char would otherwise spread its sign over the
    // higher bytes.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[at_ + i])) << (8 * i);
    at_ += 8;
    return v;
  }
  uint32_t Fixed32() {
    if (left() < 4) {
      Fail("it ends early");
      return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(in_[at_ + i])) << (8 * i);
    at_ += 4;
    return v;
  }
  double Double() { return std::bit_cast<double>(Fixed64()); }
  std::string Text(size_t most, const char* what) {
    const uint64_t n = Varint();
    if (!ok()) return {};
    // Both limits are tested before the copy is made, so a false length costs no memory.
    if (n > most) {
      Fail(std::string(what) + " is longer than " + std::to_string(most) + " bytes");
      return {};
    }
    if (n > left()) {
      Fail(std::string(what) + " runs past the end");
      return {};
    }
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  // Does not check `n`: the caller must have compared it with left() first. The result points into
  // the input.
  std::string_view Take(size_t n) {
    std::string_view s = in_.substr(at_, n);
    at_ += n;
    return s;
  }

 private:
  std::string_view in_;
  size_t at_ = 0;
  std::string why_;
};

// The fields have no tags between them, so ReadHeader must take the same ones in the same order.
void WriteHeader(Writer& w, const Replay& r) {
  w.Text(r.programVersion);
  w.Fixed64(r.seed);
  w.Fixed64(r.assetsFingerprint);
  w.Byte(static_cast<uint8_t>((r.developmentBuild ? 1 : 0) | (r.editor ? 2 : 0) | (r.noAdFill ? 4 : 0) |
                              (r.autoStartMatch ? 8 : 0) | (r.skipTutorial ? 16 : 0) | (r.device.headless ? 32 : 0)));
  // Shifted by one so that 0 can mean none: an override of 0 is written as 1. The reader takes up
  // to 1000, so 999 is the largest that comes back.
  w.Varint(r.routeOverride ? static_cast<uint64_t>(*r.routeOverride) + 1 : 0);
  w.Varint(r.forcedMode ? static_cast<uint64_t>(*r.forcedMode) + 1 : 0);
  w.Text(r.device.deviceIdentifier);
  w.Double(r.device.realtime);
  w.Fixed64(static_cast<uint64_t>(r.device.clockTicks));
  w.Varint(static_cast<uint64_t>(r.device.screenSize.x));
  w.Varint(static_cast<uint64_t>(r.device.screenSize.y));
  w.Text(r.prefsText);
  w.Text(r.settingsText);
  w.Varint(static_cast<uint64_t>(r.matchNumber));
  w.Text(r.mode);
  w.Text(r.recordedAt);
  w.Varint(static_cast<uint64_t>(r.matchStartFrame));
  w.Varint(static_cast<uint64_t>(r.matchEndFrame));
}

bool ReadHeader(Reader& in, Replay& r) {
  r.programVersion = in.Text(kMaxShortText, "the program version");
  r.seed = in.Fixed64();
  r.assetsFingerprint = in.Fixed64();
  const uint8_t flags = in.Byte();
  if (flags & ~63u) return in.Fail("the header has unknown flags");
  r.developmentBuild = flags & 1;
  r.editor = flags & 2;
  r.noAdFill = flags & 4;
  r.autoStartMatch = flags & 8;
  r.skipTutorial = flags & 16;
  r.device.headless = flags & 32;
  if (const uint64_t route = in.Bounded(1000, "the route"); route) r.routeOverride = static_cast<int>(route - 1);
  if (const uint64_t mode = in.Bounded(1000, "the mode"); mode) r.forcedMode = static_cast<int>(mode - 1);
  r.device.deviceIdentifier = in.Text(kMaxShortText, "the device identifier");
  r.device.realtime = in.Double();
  r.device.clockTicks = static_cast<int64_t>(in.Fixed64());
  r.device.screenSize.x = static_cast<int>(in.Bounded(kMaxScreenSide, "the screen width"));
  r.device.screenSize.y = static_cast<int>(in.Bounded(kMaxScreenSide, "the screen height"));
  r.prefsText = in.Text(kMaxPrefsText, "the preferences");
  r.settingsText = in.Text(kMaxSettingsText, "the settings");
  r.matchNumber = static_cast<int>(in.Bounded(1'000'000, "the match number"));
  r.mode = in.Text(kMaxShortText, "the mode name");
  r.recordedAt = in.Text(kMaxShortText, "the recording time");
  r.matchStartFrame = static_cast<int64_t>(in.Bounded(kMaxFrames, "the match's first frame"));
  r.matchEndFrame = static_cast<int64_t>(in.Bounded(kMaxFrames, "the match's last frame"));
  // A failed Reader hands back zeros and empty texts, so one check here covers all the reads above
  // before the values are judged.
  if (!in.ok()) return false;
  // NaN compares false with both bounds, so it needs the isfinite test.
  if (!std::isfinite(r.device.realtime) || r.device.realtime < 0 || r.device.realtime > kMaxRealtime)
    return in.Fail("the starting clock is not a time");
  if (r.device.clockTicks < 0 || r.device.clockTicks > DateTime::MaxTicks)
    return in.Fail("the starting date is out of range");
  if (r.device.screenSize.x < 1 || r.device.screenSize.y < 1) return in.Fail("the screen has no size");
  return true;
}

// `how` must come from HowToStore for the same two values, since the optionals are opened
// unchecked. Going from 10 to 12.5 is 25 - 20 = 5 half pixels, which zigzag makes 10, a single
// byte; kSame writes nothing.
void WriteCoordinate(Writer& w, float v, float was, Coordinate how) {
  if (how == kHalfStep) {
    w.Varint(ZigZag(static_cast<int64_t>(*HalfPixels(v)) - *HalfPixels(was)));
  } else if (how == kHalfPixels) {
    w.Varint(ZigZag(*HalfPixels(v)));
  } else if (how == kBitsStep) {
    // Widened to 64 bits because the difference of two 32-bit patterns can need a 33rd bit for its
    // sign; in zigzag form it stays within the reader's 2^34.
    w.Varint(ZigZag(static_cast<int64_t>(std::bit_cast<uint32_t>(v)) - std::bit_cast<uint32_t>(was)));
  }
}

Coordinate HowToStore(float v, float was) {
  if (std::bit_cast<uint32_t>(v) == std::bit_cast<uint32_t>(was)) return kSame;
  const std::optional<int32_t> h = HalfPixels(v);
  if (!h) return kBitsStep;
  // A step needs both ends on the half-pixel grid; coming from a finer fraction, the position
  // itself is written.
  return HalfPixels(was) ? kHalfStep : kHalfPixels;
}

// `v` comes in as the last frame's coordinate and goes out as the new one; a fault leaves it as it
// was.
bool ReadCoordinate(Reader& in, float& v, Coordinate how) {
  if (how == kSame) return true;
  if (how == kBitsStep) {
    const int64_t bits =
        static_cast<int64_t>(std::bit_cast<uint32_t>(v)) + UnZigZag(in.Bounded(uint64_t{1} << 34, "a pointer move"));
    if (!in.ok()) return false;
    if (bits < 0 || bits > int64_t{0xffffffff}) return in.Fail("a pointer move is out of range");
    v = std::bit_cast<float>(static_cast<uint32_t>(bits));
    return true;
  }
  // In half pixels, so 8,000,000 pixels either way, as in HalfPixels. It lies below 2^24, so the
  // cast to float loses nothing.
  const int64_t limit = 16'000'000;
  int64_t half = UnZigZag(in.Bounded(uint64_t{1} << 34, "a pointer position"));
  if (how == kHalfStep) {
    const std::optional<int32_t> was = HalfPixels(v);
    if (!was) return in.Fail("a pointer move has no position to start from");
    half += *was;
  }
  if (!in.ok()) return false;
  if (half < -limit || half > limit) return in.Fail("a pointer position is out of range");
  v = static_cast<float>(half) / 2.0f;
  return true;
}

bool SameInput(const InputState& a, const InputState& b) {
  return a.pointerDown == b.pointerDown && a.pointerHeld == b.pointerHeld && a.pointerUp == b.pointerUp &&
         std::bit_cast<uint32_t>(a.pointerPosition.x) == std::bit_cast<uint32_t>(b.pointerPosition.x) &&
         std::bit_cast<uint32_t>(a.pointerPosition.y) == std::bit_cast<uint32_t>(b.pointerPosition.y);
}

// Keys are not compared with the frame before, as the pointer is: any that are set get stored,
// since they count for one frame.
bool NoKeys(const InputState& s) {
  return !s.backKeyDown && !s.backspaceDown && !s.submitDown && !s.focusLost && s.typedText.empty();
}

// Follows the prediction the reader will build from the header and stores a frame only where it
// departs from it. Frames that match it fully are counted and written as a 0 byte and the count,
// so 600 in a row take three bytes.
void WriteFrames(Writer& w, const Replay& r) {
  Prediction p(r.device);
  w.Varint(r.frames.size());
  uint64_t still = 0;
  // The pending run must go out before a frame that stores something, and once more after the
  // loop, or frames would change places or be lost. An empty run writes nothing because the reader
  // refuses a count of 0.
  auto flushStill = [&] {
    if (still == 0) return;
    w.Byte(0);
    w.Varint(still);
    still = 0;
  };
  for (const FrameInput& f : r.frames) {
    uint8_t bits = 0;
    // Compared bit by bit, so that the replay gets back exactly the same double.
    const bool stepChanged = std::bit_cast<uint64_t>(f.deltaSeconds) != std::bit_cast<uint64_t>(p.last.deltaSeconds);
    const std::optional<int64_t> stepMicros = Micros(f.deltaSeconds);
    const std::optional<int64_t> lastMicros = Micros(p.last.deltaSeconds);
    // Whole microseconds are stored as the change from the last step if that was whole too, else
    // in full; other steps go as a raw double. From 16667 to 16666 the change is -1, stored as the
    // single byte 1.
    if (stepChanged) bits |= !stepMicros ? kRawStep : lastMicros ? kMicrosFromLast : kMicrosStep;
    if (std::bit_cast<uint64_t>(f.realtime) != std::bit_cast<uint64_t>(p.Realtime(f.deltaSeconds))) {
      bits |= kRealtimeGiven;
    }
    // Predicted from the frame's true real clock, which the reader has already restored by then;
    // the real clock must therefore be stored ahead of the wall clock.
    if (f.clockTicks != p.Clock(f.realtime)) bits |= kClockGiven;
    if (f.screenSize != p.last.screenSize) bits |= kScreenChanged;
    if (!SameInput(f.input, p.last.input)) bits |= kPointerChanged;
    if (!NoKeys(f.input)) bits |= kKeys;
    if (bits == 0) {
      ++still;
      p.Took(f, false, false, false);
      continue;
    }
    flushStill();
    w.Byte(bits);
    switch (bits & kStepBits) {
      case kMicrosStep: w.Varint(static_cast<uint64_t>(*stepMicros)); break;
      case kMicrosFromLast: w.Varint(ZigZag(*stepMicros - *lastMicros)); break;
      case kRawStep: w.Double(f.deltaSeconds); break;
      default: break;
    }
    if (bits & kRealtimeGiven) {
      // The byte in front tells the reader which form follows: 0 for microseconds, 1 for a raw
      // double.
      if (const std::optional<int64_t> us = Micros(f.realtime)) {
        w.Byte(0);
        w.Varint(static_cast<uint64_t>(*us));
      } else {
        w.Byte(1);
        w.Double(f.realtime);
      }
    }
    if (bits & kClockGiven) {
      const int64_t off = f.clockTicks - p.Clock(f.realtime);
      // Zigzag and the two code bits need three bits of room: 2^60 grows to 2^63, which still fits
      // 64 unsigned bits. A larger gap is stored as the whole reading under code 2.
      const bool wild = off > (int64_t{1} << 60) || off < -(int64_t{1} << 60);
      if (wild) {
        w.Varint(2);
        w.Fixed64(static_cast<uint64_t>(f.clockTicks));
      } else if (off % TimeSpan::TicksPerMillisecond == 0) {
        // The low two bits are the code, 0 for milliseconds and 1 for ticks. A clock 3 ms ahead is
        // 6 in zigzag form and 24 after the shift, one byte.
        w.Varint(ZigZag(off / TimeSpan::TicksPerMillisecond) << 2);
      } else {
        w.Varint((ZigZag(off) << 2) | 1);
      }
    }
    if (bits & kScreenChanged) {
      w.Varint(static_cast<uint64_t>(f.screenSize.x));
      w.Varint(static_cast<uint64_t>(f.screenSize.y));
    }
    if (bits & kPointerChanged) {
      const InputState& in = f.input;
      const Coordinate x = HowToStore(in.pointerPosition.x, p.last.input.pointerPosition.x);
      const Coordinate y = HowToStore(in.pointerPosition.y, p.last.input.pointerPosition.y);
      // Bits 3 and 4 say how x is stored, 5 and 6 how y is, and bit 7 stays clear. A held pointer
      // sliding sideways by half-pixel steps gives 1 + (1 << 3) = 9.
      w.Byte(static_cast<uint8_t>((in.pointerHeld ? kHeld : 0) | (in.pointerDown ? kDown : 0) |
                                  (in.pointerUp ? kUp : 0) | (x << 3) | (y << 5)));
      WriteCoordinate(w, in.pointerPosition.x, p.last.input.pointerPosition.x, x);
      WriteCoordinate(w, in.pointerPosition.y, p.last.input.pointerPosition.y, y);
    }
    if (bits & kKeys) {
      const InputState& in = f.input;
      w.Byte(static_cast<uint8_t>((in.backKeyDown ? kBack : 0) | (in.backspaceDown ? kBackspace : 0) |
                                  (in.submitDown ? kSubmit : 0) | (in.focusLost ? kFocusLost : 0) |
                                  (in.typedText.empty() ? 0 : kText)));
      if (!in.typedText.empty()) w.Text(in.typedText);
    }
    // Passes on just what the stored byte shows, so that the reader restarts its anchors on the
    // same frames.
    p.Took(f, stepChanged, bits & kRealtimeGiven, bits & kClockGiven);
  }
  flushStill();
}

// Starts each frame as a copy of the last and overwrites the flagged parts in the order they were
// written. `r.device` must already be filled in by ReadHeader.
bool ReadFrames(Reader& in, Replay& r) {
  Prediction p(r.device);
  const uint64_t count = in.Bounded(kMaxFrames, "the number of frames");
  // Each run of still frames takes two bytes at least, any other frame one.
  while (in.ok() && r.frames.size() < count) {
    const uint8_t bits = in.Byte();
    if (!in.ok()) break;
    if (bits == 0) {
      const uint64_t still = in.Varint();
      if (!in.ok()) break;
      // Compared with what remains rather than added up, so a huge count cannot overflow.
      if (still == 0 || still > count - r.frames.size()) return in.Fail("a run of still frames is out of range");
      for (uint64_t i = 0; i < still; ++i) {
        FrameInput f = p.last;
        f.realtime = p.Realtime(f.deltaSeconds);
        f.clockTicks = p.Clock(f.realtime);
        if (f.clockTicks < 0 || f.clockTicks > DateTime::MaxTicks) return in.Fail("a date is out of range");
        r.frames.push_back(f);
        p.Took(f, false, false, false);
      }
      continue;
    }
    if (bits & ~127u) return in.Fail("frame " + std::to_string(r.frames.size() + 1) + " has unknown parts");
    FrameInput f = p.last;
    const uint8_t step = bits & kStepBits;
    if (step == kMicrosStep) {
      f.deltaSeconds = static_cast<double>(in.Bounded(kMaxStepMicros, "a frame step")) / 1e6;
    } else if (step == kMicrosFromLast) {
      const std::optional<int64_t> last = Micros(p.last.deltaSeconds);
      const int64_t change = UnZigZag(in.Varint());
      if (!last) return in.Fail("a frame step has no step to start from");
      // Arranged so that no sum can overflow: the new step has to land between 0 and one hour.
      if (change < -*last || change > kMaxStepMicros - *last) return in.Fail("a frame step is out of range");
      f.deltaSeconds = static_cast<double>(*last + change) / 1e6;
    } else if (step == kRawStep) {
      f.deltaSeconds = in.Double();
    }
    // The microsecond forms are bounded already; this catches a raw double that is negative, too
    // large, infinite or NaN.
    if (!std::isfinite(f.deltaSeconds) || f.deltaSeconds < 0 || f.deltaSeconds > 3600) {
      return in.Fail("a frame step is out of range");
    }
    f.realtime = p.Realtime(f.deltaSeconds);
    if (bits & kRealtimeGiven) {
      const uint8_t how = in.Byte();
      if (how == 0) {
        f.realtime = static_cast<double>(in.Bounded(uint64_t{1} << 50, "a clock reading")) / 1e6;
      } else if (how == 1) {
        f.realtime = in.Double();
      } else {
        return in.Fail("a clock reading is stored in an unknown way");
      }
      if (!std::isfinite(f.realtime) || f.realtime < 0 || f.realtime > kMaxRealtime)
        return in.Fail("a clock reading is out of range");
    }
    f.clockTicks = p.Clock(f.realtime);
    if (bits & kClockGiven) {
      const uint64_t v = in.Varint();
      if (!in.ok()) break;
      const uint64_t how = v & 3;
      // Codes 0 and 1 add to the predicted clock, so that has to be valid; code 2 replaces it.
      if (how != 2 && f.clockTicks < 0) return in.Fail("a date is out of range");
      // The whole-reading form is exactly the number 2; with higher bits set it ends up as an
      // unknown way.
      if (how == 2 && v == 2) {
        f.clockTicks = static_cast<int64_t>(in.Fixed64());
      } else if (how == 0) {
        const int64_t ms = UnZigZag(v >> 2);
        if (ms > (int64_t{1} << 50) || ms < -(int64_t{1} << 50)) return in.Fail("a date is out of range");
        f.clockTicks += ms * TimeSpan::TicksPerMillisecond;
      } else if (how == 1) {
        f.clockTicks += UnZigZag(v >> 2);
      } else {
        return in.Fail("a date is stored in an unknown way");
      }
    }
    if (f.clockTicks < 0 || f.clockTicks > DateTime::MaxTicks) return in.Fail("a date is out of range");
    if (bits & kScreenChanged) {
      f.screenSize.x = static_cast<int>(in.Bounded(kMaxScreenSide, "the screen width"));
      f.screenSize.y = static_cast<int>(in.Bounded(kMaxScreenSide, "the screen height"));
      if (in.ok() && (f.screenSize.x < 1 || f.screenSize.y < 1)) return in.Fail("the screen has no size");
    }
    if (bits & kPointerChanged) {
      const uint8_t b = in.Byte();
      if (b & 0x80) return in.Fail("a pointer change has unknown parts");
      f.input.pointerHeld = b & kHeld;
      f.input.pointerDown = b & kDown;
      f.input.pointerUp = b & kUp;
      if (!ReadCoordinate(in, f.input.pointerPosition.x, static_cast<Coordinate>((b >> 3) & 3))) break;
      if (!ReadCoordinate(in, f.input.pointerPosition.y, static_cast<Coordinate>((b >> 5) & 3))) break;
    }
    if (bits & kKeys) {
      const uint8_t b = in.Byte();
      if (b & ~31u) return in.Fail("a key press has unknown parts");
      f.input.backKeyDown = b & kBack;
      f.input.backspaceDown = b & kBackspace;
      f.input.submitDown = b & kSubmit;
      f.input.focusLost = b & kFocusLost;
      if (b & kText) {
        f.input.typedText = in.Text(kMaxTypedText, "typed text");
        if (in.ok() && f.input.typedText.empty()) return in.Fail("typed text is empty");
      }
    }
    // Stops a frame that a fault left half filled from being kept.
    if (!in.ok()) break;
    r.frames.push_back(f);
    p.Took(f, step != kSameStep, bits & kRealtimeGiven, bits & kClockGiven);
  }
  // Bytes left over mean that the count and the content disagree, so the section is refused
  // although its frames could be read.
  if (in.ok() && in.left() != 0) return in.Fail("the frames section has bytes left over");
  return in.ok();
}

// Each frame is stored as its distance from the one before, so the list must rise: frames 60, 120
// and 180 are stored as 60 three times.
void WriteCheckpoints(Writer& w, const Replay& r) {
  w.Varint(r.checkpoints.size());
  int64_t last = 0;
  for (const ReplayCheckpoint& c : r.checkpoints) {
    w.Varint(static_cast<uint64_t>(c.frame - last));
    w.Fixed64(c.hash);
    last = c.frame;
  }
}

bool ReadCheckpoints(Reader& in, Replay& r) {
  // A checkpoint takes nine bytes at least, one for the distance and eight for the hash, so a
  // larger count cannot be true.
  const uint64_t count = in.Bounded(in.left() / 9, "the number of checkpoints");
  int64_t frame = 0;
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    const uint64_t step = in.Bounded(kMaxFrames, "a checkpoint's frame");
    const uint64_t hash = in.Fixed64();
    if (!in.ok()) break;
    frame += static_cast<int64_t>(step);
    // A distance of 0 would repeat a checkpoint or name frame 0; recorded frames count from 1.
    if (step == 0 || frame > static_cast<int64_t>(r.frames.size())) {
      return in.Fail("checkpoint " + std::to_string(i + 1) + " is not on a recorded frame after the last one");
    }
    r.checkpoints.push_back({frame, hash});
  }
  if (in.ok() && in.left() != 0) return in.Fail("the checkpoints section has bytes left over");
  return in.ok();
}

// Several answers may share a frame, giving a distance of 0, but the list must not step back,
// since the distance is written unsigned.
void WriteAnswers(Writer& w, const Replay& r) {
  w.Varint(r.answers.size());
  int64_t last = 0;
  for (const ReplayAnswer& a : r.answers) {
    const HttpResponse& h = a.response;
    w.Varint(static_cast<uint64_t>(a.frame - last));
    w.Byte(static_cast<uint8_t>((a.betweenFrames ? 1 : 0) | (h.networkError ? 2 : 0) | (h.timedOut ? 4 : 0) |
                                (h.fromFile ? 8 : 0)));
    w.Varint(a.request);
    w.Varint(ZigZag(h.status));
    w.Text(h.error);
    w.Text(h.body);
    w.Varint(h.headers.size());
    for (const auto& [name, value] : h.headers) {
      w.Text(name);
      w.Text(value);
    }
    last = a.frame;
  }
}

bool ReadAnswers(Reader& in, Replay& r) {
  // Each answer takes seven bytes at least.
  const uint64_t count = in.Bounded(in.left() / 7, "the number of web answers");
  int64_t frame = 0;
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    ReplayAnswer a;
    frame += static_cast<int64_t>(in.Bounded(kMaxFrames, "a web answer's frame"));
    a.frame = frame;
    const uint8_t flags = in.Byte();
    if (flags & ~15u) return in.Fail("a web answer has unknown parts");
    a.betweenFrames = flags & 1;
    a.response.networkError = flags & 2;
    a.response.timedOut = flags & 4;
    a.response.fromFile = flags & 8;
    a.request = in.Bounded(kMaxFrames, "a web request's number");
    // The bound is on the zigzag form: 2000 unfolds to 1000 and 1999 to -1000. A status of 200 is
    // stored as 400.
    a.response.status = static_cast<long>(UnZigZag(in.Bounded(2000, "an HTTP status")));
    a.response.error = in.Text(kMaxSettingsText, "a web error");
    a.response.body = in.Text(kMaxBodyBytes, "a web answer's body");
    const uint64_t headers = in.Bounded(kMaxHeaders, "the number of headers");
    for (uint64_t j = 0; j < headers && in.ok(); ++j) {
      std::string name = in.Text(kMaxSettingsText, "a header name");
      std::string value = in.Text(kMaxSettingsText, "a header value");
      a.response.headers.emplace_back(std::move(name), std::move(value));
    }
    if (!in.ok()) break;
    // Frame 0 is allowed here, unlike for a checkpoint, but a request number of 0 is not.
    if (a.frame > static_cast<int64_t>(r.frames.size()) || a.request == 0) {
      return in.Fail("web answer " + std::to_string(i + 1) + " is not on a recorded frame");
    }
    r.answers.push_back(std::move(a));
  }
  if (in.ok() && in.left() != 0) return in.Fail("the web answers section has bytes left over");
  return in.ok();
}

// Distances and values are written unsigned, so frames must not step back and values must not be
// negative; the reader takes values up to 1000.
void WriteActions(Writer& w, const Replay& r) {
  w.Varint(r.actions.size());
  int64_t last = 0;
  for (const ReplayAction& a : r.actions) {
    w.Varint(static_cast<uint64_t>(a.frame - last));
    w.Byte(a.kind);
    w.Varint(static_cast<uint64_t>(a.value));
    last = a.frame;
  }
}

bool ReadActions(Reader& in, Replay& r) {
  const uint64_t count = in.Bounded(in.left() / 3, "the number of actions");
  int64_t frame = 0;
  for (uint64_t i = 0; i < count && in.ok(); ++i) {
    ReplayAction a;
    frame += static_cast<int64_t>(in.Bounded(kMaxFrames, "an action's frame"));
    a.frame = frame;
    const uint8_t kind = in.Byte();
    a.value = static_cast<int>(in.Bounded(1000, "an action's value"));
    if (!in.ok()) break;
    // The kind is tested as a plain number before the cast, so a new kind can be read only once it
    // is listed here.
    if (kind != ReplayAction::ChangeForm && kind != ReplayAction::TutorialDone) {
      return in.Fail("action " + std::to_string(i + 1) + " is of an unknown kind");
    }
    if (a.frame > static_cast<int64_t>(r.frames.size())) {
      return in.Fail("action " + std::to_string(i + 1) + " is not on a recorded frame");
    }
    a.kind = static_cast<ReplayAction::Kind>(kind);
    r.actions.push_back(a);
  }
  if (in.ok() && in.left() != 0) return in.Fail("the actions section has bytes left over");
  return in.ok();
}

}  // namespace

// The 64-bit FNV-1a hash, wrapping on overflow. The bytes are taken as unsigned char so that those
// above 127 carry no sign into the xor.
uint64_t ReplayFile::Checksum(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string ReplayFile::Encode(const Replay& replay) {
  Writer w;
  w.Raw(std::string_view(kMagic, 4));
  w.Fixed32(kFormat);
  Writer header, frames, checkpoints, answers, actions;
  WriteHeader(header, replay);
  WriteFrames(frames, replay);
  WriteCheckpoints(checkpoints, replay);
  WriteAnswers(answers, replay);
  WriteActions(actions, replay);
  w.Section(kHeader, header);
  w.Section(kFrames, frames);
  w.Section(kCheckpoints, checkpoints);
  w.Section(kAnswers, answers);
  w.Section(kActions, actions);
  // Covers everything before it, magic and format number included, so it must be written last.
  w.Fixed64(Checksum(w.str()));
  return std::move(w.str());
}

std::optional<Replay> ReplayFile::Decode(std::string_view bytes, std::string& why) {
  // Sixteen bytes are the magic, the format number and the checksum (4 + 4 + 8); the cuts below
  // need them to be there.
  if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    why = "not a replay file";
    return std::nullopt;
  }
  if (bytes.size() > kMaxFileBytes) {
    why = "larger than a replay can be";
    return std::nullopt;
  }
  Reader sum(bytes.substr(bytes.size() - 8));
  // Tested before the format number, so a file in another format is told apart from a damaged one
  // only if it ends in this same checksum.
  if (sum.Fixed64() != Checksum(bytes.substr(0, bytes.size() - 8))) {
    why = "damaged: its checksum does not match (cut short, changed or garbled)";
    return std::nullopt;
  }
  Reader top(bytes.substr(0, bytes.size() - 8));
  top.Take(4);
  const uint32_t format = top.Fixed32();
  if (format != kFormat) {
    why = "made in replay format " + std::to_string(format) + "; this program reads format " + std::to_string(kFormat);
    return std::nullopt;
  }
  Replay replay;
  uint8_t expected = kHeader;
  while (top.ok() && top.left() > 0) {
    const uint8_t tag = top.Byte();
    const uint64_t length = top.Varint();
    if (!top.ok()) break;
    if (length > top.left()) {
      top.Fail("a section runs past the end");
      break;
    }
    if (tag != expected) {
      top.Fail("its sections are out of order");
      break;
    }
    // Each section has a Reader of its own, so a false count inside it cannot run on into the
    // next.
    Reader in(top.Take(static_cast<size_t>(length)));
    bool good = false;
    switch (tag) {
      case kHeader:
        good = ReadHeader(in, replay) && (in.left() == 0 || in.Fail("the header has bytes left over"));
        break;
      case kFrames: good = ReadFrames(in, replay); break;
      case kCheckpoints: good = ReadCheckpoints(in, replay); break;
      case kAnswers: good = ReadAnswers(in, replay); break;
      case kActions: good = ReadActions(in, replay); break;
    }
    if (!good) {
      top.Fail(in.why());
      break;
    }
    ++expected;
  }
  // Each good section adds one, so after all five `expected` stands at 6; a file that stops sooner
  // is caught here.
  if (top.ok() && expected != kActions + 1) top.Fail("a section is missing");
  // ReadHeader could hold these only to a general limit, because the number of frames is not known
  // until now.
  if (top.ok() && (replay.matchEndFrame > static_cast<int64_t>(replay.frames.size()) ||
                   replay.matchStartFrame > replay.matchEndFrame)) {
    top.Fail("its match lies outside the recorded frames");
  }
  if (!top.ok()) {
    why = top.why();
    return std::nullopt;
  }
  return replay;
}

// Writes beside the target and then renames over it, so a failed write leaves an earlier file as
// it was.
bool ReplayFile::Write(const std::filesystem::path& file, const Replay& replay, std::string& why) {
  const std::string bytes = Encode(replay);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // The inner block closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed here so that an error seen only when the buffer goes out, such as a full disk,
    // reaches the check below. A failed open is caught there too.
    out.flush();
    if (!out) {
      why = "cannot write " + temporary.string();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    why = "cannot write " + file.string() + ": " + error.message();
    // `why` already holds the message, so `error` can be used again.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

std::optional<Replay> ReplayFile::Read(const std::filesystem::path& file, std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    why = "no replay file at " + file.string();
    return std::nullopt;
  }
  const uintmax_t size = std::filesystem::file_size(file, error);
  // Tested before the buffer is made, so an oversized file is refused without being loaded.
  if (error || size > kMaxFileBytes) {
    why = error ? "cannot read " + file.string() + ": " + error.message() : "larger than a replay can be";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The count falls short if the file shrank after its size was taken.
  if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
    why = "cannot read " + file.string();
    return std::nullopt;
  }
  return Decode(bytes, why);
}
