/*
 * Tests for reading Jw_cad's environment and text-variable files. GetRefFileName pulls the
 * REF_FILE name out of an environment file, RefFileOpen reads that file's "%%key<TAB>value" lines
 * into a TTextVarSources, and JwEnvFilePath picks which environment file to use. The fixture
 * writes every input as Shift_JIS bytes into a fresh temporary folder, so the functions see the
 * same bytes Jw_cad would leave on disk.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>

#include "common/ShiftJis.h"
#include "viewer/JwEnvFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

class JwEnvFilesTest : public ::testing::Test {
 protected:
  // Reads ref_file for a drawing at drawing, into vars.
  void Open(const std::u16string& ref_file, const std::u16string& drawing,
            const std::u16string& app) {
    // CurFileName has to be set before RefFileOpen, because a relative name is looked up in this
    // drawing's folder; an empty drawing falls back to the app folder.
    vars.CurFileName = drawing;
    RefFileOpen(ref_file, vars, app);
  }
  TTextVarSources vars;
  fs::path Path(const std::string& name) const {
    return fs::path(dir_.path().toStdString()) / name;
  }
  // Writes text as code page 932, the way Jw_cad's files are stored.
  static void WriteSjis(const fs::path& p, const std::u16string& text) {
    // Makes the parent folders, so nested names such as "d/jwref.txt" can be written.
    fs::create_directories(p.parent_path());
    const std::vector<uint8_t> b = StrToSjisBytes(text);
    // Binary mode keeps each CR and LF exactly as the case text gives them.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  static std::u16string Str(const fs::path& p) { return Utf8ToStr(p.string()); }
  QTemporaryDir dir_;
};

// The cases show these rules. The keyword is matched in any case, and blanks and tabs around the
// name are trimmed. The name comes back in upper case. The first REF_FILE line wins, even when its
// value is empty (the bare-CR case). A line starting with END, in any case and after leading
// blanks, stops the search. Commented lines and the two-blank form give no name. Full-width spaces
// are neither trimmed nor changed.
TEST_F(JwEnvFilesTest, RefFileKeywordForms) {
  const struct {
    const char16_t* text;
    const char16_t* ref_file;
  } cases[] = {
      {u"  ref_file = jwref.txt \t\r\n", u"JWREF.TXT"},
      {u"# comment\r\nREF_FILE=Vars.txt\r\nREF_FILE=second.txt\r\n", u"VARS.TXT"},
      {u"Ref_File =\t 変数.txt", u"変数.TXT"},
      {u"REF_FILE  = two blanks.txt\r\n", u""},
      {u"#REF_FILE=commented.txt\r\n", u""},
      {u"END\r\nREF_FILE=after.txt\r\n", u""},
      {u"  end of keywords\nREF_FILE=after.txt\n", u""},
      {u"REF_FILE=　全角.txt　\r\n", u"　全角.TXT　"},  // full-width spaces stay
      {u"REF_FILE=\rREF_FILE=x.txt", u""},              // a bare CR ends a line
      {u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StrToUtf8(c.text));
    WriteSjis(Path("Jw_win.jwf"), c.text);
    // Every case overwrites the same file, so nothing carries over from the previous case.
    EXPECT_EQ(GetRefFileName(Path("Jw_win.jwf")), c.ref_file);
  }
  // A missing environment file yields an empty name rather than an error.
  EXPECT_EQ(GetRefFileName(Path("none.jwf")), u"");
}

TEST_F(JwEnvFilesTest, RealEnvironmentFileStopsAtItsEndLine) {
  const fs::path sample = fs::path(QUENLO_FIXTURES_DIR) / "env" / "Sample.jwf";
  if (!fs::exists(sample)) GTEST_SKIP() << "no " << sample;
  std::ifstream in(sample, std::ios::binary);
  // The raw bytes are kept, so the lines added below sit next to the sample's own encoding
  // unchanged.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(GetRefFileName(sample), u"");

  // The same file with a keyword line in front of its END line, and behind it.
  const std::string before = "REF_FILE = jwref.txt\r\n" + bytes;
  const std::string behind = bytes + "REF_FILE = jwref.txt\r\n";
  // The keyword is taken when it comes ahead of the sample's END line and ignored when it comes
  // after it.
  for (const auto& [text, expected] : {std::pair{before, u"JWREF.TXT"}, {behind, u""}}) {
    std::ofstream(Path("Jw_win.jwf"), std::ios::binary) << text;
    EXPECT_EQ(GetRefFileName(Path("Jw_win.jwf")), expected);
  }
}

// Only lines that start with "%%", have a key with no ASCII or full-width blank, and then a tab
// are kept. Lines with a blank in the key, text before "%%", no key or no tab are dropped.
// Repeated keys are kept as separate entries, in file order, so 9 lines give 4 entries.
TEST_F(JwEnvFilesTest, TextVariableLinesAreFilteredAndKeptInOrder) {
  WriteSjis(Path("d/jwref.txt"),
            u"%%A\tfirst\r\n"
            u"%%B\tva\tlue\x01\r\n"  // second tab and controls dropped
            u"%% C\tblank in key\r\n"
            u"%%Ｄ　\tfull-width blank\r\n"
            u"X%%\tnot a key\r\n"
            u"\tno key\r\n"
            u"no tab at all\r\n"
            u"%%日付\t令和\r\n"
            u"%%A\tsecond\r\n");
  // The name is given in upper case while the file on disk is lower case, so the folder lookup
  // ignores case.
  Open(u"JWREF.TXT", Str(Path("d/a.jww")), u"");
  ASSERT_EQ(vars.RefListN, 4);
  ASSERT_EQ(vars.RefList.size(), 4u);
  const std::pair<std::u16string, std::u16string> expected[] = {
      {u"%%A", u"first"}, {u"%%B", u"value"}, {u"%%日付", u"令和"}, {u"%%A", u"second"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(vars.RefList[i].s1, expected[i].first) << i;
    EXPECT_EQ(vars.RefList[i].s2, expected[i].second) << i;
  }
}

// The first two cases find different files in each drawing's folder, whatever the case of the file
// name. With no drawing the app folder is used. A name that carries its own folder is used as
// given.
TEST_F(JwEnvFilesTest, RelativeNameFollowsTheDrawingsFolder) {
  WriteSjis(Path("one/JwRef.txt"), u"%%V\tone\r\n");
  WriteSjis(Path("two/jwref.TXT"), u"%%V\ttwo\r\n");
  WriteSjis(Path("app/jwref.txt"), u"%%V\tapp\r\n");
  const std::u16string app = Str(Path("app")) + u"/";
  const struct {
    std::u16string ref_file, drawing, value;
  } cases[] = {
      {u"JWREF.TXT", Str(Path("one/a.jww")), u"one"},
      {u"JWREF.TXT", Str(Path("two/b.jww")), u"two"},
      {u"JWREF.TXT", u"", u"app"},
      {Str(Path("two")) + u"/JWREF.TXT", Str(Path("one/a.jww")), u"two"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StrToUtf8(c.drawing));
    Open(c.ref_file, c.drawing, app);
    ASSERT_EQ(vars.RefListN, 1);
    EXPECT_EQ(vars.RefList[0].s2, c.value);
  }
  // A missing file empties the list; no name at all leaves it alone.
  Open(u"", Str(Path("one/a.jww")), app);
  EXPECT_EQ(vars.RefListN, 1);
  Open(u"MISSING.TXT", Str(Path("one/a.jww")), app);
  EXPECT_EQ(vars.RefListN, 0);
  EXPECT_TRUE(vars.RefList.empty());
}

// The lookup order is: beside the program, then in the config folder in any case, and otherwise
// the default name in the config folder.
TEST_F(JwEnvFilesTest, EnvironmentFileBesideTheProgramFirst) {
  const fs::path exeDir = Path("bin");
  const fs::path config = Path("config");
  fs::create_directories(exeDir);
  EXPECT_EQ(JwEnvFilePath(exeDir, config), config / "Jw_win.jwf");
  WriteSjis(config / "JW_WIN.JWF", u"");
  // A file that is found comes back with its spelling on disk, not the default spelling.
  EXPECT_EQ(JwEnvFilePath(exeDir, config), config / "JW_WIN.JWF");
  WriteSjis(exeDir / "Jw_win.jwf", u"");
  EXPECT_EQ(JwEnvFilePath(exeDir, config), exeDir / "Jw_win.jwf");
}

}  // namespace
}  // namespace quenlo
