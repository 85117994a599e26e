/*
 * Tests for the viewer's ini file. ReadViewerSettings returns the values together with keysRead,
 * the number of keys taken in their fixed order before the first unusable value. A missing file
 * gives the defaults with a full count. WriteViewerSettings merges our keys into any existing
 * file. SettingsFilePath prefers a file beside the program.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "viewer/Settings.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  fs::path Path(const char* name) const { return fs::path(dir_.path().toStdString()) / name; }
  // Binary mode keeps each line end exactly as the text gives it.
  static void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  QTemporaryDir dir_;
};

TEST_F(SettingsTest, FirstStartReadsDefaults) {
  // The second argument becomes ZFold's default when no file supplies one.
  const SettingsRead r = ReadViewerSettings(Path("missing.ini"), u"/opt/quenlo/");
  // A missing file counts as a full read of the defaults.
  EXPECT_EQ(r.keysRead, kSettingsKeyCount);
  EXPECT_EQ(r.values.F1_X, 0);
  EXPECT_EQ(r.values.F1_Y, 0);
  EXPECT_EQ(r.values.F1_W, 320);
  EXPECT_EQ(r.values.F1_H, 240);
  EXPECT_EQ(r.values.ZFold, u"/opt/quenlo/");
  EXPECT_EQ(r.values.Col1, -1);
  EXPECT_EQ(r.values.Col2, -1);
  EXPECT_EQ(r.values.Opa1, 0.5);
  EXPECT_EQ(r.values.Opa2, 0.5);
}

TEST_F(SettingsTest, WrittenValuesReadBackUnderTheirKeys) {
  ViewerSettings s;
  s.F1_X = -12;
  s.F1_Y = 34;
  s.F1_W = 1024;
  s.F1_H = 700;
  s.ZFold = u"/home/ユーザー/図面 2024/";
  s.Col1 = 119;
  s.Col2 = 147;
  s.Opa1 = 0.25;
  s.Opa2 = 1;
  s.Highlight = false;  // on by default
  s.Palette = 1;
  s.ChangeList = false;
  s.Legend = false;
  s.Language = 2;
  const fs::path ini = Path("sub/quenlo.ini");  // the folder is made on demand
  ASSERT_TRUE(WriteViewerSettings(ini, s));
  const std::string text = ReadText(ini);
  // Each line is found as a substring; flags are written as 0 or 1, and an opacity of 1 has no
  // decimals.
  for (const char* line :
       {"[Form]", "F1_X=-12", "F1_W=1024", "[File]", "[Disp]", "Col1=119", "Col2=147", "Opa1=0.25",
        "Opa2=1", "Highlight=0", "Palette=1", "ChangeList=0", "Legend=0", "Language=2"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // ZFold comes from the file here, so the default folder is not used.
  const SettingsRead r = ReadViewerSettings(ini, u"unused");
  EXPECT_EQ(r.keysRead, kSettingsKeyCount);
  EXPECT_EQ(r.values.F1_X, -12);
  EXPECT_EQ(r.values.F1_Y, 34);
  EXPECT_EQ(r.values.F1_W, 1024);
  EXPECT_EQ(r.values.F1_H, 700);
  EXPECT_EQ(r.values.ZFold, s.ZFold);
  EXPECT_EQ(r.values.Col1, 119);
  EXPECT_EQ(r.values.Col2, 147);
  EXPECT_EQ(r.values.Opa1, 0.25);
  EXPECT_EQ(r.values.Opa2, 1);
  EXPECT_FALSE(r.values.Highlight);
  EXPECT_EQ(r.values.Palette, 1);
  EXPECT_FALSE(r.values.ChangeList);
  EXPECT_FALSE(r.values.Legend);
  EXPECT_EQ(r.values.Language, 2);
}

// The [disp] section and col1 key match ours in any case, so that line is replaced. Comments and
// foreign keys survive, and the rewritten file uses LF line ends, as the "[Other]\nA=1" search
// shows.
TEST_F(SettingsTest, RewritingKeepsOtherKeysAndReplacesOurs) {
  const fs::path ini = Path("q.ini");
  WriteText(ini, "; mine\r\n[disp]\r\ncol1 = 3\r\nExtra=keep\r\n[Other]\r\nA=1\r\n");
  ViewerSettings s;
  s.Col1 = 7;
  ASSERT_TRUE(WriteViewerSettings(ini, s));
  const std::string text = ReadText(ini);
  EXPECT_NE(text.find("; mine"), std::string::npos);
  EXPECT_NE(text.find("Extra=keep"), std::string::npos);
  EXPECT_NE(text.find("[Other]\nA=1"), std::string::npos);
  EXPECT_EQ(text.find("col1 = 3"), std::string::npos);
  EXPECT_EQ(ReadViewerSettings(ini, u"").values.Col1, 7);
}

// The counts show the key order: F1_X 0, F1_Y 1, F1_W 2, F1_H 3, ZFold 4, Col1 5, Col2 6, Opa1 7,
// Opa2 8. Integers reject fractions and words. Col1 takes -1 but not -2, and Col2 takes 147 but
// not 148. An empty value stops the read too.
TEST_F(SettingsTest, AnUnusableValueStopsTheReadingThere) {
  const struct {
    const char* text;
    int keysRead;
  } cases[] = {
      {"[Form]\nF1_X=left\nF1_W=500\n", 0},
      {"[Form]\nF1_H=12.5\n", 3},
      {"[Disp]\nCol1=abc\nOpa1=0.1\n", 5},
      {"[Disp]\nCol2=148\n", 6},
      {"[Disp]\nCol1=-2\n", 5},
      {"[Disp]\nOpa2=half\n", 8},
      {"[Disp]\nCol1=\n", 5},
      {"[Form]\nF1_W = 500 \n[Disp]\nOpa1=0,3\nOpa2=7\n", kSettingsKeyCount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path ini = Path("bad.ini");
    WriteText(ini, c.text);
    EXPECT_EQ(ReadViewerSettings(ini, u"").keysRead, c.keysRead);
  }
  // Values read before the stop are kept; spaces, a comma decimal and an
  // opacity beyond the scroll bar's range are all usable.
  const SettingsRead r = ReadViewerSettings(Path("bad.ini"), u"");
  EXPECT_EQ(r.values.F1_W, 500);
  EXPECT_DOUBLE_EQ(r.values.Opa1, 0.3);
  // 7 comes back as 1: an opacity above 1 is held at 1.
  EXPECT_EQ(r.values.Opa2, 1);
}

TEST_F(SettingsTest, PortableFileBesideTheProgramWins) {
  const fs::path exe = Path("quenlo");
  const fs::path config = Path("config");
  // With no file beside the program, the config folder's path is returned even though nothing
  // exists there yet.
  EXPECT_EQ(SettingsFilePath(exe, config), config / "quenlo.ini");
  WriteText(Path("quenlo.ini"), "");
  // The portable file sits in the program's own folder, not inside any folder named after it.
  EXPECT_EQ(SettingsFilePath(exe, config), Path("quenlo.ini"));
}

}  // namespace
}  // namespace quenlo
