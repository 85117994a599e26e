#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>

#include "jww/DrawIndex.h"
#include "jww/DrawingExtents.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "paint/PaintDrawing.h"
#include "support/EngineFixture.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

using test::MakeAttr;
using test::MakeLine;

// Drawing through the index hands the canvas exactly what a full walk does,
// call for call, at every view.
class DrawIndexTest : public EngineTest {
 protected:
  TDrawIndex index;

  DrawIndexTest() {
    att.SetDisplayMode(true);
    att.SetDispHojo(1);
  }

  // Both ways through the view (xmin, ymin) at scale, 400 x 300 pixels.
  void ExpectSameCalls(const TJwwData& doc, double xmin, double ymin, double scale) {
    SCOPED_TRACE(std::to_string(xmin) + "," + std::to_string(ymin) + " x" + std::to_string(scale));
    SetView(xmin, ymin, scale, 400, 300);
    const std::string plain = Draw(doc, false);
    EXPECT_EQ(Draw(doc, true), plain);
  }

  std::string Draw(const TJwwData& doc, bool skip) {
    canvas.Reset();
    dc.SkipOffscreen = skip;
    dc.WorkDone = 0;
    PaintDrawing(doc, g, &index);
    return canvas.Dump();
  }
};

// Appends to a list that keeps its own count.
template <typename T>
void Push(std::vector<T>& v, int32_t& n, const T& e) {
  v.push_back(e);
  n = static_cast<int32_t>(v.size());
}

// Short strokes scattered over 1000 x 1000 mm, with thick pens, huge and
// damaged entries among them.
void Scatter(TJwwData& d, int n) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> pos(0, 1000), len(-8, 8), rad(0.5, 20);
  for (int i = 0; i < n; ++i) {
    const double x = pos(rng), y = pos(rng);
    switch (i % 10) {
      case 0: {
        TEntJwwEnko e;
        e.att = MakeAttr(1, 2);
        e.start_x = x;
        e.start_y = y;
        e.dHankei = rad(rng);
        e.dHenpeiRitsu = i % 20 == 0 ? 2.5 : 1;
        e.radKatamukiKaku = 0.3;
        e.radEnkoKaku = 2;
        d.entities.enko.push_back(e);
        break;
      }
      case 1: {
        TEntJwwSolid s;
        s.att = MakeAttr(1, 3);
        s.start_x = x;
        s.start_y = y;
        s.end_x = x + 4;
        s.end_y = y;
        s.DPoint2_x = x + 4;
        s.DPoint2_y = y + 3;
        s.DPoint3_x = x;
        s.DPoint3_y = y + 3;
        d.entities.solid.push_back(s);
        break;
      }
      default: {
        TEntJwwLine l = MakeLine(x, y, x + len(rng), y + len(rng), 1 + i % 8);
        if (i % 97 == 0) l.att.nPenWidth = 500;  // 5 mm: wide at any zoom
        d.entities.line.push_back(l);
      }
    }
  }
  d.entities.line.push_back(MakeLine(-5000, 500, 6000, 520));  // spans everything
  d.entities.line.push_back(MakeLine(NAN, 1, 2, 3));
  TEntJwwTen t;
  t.att = MakeAttr();
  t.start_x = 300;
  t.start_y = 300;
  t.dBairitsu = 1;
  d.entities.ten.push_back(t);  // not indexed: always walked
}

TEST_F(DrawIndexTest, SameCallsAsAFullWalk) {
  TJwwData doc;
  Scatter(doc, 6000);
  index.Build(doc);
  ASSERT_TRUE(index.Built());
  TDrawSelection sel;
  ASSERT_TRUE(index.Query(TDrawBox::Of(100, 100, 140, 130), sel));
  EXPECT_LT(sel.line.size() + sel.enko.size() + sel.solid.size(), 200u) << "the index narrows";

  for (const bool display : {true, false}) {
    att.SetDisplayMode(display);
    ExpectSameCalls(doc, 0, 0, 0.3);      // the whole drawing
    ExpectSameCalls(doc, 5000, 5000, 1);  // nothing there
    ExpectSameCalls(doc, 495, 505, 40);   // deep inside, where the long line runs
    for (int k = 0; k < 9; ++k) ExpectSameCalls(doc, 100 * k, 111 * k, 2 + k);
  }
}

