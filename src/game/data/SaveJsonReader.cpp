/*
 * Copies values from a parsed JSON save into fields that already hold their defaults. ReadFields
 * points object_ at the current JSON object and runs the record's VisitFields, which calls back
 * through operator() and so reaches the Read overload for the field's type. Record lists go
 * through ForEachEntry and from there back into ReadFields, which is why object_ is restored after
 * each nested record. Enter and Leave keep path_ in step with that descent and must stay paired,
 * because Warn builds the name of the faulty value from it.
 */
#include "game/data/SaveJsonReader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/GameMode_Save.h"

namespace {

// Whole numbers only, within 32 bits; 3.0 counts, 3.5 does not.
std::optional<int> AsInt(const nlohmann::json& value) {
  // Held as 64-bit values so that a number outside int can be compared before it is narrowed.
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    // The parser stores non-negative whole numbers as unsigned, so it is mainly negative ones that
    // arrive here: -5 takes this branch, 5 the next.
    const int64_t v = value.get<int64_t>();
    if (v >= lo && v <= hi) return static_cast<int>(v);
  } else if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    // Compared as unsigned: 4294967295 is refused here, where a plain cast would turn it into -1.
    if (v <= static_cast<uint64_t>(hi)) return static_cast<int>(v);
  } else if (value.is_number_float()) {
    const double v = value.get<double>();
    // The range test must come before the cast, since converting an out-of-range double to int is
    // undefined. 3e9 is whole but above hi, so it falls through to nullopt.
    if (std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi) return static_cast<int>(v);
  }
  return std::nullopt;
}

}  // namespace

