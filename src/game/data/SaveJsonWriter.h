#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

// The save record's own JSON writer. The stored form is fixed byte for byte,
// so nothing here is left to a library's taste: compact, keys in the order
// they are written, floats in their shortest round-trip text.
//
// A record is written through its VisitFields, with the writer as visitor:
// each field becomes its key and value, in the order the record lists them.
class SaveJsonWriter {
 public:
  // {"field":value,...} in the record's field order.
  template <class Record>
  void Object(const Record& record) {
    BeginObject();
    Record::VisitFields(record, *this);
    EndObject();
  }
  // The visitor of VisitFields: one field.
  template <class T>
  void operator()(std::string_view key, const T& value) {
    Key(key);
    Value(value);
  }

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);

  void Value(int value);
  void Value(bool value);
  void Value(float value);
  void Value(const std::string& utf8);
  void Value(const char*) = delete;  // would be taken for a bool
  // {"x":..,"y":..,"z":..}
  void Value(const Vector3& value);
  void Value(const std::vector<int>& values);
  void Value(const std::vector<Vector3>& values);
  void Value(const std::array<int, 4>& values);
  // A list that does not exist yet is null.
  void Value(const std::optional<std::vector<int>>& values);
  // Record lists are empty only until the first load fills them from the
  // catalogues, and are stored as null until then.
  template <class Record>
  void Value(const std::vector<Record>& records) {
    if (records.empty()) {
      Null();
      return;
    }
    BeginArray();
    for (const Record& record : records) Object(record);
    EndArray();
  }
  void Null();

  const std::string& Text() const { return out_; }

  // Shortest text that reads back to the same float, with ".0" on whole
  // numbers: "1.0", "0.5", "0.0", "-0.0", "0.0001"; the exponent form past
  // 1e-5 and 1e15 ("1e-05", "1e+20"). JSON has no infinity or NaN: those are
  // written 0.0 with a warning rather than making the file unreadable.
  static std::string FloatText(float value);
  // A JSON string literal. UTF-8 is kept as is; bytes that are not valid
  // UTF-8 become U+FFFD, since the store refuses such text and would drop
  // the whole save.
  static std::string Quote(std::string_view utf8);

 private:
  void BeforeValue();

  std::string out_;
  // One entry per open object or array: whether it already holds something.
  std::vector<bool> nonEmpty_;
  bool afterKey_ = false;
};