// Found by fuzzing: extents near the ends of the double range made grid
// sides and cells beyond any int (undefined conversions). The index still
// builds and draws what a full walk draws.
TEST_F(DrawIndexTest, ExtentsAtTheEndsOfTheDoubleRange) {
  const struct {
    const char* name;
    TEntJwwLine a, b;
  } cases[] = {
      {"width beyond the double range", MakeLine(-1e308, 0, -1e308, 1), MakeLine(1e308, 0, 1e308, 1)},
      {"wide and flat", MakeLine(-1e300, 500, 1e300, 500), MakeLine(0, 500, 1, 500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJwwData doc;
    Scatter(doc, 6000);
    doc.entities.line.push_back(c.a);
    doc.entities.line.push_back(c.b);
    index.Build(doc);
    ExpectSameCalls(doc, 0, 0, 0.3);
    ExpectSameCalls(doc, 495, 495, 40);
  }
}

TEST_F(DrawIndexTest, EveryFixtureDrawsTheSameThroughItsIndex) {
  const auto files = test::FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no fixtures";
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    TJwwData doc;
    ReadJwwFile(doc, f.u16string());
    index.Build(doc, 1);
    const TDrawBox all = DrawingExtents(doc, TDrawBox::Of(0, 0, 1, 1));
    const double w = all.DrawXmax - all.DrawXmin, h = all.DrawYmax - all.DrawYmin;
    for (int k = 0; k < 4; ++k) {
      const double scale = 400 / std::max(w, 1.0) * (2 << k);
      ExpectSameCalls(doc, all.DrawXmin + w * 0.2 * k, all.DrawYmin + h * 0.15 * k, scale);
    }
  }
}

// Inserts whose definition lies wholly off screen are passed over; one
// holding a text (which may reach past its points) never is.
TEST_F(DrawIndexTest, InsertsOffScreenArePassedOverWithTheSameCalls) {
  TJwwData doc;
  TEntJwwBlockDef strokes;
  for (int i = 0; i < 10; ++i) strokes.entities.line.push_back(MakeLine(i, 0, i + 5, 8));
  TEntJwwEnko arc;
  arc.att = MakeAttr();
  arc.start_x = 5;
  arc.start_y = 5;
  arc.dHankei = 6;
  arc.dHenpeiRitsu = 2;
  arc.radEnkoKaku = 3;
  strokes.entities.enko.push_back(arc);
  TEntJwwBlockDef labelled = strokes;
  TEntJwwMoji text;
  text.att = MakeAttr();
  text.str = u"A";
  labelled.entities.moji.push_back(text);
  Push(doc.EntBlockDef, doc.EntBlockDefN, strokes);
  Push(doc.EntBlockDef, doc.EntBlockDefN, labelled);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> pos(0, 1000), turn(-3, 3), scale(-2, 2);
  for (int i = 0; i < 400; ++i) {
    TEntJwwBlockTree n;
    n.att = MakeAttr();
    n.defno = i % 2;
    n.x = pos(rng);
    n.y = pos(rng);
    const double a = turn(rng), s = scale(rng);
    n.r1 = s * std::cos(a);
    n.r2 = -s * std::sin(a);
    n.r3 = s * std::sin(a);
    n.r4 = s * std::cos(a);
    Push(doc.EntBlockTree, doc.EntBlockTreeN, n);
  }
  index.Build(doc);
  for (int k = 0; k < 6; ++k) ExpectSameCalls(doc, 150 * k, 120 * k, 3 + k);
  ExpectSameCalls(doc, 5000, 5000, 1);
  // Passed over: of the 200 stroke-only inserts (11 entities each) nearly
  // all lie off this small view; the 200 labelled ones are all walked.
  SetView(0, 0, 4, 400, 300);
  Draw(doc, true);
  const int64_t walked = dc.WorkDone;
  Draw(doc, false);
  EXPECT_LT(walked + 180 * 11, dc.WorkDone);
}

}  // namespace
}  // namespace quenlo
