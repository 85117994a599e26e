// Runs the real quenlo-cli convert on fixtures and on drawings written byte
// by byte, and reads what it wrote.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "common/PathText.h"
#include "jww/JwwRead.h"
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
using test::ShellQuote;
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
    return ReadJwwFile(d, PathBytesToStr(path), {.BindImageExr = true}).complete;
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
    EXPECT_EQ(d.entities.line.size(), 2u);
    EXPECT_EQ(d.entities.line[1].start_x, 5);
  }
}

TEST_F(ConvertTest, OutputMayBeTheInput) {
  const std::string path = Write("same.jww", Drawing(600));
  const CliRun r = Cli({"convert", path, path, "--version", "420"});
  EXPECT_EQ(r.code, 0) << r.err;
  TJwwData d;
  ASSERT_TRUE(Read(path, d));
  EXPECT_EQ(d.Enthd.jwVer, 420);
  EXPECT_EQ(d.entities.line.size(), 2u);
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
  EXPECT_EQ(d.entities.line.size(), 2u);
}

TEST_F(ConvertTest, WrongInputsAndArgumentsFailInOneLine) {
  const std::vector<uint8_t> goodBytes = Drawing(600);
  const std::string good = Write("good.jww", goodBytes);
  const std::string cut = Write("cut.jww", Drawing(600, true));
  const std::string text = Write("text.jww", {'h', 'e', 'l', 'l', 'o', '\n'});
  const std::string out = (dir_ / "out.jww").string();
  const std::string fifo = (dir_ / "fifo.jww").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A drawing followed by zeros, one byte above the size read (sparse).
  const std::string huge = Write("huge.jww", goodBytes);
  fs::resize_file(huge, (uintmax_t{1} << 30) + 1);
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{good, out, "--version", "219"},
       2,
       "'--version' wants a version from 220 to 700, not \"219\""},
      {{good, out, "--version", "7OO"},
       2,
       "'--version' wants a version from 220 to 700, not \"7OO\""},
      {{good, out, "--option", "16"}, 2, "'--option' wants a number from 0 to 15, not \"16\""},
      {{good, out, "--colour"}, 2, "unknown option '--colour'"},
      {{good}, 2, "name one drawing to read and one to write"},
      {{(dir_ / "none.jww").string(), out}, 2, "none.jww: no such file"},
      {{text, out}, 2, "not a JWW drawing"},
      {{dir_.string(), out}, 2, "is a folder"},
      {{fifo, out}, 2, "is a named pipe"},
      {{"/dev/null", out}, 2, "is a device"},
      {{huge, out}, 2, "huge.jww: is 1024 MiB; drawings above 1024 MiB are not read"},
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
  EXPECT_EQ(d.entities.line.size(), 1u);
  EXPECT_EQ(d.entities.moji.size(), 1u);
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

// A version-700 drawing holding what a careless writer loses: a line in SXF
// pen 104, a text showing a.bmp, an image no text shows, a definition no
// insert uses.
std::vector<uint8_t> HoldsEverything(const std::vector<uint8_t>& image) {
  JwwBuilder b(700);
  TEntJwwMoji m;
  m.att.nPenStyle = 1;
  m.att.nPenColor = 1;
  m.str = u"^@BM%temp%a.bmp,10,10";
  b.Header().Count(2).Line(MakeLine(0, 0, 10, 10, 104)).Moji(m);
  TEntJwwBlockDef unused;
  unused.nNumber = 1;
  unused.strName = u"unused";
  b.Count(1).BlockDefHead(unused).Count(1).Line(MakeLine(1, 1, 2, 2));
  b.BindImages({{"a.bmp", image}, {"b.bmp", std::vector<uint8_t>(500, 0x17)}});
  return b.bytes();
}

