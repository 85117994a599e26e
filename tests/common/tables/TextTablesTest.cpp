// The table-backed text functions of the browser build against ICU's, on
// every input the tables answer for.

#include "common/tables/TextTables.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/DateParts.h"
#include "common/ShiftJis.h"
#include "common/SjisWidth.h"
#include "common/tables/TextTableData.h"

namespace quenlo {
namespace {

std::u16string Unit(uint32_t c) { return std::u16string(1, static_cast<char16_t>(c)); }

std::u16string CodePoint(uint32_t cp) {
  if (cp < 0x10000) return Unit(cp);
  cp -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (cp >> 10)), static_cast<char16_t>(0xDC00 + (cp & 0x3FF))};
}

TEST(TextTables, EncodesEveryCodeUnitAsIcu) {
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const std::u16string s = Unit(c);
    ASSERT_EQ(TableSjisEncode(s.data(), s.size()), StrToSjisBytes(s)) << "U+" << std::hex << c;
    ASSERT_EQ(TableSjisCharBytes(static_cast<char16_t>(c)), SjisCharBytes(static_cast<char16_t>(c)))
        << "U+" << std::hex << c;
  }
}

TEST(TextTables, DecodesEveryByteAndPairAsIcu) {
  for (uint32_t a = 1; a < 256; ++a) {
    const uint8_t one[] = {static_cast<uint8_t>(a)};
    ASSERT_EQ(TableSjisDecode(one, 1), SjisBytesToStr(one, 1)) << a;
    for (uint32_t b = 1; b < 256; ++b) {
      const uint8_t two[] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
      ASSERT_EQ(TableSjisDecode(two, 2), SjisBytesToStr(two, 2)) << a << " " << b;
    }
  }
}

// Whole strings: broken sequences, trail bytes read again, surrogate pairs
// and lone surrogates in the middle of text, as a drawing's damaged text has.
TEST(TextTables, ConvertsMixedTextAsIcu) {
  std::mt19937 rng(25);
  std::uniform_int_distribution<int> byte(1, 255);
  for (int n = 0; n < 20000; ++n) {
    std::vector<uint8_t> b(1 + n % 9);
    for (uint8_t& x : b) x = static_cast<uint8_t>(byte(rng));
    ASSERT_EQ(TableSjisDecode(b.data(), b.size()), SjisBytesToStr(b)) << n;
  }
  const std::u16string texts[] = {
      u"図面 A-1 ｱｲｳ ～∥－￢", u"\U0001F600x\U00020B9F", {u'a', 0xD800, u'b'},
      {0xDC00, 0xD800}, {0xD83D}, u"\x1A\x1C\x7F",
  };
  for (const std::u16string& s : texts) {
    EXPECT_EQ(TableSjisEncode(s.data(), s.size()), StrToSjisBytes(s));
    EXPECT_EQ(TableStrToUtf8(s), StrToUtf8(s));
  }
}

TEST(TextTables, MapsCaseOfEveryCodePointAsIcu) {
  for (uint32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::u16string s = CodePoint(cp);
    ASSERT_EQ(TableUpper(s), UpperStr(s)) << "U+" << std::hex << cp;
    ASSERT_EQ(TableLower(s), LowerStr(s)) << "U+" << std::hex << cp;
  }
  EXPECT_EQ(TableUpper(u"a.jww ß ｊｗｗ"), UpperStr(u"a.jww ß ｊｗｗ"));
}

TEST(TextTables, ReadsUtf8AsIcu) {
  const std::string cases[] = {
      "plain", "図面", "\xF0\x9F\x98\x80",
      "\xC0\xAF",          // overlong
      "\xE0\x80\xAF",      // overlong, three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xE3\x81",          // cut short at the end
      "\xE3\x81x\xFF\x80", "\xF0\x9F\x98" "a",
  };
  for (const std::string& s : cases) EXPECT_EQ(TableUtf8ToStr(s), Utf8ToStr(s)) << s;
  for (uint32_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x3000 ? 1 : 97)) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string u = StrToUtf8(CodePoint(cp));
    ASSERT_EQ(TableStrToUtf8(CodePoint(cp)), u) << cp;
    ASSERT_EQ(TableUtf8ToStr(u), CodePoint(cp)) << cp;
  }
}

// The day before and the first day of every span the tables know, and the
// first of every month from Meiji on, as ICU's calendar tells them.
TEST(TextTables, TellsTheJapaneseEraAsIcu) {
  constexpr int64_t kUnixEpochDays = 25569;
  const auto check = [](int64_t days) {
    const TDateParts p = DecodeDateTime(static_cast<double>(days + kUnixEpochDays));
    const TJapaneseYear table = TableJapaneseYear(days, p.year);
    const TJapaneseYear icu = JapaneseYearOf(p);
    EXPECT_EQ(table.era, icu.era) << p.year << "-" << p.month << "-" << p.day;
    EXPECT_EQ(table.year, icu.year) << p.year << "-" << p.month << "-" << p.day;
  };
  for (size_t i = 0; i < text_tables::kEraCount; ++i) {
    if (i > 0) check(text_tables::kEras[i].start - 1);
    check(text_tables::kEras[i].start);
  }
  for (int32_t y = 1868; y <= 2100; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      check(static_cast<int64_t>(EncodeDateTime(y, m, 1, 0, 0, 0)) - kUnixEpochDays);
    }
  }
  EXPECT_EQ(TableJapaneseYear(text_tables::kEraEnd, 3000).year, 0) << "past the tables: no era";
}

}  // namespace
}  // namespace quenlo
