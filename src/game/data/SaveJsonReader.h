#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MathTypes.h"

// Tolerant reading of the stored save: fields are matched by name, unknown
// keys are ignored and a missing key leaves the field as it is (the new
// record's value). A value of the wrong type also leaves the field as it is,
// with a warning naming the field, so one odd value never costs the rest.
class SaveJsonReader {
 public:
  void Read(const nlohmann::json& object, const char* key, int& field);
  void Read(const nlohmann::json& object, const char* key, bool& field);
  void Read(const nlohmann::json& object, const char* key, std::string& field);
  void Read(const nlohmann::json& object, const char* key, float& field);
  void Read(const nlohmann::json& object, const char* key, Vector3& field);
  // A list of ids: entries that are not integers are dropped with a warning.
  void Read(const nlohmann::json& object, const char* key, std::vector<int>& field);
  // The same, where null means "no list".
  void Read(const nlohmann::json& object, const char* key, std::optional<std::vector<int>>& field);
  // Fixed slots: a bad entry keeps its slot's value, extra entries are ignored.
  void Read(const nlohmann::json& object, const char* key, std::array<int, 4>& field);
  // One colour per slot: a bad entry becomes the zero vector, keeping the order.
  void Read(const nlohmann::json& object, const char* key, std::vector<Vector3>& field);

  // The array under `key`, or null when it is missing, null or not an array
  // (the last with a warning).
  const nlohmann::json* Array(const nlohmann::json& object, const char* key);

  // Where the reader is, for the warnings: "listWeapon[2]".
  void Enter(std::string part) { path_.push_back(std::move(part)); }
  void Leave() { path_.pop_back(); }
  void Warn(const std::string& key, const std::string& problem);
  int Warnings() const { return warnings_; }

 private:
  const nlohmann::json* Find(const nlohmann::json& object, const char* key) const;
  std::string Where(const std::string& key) const;

  std::vector<std::string> path_;
  int warnings_ = 0;
};
