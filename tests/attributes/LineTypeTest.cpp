/*
 * Exercises the line-type rows of TgraAttribute. It covers setters that take a row index and
 * setters that take a line-type number mapped through TypNoToIndex, the pitch SetAttrTypPit
 * derives from the elements in use, the clearing done by a whole-pattern write, scaling by
 * SetAttrTypScale, and the amplitude field. PatternOf reads back the elements in use of a row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PatternOf.h"
#include "attributes/UnitGraAtt.h"

namespace quenlo {
namespace {

// The order a drawing import uses: count, elements, then the pitch.
TEST(LineTypeElements, ElementWiseImportAndItsGuards) {
  TgraAttribute a;
  const int32_t row = 20;
  // With a count of 3, the writes at index 3 (equal to the count) and -1 are dropped, so the pitch
  // sums |2| + |-1| + |0.5| = 3.5.
  a.SetAttrTypseg_(row, 3);
  a.SetAttrTyppa1_(row, 0, 2.0);
  a.SetAttrTyppa1_(row, 1, -1.0);
  a.SetAttrTyppa1_(row, 2, 0.5);
  a.SetAttrTyppa1_(row, 3, 99.0);   // pn == seg
  a.SetAttrTyppa1_(row, -1, 99.0);  // negative
  a.SetAttrTypPit_(row);

  EXPECT_EQ(PatternOf(a, row), (std::vector<double>{2.0, -1.0, 0.5}));
  EXPECT_EQ(a.GetAttrTyppit_(row), 3.5);
  EXPECT_EQ(a.GetAttrTyppa1_(row, 3), 0.0);
  EXPECT_EQ(a.GetAttrTyppa1_(row, -1), 0.0);
  // Raising the count to 4 exposes slot 3, which still reads 0.0 because the earlier write there
  // was refused.
  a.SetAttrTypseg_(row, 4);
  EXPECT_EQ(a.GetAttrTyppa1_(row, 3), 0.0) << "pn == seg must have been ignored";

  // Elements are stored before the pitch is recomputed.
  a.SetAttrTyppa1_(row, 3, -4.0);
  EXPECT_EQ(a.GetAttrTyppit_(row), 3.5);
  // The pitch is stored rather than computed on read: it stays 3.5 until this call recomputes 3.5
  // + |-4| = 7.5.
  a.SetAttrTypPit_(row);
  EXPECT_EQ(a.GetAttrTyppit_(row), 7.5);
}

TEST(LineTypeElements, WholePatternClearsTheRest) {
  TgraAttribute a;
  const double five[] = {1, -2, 3, -4, 5};
  a.SetAttrTypseg(33, 5);
  // Under count 5, the built-in row of type 33 reads 6, -6 and then zeros.
  EXPECT_EQ(PatternOf(a, TypNoToIndex(33)), (std::vector<double>{6, -6, 0, 0, 0}));
  a.SetAttrTyppat(33, five);
  EXPECT_EQ(PatternOf(a, TypNoToIndex(33)), (std::vector<double>{1, -2, 3, -4, 5}));

  const double two[] = {7, -8};
  // Writing a two-element pattern under count 2 zeroes the slots beyond it, so raising the count
  // back to 5 shows 7, -8 and zeros instead of the earlier 3, -4, 5.
  a.SetAttrTypseg(33, 2);
  a.SetAttrTyppat(33, two);
  a.SetAttrTypseg(33, 5);
  EXPECT_EQ(PatternOf(a, TypNoToIndex(33)), (std::vector<double>{7, -8, 0, 0, 0}));
}

TEST(LineTypePitch, NonPositiveCountGivesZero) {
  TgraAttribute a;
  // Counts of 0 and -3 both give pitch 0, and element 0 reads 0.
  for (int32_t seg : {0, -3}) {
    a.SetAttrTypseg(2, seg);
    a.SetAttrTypPit(2);
    EXPECT_EQ(a.GetAttrTyppit(2), 0.0) << seg;
    EXPECT_EQ(a.GetAttrTyppa1(2, 0), 0.0) << seg;
  }
}

// Counts above 32 are the caller's mistake; the table must stay in bounds.
TEST(LineTypePitch, OversizedCountStaysInsideTheRow) {
  TgraAttribute a;
  const int32_t row = TypNoToIndex(11);  // 32 elements of 0.6
  // The count is kept as given (40), but index 35 lies past the row and is dropped. Pitch and
  // GetAttrTyppat_ stay within kTypPatMax elements, so type 11's 32 elements of 0.6 give 19.2,
  // which scale 2.0 doubles to 38.4.
  a.SetAttrTypseg_(row, 40);
  EXPECT_EQ(a.GetAttrTypseg_(row), 40);
  a.SetAttrTyppa1_(row, 35, 1.0);
  EXPECT_EQ(a.GetAttrTyppa1_(row, 35), 0.0);
  a.SetAttrTypPit_(row);
  EXPECT_NEAR(a.GetAttrTyppit_(row), 19.2, 1e-12);
  double pat[kTypPatMax] = {};
  EXPECT_EQ(a.GetAttrTyppat_(row, pat), kTypPatMax);
  a.SetAttrTypScale(2.0);
  EXPECT_NEAR(a.GetAttrTyppit_(row), 38.4, 1e-12);
}

TEST(LineTypeScale, ScalesPitchAndElementsInUseOfEveryRow) {
  TgraAttribute a;
  // Row of type 3 keeps a hidden third element beyond a shortened count.
  a.SetAttrTypseg(3, 2);
  const double type2Pit = a.GetAttrTyppit(2);
  const double type45Last = a.GetAttrTyppa1(45, 9);

  // Scale 2.5 multiplies the pitch and the elements in use: type 2's element 1 becomes -2 × 0.36 ×
  // 2.5 and type 11's last becomes -0.6 × 2.5. Type 1, with count 0, keeps pitch 0.
  a.SetAttrTypScale(2.5);
  EXPECT_EQ(a.GetAttrTyppit(2), type2Pit * 2.5);
  EXPECT_EQ(a.GetAttrTyppa1(2, 1), -2 * 0.36 * 2.5);
  EXPECT_EQ(a.GetAttrTyppa1(45, 9), type45Last * 2.5);
  EXPECT_EQ(a.GetAttrTyppa1(11, 31), -0.6 * 2.5);
  EXPECT_EQ(a.GetAttrTypseg(1), 0);
  EXPECT_EQ(a.GetAttrTyppit(1), 0.0);

  EXPECT_EQ(a.GetAttrTyppa1(3, 0), 2 * 0.36 * 2.5);
  // Type 3 was cut to 2 elements before scaling, so its third element keeps its unscaled value
  // once the count goes back to 3.
  a.SetAttrTypseg(3, 3);
  EXPECT_EQ(a.GetAttrTyppa1(3, 2), 2 * 0.36) << "elements beyond seg are not scaled";
}

TEST(LineTypeAmplitude, SetByNumberAndByRow) {
  TgraAttribute a;
  // Type number 12 and row 10 reach the same amplitude. Rows 50 and -1 lie outside the 50-row
  // table, so those writes are dropped and row 49 keeps 0.0.
  a.SetAttrTypamp(12, -0.45);
  EXPECT_EQ(a.GetAttrTypamp_(10), -0.45);
  a.SetAttrTypamp_(10, 0.8);
  EXPECT_EQ(a.GetAttrTypamp(12), 0.8);
  a.SetAttrTypamp_(50, 1.0);  // one past the table
  a.SetAttrTypamp_(-1, 1.0);
  EXPECT_EQ(a.GetAttrTypamp_(50), 0.0);
  EXPECT_EQ(a.GetAttrTypamp_(49), 0.0);
}

}  // namespace
}  // namespace quenlo
