#pragma once

// Local dates as the text variables read them: days since 1899-12-30 with
// the time of day as the fraction (the Delphi TDateTime drawings' tools use).

#include <cstdint>
#include <string>

namespace quenlo {

struct TDateParts {
  int32_t year = 1899, month = 12, day = 30;
  int32_t hour = 0, minute = 0, second = 0;
  int32_t weekday = 6;  // 0 Sunday ... 6 Saturday
};

// Calendar fields of a TDateTime (proleptic Gregorian); the time is cut to
// whole seconds after rounding to the millisecond, as Delphi decodes it.
TDateParts DecodeDateTime(double t);
double EncodeDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second);

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);

// The local clock as a TDateTime.
double SystemNowDateTime();

// The Japanese era of a day ("令和") and the year within it, from ICU's
// "japanese" calendar; empty name and 0 when ICU cannot tell.
struct TJapaneseYear {
  std::u16string era;
  int32_t year = 0;
};
TJapaneseYear JapaneseYearOf(const TDateParts& d);

}  // namespace quenlo
