#pragma once

#include <filesystem>
#include <string>

#include "game/services/JsonLinesFile.h"

// The desktop stand-in of the attribution SDK: its start and each in-app
// event become one JSON line in a file of its own, e.g.
//   {"start":"io.zandoro.arena","callback_object":"AppFlyerService","time":...,"device_id":...}
//   {"event":"show_inter","time":...,"device_id":...}
// Events sent before the start are dropped with a warning, as the real SDK
// would not know where to send them. A write that fails is logged once.
class AttributionLog {
 public:
  explicit AttributionLog(std::filesystem::path file);

  void Init(const std::string& devKey, const std::string& appId);
  void Start(const std::string& devKey, const std::string& callbackObject);
  void SendEvent(const std::string& name);

  bool started() const { return started_; }
  const std::filesystem::path& File() const { return file_.path(); }
  // "attribution.jsonl" in the platform's data folder.
  static std::filesystem::path DefaultFile();

 private:
  JsonLinesFile file_;
  std::string devKey_;
  std::string appId_;
  bool started_ = false;
};
