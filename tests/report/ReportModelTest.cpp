// The report's data as built from a comparison: what it gathers and bounds
// beyond what the comparison already says.

#include <gtest/gtest.h>

#include "report/ReportModel.h"

namespace quenlo {
namespace {

TChangedItem Item(TChangeClass cls, std::vector<TFieldChange> fields) {
  TChangedItem i;
  i.cls = cls;
  i.fields = std::move(fields);
  return i;
}

TChange Change(int id, TDrawBox box, std::vector<TChangedItem> items) {
  TChange c;
  c.id = id;
  c.cls = items.empty() ? TChangeClass::Removed : items[0].cls;
  c.box = box;
  c.items = std::move(items);
  return c;
}

// Forty walls moved to another layer are one line, not forty.
TEST(ReportModelTest, FieldsThatWentTheSameWayAreToldOnceWithTheirCount) {
  const TFieldChange layer{"layer", "0-0", "0-2"};
  const TFieldChange text{"text", "事務室", "会議室"};
  std::vector<TChangedItem> items(40, Item(TChangeClass::Attributes, {layer}));
  items.push_back(Item(TChangeClass::Text, {text}));
  items.push_back(Item(TChangeClass::Attributes, {TFieldChange{"layer", "0-0", "0-3"}}));
  TCompareResult r;
  r.changes = {Change(1, TDrawBox::Of(0, 0, 10, 10), items)};
  const ReportModel m = BuildReportModel(r, {}, 10, ReportLang::En);
  ASSERT_EQ(m.changes.size(), 1u);
  const std::vector<ReportField>& f = m.changes[0].fields;
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].newValue, "0-2");
  EXPECT_EQ(f[0].items, 40u);
  EXPECT_EQ(f[1].newValue, "会議室");
  EXPECT_EQ(f[1].items, 1u);
  EXPECT_EQ(f[2].newValue, "0-3");
}

// NEW shifted as a whole: a change stands at its place in OLD and, shifted,
// in NEW; the crop around it must show both.
TEST(ReportModelTest, AnOffsetChangeCoversBothPlaces) {
  TCompareResult r;
  r.offset = true;
  r.dx = 1000;
  r.dy = -50;
  r.changes = {Change(1, TDrawBox::Of(0, 0, 10, 10), {Item(TChangeClass::Removed, {})})};
  const TDrawBox b = BuildReportModel(r, {}, 10, ReportLang::En).changes[0].box;
  EXPECT_EQ(b.DrawXmin, 0);
  EXPECT_EQ(b.DrawYmin, -50);
  EXPECT_EQ(b.DrawXmax, 1010);
  EXPECT_EQ(b.DrawYmax, 10);
}

// A comparison cut short says so in the report's language; the English
// report keeps the comparison's own words.
TEST(ReportModelTest, ABoundReachedIsToldInTheReportsLanguage) {
  struct Case {
    const char* bound;
    ReportLang lang;
    const char* expected;
  };
  const Case cases[] = {
      {"work", ReportLang::En, "stopped: compared the first 5 items"},
      {"work", ReportLang::Ja,
       "1図面あたりの要素数の上限に達したため、各図面の最初の要素だけを比較しました"},
      {"pairs", ReportLang::Ja,
       "試した組み合わせの数が上限に達しました。それまでに対応づかなかった要素は削除・追加として示"
       "しています"},
      {"", ReportLang::Ja, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    TCompareResult r;
    r.bound = c.bound;
    if (!r.bound.empty()) r.boundNote = "stopped: compared the first 5 items";
    EXPECT_EQ(BuildReportModel(r, {}, 10, c.lang).boundNote, c.expected);
  }
}

}  // namespace
}  // namespace quenlo
