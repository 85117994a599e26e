// Highlight mode read back from pixels: pairs of small drawings, each with
// one kind of change beside a line both have, drawn through the same view
// and composed as the window composes them.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compare/Compare.h"
#include "compare/Sketch.h"
#include "support/TestFiles.h"
#include "viewer/ChangeOutlineGeometry.h"
#include "viewer/ChangeOutlines.h"
#include "viewer/Composition.h"
#include "viewer/Highlight.h"
#include "viewer/Session.h"
#include "viewer/SketchPair.h"
#include "viewer/SlotLoad.h"

namespace quenlo {
namespace {

using namespace test;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
const THighlightColours kColours = HighlightColours(THighlightPalette::Standard, kRed, kBlue);
constexpr uint32_t kGrey = kHighlightGrey, kMagenta = 0xFFFF00FF;

// Both drawings loaded as the window loads them, compared, and drawn in
// highlight mode through a view of 0..200 mm square at one pixel per mm.
struct HighlightPair : SketchPair {
  QImage layer[2];
  QImage composed;

  HighlightPair(const Sketch& oldS, const Sketch& newS) : SketchPair(oldS, newS) {
    for (int slot = 1; slot <= 2; ++slot) {
      LayerRequest r{session->View, std::nullopt};
      r.highlight = highlight[slot - 1];
      r.highlightColours = kColours;
      layer[slot - 1] = RenderLayer(session->Slot(slot), r);
    }
    composed = ComposeHighlight(layer[0], layer[1]);
  }
};

// A line both drawings have, along y 10.5 (pixel row 189).
Sketch Base() {
  Sketch s;
  s.lines = {MakeLine(10.5, 10.5, 190.5, 10.5)};
  return s;
}

// Two definitions: a frame (number 1) and a mark (number 2).
void AddDefinitions(Sketch& s) {
  SketchDef frame;
  frame.head.nNumber = 1;
  frame.head.strName = u"frame";
  frame.lines = {MakeLine(0.5, 0.5, 20.5, 0.5), MakeLine(0.5, 0.5, 0.5, 20.5)};
  SketchDef mark;
  mark.head.nNumber = 2;
  mark.head.strName = u"mark";
  mark.lines = {MakeLine(0.5, 0.5, 10.5, 0.5)};
  s.defs = {frame, mark};
}

struct Probe {
  double x, y;       // drawing mm
  uint32_t colour;   // the darkest pixel near it
  double reach = 1;  // mm around (x, y)
  int tolerance = 0;
};

struct Case {
  const char* name;
  std::function<void(Sketch& o, Sketch& n)> edit;
  std::vector<Probe> probes;  // in the composed image
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"RemovedLine",
     [](Sketch& o, Sketch&) { o.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5)); },
     {{50, 50.5, kRed}}},
    {"AddedLine",
     [](Sketch&, Sketch& n) { n.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5)); },
     {{50, 50.5, kBlue}}},
    {"MovedLineBothSides",
     [](Sketch& o, Sketch& n) {
       o.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5));
       n.lines.push_back(MakeLine(20.5, 80.5, 80.5, 80.5));
     },
     {{50, 50.5, kRed}, {50, 80.5, kBlue}}},
    {"PenColourChanged",
     [](Sketch& o, Sketch& n) {
       o.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5, 1));
       n.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5, 5));
     },
     {{50, 50.5, kMagenta}}},
    {"TextChanged",
     [](Sketch& o, Sketch& n) {
       o.texts = {MakeText(20, 50, u"AB", 20)};
       n.texts = {MakeText(20, 50, u"AC", 20)};
     },
     // The old string alone at its place: the new one is drawn beside it.
     {{40, 60, kRed, 20, 0}}},
    {"DimensionValueChanged",
     [](Sketch& o, Sketch& n) {
       o.dims = {MakeDimension(20.5, 120.5, 50.5, u"100")};
       n.dims = {MakeDimension(20.5, 120.5, 50.5, u"120")};
     },
     {{70, 50.5, kMagenta}}},
    // The contents of an insert take the insert's class: moved on both
    // sides, and grey for the insert beside it that stayed.
    {"MovedInsert",
     [](Sketch& o, Sketch& n) {
       AddDefinitions(o);
       AddDefinitions(n);
       o.inserts = {MakeInsert(1, 20, 40), MakeInsert(1, 120, 40)};
       n.inserts = {MakeInsert(1, 20, 80), MakeInsert(1, 120, 40)};
     },
     {{10 + 20.5, 40.5, kRed}, {10 + 20.5, 80.5, kBlue}, {10 + 120.5, 40.5, kGrey}}},
    {"RemovedInsert",
     [](Sketch& o, Sketch& n) {
       AddDefinitions(o);
       AddDefinitions(n);
       o.inserts = {MakeInsert(2, 20, 40), MakeInsert(1, 120, 40)};
       n.inserts = {MakeInsert(1, 120, 40)};
     },
     {{25.5, 40.5, kRed}, {10 + 120.5, 40.5, kGrey}}},
    // A definition that changed is compared at each insert: what it gained
    // is added there, what it kept stays grey.
    {"ChangedDefinitionInsideInserts",
     [](Sketch& o, Sketch& n) {
       AddDefinitions(o);
       AddDefinitions(n);
       n.defs[0].lines.push_back(MakeLine(0.5, 20.5, 20.5, 20.5));
       o.inserts = n.inserts = {MakeInsert(1, 20, 40), MakeInsert(1, 120, 40)};
     },
     {{30.5, 40.5, kGrey}, {130.5, 40.5, kGrey}, {30.5, 60.5, kBlue}, {130.5, 60.5, kBlue}}},
    // A mark inside the frame: the nested insert follows its parent.
    {"NestedInsertFollowsItsParent",
     [](Sketch& o, Sketch& n) {
       AddDefinitions(o);
       AddDefinitions(n);
       o.defs[0].inserts = n.defs[0].inserts = {MakeInsert(2, 5, 10)};
       o.inserts = {MakeInsert(1, 20, 40), MakeInsert(1, 120, 40)};
       n.inserts = {MakeInsert(1, 20, 80), MakeInsert(1, 120, 40)};
     },
     {{30.5, 50.5, kRed}, {30.5, 90.5, kBlue}, {130.5, 50.5, kGrey}}},
};

