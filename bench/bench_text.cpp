// A drawing of 10,000 texts of 10 characters, Japanese and Latin mixed,
// redrawn at 1920 x 1080 (target: at most 250 ms), beside QPainter replays of
// the very glyphs the engine produced, captured once on the recording canvas.
// Run from a release tree.
//
//   BM_TextRedraw          the drawing through TGraph and QtCanvas
//   BM_TextReplayGlyphs    each glyph drawn by QPainter::drawText under its
//                          own transform (what a canvas without runs does)
//   BM_TextReplayStrings   each text drawn as one QPainter::drawText string
//                          at its first glyph's transform: the floor

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "jww/JwwUnit.h"
#include "paint/PaintDrawing.h"
#include "qt/QtCanvas.h"
#include "qt/QtGlyphCache.h"
#include "render/GraUnit.h"
#include "support/RecordingCanvas.h"

namespace quenlo {
namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr int kCols = 100;
constexpr int kRows = 100;

// Fonts need a GUI application: one for the length of a benchmark.
class GuiApp {
 public:
  GuiApp() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "bench_text";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

// 100 x 100 texts over a view of 480 x 270 mm at 4 px/mm, 3 mm high.
struct TextDrawing {
  TJwwData doc;
  TDrawContext dc;

  TextDrawing() {
    const std::u16string samples[] = {u"居室１ LDK 12", u"寝室A-2 洋室", u"W1800xD600",
                                      u"和室 6帖 押入", u"EV ホール 3F"};
    doc.EntLgrp.resize(16);
    for (TEntJwwLayerGroup& g : doc.EntLgrp) g.adScale = 1;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        TEntJwwMoji m;
        m.att.nPenColor = static_cast<uint16_t>(1 + (r + c) % 8);
        m.start_x = 2 + c * 4.8;
        m.start_y = 2 + r * 2.68;
        m.end_x = m.start_x + 10;
        m.end_y = m.start_y;
        m.dSizeX = 2.5;
        m.dSizeY = 3;
        m.dKankaku = 0.2;
        m.strFontName = u"ＭＳ ゴシック";
        m.str = samples[(r * kCols + c) % 5].substr(0, 10);
        doc.entities.moji.push_back(m);
      }
    }
    doc.Enthd.n1 = doc.entities.moji.size();
    dc.View = TViewState{0, 0, kW / 4.0, kH / 4.0, 4, kW, kH};
    dc.Att.SetDisplayMode(true);
  }
};

void BM_TextRedraw(benchmark::State& state) {
  GuiApp gui;
  TextDrawing d;
  for (auto _ : state) {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    QtCanvas canvas(img);
    TGraph g(canvas, d.dc);
    canvas.BeginScene();
    g.GCls(0xFFFFFFFF);
    PaintDrawing(d.doc, g);
    canvas.EndScene();
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["texts"] = d.doc.entities.moji.size();
}

std::vector<CanvasCall> CaptureRuns() {
  TextDrawing d;
  RecordingCanvas canvas(kW, kH);
  TGraph g(canvas, d.dc);
  PaintDrawing(d.doc, g);
  std::vector<CanvasCall> runs;
  for (const CanvasCall& c : canvas.calls) {
    if (c.kind == CallKind::GlyphRun) runs.push_back(c);
  }
  return runs;
}

QTransform ToQt(const CanvasMatrix& m) {
  return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
}

void BM_TextReplay(benchmark::State& state, bool perGlyph) {
  GuiApp gui;
  const std::vector<CanvasCall> runs = CaptureRuns();
  size_t glyphs = 0;
  for (const CanvasCall& c : runs) glyphs += c.glyphs.size();
  std::vector<QString> strings;
  for (const CanvasCall& c : runs) strings.push_back(QString::fromStdU16String(c.text));
  // One font for all: the replay does not even look fonts up.
  const QFont font = QtFontOf(runs.front().font, 96);
  for (auto _ : state) {
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    for (size_t i = 0; i < runs.size(); ++i) {
      const CanvasCall& c = runs[i];
      p.setPen(QColor::fromRgba(c.color));
      if (perGlyph) {
        for (const CanvasGlyph& g : c.glyphs) {
          p.setTransform(ToQt(g.m));
          const QChar ch(g.ch);
          p.drawText(QRectF(QPointF(g.cell.left, g.cell.top), QPointF(g.cell.right, g.cell.bottom)),
                     Qt::AlignCenter | Qt::TextDontClip, QString(&ch, 1));
        }
      } else {
        const CanvasGlyph& g = c.glyphs.front();
        p.setTransform(ToQt(g.m));
        p.drawText(QPointF(g.cell.left, g.cell.bottom), strings[i]);
      }
    }
    p.end();
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["glyphs"] = static_cast<double>(glyphs);
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("BM_TextRedraw", BM_TextRedraw)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_TextReplayGlyphs", BM_TextReplay, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_TextReplayStrings", BM_TextReplay, false)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace quenlo
