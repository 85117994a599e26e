// Large drawings at 1920 x 1080: generated site plans of 10k, 100k and 1M
// entities (and their revisions, for the overlaid pair), and a block-heavy
// drawing (1,000 definitions of 100 lines inserted 10,000 times). Run from a
// release tree.
//
//   BM_Load/<n>            read from bytes, block tree, spatial index
//   BM_Fit/<n>/<layers>     one slot, or both overlaid, fitted
//   BM_Zoom/<n>            one slot, a view of 1/64 of the sheet
//   BM_Empty/<n>           one slot, a view with nothing in it
//   BM_Pan/<n>             the zoomed view moved by a tenth, redrawn
//   BM_Replay/<n>          the fit's primitives replayed on a QPainter,
//                          consecutive strokes of one pen in one call (the limit)
//
// Targets: the 1M pair fitted within 1 s and within 1.5 x its replay; a
// zoomed view within 50 ms; an empty view within 10 ms; memory at most 4 x
// the file per document (counter doc_MB beside file_MB).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <map>
#include <memory>
#include <string>

#include "jww/BlockTree.h"
#include "jww/DrawIndex.h"
#include "jww/DrawingExtents.h"
#include "jww/EntityWalk.h"
#include "jww/JwwLayers.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "paint/PaintDrawing.h"
#include "render/GraUnit.h"
#include "support/JwwBuilder.h"
#include "support/RecordingCanvas.h"
#include "support/SyntheticDrawing.h"
#include "viewer/Composition.h"
#include "viewer/ImageMemory.h"
#include "viewer/Session.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr size_t kBlockHeavy = 0;  // the size key of the block-heavy drawing

// What a document's entity lists and index hold, in MB (texts' strings
// counted by their length).
double DocumentMb(const TJwwData& d) {
  const EntityLists& l = d.entities;
  double bytes = 0;
  const auto add = [&](const auto& v) {
    bytes += static_cast<double>(v.capacity() * sizeof(v[0]));
  };
  add(l.line), add(l.enko), add(l.ten), add(l.moji), add(l.sunpo), add(l.solid), add(l.block);
  for (const TEntJwwMoji& m : d.entities.moji) bytes += 2.0 * (m.str.size() + m.strFontName.size());
  for (const TEntJwwBlockDef& def : d.EntBlockDef)
    bytes += def.entities.line.capacity() * sizeof(TEntJwwLine);
  add(d.EntBlockTree);
  return bytes / 1e6;
}

// 1,000 definitions of 100 short lines each, inserted 10,000 times over the sheet.
void MakeBlockHeavy(TJwwData& d) {
  test::MakeSyntheticDrawing(d, 0);
  for (uint32_t k = 0; k < 1000; ++k) {
    TEntJwwBlockDef def;
    def.nNumber = k + 1;
    def.strName = u"B" + std::u16string(1, static_cast<char16_t>(u'0' + k % 10));
    for (int i = 0; i < 100; ++i) {
      def.entities.line.push_back(test::MakeLine(i * 50.0, (i % 7) * 40.0, i * 50.0 + 300,
                                                 (i % 5) * 60.0, static_cast<uint16_t>(1 + i % 8)));
    }
    d.EntBlockDef.push_back(std::move(def));
  }
  d.EntBlockDefN = 1000;
  for (int i = 0; i < 10000; ++i) {
    TEntJwwBlock b;
    b.att = test::MakeAttr();
    b.nNumber = static_cast<uint32_t>(1 + (i * 7919) % 1000);
    b.DPKijunTen_x = (i % 100) * 8000.0 + 10000;
    b.DPKijunTen_y = (i / 100) * 5600.0 + 10000;
    b.dBairitsuX = b.dBairitsuY = 1;
    d.entities.block.push_back(b);
  }
  d.Enthd.n1 = 10000;
  d.Enthd.n2 = 1000;
  BuildBlockTree(d);
}

// A session holding the drawing of size n in slot 1 and its revision in slot
// 2, fitted to slot 1, built once per size.
struct Scene {
  TSession session{kW, kH};
  std::vector<uint8_t> bytes;  // slot 1's drawing as a file
  double docMb = 0;

  explicit Scene(size_t n) {
    auto s1 = std::make_shared<TSlot>();
    if (n == kBlockHeavy) {
      MakeBlockHeavy(s1->Doc);
    } else {
      test::MakeSyntheticDrawing(s1->Doc, n);
    }
    auto s2 = std::make_shared<TSlot>();
    if (n == kBlockHeavy) {
      MakeBlockHeavy(s2->Doc);
    } else {
      test::MakeSyntheticDrawing(s2->Doc, n, 1, test::SyntheticRevision{});
    }
    if (n != kBlockHeavy) bytes = test::SyntheticDrawingBytes(s1->Doc);
    for (TSlot* s : {s1.get(), s2.get()}) {
      SetUpSlotAttributes(s->Att, 0);
      s->JwType = kJwwDrawingType;
      ApplyLayers(s->Doc, s->Att);
      s->DrawIndex.Build(s->Doc);
    }
    docMb = DocumentMb(s1->Doc);
    session.Draw = DrawingExtents(s1->Doc, session.Draw);
    session.Publish(1, std::move(s1));
    session.Publish(2, std::move(s2));
    ViewFit(session.View, session.Draw);
  }

