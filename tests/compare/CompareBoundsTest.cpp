// Hostile drawings compared against a plain one: the comparison stops at its
// bounds, says which, and keeps what it compared up to there.

#include <gtest/gtest.h>

#include <string>

#include "compare/Compare.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/AdversarialDrawings.h"
#include "support/RevisionCorpus.h"

namespace quenlo {
namespace {

std::unique_ptr<TJwwData> Read(const std::vector<uint8_t>& bytes) {
  auto d = std::make_unique<TJwwData>();
  ReadJwwBuffer(*d, bytes.data(), bytes.size());
  return d;
}

std::unique_ptr<TJwwData> Plain() {
  test::Sketch s;
  // Far from anything the hostile drawings hold.
  for (int i = 0; i < 10; ++i) {
    s.lines.push_back(test::MakeLine(1e5 + i * 10.0, 1e5 + i * 7.0, 1e5 + i * 10.0 + 5, 1e5));
  }
  return test::ReadSketch(s);
}

struct Hostile {
  const char* name;
  test::Adversary a;
};

std::vector<Hostile> HostileDrawings() {
  test::Adversary twice;
  twice.selfInserts = 2;
  twice.lines = 100;
  test::Adversary longName = twice;
  longName.lines = 1;
  longName.nameLength = 65535;
  test::Adversary roots;
  roots.rootInserts = 20000;
  roots.lines = 2000;
  return {{"block inserting itself twice", twice},
          {"self-inserting block with a 65,535-character name", longName},
          {"20,000 inserts of a 2,000-line block", roots}};
}

// Bounds a test can afford under the sanitizers; the defaults are measured
// in bench_compare.
constexpr TCompareBounds kSmall{20'000, 100'000};

TEST(CompareBounds, HostileDrawingsStopAtTheWorkBoundEitherWay) {
  const auto plain = Plain();
  for (const Hostile& h : HostileDrawings()) {
    SCOPED_TRACE(h.name);
    const auto hostile = Read(test::AdversarialDrawing(h.a));
    for (const bool hostileIsOld : {true, false}) {
      TCompareOptions o;
      o.bounds = kSmall;
      const TCompareResult r = hostileIsOld ? CompareDrawings(*hostile, *plain, o)
                                            : CompareDrawings(*plain, *hostile, o);
      EXPECT_EQ(r.bound, "work");
      EXPECT_NE(r.boundNote.find("compared the first"), std::string::npos) << r.boundNote;
      EXPECT_FALSE(r.Same());
      // What was compared is there: the plain drawing's lines are not lost.
      EXPECT_EQ((hostileIsOld ? r.summary.added : r.summary.removed), 10u);
    }
  }
}

TEST(CompareBounds, PairsBoundLeavesTheRestRemovedAndAdded) {
  const std::vector<test::RevisionPair> corpus = test::MakeRevisionCorpus(21);
  const test::RevisionPair& p = corpus[3];  // 20 look-alikes moved together
  ASSERT_EQ(p.truth.size(), 20u);
  const auto a = test::ReadSketch(p.oldSketch), b = test::ReadSketch(p.newSketch);
  TCompareOptions o;
  o.bounds.pairs = 50;
  const TCompareResult bounded = CompareDrawings(*a, *b, o);
  EXPECT_EQ(bounded.bound, "pairs");
  EXPECT_EQ(bounded.summary.moved + bounded.summary.removed, 20u);
  EXPECT_EQ(bounded.summary.moved + bounded.summary.added, 20u);
  const TCompareResult whole = CompareDrawings(*a, *b);
  EXPECT_TRUE(whole.bound.empty());
  EXPECT_EQ(whole.summary.moved, 20u);
}

}  // namespace
}  // namespace quenlo
