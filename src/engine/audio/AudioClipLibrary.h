#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"

// Clips by name ("hit", "click"), filled by the game's content at start-up.
class AudioClipLibrary : public EngineModule {
 public:
  static AudioClipLibrary& Current();

  // Under the clip's own name, replacing one of the same name. Throws
  // std::invalid_argument for a null clip or an empty name.
  void Add(AudioClipPtr clip);
  bool Has(const std::string& name) const { return clips_.count(name) > 0; }
  // Null for an empty name; null with one logged warning per unknown name.
  AudioClipPtr Find(const std::string& name);
  // Sorted.
  std::vector<std::string> Names() const;
  size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, AudioClipPtr> clips_;
  std::set<std::string> warned_;
};
