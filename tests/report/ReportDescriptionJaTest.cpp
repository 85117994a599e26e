// Japanese descriptions of changes, built from the items alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/ReportDescriptionJa.h"

namespace quenlo {
namespace {

// Builds a changed item with only its class, kind, shown text and field changes set; every other
// member stays as a default-constructed TChangedItem has it.
TChangedItem Item(TChangeClass cls, TItemKind kind, std::string text = {},
                  std::vector<TFieldChange> fields = {}) {
  TChangedItem i;
  i.cls = cls;
  i.kind = kind;
  i.text = std::move(text);
  i.fields = std::move(fields);
  return i;
}

// A block is an Insert item that also carries its name and an x shift; dy is never set here, so
// the expected "(900, 0)" takes its y from the default-constructed item.
TChangedItem Block(TChangeClass cls, std::string name, double dx = 0) {
  TChangedItem i = Item(cls, TItemKind::Insert);
  i.name = std::move(name);
  i.dx = dx;
  return i;
}

// Returns n copies of the same item, so a case can state a count such as "3本" without listing each
// item.
std::vector<TChangedItem> Times(size_t n, const TChangedItem& i) { return {n, i}; }

// Appends b after a in order, so a case can feed classes in an order other than the one the
// description tells them in.
std::vector<TChangedItem> Join(std::vector<TChangedItem> a, const std::vector<TChangedItem>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ReportDescriptionJaTest, EachClassIsToldInJapanese) {
  using C = TChangeClass;
  using K = TItemKind;
  // Both layer changes start from "0-0" but end apart: items that all went the same way are told
  // with the values, while two different targets give only "属性を変更".
  const TFieldChange toLayer2{"layer", "0-0", "0-2"};
  const TFieldChange toLayer3{"layer", "0-0", "0-3"};
  const TFieldChange renamed{"text", "事務室", "会議室"};
  struct Case {
    std::vector<TChangedItem> items;
    std::string expected;
  };
  const Case cases[] = {
      {Times(3, Item(C::Removed, K::Line)), "線 3本を削除"},
      {{Item(C::Added, K::Text, "事務室")}, "文字「事務室」を追加"},
      {{Block(C::Moved, "窓A", 900)}, "ブロック「窓A」を (900, 0) 移動"},
      {{Item(C::Text, K::Text, "会議室", {renamed})}, "文字「事務室」→「会議室」"},
      {Times(2, Item(C::Text, K::Text, "", {renamed})), "文字 2個の文字を変更"},
      // One way for all: told; else only that attributes changed.
      {Times(2, Item(C::Attributes, K::Line, "", {toLayer2})), "線 2本：レイヤ 0-0 → 0-2"},
      {{Item(C::Attributes, K::Line, "", {toLayer2}), Item(C::Attributes, K::Line, "", {toLayer3})},
       "線 2本の属性を変更"},
      {{Item(C::Modified, K::Arc)}, "円弧 1個の形状を変更"},
      {{Item(C::MovedChanged, K::Solid)}, "ソリッド 1個を (0, 0) 移動して変更"},
      {{Block(C::Grouped, "窓A")}, "ブロック「窓A」にブロック化"},
      {{Block(C::Exploded, "窓A")}, "ブロック「窓A」をブロック解除"},
      {{Item(C::Renamed, K::Insert, "", {{"name", "窓A", "窓B"}})},
       "ブロック「窓A」の名前を「窓B」に変更"},
      // Several kinds in one class, several classes in diff's order.
      {Join(Times(2, Item(C::Added, K::Line)), {Item(C::Removed, K::Arc), Item(C::Removed, K::Line)}),
       "線 1本・円弧 1個を削除、線 2本を追加"},
      // A few texts are named; many only counted.
      {{Item(C::Removed, K::Text, "倉庫"), Item(C::Removed, K::Text, "廊下")},
       "文字 2個「倉庫」「廊下」を削除"},
      {Times(4, Item(C::Removed, K::Text, "倉庫")), "文字 4個を削除"},
      {{Item(C::Mixed, K::Image)}, "画像 1枚を変更"},
  };
  // Each description comes from the items alone, with the counter word per kind (本 for lines, 個, 枚
  // for images) and the listed classes joined by "、".
  for (const Case& c : cases) EXPECT_EQ(DescribeChangeJa(c.items), c.expected);
}

}  // namespace
}  // namespace quenlo
