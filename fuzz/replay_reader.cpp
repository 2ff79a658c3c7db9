// The replay reader on any bytes: as they come (the checksum refuses nearly
// all) and with the checksum made right, so the fuzzer reaches the sections
// as a hand edit would. It never crashes, a refusal always says why, and a
// replay it accepts writes back to bytes that read to the same replay.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ReplayFile.h"

namespace {

bool SameFrames(const Replay& a, const Replay& b) {
  if (a.frames.size() != b.frames.size()) return false;
  for (size_t i = 0; i < a.frames.size(); ++i) {
    const FrameInput& x = a.frames[i];
    const FrameInput& y = b.frames[i];
    if (std::bit_cast<uint64_t>(x.deltaSeconds) != std::bit_cast<uint64_t>(y.deltaSeconds) ||
        std::bit_cast<uint64_t>(x.realtime) != std::bit_cast<uint64_t>(y.realtime) || x.clockTicks != y.clockTicks ||
        x.screenSize != y.screenSize || x.input.pointerHeld != y.input.pointerHeld ||
        x.input.pointerDown != y.input.pointerDown || x.input.pointerUp != y.input.pointerUp ||
        std::bit_cast<uint32_t>(x.input.pointerPosition.x) != std::bit_cast<uint32_t>(y.input.pointerPosition.x) ||
        std::bit_cast<uint32_t>(x.input.pointerPosition.y) != std::bit_cast<uint32_t>(y.input.pointerPosition.y) ||
        x.input.typedText != y.input.typedText || x.input.backKeyDown != y.input.backKeyDown) {
      return false;
    }
  }
  return true;
}

void Check(std::string_view bytes) {
  std::string why;
  std::optional<Replay> replay = ReplayFile::Decode(bytes, why);
  if (!replay) {
    if (why.empty()) std::abort();
    return;
  }
  const std::string again = ReplayFile::Encode(*replay);
  std::optional<Replay> back = ReplayFile::Decode(again, why);
  if (!back || !SameFrames(*replay, *back) || back->prefsText != replay->prefsText ||
      back->checkpoints.size() != replay->checkpoints.size() || back->answers.size() != replay->answers.size()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (size >= 16) {
    std::string mended(bytes);
    const uint64_t sum = ReplayFile::Checksum(std::string_view(mended).substr(0, size - 8));
    for (int i = 0; i < 8; ++i) mended[size - 8 + i] = static_cast<char>(sum >> (8 * i));
    Check(mended);
  }
  return 0;
}
