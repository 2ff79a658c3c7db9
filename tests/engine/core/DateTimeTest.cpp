/*
 * Pins down the date type: ticks of 100 ns counted from the start of year 1, the day/month/year
 * text form, arithmetic, and the reading of HTTP and ISO 8601 dates into local time. Tests that
 * convert between zones use a fixture that switches the process's TZ variable, skips if the zone
 * is not installed, and restores the old value in teardown. Tests that depend on the current time
 * install a headless platform with a stopped clock for one scope. Zone and platform are both
 * process-wide, so a test that changes either must put it back.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

// Ticks modulo this value give the sub-second part, which ToString leaves out and the tests
// therefore check on its own.
constexpr int64_t kSecond = TimeSpan::TicksPerSecond;

// Runs a test under a named time zone and puts the process zone back after.
class DateTimeZoneTest : public ::testing::Test {
 protected:
  // The value is copied because the pointer from getenv may not survive a later setenv. The flag
  // keeps an unset TZ apart from one set to an empty string.
  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadTz_ = old != nullptr;
    if (hadTz_) oldTz_ = old;
  }
  // Runs after skipped and failed tests too, so a zone never leaks into the next test. The C
  // library takes up the changed variable through tzset.
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", oldTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // False when the zone database lacks it; the caller skips.
  static bool UseZone(const char* zone) {
    // Looked up first because the C library does not report an unknown zone name but quietly falls
    // back to UTC, which would make the tests fail with confusing times.
    if (!std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone)) return false;
    setenv("TZ", zone, 1);
    tzset();
    return true;
  }

 private:
  bool hadTz_ = false;
  std::string oldTz_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body itself.
#define USE_ZONE(zone) \
  if (!UseZone(zone)) GTEST_SKIP() << "no tz database entry for " << zone

// Only the clock matters here: a headless device stopped at that moment.
class ClockOnlyPlatform : public HeadlessPlatform {
 public:
  explicit ClockOnlyPlatform(DateTime now) : HeadlessPlatform("", "") { SetLocalNow(now); }
};

// Sets the running platform for one scope.
class ScopedPlatform {
 public:
  // Declare it after the platform it installs. Locals are destroyed in reverse order, so the
  // previous platform is back before the installed one goes away.
  explicit ScopedPlatform(Platform* p) : previous_(Platform::Current()) { Platform::SetCurrent(p); }
  ~ScopedPlatform() { Platform::SetCurrent(previous_); }

 private:
  Platform* previous_;
};

// Lets a failed parse show up as "(none)" in a comparison, where dereferencing the empty optional
// would be undefined.
std::string Text(const std::optional<DateTime>& d) { return d ? d->ToString() : "(none)"; }

}  // namespace

TEST(DateTimeTest, TicksMatchTheCalendar) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
  // A millisecond is 10'000 ticks, so the last representable tick lies 9'999 after the start of
  // the last millisecond of year 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9'999, DateTime::MaxTicks);

  const DateTime d(2026, 12, 23, 14, 5, 9, 123);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 23);
  EXPECT_EQ(d.Hour(), 14);
  EXPECT_EQ(d.Minute(), 5);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.Millisecond(), 123);
  EXPECT_EQ(d.DayOfWeek(), 3);  // a Wednesday
  // 2026 has 365 days and 23 December is 8 days before its end: 365 - 8 = 357.
  EXPECT_EQ(d.DayOfYear(), 357);
  EXPECT_EQ(d.Date(), DateTime(2026, 12, 23));
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);  // a Monday
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);

  // Centuries are leap years only when 400 divides them: 2000 is one, 1900 is not.
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

TEST(DateTimeTest, InvalidFieldsAndOverflowThrow) {
  EXPECT_THROW(DateTime(2026, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1, 24), std::out_of_range);
  // Fields are not carried over: 1000 ms is an error, not one more second.
  EXPECT_THROW(DateTime(2026, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
  EXPECT_THROW(DateTime(1, 1, 1).AddSeconds(-1), std::out_of_range);
  // Neither 1e300 nor NaN fits an integer tick count, so both have to be caught before the
  // conversion to one.
  EXPECT_THROW(DateTime(2026, 1, 1).AddDays(1e300), std::out_of_range);
  EXPECT_THROW(DateTime(2026, 1, 1).AddHours(std::nan("")), std::out_of_range);
  // 2^62 seconds times ten million ticks does not fit 64 bits, so a range check made only after
  // multiplying would come too late.
  EXPECT_THROW(DateTime::FromUnixSeconds(int64_t{1} << 62), std::out_of_range);
}

TEST(DateTimeTest, TextRoundTrip) {
  for (const char* text : {"01/01/0001 00:00:00", "31/12/9999 23:59:59", "29/02/2024 12:30:45", "29/02/2000 00:00:00",
                           "31/12/2026 23:59:59", "05/07/1999 08:09:01"}) {
    const auto parsed = DateTime::Parse(text);
    // ASSERT, not EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->ToString(), text);
  }
  const auto d = DateTime::Parse("05/07/1999 08:09:01");
  // Day first, then month: this is 5 July, not 7 May. The round trip alone would not notice if
  // reading and writing both swapped them.
  EXPECT_EQ(*d, DateTime(1999, 7, 5, 8, 9, 1));
  // Sub-second ticks are not written.
  EXPECT_EQ(DateTime(2026, 3, 4, 5, 6, 7, 890).ToString(), "04/03/2026 05:06:07");
}

TEST(DateTimeTest, ParseRejectsAnythingElse) {
  for (const char* text : {
           "",
           "1/01/2026 00:00:00",    // one-digit day
           "01/01/26 00:00:00",     // two-digit year
           "01/01/2026 0:00:00",    // one-digit hour
           "01/01/2026 00:00:0",    // cut short
           "01/01/2026 00:00:00 ",  // trailing space
           " 01/01/2026 00:00:00",  // leading space
           "01/01/2026 00:00:00Z",  // trailing junk
           "01/01/2026T00:00:00",   // wrong separator
           "01-01-2026 00:00:00",   // wrong separator
           "01/01/2026 00.00.00",   // wrong separator
           "+1/01/2026 00:00:00",   // sign where a digit goes
           "31/02/2026 00:00:00",   // no such day
           "29/02/2023 00:00:00",   // not a leap year
           "29/02/1900 00:00:00",   // century, not a leap year
           "00/01/2026 00:00:00",   // day zero
           "01/13/2026 00:00:00",   // month 13
           "01/00/2026 00:00:00",   // month zero
           "01/01/0000 00:00:00",   // year zero
           "01/01/2026 24:00:00",   // hour 24
           "01/01/2026 12:60:00",   // minute 60
           "01/01/2026 12:00:60",   // second 60
       }) {
    // The quotes in the message make leading and trailing spaces visible.
    EXPECT_FALSE(DateTime::Parse(text)) << '"' << text << '"';
  }
}

TEST(DateTimeTest, SecondAndDayArithmetic) {
  const DateTime yearEnd = *DateTime::Parse("31/12/2026 23:59:59");
  // One second carries through every field up to the year.
  EXPECT_EQ(yearEnd.AddSeconds(1).ToString(), "01/01/2027 00:00:00");
  EXPECT_EQ(DateTime::Parse("28/02/2024 12:00:00")->AddDays(1).ToString(), "29/02/2024 12:00:00");
  EXPECT_EQ(DateTime::Parse("28/02/2023 12:00:00")->AddDays(1).ToString(), "01/03/2023 12:00:00");
  EXPECT_EQ(DateTime(2026, 1, 1).AddMinutes(12).ToString(), "01/01/2026 00:12:00");
  EXPECT_EQ(DateTime(2026, 1, 1).AddHours(-2).ToString(), "31/12/2025 22:00:00");

  // Fractions round to the nearest tick.
  const DateTime base(2026, 6, 1);
  EXPECT_EQ(base.AddSeconds(1.5).Ticks() - base.Ticks(), 15'000'000);
  EXPECT_EQ(base.AddSeconds(-1.5).Ticks() - base.Ticks(), -15'000'000);
  EXPECT_EQ(base.AddDays(-0.5).Ticks() - base.Ticks(), -TimeSpan::TicksPerDay / 2);
  // 0.00004 ms is 0.4 of a tick and rounds to 0; 0.00016 ms is 1.6 ticks and rounds to 2, where
  // cutting off would give 1.
  EXPECT_EQ(base.AddMilliseconds(0.00004).Ticks() - base.Ticks(), 0);
  EXPECT_EQ(base.AddMilliseconds(0.00016).Ticks() - base.Ticks(), 2);
  EXPECT_EQ(TimeSpan::FromSeconds(0.25).Ticks(), 2'500'000);
  EXPECT_EQ(TimeSpan::FromDays(-1.5).Ticks(), -TimeSpan::TicksPerDay * 3 / 2);

  const TimeSpan forward = DateTime(2026, 1, 2, 12, 30, 15) - DateTime(2026, 1, 1);
  // One day is 86400 s, 12 hours 43200, 30 minutes 1800, and 15 more make 131415. The Total
  // methods give the whole span in one unit, the plain ones just that component.
  EXPECT_DOUBLE_EQ(forward.TotalSeconds(), 131415.0);
  EXPECT_DOUBLE_EQ(forward.TotalMinutes(), 131415.0 / 60);
  EXPECT_DOUBLE_EQ(forward.TotalDays(), 131415.0 / 86400);
  EXPECT_EQ(forward.Days(), 1);
  EXPECT_EQ(forward.Hours(), 12);
  EXPECT_EQ(forward.Minutes(), 30);
  EXPECT_EQ(forward.Seconds(), 15);

  // Components of negative spans cut toward zero.
  const TimeSpan back = DateTime(2026, 1, 1) - DateTime(2026, 1, 2, 12, 30, 15);
  EXPECT_DOUBLE_EQ(back.TotalSeconds(), -131415.0);
  EXPECT_EQ(back.Days(), -1);
  EXPECT_EQ(back.Hours(), -12);
  EXPECT_EQ(back.Minutes(), -30);
  EXPECT_EQ(back.Seconds(), -15);
  // One second short of a full day backwards. Flooring would give -1 here.
  EXPECT_EQ((DateTime(2026, 1, 1) - DateTime(2026, 1, 1, 23, 59, 59)).Days(), 0);
  EXPECT_EQ(DateTime(2026, 1, 1) + forward, DateTime(2026, 1, 2, 12, 30, 15));
  EXPECT_LT(DateTime(2026, 1, 1), DateTime(2026, 1, 1).AddMilliseconds(1));
}

TEST(DateTimeTest, UnixSecondsWithoutZoneConversion) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  // One day plus 3661 s, which is one hour, one minute and one second.
  EXPECT_EQ(DateTime::FromUnixSeconds(86400 + 3661), DateTime(1970, 1, 2, 1, 1, 1));
  // Times before 1970 are valid and count backwards.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
  EXPECT_EQ(DateTime(2026, 12, 23, 14, 5, 9).ToUnixSeconds(), 1798034709);
  // Floored, not cut toward zero.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
  // The positive counterpart: 999 ms after the epoch is still second 0, so nothing rounds up.
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 999).ToUnixSeconds(), 0);
}

TEST(DateTimeTest, NowReadsThePlatformClock) {
  // The clock is set in local time and Now hands it back unchanged, milliseconds included,
  // whatever zone the process is in.
  ClockOnlyPlatform platform(DateTime(2031, 5, 6, 7, 8, 9, 10));
  ScopedPlatform scoped(&platform);
  EXPECT_EQ(DateTime::Now(), DateTime(2031, 5, 6, 7, 8, 9, 10));
}

TEST_F(DateTimeZoneTest, HttpDateFormsInGmtBecomeLocal) {
  USE_ZONE("Asia/Ho_Chi_Minh");  // +07:00 all year
  // The three date forms of HTTP: the fixed one, the RFC 850 one with a long weekday and two-digit
  // year, and asctime, whose day may be padded with a space or a zero. Letter case does not
  // matter. Each means 08:49:37 GMT, seven hours behind the local 15:49:37.
  for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                           "Sun Nov  6 08:49:37 1994", "Sun Nov 06 08:49:37 1994", "sun, 06 NOV 1994 08:49:37 gmt"}) {
    EXPECT_EQ(Text(DateTime::ParseHttpDate(text)), "06/11/1994 15:49:37") << text;
  }
  // The offset carries the date across midnight into the next year.
  EXPECT_EQ(Text(DateTime::ParseHttpDate("Thu, 31 Dec 2026 20:00:00 GMT")), "01/01/2027 03:00:00");
}

TEST_F(DateTimeZoneTest, HttpDateTwoDigitYearsStayWithinFiftyYearsAhead) {
  USE_ZONE("Asia/Ho_Chi_Minh");
  {
    ClockOnlyPlatform platform(DateTime(2026, 1, 1));
    ScopedPlatform scoped(&platform);
    // With the clock in 2026, reading 94 as 2094 would lie 68 years ahead, past the limit of
    // fifty, so it becomes 1994. In the next check 30 is only four years ahead and stays 2030.
    EXPECT_EQ(Text(DateTime::ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT")), "06/11/1994 15:49:37");
    EXPECT_EQ(Text(DateTime::ParseHttpDate("Tuesday, 01-Jan-30 00:00:00 GMT")), "01/01/2030 07:00:00");
  }
  ClockOnlyPlatform later(DateTime(2090, 1, 1));
  ScopedPlatform scoped(&later);
  // Seen from 2090, the year 2094 is near enough, so the same two digits now name another century.
  EXPECT_EQ(Text(DateTime::ParseHttpDate("Saturday, 06-Nov-94 08:49:37 GMT")), "06/11/2094 15:49:37");
  // 6 November is a Sunday in 1994 but a Saturday in 2094. The century is settled by the clock
  // first, and a weekday that then disagrees makes the text invalid.
  EXPECT_FALSE(DateTime::ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"));
}

TEST_F(DateTimeZoneTest, HttpDateRejectsMalformedText) {
  USE_ZONE("Asia/Ho_Chi_Minh");
  for (const char* text : {
           "",
           "Mon, 06 Nov 1994 08:49:37 GMT",      // weekday contradicts the date
           "Sun, 06 Nov 1994 08:49:37",          // no zone
           "Sun, 06 Nov 1994 08:49:37 UTC",      // not GMT
           "Sun, 6 Nov 1994 08:49:37 GMT",       // one-digit day
           "Sun, 06 Nox 1994 08:49:37 GMT",      // no such month
           "Sun, 31 Nov 1994 08:49:37 GMT",      // no such day
           "Sun, 06 Nov 1994 25:49:37 GMT",      // hour 25
           "Sun, 06 Nov 1994 08:49:37 GMT\r\n",  // trailing junk
           " Sun, 06 Nov 1994 08:49:37 GMT",     // leading space
           "Sun, 06-Nov-94 08:49:37 GMT",        // short weekday on the RFC 850 form
           "Sunday, 06 Nov 1994 08:49:37 GMT",   // long weekday on the fixed form
           "Sun Nov  6 08:49:37 1994 GMT",       // asctime has no zone
           "Sun Nov 6 08:49:37 1994",            // asctime day needs two places
       }) {
    EXPECT_FALSE(DateTime::ParseHttpDate(text)) << '"' << text << '"';
  }
}

TEST_F(DateTimeZoneTest, Iso8601OffsetsBecomeLocal) {
  USE_ZONE("Asia/Ho_Chi_Minh");
  // .123456 s in ticks of 100 ns.
  const int64_t fraction = 1'234'560;
  struct Case {
    const char* text;
    const char* local;
    int64_t subSecond;
  };
  // The offset is removed to reach UTC, then the local +07:00 is added: 02:05:09-05:00 is 07:05:09
  // UTC and 14:05:09 local. Seven decimals fill a tick; further digits round, so .123456789 gives
  // 1'234'568, .12345674 gives 1'234'567, and .9999999999 carries into the next second.
  for (const Case& c : {
           Case{"2026-12-23T14:05:09.123456+07:00", "23/12/2026 14:05:09", fraction},
           Case{"2026-12-23T07:05:09.123456Z", "23/12/2026 14:05:09", fraction},
           Case{"2026-12-23T02:05:09.123456-05:00", "23/12/2026 14:05:09", fraction},
           Case{"2026-12-23T12:35:09+05:30", "23/12/2026 14:05:09", 0},
           Case{"2026-12-23T14:05:09", "23/12/2026 14:05:09", 0},  // already local
           Case{"2026-12-31T20:00:00.5Z", "01/01/2027 03:00:00", 5'000'000},
           Case{"2026-12-23T07:05:09.123456789Z", "23/12/2026 14:05:09", 1'234'568},
           Case{"2026-12-23T07:05:09.12345674Z", "23/12/2026 14:05:09", 1'234'567},
           Case{"2026-12-23T07:05:09.9999999999Z", "23/12/2026 14:05:10", 0},
       }) {
    const auto d = DateTime::ParseIso8601(c.text);
    // Stops the test before the empty result is dereferenced below.
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->ToString(), c.local) << c.text;
    EXPECT_EQ(d->Ticks() % kSecond, c.subSecond) << c.text;
  }
}

TEST_F(DateTimeZoneTest, Iso8601RejectsMalformedText) {
  USE_ZONE("Asia/Ho_Chi_Minh");
  // The last entry is well formed, but its moment is seven hours before the first tick once the
  // offset is removed, so it is refused and not clamped.
  for (const char* text : {
           "",
           "2026-12-23 14:05:09Z",        // space for T
           "2026-12-23T14:05Z",           // no seconds
           "2026-02-30T14:05:09Z",        // no such day
           "2026-12-23T24:00:00Z",        // hour 24
           "2026-12-23T14:05:09.Z",       // point without digits
           "2026-12-23T14:05:09+7:00",    // one-digit offset hour
           "2026-12-23T14:05:09+07:60",   // offset minute 60
           "2026-12-23T14:05:09+0700",    // offset without colon
           "2026-12-23T14:05:09Zjunk",    // trailing junk
           "2026-12-23T14:05:09+07:00 ",  // trailing space
           "0001-01-01T00:00:00+07:00",   // before year 1 in UTC
       }) {
    EXPECT_FALSE(DateTime::ParseIso8601(text)) << '"' << text << '"';
  }
}

TEST_F(DateTimeZoneTest, DaylightSavingTransitions) {
  USE_ZONE("Europe/Berlin");  // 2026: summer time 29 March to 25 October, 01:00 UTC
  // Added to each UTC time so that a conversion working in whole seconds would be caught dropping
  // the rest.
  const int64_t half = kSecond / 2;
  struct Case {
    DateTime utc;
    const char* local;
  };
  // The first two rows are one second apart around the spring change: local time jumps from
  // 01:59:59 to 03:00:00. The next two straddle the autumn change, where 02:59:59 is followed by
  // 02:00:00 again.
  for (const Case& c : {
           Case{DateTime(2026, 3, 29, 0, 59, 59), "29/03/2026 01:59:59"},
           Case{DateTime(2026, 3, 29, 1, 0, 0), "29/03/2026 03:00:00"},
           Case{DateTime(2026, 10, 25, 0, 59, 59), "25/10/2026 02:59:59"},
           Case{DateTime(2026, 10, 25, 1, 0, 0), "25/10/2026 02:00:00"},
           Case{DateTime(2026, 1, 15, 11, 0, 0), "15/01/2026 12:00:00"},
           Case{DateTime(2026, 7, 1, 10, 0, 0), "01/07/2026 12:00:00"},
       }) {
    const DateTime withFraction = c.utc + TimeSpan(half);
    const DateTime local = DateTime::UtcToLocal(withFraction);
    EXPECT_EQ(local.ToString(), c.local);
    EXPECT_EQ(local.Ticks() % kSecond, half) << "sub-second ticks kept";
  }
  // Local times outside the repeated autumn hour go back to the same UTC time.
  for (DateTime utc : {DateTime(2026, 1, 15, 11, 0, 0), DateTime(2026, 7, 1, 10, 0, 0, 250),
                       DateTime(2026, 3, 29, 1, 0, 0), DateTime(2026, 10, 25, 2, 0, 0)}) {
    // 02:00 UTC on 25 October is 03:00 local, just past the repeated hour. An hour earlier would
    // give 02:00 local, which also stands for 00:00 UTC and so has no single way back.
    EXPECT_EQ(DateTime::LocalToUtc(DateTime::UtcToLocal(utc)), utc) << utc.ToString();
  }

  // The offset must be the one in force at the given moment, not one fixed for the day: 01:30 GMT
  // is after the change and gets two hours, 00:30 GMT is before it and gets one.
  EXPECT_EQ(Text(DateTime::ParseHttpDate("Sun, 29 Mar 2026 01:30:00 GMT")), "29/03/2026 03:30:00");
  EXPECT_EQ(Text(DateTime::ParseHttpDate("Sun, 29 Mar 2026 00:30:00 GMT")), "29/03/2026 01:30:00");
  // The repeated autumn hour: both offsets name the same local wall time.
  EXPECT_EQ(Text(DateTime::ParseIso8601("2026-10-25T02:30:00+02:00")), "25/10/2026 02:30:00");
  // An hour later than the line above in UTC, 01:30 against 00:30, yet the same local text,
  // because a local DateTime carries no offset.
  EXPECT_EQ(Text(DateTime::ParseIso8601("2026-10-25T02:30:00+01:00")), "25/10/2026 02:30:00");
  EXPECT_EQ(Text(DateTime::ParseIso8601("2026-10-25T03:30:00+01:00")), "25/10/2026 03:30:00");
}

TEST_F(DateTimeZoneTest, ConversionsStopAtTheEndsOfTheRange) {
  USE_ZONE("America/New_York");  // behind UTC: year 1 local would come before tick 0
  // Conversions clamp to the ends of the range, unlike the Add methods, which throw there.
  EXPECT_EQ(DateTime::UtcToLocal(DateTime::FromTicks(0)).Ticks(), 0);
  // Going to UTC from a zone behind it adds hours, so here the upper end is the one at risk.
  EXPECT_EQ(DateTime::LocalToUtc(DateTime::FromTicks(DateTime::MaxTicks)).Ticks(), DateTime::MaxTicks);
  // A second switch in one test is fine for the teardown, since SetUp saved the original zone
  // before the first.
  USE_ZONE("Asia/Ho_Chi_Minh");  // ahead of UTC
  // Ahead of UTC the risks swap: local time would pass the last tick, and UTC would fall before
  // the first.
  EXPECT_EQ(DateTime::UtcToLocal(DateTime::FromTicks(DateTime::MaxTicks)).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::LocalToUtc(DateTime::FromTicks(0)).Ticks(), 0);
}
