#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MathTypes.h"

class GameMode_Save;

// Tolerant reading of the stored save: fields are matched by name, unknown
// keys are ignored and a missing key leaves the field as it is (the new
// record's value). A value of the wrong type also leaves the field as it is,
// with a warning naming the field, so one odd value never costs the rest.
//
// A record is read through its VisitFields, with the reader as visitor.
class SaveJsonReader {
 public:
  // The fields `record` lists, each from its key in `object`.
  template <class Record>
  void ReadFields(const nlohmann::json& object, Record& record) {
    const nlohmann::json* outer = object_;
    object_ = &object;
    Record::VisitFields(record, *this);
    object_ = outer;
  }
  // The visitor of VisitFields: one field of the object being read.
  template <class T>
  void operator()(const char* key, T& field) {
    Read(*object_, key, field);
  }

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
  // Modes are matched by position, so an entry that is not an object keeps
  // its place as the mode's starting record rather than shifting the others.
  void Read(const nlohmann::json& object, const char* key, std::vector<GameMode_Save>& field);
  // Other records are matched by key, so an entry that is not an object is
  // simply dropped.
  template <class Record>
  void Read(const nlohmann::json& object, const char* key, std::vector<Record>& field) {
    std::vector<Record> records;
    const bool isList = ForEachEntry(object, key, [&](size_t, const nlohmann::json* fields) {
      if (!fields) {
        Warn("", "is not an object; dropped it");
        return;
      }
      Record record;
      ReadFields(*fields, record);
      records.push_back(std::move(record));
    });
    if (isList) field = std::move(records);
  }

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
  // Calls `read` with each entry of the list under `key` and its index, the
  // entry itself when it is an object and null otherwise, with the reader
  // inside "key[i]". False when there is no list.
  bool ForEachEntry(const nlohmann::json& object, const char* key,
                    const std::function<void(size_t, const nlohmann::json*)>& read);

  std::vector<std::string> path_;
  int warnings_ = 0;
  const nlohmann::json* object_ = nullptr;  // being read by ReadFields
};
