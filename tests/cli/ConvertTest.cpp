// Runs the real quenlo-cli convert on fixtures and on drawings written byte
// by byte, and reads what it wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "common/PathText.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::JwwBuilder;
using test::MakeLine;
using test::ReadFileBytes;
using test::RunCli;
using test::TempFolder;
using test::WriteFileBytes;

class ConvertTest : public test::CliFolderTest {
 protected:
  ConvertTest() : CliFolderTest("quenlo_convert") {}

  // A drawing with two lines and, at 700, a bound image the text uses.
  std::vector<uint8_t> Drawing(int32_t ver, bool cut = false) {
    JwwBuilder b(ver);
    TEntJwwMoji m;
    m.att.nPenStyle = 1;
    m.att.nPenColor = 1;
    m.str = u"^@BM%temp%a.bmp,10,10";
    b.Header().Count(3).Line(MakeLine(0, 0, 10, 10)).Moji(m);
    if (cut) return b.bytes();
    b.Line(MakeLine(5, 5, 1, 1)).Count(0);
    if (ver >= 700) b.BindImages({{"a.bmp", image_}});
    return b.bytes();
  }

  static bool Read(const std::string& path, TJwwData& d) {
    d.BindImageExr = true;
    return d.FileIn(PathBytesToStr(path));
  }

  const std::vector<uint8_t> image_ = std::vector<uint8_t>(3000, 0x42);
};

TEST_F(ConvertTest, WritesTheVersionAskedFor) {
  const std::string in = Write("in.jww", Drawing(600));
  const struct {
    std::vector<std::string> extra;
    int32_t version;
  } cases[] = {{{}, 600}, {{"--version", "350"}, 350}, {{"--version", "700"}, 700}};
  for (const auto& c : cases) {
    const std::string out = (dir_ / ("out" + std::to_string(c.version) + ".jww")).string();
    std::vector<std::string> args = {"convert", in, out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    TJwwData d;
    ASSERT_TRUE(Read(out, d)) << c.version;
    EXPECT_EQ(d.Enthd.jwVer, c.version);
    EXPECT_EQ(d.EntLineN, 2);
    EXPECT_EQ(d.EntLine[1].start_x, 5);
  }
}

TEST_F(ConvertTest, OutputMayBeTheInput) {
  const std::string path = Write("same.jww", Drawing(600));
  const CliRun r = Cli({"convert", path, path, "--version", "420"});
  EXPECT_EQ(r.code, 0) << r.err;
  TJwwData d;
  ASSERT_TRUE(Read(path, d));
  EXPECT_EQ(d.Enthd.jwVer, 420);
  EXPECT_EQ(d.EntLineN, 2);
}

// Names from Windows archives are Shift-JIS bytes, not UTF-8: both ends are
// found as the bytes they are.
TEST_F(ConvertTest, ShiftJisNamesAreReadAndWritten) {
  const std::string in = Write("\x90\x7D\x96\xCA.jww", Drawing(700));  // "図面.jww"
  const std::string out = (dir_ / "\x90\x7D\x96\xCA" "2.jww").string();
  const CliRun r = Cli({"convert", in, out, "--version", "600"});
  EXPECT_EQ(r.code, 0) << r.err;
  TJwwData d;
  ASSERT_TRUE(Read(out, d));
  EXPECT_EQ(d.EntLineN, 2);
}

TEST_F(ConvertTest, WrongInputsAndArgumentsFailInOneLine) {
  const std::string good = Write("good.jww", Drawing(600));
  const std::string cut = Write("cut.jww", Drawing(600, true));
  const std::string text = Write("text.jww", {'h', 'e', 'l', 'l', 'o', '\n'});
  const std::string out = (dir_ / "out.jww").string();
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{good, out, "--version", "219"}, 2, "unknown version 219"},
      {{good, out, "--version", "7OO"}, 2, "unknown version 7OO"},
      {{good, out, "--option", "16"}, 2, "--option needs a number from 0 to 15"},
      {{good, out, "--colour"}, 2, "unknown option --colour"},
      {{good}, 2, "name one drawing to read and one to write"},
      {{(dir_ / "none.jww").string(), out}, 2, "cannot open the file"},
      {{text, out}, 2, "not a JWW drawing"},
      {{cut, out}, 1, "the drawing stops early"},
      {{good, (dir_ / "missing" / "out.jww").string()}, 1, "cannot write the drawing"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, c.code) << c.err;
    EXPECT_NE(r.err.find("quenlo-cli convert: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.err;
  }
  // --force writes what was read of the cut drawing.
  const CliRun r = Cli({"convert", cut, out, "--force"});
  EXPECT_EQ(r.code, 0) << r.err;
  TJwwData d;
  ASSERT_TRUE(Read(out, d));
  EXPECT_EQ(d.EntLineN, 1);
  EXPECT_EQ(d.EntMojiN, 1);
}

TEST_F(ConvertTest, BoundImagesAreCarriedOverPackedAndExported) {
  const std::string in = Write("images.jww", Drawing(700));
  const struct {
    std::vector<std::string> extra;
    std::u16string name;
  } cases[] = {{{}, u"a.bmp"}, {{"--pack-images"}, u"a.bmp.gz"}};
  for (const auto& c : cases) {
    const std::string out = (dir_ / "out.jww").string();
    std::vector<std::string> args = {"convert", in, out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 0) << r.err;
    TJwwData d;
    ASSERT_TRUE(Read(out, d));
    ASSERT_EQ(d.BindImageN, 1);
    EXPECT_EQ(d.BindImage[0].Fname, c.name);
    // Packed, the image is a gzip member of repetitive bytes: far smaller.
    EXPECT_EQ(d.BindImage[0].Fsize < 3000, c.name != u"a.bmp") << d.BindImage[0].Fsize;
  }
  const fs::path exported = dir_ / "exported";
  const CliRun r = Cli({"convert", in, (dir_ / "x.jww").string(), "--export-images",
                        exported.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(ReadFileBytes(exported / "a.bmp") == image_);
}

}  // namespace
}  // namespace quenlo
