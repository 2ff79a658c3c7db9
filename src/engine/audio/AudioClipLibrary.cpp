/*
 * Keeps shared clips in a map by name, beside a set of names already reported missing.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

AudioClipLibrary& AudioClipLibrary::Current() { return Engine::Current().Module<AudioClipLibrary>(); }

void AudioClipLibrary::Add(AudioClipPtr clip) {
  if (!clip) throw std::invalid_argument("cannot add a null audio clip");
  if (clip->name().empty()) throw std::invalid_argument("an audio clip needs a name to be added");
  std::string name = clip->name();
  // A replaced clip stays alive for as long as someone still holds a pointer to it.
  clips_[name] = std::move(clip);
}

AudioClipPtr AudioClipLibrary::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  // The insert succeeds only the first time a name is missed. A clip added later under that name
  // is still found, because clips_ is searched first.
  if (warned_.insert(name).second) Log::Warning("no audio clip named " + name);
  return nullptr;
}

std::vector<std::string> AudioClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}
