// Highlight mode against the plain overlay on the Test6 + Test7 pair at
// 1920 x 1080, in the same process: both slots drawn side by side and
// composed, as the window redraws. Run from a release tree.
//
//   BM_Overlay     both layers in their single colours, composed with opacities
//   BM_Highlight   both layers coloured per item, composed by the darker pixel,
//                  with the numbered outlines
//   BM_HighlightClasses  what a load adds once: the comparison and both lookups

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>
#include <memory>

#include "compare/Compare.h"
#include "support/TestFiles.h"
#include "viewer/Highlight.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewExport.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

fs::path Fixture(const char* name) { return fs::path(QUENLO_FIXTURES_DIR) / "jww" / name; }

// Both drawings loaded, compared, and fitted together; texts drawn as the
// window draws them (fonts need the GUI application).
struct Pair {
  int argc = 1;
  char name[16] = "bench_highlight";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> app = QGuiApplication::instance() != nullptr
                                             ? nullptr
                                             : std::make_unique<QGuiApplication>(argc, argv);
  std::unique_ptr<TSession> session;
  ExportRequest overlay, highlight;

  Pair() : session(std::make_unique<TSession>(1920, 1080)) {
    ImportSwitches sw;
    LoadSlot(*session, 1, Fixture("Test6.jww").u16string(), sw);
    LoadSlot(*session, 2, Fixture("Test7.jww").u16string(), sw);
    ViewFit(session->View, session->FitBox());
    overlay.looks = {SlotLook{kRed, 0.5}, SlotLook{kBlue, 0.5}};
    highlight = overlay;
    ExportHighlight& h = highlight.highlight.emplace();
    auto result = std::make_shared<const TCompareResult>(
        CompareDrawings(session->Slot(1).Doc, session->Slot(2).Doc));
    for (int slot = 1; slot <= 2; ++slot) {
      h.slot[slot - 1] = THighlight::Build(*result, slot, session->Slot(slot).Doc);
    }
    h.colours = HighlightColours(THighlightPalette::Standard, kRed, kBlue);
    highlight.outlines = OutlinedChanges{std::move(result), h.colours};
  }
};

bool HaveFixtures(benchmark::State& state) {
  if (fs::exists(Fixture("Test6.jww")) && fs::exists(Fixture("Test7.jww"))) return true;
  state.SkipWithError("no Test6.jww / Test7.jww fixtures");
  return false;
}

void Redraw(benchmark::State& state, bool highlight) {
  if (!HaveFixtures(state)) return;
  const Pair pair;
  const ExportRequest& r = highlight ? pair.highlight : pair.overlay;
  for (auto _ : state) {
    QImage shown = RenderView(*pair.session, r, pair.session->View);
    benchmark::DoNotOptimize(shown.constBits());
  }
}

void BM_Overlay(benchmark::State& state) { Redraw(state, false); }
void BM_Highlight(benchmark::State& state) { Redraw(state, true); }

void BM_HighlightClasses(benchmark::State& state) {
  if (!HaveFixtures(state)) return;
  const Pair pair;
  const TSession& s = *pair.session;
  for (auto _ : state) {
    const TCompareResult result = CompareDrawings(s.Slot(1).Doc, s.Slot(2).Doc);
    auto h1 = THighlight::Build(result, 1, s.Slot(1).Doc);
    auto h2 = THighlight::Build(result, 2, s.Slot(2).Doc);
    benchmark::DoNotOptimize(h1.get());
    benchmark::DoNotOptimize(h2.get());
  }
}

BENCHMARK(BM_Overlay)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Highlight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HighlightClasses)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quenlo
