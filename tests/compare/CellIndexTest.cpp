// Looking items up by cell: every item filed under a cell comes back, in
// item order, and a cell that shares a presence bit with a filed one but
// holds nothing comes back empty.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "compare/CellIndex.h"

namespace quenlo {
namespace {

std::vector<uint32_t> Items(const CellIndex& index, uint64_t cell) {
  std::vector<uint32_t> out;
  for (const CellIndex::Entry& e : index.At(cell)) out.push_back(e.item);
  return out;
}

TEST(CellIndex, GivesBackWhatEachCellHolds) {
  CellIndex index;
  // Filed out of order; 5 and 69 share a presence bit of a small index,
  // as do 7 and 7 + 64 * 3.
  for (auto [cell, item] : std::vector<std::pair<uint64_t, uint32_t>>{
           {69, 4}, {5, 9}, {5, 2}, {UINT64_MAX, 1}, {69, 0}, {5, 3}}) {
    index.Add(cell, item);
  }
  index.Build();
  const struct {
    uint64_t cell;
    std::vector<uint32_t> items;
  } cases[] = {
      {5, {2, 3, 9}},  {69, {0, 4}},   {UINT64_MAX, {1}},
      {7 + 64 * 3, {}}, {133, {}},     {0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(index, c.cell), c.items) << c.cell;
}

TEST(CellIndex, EmptyIndexHoldsNothing) {
  CellIndex index;
  index.Build();
  EXPECT_TRUE(index.At(0).empty());
  EXPECT_TRUE(index.At(UINT64_MAX).empty());
}

}  // namespace
}  // namespace quenlo