class HighlightDraw : public ::testing::TestWithParam<Case> {};

TEST_P(HighlightDraw, EachItemInItsClassColourAndTheCommonLineGrey) {
  Sketch o = Base(), n = Base();
  GetParam().edit(o, n);
  const HighlightPair pair(o, n);
  ASSERT_FALSE(pair.composed.isNull());
  ASSERT_FALSE(pair.result.Same());
  EXPECT_EQ(pair.composed.pixel(100, 189), kGrey);
  for (const Probe& p : GetParam().probes) {
    const QRgb got = Darkest(pair.composed, p.x, p.y, p.reach);
    EXPECT_TRUE(NearColour(got, p.colour, p.tolerance))
        << "at " << p.x << "," << p.y << ": " << std::hex << got << " wanted " << p.colour;
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, HighlightDraw, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HighlightPalette, SlotColoursAndAThirdFarFromBoth) {
  const struct {
    const char* name;
    THighlightPalette palette;
    std::optional<uint32_t> slot1, slot2;
    THighlightColours want;
  } cases[] = {
      {"slot colours", THighlightPalette::Standard, kRed, kBlue, {kGrey, kRed, kBlue, kMagenta}},
      {"own pens take red and blue",
       THighlightPalette::Standard,
       std::nullopt,
       std::nullopt,
       {kGrey, kRed, kBlue, kMagenta}},
      {"magenta taken",
       THighlightPalette::Standard,
       0xFFFF00FF,
       kBlue,
       {kGrey, 0xFFFF00FF, kBlue, 0xFF00A000}},
      {"violet and green taken",
       THighlightPalette::Standard,
       0xFFEE82EE,
       0xFF008000,
       {kGrey, 0xFFEE82EE, 0xFF008000, 0xFFFF8000}},
      {"colour-blind safe",
       THighlightPalette::ColourBlindSafe,
       kRed,
       kBlue,
       {kGrey, 0xFFE69F00, 0xFF0072B2, 0xFF000000}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HighlightColours(c.palette, c.slot1, c.slot2), c.want) << c.name;
  }
}

// Outlines: one per change, in its class's colour, at least a minimum size
// on screen however small the change; the current one thicker.
TEST(ChangeOutlines, EveryChangeOutlinedAndTheCurrentOneEmphasised) {
  Sketch o = Base(), n = Base();
  o.lines.push_back(MakeLine(40.5, 150.5, 40.6, 150.5));  // a tenth of a pixel
  n.lines.push_back(MakeLine(120.5, 60.5, 170.5, 60.5));
  const HighlightPair pair(o, n);
  ASSERT_EQ(pair.result.changes.size(), 2u);
  const TViewState& v = pair.session->View;
  QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
  for (const int current : {-1, 1, 2}) {
    SCOPED_TRACE(current);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintChangeOutlines(p, v, pair.result, kColours, current);
    p.end();
    for (const TChange& c : pair.result.changes) {
      const QRectF r = ChangeOutlineRect(v, pair.result, c);
      EXPECT_GE(r.width(), 16);
      EXPECT_GE(r.height(), 16);
      EXPECT_LE(r.width(), c.cls == TChangeClass::Removed ? 30 : 70);
      const uint32_t want = c.cls == TChangeClass::Removed ? kRed : kBlue;
      // The middle of the bottom side, and the pixel below it: only the
      // current outline is that thick.
      const int x = static_cast<int>(r.center().x()), y = static_cast<int>(r.bottom());
      EXPECT_EQ(img.pixel(x, y), want);
      EXPECT_EQ(img.pixel(x, y + 1) == want, c.id == current);
      EXPECT_EQ(img.pixel(static_cast<int>(r.center().x()), static_cast<int>(r.center().y())),
                0xFFFFFFFFu);
    }
  }
}

// Both sides of a change over the layers: a moved line outlined at its old
// place in the removed colour and at its new one in the added colour, an
// arrow between; a changed string's new text beside the old, in the added
// colour, and nothing of it over the old.
TEST(ChangeOutlines, BothSidesOfAChangeShow) {
  const auto outlined = [](const HighlightPair& pair) {
    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintChangeOutlines(p, pair.session->View, pair.result, kColours);
    return img;
  };
  const auto rowsOf = [](const QImage& img, int x, uint32_t colour) {
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y) {
      if (img.pixel(x, y) == colour) rows.push_back(y);
    }
    return rows;
  };
  {
    Sketch o = Base(), n = Base();
    o.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5));  // row 149.5
    n.lines.push_back(MakeLine(20.5, 80.5, 80.5, 80.5));  // row 119.5
    const QImage img = outlined(HighlightPair(o, n));
    const std::vector<int> red = rowsOf(img, 30, kRed), blue = rowsOf(img, 30, kBlue);
    ASSERT_FALSE(red.empty());
    ASSERT_FALSE(blue.empty());
    EXPECT_LT(red.front(), 149);
    EXPECT_GT(red.back(), 150);
    EXPECT_LT(blue.front(), 119);
    EXPECT_GT(blue.back(), 120);
    EXPECT_LT(blue.back(), red.front());
    // The arrow between the two, along the line's middle.
    const QRgb arrow = Darkest(img, 50.5, 65.5, 1.5);
    EXPECT_TRUE(qRed(arrow) > 200 && qBlue(arrow) > 200 && qGreen(arrow) < 160)
        << std::hex << arrow;
  }
  {
    Sketch o = Base(), n = Base();
    o.texts = {MakeText(20, 50, u"AB", 20)};
    n.texts = {MakeText(20, 50, u"AC", 20)};
    const HighlightPair pair(o, n);
    ASSERT_EQ(pair.result.changes.size(), 1u);
    // The old string's base line, its letters 20 mm tall above it.
    const TDrawBox old = pair.result.changes[0].items[0].oldBox;
    const QImage img = outlined(pair);
    const auto blueIn = [&](double x0, double x1) {
      int n = 0;
      for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
        for (int y = 200 - static_cast<int>(old.DrawYmin + 20); y < 200 - old.DrawYmin; ++y) {
          n += qBlue(img.pixel(x, y)) > 200 && qRed(img.pixel(x, y)) < 100;
        }
      }
      return n;
    };
    EXPECT_EQ(blueIn(old.DrawXmin + 1, old.DrawXmax - 1), 0);
    EXPECT_GT(blueIn(old.DrawXmax + 14, old.DrawXmax + 60), 20);
  }
}

