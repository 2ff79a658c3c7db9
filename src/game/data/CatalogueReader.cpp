/*
 * Turns JSON values into typed record fields and stops at the first one that breaks a rule. Field
 * looks a name up and notes it as read, a Convert overload checks the JSON type and writes the C++
 * value, and a Check overload then holds that value to its FieldRule. Finish must come after the
 * reads, because it compares the object's keys with the noted names. Bad data ends in FailAt,
 * which throws CatalogueError, while a rule that does not suit its field throws std::logic_error,
 * since that mistake lies in a record's code.
 */
#include "game/data/CatalogueReader.h"

#include "game/data/CatalogueError.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>

using nlohmann::json;

CatalogueReader::CatalogueReader(std::string file, std::string entry, const json& object, std::string prefix)
    : file_(std::move(file)), entry_(std::move(entry)), prefix_(std::move(prefix)), object_(&object) {
  if (!object.is_object()) {
    // A non-empty prefix ends in a dot so that field names can be appended; the dot is cut here so
    // the message names the object itself, "stats." becoming "stats". Elements from ReadEntries
    // arrive unchecked and with an empty prefix, so this is where one that is not an object is
    // caught.
    std::string where = prefix_.empty() ? std::string() : prefix_.substr(0, prefix_.size() - 1);
    FailAt(file_, entry_, where, "expected an object, found " + Describe(object));
  }
}

// The name is noted before the lookup, which does no harm for an absent optional field because
// Finish walks only the keys present. Null comes back only when required is false, so callers
// asking for a required field may use the result untested. The pointer refers into the JSON
// object, not to a copy.
const json* CatalogueReader::Field(const char* name, bool required) {
  read_.insert(name);
  auto it = object_->find(name);
  if (it == object_->end()) {
    if (required) FailPath(Path(name), "missing (every entry needs it)");
    return nullptr;
  }
  return &*it;
}

// Hands back the same reference it was given, so a child reader built on it points into the
// parent's JSON rather than at a temporary.
const json& CatalogueReader::ObjectAt(const json& value, const std::string& path) const {
  if (!value.is_object()) FailPath(path, "expected an object, found " + Describe(value));
  return value;
}

// Covers this object's own keys only; a nested object is checked by the Finish of the child reader
// made for it.
void CatalogueReader::Finish() const {
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    if (read_.count(it.key()) == 0) {
      FailPath(prefix_ + it.key(), "unknown field (misspelt, or not part of this record)");
    }
  }
}

void CatalogueReader::Fail(const std::string& field, const std::string& rule) const { FailPath(prefix_ + field, rule); }

void CatalogueReader::FailAt(const std::string& file, const std::string& entry, const std::string& field,
                             const std::string& rule) {
  // An empty entry or field is left out together with its colon, so an error at the top of a file
  // reads "file: rule".
  std::string message = file + ": ";
  if (!entry.empty()) message += entry + ": ";
  if (!field.empty()) message += field + ": ";
  throw CatalogueError(message + rule);
}

std::string CatalogueReader::Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "the text \"" + value.get_ref<const std::string&>() + "\"";
    case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "the number " + value.dump();
    default: return "a value of another kind";
  }
}

void CatalogueReader::Convert(const json* v, const std::string& path, int& out) const {
  if (v->is_number_integer()) {
    // The JSON parser stores non-negative integers as unsigned. Reading them as uint64_t keeps
    // huge values from wrapping: 18446744073709551615 taken as int64_t would be -1 and pass the
    // range test.
    if (v->is_number_unsigned()) {
      auto u = v->get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        FailPath(path, "the number " + v->dump() + " is too large for a 32-bit integer");
      }
      out = static_cast<int>(u);
      return;
    }
    auto i = v->get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
      FailPath(path, "the number " + v->dump() + " does not fit a 32-bit integer");
    }
    out = static_cast<int>(i);
    return;
  }
  if (v->is_number_float()) {
    double d = v->get<double>();
    // Whole numbers written as reals are accepted, so 3.0 gives 3 and 1e3 gives 1000, while 2.5 is
    // refused. The magnitude test must precede the cast, which is undefined for values outside
    // int.
    if (std::trunc(d) == d && std::abs(d) < 2147483648.0) {
      out = static_cast<int>(d);
      return;
    }
    FailPath(path, "expected a whole number, found " + Describe(*v));
  }
  FailPath(path, "expected a whole number, found " + Describe(*v));
}

void CatalogueReader::Convert(const json* v, const std::string& path, float& out) const {
  if (!v->is_number()) FailPath(path, "expected a number, found " + Describe(*v));
  double d = v->get<double>();
  // NaN compares false with everything, so the range test below would let it through.
  if (!std::isfinite(d)) FailPath(path, "expected a finite number");
  // Past a float's range the conversion is undefined, not infinity.
  if (std::fabs(d) > std::numeric_limits<float>::max()) {
    FailPath(path, "the number " + v->dump() + " is beyond the range of a 32-bit float");
  }
  out = static_cast<float>(d);
}

