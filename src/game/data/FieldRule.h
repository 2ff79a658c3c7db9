#pragma once

// A check on one authored catalogue field, written beside the field in its
// record's VisitFields. The catalogue reader applies it right after reading
// the field and refuses the file when it fails; the save readers and writers
// never see one. Rules that tie two fields together are checked by the
// catalogue loader once the whole entry is read.
struct FieldRule {
  enum class Kind { None, AtLeast, Within, Positive, NotNegative, NotEmpty, Position, RangeEnd, Rising };

  // A whole number of `least` or more.
  static constexpr FieldRule AtLeast(int least, const char* why = "") { return {Kind::AtLeast, least, 0, why}; }
  // A number from `lo` to `hi`, both included.
  static constexpr FieldRule Within(int lo, int hi, const char* why = "") { return {Kind::Within, lo, hi, why}; }
  static constexpr FieldRule Percent() { return Within(0, 100, "a percent"); }
  // A real number above 0, or not below 0.
  static constexpr FieldRule Positive() { return {Kind::Positive}; }
  static constexpr FieldRule NotNegative() { return {Kind::NotNegative}; }
  // A text with something in it.
  static constexpr FieldRule NotEmpty() { return {Kind::NotEmpty}; }
  // A number equal to the entry's position in its list (entries are
  // identified by position).
  static constexpr FieldRule Position() { return {Kind::Position}; }
  // The _Max of a _Min/_Max pair of seconds, given the _Min read just before:
  // the _Min must not be negative and the _Max not below it.
  static constexpr FieldRule RangeEnd(const float& start) { return {Kind::RangeEnd, 0, 0, "", &start}; }
  // A list of at least `least` whole numbers of 1 or more, each above the one before.
  static constexpr FieldRule Rising(int least) { return {Kind::Rising, least}; }

  Kind kind = Kind::None;
  int lo = 0;
  int hi = 0;
  const char* why = "";
  const float* start = nullptr;
};
