#pragma once

// A change told in Japanese, from its items' classes, kinds, counts and
// fields: the comparison words its own descriptions in English only.

#include <string>
#include <vector>

#include "compare/Compare.h"

namespace quenlo {

// "線 3本を削除", "文字「事務室」→「会議室」", "ブロック「窓A」を (900, 0) 移動",
// "線 2本を追加、円弧 1個を削除" for the items of one change.
std::string DescribeChangeJa(const std::vector<TChangedItem>& items);

}  // namespace quenlo
