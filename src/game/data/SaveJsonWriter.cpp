/*
 * Builds compact JSON text by appending to out_ as a record's fields are visited. For each field
 * operator() calls Key and then the Value overload for its type, and nested containers and records
 * come back through the same calls. BeforeValue decides on commas from two pieces of state:
 * afterKey_, and nonEmpty_ with one flag per open container. Begin and End calls must therefore be
 * balanced, and inside an object each value must follow its Key.
 */
#include "game/data/SaveJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

void SaveJsonWriter::BeforeValue() {
  // The comma before a pair was already settled by Key, so its value adds none. In {"a":1,"b":2}
  // Key("b") writes the comma, and the 2 only clears the flag.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!nonEmpty_.empty()) {
    if (nonEmpty_.back()) out_ += ',';
    nonEmpty_.back() = true;
  }
}

void SaveJsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  // Pushed after BeforeValue, because that call has to mark the enclosing container, not the new
  // one.
  nonEmpty_.push_back(false);
}

void SaveJsonWriter::EndObject() {
  out_ += '}';
  nonEmpty_.pop_back();
}

void SaveJsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  nonEmpty_.push_back(false);
}

void SaveJsonWriter::EndArray() {
  out_ += ']';
  nonEmpty_.pop_back();
}

void SaveJsonWriter::Key(std::string_view key) {
  // A key counts as the next item of its object, so it takes the comma; afterKey_ is set only
  // afterwards.
  BeforeValue();
  out_ += Quote(key);
  out_ += ':';
  afterKey_ = true;
}

void SaveJsonWriter::Value(int value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void SaveJsonWriter::Value(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void SaveJsonWriter::Value(float value) {
  BeforeValue();
  out_ += FloatText(value);
}

void SaveJsonWriter::Value(const std::string& utf8) {
  BeforeValue();
  out_ += Quote(utf8);
}

void SaveJsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void SaveJsonWriter::Value(const Vector3& value) {
  BeginObject();
  Key("x");
  Value(value.x);
  Key("y");
  Value(value.y);
  Key("z");
  Value(value.z);
  EndObject();
}

void SaveJsonWriter::Value(const std::vector<int>& values) {
  BeginArray();
  for (int v : values) Value(v);
  EndArray();
}

void SaveJsonWriter::Value(const std::vector<Vector3>& values) {
  BeginArray();
  for (const Vector3& v : values) Value(v);
  EndArray();
}

void SaveJsonWriter::Value(const std::array<int, 4>& values) {
  BeginArray();
  for (int v : values) Value(v);
  EndArray();
}

void SaveJsonWriter::Value(const std::optional<std::vector<int>>& values) {
  if (values) {
    // Calls the vector overload, so a list that exists but is empty is written as [], distinct
    // from null.
    Value(*values);
  } else {
    Null();
  }
}

std::string SaveJsonWriter::FloatText(float value) {
  if (!std::isfinite(value)) {
    Log::Warning("save: a colour value is not a finite number; written as 0.0");
    return "0.0";
  }
  // Shortest digits that read back to the same float: plain decimals between
  // 1e-5 and 1e15 so ordinary values read naturally, the exponent form
  // ("1e-05") outside, where it is the shorter one anyway.
  char buffer[64];
  auto sci = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string scientific(buffer, sci.ptr);
  // 0.0001 prints as "1e-04", which gives -4 and the plain form; 1e15 prints as "1e+15", which
  // gives 15 and keeps the exponent. stoi accepts the sign and the leading zero.
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  std::string text;
  if (value == 0.0f || (exponent > -5 && exponent < 15)) {
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    text.assign(buffer, fixed.ptr);
  } else {
    text = scientific;
  }
  // Whole numbers come out of to_chars as "1" and become "1.0"; "1e-05" has an exponent and stays
  // as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned min;
  // C0 and C1 are left out because they could only start overlong forms of ASCII, and leads above
  // F4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is not read past it.
  if (i + length > text.size()) return 0;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
  // AC runs through 0x2 and 0x82 to 0x20AC.
  unsigned code = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // E0 80 80 decodes to 0, below the minimum for three bytes, and is refused as overlong;
  // surrogates are not valid in UTF-8 either.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string SaveJsonWriter::Quote(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 2);
  out += '"';
  bool replaced = false;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const size_t length = Utf8SequenceLength(utf8, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      replaced = true;
      // Only one byte is skipped, so a valid character right after it survives. A cut-off E2 82
      // gives two replacement characters.
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(utf8.substr(i, length));
      i += length;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  if (replaced) Log::Warning("save: a text was not valid UTF-8; the bad bytes were written as U+FFFD");
  return out;
}
