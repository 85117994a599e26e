/*
 * Checks conversion between text and code page 932 bytes as Windows maps them, along with helpers
 * that measure byte strings, fill fixed-width fields, change case and convert UTF-8. Decoding
 * stops at the first NUL byte. Encoding turns each character it cannot map into '?'. Fixed fields
 * are written to exactly n bytes, and a double-byte character is never split across the end.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/ShiftJis.h"

namespace quenlo {
namespace {

using Bytes = std::vector<uint8_t>;

// Lead bytes are 0x80..0x9F and 0xE0..0xFD. The bytes between these ranges, which include
// half-width katakana, stand alone, as do 0xFE and 0xFF.
TEST(ShiftJis, LeadByteBounds) {
  const struct {
    uint8_t b;
    bool lead;
  } cases[] = {
      {0x00, false}, {0x41, false}, {0x7F, false}, {0x80, true},  {0x81, true},
      {0x9F, true},  {0xA0, false}, {0xA5, false}, {0xDF, false}, {0xE0, true},
      {0xFC, true},  {0xFD, true},  {0xFE, false}, {0xFF, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSjisLeadByte(c.b), c.lead) << int(c.b);
}

TEST(ShiftJis, WindowsMappingsOfCodePage932) {
  const struct {
    Bytes sjis;
    std::u16string text;
  } cases[] = {
      {{0x81, 0x60}, u"\uFF5E"},  // wave dash as Windows maps it
      {{0x81, 0x61}, u"\u2225"},
      {{0x81, 0x7C}, u"\uFF0D"},
      {{0x87, 0x40}, u"\u2460"},        // NEC special: circled one
      {{0xFA, 0x40}, u"\u2170"},        // IBM extension: small roman one
      {{0x5C, 0x7E}, u"\\~"},           // ASCII, not yen and overline
      {{0xB1, 0xA5}, u"\uFF71\uFF65"},  // half-width katakana
      {{0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA}, u"日本語"},
      {{0x1A, 0x1C, 0x7F, 0x82, 0xA0}, u"\u001A\u001C\u007F\u3042"},  // controls as they are
  };
  // Each pair is checked in both directions, so every mapping listed here must round-trip.
  for (const auto& c : cases) {
    EXPECT_EQ(SjisBytesToStr(c.sjis), c.text);
    EXPECT_EQ(StrToSjisBytes(c.text), c.sjis);
  }
}

TEST(ShiftJis, RoundTripOfJapaneseText) {
  const std::u16string text = u"図面の比較～①ⅰ髙ｱｲｳ ABC 123";
  EXPECT_EQ(SjisBytesToStr(StrToSjisBytes(text)), text);
}

TEST(ShiftJis, UnmappableCharactersBecomeQuestionMarks) {
  // A character outside the basic plane, two UTF-16 units long, still becomes a single '?'.
  EXPECT_EQ(StrToSjisBytes(u"A\u0E01B"), (Bytes{0x41, 0x3F, 0x42}));
  EXPECT_EQ(StrToSjisBytes(u"A\U0001F600B"), (Bytes{0x41, 0x3F, 0x42}));
}

TEST(ShiftJis, DecodingStopsAtTheFirstNul) {
  EXPECT_EQ(SjisBytesToStr(Bytes{0x41, 0x42, 0x00, 0x43}), u"AB");
  EXPECT_EQ(SjisBytesToStr(Bytes{0x00, 0x41}), u"");
  EXPECT_EQ(SjisBytesToStr(Bytes{}), u"");
  // A null buffer yields empty text whatever length is given.
  EXPECT_EQ(SjisBytesToStr(nullptr, 4), u"");
  // No NUL: the whole buffer, nothing read past it.
  const uint8_t raw[] = {0x93, 0xFA, 0x41};
  EXPECT_EQ(SjisBytesToStr(raw, sizeof raw), u"日A");
  // A lead byte cut off by the NUL decodes to something, never past the NUL.
  const std::u16string cut = SjisBytesToStr(Bytes{0x41, 0x93, 0x00, 0x42});
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(cut[0], u'A');
  EXPECT_EQ(cut.find(u'B'), std::u16string::npos);
}

TEST(ShiftJis, ByteLengths) {
  EXPECT_EQ(SjisByteLen(u""), 0);
  EXPECT_EQ(SjisByteLen(u"Aｱ日"), 4);
  // SjisByteLen stops at an embedded NUL, counting 4 bytes for the two characters before it,
  // whereas StrToSjisBytes keeps the NUL and everything after it.
  EXPECT_EQ(SjisByteLen(std::u16string(u"日本\0語", 4)), 4);
  EXPECT_EQ(StrToSjisBytes(std::u16string(u"A\0B", 3)), (Bytes{0x41, 0x00, 0x42}));

  EXPECT_EQ(ByteStrLen(Bytes{1, 2, 0, 3}), 2);
  EXPECT_EQ(ByteStrLen(Bytes{0}), 0);
  EXPECT_EQ(ByteStrLen(Bytes{1, 2}), 2);  // no zero byte: the whole size
}

struct FixCase {
  std::u16string text;
  int32_t n;
  bool spaces;
  Bytes field;
};

// For "A日" with n 2, the double-byte character would need bytes 1 and 2 but only byte 1 is left.
// So it is dropped and the field is padded with 0, or with spaces in the Sp form. A field filled
// exactly gets no terminator.
TEST(ShiftJis, FixedFieldsNeverSplitADoubleByteCharacter) {
  const FixCase cases[] = {
      {u"日本語", 5, false, {0x93, 0xFA, 0x96, 0x7B, 0x00}},
      {u"日本語", 5, true, {0x93, 0xFA, 0x96, 0x7B, 0x20}},
      {u"日本語", 6, false, {0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA}},  // full: no terminator
      {u"A日", 2, false, {0x41, 0x00}},
      {u"A日", 2, true, {0x41, 0x20}},
      {u"ABCDE", 3, false, {0x41, 0x42, 0x43}},
      {u"AB", 4, false, {0x41, 0x42, 0x00, 0x00}},
      {u"ｱｲｳ", 2, false, {0xB1, 0xB2}},  // half-width katakana are single bytes
      {u"", 3, true, {0x20, 0x20, 0x20}},
      {u"", 2, false, {0x00, 0x00}},
  };
  for (const FixCase& c : cases) {
    // One guard byte past the field must stay untouched.
    Bytes buf(static_cast<size_t>(c.n) + 1, 0xEE);
    if (c.spaces) {
      StrToFixBytesSp(buf.data(), c.text, c.n);
    } else {
      StrToFixBytes(buf.data(), c.text, c.n);
    }
    EXPECT_EQ(Bytes(buf.begin(), buf.end() - 1), c.field) << c.n << (c.spaces ? " sp" : "");
    EXPECT_EQ(buf.back(), 0xEE);
  }
}

// A length of zero or below writes nothing, while a positive length writes exactly that many
// bytes.
TEST(ShiftJis, FillBytesIgnoresNonPositiveLengths) {
  Bytes buf{1, 2, 3};
  FillBytes(buf.data(), 9, 0);
  FillBytes(buf.data(), 9, -5);
  StrToFixBytes(buf.data(), u"X", 0);
  EXPECT_EQ(buf, (Bytes{1, 2, 3}));
  FillBytes(buf.data(), 9, 2);
  EXPECT_EQ(buf, (Bytes{9, 9, 3}));
}

TEST(ShiftJis, ConvertsOnEveryThread) {
  std::u16string seen;
  // The round trip runs on a second thread, to show that conversion works there too, not only on
  // the thread that runs the other tests.
  std::thread worker([&] { seen = SjisBytesToStr(StrToSjisBytes(u"別スレッド～")); });
  worker.join();
  EXPECT_EQ(seen, u"別スレッド～");
}

TEST(CaseConversion, UpperAndLower) {
  EXPECT_EQ(UpperStr(u""), u"");
  EXPECT_EQ(UpperStr(u"c:/Dwg/plan.jww"), u"C:/DWG/PLAN.JWW");
  // Case mapping also covers full-width Latin letters and leaves kanji as they are.
  EXPECT_EQ(UpperStr(u"ａｂ図面"), u"ＡＢ図面");  // full-width letters too
  EXPECT_EQ(LowerStr(u"Red.JWW"), u"red.jww");
  EXPECT_EQ(LowerStr(u""), u"");
}

TEST(Utf8, RoundTrip) {
  const std::string utf8 = "図面 A～";
  EXPECT_EQ(Utf8ToStr(utf8), u"図面 A～");
  EXPECT_EQ(StrToUtf8(u"図面 A～"), utf8);
  // A character outside the basic plane becomes four UTF-8 bytes.
  EXPECT_EQ(StrToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToStr(""), u"");
}

}  // namespace
}  // namespace quenlo
