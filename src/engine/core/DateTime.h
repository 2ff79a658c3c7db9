#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A span of time in ticks of 100 ns, like the date arithmetic the game was
// designed against.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
  static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
  static constexpr int64_t TicksPerDay = TicksPerHour * 24;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromDays(double days);  // both round to the nearest tick

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;
  // Whole components, cut toward zero (a span of -1.5 days has Days() == -1).
  int Days() const;
  int Hours() const;
  int Minutes() const;
  int Seconds() const;

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }

 private:
  int64_t ticks_ = 0;
};

// A local calendar date-time (proleptic Gregorian, years 1..9999), counted in
// ticks of 100 ns from 0001-01-01 00:00:00. It carries no time zone: every
// DateTime the game holds is local time; the parsers of network forms convert
// to local time on the way in.
//
// Fields or arithmetic that would leave years 1..9999 throw std::out_of_range,
// as the date arithmetic the game was written against does.
class DateTime {
 public:
  // The last tick of 9999-12-31.
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

  constexpr DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks, 0); }
  // 1970-01-01 00:00:00 plus the seconds, with no time-zone conversion.
  static DateTime FromUnixSeconds(int64_t seconds);

  // Local time now, from the platform's clock (the system clock when no
  // platform is running).
  static DateTime Now();

  constexpr int64_t Ticks() const { return ticks_; }
  // Whole seconds since 1970-01-01 00:00:00, no time-zone conversion, floored.
  int64_t ToUnixSeconds() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday
  int DayOfYear() const;  // 1..366
  DateTime Date() const;  // midnight of the same day
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;

  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr DateTime operator+(TimeSpan s) const { return DateTime(ticks_ + s.Ticks(), 0); }
  constexpr DateTime operator-(TimeSpan s) const { return DateTime(ticks_ - s.Ticks(), 0); }

  // "dd/MM/yyyy HH:mm:ss", "/" and ":" literal whatever the locale.
  std::string ToString() const;
  // Exactly the form above (two-digit fields, four-digit year); nullopt otherwise.
  static std::optional<DateTime> Parse(std::string_view text);
  // An HTTP date (RFC 7231: IMF-fixdate, and the obsolete RFC 850 and asctime
  // forms), which is GMT, converted to local time.
  static std::optional<DateTime> ParseHttpDate(std::string_view text);
  // ISO 8601 "yyyy-MM-ddTHH:mm:ss[.fraction](Z|+hh:mm|-hh:mm)" converted to
  // local time; without an offset the text is taken as local time already.
  static std::optional<DateTime> ParseIso8601(std::string_view text);

  // Conversions between UTC and the process's local time zone (DST aware).
  static DateTime UtcToLocal(DateTime utc);
  static DateTime LocalToUtc(DateTime local);

 private:
  constexpr DateTime(int64_t ticks, int) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};