void CatalogueReader::Convert(const json* v, const std::string& path, bool& out) const {
  if (!v->is_boolean()) FailPath(path, "expected true or false, found " + Describe(*v));
  out = v->get<bool>();
}

void CatalogueReader::Convert(const json* v, const std::string& path, std::string& out) const {
  if (!v->is_string()) FailPath(path, "expected a text in quotes, found " + Describe(*v));
  out = v->get<std::string>();
}

void CatalogueReader::Convert(const json* v, const std::string& path, Vector3& out) const {
  if (!v->is_array() || v->size() != 3) {
    FailPath(path, "expected three numbers [x, y, z], found " + Describe(*v));
  }
  // Each part goes through the float overload, so it gets the same finite and range checks and a
  // complaint names the part, as in "field[1]".
  for (int i = 0; i < 3; ++i) {
    Convert(&(*v)[i], path + "[" + std::to_string(i) + "]", out[i]);
  }
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Colours are "#RRGGBB" or "#RRGGBBAA" texts, or [r, g, b] / [r, g, b, a] in 0..1.
void CatalogueReader::Convert(const json* v, const std::string& path, Color& out) const {
  const std::string rule = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1, found ";
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1, so the six-digit form is opaque.
      float c[4] = {0, 0, 0, 1};
      bool ok = true;
      // The length test leaves six or eight digits after '#', so s[i + 1] is always inside the
      // text. For "#FF8000" the pairs at 1, 3 and 5 fill c[0] to c[2] with 1, 128/255 (about
      // 0.502) and 0.
      for (size_t i = 1; i < s.size() && ok; i += 2) {
        int hi = HexDigit(s[i]);
        int lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
          ok = false;
        else
          c[(i - 1) / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        out = Color(c[0], c[1], c[2], c[3]);
        return;
      }
    }
    FailPath(path, rule + Describe(*v));
  }
  if (!v->is_array() || (v->size() != 3 && v->size() != 4)) FailPath(path, rule + Describe(*v));
  // Sets alpha for the three-part form, whose loop never reaches index 3.
  out = Color(0, 0, 0, 1);
  for (size_t i = 0; i < v->size(); ++i) {
    float c = 0;
    Convert(&(*v)[i], path + "[" + std::to_string(i) + "]", c);
    if (c < 0.0f || c > 1.0f) FailPath(path, "colour parts must lie in 0..1, found " + v->dump());
    out[static_cast<int>(i)] = c;
  }
}