  TViewState Zoomed(double shiftTenths = 0) const {
    TViewState v = session.View;
    ViewZoomAbout(v, kW / 2.0, kH / 2.0, 8);
    const double w = v.WinXmax - v.WinXmin;
    v.WinXmin += w * shiftTenths / 10;
    v.WinXmax += w * shiftTenths / 10;
    return v;
  }
};

Scene& SceneOf(size_t n) {
  static std::map<size_t, std::unique_ptr<Scene>> scenes;
  auto& s = scenes[n];
  if (!s) s = std::make_unique<Scene>(n);
  return *s;
}

void Counters(benchmark::State& state, const Scene& s) {
  state.counters["doc_MB"] = s.docMb;
  state.counters["file_MB"] = static_cast<double>(s.bytes.size()) / 1e6;
}

void BM_Load(benchmark::State& state, size_t n) {
  Scene& s = SceneOf(n);
  for (auto _ : state) {
    TJwwData d;
    ReadJwwBuffer(d, s.bytes.data(), s.bytes.size());
    TDrawIndex index;
    index.Build(d);
    benchmark::DoNotOptimize(index.Bytes());
    benchmark::DoNotOptimize(d.entities.line.size());
  }
  Counters(state, s);
}

void BM_Fit(benchmark::State& state, size_t n, int layers) {
  Scene& s = SceneOf(n);
  LayerDrawReport report;
  for (auto _ : state) {
    if (layers == 2) {
      RenderedLayers l = RenderLayers(s.session, 0xFFFF0000u, 0xFF0000FFu);
      benchmark::DoNotOptimize(l.image[1].constBits());
    } else {
      QImage img = RenderLayer(s.session.Slot(1), s.session.View, std::nullopt, &report);
      benchmark::DoNotOptimize(img.constBits());
    }
  }
  Counters(state, s);
  // How far below the paint bound a real drawing's fit stays.
  if (layers == 1) state.counters["painted_Mpx"] = report.painted / 1e6;
}

void BM_View(benchmark::State& state, size_t n, int which) {
  Scene& s = SceneOf(n);
  TViewState v = s.Zoomed();
  if (which == 1) {  // empty: far beyond the sheet
    v.WinXmin += 1e8;
    v.WinXmax += 1e8;
  }
  int step = 0;
  LayerDrawReport report;
  for (auto _ : state) {
    if (which == 2) v = s.Zoomed((++step % 2 == 0) ? 0 : 1);  // pan back and forth
    QImage img = RenderLayer(s.session.Slot(1), v, std::nullopt, &report);
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["painted_Mpx"] = report.painted / 1e6;
}

// The fit's primitives replayed straight into a QPainter, consecutive lines
// and polylines of one pen in one call.
void BM_Replay(benchmark::State& state, size_t n) {
  Scene& s = SceneOf(n);
  RecordingCanvas rec(kW, kH);
  {
    TDrawContext dc = DrawContextOf(s.session.Slot(1), s.session.View);
    TGraph g(rec, dc);
    PaintDrawing(s.session.Slot(1), g);
  }
  for (auto _ : state) {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    std::vector<QLineF> lines;
    uint32_t colour = 0;
    float width = -1;
    const auto flush = [&] {
      if (lines.empty()) return;
      p.setPen(QPen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
      p.drawLines(lines.data(), static_cast<int>(lines.size()));
      lines.clear();
    };
    for (const CanvasCall& c : rec.calls) {
      if (c.kind == CallKind::Line || c.kind == CallKind::Polyline) {
        if (c.color != colour || c.width != width) {
          flush();
          colour = c.color;
          width = c.width;
        }
        for (size_t i = 1; i < c.points.size(); ++i) {
          lines.emplace_back(c.points[i - 1].x, c.points[i - 1].y, c.points[i].x, c.points[i].y);
        }
        if (c.points.size() == 1)
          lines.emplace_back(c.points[0].x, c.points[0].y, c.points[0].x + 1, c.points[0].y);
      } else if (c.kind == CallKind::FillPolygon) {
        flush();
        QPolygonF poly;
        for (const CanvasPoint& pt : c.points) poly << QPointF(pt.x, pt.y);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(c.color));
        p.drawPolygon(poly);
        p.setBrush(Qt::NoBrush);
        width = -1;
      }
    }
    flush();
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["primitives"] = static_cast<double>(rec.calls.size());
}

const bool kRegistered = [] {
  KeepFreedImageMemory();  // as the window and quenlo-cli run
  static int argc = 1;
  static char name[] = "bench_scale";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  for (const size_t n : {size_t{10'000}, size_t{100'000}, size_t{1'000'000}, kBlockHeavy}) {
    const std::string tag = n == kBlockHeavy ? "blocks" : std::to_string(n);
    if (n != kBlockHeavy) {
      benchmark::RegisterBenchmark(("BM_Load/" + tag).c_str(), BM_Load, n)
          ->Unit(benchmark::kMillisecond);
    }
    for (const int layers : {1, 2}) {
      benchmark::RegisterBenchmark(("BM_Fit/" + tag + "/" + std::to_string(layers)).c_str(), BM_Fit,
                                   n, layers)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
    benchmark::RegisterBenchmark(("BM_Zoom/" + tag).c_str(), BM_View, n, 0)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Empty/" + tag).c_str(), BM_View, n, 1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Pan/" + tag).c_str(), BM_View, n, 2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Replay/" + tag).c_str(), BM_Replay, n)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace quenlo
