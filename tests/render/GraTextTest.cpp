#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/DateParts.h"
#include "common/ShiftJis.h"
#include "support/EngineFixture.h"

namespace quenlo {
namespace {

constexpr double kPi = 3.141592653589793;

// The engine at 10 px/mm over 0..100 mm (1000 x 1000 pixels).
class TextTest : public EngineTest {
 protected:
  TextTest() { SetView(0, 0, 10, 1000, 1000); }

  // Corners of a glyph's cell as drawn, back in drawing mm: min and max.
  struct Box {
    double x0, y0, x1, y1;
  };
  static Box CellBox(const CanvasGlyph& g) {
    Box b{1e300, 1e300, -1e300, -1e300};
    const double xs[2] = {g.cell.left, g.cell.right};
    const double ys[2] = {g.cell.top, g.cell.bottom};
    for (double x : xs) {
      for (double y : ys) {
        double px, py;
        g.m.Map(x, y, px, py);
        const double mx = px / 10, my = (1000 - py) / 10;
        b.x0 = std::min(b.x0, mx);
        b.x1 = std::max(b.x1, mx);
        b.y0 = std::min(b.y0, my);
        b.y1 = std::max(b.y1, my);
      }
    }
    return b;
  }
  // The angle a glyph is turned by on the page (counter-clockwise), and
  // whether it is mirrored.
  static double GlyphAngle(const CanvasGlyph& g) {
    double a = -std::atan2(g.m.m12, g.m.m11);
    if (a < -1e-9) a += 2 * kPi;
    return a;
  }
  static bool Mirrored(const CanvasGlyph& g) { return g.m.m11 * g.m.m22 - g.m.m12 * g.m.m21 < 0; }
};

struct AnchorCase {
  int32_t Fm;
  double h;
  double x0, y0, x1, y1;  // expected cell, mm
};

TEST_F(TextTest, AnchorsPlaceTheCell) {
  // A half-width letter, w = h = 3 (cell 1.5 x 3), anchored at (10, 10).
  const AnchorCase cases[] = {
      {0, 3, 10, 10, 11.5, 13},
      {1, 3, 9.25, 10, 10.75, 13},
      {2, 3, 8.5, 10, 10, 13},
      {3, 3, 10, 8.5, 11.5, 11.5},
      {4, 3, 9.25, 8.5, 10.75, 11.5},
      {5, 3, 8.5, 8.5, 10, 11.5},
      {6, 3, 10, 7, 11.5, 10},
      {7, 3, 9.25, 7, 10.75, 10},
      {8, 3, 8.5, 7, 10, 10},
      {9, 3, 10, 10, 11.5, 13},
      {-1, 3, 10, 10, 11.5, 13},
      // Mirrored: the anchor rows change places (0 is read as top left).
      {0, -3, 10, 7, 11.5, 10},
      {8, -3, 8.5, 10, 10, 13},
      {4, -3, 9.25, 8.5, 10.75, 11.5},
  };
  for (const AnchorCase& c : cases) {
    canvas.Reset();
    ASSERT_EQ(g.GLAText1(10, 10, c.h, 3, 0, c.Fm, u"A"), kDrawn) << c.Fm;
    const auto glyphs = canvas.Glyphs();
    ASSERT_EQ(glyphs.size(), 1u) << c.Fm;
    const Box b = CellBox(glyphs[0].glyph);
    EXPECT_NEAR(b.x0, c.x0, 1e-4) << "Fm " << c.Fm << " h " << c.h;
    EXPECT_NEAR(b.y0, c.y0, 1e-4) << "Fm " << c.Fm << " h " << c.h;
    EXPECT_NEAR(b.x1, c.x1, 1e-4) << "Fm " << c.Fm << " h " << c.h;
    EXPECT_NEAR(b.y1, c.y1, 1e-4) << "Fm " << c.Fm << " h " << c.h;
    EXPECT_EQ(Mirrored(glyphs[0].glyph), c.h < 0);
    EXPECT_FLOAT_EQ(glyphs[0].font.pixelSize, 30);
  }
}

TEST_F(TextTest, CellSpansTheCharacterWidthWhateverTheHeight) {
  // Full-width, 4 wide and 2 high, turned by 90 degrees: the cell lies
  // from the anchor upward 4 mm and 2 mm to the left.
  ASSERT_EQ(g.GLAText1(50, 50, 2, 4, kPi / 2, 0, u"漢"), kDrawn);
  const CanvasGlyph glyph = canvas.Glyphs().at(0).glyph;
  const Box b = CellBox(glyph);
  EXPECT_NEAR(b.x0, 48, 1e-6);
  EXPECT_NEAR(b.x1, 50, 1e-6);
  EXPECT_NEAR(b.y0, 50, 1e-6);
  EXPECT_NEAR(b.y1, 54, 1e-6);
  EXPECT_NEAR(GlyphAngle(glyph), kPi / 2, 1e-9);
}

TEST_F(TextTest, BlankTinyAndOutsideCharacters) {
  const struct {
    const char* name;
    double x, y, h, w;
    const char16_t* s;
    int32_t result;
    bool dot;
  } cases[] = {
      {"full-width space", 10, 10, 3, 3, u"　", kDot, false},
      {"space", 10, 10, 3, 3, u" ", kDot, false},
      {"empty", 10, 10, 3, 3, u"", kDot, false},
      {"outside", 200, 200, 3, 3, u"A", kInvisible, false},
      // All four corners beyond the window: not drawn, though it covers it.
      {"larger than the view", -10, -10, 300, 300, u"漢", kInvisible, false},
      {"two pixels high", 10, 10, 0.2, 3, u"A", kDot, true},
      {"half-width two pixels wide", 10, 10, 3, 0.4, u"A", kDot, true},
  };
  for (const auto& c : cases) {
    canvas.Reset();
    EXPECT_EQ(g.GLAText1(c.x, c.y, c.h, c.w, 0, 0, c.s), c.result) << c.name;
    EXPECT_EQ(canvas.Count(CallKind::GlyphRun), 0u) << c.name;
    EXPECT_EQ(canvas.calls.size(), c.dot ? 1u : 0u) << c.name << canvas.Dump();
    if (c.dot) {
      EXPECT_TRUE(canvas.calls[0].IsDot()) << c.name;
    }
  }
}

TEST_F(TextTest, RunPlacesCellsOneAfterAnotherInOneCall) {
  g.FillColor = 0xFF112233;
  ASSERT_EQ(g.GLAText2(10, 10, 0, 4, 4, 1, 3, u"ＭＳ 明朝", u"A漢 B"), kDrawn);
  ASSERT_EQ(canvas.Count(CallKind::GlyphRun), 1u) << canvas.Dump();
  const CanvasCall& run = *canvas.Of(CallKind::GlyphRun)[0];
  EXPECT_EQ(run.text, u"A漢B");  // the space advances but draws nothing
  EXPECT_EQ(run.color, 0xFF112233u);
  EXPECT_EQ(run.font.family, u"ＭＳ 明朝");
  EXPECT_EQ(run.font.style, kFontBold | kFontItalic);
  EXPECT_FALSE(run.font.vertical);
  const double left[] = {10, 12.5, 20};  // A: 2 wide + 0.5; 漢: 4 + 1; space 2.5
  for (size_t i = 0; i < 3; ++i) {
    const Box b = CellBox(run.glyphs[i]);
    EXPECT_NEAR(b.x0, left[i], 1e-6) << i;
    EXPECT_NEAR(b.y0, 10, 1e-6) << i;
    EXPECT_NEAR(b.y1, 14, 1e-6) << i;
  }
}

TEST_F(TextTest, RunLimits) {
  const struct {
    const char* name;
    double h, w;
    const char16_t* s;
    int32_t result;
  } cases[] = {
      {"spaces", 4, 4, u"  　 ", kDot},
      {"control characters", 4, 4, u"\t\r\n", kDot},
      {"two pixels high", 0.2, 4, u"AB", kDot},
      {"two pixels wide", 4, 0.1, u"AB", kDot},
      {"too high", 301, 4, u"AB", kInvisible},
      {"too wide", 4, 301, u"AB", kInvisible},
      {"too high and mirrored", -301, 4, u"AB", kInvisible},
  };
  for (const auto& c : cases) {
    canvas.Reset();
    EXPECT_EQ(g.GLAText2(10, 10, 0, c.h, c.w, 0, 0, u"", c.s), c.result) << c.name;
    EXPECT_TRUE(canvas.calls.empty()) << c.name << canvas.Dump();
  }
  // At 0.5 px/mm a 4 mm character is 2 pixels: not drawn as text at all.
  SetView(0, 0, 0.5, 100, 100);
  EXPECT_EQ(g.GLAText2(10, 10, 0, 4, 4, 0, 0, u"", u"AB"), kDot);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TextTest, VerticalWritingTurnsCharactersByClass) {
  // Down the page (ang = -90 degrees) with an "@" font: upright kanji,
  // brackets and bars along the run, "ー" along the run and mirrored, small
  // marks upright but farther from the base line, letters along the run.
  ASSERT_EQ(g.GLAText2(50, 90, -kPi / 2, 4, 4, 0, 0, u"@ＭＳ ゴシック", u"漢（ーA、．"), kDrawn);
  const auto glyphs = canvas.Glyphs();
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_EQ(glyphs[0].font.family, u"ＭＳ ゴシック");
  EXPECT_TRUE(glyphs[0].font.vertical);
  const struct {
    double angle = 0;
    bool mirrored;
  } expected[] = {{0, false},           {3 * kPi / 2, false}, {3 * kPi / 2, true},
                  {3 * kPi / 2, false}, {3 * kPi / 2, true},  {0, false}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(GlyphAngle(glyphs[i].glyph), expected[i].angle, 1e-9) << i;
    EXPECT_EQ(Mirrored(glyphs[i].glyph), expected[i].mirrored) << i;
  }
  // The small mark's cell centre lies 1.8 times as far from the base line
  // (x = 50; left of a run going down is +x): 3.6 mm instead of 2 mm.
  const Box kanji = CellBox(glyphs[0].glyph);
  const Box mark = CellBox(glyphs[5].glyph);
  EXPECT_NEAR((kanji.x0 + kanji.x1) / 2, 50 + 2, 1e-6);
  EXPECT_NEAR((mark.x0 + mark.x1) / 2, 50 + 3.6, 1e-6);
}

TEST_F(TextTest, AtMarksBeyondFourStayInTheFamily) {
  ASSERT_EQ(g.GLAText2(10, 10, 0, 4, 4, 0, 0, u"@@@@@ＭＳ 明朝", u"漢"), kDrawn);
  const auto glyphs = canvas.Glyphs();
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].font.family, u"@ＭＳ 明朝");
  EXPECT_NEAR(GlyphAngle(glyphs[0].glyph), 0, 1e-9);  // four quarter turns
}

