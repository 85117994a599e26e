/*
 * Tests BuildBlockTree, which expands main-list inserts and the inserts nested in block
 * definitions into one flat array of nodes. Each node carries a parent, a level, a resolved
 * definition index and an offset-plus-2x2 transform. MapByNode and MapByInsert let the tests
 * compare a node's stored transform against composing insert placements directly, and
 * TreeShapeFault checks the ordering the tree must keep. Cases cover empty input, unknown,
 * duplicate and out-of-count numbers, reference numbering, cycles cut by the level, node and work
 * bounds, rebuilding, and drawings read from a buffer and from files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <type_traits>

#include "common/Types.h"
#include "jww/BlockTree.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "support/AdversarialDrawings.h"

namespace quenlo {
namespace {

constexpr double kPi = std::numbers::pi;

// Builds an insert of definition `number` placed at (x, y) with scales sx, sy and rotation rot in
// radians; the defaults give an identity placement at the origin.
TEntJwwBlock Insert(uint32_t number, double x = 0, double y = 0, double sx = 1, double sy = 1,
                    double rot = 0) {
  TEntJwwBlock b;
  b.nNumber = number;
  b.DPKijunTen_x = x;
  b.DPKijunTen_y = y;
  b.dBairitsuX = sx;
  b.dBairitsuY = sy;
  b.radKaitenKaku = rot;
  return b;
}

TEntJwwBlockDef Definition(uint32_t number, const std::u16string& name,
                           std::vector<TEntJwwBlock> nested = {}) {
  TEntJwwBlockDef d;
  d.nNumber = number;
  d.strName = name;
  // Nested inserts go into the definition's own block list, which is what BuildBlockTree expands
  // below a node of this definition.
  d.entities.block = std::move(nested);
  return d;
}

// Adds n default lines so that each node of the definition carries drawing work, which the work
// bound counts.
TEntJwwBlockDef WithLines(TEntJwwBlockDef d, int32_t n) {
  d.entities.line.resize(static_cast<size_t>(n));
  return d;
}

void SetInserts(TJwwData& doc, std::vector<TEntJwwBlock> inserts) {
  doc.entities.block = std::move(inserts);
}

void SetDefinitions(TJwwData& doc, std::vector<TEntJwwBlockDef> defs) {
  // Keeps the count in step with the array; a test wanting a shorter count overwrites it
  // afterwards.
  doc.EntBlockDef = std::move(defs);
  doc.EntBlockDefN = static_cast<int32_t>(doc.EntBlockDef.size());
}

TGraph_Point MapByNode(const TEntJwwBlockTree& n, TGraph_Point p) {
  // Applies the matrix [r1 r2; r3 r4] and then the offset; with r1=0, r2=-3, r3=2, r4=0 at (100,
  // 50), the point (1, 0) maps to (100, 52).
  return {n.x + n.r1 * p.x + n.r2 * p.y, n.y + n.r3 * p.x + n.r4 * p.y};
}

// What an insert does to a point of its definition: scale, rotate, move.
TGraph_Point MapByInsert(const TEntJwwBlock& b, TGraph_Point p) {
  // Scales before rotating, so unequal scales are not swapped by the turn: scales 2, 3 at pi/2
  // send (1, 0) to u=2, v=0, then to (100, 50+2).
  const double u = p.x * b.dBairitsuX, v = p.y * b.dBairitsuY;
  const double c = std::cos(b.radKaitenKaku), s = std::sin(b.radKaitenKaku);
  return {b.DPKijunTen_x + c * u - s * v, b.DPKijunTen_y + s * u + c * v};
}

// Order the driver relies on: main-list inserts first, then every node after
// its parent, level by level. Returns the first breach (trees can be huge).
std::string TreeShapeFault(const TJwwData& doc) {
  if (doc.EntBlockTreeN != static_cast<int32_t>(doc.EntBlockTree.size())) return "count";
  int32_t lastParent = -1;
  for (int32_t i = 0; i < doc.EntBlockTreeN; ++i) {
    const TEntJwwBlockTree& n = doc.EntBlockTree[i];
    const std::string at = " at node " + std::to_string(i);
    // The first entities.block.size() nodes are the roots, one per main-list insert in order.
    if (static_cast<size_t>(i) < doc.entities.block.size()) {
      if (n.level != 0 || n.parent != -1) return "root" + at;
      continue;
    }
    // A parent must come strictly before its child; negative parents are only allowed on roots.
    if (n.parent < 0 || n.parent >= i) return "parent after child" + at;
    // Parent indices never decrease, so all children of an earlier node precede those of a later
    // one.
    if (n.parent < lastParent) return "not level by level" + at;
    lastParent = n.parent;
    if (n.level != doc.EntBlockTree[n.parent].level + 1) return "level" + at;
    if (n.level > kBlockTreeMaxLevel) return "too deep" + at;
  }
  return "";
}

TEST(BlockTree, NoInsertsLeavesTreeEmptyAndClearsReferences) {
  TJwwData doc;
  SetDefinitions(doc, {Definition(1, u"A"), Definition(2, u"B")});
  doc.EntBlockDef[0].ref_flag = true;
  doc.EntBlockDef[0].ref_no = 0;
  // Stale nodes and references from an earlier state must be cleared, not kept.
  doc.EntBlockTree.resize(3);
  doc.EntBlockTreeN = 3;

  BuildBlockTree(doc);

  EXPECT_EQ(doc.EntBlockTreeN, 0);
  EXPECT_TRUE(doc.EntBlockTree.empty());
  EXPECT_EQ(doc.EntBlockNum, 0);
  for (const auto& d : doc.EntBlockDef) {
    EXPECT_FALSE(d.ref_flag);
    EXPECT_EQ(d.ref_no, -1);
  }
}

TEST(BlockTree, RootInsertScalesRotatesAndMoves) {
  TJwwData doc;
  SetDefinitions(doc, {Definition(5, u"Door")});
  // Scales 2, 3 at pi/2 give r1 = 2cos = 0, r2 = -3sin = -3, r3 = 2sin = 2 and r4 = 3cos = 0,
  // which the expectations below check.
  SetInserts(doc, {Insert(5, 100, 50, 2, 3, kPi / 2)});
  // A root node copies the attributes of its own insert.
  doc.entities.block[0].att.nPenStyle = 0x41;

  BuildBlockTree(doc);

  ASSERT_EQ(doc.EntBlockTreeN, 1);
  const TEntJwwBlockTree& n = doc.EntBlockTree[0];
  EXPECT_NEAR(n.r1, 0, 1e-12);
  EXPECT_DOUBLE_EQ(n.r2, -3);
  EXPECT_DOUBLE_EQ(n.r3, 2);
  EXPECT_NEAR(n.r4, 0, 1e-12);
  const TGraph_Point p = MapByNode(n, {1, 0});
  EXPECT_NEAR(p.x, 100, 1e-12);
  EXPECT_NEAR(p.y, 52, 1e-12);
  EXPECT_EQ(n.no, 5u);
  // no keeps the insert's number 5, while defno is the array index 0 of the matching definition.
  EXPECT_EQ(n.defno, 0);
  EXPECT_EQ(n.att.nPenStyle, 0x41);
}

TEST(BlockTree, TwoInsertsOfANestingDefinition) {
  TJwwData doc;
  TEntJwwBlockDef a = Definition(1, u"A", {Insert(2, 10, 0)});
  a.att.nPenStyle = 0x40;
  a.entities.block[0].att.nPenStyle = 1;
  SetDefinitions(doc, {a, Definition(2, u"B"), Definition(3, u"unused")});
  // Each root expands definition 1, whose single nested insert gives one child per root: 4 nodes,
  // the children at 2 and 3 with parents 0 and 1.
  SetInserts(doc, {Insert(1), Insert(1)});

  BuildBlockTree(doc);

  ASSERT_EQ(doc.EntBlockTreeN, 4);
  EXPECT_EQ(TreeShapeFault(doc), "");
  for (int i = 2; i < 4; ++i) {
    const TEntJwwBlockTree& n = doc.EntBlockTree[i];
    EXPECT_EQ(n.level, 1);
    EXPECT_EQ(n.parent, i - 2);
    EXPECT_EQ(n.defno, 1);
    EXPECT_DOUBLE_EQ(n.x, 10);
    // The enclosing definition's attributes govern the nested contents.
    EXPECT_EQ(n.att.nPenStyle, 0x40);
  }
  // Only the two referenced definitions get running numbers, and EntBlockNum counts them.
  EXPECT_EQ(doc.EntBlockDef[0].ref_no, 0);
  EXPECT_EQ(doc.EntBlockDef[1].ref_no, 1);
  EXPECT_FALSE(doc.EntBlockDef[2].ref_flag);
  EXPECT_EQ(doc.EntBlockDef[2].ref_no, -1);
  EXPECT_EQ(doc.EntBlockNum, 2);
}

struct Nesting {
  const char* label;
  TEntJwwBlock outer;  // in the main list, inserts definition 1
  TEntJwwBlock inner;  // in definition 1, inserts definition 2
};

class BlockTreeComposition : public ::testing::TestWithParam<Nesting> {};

// A nested node maps a point exactly as the inner insert followed by the outer one.
TEST_P(BlockTreeComposition, NestedNodeComposesBothInserts) {
  const Nesting& c = GetParam();
  TJwwData doc;
  SetDefinitions(doc, {Definition(1, u"outer", {c.inner}), Definition(2, u"inner")});
  SetInserts(doc, {c.outer});

  BuildBlockTree(doc);

  ASSERT_EQ(doc.EntBlockTreeN, 2);
  // The origin checks the offset, the unit points check each matrix column, and the last point
  // mixes them all.
  for (TGraph_Point p :
       {TGraph_Point{0, 0}, TGraph_Point{1, 0}, TGraph_Point{0, 1}, TGraph_Point{-3.5, 7.25}}) {
    const TGraph_Point want = MapByInsert(c.outer, MapByInsert(c.inner, p));
    const TGraph_Point got = MapByNode(doc.EntBlockTree[1], p);
    EXPECT_NEAR(got.x, want.x, 1e-9) << p.x << "," << p.y;
    EXPECT_NEAR(got.y, want.y, 1e-9) << p.x << "," << p.y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, BlockTreeComposition,
    ::testing::Values(
        Nesting{"translations", Insert(1, 5, -2), Insert(2, 10, 3)},
        Nesting{"rotations", Insert(1, 100, 50, 1, 1, kPi / 2), Insert(2, 10, 0, 1, 1, kPi / 6)},
        Nesting{"unequal_scales", Insert(1, 0, 0, 2, 3, 0.3), Insert(2, 4, 1, 0.5, 5, -1.1)},
        Nesting{"mirrored", Insert(1, -7, 8, -1, 1, kPi), Insert(2, 1, 2, 1, -2, kPi / 4)},
        Nesting{"scaled_outer_rotated_inner", Insert(1, 3, 3, 10, 10, 0),
                Insert(2, 1, 1, 1, 1, kPi / 2)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BlockTree, UnknownNumbersResolveToNothingAndAreNotExpanded) {
  TJwwData doc;
  SetDefinitions(doc, {Definition(1, u"A", {Insert(42), Insert(2)}), Definition(2, u"B")});
  // Numbers 9 and 42 match no definition, so their nodes get defno -1 and no children; root 1
  // still expands both nested inserts, giving 4 nodes.
  SetInserts(doc, {Insert(9), Insert(1)});

  BuildBlockTree(doc);

  ASSERT_EQ(doc.EntBlockTreeN, 4);
  EXPECT_EQ(TreeShapeFault(doc), "");
  EXPECT_EQ(doc.EntBlockTree[0].defno, -1);
  EXPECT_EQ(doc.EntBlockTree[2].no, 42u);
  EXPECT_EQ(doc.EntBlockTree[2].defno, -1);
  EXPECT_EQ(doc.EntBlockTree[3].defno, 1);
  EXPECT_EQ(doc.EntBlockTree[3].parent, 1);
  EXPECT_EQ(doc.EntBlockNum, 2);
}

TEST(BlockTree, DuplicateNumbersResolveToTheFirstDefinition) {
  TJwwData doc;
  // Number 3 appears at indices 1 and 2; lookup stops at index 1, so index 2 is never referenced.
  SetDefinitions(doc, {Definition(7, u"other"), Definition(3, u"first"), Definition(3, u"second"),
                       Definition(8, u"last")});
  SetInserts(doc, {Insert(3), Insert(8), Insert(3)});

  BuildBlockTree(doc);

  EXPECT_EQ(doc.EntBlockTree[0].defno, 1);
  EXPECT_EQ(doc.EntBlockTree[2].defno, 1);
  EXPECT_FALSE(doc.EntBlockDef[2].ref_flag);
  // Running numbers count only the referenced definitions, in array order.
  EXPECT_EQ(doc.EntBlockDef[0].ref_no, -1);
  EXPECT_EQ(doc.EntBlockDef[1].ref_no, 0);
  EXPECT_EQ(doc.EntBlockDef[2].ref_no, -1);
  EXPECT_EQ(doc.EntBlockDef[3].ref_no, 1);
  EXPECT_EQ(doc.EntBlockNum, 2);
}

TEST(BlockTree, DefinitionsBeyondTheCountAreIgnored) {
  // A read that stopped early leaves more definitions than their count.
  TJwwData doc;
  SetDefinitions(doc, {Definition(1, u"A", {Insert(2)}), Definition(2, u"B")});
  // With the count at 1 only definition A is searched, so the nested insert of 2 stays unresolved.
  doc.EntBlockDefN = 1;
  SetInserts(doc, {Insert(1)});

  BuildBlockTree(doc);

  ASSERT_EQ(doc.EntBlockTreeN, 2);
  EXPECT_EQ(doc.EntBlockTree[1].defno, -1);  // definition 2 lies beyond EntBlockDefN
}

struct Cycle {
  const char* label;
  std::vector<TEntJwwBlockDef> defs;
  int32_t expectedNodes;
  BlockTreeCut cut;
};

class BlockTreeCycle : public ::testing::TestWithParam<Cycle> {};

// Self-insertion ends at the level, node or work bound, keeping every node made.
TEST_P(BlockTreeCycle, ExpansionStopsAtTheBound) {
  const Cycle& c = GetParam();
  TJwwData doc;
  SetDefinitions(doc, c.defs);
  SetInserts(doc, {Insert(1)});

  // BuildBlockTree returns which bound cut the expansion, or None when it finished.
  const BlockTreeCut cut = BuildBlockTree(doc);

  EXPECT_EQ(doc.EntBlockTreeN, c.expectedNodes);
  EXPECT_EQ(cut, c.cut);
  EXPECT_EQ(TreeShapeFault(doc), "");
  // Every node resolves, because each cycle only inserts definitions that exist.
  for (const auto& n : doc.EntBlockTree) EXPECT_GE(n.defno, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SelfInsertion, BlockTreeCycle,
    ::testing::Values(
        // One node per level down to the deepest level.
        Cycle{"direct", {Definition(1, u"A", {Insert(1, 1, 0)})}, kBlockTreeMaxLevel + 1,
              BlockTreeCut::Level},
        Cycle{"through_another",
              {Definition(1, u"A", {Insert(2, 1, 0)}), Definition(2, u"B", {Insert(1, 0, 1)})},
              kBlockTreeMaxLevel + 1, BlockTreeCut::Level},
        // Doubling at every level reaches the node bound long before the level bound.
        Cycle{"doubling",
              {Definition(1, u"A", {Insert(1, 1, 0), Insert(1, 0, 1)})},
              kBlockTreeMaxNodes, BlockTreeCut::Nodes},
        // Each node of a definition with 999 lines is worth 1000 of the drawing work.
        Cycle{"doubling_with_contents",
              {WithLines(Definition(1, u"A", {Insert(1, 1, 0), Insert(1, 0, 1)}), 999)},
              static_cast<int32_t>(kBlockTreeMaxWork / 1000), BlockTreeCut::Work}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BlockTree, RebuildingGivesTheSameTree) {
  TJwwData doc;
  SetDefinitions(doc, {Definition(1, u"A", {Insert(2, 10, 0)}), Definition(2, u"B")});
  SetInserts(doc, {Insert(1), Insert(2, 0, 0, 2, 2, 1)});
  BuildBlockTree(doc);
  const auto first = doc.EntBlockTree;

  // The second build must start from scratch; exact equality compares the doubles bit for bit.
  const BlockTreeCut cut = BuildBlockTree(doc);

  ASSERT_EQ(doc.EntBlockTree.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(doc.EntBlockTree[i].defno, first[i].defno);
    EXPECT_EQ(doc.EntBlockTree[i].parent, first[i].parent);
    EXPECT_EQ(doc.EntBlockTree[i].x, first[i].x);
    EXPECT_EQ(doc.EntBlockTree[i].r2, first[i].r2);
  }
  EXPECT_EQ(doc.EntBlockNum, 2);
  EXPECT_EQ(cut, BlockTreeCut::None);
}

// A few kilobytes of drawing: a definition with the longest name a drawing
// can store that inserts itself twice. The tree fills up to its node bound and
// says so, and its memory is that of the nodes alone (they copy no name).
TEST(BlockTree, LongNamedSelfInsertionIsBoundedAndReported) {
  // Nodes are copied in bulk, so each one must hold plain data and no owned string.
  static_assert(std::is_trivially_copyable_v<TEntJwwBlockTree>, "a node must own no heap memory");
  test::Adversary a;
  a.selfInserts = 2;
  a.nameLength = 65535;
  const std::vector<uint8_t> bytes = test::AdversarialDrawing(a);
  TJwwData doc;

  // Reading builds the tree as a step of its own and reports the bound that cut it in
  // blockTreeCut.
  const JwwReadReport read = ReadJwwBuffer(doc, bytes.data(), bytes.size());
  EXPECT_TRUE(read) << read.stopMessage;

  ASSERT_GT(doc.EntBlockDef[0].strName.size(), 65000u);  // as long as the format stores
  EXPECT_EQ(doc.EntBlockTreeN, kBlockTreeMaxNodes);
  EXPECT_EQ(read.blockTreeCut, BlockTreeCut::Nodes);
  // Capacity may exceed the size through vector growth, but not beyond twice the node bound.
  EXPECT_LE(doc.EntBlockTree.capacity(), 2 * static_cast<size_t>(kBlockTreeMaxNodes));
}

// Drawings made by Jw_cad: every insert resolves, and every nested node is its
// parent's transform composed with the matching insert of the parent's definition.
TEST(BlockTree, DrawingsFromJwCad) {
  // QUENLO_FIXTURES_DIR comes from the build; without the directory the test is skipped.
  const std::string dir = std::string(QUENLO_FIXTURES_DIR) + "/jww";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no fixtures";
  for (const char* name : {"blocks-2blocks.jww", "blocks-3blocks.jww", "blocks-out1_in2.jww",
                           "blocks-sqr-circle-blocks.jww"}) {
    SCOPED_TRACE(name);
    const std::string path = dir + "/" + name;
    TJwwData doc;
    // The path is widened one char at a time, which holds only for ASCII paths.
    const JwwReadReport read = ReadJwwFile(doc, std::u16string(path.begin(), path.end()));
    ASSERT_TRUE(read)
        << read.stopMessage;
    ASSERT_GT(doc.EntBlockTreeN, 0);
    EXPECT_EQ(TreeShapeFault(doc), "");
    EXPECT_GT(doc.EntBlockNum, 0);
    // Counts children met so far per parent; the k-th child of a node is taken to match the k-th
    // nested insert of its definition's block list.
    std::map<int32_t, int32_t> childrenSeen;
    for (int32_t i = 0; i < doc.EntBlockTreeN; ++i) {
      const TEntJwwBlockTree& n = doc.EntBlockTree[i];
      EXPECT_GE(n.defno, 0) << i;
      if (n.parent < 0) continue;
      const TEntJwwBlockTree& p = doc.EntBlockTree[n.parent];
      const TEntJwwBlockDef& d = doc.EntBlockDef[p.defno];
      const TEntJwwBlock& c = d.entities.block[childrenSeen[n.parent]++];
      EXPECT_EQ(n.no, c.nNumber);
      for (TGraph_Point q : {TGraph_Point{0, 0}, TGraph_Point{100, 0}, TGraph_Point{0, 100}}) {
        const TGraph_Point inner = MapByInsert(c, q);
        // Expected position: the nested insert's placement of q, carried further by the parent
        // node's transform.
        const TGraph_Point want = MapByNode(p, inner);
        const TGraph_Point got = MapByNode(n, q);
        EXPECT_NEAR(got.x, want.x, 1e-6) << i;
        EXPECT_NEAR(got.y, want.y, 1e-6) << i;
      }
    }
  }
}

}  // namespace
}  // namespace quenlo
