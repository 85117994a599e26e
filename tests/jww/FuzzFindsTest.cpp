#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/PathText.h"
#include "jww/DrawIndex.h"
#include "jww/GzipMember.h"
#include "jww/JwwLayers.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "paint/PaintDrawing.h"
#include "support/EngineFixture.h"
#include "support/TestFiles.h"

// The fuzzers' minimised corpus (fuzz/corpus-min), replayed under the test
// build's sanitizers: inputs that once reached new code are where a change
// breaks first.

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// A small draw bound keeps the costliest seeds (self-inserting blocks) to a
// moment while still walking their trees.
constexpr int64_t kReplayWorkLimit = 20'000;
constexpr uint64_t kGzipLimit = 1 << 20;

std::vector<fs::path> CorpusFiles(const std::vector<std::string>& targets) {
  std::vector<fs::path> files;
  for (const auto& t : targets) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(QUENLO_FUZZ_CORPUS_DIR) / t, ec)) {
      if (e.is_regular_file()) files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// What was read is written back at its own version (or the newest) and
// must read back completely; only a bound image whose data was not staged
// may refuse the write.
void ExpectWritesBack(TJwwData& doc) {
  int32_t ver = doc.Enthd.jwVer;
  if (ver < kJwwLowestVersion || ver > kJwwHighestVersion) ver = kJwwHighestVersion;
  std::vector<uint8_t> out;
  JwwWriteReport report;
  if (!WriteJwwBuffer(doc, ver, {}, out, report)) {
    EXPECT_EQ(report.reason, JwwWriteFailure::BoundImage);
    return;
  }
  TJwwData again;
  const JwwReadReport read = ReadJwwBuffer(again, out.data(), out.size(), JwwReadOptions{.BindImageExr = true});
  EXPECT_TRUE(read);
  EXPECT_EQ(read.bytesConsumed, out.size());
  EXPECT_EQ(read.droppedObjects, 0);
}

class FuzzCorpusTest : public EngineTest {};

TEST_F(FuzzCorpusTest, DrawingsReadWriteBackAndDrawWithinTheirBound) {
  const auto files = CorpusFiles({"filein", "draw"});
  if (files.empty()) GTEST_SKIP() << "no corpus in " << QUENLO_FUZZ_CORPUS_DIR;
  dc.WorkLimit = kReplayWorkLimit;
  for (const auto& f : files) {
    SCOPED_TRACE(f.parent_path().filename().string() + "/" + f.filename().string());
    const std::vector<uint8_t> bytes = test::ReadFileBytes(f);
    TJwwData doc;
    ReadJwwBuffer(doc, bytes.data(), bytes.size(), kKeepEveryBoundImage);
    ExpectWritesBack(doc);
    TDrawIndex index;
    index.Build(doc);
    ApplyLayers(doc, att);
    SetView(-5000, -5000, 0.01, 100, 100);
    canvas.Reset();
    dc.WorkDone = 0;
    dc.PaintDone = 0;
    dc.WorkCut = false;
    PaintDrawing(doc, g, &index);
    EXPECT_LE(dc.WorkDone, dc.WorkLimit);
  }
}

TEST(FuzzCorpusGzipTest, MembersInflateWithinTheLimit) {
  const auto files = CorpusFiles({"gzip"});
  if (files.empty()) GTEST_SKIP() << "no corpus in " << QUENLO_FUZZ_CORPUS_DIR;
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    const std::vector<uint8_t> bytes = test::ReadFileBytes(f);
    uint64_t inflated = 0;
    GzipMemberInfo info;
    InflateGzipMember(
        bytes.data(), bytes.size(), kGzipLimit,
        [&](const uint8_t*, size_t k) {
          inflated += k;
          return true;
        },
        info);
    EXPECT_LE(inflated, kGzipLimit);
  }
}

}  // namespace
}  // namespace quenlo
