#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "paint/PaintDrawing.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"
#include "support/SyntheticDrawing.h"
#include "support/TestFiles.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 800, kH = 600;

// A layer drawn the fast way (the spatial index, screen-sized curves, lines
// of one pen in one call) or the plain way (every entity walked, every curve
// in its full 72 chords, every line alone).
QImage Draw(const TSlot& slot, const TViewState& view, bool fast) {
  QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
  {
    QtCanvas canvas(img, &slot.Images);
    canvas.SetLineBatch(fast);
    TDrawContext dc = DrawContextOf(slot, view);
    dc.SkipOffscreen = fast;
    if (!fast) dc.CurveTolerance = 0;
    TGraph g(canvas, dc);
    g.GCls(dc.Att.GetBackColor());
    PaintDrawing(slot, g);
  }
  return img;
}

// Pixels where some channel differs by more than antialiasing can explain.
double DifferingShare(const QImage& a, const QImage& b) {
  size_t differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])),
                              std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      if (d > 64) ++differ;
    }
  }
  return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
}

// The fitted view, four quarters at 4x, the middle at 16x and at 64x.
std::vector<TViewState> Views(const TSession& session, const TDrawBox& box) {
  std::vector<TViewState> out;
  TViewState fit = session.View;
  ViewFit(fit, box);
  out.push_back(fit);
  const double w = fit.WinXmax - fit.WinXmin, h = fit.WinYmax - fit.WinYmin;
  const auto zoom = [&](double fx, double fy, double k) {
    TViewState v = fit;
    const double cx = fit.WinXmin + fx * w, cy = fit.WinYmin + fy * h;
    ViewZoomBox(v, cx - w / (2 * k), cy - h / (2 * k), cx + w / (2 * k), cy + h / (2 * k));
    out.push_back(v);
  };
  for (const double fx : {0.25, 0.75}) {
    for (const double fy : {0.25, 0.75}) zoom(fx, fy, 4);
  }
  zoom(0.5, 0.5, 16);
  zoom(0.5, 0.5, 64);
  return out;
}

void ExpectFastDrawsAsPlain(const fs::path& file) {
  SCOPED_TRACE(file.filename().string());
  TSession session(kW, kH);
  ImportSwitches sw;
  ASSERT_FALSE(LoadRefused(LoadSlot(session, 1, file.u16string(), sw)));
  const TSlot& slot = session.Slot(1);
  int k = 0;
  for (const TViewState& v : Views(session, slot.Draw)) {
    SCOPED_TRACE("view " + std::to_string(k++));
    // Measured: at most 13 pixels of 480,000; curves 3 pixels off show as 500.
    EXPECT_LE(DifferingShare(Draw(slot, v, true), Draw(slot, v, false)), 1e-4);
  }
}

// A generated site plan dense enough to be indexed, as a file in folder.
fs::path WritePlan(const fs::path& folder) {
  TJwwData plan;
  test::MakeSyntheticDrawing(plan, 20000);
  const fs::path file = folder / "plan.jww";
  test::WriteFileBytes(file, test::SyntheticDrawingBytes(plan));
  return file;
}

// The plan loaded into slot 1 of a session.
struct LoadedPlan {
  LoadedPlan() {
    ImportSwitches sw;
    loaded = !LoadRefused(LoadSlot(session, 1, WritePlan(temp.path()).u16string(), sw));
  }
  const TSlot& Slot() const { return session.Slot(1); }

  test::TempFolder temp;
  TSession session{kW, kH};
  bool loaded = false;
};

// A load leaves the index to the first view that shows part of the
// drawing: fitted views (the most common, and all quenlo-cli draws by
// default) never pay for it.
TEST(FastDraw, TheIndexIsBuiltByTheFirstPartView) {
  const LoadedPlan plan;
  ASSERT_TRUE(plan.loaded);
  const TSlot& slot = plan.Slot();
  const std::vector<TViewState> views = Views(plan.session, slot.Draw);
  EXPECT_FALSE(slot.DrawIndex.Built());
  Draw(slot, views.front(), true);
  EXPECT_FALSE(slot.DrawIndex.Built());
  Draw(slot, views.back(), true);
  EXPECT_TRUE(slot.DrawIndex.Built());
  TDrawSelection part;
  const TViewState& v = views.back();
  EXPECT_TRUE(
      slot.DrawIndex.Query(TDrawBox::Of(v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax), part));
}

// A shared drawing is drawn by a worker and an export at once: the first
// part view builds the index once, whichever thread gets there first, and
// both draws see the whole of it.
TEST(FastDraw, TwoThreadsMeetingTheFirstPartViewDrawTheSame) {
  const LoadedPlan plan;
  ASSERT_TRUE(plan.loaded);
  const TSlot& slot = plan.Slot();
  const TViewState part = Views(plan.session, slot.Draw)[1];
  QImage other;
  std::thread worker([&] { other = Draw(slot, part, true); });
  const QImage mine = Draw(slot, part, true);
  worker.join();
  EXPECT_TRUE(slot.DrawIndex.Built());
  EXPECT_EQ(mine, other);
  EXPECT_EQ(mine, Draw(slot, part, true));
}

// The shortcuts of a fast redraw change nothing a user can see: every real
// drawing, and a generated site plan dense enough to be indexed, at several
// views, within antialiasing noise of the plain redraw.
TEST(FastDraw, LooksLikeThePlainDraw) {
  for (const fs::path& f : test::FixtureDrawings()) ExpectFastDrawsAsPlain(f);
  test::TempFolder temp;
  ExpectFastDrawsAsPlain(WritePlan(temp.path()));
}

}  // namespace
}  // namespace quenlo
