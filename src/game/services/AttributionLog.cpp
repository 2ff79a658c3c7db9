/*
 * Writes attribution records behind a gate: Init stores the key and app identifier, Start checks
 * its key against the stored one and opens the gate, and SendEvent writes only once it is open.
 * Each record is stamped with the time and device id at the moment it is built.
 */
#include "game/services/AttributionLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {
using ordered_json = nlohmann::ordered_json;

// Without a platform the id is an empty string, so the device_id key is still written.
std::string DeviceId() {
  Platform* p = Platform::Current();
  return p ? p->DeviceIdentifier() : std::string();
}
}  // namespace

AttributionLog::AttributionLog(std::filesystem::path file) : file_(std::move(file), "Attribution") {}

std::filesystem::path AttributionLog::DefaultFile() {
  Platform* p = Platform::Current();
  return (p ? p->DataFolder() : std::filesystem::path()) / "attribution.jsonl";
}

void AttributionLog::Init(const std::string& devKey, const std::string& appId) {
  devKey_ = devKey;
  appId_ = appId;
}

void AttributionLog::Start(const std::string& devKey, const std::string& callbackObject) {
  // The empty key is refused separately because it would equal devKey_ before Init has run.
  if (devKey.empty() || devKey != devKey_) {
    Log::Error("Attribution: started with a key it was not given; not started");
    return;
  }
  // Set before the append, so a start line that fails to be written does not block later events.
  started_ = true;
  ordered_json line;
  line["start"] = appId_;
  line["callback_object"] = callbackObject;
  line["time"] = DateTime::Now().ToString();
  line["device_id"] = DeviceId();
  file_.Append(line.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

void AttributionLog::SendEvent(const std::string& name) {
  if (!started_) {
    Log::Warning("Attribution: event " + name + " sent before the start; dropped");
    return;
  }
  ordered_json line;
  line["event"] = name;
  line["time"] = DateTime::Now().ToString();
  line["device_id"] = DeviceId();
  file_.Append(line.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}
