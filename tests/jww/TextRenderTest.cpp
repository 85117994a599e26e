#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "jww/JwwUnit.h"
#include "jww/SunpoValueText.h"
#include "paint/EntityPainter.h"
#include "support/EngineFixture.h"
#include "support/JwwBuilder.h"

namespace quenlo {
namespace {

using test::MakeAttr;
using test::MakeLine;
using test::MakeMoji;

constexpr double kPi = 3.141592653589793;

TEntJwwSunpo Dimension(double len, const std::u16string& value, uint16_t flags = 0) {
  TEntJwwSunpo d;
  d.Sen = MakeLine(10, 10, 10 + len, 10);
  d.Moji = MakeMoji(value, 10 + len / 2 - 2, 11, 2);
  d.Moji.att.nPenWidth = flags;
  return d;
}

// Texts at 10 px/mm over 0..100 mm; every layer group at scale 1 unless a
// test sets one.
class TextRenderTest : public EngineTest {
 protected:
  TextRenderTest() {
    SetView(0, 0, 10, 1000, 1000);
    att.SetDisplayMode(true);
    doc.EntLgrp.resize(16);
    for (TEntJwwLayerGroup& lg : doc.EntLgrp) lg.adScale = 1;
  }

  // Base-line start of a glyph's cell and its angle on the page.
  static void Start(const CanvasGlyph& g, double& x, double& y) {
    double px, py;
    g.m.Map(g.cell.left, g.cell.bottom, px, py);
    x = px / 10;
    y = (1000 - py) / 10;
  }
  static double Angle(const CanvasGlyph& g) {
    double a = -std::atan2(g.m.m12, g.m.m11);
    return a < -1e-9 ? a + 2 * kPi : a;
  }

  // Reads display mode and the auxiliary rule from att as it is now.
  TEntityPainter Painter() { return TEntityPainter(g, doc); }
  // Line mode, with auxiliary entities hidden or shown.
  TEntityPainter LineModePainter(bool hideAux) {
    att.SetDisplayMode(false);
    att.SetDispHojo(hideAux ? 0 : 1);
    return Painter();
  }

