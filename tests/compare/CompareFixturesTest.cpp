// The real drawings against themselves and against a copy whose entities,
// block contents and definitions are stored in another order.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "compare/Compare.h"
#include "jww/BlockTree.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

template <typename T>
void ReverseUsed(std::vector<T>& v, int32_t n) {
  std::reverse(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(UsedEntries(v, n)));
}

void ReverseKinds(EntityLists& l) {
  ForEachKind(l, [](TEntJwwKind, auto& list) { std::reverse(list.begin(), list.end()); });
}

// Every list reversed, and the definitions too where no two share a number
// (the first of equal numbers is the one inserts reach).
void Reorder(TJwwData& d) {
  ReverseKinds(d.entities);
  std::set<uint32_t> numbers;
  bool unique = true;
  for (size_t k = 0; k < UsedEntries(d.EntBlockDef, d.EntBlockDefN); ++k) {
    TEntJwwBlockDef& b = d.EntBlockDef[k];
    unique = numbers.insert(b.nNumber).second && unique;
    ReverseKinds(b.entities);
  }
  if (unique) ReverseUsed(d.EntBlockDef, d.EntBlockDefN);
  BuildBlockTree(d);
}

TEST(CompareFixtures, EachDrawingEqualsItselfInAnyOrder) {
  const auto files = test::FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    TJwwData a, b;
    ASSERT_TRUE(ReadJwwFile(a, f.u16string()));
    ASSERT_TRUE(ReadJwwFile(b, f.u16string()));
    const TCompareResult same = CompareDrawings(a, b);
    EXPECT_TRUE(same.Same());
    EXPECT_GT(same.summary.unchanged, 0u);

    Reorder(b);
    const TCompareResult reordered = CompareDrawings(a, b);
    EXPECT_TRUE(reordered.Same()) << reordered.changes.size() << " changes, first: "
                                  << (reordered.changes.empty() ? ""
                                                                : reordered.changes[0].description);
    EXPECT_EQ(reordered.summary.unchanged, same.summary.unchanged);
  }
}

}  // namespace
}  // namespace quenlo
