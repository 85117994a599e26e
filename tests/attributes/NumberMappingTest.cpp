/*
 * Pins how pen numbers and line-type numbers map to table rows, both through the number-taking
 * setters of TgraAttribute and through the free functions ColNoToIndex and TypNoToIndex. A write
 * under an invalid number must leave every row as it was, and reads under it fall back to fixed
 * values. The last test scans a wide range of numbers and requires each row to be reached exactly
 * once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "attributes/UnitGraAtt.h"

namespace quenlo {
namespace {

struct NumberCase {
  int32_t jn;
  int32_t row;  // -1: invalid
};

// "No101" or "Minus1": the number the case maps.
std::string NumberName(const ::testing::TestParamInfo<NumberCase>& info) {
  // Negative numbers are named by their magnitude because a gtest parameter name may hold only
  // letters, digits and underscores.
  const int32_t jn = info.param.jn;
  return (jn < 0 ? "Minus" : "No") + std::to_string(jn < 0 ? -jn : jn);
}

class PenNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Snapshot of the colour of all 265 pen rows, read by row so that the invalid-number fallback
// cannot hide a stray write.
std::array<uint32_t, 265> PenColours(const TgraAttribute& a) {
  std::array<uint32_t, 265> out{};
  for (int32_t i = 0; i < 265; ++i) out[static_cast<size_t>(i)] = a.GetAttrColcol_(i);
  return out;
}

TEST_P(PenNumberTest, NumberAddressesItsRowOrFallsBack) {
  const NumberCase c = GetParam();
  TgraAttribute a;
  const auto before = PenColours(a);
  // For an invalid number the reads give the background colour, width 0.0 and Colten 0.1, and the
  // colour follows a later switch to background 1.
  a.SetAttrCol(c.jn, 0xFF123456u, 0.77, 0.66);
  if (c.row < 0) {
    EXPECT_EQ(PenColours(a), before) << "an invalid pen must not change any row";
    EXPECT_EQ(a.GetAttrColcol(c.jn), a.GetBackColor());
    EXPECT_EQ(a.GetAttrColwid(c.jn), 0.0);
    EXPECT_EQ(a.GetAttrColten(c.jn), 0.1);
    a.SetBackColor(1);
    EXPECT_EQ(a.GetAttrColcol(c.jn), 0xFF000000u);
  } else {
    EXPECT_EQ(a.GetAttrColcol_(c.row), 0xFF123456u);
    EXPECT_EQ(a.GetAttrColwid_(c.row), 0.77);
    EXPECT_EQ(a.GetAttrColten_(c.row), 0.66);
    EXPECT_EQ(a.GetAttrColcol(c.jn), 0xFF123456u);
  }
}

// The edges: pens 1 and 9 are rows 0 and 8, pens 101 and 356 are rows 9 and 264, and 0, -1, 10,
// 100 and 357 address no row.
INSTANTIATE_TEST_SUITE_P(Boundaries, PenNumberTest,
                         ::testing::Values(NumberCase{1, 0}, NumberCase{9, 8}, NumberCase{101, 9},
                                           NumberCase{356, 264}, NumberCase{0, -1},
                                           NumberCase{-1, -1}, NumberCase{10, -1},
                                           NumberCase{100, -1}, NumberCase{357, -1}),
                         NumberName);

// Rows -1, 265 and 1000 lie outside the 265-row table: the write is dropped and the row readers
// give the same fallback as an invalid pen number.
TEST(PenRowTest, RowsOutsideTheTableFallBack) {
  TgraAttribute a;
  for (int32_t n : {-1, 265, 1000}) {
    a.SetAttrCol_(n, 0xFF010203u, 1.0, 1.0);
    EXPECT_EQ(a.GetAttrColcol_(n), a.GetBackColor()) << n;
    EXPECT_EQ(a.GetAttrColwid_(n), 0.0) << n;
    EXPECT_EQ(a.GetAttrColten_(n), 0.1) << n;
  }
}

class LineTypeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LineTypeNumberTest, NumberAddressesItsRowOrReadsSolid) {
  const NumberCase c = GetParam();
  TgraAttribute a;
  std::array<int32_t, 50> segBefore{};
  for (int32_t i = 0; i < 50; ++i) segBefore[static_cast<size_t>(i)] = a.GetAttrTypseg_(i);

  // Count, amplitude, element 1 and pitch are all written under the number; with count 2, a valid
  // row's pitch is |element 0| + |-4|.
  a.SetAttrTypseg(c.jn, 2);
  a.SetAttrTypamp(c.jn, 0.9);
  a.SetAttrTyppa1(c.jn, 1, -4.0);
  a.SetAttrTypPit(c.jn);
  // An invalid line-type number changes the count of none of the 50 rows, and every reader gives
  // zero, with no elements handed out.
  if (c.row < 0) {
    for (int32_t i = 0; i < 50; ++i) {
      EXPECT_EQ(a.GetAttrTypseg_(i), segBefore[static_cast<size_t>(i)]) << "row " << i;
    }
    EXPECT_EQ(a.GetAttrTypseg(c.jn), 0);
    EXPECT_EQ(a.GetAttrTypamp(c.jn), 0.0);
    EXPECT_EQ(a.GetAttrTyppa1(c.jn, 0), 0.0);
    EXPECT_EQ(a.GetAttrTyppit(c.jn), 0.0);
    double pat[kTypPatMax] = {};
    EXPECT_EQ(a.GetAttrTyppat(c.jn, pat), 0);
  } else {
    EXPECT_EQ(a.GetAttrTypseg_(c.row), 2);
    EXPECT_EQ(a.GetAttrTypamp_(c.row), 0.9);
    EXPECT_EQ(a.GetAttrTyppa1_(c.row, 1), -4.0);
    EXPECT_DOUBLE_EQ(a.GetAttrTyppit(c.jn), std::abs(a.GetAttrTyppa1_(c.row, 0)) + 4.0);
  }
}

// The edges: 1 and 9 are rows 0 and 8, 11 and 19 are rows 9 and 17, 31 and 62 are rows 18 and 49,
// and 0, 10, 20, 25, 30, 63 and 101 address no row.
INSTANTIATE_TEST_SUITE_P(Boundaries, LineTypeNumberTest,
                         ::testing::Values(NumberCase{1, 0}, NumberCase{9, 8}, NumberCase{11, 9},
                                           NumberCase{19, 17}, NumberCase{31, 18},
                                           NumberCase{62, 49}, NumberCase{0, -1},
                                           NumberCase{10, -1}, NumberCase{20, -1},
                                           NumberCase{25, -1}, NumberCase{30, -1},
                                           NumberCase{63, -1}, NumberCase{101, -1}),
                         NumberName);

TEST(NumberMapping, FreeFunctionsCoverEveryRowOnce) {
  std::array<int32_t, 265> penHits{};
  // The scanned ranges run past both ends of the valid numbers, so a row reached twice or never
  // shows up as a count other than 1.
  for (int32_t jn = -5; jn < 400; ++jn) {
    const int32_t r = ColNoToIndex(jn);
    if (r >= 0) ++penHits[static_cast<size_t>(r)];
  }
  for (int32_t hits : penHits) EXPECT_EQ(hits, 1);

  std::array<int32_t, 50> typHits{};
  for (int32_t jn = -5; jn < 100; ++jn) {
    const int32_t r = TypNoToIndex(jn);
    if (r >= 0) ++typHits[static_cast<size_t>(r)];
  }
  for (int32_t hits : typHits) EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace quenlo