class Text3Test : public TextTest {
 protected:
  Text3Test() {
    vars.CurFileName = u"C:\\plans\\House.jww";
    vars.CurFileTime = EncodeDateTime(2015, 3, 7, 9, 5, 4);
    vars.RefList = {{u"%%OWNER", u"山田"}};
    vars.RefListN = 1;
    dc.TextVars = &vars;
    att.SetAttrCol(3, 0xFF00AA00);
  }

  TTextVarSources vars;
};

TEST_F(Text3Test, WholeTextsFromTheirTwoPoints) {
  const struct {
    const char* name;
    double x1, y1, x2, y2, w, sp;
    const char16_t* s;
    const char16_t* drawn;
    double firstX, firstY;  // where the first cell's base line starts, mm
    double angle = 0;
  } cases[] = {
      {"plain", 10, 10, 30, 10, 4, 0, u"AB", u"AB", 10, 10},
      {"direction from the points only", 10, 10, 10, 11, 4, 0, u"A", u"A", 10, 10, kPi / 2},
      {"negative width runs back from the end", 10, 10, 30, 10, -4, 0, u"AB", u"AB", 30, 10, kPi},
      {"file name", 10, 10, 30, 10, 4, 0, u"%f", u"House.jww", 10, 10},
      {"reference list", 10, 10, 30, 10, 4, 0, u"%%OWNER", u"山田", 10, 10},
      {"unknown reference keeps its escapes as text", 10, 10, 30, 10, 4, 0, u"%%X^!", u"%%X^!", 10,
       10},
      {"a variable value is never interpreted", 10, 10, 30, 10, 4, 0, u"$F",
       u"C:\\plans\\House.jww", 10, 10},
      {"file date", 10, 10, 30, 10, 4, 0, u"=f", u"2015/03/07", 10, 10},
      {"markers then a variable", 10, 10, 30, 10, 4, 0, u"%f･", u"House.jww", 10, 10},
      {"escapes", 10, 10, 30, 10, 4, 0, u"^!AB^#C", u"ABC", 10, 10},
  };
  for (const auto& c : cases) {
    canvas.Reset();
    EXPECT_EQ(g.GLAText3(c.x1, c.y1, c.x2, c.y2, 4, c.w, c.sp, 0, u"", c.s), kDrawn) << c.name;
    EXPECT_EQ(canvas.GlyphText(), c.drawn) << c.name;
    const auto glyphs = canvas.Glyphs();
    ASSERT_FALSE(glyphs.empty()) << c.name;
    // The corner of the first cell nearest the run's start and base line.
    double px, py;
    glyphs[0].glyph.m.Map(glyphs[0].glyph.cell.left, glyphs[0].glyph.cell.bottom, px, py);
    EXPECT_NEAR(px / 10, c.firstX, 1e-6) << c.name;
    EXPECT_NEAR((1000 - py) / 10, c.firstY, 1e-6) << c.name;
    EXPECT_NEAR(GlyphAngle(glyphs[0].glyph), c.angle, 1e-9) << c.name;
  }
}