// Stream formatting keeps six significant digits and drops trailing zeros, so 0.5 shows as "0.5"
// where std::to_string would give "0.500000".
std::string CatalogueReader::Real(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

namespace {

std::string Why(const FieldRule& rule) { return rule.why[0] == '\0' ? "" : std::string(" (") + rule.why + ")"; }

}  // namespace

void CatalogueReader::Check(const char* name, const int& value, const FieldRule& rule) const {
  using Kind = FieldRule::Kind;
  const std::string is = "is " + std::to_string(value) + ", ";
  switch (rule.kind) {
    // RangeMissing never returns, so this case does not run on into Within.
    case Kind::None: RangeMissing(name);
    case Kind::Within:
      if (value < rule.lo || value > rule.hi) {
        Fail(name, is + "must be " + std::to_string(rule.lo) + ".." + std::to_string(rule.hi) + Why(rule));
      }
      return;
    case Kind::Position:
      // ReadEntries sets position_ on the reader of each entry, counting from 0, so the third
      // entry must hold 2. Readers made for nested objects keep position_ at 0.
      if (value != static_cast<int>(position_)) {
        Fail(name, is + "must equal the entry's position " + std::to_string(position_) +
                       " (entries are identified by position)");
      }
      return;
    default: RuleDoesNotApply(name);
  }
}

void CatalogueReader::CheckReal(const std::string& field, float value, const FieldRule& rule) const {
  using Kind = FieldRule::Kind;
  const std::string is = "is " + Real(value) + ", ";
  switch (rule.kind) {
    case Kind::Within:
      // The real-number tests are written as "not inside" so that NaN fails them. This matters for
      // Optional, which also checks a default value that never passed through Convert.
      if (!(value >= static_cast<float>(rule.lo) && value <= static_cast<float>(rule.hi))) {
        Fail(field, is + "must be " + std::to_string(rule.lo) + ".." + std::to_string(rule.hi) + Why(rule));
      }
      return;
    case Kind::Between:
      if (!(value >= rule.min && value <= rule.max)) {
        // With a range of 0..5, -1 reports "must not be negative" and 6 reports "must be 0..5"
        // plus the rule's reason.
        Fail(field, rule.min == 0.0f && value < 0.0f
                        ? is + "must not be negative"
                        : is + "must be " + Real(rule.min) + ".." + Real(rule.max) + Why(rule));
      }
      return;
    // Zero itself is refused, while rule.max is allowed.
    case Kind::Above:
      if (!(value > 0.0f)) Fail(field, is + "must be above 0");
      if (!(value <= rule.max)) Fail(field, is + "must be at most " + Real(rule.max) + Why(rule));
      return;
    default:
      throw std::logic_error("catalogue field " + Path(field.c_str()) + " was given a rule for another kind of value");
  }
}

void CatalogueReader::Check(const char* name, const float& value, const FieldRule& rule) const {
  using Kind = FieldRule::Kind;
  switch (rule.kind) {
    case Kind::None: RangeMissing(name);
    case Kind::RangeStart: return;  // checked with its _Max
    case Kind::RangeEnd: {
      // "time_Attack_Max" closes the range opened by "time_Attack_Min".
      const std::string maxName = name;
      const std::string minName = maxName.substr(0, maxName.size() - 4) + "_Min";
      // The start is read through the rule at this moment, so VisitFields has to list the _Min
      // field before its _Max; otherwise the comparison uses a value not yet loaded. Equal ends
      // pass, and since start <= value <= rule.max the upper limit covers the start too.
      const float start = *rule.start;
      if (start < 0.0f) Fail(minName, "is " + Real(start) + ", must not be negative");
      if (value < start) {
        Fail(maxName,
             "is " + Real(value) + ", below " + minName + " " + Real(start) + " (a range runs from _Min up to _Max)");
      }
      if (value > rule.max) Fail(maxName, "is " + Real(value) + ", must be at most " + Real(rule.max) + " seconds");
      return;
    }
    default: CheckReal(name, value, rule);
  }
}

void CatalogueReader::Check(const char* name, const Vector3& value, const FieldRule& rule) const {
  // Tested here because CheckReal would report a missing rule as one meant for another kind of
  // value.
  if (rule.kind == FieldRule::Kind::None) RangeMissing(name);
  for (int i = 0; i < 3; ++i) CheckReal(std::string(name) + "[" + std::to_string(i) + "]", value[i], rule);
}

void CatalogueReader::Check(const char* name, const std::vector<float>& values, const FieldRule& rule) const {
  // Standing before the loop, this reports a missing rule even when the list is empty.
  if (rule.kind == FieldRule::Kind::None) RangeMissing(name);
  for (size_t i = 0; i < values.size(); ++i) {
    CheckReal(std::string(name) + "[" + std::to_string(i) + "]", values[i], rule);
  }
}

void CatalogueReader::Check(const char* name, const std::string& value, const FieldRule& rule) const {
  switch (rule.kind) {
    // Unlike a number, a text may go without a rule.
    case FieldRule::Kind::None: return;
    case FieldRule::Kind::NotEmpty:
      if (value.empty()) Fail(name, "must not be empty");
      return;
    default: RuleDoesNotApply(name);
  }
}

void CatalogueReader::Check(const char* name, const std::vector<int>& values, const FieldRule& rule) const {
  const std::string field = name;
  switch (rule.kind) {
    case FieldRule::Kind::None: RangeMissing(name);
    case FieldRule::Kind::Within:
      // An empty list passes, as there is no element to test.
      for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] < rule.lo || values[i] > rule.hi) {
          Fail(field + "[" + std::to_string(i) + "]", "is " + std::to_string(values[i]) + ", must be " +
                                                          std::to_string(rule.lo) + ".." + std::to_string(rule.hi) +
                                                          Why(rule));
        }
      }
      return;
    case FieldRule::Kind::Rising: {
      // For Rising, rule.lo is the least number of entries, not a bound on the values; rule.hi
      // still caps each value.
      if (values.size() < static_cast<size_t>(rule.lo)) {
        Fail(field, "has " + std::to_string(values.size()) + " entries, needs at least " + std::to_string(rule.lo));
      }
      for (size_t i = 0; i < values.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (values[i] < 1) Fail(at, "is " + std::to_string(values[i]) + ", must be at least 1");
        if (values[i] > rule.hi)
          Fail(at, "is " + std::to_string(values[i]) + ", must be at most " + std::to_string(rule.hi));
        // The rise is strict, so duplicates fail: 10, 20, 20 is refused at index 2.
        if (i > 0 && values[i] <= values[i - 1]) {
          Fail(at, "is " + std::to_string(values[i]) + ", not above the entry before (" +
                       std::to_string(values[i - 1]) + "): thresholds must rise");
        }
      }
      return;
    }
    default: RuleDoesNotApply(name);
  }
}

void CatalogueReader::RangeMissing(const char* name) const {
  throw std::logic_error("catalogue field " + Path(name) + " is a number without a range in its VisitFields");
}

// The header's generic Check also ends here when a field such as a bool or a colour is given any
// rule.
void CatalogueReader::RuleDoesNotApply(const char* name) const {
  throw std::logic_error("catalogue field " + Path(name) + " was given a rule for another kind of value");
}
