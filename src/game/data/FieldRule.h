#pragma once

// A check on one authored catalogue field, written beside the field in its
// record's VisitFields. The catalogue reader applies it right after reading
// the field and refuses the file when it fails; the save readers and writers
// never see one. Rules that tie two fields together are checked by the
// catalogue loader once the whole entry is read.
//
// Every number a catalogue gives has a range here: a value a designer might
// try stays inside it, a slip of the keyboard (1e39, an extra zero or six)
// does not, and would otherwise reach physics and drawing.
struct FieldRule {
  enum class Kind { None, Within, Between, Above, NotEmpty, Position, RangeStart, RangeEnd, Rising };

  // A whole number from `lo` to `hi`, both included (for a list: each entry).
  static constexpr FieldRule Within(int lo, int hi, const char* why = "") { return {Kind::Within, lo, hi, why}; }
  static constexpr FieldRule Percent() { return Within(0, 100, "a percent"); }
  // A real number from `lo` to `hi`, both included (for a position or a list:
  // each part).
  static constexpr FieldRule Between(float lo, float hi, const char* why = "") {
    return {Kind::Between, 0, 0, why, nullptr, lo, hi};
  }
  // A real number above 0 and at most `most`, or from 0 to `most`.
  static constexpr FieldRule Positive(float most, const char* why = "") {
    return {Kind::Above, 0, 0, why, nullptr, 0.0f, most};
  }
  static constexpr FieldRule NotNegative(float most, const char* why = "") { return Between(0.0f, most, why); }
  // Degrees of a turn, either way.
  static constexpr FieldRule Angle() { return Between(-360.0f, 360.0f, "degrees"); }
  // A text with something in it.
  static constexpr FieldRule NotEmpty() { return {Kind::NotEmpty}; }
  // A number equal to the entry's position in its list (entries are
  // identified by position).
  static constexpr FieldRule Position() { return {Kind::Position}; }
  // The _Min of a _Min/_Max pair of seconds: its _Max's rule checks it.
  static constexpr FieldRule RangeStart() { return {Kind::RangeStart}; }
  // The _Max of a _Min/_Max pair of seconds, given the _Min read just before:
  // the _Min must not be negative and the _Max not below it nor above `most`.
  static constexpr FieldRule RangeEnd(const float& start, float most) {
    return {Kind::RangeEnd, 0, 0, "", &start, 0.0f, most};
  }
  // A list of at least `least` whole numbers from 1 to `most`, each above the one before.
  static constexpr FieldRule Rising(int least, int most) { return {Kind::Rising, least, most}; }

  Kind kind = Kind::None;
  int lo = 0;
  int hi = 0;
  const char* why = "";
  const float* start = nullptr;
  float min = 0.0f;
  float max = 0.0f;
};
