/*
 * The fixture gives LookupTextVariable one set of sources (a file path, a file time and a
 * reference list), and Check installs each case's clock as in.Now before the lookup. A null
 * expected value means the name must not count as a variable; any other value must match the
 * returned text exactly. SplitPath and the date round trip are checked directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/DateParts.h"
#include "common/ShiftJis.h"
#include "common/TextVariables.h"

namespace quenlo {
namespace {

// 2026-03-07 (a Saturday) 21:04:09 and 2015-03-07 09:05:04.
double Evening() { return EncodeDateTime(2026, 3, 7, 21, 4, 9); }
// Noon and half past midnight are the edges of the 12-hour forms: $h gives 0 at both, so only $n
// tells PM from AM.
double HalfPastNoon() { return EncodeDateTime(2026, 12, 20, 12, 30, 0); }
double HalfPastMidnight() { return EncodeDateTime(2026, 1, 5, 0, 30, 5); }
// These are the last day of Heisei and the first of Reiwa; $J must switch era between them.
double Heisei() { return EncodeDateTime(2019, 4, 30, 10, 0, 0); }
double Reiwa() { return EncodeDateTime(2019, 5, 1, 10, 0, 0); }

struct VarCase {
  const char16_t* name;
  const char16_t* value;  // nullptr: not a variable
  TNowFn now = Evening;
};

class TextVariables : public ::testing::Test {
 protected:
  TextVariables() {
    src.CurFileName = u"C:\\A\\B\\X.jww";
    src.CurFileTime = EncodeDateTime(2015, 3, 7, 9, 5, 4);
    // Two entries share a name so the first match can be told apart, and with RefListN at 2 the
    // third entry lies past the count.
    src.RefList = {{u"%%NAME", u"山田"}, {u"%%NAME", u"second"}, {u"%%LATE", u"beyond count"}};
    src.RefListN = 2;
    in.Sources = &src;
    in.TextScale = 100;
  }

  void Check(const VarCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const VarCase& c = cases[i];
      in.Now = c.now;
      std::u16string v;
      const bool isVar = LookupTextVariable(c.name, in, v);
      if (c.value == nullptr) {
        EXPECT_FALSE(isVar) << StrToUtf8(c.name) << " gave " << StrToUtf8(v);
      } else {
        EXPECT_TRUE(isVar) << StrToUtf8(c.name);
        EXPECT_EQ(v, c.value) << StrToUtf8(c.name);
      }
    }
  }

  TTextVarSources src;
  TTextVarInput in;
};

// A trailing digit 1–9 or a lower-case a–f caps %f at that many characters of the bare name: %f4
// gives Kitc, and %ff gives all fifteen of Kitchen-plan.v2. After F the digit counts folders
// upward and stops at the drive. A 0, two digits or an upper-case letter make the name no
// variable.
TEST_F(TextVariables, FileNameAndPath) {
  const VarCase cases[] = {
      {u"$F", u"C:\\A\\B\\X.jww"},
      {u"&F", u"C:\\A\\B\\X.jww"},
      {u"%F", u"C:\\A\\B\\X.jww"},
      {u"%f", u"X.jww"},
      {u"$f", u"X"},
      {u"&f", u"X"},
      {u"%f1", u"X"},
      {u"%fa", u"X"},
      {u"$F1", u"B"},
      {u"&F2", u"A"},
      {u"%F3", u"C:"},
      {u"$F9", u"C:"},
      {u"%F0", nullptr},
      {u"$F10", nullptr},
      {u"%fg", nullptr},
      {u"%fA", nullptr},
      {u"x%f", nullptr},
      {u"%f ", nullptr},
  };
  Check(cases, std::size(cases));
  // Forward slashes split too, and only the text after the last dot is dropped.
  src.CurFileName = u"D:/plans/Kitchen-plan.v2.jww";
  const VarCase longer[] = {
      {u"%f4", u"Kitc"}, {u"%ff", u"Kitchen-plan.v2"}, {u"$f", u"Kitchen-plan.v2"}};
  Check(longer, std::size(longer));
  // With no file name the variables still match and expand to nothing.
  src.CurFileName.clear();
  const VarCase none[] = {{u"%f", u""}, {u"$F2", u""}};
  Check(none, std::size(none));
}

// The return value is the index of the last part. A leading doubled separator leaves an empty
// first part, and a path deeper than the 81 slots keeps its final name in slot 80.
TEST(SplitPath, DoubledSeparatorsCountOnceAndTheSlotsAreBounded) {
  std::u16string c[81];
  ASSERT_EQ(SplitPath(u"\\\\S\\D\\X.jww", c), 3);
  EXPECT_EQ(c[0], u"");
  EXPECT_EQ(c[1], u"S");
  EXPECT_EQ(c[3], u"X.jww");
  ASSERT_EQ(SplitPath(u"a//b/c", c), 2);
  EXPECT_EQ(c[1], u"b");
  std::u16string deep;
  for (int i = 0; i < 100; ++i) deep += u"d/";
  deep += u"last";
  ASSERT_EQ(SplitPath(deep, c), 80);
  EXPECT_EQ(c[80], u"last");
}

// The first sign picks the source and the padding. The _ and = signs read the file time, padded
// with spaces or zeros. The $, & and % signs read the clock, unpadded, space-padded or
// zero-padded. The letter h is the 12-hour hour and H the 24-hour one.
TEST_F(TextVariables, FileTimeAndToday) {
  const VarCase cases[] = {
      {u"_F", u"2015/ 3/ 7 09:05:04"},
      {u"=F", u"2015/03/07 09:05:04"},
      {u"_f", u"2015/ 3/ 7"},
      {u"=f", u"2015/03/07"},
      {u"_y", u"15"},
      {u"=m", u"03"},
      {u"_d", u" 7"},
      {u"=H", u"09"},
      {u"_M", u" 5"},
      {u"=S", u"04"},
      {u"_h", u" 9"},
      {u"=h", u"09"},
      {u"=w", u"土"},
      {u"_wa", u"SAT"},
      {u"=ma", u"MAR"},
      {u"_n", u"AM"},
      {u"=N", u"前"},
      {u"$j", u"2026/ 3/ 7"},
      {u"%j", u"2026/ 3/ 7"},
      {u"$J", u"令和8年 3月 7日"},
      {u"_j", nullptr},
      {u"=J", nullptr},
      {u"$y", u"26"},
      {u"&m", u" 3"},
      {u"%d", u"07"},
      {u"$H", u"21"},
      {u"%M", u"04"},
      {u"&S", u" 9"},
      {u"$h", u"9"},
      {u"%h", u"09"},
      {u"$n", u"PM"},
      {u"$N", u"後"},
      {u"$w", u"土"},
      {u"%W", u"土"},
      {u"&wa", u"SAT"},
      {u"%ma", u"MAR"},
      {u"$Y", u"8"},
      {u"&Y", u" 8"},
      {u"%Y", u"08"},
      {u"_Y", u"27"},  // 2015 is Heisei 27
      {u"$h", u"0", HalfPastNoon},
      {u"$n", u"PM", HalfPastNoon},
      {u"$h", u"0", HalfPastMidnight},
      {u"$n", u"AM", HalfPastMidnight},
      {u"$y", u"26", HalfPastMidnight},
      {u"$J", u"平成31年 4月30日", Heisei},
      {u"$J", u"令和1年 5月 1日", Reiwa},
  };
  Check(cases, std::size(cases));
}

TEST_F(TextVariables, ScaleSlotsAndReferenceList) {
  const VarCase cases[] = {
      {u"%SS", u"1/100"},
      {u"%ss", u"100"},
      {u"%SP", u"1/100"},
      {u"%sp", u"100"},
      {u"$T", u""},
      {u"_T", u""},
      {u"%mm", u"･･"},
      {u"%m1", u""},
      {u"%m2", u""},
      {u"%%NAME", u"山田"},    // the first entry that matches
      {u"%%LATE", u"%%LATE"},  // past RefListN: not looked at
      {u"%%none ^!", u"%%none ^!"},
      {u"%%", u"%%"},
      {u"%", nullptr},
      {u"", nullptr},
      {u"abc", nullptr},
  };
  Check(cases, std::size(cases));
  // A scale below 1 is inverted, so 0.3 gives 3.3/1. TextScaleDiv divides only the %SP form: 100
  // over 400 is 0.25, shown as 4/1.
  const struct {
    double scale, div;
    const char16_t *SS, *SP;
  } scales[] = {{0.5, 1, u"2/1", u"2/1"},
                {0.3, 1, u"3.3/1", u"3.3/1"},
                {2.5, 1, u"1/2.5", u"1/2.5"},
                {100, 2, u"1/100", u"1/50"},
                {100, 400, u"1/100", u"4/1"}};
  for (const auto& s : scales) {
    in.TextScale = s.scale;
    in.TextScaleDiv = s.div;
    std::u16string v;
    ASSERT_TRUE(LookupTextVariable(u"%SS", in, v));
    EXPECT_EQ(v, s.SS) << s.scale;
    ASSERT_TRUE(LookupTextVariable(u"%SP", in, v));
    EXPECT_EQ(v, s.SP) << s.scale << " / " << s.div;
  }
  // Without sources a reference name is still a variable and expands to itself.
  in.Sources = nullptr;
  std::u16string v;
  EXPECT_TRUE(LookupTextVariable(u"%%NAME", in, v));
  EXPECT_EQ(v, u"%%NAME");
}

// The weekday counts from Sunday as 0. Saturday 7 March 2026 gives 6, and the leap day 2000-02-29,
// a Tuesday, gives 2 at its last second.
TEST(DateParts, DecodeIsTheInverseOfEncodeAndKnowsTheWeekday) {
  const struct {
    int32_t y, m, d, H, M, S, wd;
  } cases[] = {{1899, 12, 30, 0, 0, 0, 6}, {2000, 2, 29, 23, 59, 59, 2}, {2026, 3, 7, 21, 4, 9, 6}};
  for (const auto& c : cases) {
    const TDateParts p = DecodeDateTime(EncodeDateTime(c.y, c.m, c.d, c.H, c.M, c.S));
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.m);
    EXPECT_EQ(p.day, c.d);
    EXPECT_EQ(p.hour, c.H);
    EXPECT_EQ(p.minute, c.M);
    EXPECT_EQ(p.second, c.S);
    EXPECT_EQ(p.weekday, c.wd) << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace
}  // namespace quenlo
