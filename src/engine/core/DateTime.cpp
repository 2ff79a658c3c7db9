/*
 * Converts 100 ns tick counts to and from calendar fields, text and UTC, with ticks_ as the single
 * stored value. Fields pass ValidFields and then become ticks through DaysFromCivil and TicksOf;
 * the getters go back through DayNumber and CivilFromDays. The parsers read through Reader and
 * answer bad text with nullopt, while the constructor and the Add methods throw. Network text that
 * states a zone ends in UtcToLocal, which, like LocalToUtc, relies on the C library's zone rules.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "engine/platform/Platform.h"

namespace {

// Equals kDaysTo1970 * TicksPerDay (719,162 * 864,000,000,000), so the two constants must agree.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
constexpr int64_t kDaysTo1970 = 719'162;                      // from 0001-01-01

// Lower case because Reader::Word lowers what it reads; the index plus one is the month.
constexpr const char* kMonthNames[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
// Sunday comes first to match DayOfWeek, and the first three letters serve as the short name.
constexpr const char* kDayNames[7] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

// Division rounded down instead of toward zero: -1 / 10 gives -1, not 0. Times before the epoch
// need this to land in the right second or day.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (any year).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counts years from March, so January and February belong to the year before and the leap day
  // falls at the year's end, where it shifts no later month.
  y -= m <= 2;
  // An era is 400 years, or 146,097 days. The -399 makes the truncating division round down for
  // negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 31 for April (m =
  // 1), 61 for May (m = 2).
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719,468 days separate 0000-03-01 from 1970-01-01. For 1970-01-01: y = 1969, era 4, yoe 369,
  // doy 306, doe 135,080, and 584,388 + 135,080 - 719,468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
  // doe 146,096 gives 145,999 / 365 = 399, where without it the result would be 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula: day 30 gives 152 / 153 = 0 (March), day 31 gives 157 / 153 = 1
  // (April).
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the previous year, so they get one year back.
  return {yoe + era * 400 + (month <= 2), month, day};
}

// Day 0 is 0001-01-01; rounding down puts tick -1 on day -1.
int64_t DayNumber(int64_t ticks) { return FloorDiv(ticks, TimeSpan::TicksPerDay); }

Civil CivilOf(int64_t ticks) { return CivilFromDays(DayNumber(ticks) - kDaysTo1970); }

// The month test must precede DaysInMonth, which throws for a month outside 1..12. A leap second
// (second 60) is refused.
bool ValidFields(int year, int month, int day, int hour, int minute, int second) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59;
}

// Ticks of fields already checked by ValidFields.
int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
  // Moves the day count from 1970 to year 1: 0001-01-01 gives -719,162 + 719,162 = 0.
  const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
         second * TimeSpan::TicksPerSecond;
}

// Value times a unit, rounded to the nearest tick, as a span that fits int64.
int64_t RoundTicks(double value, int64_t unit) {
  // Halves round away from zero. The range test has to stand before the cast, since converting NaN
  // or an oversized double to int64_t is undefined.
  const double ticks = std::round(value * static_cast<double>(unit));
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (!std::isfinite(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0)
    throw std::out_of_range("time span out of range");
  return static_cast<int64_t>(ticks);
}

int64_t AddChecked(int64_t ticks, int64_t delta) {
  // Compares against a shifted limit instead of adding first, so a huge positive delta is refused
  // before the sum could overflow. With ticks 5 and delta -6, 5 < 6 throws.
  if (delta > 0 ? ticks > DateTime::MaxTicks - delta : ticks < -delta)
    throw std::out_of_range("date-time out of range (years 1..9999)");
  return ticks + delta;
}

// Cursor over the text being parsed; every read checks the length.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  // Moves on only when the character matches, which lets callers probe for optional parts such as
  // '.' or 'Z'.
  bool Char(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Exactly n decimal digits.
  bool Digits(int n, int& out) {
    // pos_ stays within the text, so this unsigned subtraction can't wrap. On failure neither the
    // cursor nor out changes.
    if (text_.size() - pos_ < static_cast<size_t>(n)) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    pos_ += n;
    out = v;
    return true;
  }
  bool PeekDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
  // A run of ASCII letters, lowered.
  std::string Word() {
    // The result is empty when no letter stands at the cursor; the name lookups then fail.
    std::string w;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c < 'a' || c > 'z') break;
      w.push_back(c);
      ++pos_;
    }
    return w;
  }
  // Fraction digits after a decimal point, as ticks (rounded past the seventh).
  bool Fraction(int64_t& ticks) {
    // A point with no digit after it is an error.
    if (!PeekDigit()) return false;
    int64_t value = 0;
    int count = 0;
    bool roundUp = false;
    // Reads every digit but keeps seven; the eighth decides the rounding and later ones are
    // skipped. "12345678" gives 1,234,567 and then rounds up to 1,234,568.
    while (PeekDigit()) {
      const int d = text_[pos_++] - '0';
      if (count < 7) {
        value = value * 10 + d;
      } else if (count == 7) {
        roundUp = d >= 5;
      }
      ++count;
    }
    // Pads short fractions to tick size: "5" becomes 5,000,000 ticks, half a second.
    for (int i = count; i < 7; ++i) value *= 10;
    // Rounding can reach 10,000,000, a whole second, so the caller must add this to the ticks and
    // not treat it as a field.
    ticks = value + (roundUp ? 1 : 0);
    return true;
  }

 private:
  // A view, not a copy: the text must outlive the Reader.
  std::string_view text_;
  size_t pos_ = 0;
};

// Returns 1..12, or 0 for an unknown name; ParseHttpDate stops on the 0.
int MonthFromName(const std::string& word) {
  for (int i = 0; i < 12; ++i)
    if (word == kMonthNames[i]) return i + 1;
  return 0;
}

// Day of week (0 = Sunday) of a short or long English name, or -1.
int DayFromName(const std::string& word, bool longName) {
  for (int i = 0; i < 7; ++i) {
    const std::string_view full = kDayNames[i];
    if (longName ? word == full : word == full.substr(0, 3)) return i;
  }
  return -1;
}

// Checks the shape HH:mm:ss only; "99:99:99" passes here and is refused later by ValidFields.
bool Time(Reader& r, int& hour, int& minute, int& second) {
  return r.Digits(2, hour) && r.Char(':') && r.Digits(2, minute) && r.Char(':') && r.Digits(2, second);
}

// Accepts any letter case, but the whole run of letters must match, so "GMTX" fails.
bool Gmt(Reader& r) { return r.Word() == "gmt"; }

// RFC 850 gives two-digit years: the century is the one that puts the year no
// more than 50 years ahead of now, as RFC 7231 asks.
int FullYearFromTwoDigits(int yy) {
  const int nowYear = DateTime::Now().Year();
  // If now is 2024, 94 first becomes 2094, which is past 2074 and so drops to 1994, while 30 stays
  // 2030.
  int year = nowYear - nowYear % 100 + yy;
  if (year > nowYear + 50) year -= 100;
  return year;
}

// time_t may be narrower than int64_t, and a plain cast would then yield a different time.
bool FitsTimeT(int64_t seconds) {
  return seconds >= static_cast<int64_t>(std::numeric_limits<time_t>::min()) &&
         seconds <= static_cast<int64_t>(std::numeric_limits<time_t>::max());
}

int64_t ClampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

}  // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundTicks(seconds, TicksPerSecond)); }
TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundTicks(days, TicksPerDay)); }

// Converting to double before dividing keeps the fraction, unlike the whole components below.
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
double TimeSpan::TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
int TimeSpan::Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
// The remainder keeps the sign of the span: -1.5 days is -36 hours, so Days() is -1 and Hours() is
// -12.
int TimeSpan::Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
int TimeSpan::Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
int TimeSpan::Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }

// ---- DateTime ----

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!ValidFields(year, month, day, hour, minute, second) || millisecond < 0 || millisecond > 999)
    throw std::out_of_range("invalid date-time fields");
  ticks_ = TicksOf(year, month, day, hour, minute, second) + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  // The limits work out to -62,135,596,800 and 253,402,300,799 seconds. Testing them first also
  // keeps the multiplication below from overflowing.
  constexpr int64_t kMin = -kUnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr int64_t kMax = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
  if (seconds < kMin || seconds > kMax) throw std::out_of_range("unix time out of range (years 1..9999)");
  return DateTime(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, 0);
}

// Rounds down, so half a second before 1970 is -1, not 0.
int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ticks_ - kUnixEpochTicks, TimeSpan::TicksPerSecond); }

DateTime DateTime::Now() {
  // A running platform decides what "now" is, also for the century choice in
  // FullYearFromTwoDigits.
  if (Platform* platform = Platform::Current()) return platform->LocalNow();
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // The system clock's unit varies by platform; 1/10,000,000 s is one tick, so the count can be
  // added to the epoch directly.
  const int64_t ticks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
  return UtcToLocal(DateTime(ClampTicks(kUnixEpochTicks + ticks), 0));
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).year); }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }
int DateTime::Hour() const {
  // Total hours less the hours of the whole days before: one day and five hours gives 29 - 24 = 5.
  // Since both parts round down, tick -1 gives -1 + 24 = 23. Minute, Second and Millisecond work
  // the same way.
  return static_cast<int>(FloorDiv(ticks_, TimeSpan::TicksPerHour) - DayNumber(ticks_) * 24);
}
int DateTime::Minute() const {
  return static_cast<int>(FloorDiv(ticks_, TimeSpan::TicksPerMinute) - FloorDiv(ticks_, TimeSpan::TicksPerHour) * 60);
}
int DateTime::Second() const {
  return static_cast<int>(FloorDiv(ticks_, TimeSpan::TicksPerSecond) - FloorDiv(ticks_, TimeSpan::TicksPerMinute) * 60);
}
int DateTime::Millisecond() const {
  return static_cast<int>(FloorDiv(ticks_, TimeSpan::TicksPerMillisecond) -
                          FloorDiv(ticks_, TimeSpan::TicksPerSecond) * 1000);
}

// Adding 1 makes day 0 a Monday, and the second % 7 keeps negative days within 0..6. For
// 1970-01-01, 719,163 % 7 = 4, a Thursday.
int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>(((DayNumber(ticks_) + 1) % 7 + 7) % 7);
}

int DateTime::DayOfYear() const {
  const Civil c = CivilOf(ticks_);
  // The + 1 makes 1 January day 1; 1 March of a leap year is 60 + 1 = 61.
  return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(DayNumber(ticks_) * TimeSpan::TicksPerDay, 0); }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw std::out_of_range("month must be 1..12");
  // Century years need the 400 rule: February has 28 days in 1900 and 29 in 2000.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Round to the nearest tick. (C#'s AddDays and friends round to the millisecond
// on older runtimes; nothing in the game depends on that coarser step.)
DateTime DateTime::AddDays(double days) const {
  // Two checks can throw: RoundTicks for a span that int64 can't hold, AddChecked for a result
  // outside the calendar. The other Add methods use the same pair.
  return DateTime(AddChecked(ticks_, RoundTicks(days, TimeSpan::TicksPerDay)), 0);
}
DateTime DateTime::AddHours(double hours) const {
  return DateTime(AddChecked(ticks_, RoundTicks(hours, TimeSpan::TicksPerHour)), 0);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return DateTime(AddChecked(ticks_, RoundTicks(minutes, TimeSpan::TicksPerMinute)), 0);
}
DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(AddChecked(ticks_, RoundTicks(seconds, TimeSpan::TicksPerSecond)), 0);
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return DateTime(AddChecked(ticks_, RoundTicks(milliseconds, TimeSpan::TicksPerMillisecond)), 0);
}

std::string DateTime::ToString() const {
  const Civil c = CivilOf(ticks_);
  // Every DateTime built through the checked paths has a year in 1..9999.
  const int year = static_cast<int>(std::clamp<int64_t>(c.year, 0, 9999));
  // The pattern fixes the length and the separators; the letters are overwritten in place, so no
  // locale is involved.
  std::string s = "dd/MM/yyyy HH:mm:ss";
  // Needs v in 0..99, which is why the year is written as two halves: 1994 as 19 and 94.
  auto put2 = [&s](size_t at, int v) {
    s[at] = static_cast<char>('0' + v / 10);
    s[at + 1] = static_cast<char>('0' + v % 10);
  };
  put2(0, c.day);
  put2(3, c.month);
  put2(6, year / 100);
  put2(8, year % 100);
  put2(11, Hour());
  put2(14, Minute());
  put2(17, Second());
  return s;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Reader r(text);
  int day, month, year, hour, minute, second;
  // The fields are uninitialised until read, so nothing may use them unless the whole chain
  // succeeds. AtEnd refuses trailing text.
  if (!(r.Digits(2, day) && r.Char('/') && r.Digits(2, month) && r.Char('/') && r.Digits(4, year) && r.Char(' ') &&
        Time(r, hour, minute, second) && r.AtEnd()))
    return std::nullopt;
  if (!ValidFields(year, month, day, hour, minute, second)) return std::nullopt;
  // Taken as local time with no zone conversion, so it reads back what ToString wrote, less the
  // fraction of a second.
  return DateTime(TicksOf(year, month, day, hour, minute, second), 0);
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
  Reader r(text);
  const std::string dayName = r.Word();
  int weekday = -1, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  bool ok = false;
  // The character after the weekday picks the form: a comma means IMF-fixdate or RFC 850, told
  // apart by the length of the name, and a space means asctime. With anything else ok stays false.
  if (r.Char(',')) {
    if (!r.Char(' ')) return std::nullopt;
    if (dayName.size() == 3) {
      // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
      weekday = DayFromName(dayName, false);
      ok = r.Digits(2, day) && r.Char(' ') && (month = MonthFromName(r.Word())) != 0 && r.Char(' ') &&
           r.Digits(4, year) && r.Char(' ') && Time(r, hour, minute, second) && r.Char(' ') && Gmt(r) && r.AtEnd();
    } else {
      // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"
      weekday = DayFromName(dayName, true);
      int yy = 0;
      ok = r.Digits(2, day) && r.Char('-') && (month = MonthFromName(r.Word())) != 0 && r.Char('-') &&
           r.Digits(2, yy) && r.Char(' ') && Time(r, hour, minute, second) && r.Char(' ') && Gmt(r) && r.AtEnd();
      // Done only after a full match, because yy means nothing otherwise.
      if (ok) year = FullYearFromTwoDigits(yy);
    }
  } else if (r.Char(' ')) {
    // asctime: "Sun Nov  6 08:49:37 1994"
    weekday = DayFromName(dayName, false);
    // asctime pads the day with a space, so a second space announces one digit ("Nov  6") and its
    // absence two ("Nov 16").
    ok = (month = MonthFromName(r.Word())) != 0 && r.Char(' ') && (r.Char(' ') ? r.Digits(1, day) : r.Digits(2, day)) &&
         r.Char(' ') && Time(r, hour, minute, second) && r.Char(' ') && r.Digits(4, year) && r.AtEnd();
  }
  if (!ok || weekday < 0 || !ValidFields(year, month, day, hour, minute, second)) return std::nullopt;
  const DateTime utc(TicksOf(year, month, day, hour, minute, second), 0);
  // A stated weekday that contradicts the date means the text is garbled.
  if (utc.DayOfWeek() != weekday) return std::nullopt;
  // Converted after the weekday check, because local time may fall on a neighbouring day.
  return UtcToLocal(utc);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
  Reader r(text);
  int year, month, day, hour, minute, second;
  if (!(r.Digits(4, year) && r.Char('-') && r.Digits(2, month) && r.Char('-') && r.Digits(2, day) && r.Char('T') &&
        Time(r, hour, minute, second)))
    return std::nullopt;
  if (!ValidFields(year, month, day, hour, minute, second)) return std::nullopt;
  int64_t ticks = TicksOf(year, month, day, hour, minute, second);
  if (r.Char('.')) {
    int64_t fraction = 0;
    if (!r.Fraction(fraction)) return std::nullopt;
    // The fraction may carry into the next second: ".99999999" adds 10,000,000 ticks.
    ticks += fraction;
  }
  if (r.AtEnd()) {
    // Such a carry on 9999-12-31T23:59:59 lands one tick past MaxTicks.
    if (ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, 0);
  }
  int64_t offsetTicks = 0;
  // 'Z' leaves the offset at zero; otherwise a signed hh:mm must follow.
  if (!r.Char('Z')) {
    int sign = 0;
    if (r.Char('+'))
      sign = 1;
    else if (r.Char('-'))
      sign = -1;
    int oh, om;
    // sign is tested first so that oh and om are read only after Digits has set them.
    if (sign == 0 || !(r.Digits(2, oh) && r.Char(':') && r.Digits(2, om)) || oh > 23 || om > 59) return std::nullopt;
    offsetTicks = sign * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
  }
  if (!r.AtEnd()) return std::nullopt;
  // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC.
  const int64_t utc = ticks - offsetTicks;
  // A valid local time can still leave the range in UTC: 0001-01-01T00:00:00+01:00 is an hour
  // before tick 0 and gives nullopt.
  if (utc < 0 || utc > MaxTicks) return std::nullopt;
  return UtcToLocal(DateTime(utc, 0));
}

DateTime DateTime::UtcToLocal(DateTime utc) {
  // localtime_r works in whole seconds, so the sub-second ticks are split off here and added back
  // below. Rounding down keeps them in 0..9,999,999 before 1970 too.
  const int64_t seconds = FloorDiv(utc.ticks_ - kUnixEpochTicks, TimeSpan::TicksPerSecond);
  const int64_t subSecond = utc.ticks_ - kUnixEpochTicks - seconds * TimeSpan::TicksPerSecond;
  // When the C library can't convert the time, it is returned unshifted, here and after
  // localtime_r.
  if (!FitsTimeT(seconds)) return utc;
  const time_t t = static_cast<time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return utc;
  // tm counts years from 1900 and months from 0.
  const int64_t days = DaysFromCivil(int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday) + kDaysTo1970;
  const int64_t ticks = days * TimeSpan::TicksPerDay + local.tm_hour * TimeSpan::TicksPerHour +
                        local.tm_min * TimeSpan::TicksPerMinute + local.tm_sec * TimeSpan::TicksPerSecond + subSecond;
  // Near year 1 or 9999 the zone offset can push past the range: stop at its ends.
  return DateTime(ClampTicks(ticks), 0);
}

DateTime DateTime::LocalToUtc(DateTime local) {
  const int64_t wholeSeconds = FloorDiv(local.ticks_, TimeSpan::TicksPerSecond);
  const int64_t subSecond = local.ticks_ - wholeSeconds * TimeSpan::TicksPerSecond;
  const Civil c = CivilOf(local.ticks_);
  std::tm tm{};
  tm.tm_year = static_cast<int>(c.year - 1900);
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = local.Hour();
  tm.tm_min = local.Minute();
  tm.tm_sec = local.Second();
  tm.tm_isdst = -1;  // let the zone rules decide whether DST applies
  // mktime rewrites tm in place, so the fields asked for are kept for the comparison below.
  const std::tm asked = tm;
  const time_t t = std::mktime(&tm);
  if (t == static_cast<time_t>(-1)) {
    // -1 is both the error value and 1969-12-31 23:59:59 UTC; tell them apart.
    std::tm back{};
    // If -1 converts back to the very fields asked for, it is a real time; if not, mktime failed
    // and the input is returned unconverted.
    if (localtime_r(&t, &back) == nullptr || back.tm_year != asked.tm_year || back.tm_mon != asked.tm_mon ||
        back.tm_mday != asked.tm_mday || back.tm_hour != asked.tm_hour || back.tm_min != asked.tm_min ||
        back.tm_sec != asked.tm_sec)
      return local;
  }
  const int64_t seconds = static_cast<int64_t>(t);
  // A zone offset near year 1 or 9999 can push past the range: stop at its ends.
  // Anything further off is not a time this type can hold, so leave it be.
  constexpr int64_t kSlack = 2 * 86400;
  constexpr int64_t kMinSeconds = -kUnixEpochTicks / TimeSpan::TicksPerSecond - kSlack;
  constexpr int64_t kMaxSeconds = (MaxTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond + kSlack;
  // Also keeps the multiplication below from overflowing on a far-off value.
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return local;
  return DateTime(ClampTicks(kUnixEpochTicks + seconds * TimeSpan::TicksPerSecond + subSecond), 0);
}