const nlohmann::json* SaveJsonReader::Find(const nlohmann::json& object, const char* key) const {
  // On a JSON value that is not an object, find returns end(), so the key simply counts as
  // missing.
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string SaveJsonReader::Where(const std::string& key) const {
  std::string where = "GameSave";
  // With path_ holding "listWeapon[2]" and "listColor[0]", the key "x" gives
  // "GameSave.listWeapon[2].listColor[0].x". A part must not be empty, because front() reads its
  // first character.
  for (const std::string& part : path_) where += (part.front() == '[' ? "" : ".") + part;
  return key.empty() ? where : where + "." + key;
}

void SaveJsonReader::Warn(const std::string& key, const std::string& problem) {
  ++warnings_;
  Log::Warning("save: " + Where(key) + " " + problem);
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, int& field) {
  const nlohmann::json* value = Find(object, key);
  if (!value) return;
  // The optional itself is tested, not the number in it, so a stored 0 is accepted like any other
  // value.
  if (auto v = AsInt(*value)) {
    field = *v;
  } else {
    Warn(key, "is not a 32-bit integer; kept " + std::to_string(field));
  }
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, bool& field) {
  const nlohmann::json* value = Find(object, key);
  if (!value) return;
  if (value->is_boolean()) {
    field = value->get<bool>();
  } else {
    Warn(key, std::string("is not true or false; kept ") + (field ? "true" : "false"));
  }
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, std::string& field) {
  const nlohmann::json* value = Find(object, key);
  if (!value) return;
  if (value->is_string()) {
    field = value->get<std::string>();
  } else {
    Warn(key, "is not a text; kept \"" + field + "\"");
  }
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, float& field) {
  const nlohmann::json* value = Find(object, key);
  if (!value) return;
  if (!value->is_number()) {
    Warn(key, "is not a number; kept the old value");
    return;
  }
  // Past a float's range the conversion is undefined, not infinity.
  const double v = value->get<double>();
  // Tested as a double, before narrowing. The comparison is also false for NaN, which therefore
  // never reaches the field.
  if (std::fabs(v) <= std::numeric_limits<float>::max()) {
    field = static_cast<float>(v);
  } else {
    Warn(key, "is too large for a 32-bit float; kept the old value");
  }
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, Vector3& field) {
  const nlohmann::json* value = Find(object, key);
  if (!value) return;
  if (!value->is_object()) {
    Warn(key, "is not an object with x, y and z; kept the old value");
    return;
  }
  // The components are read one by one under this path, so a bad y is reported as "key.y" and
  // keeps its old value while x and z are still taken.
  Enter(key);
  Read(*value, "x", field.x);
  Read(*value, "y", field.y);
  Read(*value, "z", field.z);
  Leave();
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, std::vector<int>& field) {
  const nlohmann::json* list = Array(object, key);
  if (!list) return;
  // Collected aside, so the field changes only once a list was found. [1, "a", 3] becomes {1, 3},
  // and an empty list empties the field.
  std::vector<int> values;
  for (const nlohmann::json& entry : *list) {
    if (auto v = AsInt(entry)) {
      values.push_back(*v);
    } else {
      Warn(key, "holds an entry that is not an integer; dropped it");
    }
  }
  field = std::move(values);
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, std::optional<std::vector<int>>& field) {
  const nlohmann::json* value = Find(object, key);
  if (!value) return;
  // Must be handled before the list overload is called: Array treats null like a missing key, and
  // the old list would survive.
  if (value->is_null()) {
    field.reset();
    return;
  }
  std::vector<int> values = field.value_or(std::vector<int>{});
  Read(object, key, values);
  // Without this check a value of the wrong type would turn "no list" into an empty list, which
  // the writer stores as [] instead of null.
  if (value->is_array()) field = std::move(values);
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, std::array<int, 4>& field) {
  const nlohmann::json* list = Array(object, key);
  if (!list) return;
  // A wrong length is only reported. Reading [7, "a"] into {0, 1, 2, 3} gives {7, 1, 2, 3} and two
  // warnings, one for the length and one for slot 1.
  if (list->size() != field.size()) {
    Warn(key, "holds " + std::to_string(list->size()) + " entries instead of " + std::to_string(field.size()) +
                  "; read what fits");
  }
  for (size_t i = 0; i < field.size() && i < list->size(); ++i) {
    if (auto v = AsInt((*list)[i])) {
      field[i] = *v;
    } else {
      Warn(std::string(key) + "[" + std::to_string(i) + "]",
           "is not a 32-bit integer; kept " + std::to_string(field[i]));
    }
  }
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, std::vector<Vector3>& field) {
  const nlohmann::json* list = Array(object, key);
  if (!list) return;
  std::vector<Vector3> values;
  for (size_t i = 0; i < list->size(); ++i) {
    // Starts at zero for each entry, so a missing or unreadable component becomes 0 and not the
    // colour the slot held before.
    Vector3 v(0.0f);
    const nlohmann::json& entry = (*list)[i];
    if (entry.is_object()) {
      Enter(std::string(key) + "[" + std::to_string(i) + "]");
      Read(entry, "x", v.x);
      Read(entry, "y", v.y);
      Read(entry, "z", v.z);
      Leave();
    } else {
      Warn(std::string(key) + "[" + std::to_string(i) + "]", "is not an object; read as 0,0,0");
    }
    values.push_back(v);
  }
  field = std::move(values);
}

const nlohmann::json* SaveJsonReader::Array(const nlohmann::json& object, const char* key) {
  const nlohmann::json* value = Find(object, key);
  // Null is taken as "nothing stored" without a warning; the writer stores an empty record list
  // that way.
  if (!value || value->is_null()) return nullptr;
  if (!value->is_array()) {
    Warn(key, "is not a list; kept the old value");
    return nullptr;
  }
  return value;
}

bool SaveJsonReader::ForEachEntry(const nlohmann::json& object, const char* key,
                                  const std::function<void(size_t, const nlohmann::json*)>& read) {
  const nlohmann::json* list = Array(object, key);
  if (!list) return false;
  // The entry is passed by address: a copy would recurse as deep as the
  // stored text nests and could run out of stack.
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    // The index becomes part of the path, so warnings raised inside the callback name the exact
    // entry.
    Enter(std::string(key) + "[" + std::to_string(i) + "]");
    read(i, entry.is_object() ? &entry : nullptr);
    Leave();
  }
  return true;
}

void SaveJsonReader::Read(const nlohmann::json& object, const char* key, std::vector<GameMode_Save>& field) {
  static const nlohmann::json noFields = nlohmann::json::object();
  std::vector<GameMode_Save> modes;
  const bool isList = ForEachEntry(object, key, [&](size_t i, const nlohmann::json* fields) {
    // The key is empty because ForEachEntry has already put "key[i]" on the path.
    if (!fields) Warn("", "is not an object; read as the mode's starting record");
    // The defaults depend on the position, so they are set before reading; fields missing from the
    // entry keep them.
    GameMode_Save mode = GameMode_Save::Default(static_cast<int>(i));
    ReadFields(fields ? *fields : noFields, mode);
    modes.push_back(std::move(mode));
  });
  // An empty JSON list still counts as a list and clears the field; a missing, null or mistyped
  // one leaves the old modes.
  if (isList) field = std::move(modes);
}
