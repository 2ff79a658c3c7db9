/*
 * Builds each analytics record as an ordered JSON object, so its keys appear in the order they are
 * assigned, turns it into a single line and hands it to the file appender. Events and user
 * properties share the file and are told apart by their first key.
 */
#include "game/services/AnalyticsLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {
using ordered_json = nlohmann::ordered_json;

// Texts from the game should be UTF-8, but one bad byte must not cost the line.
std::string Dump(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }
}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file), "Analytics") {}

std::filesystem::path AnalyticsLog::DefaultFile() {
  // With no platform the path is the bare file name, relative to the working directory.
  Platform* p = Platform::Current();
  return (p ? p->DataFolder() : std::filesystem::path()) / "analytics.jsonl";
}

void AnalyticsLog::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params,
                            const std::string& userId) {
  ordered_json line;
  line["event"] = name;
  // Starts as an object so that an event without parameters is written with {} and not null.
  ordered_json values = ordered_json::object();
  for (const AnalyticsParam& p : params) {
    // An integer stays a JSON number and a text a JSON string; a repeated name overwrites the
    // earlier value.
    std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
  }
  line["params"] = std::move(values);
  line["time"] = DateTime::Now().ToString();
  line["user_id"] = userId;
  file_.Append(Dump(line));
}

void AnalyticsLog::SetUserProperty(const std::string& key, const std::string& value, const std::string& userId) {
  ordered_json line;
  line["user_property"] = key;
  line["value"] = value;
  line["time"] = DateTime::Now().ToString();
  line["user_id"] = userId;
  file_.Append(Dump(line));
}
