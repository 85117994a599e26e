/*
 * Times ClipLine on two fixed sets of 4096 segments against a window from 0,0 to 1000,700:
 * segments wholly beyond one edge, and segments with one end inside. Each set is built once from a
 * seeded generator into a function-local static, so every run and repetition sees the same
 * segments. RunClip takes one segment per iteration, stepping through the set and wrapping back to
 * its start. It clips a copy, so the stored set is never changed by the timed calls.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/ClipUnit.h"

namespace quenlo {
namespace {

struct Segment {
  double x1, y1, x2, y2;
};

constexpr double kXmin = 0, kYmin = 0, kXmax = 1000, kYmax = 700;
constexpr size_t kCount = 4096;  // a power of two: the index wraps with a mask

// Both ends on the same side of the window: rejected by the out codes alone.
std::vector<Segment> OutsideSegments() {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> along(-500, 1500);
  // Each end lies 10 to 400 units past the same edge, so both ends share that side and no crossing
  // is possible.
  std::uniform_real_distribution<double> beyond(10, 400);
  std::vector<Segment> v(kCount);
  for (size_t i = 0; i < kCount; ++i) {
    Segment& s = v[i];
    switch (i % 4) {
      case 0:  // left
        s = {kXmin - beyond(rng), along(rng), kXmin - beyond(rng), along(rng)};
        break;
      case 1:  // right
        s = {kXmax + beyond(rng), along(rng), kXmax + beyond(rng), along(rng)};
        break;
      case 2:  // below
        s = {along(rng), kYmin - beyond(rng), along(rng), kYmin - beyond(rng)};
        break;
      default:  // above
        s = {along(rng), kYmax + beyond(rng), along(rng), kYmax + beyond(rng)};
        break;
    }
  }
  return v;
}

// One end inside, the other beyond an edge or a corner: one end is moved.
std::vector<Segment> CrossingSegments() {
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> insideX(kXmin + 1, kXmax - 1);
  std::uniform_real_distribution<double> insideY(kYmin + 1, kYmax - 1);
  std::uniform_real_distribution<double> wideX(-2000, 3000);
  std::uniform_real_distribution<double> wideY(-2000, 2700);
  std::vector<Segment> v;
  v.reserve(kCount);
  while (v.size() < kCount) {
    const Segment s{insideX(rng), insideY(rng), wideX(rng), wideY(rng)};
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    // ClipLine works on copies here, so the kept segment keeps its unclipped ends; random pairs
    // are drawn until 4096 return 1.
    if (ClipLine(x1, y1, x2, y2, kXmin, kYmin, kXmax, kYmax) == 1) v.push_back(s);
  }
  return v;
}

void RunClip(benchmark::State& state, const std::vector<Segment>& segments) {
  size_t i = 0;
  for (auto _ : state) {
    // A copy, so whatever ClipLine does to its arguments never reaches the stored segments the
    // next pass reuses.
    Segment s = segments[i];
    // For example, after index 4095 the sum 4096 masked with 4095 gives 0.
    i = (i + 1) & (kCount - 1);
    const int r = ClipLine(s.x1, s.y1, s.x2, s.y2, kXmin, kYmin, kXmax, kYmax);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ClipLineOutside(benchmark::State& state) {
  static const std::vector<Segment> segments = OutsideSegments();
  RunClip(state, segments);
}
BENCHMARK(BM_ClipLineOutside);

void BM_ClipLineCrossing(benchmark::State& state) {
  static const std::vector<Segment> segments = CrossingSegments();
  RunClip(state, segments);
}
BENCHMARK(BM_ClipLineCrossing);

}  // namespace
}  // namespace quenlo
