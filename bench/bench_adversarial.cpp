// Small files made to cost much, each loaded as the window loads a drawing
// and drawn fitted at 1920 x 1080 on the Qt canvas, beside a normal drawing
// of the same file size (the synthetic site plan). Time per load and draw;
// peak memory of one load and draw above the memory in use before it.
//
//   BM_Adversarial/<case>   the costly file
//   BM_Normal/<case>        a site plan of the same size
//   BM_DiffAdversarial/<case>, BM_DiffNormal/<case>: quenlo-cli diff's work,
//       the site plan against the costly file, and against itself
//   BM_ConvertAdversarial/<case>, BM_ConvertNormal/<case>: quenlo-cli
//       convert's work, read with every bound image staged, then written
//
// Counters: file_KiB, peak_MiB, drawn (entities drawn), painted_Mpx (as the
// paint bound counts), work_cut (1 when a draw bound cut the drawing),
// tree_nodes, images_written.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "compare/Compare.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "support/AdversarialDrawings.h"
#include "support/SyntheticDrawing.h"
#include "support/TestFiles.h"
#include "viewer/Composition.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 1920;
constexpr int kH = 1080;

struct Case {
  const char* name;
  test::Adversary a;
};

// A 64 x 64 PNG, as a bound image that decodes.
std::vector<uint8_t> SmallPng() {
  QImage img(64, 64, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return {png.begin(), png.end()};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  test::Adversary a;
  a.selfInserts = 2;
  a.lines = 1;
  a.nameLength = 65535;
  cases.push_back({"self-insert-long-name", a});
  a.nameLength = 4;
  cases.push_back({"self-insert-1-line", a});
  a.lines = 100;
  cases.push_back({"self-insert-100-lines", a});
  a.lines = 0;
  a.texts = 1;
  cases.push_back({"self-insert-1-text", a});
  test::Adversary roots;
  roots.rootInserts = 20000;
  roots.lines = 2000;
  cases.push_back({"20k-roots-of-2k-lines", roots});
  test::Adversary bombs;
  bombs.rootInserts = 0;
  bombs.images = 20;
  bombs.imageData = test::MakeZerosGzip(uint64_t{256} << 20);
  bombs.imageSuffix = ".png.gz";
  cases.push_back({"20-images-of-256MiB", bombs});
  test::Adversary tiny;
  tiny.rootInserts = 0;
  tiny.images = 500000;
  cases.push_back({"500k-1-byte-images", tiny});
  tiny.imagesShown = true;
  cases.push_back({"500k-1-byte-images-shown", tiny});
  test::Adversary shown;
  shown.selfInserts = 2;
  shown.images = 1;
  shown.imageData = SmallPng();
  shown.imageSuffix = ".png";
  shown.imagesShown = true;
  shown.shownInBlock = true;
  cases.push_back({"self-insert-showing-an-image", shown});
  return cases;
}

// A value in kB from /proc/self/status ("VmRSS", "VmHWM"); 0 when absent.
long StatusKb(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(f, line)) {
    if (line.rfind(k, 0) == 0) return std::stol(line.substr(k.size()));
  }
  return 0;
}

// Starts a peak-memory measure: the kernel's high-water mark goes back to
// the memory in use now.
long StartPeak() {
  malloc_trim(0);  // what the last case freed would hide this one's growth
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKb("VmRSS");
}

// The synthetic plan whose file is about `bytes` long.
std::vector<uint8_t> NormalOfSize(size_t bytes) {
  TJwwData probe;
  test::MakeSyntheticDrawing(probe, 2000);
  const size_t perThousand = test::SyntheticDrawingBytes(probe).size() / 2;
  TJwwData d;
  test::MakeSyntheticDrawing(d, std::max<size_t>(bytes * 1000 / perThousand, 1));
  return test::SyntheticDrawingBytes(d);
}

struct Run {
  LayerDrawReport report;
  int32_t treeNodes = 0;
  int32_t imagesKept = 0;
};

Run LoadAndDraw(TSession& session, const fs::path& file) {
  ImportSwitches sw;
  LoadSlot(session, 1, file.u16string(), sw);
  const TSlot& slot = session.Slot(1);
  ViewFit(session.View, slot.Draw);
  Run r;
  QImage layer = RenderLayer(slot, session.View, std::nullopt, &r.report);
  benchmark::DoNotOptimize(layer.constBits());
  r.treeNodes = slot.Doc.EntBlockTreeN;
  r.imagesKept = slot.Read.images.files;
  return r;
}

// A peak-memory counter around the first run of `work`, then `work` timed.
template <typename Work>
void Measured(benchmark::State& state, Work work) {
  const long before = StartPeak();
  work();
  const long peak = StatusKb("VmHWM");
  for (auto _ : state) work();
  state.counters["peak_MiB"] = static_cast<double>(std::max(peak - before, 0L)) / 1024;
}

void BM_File(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  QTemporaryDir temp;
  const fs::path dir = temp.path().toStdString();
  const fs::path file = dir / "drawing.jww";
  test::WriteFileBytes(file, bytes);
  TSession session(kW, kH);

  Run r;
  Measured(state, [&] { r = LoadAndDraw(session, file); });
  state.counters["file_KiB"] = static_cast<double>(bytes.size()) / 1024;
  state.counters["drawn"] = static_cast<double>(r.report.drawn);
  state.counters["painted_Mpx"] = r.report.painted / 1e6;
  state.counters["work_cut"] = r.report.workCut ? 1 : 0;
  state.counters["tree_nodes"] = r.treeNodes;
  state.counters["images_kept"] = r.imagesKept;
}

void BM_Diff(benchmark::State& state, const std::vector<uint8_t>& oldBytes,
             const std::vector<uint8_t>& newBytes) {
  size_t changes = 0;
  Measured(state, [&] {
    TJwwData a, b;
    ReadJwwBuffer(a, oldBytes.data(), oldBytes.size());
    ReadJwwBuffer(b, newBytes.data(), newBytes.size());
    changes = CompareDrawings(a, b).changes.size();
  });
  state.counters["changes"] = static_cast<double>(changes);
}

void BM_Convert(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  size_t written = 0;
  Measured(state, [&] {
    TJwwData d;
    ReadJwwBuffer(d, bytes.data(), bytes.size(), kKeepEveryBoundImage);
    std::vector<uint8_t> out;
    JwwWriteReport report;
    WriteJwwBuffer(d, d.Enthd.jwVer, {}, out, report);
    written = out.size();
  });
  state.counters["file_KiB"] = static_cast<double>(bytes.size()) / 1024;
  state.counters["out_KiB"] = static_cast<double>(written) / 1024;
}

const bool kRegistered = [] {
  static int argc = 1;
  static char name[] = "bench_adversarial";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  for (const Case& c : Cases()) {
    const std::vector<uint8_t> bytes = test::AdversarialDrawing(c.a);
    benchmark::RegisterBenchmark((std::string("BM_Adversarial/") + c.name).c_str(), BM_File, bytes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    const std::vector<uint8_t> normal = NormalOfSize(bytes.size());
    benchmark::RegisterBenchmark((std::string("BM_Normal/") + c.name).c_str(), BM_File, normal)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark((std::string("BM_DiffAdversarial/") + c.name).c_str(), BM_Diff,
                                 normal, bytes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((std::string("BM_DiffNormal/") + c.name).c_str(), BM_Diff, normal,
                                 normal)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((std::string("BM_ConvertAdversarial/") + c.name).c_str(),
                                 BM_Convert, bytes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((std::string("BM_ConvertNormal/") + c.name).c_str(), BM_Convert,
                                 normal)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace quenlo
