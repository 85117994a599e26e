/*
 * Resolves text variables, where a text that is exactly a variable name is replaced by the drawing
 * path, a date or time, a scale ratio, a slot value or a reference-list entry. LookupTextVariable
 * checks the prefix, then tries the file-name, date, scale-or-slot and "%%" list handlers in turn;
 * the first one that matches supplies the value. Values wraps the input, so the clock is read at
 * most once per lookup and only when a name needs the current time.
 */
#include "common/TextVariables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/DateParts.h"
#include "common/NumberText.h"

namespace quenlo {

namespace {

// Matches the 81-element array that SplitPath fills.
constexpr int32_t kPathSlots = 81;

std::u16string Num(int64_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

// Padding applies only to one-character results: "7" becomes " 7" or "07", while "12" is left as
// it is.
std::u16string Sp(const std::u16string& x) { return x.size() == 1 ? u" " + x : x; }
std::u16string Zp(const std::u16string& x) { return x.size() == 1 ? u"0" + x : x; }
std::u16string Two(int64_t v) { return Zp(Num(v)); }

// "$", "&" and "%" read the current time; "_" and "=" read the drawing file's time.
bool IsNowPrefix(char16_t c) { return c == u'$' || c == u'&' || c == u'%'; }
bool IsFilePrefix(char16_t c) { return c == u'_' || c == u'='; }

// Indexed by TDateParts::weekday, starting with Sunday at 0.
constexpr const char16_t* kWeekdays[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
constexpr const char16_t* kWeekdaysEn[] = {u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"};
constexpr const char16_t* kMonthsEn[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                         u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

// Reads the sources lazily: the clock only when a name needs now, ICU only
// when a name needs the era.
class Values {
 public:
  // Holds a reference to the input, so a Values object must not outlive the TTextVarInput it was
  // given.
  explicit Values(const TTextVarInput& in) : in_(in) {}

  const std::u16string& Path() const {
    static const std::u16string kEmpty;
    return in_.Sources != nullptr ? in_.Sources->CurFileName : kEmpty;
  }
  TDateParts File() const {
    return DecodeDateTime(in_.Sources != nullptr ? in_.Sources->CurFileTime : 0);
  }
  // Caches the decoded time, so every part of one lookup comes from the same instant.
  const TDateParts& Now() {
    if (!haveNow_) {
      now_ = DecodeDateTime(in_.Now != nullptr ? in_.Now() : SystemNowDateTime());
      haveNow_ = true;
    }
    return now_;
  }
  const TTextVarInput& In() const { return in_; }

 private:
  const TTextVarInput& in_;
  TDateParts now_;
  bool haveNow_ = false;
};

// The last component is the file name: "C:\a\x.jww" gives "x.jww".
std::u16string FileNameOf(const std::u16string& path) {
  std::u16string c[kPathSlots];
  return c[SplitPath(path, c)];
}

std::u16string WithoutExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// Returns 0 for '0' and for any non-hex character, and callers treat 0 as no match; only lowercase
// a..f count.
int32_t HexDigit(char16_t c) {
  if (c >= u'1' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

bool FileVariable(const std::u16string& s, const std::u16string& path, std::u16string& v) {
  if (s.size() < 2) return false;
  const char16_t p = s[0];
  if (IsNowPrefix(p) && s[1] == u'F') {
    if (s.size() == 2) {
      v = path;
      return true;
    }
    // A digit k selects the k-th component counted back from the file name, with a floor at 0: for
    // "C:\a\b\x.jww", last is 3, so "%F1" gives "b".
    if (s.size() == 3 && s[2] >= u'1' && s[2] <= u'9') {
      std::u16string c[kPathSlots];
      const int32_t last = SplitPath(path, c);
      const int32_t k = s[2] - u'0';
      v = c[last - k > 0 ? last - k : 0];
      return true;
    }
    return false;
  }
  if (s == u"%f") {
    v = FileNameOf(path);
    return true;
  }
  if (s == u"$f" || s == u"&f") {
    v = WithoutExtension(FileNameOf(path));
    return true;
  }
  // The hex digit caps the length of the extension-less name: "%f3" on "plan.jww" gives "pla".
  if (s.size() == 3 && p == u'%' && s[1] == u'f' && HexDigit(s[2]) > 0) {
    v = WithoutExtension(FileNameOf(path)).substr(0, static_cast<size_t>(HexDigit(s[2])));
    return true;
  }
  return false;
}

std::u16string SlashDate(const TDateParts& d) {
  return Num(d.year) + u"/" + Sp(Num(d.month)) + u"/" + Sp(Num(d.day));
}

std::u16string Time2(const TDateParts& d) {
  return Two(d.hour) + u":" + Two(d.minute) + u":" + Two(d.second);
}

// The number a date or time letter stands for; -1 for no such letter.
int32_t PartValue(char16_t letter, const TDateParts& d) {
  switch (letter) {
    case u'y':
      return d.year % 100;
    case u'Y':
      return JapaneseYearOf(d).year;
    case u'm':
      return d.month;
    case u'd':
      return d.day;
    case u'H':
      return d.hour;
    case u'M':
      return d.minute;
    case u'S':
      return d.second;
    case u'h':
      return d.hour % 12;
    default:
      return -1;
  }
}

// One date or time part by prefix: "$" as is, "&" and "_" space-padded,
// "%" and "=" two digits.
bool DatePart(char16_t prefix, char16_t letter, const TDateParts& d, std::u16string& v) {
  const int32_t n = PartValue(letter, d);
  if (n < 0) return false;
  if (prefix == u'$') {
    v = Num(n);
  } else if (prefix == u'&' || prefix == u'_') {
    v = Sp(Num(n));
  } else {
    v = Two(n);
  }
  return true;
}

bool DateVariable(const std::u16string& s, Values& val, std::u16string& v) {
  if (s.size() < 2) return false;
  const char16_t p = s[0];
  const bool now = IsNowPrefix(p);
  if (!now && !IsFilePrefix(p)) return false;
  // The whole file date ("f") or file date and time ("F") applies only to the "_" and "="
  // prefixes; "_" pads with spaces instead of zeros.
  if (s.size() == 2 && !now && (s[1] == u'F' || s[1] == u'f')) {
    const TDateParts d = val.File();
    if (s[1] == u'f') {
      v = p == u'_' ? SlashDate(d) : Num(d.year) + u"/" + Two(d.month) + u"/" + Two(d.day);
    } else if (p == u'_') {
      v = SlashDate(d) + u" " + Time2(d);
    } else {
      v = Num(d.year) + u"/" + Two(d.month) + u"/" + Two(d.day) + u" " + Time2(d);
    }
    return true;
  }
  // Now() is called only for clock prefixes, which keeps file-time variables from reading the
  // clock.
  const TDateParts d = now ? val.Now() : val.File();
  if (s.size() == 2) {
    const char16_t c = s[1];
    if (now && c == u'j') {
      v = SlashDate(d);
      return true;
    }
    if (now && c == u'J') {
      const TJapaneseYear jy = JapaneseYearOf(d);
      v = jy.era + Num(jy.year) + u"年" + Sp(Num(d.month)) + u"月" + Sp(Num(d.day)) + u"日";
      return true;
    }
    if (c == u'w' || c == u'W') {
      v = kWeekdays[d.weekday];
      return true;
    }
    if (c == u'n') {
      v = d.hour < 12 ? u"AM" : u"PM";
      return true;
    }
    if (c == u'N') {
      v = d.hour < 12 ? u"前" : u"後";
      return true;
    }
    // "T" returns the caller's TextVarT for any accepted prefix.
    if (c == u'T') {
      v = val.In().TextVarT;
      return true;
    }
    return DatePart(p, c, d, v);
  }
  if (s.size() == 3 && s[1] == u'm' && s[2] == u'a') {
    // For months 1..12, month-1 gives index 0..11, and %12 keeps that index within the table's 12
    // entries.
    v = kMonthsEn[(d.month - 1) % 12];
    return true;
  }
  if (s.size() == 3 && s[1] == u'w' && s[2] == u'a') {
    v = kWeekdaysEn[d.weekday];
    return true;
  }
  return false;
}

// A ratio of at least 1 is written after "1/"; otherwise the inverse is rounded to one decimal and
// written first: s=0.5, q=1 gives trunc(20.5)/10 = 2, then "2/1" when withOne is true.
std::u16string Ratio(double s, double q, bool withOne) {
  const double r = s / q;
  if (r >= 1) return (withOne ? u"1/" : u"") + FloatToStrG(r);
  const double inv = std::trunc(q / s * 10 + 0.5) / 10;
  return FloatToStrG(inv) + (withOne ? u"/1" : u"");
}

bool ScaleOrSlot(const std::u16string& s, const TTextVarInput& in, std::u16string& v) {
  const double S = in.TextScale;
  const double Q = in.TextScaleDiv;
  if (s == u"%SS") {
    v = Ratio(S, 1, true);
  } else if (s == u"%SP") {
    v = Ratio(S, Q, true);
  } else if (s == u"%ss") {
    v = Ratio(S, 1, false);
  } else if (s == u"%sp") {
    v = Ratio(S, Q, false);
  } else if (s == u"%mm") {
    // Joins the two slots with two half-width middle dots.
    v = std::u16string(in.TextVarM1) + u"･･" + std::u16string(in.TextVarM2);
  } else if (s == u"%m1") {
    v = in.TextVarM1;
  } else if (s == u"%m2") {
    v = in.TextVarM2;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Each path separator starts a new slot, and a doubled pair of the same separator counts as one; a
// mixed "\/" counts as two, leaving an empty slot between them. "a//b" gives c[0]="a", c[1]="b"
// and returns 1. Past the last slot, that slot is cleared and reused, so c[80] holds only the
// final component.
int32_t SplitPath(std::u16string_view path, std::u16string (&c)[81]) {
  for (std::u16string& part : c) part.clear();
  int32_t k = 0;
  size_t i = 0;
  const auto isSep = [](char16_t ch) { return ch == u'\\' || ch == u'/'; };
  while (i < path.size()) {
    if (i + 1 < path.size() && isSep(path[i]) && path[i + 1] == path[i]) {
      if (++k >= kPathSlots) {
        k = kPathSlots - 1;
        c[k].clear();
      }
      i += 2;
    } else if (isSep(path[i])) {
      if (++k >= kPathSlots) {
        k = kPathSlots - 1;
        c[k].clear();
      }
      ++i;
    } else {
      c[k].push_back(path[i]);
      ++i;
    }
  }
  return k;
}

// The order decides overlaps: "%f" and "%F..." are taken as file names before the date handler can
// see them.
bool LookupTextVariable(const std::u16string& s, const TTextVarInput& in, std::u16string& value) {
  if (s.size() < 2) return false;
  const char16_t p = s[0];
  if (!IsNowPrefix(p) && !IsFilePrefix(p)) return false;
  Values val(in);
  if (FileVariable(s, val.Path(), value)) return true;
  if (DateVariable(s, val, value)) return true;
  if (ScaleOrSlot(s, in, value)) return true;
  // A "%%" name always counts as a variable; the first entry whose key matches supplies the value,
  // the search stops at the smaller of RefListN and the list size, and with no match the name
  // itself is returned.
  if (s.size() >= 2 && s[0] == u'%' && s[1] == u'%') {
    value = s;
    if (in.Sources != nullptr) {
      const auto& list = in.Sources->RefList;
      const int32_t n = std::min<int32_t>(in.Sources->RefListN, static_cast<int32_t>(list.size()));
      for (int32_t i = 0; i < n; ++i) {
        if (list[static_cast<size_t>(i)].s1 == s) {
          value = list[static_cast<size_t>(i)].s2;
          break;
        }
      }
    }
    return true;
  }
  return false;
}

}  // namespace quenlo
