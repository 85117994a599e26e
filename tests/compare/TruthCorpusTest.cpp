// The comparison against the truth of seeded revision pairs: precision and
// recall per class on every pair, and the same verdict read backwards when
// OLD and NEW trade places.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "compare/Compare.h"
#include "jww/JwwUnit.h"
#include "support/RevisionCorpus.h"

namespace quenlo {
namespace {

using test::CorpusItem;
using test::RevisionPair;

using Entry = std::tuple<std::string, CorpusItem, CorpusItem>;
using Entries = std::set<Entry>;

// An insert by its place in the list of inserts; the contents of inserts
// are not items of the manifest.
CorpusItem ItemOf(bool has, const TItemSource& s) {
  // The empty item stands for no side, or for an entity reached through a block tree node (node >=
  // 0) that is not itself an insert. Items inside inserts therefore drop out, while the insert is
  // kept by its list index.
  if (!has || (s.node >= 0 && s.ref.kind != kJwwBlock)) return {};
  return {s.ref.kind, s.ref.index};
}

Entries Reported(const TCompareResult& r) {
  Entries e;
  for (const TChange& c : r.changes) {
    for (const TChangedItem& i : c.items) {
      const CorpusItem a = ItemOf(i.hasOld, i.oldSrc), b = ItemOf(i.hasNew, i.newSrc);
      // A change item whose two sides both drop out says nothing the manifest can check, so it is
      // skipped. The set also merges duplicates.
      if (a.kind != kJwwNone || b.kind != kJwwNone) e.insert({ChangeClassName(i.cls), a, b});
    }
  }
  return e;
}

// The entries of the comparison NEW to OLD, told as OLD to NEW.
Entries Mirrored(const Entries& backwards) {
  Entries e;
  for (const auto& [cls, a, b] : backwards) {
    // Only the direction-bearing classes are renamed. Any other class, such as a move, reads the
    // same both ways and keeps its name, while old and new swap places.
    static const std::map<std::string, std::string> kMirror = {{"removed", "added"},
                                                               {"added", "removed"},
                                                               {"grouped", "exploded"},
                                                               {"exploded", "grouped"}};
    const auto it = kMirror.find(cls);
    const std::string c = it == kMirror.end() ? cls : it->second;
    e.insert({c, b, a});
  }
  return e;
}

// Changed definitions by name and the number of inserts listed under them.
std::set<test::DefinitionTruth> Definitions(const TCompareResult& r) {
  std::set<test::DefinitionTruth> d;
  for (const TChange& c : r.changes) {
    // Only changes naming a block count, each with the number of inserts listed under it.
    if (!c.block.empty()) d.insert({c.block, c.inserts.size()});
  }
  return d;
}

struct Score {
  size_t truth = 0, reported = 0, hits = 0;
  // With nothing reported, precision is 1; with no truth, recall is 1. A class reported but absent
  // from the truth gets recall 1 and precision 0.
  double Precision() const { return reported == 0 ? 1 : static_cast<double>(hits) / reported; }
  double Recall() const { return truth == 0 ? 1 : static_cast<double>(hits) / truth; }
};

std::map<std::string, Score> ScoreOf(const Entries& truth, const Entries& reported) {
  std::map<std::string, Score> s;
  for (const Entry& t : truth) {
    Score& c = s[std::get<0>(t)];
    ++c.truth;
    // A hit needs the class, the old item and the new item all to match exactly.
    c.hits += reported.count(t);
  }
  for (const Entry& r : reported) ++s[std::get<0>(r)].reported;
  return s;
}

const std::vector<RevisionPair>& Corpus() {
  // Built once and shared: INSTANTIATE_TEST_SUITE_P needs the size at registration, and the test
  // bodies must index the same pairs.
  static const std::vector<RevisionPair> corpus = test::MakeRevisionCorpus(21);
  return corpus;
}

class TruthCorpus : public ::testing::TestWithParam<size_t> {};

TEST_P(TruthCorpus, VerdictMatchesTheTruthBothWays) {
  const RevisionPair& p = Corpus()[GetParam()];
  const auto a = test::ReadSketch(p.oldSketch), b = test::ReadSketch(p.newSketch);
  const TCompareOptions options{p.tolerance};
  const TCompareResult forward = CompareDrawings(*a, *b, options);
  const TCompareResult backward = CompareDrawings(*b, *a, options);

  Entries truth;
  for (const test::TruthEntry& t : p.truth) truth.insert({t.cls, t.oldItem, t.newItem});
  const Entries reported = Reported(forward);
  // Large pairs may miss one in a thousand; small ones nothing.
  const double bar = truth.size() >= 1000 ? 0.999 : 1.0;
  for (const auto& [cls, s] : ScoreOf(truth, reported)) {
    std::printf("%-28s %-14s truth %5zu reported %5zu precision %.4f recall %.4f\n", p.name.c_str(),
                cls.c_str(), s.truth, s.reported, s.Precision(), s.Recall());
    EXPECT_GE(s.Precision(), bar) << p.name << ": " << cls;
    EXPECT_GE(s.Recall(), bar) << p.name << ": " << cls;
  }
  EXPECT_EQ(forward.offset, p.offset);
  // The shift is checked only when both sides agree there is one; otherwise the EXPECT_EQ above
  // has already failed.
  if (p.offset && forward.offset) {
    EXPECT_NEAR(forward.dx, p.dx, p.tolerance);
    EXPECT_NEAR(forward.dy, p.dy, p.tolerance);
  }
  // OLD and NEW swapped must give the same entries once mirrored back.
  EXPECT_EQ(Mirrored(Reported(backward)), reported) << p.name;
  const std::set<test::DefinitionTruth> definitions(p.definitions.begin(), p.definitions.end());
  EXPECT_EQ(Definitions(forward), definitions) << p.name;
  EXPECT_EQ(Definitions(backward), definitions) << p.name;
  // A negative expected count skips this check. The descriptions are gathered only to show in the
  // failure message.
  if (p.changes >= 0) {
    for (const TCompareResult* r : {&forward, &backward}) {
      std::string told;
      for (const TChange& c : r->changes) told += "\n  " + c.description;
      EXPECT_EQ(r->changes.size(), static_cast<size_t>(p.changes)) << p.name << told;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TruthCorpus, ::testing::Range<size_t>(0, Corpus().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                           // gtest accepts only letters, digits and underscores in parameter
                           // names, so each other character becomes '_', e.g. "a b-c" gives
                           // "a_b_c".
                           std::string n = Corpus()[i.param].name;
                           for (char& c : n) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

}  // namespace
}  // namespace quenlo
