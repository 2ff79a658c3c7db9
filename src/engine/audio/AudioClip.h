#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A finished sound: mono float samples in [-1, 1]. Immutable once made, so
// sources and the sound device can share it freely.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // Throws std::invalid_argument for a rate of 0 or less or a sample that is
  // not a finite number.
  AudioClip(std::string name, std::vector<float> samples, int frequency = kSampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int frequency() const { return frequency_; }
  size_t sampleCount() const { return samples_.size(); }
  // Seconds.
  float length() const { return length_; }

  // Signed 16-bit samples, clipped to the range.
  std::vector<int16_t> ToPcm16() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int frequency_;
  float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
