/*
 * Feeds fixed byte vectors to JwwStream and checks what each reader stores, how many bytes it
 * reports and where Pos() ends up, since every read advances one shared position. The cases cover
 * little-endian values cut short by the end of the data, the one-byte, 16-bit and UTF-16 string
 * prefixes, control-character removal, the single-byte ASCII path and the CountFits bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "jww/JwwStream.h"

namespace quenlo {
namespace {

// After 11 22 33 AA reads as 0xAA332211, only 0xBB is left: ReadI32 reports 1 byte and replaces
// just the low byte of 0x01020304, and ReadDouble then reports 0 and leaves 2.5 untouched.
TEST(JwwStream, ShortReadAtTheEndReplacesOnlyTheDeliveredLowBytes) {
  const std::vector<uint8_t> bytes = {0x11, 0x22, 0x33, 0xAA, 0xBB};
  JwwStream s(bytes);
  uint32_t a = 0;
  EXPECT_EQ(s.ReadU32(a), 4u);
  EXPECT_EQ(a, 0xAA332211u);
  int32_t b = 0x01020304;
  EXPECT_EQ(s.ReadI32(b), 1u);
  EXPECT_EQ(b, 0x010203BB);
  double d = 2.5;
  EXPECT_EQ(s.ReadDouble(d), 0u);
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(s.AtEnd());
}

TEST(JwwStream, StringPrefixes) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::u16string text;
    size_t consumed;
  } cases[] = {
      {{0x00}, u"", 1},
      {{0x03, 'a', 'b', 'c', 'z'}, u"abc", 4},
      {{0x04, 'A', 'B', 0x00, 'C'}, u"AB", 5},  // ends at the NUL, all 4 bytes used
      {{0x03, 'a', '\t', 'b'}, u"a\tb", 4},     // raw keeps control characters
      {{0x02, 0x82, 0xA0}, u"\u3042", 3},       // hiragana a
      {{0x05, 'a', 'b'}, u"ab", 3},             // cut by the end of the file
      // UTF-16 form: 0xFF, mark 0xFFFE, length in code units.
      {{0xFF, 0xFE, 0xFF, 0x02, 0x42, 0x30, 'x', 0x00, 'z'}, u"\u3042x", 8},
      {{0xFF, 0xFE, 0xFF, 0x00}, u"", 4},
      {{0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0, 0, 'b', 0}, u"a", 10},  // ends at the NUL
      {{0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 'q', 0}, u"q", 8},     // 16-bit unit count
      {{0xFF, 0xFE, 0xFF, 0x04, 'a', 0, 'b'}, u"ab", 7},           // cut mid-unit
  };
  for (const Case& c : cases) {
    JwwStream s(c.bytes);
    // Starting from a non-empty string shows that ReadString replaces the target, even when the
    // result is empty.
    std::u16string t = u"old";
    s.ReadString(t);
    EXPECT_EQ(t, c.text);
    // The whole announced length is consumed even past a NUL, so 3 UTF-16 units after the 4-byte
    // prefix give 10, but a cut never moves past the data.
    EXPECT_EQ(s.Pos(), c.consumed);
  }
}

// After 0xFF the next two bytes are a little-endian count, 0x012C = 300, so Pos is 3 + 300 and the
// trailing y stays unread.
TEST(JwwStream, LongStringPrefixAnnouncesSixteenBitLength) {
  std::vector<uint8_t> bytes = {0xFF, 0x2C, 0x01};
  bytes.insert(bytes.end(), 300, 'x');
  bytes.push_back('y');
  JwwStream s(bytes);
  std::u16string t;
  s.ReadString(t);
  EXPECT_EQ(t, std::u16string(300, u'x'));
  EXPECT_EQ(s.Pos(), 303u);
}

TEST(JwwStream, CleanStringDropsControlCharacters) {
  const std::vector<std::vector<uint8_t>> forms = {
      {0x05, 'L', '\t', '1', 0x1F, ' '},
      {0xFF, 0xFE, 0xFF, 0x05, 'L', 0, '\t', 0, '1', 0, 0x1F, 0, ' ', 0},
  };
  for (const auto& bytes : forms) {
    JwwStream s(bytes);
    std::u16string t;
    s.ReadCleanString(t);
    EXPECT_EQ(t, u"L1 ");
  }
}

TEST(JwwStream, AsciiShortcutDecodesLikeTheConverter) {
  for (int b = 0x20; b < 0x7F; ++b) {
    const std::vector<uint8_t> bytes = {0x01, static_cast<uint8_t>(b)};
    JwwStream s(bytes);
    std::u16string t;
    s.ReadString(t);
    const uint8_t one = static_cast<uint8_t>(b);
    EXPECT_EQ(t, SjisBytesToStr(&one, 1)) << "byte " << b;
  }
}

// With 10 bytes left, 5 items of 2 bytes fit exactly and 6 items need 12; a negative count fails,
// and zero items fit at any size.
TEST(JwwStream, CountFitsRejectsCountsTheRestCannotHold) {
  const std::vector<uint8_t> bytes(10, 0);
  JwwStream s(bytes);
  EXPECT_TRUE(s.CountFits(5, 2));
  EXPECT_FALSE(s.CountFits(6, 2));
  EXPECT_FALSE(s.CountFits(-1, 2));
  EXPECT_TRUE(s.CountFits(0, 100));
}

}  // namespace
}  // namespace quenlo
