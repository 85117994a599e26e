// Pairs of small drawings written through the file format, each showing one
// kind of change (or one kind of sameness), and what the comparison makes of
// them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "compare/Compare.h"
#include "compare/Sketch.h"

namespace quenlo {
namespace {

using namespace test;
constexpr double kPi = std::numbers::pi;

// A room, a triangle far from it, a door swing, a column, a name, a
// dimension, a point, and two inserts of a window block.
Sketch Base() {
  Sketch s;
  s.lines = {MakeLine(0, 0, 100, 0),           MakeLine(100, 0, 100, 80),
             MakeLine(100, 80, 0, 80),         MakeLine(0, 80, 0, 0),
             MakeLine(1000, 1000, 1010, 1000), MakeLine(1010, 1000, 1010, 1010),
             MakeLine(1010, 1010, 1000, 1000)};
  // arcs[1] is the full circle whose start angle the FullCircleStartIgnored case changes.
  s.arcs = {MakeArc(20, 0, 10, 0, kPi / 2), MakeArc(50, 40, 5, 0, 2 * kPi, true)};
  TEntJwwTen p;
  p.att = MakeAttr();
  p.start_x = 15;
  p.start_y = 5;
  p.dBairitsu = 1;
  s.points = {p};
  s.texts = {MakeText(40, 60, u"事務室")};
  s.dims = {MakeDimension(0, 100, -10, u"100")};
  s.solids = {MakeSolid(90, 70, 5)};
  // Both inserts refer to number 1, the window definition set up below.
  s.inserts = {MakeInsert(1, 0, 500), MakeInsert(1, 300, 500)};
  SketchDef w;
  w.head.nNumber = 1;
  w.head.strName = u"窓A";
  w.lines = {MakeLine(0, 0, 20, 0), MakeLine(20, 0, 20, 5)};
  w.texts = {MakeText(0, 6, u"W1")};
  s.defs = {w};
  return s;
}
// 7 lines, 2 arcs, 1 point, 1 text, 1 dimension, 1 solid and 2 inserts make 15.
constexpr size_t kBaseItems =
    15;  // entities and inserts; the block's contents stand behind its inserts

// Moves the ends, corners, centres and base points of top-level items only. Definitions are
// untouched, so block contents follow their inserts, and arcs keep their radius and angles.
void Shift(Sketch& s, double dx, double dy) {
  auto move = [&](double& x, double& y) {
    x += dx;
    y += dy;
  };
  for (auto& l : s.lines) move(l.start_x, l.start_y), move(l.end_x, l.end_y);
  for (auto& a : s.arcs) move(a.start_x, a.start_y);
  for (auto& p : s.points) move(p.start_x, p.start_y);
  for (auto& t : s.texts) move(t.start_x, t.start_y), move(t.end_x, t.end_y);
  for (auto& d : s.dims) {
    move(d.Sen.start_x, d.Sen.start_y), move(d.Sen.end_x, d.Sen.end_y);
    move(d.Moji.start_x, d.Moji.start_y), move(d.Moji.end_x, d.Moji.end_y);
  }
  for (auto& o : s.solids) {
    move(o.start_x, o.start_y), move(o.end_x, o.end_y);
    move(o.DPoint2_x, o.DPoint2_y), move(o.DPoint3_x, o.DPoint3_y);
  }
  for (auto& b : s.inserts) move(b.DPKijunTen_x, b.DPKijunTen_y);
}

// The defaults describe an unaltered Base pair, so each case names only the counts its edit
// changes.
struct Expect {
  size_t unchanged = kBaseItems, removed = 0, added = 0, moved = 0, attributes = 0, text = 0,
         modified = 0;
};

// The tolerance goes into the comparison options; offset, dx and dy are the whole-drawing shift
// the result must report.
struct Case {
  const char* name;
  std::function<void(Sketch& oldS, Sketch& newS)> edit;
  Expect counts;
  std::vector<std::string> descriptions;  // of the changes, in their order
  double tolerance = 0.01;
  bool offset = false;
  double dx = 0, dy = 0;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Identical", [](Sketch&, Sketch&) {}, {}, {}},
    {"EntityOrderIgnored",
     [](Sketch&, Sketch& n) {
       // Reversing the top-level lists and a definition's contents must still compare as
       // identical.
       std::reverse(n.lines.begin(), n.lines.end());
       std::reverse(n.arcs.begin(), n.arcs.end());
       std::reverse(n.inserts.begin(), n.inserts.end());
       std::reverse(n.defs[0].lines.begin(), n.defs[0].lines.end());
     },
     {},
     {}},
    {"ReversedLineEqual",
     [](Sketch&, Sketch& n) {
       // Swapping a line's ends leaves the same segment.
       auto& l = n.lines[0];
       std::swap(l.start_x, l.end_x), std::swap(l.start_y, l.end_y);
     },
     {},
     {}},
    {"FullCircleStartIgnored", [](Sketch&, Sketch& n) { n.arcs[1].radKaishiKaku = 1.0; }, {}, {}},
    {"ArcSweptBackEqual",
     [](Sketch&, Sketch& n) {
       // Starting at a quarter turn and sweeping back a quarter turn covers the same arc as 0 to
       // π/2.
       n.arcs[0].radKaishiKaku = kPi / 2;
       n.arcs[0].radEnkoKaku = -kPi / 2;
     },
     {},
     {}},
    {"SolidCornersFromAnotherStartEqual",
     [](Sketch&, Sketch& n) {
       auto& o = n.solids[0];
       // The old corners are copied first because the assignments below overwrite them in turn.
       const TEntJwwSolid c = o;
       // corners 3, 2, 1, 0: the outline the other way round from corner 3
       o.start_x = c.DPoint3_x, o.start_y = c.DPoint3_y;
       o.end_x = c.DPoint2_x, o.end_y = c.DPoint2_y;
       o.DPoint2_x = c.end_x, o.DPoint2_y = c.end_y;
       o.DPoint3_x = c.start_x, o.DPoint3_y = c.start_y;
     },
     {},
     {}},
    // Within the tolerance but across a quantisation step: the items meet
    // only in the comparison by tolerance, which must allow the same freedoms.
    {"ReversedLineNudgedAcrossAStep",
     [](Sketch&, Sketch& n) { n.lines[0] = MakeLine(100, 0.004, 0.006, 0); },
     {},
     {}},
    {"SolidFromAnotherCornerNudgedAcrossAStep",
     [](Sketch&, Sketch& n) {
       auto& o = n.solids[0];
       const TEntJwwSolid c = o;
       // Corners go 2, 3, 0, 1: the same cyclic order from another start, with corner 2 nudged by
       // 0.006, inside the 0.01 tolerance.
       o.start_x = c.DPoint2_x + 0.006, o.start_y = c.DPoint2_y;
       o.end_x = c.DPoint3_x, o.end_y = c.DPoint3_y;
       o.DPoint2_x = c.start_x, o.DPoint2_y = c.start_y;
       o.DPoint3_x = c.end_x, o.DPoint3_y = c.end_y;
     },
     {},
     {}},
    {"ArcSweptBackNudgedAcrossAStep",
     [](Sketch&, Sketch& n) {
       // The centre moves 0.006 on top of the arc being stated swept back.
       n.arcs[0].start_x += 0.006;
       n.arcs[0].radKaishiKaku = kPi / 2;
       n.arcs[0].radEnkoKaku = -kPi / 2;
     },
     {},
     {}},
    {"LineRemoved",
     [](Sketch&, Sketch& n) { n.lines.erase(n.lines.begin() + 1); },
     {.unchanged = kBaseItems - 1, .removed = 1},
     {"1 line removed"}},
    {"SolidAdded",
     [](Sketch&, Sketch& n) { n.solids.push_back(MakeSolid(10, 70, 5)); },
     {.added = 1},
     {"1 solid added"}},
    {"PointAndArcRemovedTogether",
     [](Sketch&, Sketch& n) {
       // Removals of two kinds form one change whose description names both.
       n.points.clear();
       n.arcs.erase(n.arcs.begin());
     },
     {.unchanged = kBaseItems - 2, .removed = 2},
     {"1 arc and 1 point removed"}},
    {"OneLineMoved",
     [](Sketch&, Sketch& n) { Shift(n, 0, 0), n.lines[2].start_x += 900, n.lines[2].end_x += 900; },
     {.unchanged = kBaseItems - 1, .moved = 1},
     {"1 line moved by (900, 0)"}},
    {"GroupMovedAsOne",
     [](Sketch&, Sketch& n) {
       for (size_t i = 4; i < 7; ++i) {
         auto& l = n.lines[i];
         l.start_x += 100, l.end_x += 100, l.start_y += 50, l.end_y += 50;
       }
     },
     {.unchanged = kBaseItems - 3, .moved = 3},
     {"3 lines moved by (100, 50)"}},
    {"LayerChanged",
     [](Sketch&, Sketch& n) { n.lines[1].att.nLayer = 2; },
     {.unchanged = kBaseItems - 1, .attributes = 1},
     {"line: layer 0-0 \u2192 0-2"}},
    {"PenColourAndWidthChanged",
     [](Sketch&, Sketch& n) {
       // Two attributes of one line are reported together in one change.
       n.lines[2].att.nPenColor = 3;
       n.lines[2].att.nPenWidth = 5;
     },
     {.unchanged = kBaseItems - 1, .attributes = 1},
     {"line: pen colour 1 \u2192 3, pen width 0 \u2192 5"}},
    {"TextChangedInPlace",
     [](Sketch&, Sketch& n) { n.texts[0] = MakeText(40, 60, u"応接会議室"); },
     {.unchanged = kBaseItems - 1, .text = 1},
     {"text 事務室 \u2192 応接会議室"}},
    {"DimensionValueChanged",
     [](Sketch&, Sketch& n) { n.dims[0].Moji.str = u"120"; },
     {.unchanged = kBaseItems - 1, .text = 1},
     {"dimension 100 \u2192 120"}},
    {"ThreeOnTopAgainstTwoIsOneRemoved",
     [](Sketch& o, Sketch& n) {
       o.lines.push_back(o.lines[0]);
       o.lines.push_back(o.lines[0]);
       n.lines.push_back(n.lines[0]);
     },
     {.unchanged = kBaseItems + 1, .removed = 1},
     {"1 line removed"}},
    {"ChangedDefinitionSeenAtEachInsert",
     [](Sketch&, Sketch& n) { n.defs[0].lines.push_back(MakeLine(0, 5, 20, 5)); },
     // both inserts, and the three old contents at each of them
     {.unchanged = kBaseItems + 6, .added = 2},
     {"block 窓A changed: 1 line added, used 2 times"}},
    {"NestedDefinitionChangeSeenThroughItsParent",
     [](Sketch& o, Sketch& n) {
       // Both sides get a frame block numbered 2, inserted once inside the window. Only the new
       // frame then gains a line, so the change is reported on the frame and counted at both
       // windows.
       for (Sketch* s : {&o, &n}) {
         SketchDef frame;
         frame.head.nNumber = 2;
         frame.head.strName = u"枠";
         frame.lines = {MakeLine(0, 0, 0, 10)};
         s->defs[0].inserts = {MakeInsert(2, 0, 10)};
         s->defs.push_back(frame);
       }
       n.defs[1].lines.push_back(MakeLine(0, 10, 5, 10));
     },
     // the window's three entities and its frame insert at each window, and
     // the frame's old line at each frame
     {.unchanged = kBaseItems + 8 + 2, .added = 2},
     {"block 枠 changed: 1 line added, used 2 times"}},
    {"DefinitionGoneWithItsInsertsIsNoDefinitionChange",
     [](Sketch&, Sketch& n) {
       // Each insert goes with its two lines and its text: 2 × 4 = 8 removed, leaving 15 − 2
       // unchanged.
       n.inserts.clear();
       n.defs.clear();
     },
     // each insert with what it drew
     {.unchanged = kBaseItems - 2, .removed = 8},
     {"2 lines, 1 text and 1 block removed", "2 lines, 1 text and 1 block removed"}},
    {"InsertMoved",
     [](Sketch&, Sketch& n) { n.inserts[1].DPKijunTen_x += 900; },
     {.unchanged = kBaseItems - 1, .moved = 1},
     {"block 窓A moved by (900, 0)"}},
    {"WholeDrawingOffset",
     [](Sketch&, Sketch& n) { Shift(n, 1000, -500); },
     {},
     {},
     0.01,
     true,
     1000,
     -500},
    {"OffsetAndOneTextChange",
     [](Sketch&, Sketch& n) {
       // The offset is still found though one text also changed, and that change is still
       // reported.
       n.texts[0].str = u"会議室";
       Shift(n, 1000, -500);
     },
     {.unchanged = kBaseItems - 1, .text = 1},
     {"text 事務室 \u2192 会議室"},
     0.01,
     true,
     1000,
     -500},
    {"DisplacedByTheToleranceIsEqual",
     [](Sketch&, Sketch& n) { n.lines[0].start_y += 0.01, n.lines[0].end_y += 0.01; },
     {},
     {}},
    {"DisplacedJustBeyondIsMoved",
     [](Sketch&, Sketch& n) { n.lines[0].start_y += 0.0125, n.lines[0].end_y += 0.0125; },
     {.unchanged = kBaseItems - 1, .moved = 1},
     {"1 line moved by (0, 0.0125)"}},
    {"WiderToleranceAbsorbs",
     [](Sketch&, Sketch& n) { n.lines[0].start_y += 0.4, n.lines[0].end_x -= 0.4; },
     {},
     {},
     0.5},
    {"ReshapedLineIsRemovedAndAdded",
     [](Sketch&, Sketch& n) { n.lines[0].end_y += 0.02; },
     {.unchanged = kBaseItems - 1, .removed = 1, .added = 1},
     {"1 line removed, 1 line added"}},
    {"LengthenedLineIsModifiedNotMoved",
     [](Sketch&, Sketch& n) { n.lines[0].end_x += 0.02; },
     {.unchanged = kBaseItems - 1, .modified = 1},
     {"1 line modified"}},
};

// Runs each entry of kCases as its own test.
class CompareCases : public ::testing::TestWithParam<Case> {};

TEST_P(CompareCases, ClassesCountsAndDescriptions) {
  const Case& c = GetParam();
  // Both sketches start from Base, so the edit alone makes the difference.
  Sketch o = Base(), n = Base();
  c.edit(o, n);
  // The comparison works on the drawings as read back, not on the sketches.
  const auto oldDoc = ReadSketch(o), newDoc = ReadSketch(n);
  const TCompareResult r = CompareDrawings(*oldDoc, *newDoc, {c.tolerance});

  const TCompareSummary& s = r.summary;
  EXPECT_EQ(s.unchanged, c.counts.unchanged);
  EXPECT_EQ(s.removed, c.counts.removed);
  EXPECT_EQ(s.added, c.counts.added);
  EXPECT_EQ(s.moved, c.counts.moved);
  EXPECT_EQ(s.attributes, c.counts.attributes);
  EXPECT_EQ(s.text, c.counts.text);
  EXPECT_EQ(s.modified, c.counts.modified);
  // A found offset must agree with the case to 1e-9 on each axis; without one, dx and dy go
  // unchecked.
  EXPECT_EQ(r.offset, c.offset);
  if (c.offset) {
    EXPECT_NEAR(r.dx, c.dx, 1e-9);
    EXPECT_NEAR(r.dy, c.dy, 1e-9);
  }
  std::vector<std::string> got;
  for (const TChange& ch : r.changes) got.push_back(ch.description);
  // Descriptions must match in number and in order.
  EXPECT_EQ(got, c.descriptions);
  // Same() must be false when only an offset was found, as in WholeDrawingOffset.
  EXPECT_EQ(r.Same(), c.descriptions.empty() && !c.offset);
}

// Each case's name becomes the test name, so names must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, CompareCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenlo
