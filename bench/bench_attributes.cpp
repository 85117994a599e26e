// Attribute getters run once or more per stroke; they must stay plain lookups.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "attributes/UnitGraAtt.h"

namespace {

std::atomic<int64_t> gAllocations{0};

}  // namespace

// Counts allocations so the run shows the getters make none. Kept out of line so
// the compiler does not pair the malloc inside with callers' deletes.
[[gnu::noinline]] void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quenlo {
namespace {

constexpr int kMix = 1024;

struct Lookup {
  int32_t pen;
  int32_t typ;
  int32_t layer;
};

// A fixed pseudo-random mix of valid pen, line-type and layer numbers.
std::vector<Lookup> MakeMix() {
  std::vector<Lookup> mix;
  uint32_t s = 12345;
  auto next = [&s] {
    s = s * 1103515245u + 12345u;
    return static_cast<int32_t>((s >> 8) & 0xFFFF);
  };
  for (int i = 0; i < kMix; ++i) {
    const int32_t p = next() % 265;
    const int32_t t = next() % 50;
    Lookup l;
    l.pen = p < 9 ? p + 1 : p + 92;
    l.typ = t < 9 ? t + 1 : (t < 18 ? t + 2 : t + 13);
    l.layer = next() % 256;
    mix.push_back(l);
  }
  return mix;
}

void BM_AttributeGetters(benchmark::State& state) {
  TgraAttribute a;
  a.SetAttrLayer(0x21, 2);
  a.SetAttrLayer(0x80, 3);
  const std::vector<Lookup> mix = MakeMix();
  const int64_t allocBefore = gAllocations.load();
  for (auto _ : state) {
    uint64_t acc = 0;
    double wid = 0;
    for (const Lookup& l : mix) {
      acc += a.GetAttrColcol(l.pen);
      wid += a.GetAttrColwid(l.pen);
      acc += static_cast<uint64_t>(a.GetAttrTypseg(l.typ));
      acc += static_cast<uint64_t>(a.GetAttrLayerState(l.layer));
    }
    benchmark::DoNotOptimize(acc);
    benchmark::DoNotOptimize(wid);
  }
  state.counters["allocations"] = static_cast<double>(gAllocations.load() - allocBefore);
  state.SetItemsProcessed(state.iterations() * kMix * 4);
}
BENCHMARK(BM_AttributeGetters);

// The print-threshold rule is the only getter path with real work in it.
void BM_PenColourPrintMode(benchmark::State& state) {
  TgraAttribute a;
  a.SetPrintMode(true, -1, 10, 10);
  const std::vector<Lookup> mix = MakeMix();
  const int64_t allocBefore = gAllocations.load();
  for (auto _ : state) {
    uint64_t acc = 0;
    for (const Lookup& l : mix) acc += a.GetAttrColcol(l.pen);
    benchmark::DoNotOptimize(acc);
  }
  state.counters["allocations"] = static_cast<double>(gAllocations.load() - allocBefore);
  state.SetItemsProcessed(state.iterations() * kMix);
}
BENCHMARK(BM_PenColourPrintMode);

}  // namespace
}  // namespace quenlo
