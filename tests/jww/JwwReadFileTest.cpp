// A drawing read from its file is the drawing read from memory, although the
// file read gives the decoded part of its bytes back while it goes; also
// where a damaged tag far into a large file sends the reader searching.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jww/JwwRead.h"
#include "jww/JwwReadSamples.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

using namespace quenlo::test;

TEST(JwwReadFile, LargeFileReadsAsFromMemory) {
  // Lines enough that several megabytes are decoded, and given back, before
  // the damaged tag near the end.
  constexpr int32_t kLines = 150'000;
  constexpr int32_t kDamaged = 140'000;
  JwwBuilder b(600);
  b.Header().U16(0xFFFF).I32(kLines);
  size_t damagedAt = 0;
  for (int32_t i = 0; i < kLines; ++i) {
    if (i == kDamaged) damagedAt = b.size();
    b.Line(SampleLine(i));
  }
  b.Count(0);

  const struct {
    const char* what;
    bool damage;
  } cases[] = {{"intact", false}, {"damaged tag near the end", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = b.bytes();
    if (c.damage) bytes[damagedAt + 1] = 0x00;  // a back-reference to no class
    TempFolder temp("quenlo_readfile");
    const auto path = temp.path() / "large.jww";
    WriteFileBytes(path, bytes);

    TJwwData fromMemory, fromFile;
    const JwwReadReport read = ReadJwwBuffer(fromMemory, bytes.data(), bytes.size());
    const bool memoryOk = read.complete;
    const JwwReadReport read2 = ReadJwwFile(fromFile, path.u16string());
    const bool fileOk = read2.complete;
    ASSERT_TRUE(memoryOk) << read.stopMessage;
    EXPECT_TRUE(fileOk) << read2.stopMessage;
    EXPECT_EQ(fromFile.entities, fromMemory.entities);
    EXPECT_EQ(read2.droppedObjects, c.damage ? 1 : 0);
    EXPECT_EQ(read2.skippedBytes, read.skippedBytes);
    EXPECT_EQ(fromFile.entities.line.size(), static_cast<size_t>(c.damage ? kLines - 1 : kLines));
  }
}

}  // namespace
}  // namespace quenlo
