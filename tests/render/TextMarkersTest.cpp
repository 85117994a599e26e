#include <gtest/gtest.h>

#include <string>

#include "common/ShiftJis.h"
#include "render/TextMarkers.h"

namespace quenlo {
namespace {

TEST(SpacingMarkers, DotsSpreadTheirWidthAndCaretDigitsSqueeze) {
  const struct {
    const char16_t* in;
    double w, sp;
    const char16_t* out;
    double wOut, spOut;
  } cases[] = {
      // "･" at the end: 4 half units of room kept by a spacing of 1 (0.5 per gap).
      {u"ABC･", 2, 0, u"ABC", 2, 1},
      {u"A･", 2, 0, u"A", 2, 0},       // nothing before the last letter: spacing unchanged
      {u"AB･C", 2, 0, u"AB･C", 2, 0},  // not at the end: plain text
      {u"ABC・・", 2, 0, u"ABC", 2, 4 * 2.0 / 2},  // (0 + 2 * 2) / 2 units * 2
      {u"AB・C・", 2, 0, u"AB・C", 2, (0 + 2.0) / 4 * 2},
      {u"ABCDE^2", 2, 1, u"ABCDE", 2 * 3.0 / 5, 1 * 3.0 / 5},
      {u"AB^2", 2, 1, u"AB", 2, 1},  // L - num = 0: dropped but not squeezed
      {u"AB^0", 2, 1, u"AB^0", 2, 1},
      {u"AB^x", 2, 1, u"AB^x", 2, 1},
      {u"AB^2・", 2, 0, u"AB", 2, (0 + 2.0) / 3 * 2},  // the dot goes first, then "^2"
      {u"漢字･", 4, 0, u"漢字", 4, (0 + 2.0) / 2 * 2},
      {u"", 2, 1, u"", 2, 1},
      {u"・", 2, 1, u"", 2, 1},
      {u"^5", 2, 1, u"", 2, 1},
  };
  for (const auto& c : cases) {
    std::u16string s = c.in;
    double w = c.w, sp = c.sp;
    ApplySpacingMarkers(s, w, sp);
    EXPECT_EQ(s, c.out) << StrToUtf8(c.in);
    EXPECT_DOUBLE_EQ(w, c.wOut) << StrToUtf8(c.in);
    EXPECT_DOUBLE_EQ(sp, c.spOut) << StrToUtf8(c.in);
  }
}

}  // namespace
}  // namespace quenlo
