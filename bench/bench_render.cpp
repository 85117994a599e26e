// Whole drawings at 1920 x 1080, as the window draws them, against their
// limit: the very primitives the engine produced for the view, captured once
// on the recording canvas and replayed straight into a QPainter with nothing
// in between. Run from a release tree. Targets: a redraw of geometry within
// 100 ms per fixture, and at most 1.3 times its replay.
//
//   BM_LoadAndRender/<fixture>  load sequence, fit, one layer rendered
//   BM_Redraw/<fixture>         one layer rendered (the window's RedrawLayers work)
//   BM_Replay/<fixture>         the same primitives replayed on a QPainter
//   BM_Overlay/<old>+<new>      the window's whole redraw: both slots rendered
//                               side by side and composed (target: within 150 ms)
//   BM_OverlaySerial/<old>+<new> the same with the two slots drawn one after
//                               the other, for the ratio parallel / serial

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "attributes/UnitGraAtt.h"
#include "common/ShiftJis.h"
#include "jww/JwwUnit.h"
#include "paint/PaintDrawing.h"
#include "render/GraUnit.h"
#include "support/RecordingCanvas.h"
#include "support/TestFiles.h"
#include "viewer/Composition.h"
#include "viewer/ImageMemory.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 1920;
constexpr int kH = 1080;

// The window's state with one drawing loaded into slot 1 and fitted.
struct Loaded {
  std::unique_ptr<TSession> session;
  ImportSwitches sw;

  explicit Loaded(const fs::path& file)
      : session(std::make_unique<TSession>(kW, kH)) {
    LoadSlot(*session, 1, file.u16string(), sw);
    ViewFit(session->View, session->Slot(1).Draw);
  }
  const TSlot& Slot1() const { return session->Slot(1); }
};

void BM_LoadAndRender(benchmark::State& state, fs::path file) {
  TSession session(kW, kH);
  ImportSwitches sw;
  for (auto _ : state) {
    LoadSlot(session, 1, file.u16string(), sw);
    ViewFit(session.View, session.Slot(1).Draw);
    QImage layer = RenderLayer(session.Slot(1), session.View, std::nullopt);
    benchmark::DoNotOptimize(layer.constBits());
  }
}

void BM_Redraw(benchmark::State& state, fs::path file) {
  Loaded loaded(file);
  for (auto _ : state) {
    QImage layer = RenderLayer(loaded.Slot1(), loaded.session->View, std::nullopt);
    benchmark::DoNotOptimize(layer.constBits());
  }
}

// One captured primitive, already in QPainter's types.
struct Primitive {
  CallKind kind;
  QPen pen;
  QColor fill;
  QPolygonF points;
  QRectF rect;
};

std::vector<Primitive> Capture(const TSlot& slot, const TViewState& view) {
  RecordingCanvas canvas(kW, kH);
  {
    TDrawContext dc = DrawContextOf(slot, view);
    TGraph graph(canvas, dc);
    graph.GCls(dc.Att.GetBackColor());
    PaintDrawing(slot, graph);
  }
  std::vector<Primitive> out;
  for (const CanvasCall& c : canvas.calls) {
    Primitive p{
        c.kind,
        QPen(QColor::fromRgba(c.color), c.width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin),
        QColor::fromRgba(c.color),
        {},
        {}};
    for (const CanvasPoint& pt : c.points) p.points.append(QPointF(pt.x, pt.y));
    p.rect = QRectF(QPointF(c.rect.left, c.rect.top), QPointF(c.rect.right, c.rect.bottom));
    out.push_back(std::move(p));
  }
  return out;
}

void Replay(const std::vector<Primitive>& prims, QImage& img) {
  QPainter painter(&img);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QPen* pen = nullptr;
  for (const Primitive& p : prims) {
    switch (p.kind) {
      case CallKind::Clear:
        img.fill(p.fill);
        break;
      case CallKind::Line:
      case CallKind::Polyline:
      case CallKind::Ellipse:
      case CallKind::Rect:
        if (pen == nullptr || *pen != p.pen) {
          painter.setPen(p.pen);
          painter.setBrush(Qt::NoBrush);
          pen = &p.pen;
        }
        if (p.kind == CallKind::Line) {
          painter.drawLine(p.points[0], p.points[1]);
        } else if (p.kind == CallKind::Polyline) {
          painter.drawPolyline(p.points);
        } else if (p.kind == CallKind::Ellipse) {
          painter.drawEllipse(p.rect);
        } else {
          painter.drawRect(p.rect);
        }
        break;
      case CallKind::FillPolygon:
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.fill);
        pen = nullptr;
        painter.drawPolygon(p.points, Qt::OddEvenFill);
        break;
      default:
        break;
    }
  }
}

void BM_Replay(benchmark::State& state, fs::path file) {
  Loaded loaded(file);
  const std::vector<Primitive> prims = Capture(loaded.Slot1(), loaded.session->View);
  for (auto _ : state) {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    Replay(prims, img);
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["primitives"] = static_cast<double>(prims.size());
}

// Slot 1 fits the view, slot 2 keeps it, as in the window; each iteration is
// one RedrawLayers: two layers rendered, then composed with their opacities.
void BM_Overlay(benchmark::State& state, fs::path oldFile, fs::path newFile, bool parallel) {
  TSession session(kW, kH);
  ImportSwitches sw;
  LoadSlot(session, 1, oldFile.u16string(), sw);
  ViewFit(session.View, session.Slot(1).Draw);
  LoadSlot(session, 2, newFile.u16string(), sw);
  for (auto _ : state) {
    RenderedLayers layers;
    if (parallel) {
      layers = RenderLayers(session, 0xFFFF0000u, 0xFF0000FFu);
    } else {
      layers.image[0] = RenderLayer(session.Slot(1), session.View, 0xFFFF0000u);
      layers.image[1] = RenderLayer(session.Slot(2), session.View, 0xFF0000FFu);
    }
    QImage shown = ComposeLayers(layers.image[0], 0.5, layers.image[1], 0.5);
    benchmark::DoNotOptimize(shown.constBits());
  }
}

const bool kRegistered = [] {
  KeepFreedImageMemory();  // as the window and quenlo-cli run
  const std::vector<fs::path> files = test::FixtureDrawings();
  // The two largest revisions of one drawing in the fixture set.
  const fs::path dir = fs::path(QUENLO_FIXTURES_DIR) / "jww";
  if (fs::exists(dir / "Test6.jww") && fs::exists(dir / "Test7.jww")) {
    for (const bool parallel : {true, false}) {
      benchmark::RegisterBenchmark(
          parallel ? "BM_Overlay/Test6+Test7" : "BM_OverlaySerial/Test6+Test7", BM_Overlay,
          dir / "Test6.jww", dir / "Test7.jww", parallel)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  for (const fs::path& f : files) {
    const std::string name = f.stem().string();
    benchmark::RegisterBenchmark(("BM_LoadAndRender/" + name).c_str(), BM_LoadAndRender, f)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Redraw/" + name).c_str(), BM_Redraw, f)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Replay/" + name).c_str(), BM_Replay, f)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace quenlo
