#include <gtest/gtest.h>

#include <cmath>

#include "common/Numeric.h"

namespace quenlo {
namespace {

constexpr double kPi = 3.141592653589793;

struct RoundCase {
  double v;
  int32_t n;
  int32_t mode;
  double expected;
};

TEST(RoundDigit, ModesDigitsAndDoublePrecision) {
  const RoundCase cases[] = {
      {2.375, 2, 0, 2.37},    // truncation
      {2.371, 2, 1, 2.38},    // up unless the fraction is tiny
      {-2.375, 2, 2, -2.38},  // half away from zero
      {2.375, 2, 2, 2.38},
      {-2.7, 0, 0, -2},
      {2.001, 0, 1, 3},
      {2.00000000001, 0, 1, 2},  // fraction below 1e-10 does not round up
      {1.005, 2, 2, 1},          // 1.005 is stored as 1.00499999...
      {1.5, 0, 2, 2},            // n = 0: whole numbers
      {1.5, 12, 0, 1},           // n above 9: whole numbers
      {1.5, -3, 2, 2},           // negative n: whole numbers
      {0.123456789, 9, 0, 0.123456789},
      {0.1234567891, 10, 2, 0},
      {1e300, 2, 2, 1e300},  // no integer overflow on huge values
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(RoundDigit(c.v, c.n, c.mode), c.expected)
        << "RoundDigit(" << c.v << ", " << c.n << ", " << c.mode << ")";
  }
}

TEST(GetAngle, QuadrantsAndNullVector) {
  const struct {
    double dx, dy, expected;
  } cases[] = {
      {1, 0, 0},
      {0, 1, kPi / 2},
      {-1, 0, kPi},
      {0, -1, 3 * kPi / 2},
      {1, -1, 7 * kPi / 4},
      {-1, -1, 5 * kPi / 4},
      {1e-15, 0, 0},       // below the tolerance: a null vector
      {1e-15, -1e-15, 0},  // also null, not 2*pi - something
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(GetAngle(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
  }
}

TEST(Rotation, DegreeFactorIsJwCadsNotTheRoundedOne) {
  EXPECT_EQ(kDegToRad, 3.14159265358979 / 180);
  EXPECT_NE(kDegToRad, kPi / 180);

  double ox = 0, oy = 0;
  RotPointDeg(ox, oy, 2, 1, 1, 1, 90);
  EXPECT_NEAR(ox, 1, 1e-12);
  EXPECT_NEAR(oy, 2, 1e-12);

  double rx = 0, ry = 0;
  RotPoint(rx, ry, 3, -4, 0.5, 0.25, 33 * kDegToRad);
  RotPointDeg(ox, oy, 3, -4, 0.5, 0.25, 33);
  EXPECT_EQ(ox, rx);
  EXPECT_EQ(oy, ry);
  EXPECT_EQ(rx, RotX(3, -4, 0.5, 0.25, 33 * kDegToRad));
  EXPECT_EQ(ry, RotY(3, -4, 0.5, 0.25, 33 * kDegToRad));
}

TEST(Geometry, LengthSamePointAndSwap) {
  EXPECT_EQ(GetLength(1, 1, 4, 5), 5);
  EXPECT_TRUE(SamePoint(1, 1, 1 + 1e-15, 1 - 1e-15));
  EXPECT_TRUE(SamePoint(0, 0, 1e-14, -1e-14));
  EXPECT_FALSE(SamePoint(0, 0, 2e-14, 0));
  EXPECT_FALSE(SamePoint(0, 0, 0, -2e-14));

  double a = 1, b = 2;
  SwapDouble(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(Colors, ArgbFromComponentsAndWindowsValues) {
  EXPECT_EQ(RGBToColor(0x12, 0x34, 0x56), 0xFF123456u);
  EXPECT_EQ(RGBToColor(0, 0, 0), 0xFF000000u);
  EXPECT_EQ(RGBToColor(255, 255, 255), 0xFFFFFFFFu);

  const struct {
    int32_t win;
    uint32_t argb;
  } cases[] = {
      {0x00563412, 0xFF123456u},  // red and blue swap
      {0x000000FF, 0xFFFF0000u}, {0x00FF0000, 0xFF0000FFu}, {0x00FFFFFF, 0xFFFFFFFFu},
      {0, 0xFF000000u},          {-1, 0xFEFF0000u},  // signed remainder, wrapped as the 32-bit
                                                     // original
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WinColorToColor(c.win), c.argb) << std::hex << c.win;
  }
}

}  // namespace
}  // namespace quenlo