TEST_F(ConvertTest, KeepsUnusedDefinitionsAndImagesUnlessAskedToDropThem) {
  const std::string in = Write("in.jww", HoldsEverything(image_));
  const std::string out = (dir_ / "out.jww").string();
  const struct {
    std::vector<std::string> extra;
    int32_t definitions;
    int32_t images;
    std::string err;
  } cases[] = {
      {{}, 1, 2, ""},
      {{"--drop-unused"}, 0, 1, "left out (--drop-unused): 1 block definitions, 1 bound images"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"convert", in, out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const CliRun r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.empty(), c.err.empty()) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    TJwwData d;
    ASSERT_TRUE(Read(out, d));
    EXPECT_EQ(d.EntBlockDefN, c.definitions);
    ASSERT_EQ(d.BindImageN, c.images);
    EXPECT_EQ(d.BindImage[0].Fname, u"a.bmp");
    if (c.images == 2) {
      EXPECT_EQ(d.BindImage[1].Fsize, 500);
    }
  }
}

TEST_F(ConvertTest, WhatAnOlderVersionCannotHoldIsListedAndStrictRefusesIt) {
  const std::string in = Write("in.jww", HoldsEverything(image_));
  const std::string out = (dir_ / "out.jww").string();
  CliRun r = Cli({"convert", in, out, "--version", "230"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("1 pen colours above 9 mapped onto pens 1 to 9"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("2 bound images not written (version 230"), std::string::npos) << r.err;
  TJwwData d;
  Read(out, d);
  ASSERT_EQ(d.entities.line.size(), 1u);
  EXPECT_EQ(d.entities.line[0].att.nPenColor, 6);
  fs::remove(out);

  r = Cli({"convert", in, out, "--version", "230", "--strict"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("not written (--strict)"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(out));
  // Nothing to lose: nothing said.
  r = Cli({"convert", in, out, "--strict"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
}

// No room to write the drawing with its bound images (a file-size limit
// stands in for a full disk): the conversion fails and the old output stays
// as it was. Nothing is staged anywhere else first.
TEST_F(ConvertTest, AWriteFailureFailsTheConversionAndKeepsTheOldOutput) {
  // Larger than the limit (512- or 1024-byte blocks), unlike the drawing without it.
  const std::string in = Write("in.jww", HoldsEverything(std::vector<uint8_t>(512 * 1024, 0x42)));
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  const std::string out = Write("out.jww", old);
  const CliRun r = RunCli({"convert", in, out}, dir_ / "stderr.txt", "ulimit -f 128;");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cannot write the drawing"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(out), old);
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();  // no partial file beside it
  }
}

// A convert ended by a signal while it works leaves nothing in TMPDIR nor a
// partial output; the next command run removes the run folders of
// processes that are gone.
TEST_F(ConvertTest, AnInterruptedConvertLeavesNothingBehind) {
  const std::string in = Write("in.jww", HoldsEverything(std::vector<uint8_t>(48 << 20, 0x42)));
  const fs::path tmp = dir_ / "tmp";
  const fs::path outDir = dir_ / "out";
  fs::create_directories(tmp);
  fs::create_directories(outDir);
  auto entries = [](const fs::path& d) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
    return names;
  };
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    const std::string out = (outDir / "out.jww").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv("TMPDIR", tmp.c_str(), 1);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execl(QUENLO_CLI, QUENLO_CLI, "convert", in.c_str(), out.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Signalled once its partial output is there: in the middle of the work.
    for (int i = 0; i < 20000 && entries(outDir).empty(); ++i) usleep(500);
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(entries(tmp).empty()) << entries(tmp)[0];
    for (const std::string& name : entries(outDir)) EXPECT_EQ(name, "out.jww");
    // Emptied whatever was found, so a leftover is told once, by its signal.
    for (const fs::path& d : {outDir, tmp}) {
      for (const auto& e : fs::directory_iterator(d)) fs::remove_all(e.path());
    }
  }
  // A run folder of a process that is gone (killed outright): removed by
  // the next command, whichever it is.
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  fs::create_directory(tmp / ("quenlo-run-" + std::to_string(gone) + "-1-abcdef"));
  RunCli({"info", in}, dir_ / "stderr.txt", "TMPDIR=" + ShellQuote(tmp.string()));
  EXPECT_TRUE(entries(tmp).empty());
}

}  // namespace
}  // namespace quenlo
