// Runs the real quenlo-cli info on the fixtures and on drawings written byte
// by byte, and reads its JSON lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/AdversarialDrawings.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::FixtureDrawings;
using test::JwwBuilder;
using test::MakeLine;
using test::RunCli;
using test::TempFolder;
using test::WriteFileBytes;

class InfoTest : public test::CliFolderTest {
 protected:
  InfoTest() : CliFolderTest("quenlo_info") {}
};

// The number after "key": in a JSON line (first occurrence), or -1.
long long Number(const std::string& json, const std::string& key) {
  // The key is searched for with its quotes and colon, so "n1" cannot match inside another key's
  // name. The first occurrence wins: for "lines" that is the main list's count, not the one under
  // in_definitions. For {"n1":3,"n2":1}, the text after "n1": is 3,"n2":1}, and std::stoll stops
  // at the comma, giving 3. A value that is not a number makes std::stoll throw.
  const std::string k = "\"" + key + "\":";
  const size_t at = json.find(k);
  if (at == std::string::npos) return -1;
  return std::stoll(json.substr(at + k.size()));
}

bool Has(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

TEST_F(InfoTest, EveryFixtureLoadsCompletely) {
  std::vector<std::string> files;
  for (const fs::path& f : FixtureDrawings()) files.push_back(f.string());
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  // All fixtures go to one info run; the output is expected as one line per file, in the order
  // given.
  const CliRun r = Cli([&] {
    std::vector<std::string> a = {"info"};
    a.insert(a.end(), files.begin(), files.end());
    return a;
  }());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  ASSERT_EQ(r.lines.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& j = r.lines[i];
    SCOPED_TRACE(j);
    EXPECT_TRUE(Has(j, "\"path\":\"" + files[i] + "\""));
    EXPECT_TRUE(Has(j, "\"complete\":true"));
    EXPECT_FALSE(Has(j, "block_tree_cut"));  // real drawings stay within the bounds
    EXPECT_EQ(Number(j, "dropped_objects"), 0);
    // A bytes_consumed equal to the file size means the reader used every byte.
    EXPECT_EQ(Number(j, "bytes_consumed"), static_cast<long long>(fs::file_size(files[i])));
    EXPECT_EQ(Number(j, "file_size"), static_cast<long long>(fs::file_size(files[i])));
    const long long n1 = Number(j, "n1");
    EXPECT_GT(n1 + Number(j, "n2"), 0);
    long long main = 0;
    // n1 is checked against the sum of these seven main-list counts.
    for (const char* k : {"lines", "arcs", "points", "texts", "dimensions", "solids", "inserts"}) {
      main += Number(j, k);  // the first occurrence is the main list's
    }
    EXPECT_EQ(main, n1);  // every declared object was read
    for (const char* k : {"version", "memo", "paper", "counts", "in_definitions",
                          "block_definitions", "block_tree_nodes", "bound_images", "load_ms"}) {
      EXPECT_TRUE(Has(j, std::string("\"") + k + "\":")) << k;
    }
    EXPECT_EQ(j.front(), '{');
    EXPECT_EQ(j.back(), '}');
  }
}

TEST_F(InfoTest, ReportsTheDrawingsContents) {
  TJwwData proto;
  proto.Enthd.strMemo = u"a\"b\\c\u0001\u65E5\r\n";
  proto.Enthd.nZumen = 3;
  JwwBuilder b(700);
  // Version 700; the main list declares 3 objects, the two lines and the insert added below,
  // giving "n1":3.
  b.Header(proto).Count(3).Line(MakeLine(0, 0, 1, 1)).Line(MakeLine(1, 1, 2, 2));
  TEntJwwBlock insert;
  insert.nNumber = 4;
  insert.dBairitsuX = insert.dBairitsuY = 1;
  b.Block(insert);
  TEntJwwBlockDef def;
  def.nNumber = 4;
  def.strName = u"D";
  TEntJwwBlock nested = insert;
  // The nested insert names definition 9, which does not exist; the expected block_tree_nodes of 2
  // counts the top insert and this one.
  nested.nNumber = 9;  // no such definition
  // One definition holding 2 objects, a line and the nested insert, gives the in_definitions
  // counts of 1 line and 1 insert.
  b.Count(1).BlockDefHead(def).Count(2).Line(MakeLine(0, 0, 5, 0)).Block(nested);
  b.BindImages({{"p\"q.bmp.gz", std::vector<uint8_t>(10, 1)}, {"r.png", {1, 2, 3}}});
  // Quotes in the file name check that the path is escaped in the JSON too.
  const std::string path = Write("has \"quote\".jww", b.bytes());
  const CliRun r = Cli({"info", path});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  const std::string& j = r.lines[0];
  EXPECT_TRUE(Has(j, "\"path\":\"" + dir_.string() + "/has \\\"quote\\\".jww\"")) << j;
  EXPECT_TRUE(Has(j, "\"version\":700,\"memo\":\"a\\\"b\\\\c\\u0001\u65E5\\r\\n\",\"paper\":3"))
      << j;
  EXPECT_TRUE(Has(j, "\"n1\":3,\"n2\":1")) << j;
  EXPECT_TRUE(Has(j,
                  "\"counts\":{\"lines\":2,\"arcs\":0,\"points\":0,\"texts\":0,"
                  "\"dimensions\":0,\"solids\":0,\"inserts\":1,\"in_definitions\":{\"lines\":1,"
                  "\"arcs\":0,\"points\":0,\"texts\":0,\"dimensions\":0,\"solids\":0,"
                  "\"inserts\":1}}"))
      << j;
  EXPECT_TRUE(Has(j, "\"block_definitions\":1")) << j;
  EXPECT_EQ(Number(j, "block_tree_nodes"), 2);  // the insert and the one nested in D
  EXPECT_TRUE(Has(j,
                  "\"bound_images\":[{\"name\":\"p\\\"q.bmp.gz\",\"size\":10},"
                  "{\"name\":\"r.png\",\"size\":3}]"))
      << j;
  EXPECT_TRUE(Has(j, "\"complete\":true")) << j;
  // Nothing was written beside the drawing.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 2);
}

// A definition that inserts itself twice: the read is complete, and the
// bound that cut its tree is named.
TEST_F(InfoTest, NamesTheBoundThatCutTheBlockTree) {
  // One self-insert hits the "level" bound and two hit the "nodes" bound; either way the read
  // counts as complete and exits 0.
  for (const int32_t selfInserts : {1, 2}) {
    test::Adversary a;
    a.selfInserts = selfInserts;
    const CliRun r = Cli({"info", Write("self.jww", test::AdversarialDrawing(a))});
    ASSERT_EQ(r.lines.size(), 1u) << r.err;
    const std::string& j = r.lines[0];
    EXPECT_EQ(r.code, 0) << j;
    EXPECT_TRUE(Has(j, "\"complete\":true")) << j;
    EXPECT_TRUE(Has(j, selfInserts == 1 ? "\"block_tree_cut\":\"level\""
                                        : "\"block_tree_cut\":\"nodes\""))
        << j;
  }
}

TEST_F(InfoTest, ExitCodesAndMessages) {
  JwwBuilder good(600);
  good.Header().Count(2).Line(MakeLine(0, 0, 1, 1)).Line(MakeLine(1, 1, 2, 2)).Count(0);
  std::vector<uint8_t> cut = good.bytes();
  cut.resize(cut.size() - 50);  // inside the second line's tag
  // Version 219 with empty lists; the expected message refuses it as not a JWW drawing and names
  // the version.
  JwwBuilder old(219);
  old.Header().Count(0).Count(0);
  const std::string goodPath = Write("good.jww", good.bytes());
  const std::string cutPath = Write("cut.jww", cut);
  const std::string oldPath = Write("old.jww", old.bytes());
  const std::string textPath = Write("text.jww", {'h', 'e', 'l', 'l', 'o'});
  std::vector<uint8_t> padded = good.bytes();
  padded.resize(padded.size() + 1000);  // a drawing followed by zeros
  const std::string paddedPath = Write("padded.jww", padded);
  const std::string missing = (dir_ / "missing.jww").string();

  // The expected codes are 0 when every file reads fully and 1 when one stops early but still
  // gives its line. They are 2 when a file cannot be read at all; cut, text and good still give
  // two lines, since only the text file gets none. Trailing zeros are only noted on stderr, with
  // exit 0.
  struct Case {
    std::vector<std::string> files;
    int code;
    size_t lines;
    std::string err;  // expected in stderr
  } cases[] = {
      {{goodPath}, 0, 1, ""},
      {{goodPath, cutPath}, 1, 2, ""},
      {{paddedPath}, 0, 1, "1000 bytes after the end of the drawing"},
      {{cutPath, textPath, goodPath}, 2, 2, textPath + ": not a JWW drawing"},
      {{oldPath}, 2, 0, oldPath + ": not a JWW drawing (version 219"},
      {{missing}, 2, 0, missing + ": no such file"},
      {{dir_.string()}, 2, 0, dir_.string() + ": is a folder"},
      {{}, 2, 0, "info FILE.jww"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"info"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, c.code) << args.back();
    EXPECT_EQ(r.lines.size(), c.lines) << args.back();
    if (c.err.empty()) {
      EXPECT_TRUE(r.err.empty()) << r.err;
    } else {
      EXPECT_TRUE(Has(r.err, c.err)) << r.err;
    }
  }
  // The stopped drawing says where it stopped and keeps what it read.
  const CliRun r = Cli({"info", cutPath});
  ASSERT_EQ(r.lines.size(), 1u);
  const std::string& j = r.lines[0];
  EXPECT_TRUE(Has(j, "\"complete\":false")) << j;
  EXPECT_TRUE(Has(j, "\"stop_reason\":\"stream_cut\"")) << j;
  EXPECT_TRUE(Has(j, "\"stop_message\":\"File I/O Error: tag of the main list\"")) << j;
  EXPECT_TRUE(Has(j, "\"lines\":1")) << j;
  EXPECT_EQ(Number(j, "dropped_objects"), 1);  // the object whose tag was cut
  EXPECT_EQ(Number(j, "bytes_consumed"), static_cast<long long>(cut.size()));
}

TEST_F(InfoTest, HelpAndVersion) {
  // --help must show the usage for info and --version, info --help must print something, and
  // --version prints one line.
  const CliRun help = Cli({"--help"});
  EXPECT_EQ(help.code, 0);
  std::string all;
  for (const auto& l : help.lines) all += l + "\n";
  EXPECT_TRUE(Has(all, "quenlo-cli info FILE.jww")) << all;
  EXPECT_TRUE(Has(all, "quenlo-cli --version")) << all;
  const CliRun infoHelp = Cli({"info", "--help"});
  EXPECT_EQ(infoHelp.code, 0);
  ASSERT_FALSE(infoHelp.lines.empty());
  const CliRun version = Cli({"--version"});
  EXPECT_EQ(version.code, 0);
  ASSERT_EQ(version.lines.size(), 1u);
  EXPECT_TRUE(Has(version.lines[0], "quenlo-cli ")) << version.lines[0];
}

TEST_F(InfoTest, NoCommandOrAnUnknownOneSaysSo) {
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {{{}, "quenlo-cli: name a command\n"},
               {{"bogus"}, "quenlo-cli: unknown command bogus\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.lines.empty());
    // rfind at 0 requires the message to be the very first thing on stderr.
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;  // first, before the usage
  }
}

}  // namespace
}  // namespace quenlo
