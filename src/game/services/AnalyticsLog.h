#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/JsonLinesFile.h"

// One event parameter: a name and a 64-bit integer or a text.
struct AnalyticsParam {
  std::string name;
  using Value = std::variant<int64_t, std::string>;
  Value value;
};

// The desktop stand-in of the analytics SDK: appends one JSON object per line
// to a file, events as
//   {"event":name,"params":{...in order...},"time":"dd/MM/yyyy HH:mm:ss","user_id":id}
// and user properties as
//   {"user_property":key,"value":text,"time":...,"user_id":id}.
// A write that fails is logged once; play goes on and later lines are tried again.
class AnalyticsLog {
 public:
  explicit AnalyticsLog(std::filesystem::path file);

  void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params, const std::string& userId);
  void SetUserProperty(const std::string& key, const std::string& value, const std::string& userId);

  const std::filesystem::path& File() const { return file_.path(); }
  // "analytics.jsonl" in the platform's data folder.
  static std::filesystem::path DefaultFile();

 private:
  JsonLinesFile file_;
};
