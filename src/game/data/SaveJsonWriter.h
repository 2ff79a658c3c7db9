#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

// The save record's own JSON writer. The stored form is fixed byte for byte,
// so nothing here is left to a library's taste: compact, keys in the order
// they are written, floats in their shortest round-trip text.
class SaveJsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);

  void Int(int value);
  void Bool(bool value);
  void Float(float value);
  void String(std::string_view utf8);
  void Null();
  // {"x":..,"y":..,"z":..}
  void Vec3(const Vector3& value);
  void IntList(const std::vector<int>& values);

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