  TJwwData doc;
};

const TDrawTransform kMainList = TDrawTransform::Identity();

TEST_F(TextRenderTest, StyleFollowsTheTextType) {
  const struct {
    uint32_t shu;
    int32_t style;
  } cases[] = {{5, 0},
               {9999, 0},
               {10005, kFontItalic},
               {25000, kFontBold},
               {30001, kFontBold | kFontItalic},
               {4000000000u, kFontBold | kFontItalic}};
  for (const auto& c : cases) {
    canvas.Reset();
    TEntJwwMoji m = MakeMoji(u"AB", 10, 10, 4);
    m.nMojiShu = c.shu;
    Painter().DrawText(m, kMainList);
    const auto glyphs = canvas.Glyphs();
    ASSERT_EQ(glyphs.size(), 2u) << c.shu;
    EXPECT_EQ(glyphs[0].font.style, c.style) << c.shu;
  }
}

TEST_F(TextRenderTest, ImageReferencesAreNotText) {
  const struct {
    const char16_t* s;
    const char16_t* drawn;
  } cases[] = {{u"^@BMa.bmp,100,50", u""},
               {u"^@BM,1,1", u""},
               {u"^@BMa.bmp", u"^@BMa.bmp"},
               {u"x^@BMa,1", u"x^@BMa,1"}};
  for (const auto& c : cases) {
    canvas.Reset();
    Painter().DrawText(MakeMoji(c.s, 10, 10, 4), kMainList);
    EXPECT_EQ(canvas.GlyphText(), c.drawn) << StrToUtf8(c.s);
    canvas.Reset();
    Painter().DrawText(MakeMoji(c.s, 10, 10, 4),
                       TDrawTransform::OfBlock(TBlockTrans{0, 0, 1, 0, 0, 1, 1}, false));
    EXPECT_EQ(canvas.GlyphText(), c.drawn) << StrToUtf8(c.s);
  }
}

TEST_F(TextRenderTest, VerticalTextExchangesSizesAndMarksTheFont) {
  TEntJwwMoji m = MakeMoji(u"漢字", 10, 10, 4);
  m.att.sFlg = 0x20;
  m.dSizeX = 3;
  m.dSizeY = 4;
  m.start_x = 50;
  m.start_y = 90;
  m.end_x = 50;
  m.end_y = 50;  // down the page
  Painter().DrawText(m, kMainList);
  const auto glyphs = canvas.Glyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_TRUE(glyphs[0].font.vertical);
  EXPECT_EQ(glyphs[0].font.family, u"ＭＳ ゴシック");
  EXPECT_FLOAT_EQ(glyphs[0].font.pixelSize, 30);  // height dSizeX
  EXPECT_NEAR(Angle(glyphs[0].glyph), 0, 1e-9);   // upright
  // The second cell is centred 4 mm (the width dSizeY) further down and
  // half the height across: (50 + 1.5, 90 - 4 - 2).
  const CanvasGlyph& second = glyphs[1].glyph;
  double px, py;
  second.m.Map((second.cell.left + second.cell.right) / 2,
               (second.cell.top + second.cell.bottom) / 2, px, py);
  EXPECT_NEAR(px / 10, 51.5, 1e-6);
  EXPECT_NEAR((1000 - py) / 10, 84, 1e-6);
}

TEST_F(TextRenderTest, ScaleVariableShowsTheRightGroupsScale) {
  doc.EntLgrp[2].adScale = 50;
  doc.EntLgrp[5].adScale = 200;
  TEntJwwMoji m = MakeMoji(u"%SS", 10, 10, 4);
  m.att.nGLayer = 2;
  Painter().DrawText(m, kMainList);
  EXPECT_EQ(canvas.GlyphText(), u"1/50");
  // In a block the insert's group scale (set by the driver) stands...
  canvas.Reset();
  dc.TextScale = 200;
  Painter().DrawText(m, TDrawTransform::OfBlock(TBlockTrans{0, 0, 1, 0, 0, 1, 1}, false));
  EXPECT_EQ(canvas.GlyphText(), u"1/200");
  // ... unless the insert asks for the text's own.
  canvas.Reset();
  Painter().DrawText(m, TDrawTransform::OfBlock(TBlockTrans{0, 0, 1, 0, 0, 1, 1}, true));
  EXPECT_EQ(canvas.GlyphText(), u"1/50");
  // A group the drawing does not have counts as scale 1.
  canvas.Reset();
  m.att.nGLayer = 40;
  Painter().DrawText(m, kMainList);
  EXPECT_EQ(canvas.GlyphText(), u"1/1");
}

TEST_F(TextRenderTest, DimensionPartsAndTheAuxiliaryRule) {
  const struct {
    const char* name;
    bool hojof;
    uint8_t senStyle;
    uint16_t senColor, mojiColor;
    size_t lines;
    bool text;
  } cases[] = {
      {"aux line hidden, text shown", true, 9, 1, 1, 0, true},
      {"aux text hidden, line shown", true, 1, 1, 9, 1, false},
      {"aux colour on the line", true, 1, 9, 1, 0, true},
      {"all shown when aux display is on", false, 9, 9, 9, 1, true},
  };
  for (const auto& c : cases) {
    canvas.Reset();
    TEntJwwSunpo d = Dimension(40, u"40");
    d.Sen.att.nPenStyle = c.senStyle;
    d.Sen.att.nPenColor = c.senColor;
    d.Moji.att.nPenColor = c.mojiColor;
    d.Ho1 = MakeLine(0, 0, 90, 90);  // not stored as extended: never drawn
    LineModePainter(c.hojof).DrawDimension(d, kMainList);
    EXPECT_EQ(canvas.Count(CallKind::Line), c.lines) << c.name << canvas.Dump();
    EXPECT_EQ(canvas.GlyphText(), c.text ? u"40" : u"") << c.name;
  }
  // Extended parts: two extension lines and two end points more.
  canvas.Reset();
  TEntJwwSunpo d = Dimension(40, u"40");
  d.bSxfMode = 1;
  d.Ho1 = MakeLine(10, 5, 10, 10);
  d.Ho2 = MakeLine(50, 5, 50, 10);
  d.Te1.att = MakeAttr(1, 1);
  d.Te2.att = MakeAttr(1, 9);
  d.Te1.start_x = 10;
  d.Te1.start_y = 10;
  d.Te2.start_x = 50;
  d.Te2.start_y = 10;
  LineModePainter(true).DrawDimension(d, kMainList);
  EXPECT_EQ(canvas.Count(CallKind::Line) + canvas.Count(CallKind::FillPolygon) +
                canvas.Count(CallKind::Polyline),
            3u + 1u)
      << canvas.Dump();  // three lines and one end point (the other is aux)
}

TEST_F(TextRenderTest, DimensionInAScaledBlock) {
  // A 10 mm dimension reading "10" inside an insert scaled by 2 at (0, 0).
  const struct {
    const char* name;
    uint16_t flags;
    const char16_t* drawn;
    float pixelSize;
  } cases[] = {
      {"recomputed", kSunpoRecompute, u"20", 40},
      {"stored, mapped", 0, u"10", 40},
  };
  for (const auto& c : cases) {
    canvas.Reset();
    TEntJwwSunpo d = Dimension(10, u"10", c.flags);
    Painter().DrawDimension(d, TDrawTransform::OfBlock(TBlockTrans{0, 0, 2, 0, 0, 2, 1}, false));
    const auto glyphs = canvas.Glyphs();
    EXPECT_EQ(canvas.GlyphText(), c.drawn) << c.name;
    ASSERT_FALSE(glyphs.empty()) << c.name;
    EXPECT_FLOAT_EQ(glyphs[0].font.pixelSize, c.pixelSize) << c.name;
    // The stored text ran 13..23 mm, so its mapped middle is x = 36; "20"
    // (two half-width characters, 4 mm in all) is centred there.
    if (c.flags != 0) {
      double x, y;
      Start(glyphs[0].glyph, x, y);
      EXPECT_NEAR(x, 36 - 2, 1e-6) << c.name;
      EXPECT_NEAR(y, 22, 1e-6) << c.name;
    }
  }
  // The identity never recomputes.
  canvas.Reset();
  Painter().DrawDimension(Dimension(10, u"10", kSunpoRecompute),
                          TDrawTransform::OfBlock(TBlockTrans{5, 0, 1, 0, 0, 1, 1}, false));
  EXPECT_EQ(canvas.GlyphText(), u"10");
}

TEST_F(TextRenderTest, MirroringInsertsKeepTextsReadingForward) {
  const struct {
    const char* name;
    double b1, b4;
    double startX;
  } cases[] = {{"mirrored in x", -1, 1, 50}, {"half turn", -1, -1, 60}};
  for (const auto& c : cases) {
    canvas.Reset();
    // Text from (10, 10) to (20, 10), inserted at (70, 50).
    Painter().DrawText(MakeMoji(u"A", 10, 10, 4),
                       TDrawTransform::OfBlock(TBlockTrans{70, 50, c.b1, 0, 0, c.b4, 1}, false));
    const auto glyphs = canvas.Glyphs();
    ASSERT_EQ(glyphs.size(), 1u) << c.name;
    double x, y;
    Start(glyphs[0].glyph, x, y);
    EXPECT_NEAR(x, c.startX, 1e-6) << c.name;
  }
}

}  // namespace
}  // namespace quenlo
