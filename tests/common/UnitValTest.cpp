/*
 * ResetUnitVal must restore the shared globals: unit scales, a view centred on the origin, and no
 * references.
 */
#include "common/UnitVal.h"

#include <gtest/gtest.h>

namespace quenlo {

TEST(UnitVal, StartsAsOnePixelPerMillimetreCentredOnTheOrigin) {
  ResetUnitVal();
  EXPECT_EQ(WinScale, 1);
  EXPECT_EQ(WinXmin, -ScrW / 2);
  EXPECT_EQ(WinYmax, ScrH / 2);
  EXPECT_EQ(DrawXmin, -200);
  EXPECT_EQ(DrawYmax, 200);
  EXPECT_EQ(TextScale, 1);
  EXPECT_EQ(RefListN, 0);
}

}  // namespace quenlo
