#include <gtest/gtest.h>

#include "common/TextClean.h"

namespace quenlo {
namespace {

TEST(TextClean, DelSpaceAndDelCtrl) {
  EXPECT_EQ(DelSpace(u"　A B\t"), u"AB");
  EXPECT_EQ(DelSpace(u"\r\n図 面\u00A0"), u"図面\u00A0");  // no-break space stays
  EXPECT_EQ(DelSpace(u""), u"");
  EXPECT_EQ(DelCtrl(u"\tA B\r\n　"), u"A B　");
  EXPECT_EQ(DelCtrl(std::u16string(u"A\0B", 3)), u"AB");
}

TEST(TextClean, DelCaretM) {
  const struct {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},
      {u"^m", u" "},  // nothing left
      {u"a^mb", u"ab"},
      {u"\t", u" "},
      {u"a\tb", u"ab"},
      {u"^M", u"^M"},  // only the lower-case pair
      {u"a^", u"a^"},
      {u"^^mm", u"^m"},  // one pass: the pair left behind stays
      {u"行1^m行2", u"行1行2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DelCaretM(c.in), c.out);
  }
}

}  // namespace
}  // namespace quenlo
