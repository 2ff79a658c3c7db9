/*
 * Creates a new save record and converts it to and from JSON text, with VisitFields supplying the
 * keys in both directions. Reading starts from a new record and overwrites what the text provides,
 * so the constructor's values are also the fallbacks.
 */
#include "game/data/GameSave.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "game/data/SaveJsonReader.h"
#include "game/data/SaveJsonWriter.h"

GameSave::GameSave() : user_id(Application::DeviceIdentifier()), version(ZANDORO_VERSION) {
  // The clock is read once, so the dates below agree exactly.
  const DateTime now = DateTime::Now();
  const std::string nowText = now.ToString();
  timeInstall = nowText;
  timeCompletedTutorial = nowText;
  time = nowText;
  timeQuit = nowText;
  // Two hours back, so the first offline earning is not empty.
  timeOfflineEarning = now.AddHours(-2).ToString();
  timeShowInter = nowText;
}

std::string GameSave::ToJson() const {
  SaveJsonWriter out;
  out.Object(*this);
  return out.Text();
}

namespace {

// Visits the fields to list those the stored object has no key for.
struct MissingKeys {
  const nlohmann::json& object;
  std::vector<std::string>& out;
  template <class T>
  void operator()(const char* key, T&) {
    // Tests the key alone: one holding null or a wrong type is not listed.
    if (!object.contains(key)) out.push_back(key);
  }
};

}  // namespace

std::optional<GameSave> GameSave::FromJson(std::string_view text, std::string* error, int* warnings,
                                           std::vector<std::string>* missing) {
  // With exceptions off, malformed text comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    if (error) *error = "the text is not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    if (error) *error = std::string("the text is JSON but not an object (") + root.type_name() + ")";
    return std::nullopt;
  }

  GameSave save;
  SaveJsonReader in;
  in.ReadFields(root, save);
  if (warnings) *warnings = in.Warnings();
  if (missing) {
    missing->clear();
    MissingKeys lister{root, *missing};
    // The record is visited just for its keys; its values are not used.
    VisitFields(save, lister);
  }
  return save;
}
