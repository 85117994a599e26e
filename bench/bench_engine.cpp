// The engine's stroke path through the Qt canvas: short visible segments
// (what a dense drawing costs) and segments wholly outside the view (what
// a deep zoom costs). Run from a release tree.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <random>
#include <vector>

#include "attributes/UnitGraAtt.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"

namespace quenlo {
namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

struct Seg {
  double x1, y1, x2, y2;
};

// The window spans 0..1920 by 0..1080 at scale 1, the same size as the screen.
void FullHdView(TViewState& v) {
  v.ScrW = kW;
  v.ScrH = kH;
  v.WinScale = 1;
  v.WinXmin = 0;
  v.WinYmin = 0;
  v.WinXmax = kW;
  v.WinYmax = kH;
}

// Seed 7 gives every run the same segments; each second end is within 20 units of the first on
// each axis.
std::vector<Seg> Segments(size_t n, bool visible) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> x(visible ? 10 : kW + 10, visible ? kW - 30 : 3 * kW);
  std::uniform_real_distribution<double> y(10, kH - 30);
  std::uniform_real_distribution<double> d(-20, 20);
  std::vector<Seg> out(n);
  for (Seg& s : out) {
    s.x1 = x(rng);
    s.y1 = y(rng);
    s.x2 = s.x1 + d(rng);
    s.y2 = s.y1 + d(rng);
  }
  return out;
}

void Run(benchmark::State& state, bool visible) {
  const size_t n = static_cast<size_t>(state.range(0));
  TDrawContext dc;
  FullHdView(dc.View);
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  QtCanvas canvas(image);
  TGraph g(canvas, dc);
  // The clear, BeginScene and the single GLPenSet happen before the timed loop, so only GLLine
  // calls are timed.
  g.GCls(0xFFFFFFFF);
  canvas.BeginScene();
  g.GLPenSet(0, 1, 1, 0);
  const std::vector<Seg> segs = Segments(n, visible);
  for (auto _ : state) {
    int32_t sum = 0;
    // The return values are summed into a value passed to DoNotOptimize, so the calls cannot be
    // dropped.
    for (const Seg& s : segs) sum += g.GLLine(s.x1, s.y1, s.x2, s.y2);
    benchmark::DoNotOptimize(sum);
  }
  // EndScene runs after the timed loop, so its cost is not in the figures.
  canvas.EndScene();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

void BM_GLLineVisibleShortSegments(benchmark::State& state) { Run(state, true); }
void BM_GLLineOutsideView(benchmark::State& state) { Run(state, false); }

// The argument is the number of segments per iteration; items processed are iterations times that
// count.
BENCHMARK(BM_GLLineVisibleShortSegments)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLLineOutsideView)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quenlo
