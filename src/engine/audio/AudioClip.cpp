/*
 * Checks float samples once at construction, so the later conversion to 16-bit never meets a NaN
 * or an infinity.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency) {
  if (frequency_ <= 0) {
    // The message reads name_, since name has been moved from by now.
    throw std::invalid_argument("audio clip " + name_ + ": sample rate must be above 0, got " +
                                std::to_string(frequency_));
  }
  for (size_t i = 0; i < samples_.size(); ++i) {
    if (!std::isfinite(samples_[i])) {
      throw std::invalid_argument("audio clip " + name_ + ": sample " + std::to_string(i) + " is not a finite number");
    }
  }
  // Divided in double, then narrowed: 22050 samples at 44100 Hz give 0.5, and no samples give 0.
  length_ = static_cast<float>(static_cast<double>(samples_.size()) / frequency_);
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) {
    float s = std::clamp(samples_[i], -1.0f, 1.0f);
    // 1.0 becomes 32767 and -1.0 becomes -32767, so both ends fit int16_t.
    out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return out;
}
