// The synthetic site plans the benchmark compares: read back from their
// bytes they equal themselves, and the comparison finds what a revision did
// to them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "compare/Compare.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/SyntheticDrawing.h"

namespace quenlo {
namespace {

using test::MakeSyntheticDrawing;
using test::SyntheticRevision;

constexpr size_t kEntities = 20'000;

TEST(SyntheticPair, DrawingReadFromItsBytesIsTheSame) {
  TJwwData made, read;
  MakeSyntheticDrawing(made, kEntities);
  const std::vector<uint8_t> bytes = test::SyntheticDrawingBytes(made);
  ASSERT_TRUE(ReadJwwBuffer(read, bytes.data(), bytes.size()));
  const TCompareResult r = CompareDrawings(made, read);
  EXPECT_TRUE(r.Same());
  EXPECT_EQ(r.summary.unchanged, kEntities);
}

TEST(SyntheticPair, RevisionIsFoundItemForItem) {
  TJwwData base, revised;
  MakeSyntheticDrawing(base, kEntities);
  const test::SyntheticRevisionCounts made =
      MakeSyntheticDrawing(revised, kEntities, 1, SyntheticRevision{0.02, 0.01, 0.01, 3});
  ASSERT_GT(made.moved, 0u);
  ASSERT_GT(made.removed, 0u);
  ASSERT_GT(made.added, 0u);
  const TCompareResult r = CompareDrawings(base, revised);
  const TCompareSummary& s = r.summary;
  EXPECT_FALSE(r.offset);
  EXPECT_EQ(s.unchanged, kEntities - made.moved - made.removed);
  // Every moved group is found; a removed entity may find an added twin
  // elsewhere and be told as moved instead.
  EXPECT_GE(s.moved, made.moved);
  // A removed entity may also meet an added one at its place and be told as
  // modified.
  const size_t paired = s.moved + s.attributes + s.text + s.modified + s.movedChanged;
  EXPECT_EQ(paired + s.removed, made.moved + made.removed);
  EXPECT_EQ(paired + s.added, made.moved + made.added);
  // Groups of neighbours moved together are told as one move each, not
  // item by item (a group the pen split across a building is two).
  size_t moves = 0;
  for (const TChange& c : r.changes) moves += c.cls == TChangeClass::Moved ? 1 : 0;
  EXPECT_GT(moves, 0u);
  EXPECT_LT(moves * 4, s.moved);
}

// Records that stand in step are paired before any key: how NEW's lists are
// ordered (in step, a long run inserted ahead of the rest, reversed) must
// not change the verdict.
TEST(SyntheticPair, VerdictDoesNotDependOnRecordOrder) {
  TJwwData base, revised;
  MakeSyntheticDrawing(base, kEntities);
  MakeSyntheticDrawing(revised, kEntities, 1, SyntheticRevision{0.02, 0.01, 0.01, 3});
  const TCompareSummary inStep = CompareDrawings(base, revised).summary;
  auto rotate = [](auto& list) {
    std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() * 2 / 3),
                list.end());
  };
  auto reverse = [](auto& list) { std::reverse(list.begin(), list.end()); };
  const struct {
    const char* name;
    std::function<void(EntityLists&)> reorder;
  } cases[] = {
      {"a third moved to the front",
       [&](EntityLists& l) { ForEachKind(l, [&](auto, auto& v) { rotate(v); }); }},
      {"reversed", [&](EntityLists& l) { ForEachKind(l, [&](auto, auto& v) { reverse(v); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJwwData reordered;
    MakeSyntheticDrawing(reordered, kEntities, 1, SyntheticRevision{0.02, 0.01, 0.01, 3});
    c.reorder(reordered.entities);
    const TCompareSummary s = CompareDrawings(base, reordered).summary;
    EXPECT_EQ(s.unchanged, inStep.unchanged);
    EXPECT_EQ(s.moved, inStep.moved);
    EXPECT_EQ(s.removed, inStep.removed);
    EXPECT_EQ(s.added, inStep.added);
    EXPECT_EQ(s.modified, inStep.modified);
    const TCompareSummary mirrored = CompareDrawings(reordered, base).summary;
    EXPECT_EQ(mirrored.removed, inStep.added);
    EXPECT_EQ(mirrored.moved, inStep.moved);
  }
}

// Two drawings with nothing in common share many repeated shapes; the
// comparison still ends, with a verdict, whichever is OLD, and pairs none of
// those look-alikes as moved.
TEST(SyntheticPair, UnrelatedDrawingsCompareToRemovedAndAdded) {
  TJwwData one, other;
  MakeSyntheticDrawing(one, kEntities);
  MakeSyntheticDrawing(other, kEntities, 2);
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "as made");
    const TCompareResult r =
        swapped ? CompareDrawings(other, one) : CompareDrawings(one, other);
    const TCompareSummary& s = r.summary;
    EXPECT_TRUE(r.bound.empty()) << r.boundNote;
    EXPECT_FALSE(r.offset);
    EXPECT_EQ(s.moved + s.movedChanged, 0u);
    EXPECT_GT(s.removed, kEntities * 9 / 10);
    EXPECT_GT(s.added, kEntities * 9 / 10);
  }
}

}  // namespace
}  // namespace quenlo
