/*
 * Holds the report's fixed wording as two tables of one struct, picked by language, and turns the
 * comparison's own keys (change classes, set statuses, bound names) into words of the chosen
 * language. Each lookup that finds no entry hands back the key, or the English note, unchanged, so
 * an unknown word still appears instead of an empty cell. The language comes from the caller or
 * from ReportLangFromEnvironment.
 */
#include "report/ReportTexts.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "compare/ChangeText.h"

namespace quenlo {

namespace {

// Aggregate initialisation fills the ReportTexts fields in declaration order, so each line must
// sit in the same position as its field; a new field needs a line at the same place in both
// tables.
constexpr ReportTexts kEnglish = {
    "Change report",
    "OLD",
    "NEW",
    "modified",
    "tolerance",
    "NEW is offset by",
    "Items per class",
    "Change",
    "Class",
    "Description",
    "Field",
    "Old",
    "New",
    "All changes",
    "No differences.",
    "reading stopped early; compared as far as it was read",
    "The comparison stopped at a bound:",
    "Page",
    "Drawing set report",
    "Drawing",
    "Status",
    "Total",
};

constexpr ReportTexts kJapanese = {
    "変更レポート",
    "旧図面",
    "新図面",
    "更新日時",
    "許容差",
    "新図面は全体が移動しています",
    "分類ごとの要素数",
    "変更",
    "分類",
    "内容",
    "項目",
    "旧",
    "新",
    "変更一覧",
    "相違はありません。",
    "読み込みが途中で止まりました。読めた範囲を比較しています",
    "比較は上限で止まりました：",
    "ページ",
    "図面セット変更レポート",
    "図面",
    "状態",
    "合計",
};

struct Label {
  std::string_view key;
  const char* en;
  const char* ja;
};

// Keys as diff's JSON names the classes.
constexpr Label kLabels[] = {
    {"unchanged", "unchanged", "変更なし"},
    {"removed", "removed", "削除"},
    {"added", "added", "追加"},
    {"moved", "moved", "移動"},
    {"attributes", "attributes", "属性変更"},
    {"text", "text", "文字変更"},
    {"mixed", "mixed", "複合"},
    {"modified", "modified", "形状変更"},
    {"moved_changed", "moved and changed", "移動・変更"},
    {"grouped", "grouped", "ブロック化"},
    {"exploded", "exploded", "ブロック解除"},
    {"renamed", "renamed", "ブロック名変更"},
};

}  // namespace

const ReportTexts& TextsOf(ReportLang lang) {
  return lang == ReportLang::Ja ? kJapanese : kEnglish;
}

// Linear search over kLabels; a key with no row, such as a class diff names but this table lacks,
// comes back as itself in either language.
std::string CountLabel(ReportLang lang, const char* key) {
  for (const Label& l : kLabels) {
    if (l.key == key) return lang == ReportLang::Ja ? l.ja : l.en;
  }
  return key;
}

std::string ClassLabel(ReportLang lang, TChangeClass cls) {
  return CountLabel(lang, ChangeClassName(cls));
}

std::string LeftOutText(ReportLang lang, size_t firstLeftOut, size_t last) {
  const std::string from = std::to_string(firstLeftOut), to = std::to_string(last);
  if (lang == ReportLang::Ja) {
    return "変更 " + from + "〜" + to + " は個別ページを省略しました（一覧に記載）。";
  }
  return "Changes " + from + " to " + to + " have no page of their own; the table lists them.";
}

// English returns the key untouched because diff's words already read as English; Japanese looks
// the key up and falls back to it.
std::string SetStatusLabel(ReportLang lang, const char* key) {
  if (lang == ReportLang::En) return key;
  constexpr std::pair<std::string_view, const char*> kWords[] = {{"same", "変更なし"},
                                                                 {"changed", "変更あり"},
                                                                 {"added", "追加"},
                                                                 {"removed", "削除"},
                                                                 {"error", "エラー"}};
  for (const auto& [word, ja] : kWords) {
    if (word == key) return ja;
  }
  return key;
}

std::string SetLeftOutText(ReportLang lang, size_t leftOut, size_t maxPages) {
  const std::string n = std::to_string(leftOut), max = std::to_string(maxPages);
  if (lang == ReportLang::Ja) {
    return "個別ページの上限（--max-pages " + max + "）により、" + n +
           " 件の変更は個別ページを省略しました（各図面の変更一覧に記載）。";
  }
  return n + (leftOut == 1 ? " change has" : " changes have") +
         " no page of their own (--max-pages " + max + "); each drawing's table lists them.";
}

// Only the "work" and "pairs" bounds have Japanese text; any other bound, an empty bound and every
// English report get result.boundNote as it is.
std::string BoundText(ReportLang lang, const TCompareResult& result) {
  if (lang == ReportLang::En || result.bound.empty()) return result.boundNote;
  if (result.bound == "work") {
    return "1図面あたりの要素数の上限に達したため、各図面の最初の要素だけを比較しました";
  }
  if (result.bound == "pairs") {
    return "試した組み合わせの数が上限に達しました。それまでに対応づかなかった要素は削除・追加とし"
           "て示しています";
  }
  return result.boundNote;
}

std::string MillimetreText(double v) { return FormatNumber(v) + " mm"; }

// The first variable that is set and non-empty decides alone: with LC_ALL=C and LANG=ja_JP.UTF-8
// the report is English, because LC_ALL is checked first and does not start with "ja".
ReportLang ReportLangFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') {
      return std::strncmp(v, "ja", 2) == 0 ? ReportLang::Ja : ReportLang::En;
    }
  }
  return ReportLang::En;
}

}  // namespace quenlo
