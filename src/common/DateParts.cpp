/*
 * Converts between TDateTime day counts and calendar fields with integer day arithmetic on a
 * proleptic Gregorian calendar, reads the local clock as a TDateTime, and names the Japanese era
 * of a date. DaysFromCivil and CivilFromDays are inverses that count days from 1970-01-01. The
 * decode and encode functions move between that count and the 1899-12-30 epoch by kUnixEpochDays.
 * The era comes either from built-in tables or from ICU, chosen at compile time.
 */
#include "common/DateParts.h"

#ifdef QUENLO_TEXT_TABLES
#include "common/tables/TextTables.h"
#else
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#endif

#include <cmath>
#include <ctime>
#include <memory>

namespace quenlo {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 1970-01-01 back to the TDateTime epoch 1899-12-30.
constexpr int64_t kUnixEpochDays = 25569;

void CivilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
  z += 719468;
  // Floor division, so negative day counts fall in the previous 400-year era of 146097 days.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

// Howard Hinnant's algorithm.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counting years from March puts the leap day last; DaysFromCivil(1970, 1, 1) is 0.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

TDateParts DecodeDateTime(double t) {
  TDateParts p;
  // Beyond about 3e6 days the defaults (1899-12-30, a Saturday) come back; the bound also keeps t
  // * kMsPerDay within int64.
  if (!std::isfinite(t) || std::fabs(t) > 3e6) return p;
  // Delphi: whole days toward zero, the fraction's absolute value as time.
  const int64_t ms = static_cast<int64_t>(std::llround(t * kMsPerDay));
  int64_t days = ms / kMsPerDay;
  int64_t rest = ms % kMsPerDay;
  // For t = -1.25: ms is -108000000, days -1 and rest 21600000, giving 1899-12-29 at 06:00 with
  // weekday (-1 + 13) % 7 = 5.
  if (rest < 0) rest = -rest;
  CivilFromDays(days - kUnixEpochDays, p.year, p.month, p.day);
  const int64_t secs = rest / 1000;
  p.hour = static_cast<int32_t>(secs / 3600);
  p.minute = static_cast<int32_t>(secs / 60 % 60);
  p.second = static_cast<int32_t>(secs % 60);
  // 1899-12-30 was a Saturday.
  p.weekday = static_cast<int32_t>(((days % 7) + 7 + 6) % 7);
  return p;
}

double EncodeDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second) {
  const double days = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDays);
  return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double SystemNowDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec);
}

#ifdef QUENLO_TEXT_TABLES

TJapaneseYear JapaneseYearOf(const TDateParts& d) {
  return TableJapaneseYear(DaysFromCivil(d.year, d.month, d.day), d.year);
}

#else

TJapaneseYear JapaneseYearOf(const TDateParts& d) {
  TJapaneseYear out;
  UErrorCode err = U_ZERO_ERROR;
  const icu::Locale loc("ja_JP@calendar=japanese");
  std::unique_ptr<icu::Calendar> cal(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), loc, err));
  if (U_FAILURE(err) || !cal) return out;
  // The calendar runs in GMT, so the local date given is the date it sees.
  const double ms =
      static_cast<double>(DaysFromCivil(d.year, d.month, d.day)) * kMsPerDay + 12 * 3600000.0;
  // The added 12 hours place the instant at noon of that day.
  cal->setTime(ms, err);
  const int32_t era = cal->get(UCAL_ERA, err);
  const int32_t year = cal->get(UCAL_YEAR, err);
  if (U_FAILURE(err)) return out;
  icu::DateFormatSymbols syms(loc, cal->getType(), err);
  if (U_FAILURE(err)) return out;
  int32_t count = 0;
  const icu::UnicodeString* names = syms.getEraNames(count);
  // Each failure returns the empty name and year 0; the era index is checked against the locale's
  // list of names before it is used.
  if (names == nullptr || era < 0 || era >= count) return out;
  out.era.assign(reinterpret_cast<const char16_t*>(names[era].getBuffer()),
                 static_cast<size_t>(names[era].length()));
  out.year = year;
  return out;
}

#endif

}  // namespace quenlo
