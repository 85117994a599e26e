/*
 * Checks how ParseImageText splits an image text into a name, a width, a height and four more
 * values. It returns true for the short form of name and sizes, and false once a third number
 * follows. A missing height copies the width, and a missing or non-numeric field gives 0. drr
 * defaults to 1 and the other values to 0. A text without the prefix gives an empty name with the
 * defaults and still returns true.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/ImageText.h"

namespace quenlo {
namespace {

struct ImageCase {
  std::u16string text;
  bool simple;
  std::u16string name;
  double w, h, drx, dry, drr, dan;
};

TEST(ParseImageText, Forms) {
  const ImageCase cases[] = {
      {u"^@BMa.bmp,100,50", true, u"a.bmp", 100, 50, 0, 0, 1, 0},
      {u"^@BMa.bmp,100", true, u"a.bmp", 100, 100, 0, 0, 1, 0},
      {u"^@BMa.bmp,100,50,0.25,0,0.5,30", false, u"a.bmp", 100, 50, 0.25, 0, 0.5, 30},
      {u"^@BMa.bmp,100,50,0.25,0,0.5,30,5", false, u"a.bmp", 100, 50, 0.25, 0, 0.5, 0},
      {u"^@BMa.bmp,100,50,0.25", false, u"a.bmp", 100, 50, 0.25, 0, 1, 0},
      {u"^@BMa.bmp,100,50,0.25,0.5", false, u"a.bmp", 100, 50, 0.25, 0.5, 1, 0},
      {u"^@BMa.bmp", true, u"", 0, 0, 0, 0, 1, 0},
      {u"^@BM,100,50", true, u"", 100, 50, 0, 0, 1, 0},
      {u"^@BM%temp%図面.jpg,12.5,x", true, u"%temp%図面.jpg", 12.5, 0, 0, 0, 1, 0},
      {u"plain text,1,2", true, u"", 0, 0, 0, 0, 1, 0},
      {u"^@B", true, u"", 0, 0, 0, 0, 1, 0},
      {u"", true, u"", 0, 0, 0, 0, 1, 0},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // Outputs start from values the parser must overwrite.
    std::u16string name = u"stale";
    double w = -1, h = -1, drx = -1, dry = -1, drr = -1, dan = -1;
    EXPECT_EQ(ParseImageText(c.text, name, w, h, drx, dry, drr, dan), c.simple);
    // Every output is written even when the text is no image text, so the stale name always comes
    // back replaced.
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(drx, c.drx);
    EXPECT_EQ(dry, c.dry);
    EXPECT_EQ(drr, c.drr);
    EXPECT_EQ(dan, c.dan);
  }
}

}  // namespace
}  // namespace quenlo