TEST_F(Text3Test, ColourAndStyleEscapesReachTheGlyphs) {
  g.GLPenSet(0, 1, 1, 0);
  const uint32_t pen1 = g.FillColor;
  ASSERT_EQ(g.GLAText3(10, 10, 30, 10, 4, 4, 0, 0, u"", u"X^$3Y^!Z"), kDrawn);
  const auto glyphs = canvas.Glyphs();
  ASSERT_EQ(glyphs.size(), 3u) << canvas.Dump();
  EXPECT_EQ(glyphs[0].color, pen1);
  EXPECT_EQ(glyphs[1].color, 0xFF00AA00u);
  EXPECT_EQ(glyphs[2].color, 0xFF00AA00u);  // stays for the rest of the text
  EXPECT_EQ(glyphs[1].font.style, 0);
  EXPECT_EQ(glyphs[2].font.style, kFontBold);
  // A slot drawn in one colour keeps it through colour escapes.
  att.SetAll1Color(true, 0xFFFF0000);
  g.GLPenSet(0, 1, 1, 0);
  canvas.Reset();
  g.GLAText3(10, 10, 30, 10, 4, 4, 0, 0, u"", u"X^$3Y");
  for (const auto& gl : canvas.Glyphs()) EXPECT_EQ(gl.color, 0xFFFF0000u);
}

TEST_F(Text3Test, LimitsApplyToTheTextAsGiven) {
  EXPECT_EQ(g.GLAText3(10, 10, 30, 10, 4, 4, 0, 0, u"", u" ･"), kDot);
  EXPECT_EQ(g.GLAText3(10, 10, 30, 10, 400, 4, 0, 0, u"", u"A"), kInvisible);
  EXPECT_EQ(g.GLAText3(10, 10, 30, 10, 0.1, 4, 0, 0, u"", u"A"), kDot);
  EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
}

TEST_F(Text3Test, ScaleVariableReadsTheCurrentTextScale) {
  dc.TextScale = 50;
  g.GLAText3(10, 10, 30, 10, 4, 4, 0, 0, u"", u"%SS");
  EXPECT_EQ(canvas.GlyphText(), u"1/50");
}

}  // namespace
}  // namespace quenlo
