/*
 * Turns a list of changed items into one Japanese sentence. DescribeChangeJa sorts the items into
 * buckets by change class. For each non-empty class, in a fixed order, it asks DescribeClass for a
 * clause and joins the clauses with '、'. DescribeClass builds on Phrase, which names the items by
 * a single block name or string, or else by counts per kind. It then adds the class's ending, and
 * some classes also add the displacement or the changed field values.
 */
#include "report/ReportDescriptionJa.h"

#include <array>
#include <string_view>
#include <utility>

#include "compare/ChangeText.h"

namespace quenlo {

namespace {

// Kinds run from 0 up to Image, so there is one slot per kind, both in kKindWords and in Phrase's
// counts.
constexpr size_t kKinds = static_cast<size_t>(TItemKind::Image) + 1;

struct KindWords {
  const char* noun;
  const char* counter;
};

// By TItemKind: line, arc, point, text, dimension, solid, block, image.
constexpr std::array<KindWords, kKinds> kKindWords = {{{"線", "本"},
                                                       {"円弧", "個"},
                                                       {"点", "個"},
                                                       {"文字", "個"},
                                                       {"寸法", "個"},
                                                       {"ソリッド", "個"},
                                                       {"ブロック", "個"},
                                                       {"画像", "枚"}}};

const KindWords& WordsOf(TItemKind k) { return kKindWords[static_cast<size_t>(k)]; }

// Texts this few are named by their strings.
constexpr size_t kNamedTexts = 3;

std::string Quoted(const std::string& s) { return "「" + s + "」"; }

// "「事務室」「会議室」" when every item has a string and there are few.
std::string Strings(const std::vector<const TChangedItem*>& items) {
  // More than kNamedTexts items, or any item without a string, gives no names at all rather than a
  // partial list.
  if (items.size() > kNamedTexts) return {};
  std::string out;
  for (const TChangedItem* i : items) {
    if (i->text.empty()) return {};
    out += Quoted(i->text);
  }
  return out;
}

// "線 3本", "線 2本・円弧 1個", "ブロック「窓A」", "文字「事務室」".
std::string Phrase(const std::vector<const TChangedItem*>& items) {
  // A single named insert is called by its block name rather than counted.
  if (items.size() == 1 && items[0]->kind == TItemKind::Insert && !items[0]->name.empty()) {
    return std::string("ブロック") + Quoted(items[0]->name);
  }
  if (items.size() == 1 && !items[0]->text.empty()) {
    return WordsOf(items[0]->kind).noun + Quoted(items[0]->text);
  }
  // Otherwise the counts are listed in kind order, not item order: two arcs and three lines give
  // '線 3本・円弧 2個'.
  std::array<size_t, kKinds> count{};
  for (const TChangedItem* i : items) ++count[static_cast<size_t>(i->kind)];
  std::string out;
  for (size_t k = 0; k < kKinds; ++k) {
    if (count[k] == 0) continue;
    if (!out.empty()) out += "・";
    out += std::string(kKindWords[k].noun) + " " + std::to_string(count[k]) + kKindWords[k].counter;
  }
  // Up to three items that all have strings are also named after the counts, as in '文字 2個「A」「B」'.
  return out + Strings(items);
}

const char* FieldWord(const char* field) {
  constexpr std::pair<std::string_view, const char*> kWords[] = {
      {"layer", "レイヤ"},     {"pen_colour", "線色"}, {"line_type", "線種"},
      {"pen_width", "線幅"},   {"solid_colour", "色"}, {"text", "文字"},
      {"value", "寸法値"},
  };
  for (const auto& [key, word] : kWords) {
    if (key == field) return word;
  }
  // An unknown field key is shown as the key itself.
  return field;
}

bool SameFields(const std::vector<const TChangedItem*>& items) {
  // items must not be empty; DescribeClass is only called with a non-empty bucket.
  const std::vector<TFieldChange>& first = items[0]->fields;
  for (const TChangedItem* i : items) {
    if (i->fields.size() != first.size()) return false;
    for (size_t f = 0; f < first.size(); ++f) {
      const TFieldChange &a = i->fields[f], &b = first[f];
      // Fields must match position by position, so the same changes in another order count as
      // different.
      if (std::string_view(a.field) != b.field || a.oldValue != b.oldValue ||
          a.newValue != b.newValue) {
        return false;
      }
    }
  }
  return true;
}

// "レイヤ 0-0 → 0-2、線色 1 → 5".
std::string FieldsText(const std::vector<TFieldChange>& fields) {
  std::string out;
  for (const TFieldChange& f : fields) {
    if (!out.empty()) out += "、";
    out += std::string(FieldWord(f.field)) + " " + f.oldValue + " \u2192 " + f.newValue;
  }
  return out;
}

std::string Displacement(const TChangedItem& i) {
  return "(" + FormatNumber(i.dx) + ", " + FormatNumber(i.dy) + ")";
}

bool OneField(const std::vector<const TChangedItem*>& items) {
  return items.size() == 1 && items[0]->fields.size() == 1;
}

// The items of one class.
std::string DescribeClass(TChangeClass c, const std::vector<const TChangedItem*>& items) {
  const std::string phrase = Phrase(items);
  switch (c) {
    case TChangeClass::Removed:
      return phrase + "を削除";
    case TChangeClass::Added:
      return phrase + "を追加";
    case TChangeClass::Moved:
      // The first item's displacement stands for the whole class.
      return phrase + "を " + Displacement(*items[0]) + " 移動";
    case TChangeClass::Text:
      // One item with one changed field shows its old and new string, as in '文字「A」→「B」'.
      if (OneField(items)) {
        const TFieldChange& f = items[0]->fields[0];
        return WordsOf(items[0]->kind).noun + Quoted(f.oldValue) + "\u2192" + Quoted(f.newValue);
      }
      return phrase + "の文字を変更";
    case TChangeClass::Attributes:
      // Field values are listed only when every item changed the same fields to the same values;
      // otherwise the clause stays generic.
      if (!SameFields(items)) return phrase + "の属性を変更";
      return phrase + "：" + FieldsText(items[0]->fields);
    case TChangeClass::Modified:
      return phrase + "の形状を変更";
    case TChangeClass::Grouped:
      return phrase + "にブロック化";
    case TChangeClass::Exploded:
      return phrase + "をブロック解除";
    case TChangeClass::Renamed:
      if (OneField(items)) {
        const TFieldChange& f = items[0]->fields[0];
        return "ブロック" + Quoted(f.oldValue) + "の名前を" + Quoted(f.newValue) + "に変更";
      }
      return phrase + "の名前を変更";
    case TChangeClass::MovedChanged:
      return phrase + "を " + Displacement(*items[0]) + " 移動して変更";
    case TChangeClass::Mixed:
      break;
  }
  // Mixed falls through to the generic ending.
  return phrase + "を変更";
}

}  // namespace

std::string DescribeChangeJa(const std::vector<TChangedItem>& items) {
  constexpr size_t kClasses = static_cast<size_t>(TChangeClass::Renamed) + 1;
  std::array<std::vector<const TChangedItem*>, kClasses> byClass;
  // The pointers into items stay valid because the buckets live only for this call.
  for (const TChangedItem& i : items) byClass[static_cast<size_t>(i.cls)].push_back(&i);
  // Told in the order diff tells them, what fits no class last.
  std::string out;
  for (TChangeClass c : {TChangeClass::Removed, TChangeClass::Added, TChangeClass::Moved,
                         TChangeClass::Attributes, TChangeClass::Text, TChangeClass::Modified,
                         TChangeClass::MovedChanged, TChangeClass::Grouped, TChangeClass::Exploded,
                         TChangeClass::Renamed, TChangeClass::Mixed}) {
    const std::vector<const TChangedItem*>& of = byClass[static_cast<size_t>(c)];
    // '、' goes only between clauses, never in front of the first one.
    if (!of.empty()) out += (out.empty() ? "" : "、") + DescribeClass(c, of);
  }
  return out;
}

}  // namespace quenlo