// Outlines on the same place: whichever change is current shows on top,
// wherever it is in the list.
TEST(ChangeOutlines, TheCurrentOneIsDrawnOverTheOthers) {
  TCompareResult r;
  for (const auto& [id, cls] : {std::pair{1, TChangeClass::Removed}, {2, TChangeClass::Added}}) {
    TChange c;
    c.id = id;
    c.cls = cls;
    c.box = TDrawBox::Of(-50, -50, 50, 50);
    r.changes.push_back(c);
  }
  const TViewState v;
  const struct {
    int current;
    uint32_t want;
  } cases[] = {{1, kRed}, {2, kBlue}};
  for (const auto& c : cases) {
    QImage img(320, 240, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    PaintChangeOutlines(p, v, r, kColours, c.current);
    p.end();
    const QRectF edge = ChangeOutlineRect(v, r, r.changes[0]);
    EXPECT_EQ(img.pixel(static_cast<int>(edge.center().x()), static_cast<int>(edge.bottom())),
              c.want)
        << c.current;
  }
}

// A moved point: each side outlined around its own place (a point has no
// area, yet it is somewhere), the arrow from the old to the new, in the
// shapes the window and the page both paint.
TEST(ChangeOutlines, AMovedPointIsOutlinedWhereItWasAndWhereItIs) {
  TCompareResult r;
  TChange& c = r.changes.emplace_back();
  c.id = 1;
  c.cls = TChangeClass::Moved;
  TChangedItem& item = c.items.emplace_back();
  item.hasOld = item.hasNew = true;
  item.oldBox = TDrawBox::Of(-100, -50, -100, -50);
  item.newBox = TDrawBox::Of(60, 40, 60, 40);
  c.box = TDrawBox::Of(-100, -50, 60, 40);
  const TViewState v;  // -160..160 x -120..120 mm at one pixel per mm
  const std::vector<ChangeOutlineShape> shapes = ChangeOutlineShapes(v, r, kColours);
  ASSERT_EQ(shapes.size(), 1u);
  const ChangeOutlineShape& s = shapes[0];
  ASSERT_TRUE(s.from.has_value());
  const auto centre = [](const PixelRect& p) {
    return std::pair{(p.left + p.right) / 2, (p.top + p.bottom) / 2};
  };
  EXPECT_EQ(centre(*s.from), (std::pair{60.0, 170.0}));
  EXPECT_EQ(centre(s.shown), (std::pair{220.0, 80.0}));
  EXPECT_EQ(s.fromColour, kRed);
  EXPECT_EQ(s.shownColour, kBlue);
  ASSERT_EQ(s.arrow.size(), 3u);  // the shaft and the two strokes of its head
  EXPECT_GT(s.arrow[0].x2, s.arrow[0].x1);
  EXPECT_LT(s.arrow[0].y2, s.arrow[0].y1);
}

}  // namespace
}  // namespace quenlo
