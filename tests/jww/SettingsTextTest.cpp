/*
 * Checks IsSettingsText, which picks out text entities of the form name = value that use the
 * auxiliary colour and style and have a zero-length base line. It also shows that DrawingExtents
 * skips these texts while they stay in the entity list and survive a write-read round trip of the
 * fixture drawings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "jww/DrawingExtents.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/JwwWrite.h"
#include "jww/SettingsText.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

using test::MakeLine;
using test::MakeMoji;

// As Jw_cad writes one: auxiliary colour and line type, no base line, far below.
TEntJwwMoji Setting(const std::u16string& s) {
  TEntJwwMoji m = MakeMoji(s, 0, -1000, 3, 9);
  m.att.nPenStyle = 9;
  // Setting the end equal to the start gives the zero-length base line; the withLine case breaks
  // only this condition.
  m.end_x = m.start_x;
  m.end_y = m.start_y;
  return m;
}

// Each false case changes one thing: the pen colour, the base line, a name that is empty, written
// in Japanese words or containing spaces, or a missing equals sign. A line entity is never a
// setting.
TEST(SettingsText, OnlyJwCadsOwnSettingLinesAreSettings) {
  TEntJwwMoji plain = Setting(u"Printer_Orientation = 0");
  plain.att.nPenColor = 1;
  TEntJwwMoji withLine = Setting(u"Printer_Orientation = 0");
  withLine.end_x = 30;
  const struct {
    const char* what;
    TEntJwwMoji text;
    bool settings;
  } cases[] = {
      {"Jw_cad's", Setting(u"Printer_Orientation = 0"), true},
      {"another value", Setting(u"View_Direct2d = 1"), true},
      {"drawn pen", plain, false},
      {"with a base line", withLine, false},
      {"a note without a name", Setting(u" = 0"), false},
      {"a note in words", Setting(u"仮設 = 撤去"), false},
      {"a note with spaces", Setting(u"see plan = A"), false},
      {"no assignment", Setting(u"Printer_Orientation"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSettingsText(c.text), c.settings) << c.what;
  EXPECT_FALSE(IsSettingsText(MakeLine(0, -1000, 0, -1000, 9)));
}

// With texts alone, the box starts at the ordinary text at (10, 20), not at the settings texts at
// y = -1000. Adding a line widens it to 0..50, while all three texts stay in the document.
TEST(SettingsText, LeftOutOfTheExtentsButKeptInTheDrawing) {
  TJwwData doc;
  doc.entities.moji = {Setting(u"Printer_Orientation = 0"), MakeMoji(u"A", 10, 20, 3),
                       Setting(u"View_Direct2d = 1")};
  // Texts alone: the first real one seeds the box, not a setting.
  TDrawBox b = DrawingExtents(doc, TDrawBox());
  EXPECT_EQ(b.DrawYmin, 20);
  EXPECT_EQ(b.DrawXmin, 10);

  doc.entities.line = {MakeLine(0, 0, 100, 50)};
  b = DrawingExtents(doc, TDrawBox());
  EXPECT_EQ(b.DrawYmin, 0);
  EXPECT_EQ(b.DrawYmax, 50);
  EXPECT_EQ(doc.entities.moji.size(), 3u);
}

// Real drawings Jw_cad wrote with its settings: the fit is the drawing's own,
// and a round trip through the writer keeps every setting.
TEST(SettingsText, RealDrawingsFitWithoutThemAndWriteThemBack) {
  // Counts the fixtures that hold at least one settings text, so the test is skipped rather than
  // silently passed when none do.
  int seen = 0;
  for (const std::filesystem::path& path : test::FixtureDrawings()) {
    TJwwData doc;
    const std::string p = path.string();
    ASSERT_TRUE(ReadJwwFile(doc, std::u16string(p.begin(), p.end()))) << p;
    int settings = 0;
    for (size_t i = 0; i < doc.entities.moji.size(); ++i)
      settings += IsSettingsText(doc.entities.moji[i]);
    if (settings == 0) continue;
    ++seen;
    SCOPED_TRACE(p);
    EXPECT_GT(DrawingExtents(doc, TDrawBox()).DrawYmin, -1000);

    std::vector<uint8_t> bytes;
    // The drawing is written with the version read from its own header and then read back from
    // memory.
    ASSERT_TRUE(WriteJwwBuffer(doc, doc.Enthd.jwVer, bytes));
    TJwwData back;
    ASSERT_TRUE(ReadJwwBuffer(back, bytes.data(), bytes.size()));
    int kept = 0;
    for (size_t i = 0; i < back.entities.moji.size(); ++i)
      kept += IsSettingsText(back.entities.moji[i]);
    EXPECT_EQ(kept, settings);
  }
  if (seen == 0) GTEST_SKIP() << "no fixture drawing holds Jw_cad's settings texts";
}

}  // namespace
}  // namespace quenlo
