// Runs the real quenlo-cli diff on two folders of generated drawings: pairing
// by name and by --pair, added, removed and damaged drawings, the order and
// the exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "compare/Sketch.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A small drawing of two lines and a room name, with x shifting every item. Equal x and room give
// equal drawings; a different x alone gives one offset.
std::vector<uint8_t> Plan(double x, const std::u16string& room) {
  Sketch s;
  s.lines = {MakeLine(x, 0, x + 100, 0), MakeLine(x, 0, x, 80)};
  s.texts = {MakeText(x + 10, 10, room)};
  return SketchBytes(s);
}

class DrawingSetsTest : public CliFolderTest {
 protected:
  // Both sides contain a.jww and A.JWW, which differ only in case and are expected to pair as the
  // same drawing, and b.jww, whose room text changes. gone.jww and new.jww have no counterpart.
  // The sheet revisions pair only under --pair, 50 apart in x. notes.txt is not a .jww file and is
  // left out of every total.
  DrawingSetsTest() : CliFolderTest("quenlo-sets-test") {
    fs::create_directories(old_);
    fs::create_directories(new_);
    Put(old_, "a.jww", Plan(0, u"事務室"));
    Put(new_, "A.JWW", Plan(0, u"事務室"));  // the same drawing, its name in capitals
    Put(old_, "b.jww", Plan(0, u"事務室"));
    Put(new_, "b.jww", Plan(0, u"会議室"));
    Put(old_, "gone.jww", Plan(5, u"倉庫"));
    Put(new_, "new.jww", Plan(7, u"倉庫"));
    Put(old_, "sheet_rev1.jww", Plan(0, u"廊下"));
    Put(new_, "sheet_rev2.jww", Plan(50, u"廊下"));
    Put(old_, "notes.txt", {'x'});
  }

  void Put(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFileBytes(dir / name, bytes);
  }
  // Old folder first, then new, then any extra options.
  CliRun Sets(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"diff", old_.string(), new_.string()};
    args.insert(args.end(), more.begin(), more.end());
    return Cli(args);
  }

  // Built from the base class's dir_, which is initialised first; the constructor body then
  // creates these folders.
  const fs::path old_ = dir_ / "old";
  const fs::path new_ = dir_ / "new";
};

// Group 1 is the stem used for pairing: sheet_rev1.jww and sheet_rev2.jww both give "sheet", and
// a.jww gives "a". The lazy (.*?) matters: because the _rev group is optional, a greedy (.*) would
// keep "_rev1" in the stem and the revisions would not pair.
const char* const kPairRevisions = "^(.*?)(_rev[0-9]+)?\\.jww$";

TEST_F(DrawingSetsTest, OneLinePerDrawingInNameOrderThenTheTotal) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  };
  // Under --pair the two sheets count as one drawing, so the total drops from 6 to 5, and added
  // and removed drop by one each.
  const Case cases[] = {
      {{},
       {"same    a.jww \u2192 A.JWW", "changed b.jww: 1 change (1 text)", "removed gone.jww",
        "added   new.jww", "removed sheet_rev1.jww", "added   sheet_rev2.jww",
        "6 drawings: 1 same, 1 changed, 2 added, 2 removed, 0 errors"}},
      // Renamed revisions pair; the same output whatever the number of threads.
      {{"--pair", kPairRevisions, "--jobs", "1"},
       {"same    a.jww \u2192 A.JWW", "changed b.jww: 1 change (1 text)", "removed gone.jww",
        "added   new.jww", "changed sheet_rev1.jww \u2192 sheet_rev2.jww: NEW offset by (50, 0)",
        "5 drawings: 1 same, 2 changed, 1 added, 1 removed, 0 errors"}},
  };
  for (const Case& c : cases) {
    // Only the case without options takes --jobs from the loop, so it runs with 1 and with 3
    // threads; the --pair case keeps --jobs 1 on both passes.
    for (const char* jobs : {"1", "3"}) {
      std::vector<std::string> options = c.options;
      if (options.empty()) options = {"--jobs", jobs};
      const CliRun r = Sets(options);
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_EQ(r.lines, c.lines);
    }
  }
}

TEST_F(DrawingSetsTest, SameSetsExitZero) {
  // The old folder on both sides: its four drawings a, b, gone and sheet_rev1 are all the same.
  const CliRun r = Cli({"diff", old_.string(), old_.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back(), "4 drawings: 4 same, 0 changed, 0 added, 0 removed, 0 errors");
}

// A damaged drawing is told on its own line and makes the exit 2; the others
// are still compared.
TEST_F(DrawingSetsTest, DamagedDrawingsAreToldAndTheRestCompared) {
  // Half of a valid drawing, so reading stops early.
  std::vector<uint8_t> cut = Plan(0, u"会議室");
  cut.resize(cut.size() / 2);
  Put(new_, "b.jww", cut);
  Put(new_, "zz.jww", {'n', 'o', 't'});
  // A copy is read once, not compared: still read, so its damage is told.
  Put(old_, "cut.jww", cut);
  Put(new_, "cut.jww", cut);
  // The expected order is a, b (error), cut (error), gone, new, the sheet pair, zz (error), then
  // the total of 7 drawings with 3 errors. The exit is 2 because of the errors, though the rest
  // are compared.
  const CliRun r = Sets({"--pair", kPairRevisions});
  EXPECT_EQ(r.code, 2) << r.err;
  ASSERT_EQ(r.lines.size(), 8u);
  EXPECT_EQ(r.lines[0], "same    a.jww \u2192 A.JWW");
  // rfind(..., 0) == 0 checks that the line starts with the text; the message includes the damaged
  // file's full path.
  EXPECT_EQ(r.lines[1].rfind(
                "error   b.jww: " + (new_ / "b.jww").string() + ": reading stopped early", 0),
            0u)
      << r.lines[1];
  EXPECT_EQ(r.lines[2].rfind("error   cut.jww: ", 0), 0u) << r.lines[2];
  EXPECT_EQ(r.lines[5].rfind("changed sheet_rev1.jww", 0), 0u) << r.lines[5];
  EXPECT_EQ(r.lines[6].rfind("error   zz.jww: ", 0), 0u) << r.lines[6];
  EXPECT_EQ(r.lines[7], "7 drawings: 1 same, 1 changed, 1 added, 1 removed, 3 errors");
}

TEST_F(DrawingSetsTest, JsonGivesOneObjectPerDrawingThenTheTotal) {
  // Six lines: five drawings in name order, then the total.
  const CliRun r = Sets({"--json", "--pair", kPairRevisions});
  EXPECT_EQ(r.code, 1) << r.err;
  ASSERT_EQ(r.lines.size(), 6u);
  EXPECT_EQ(r.lines[1].rfind("{\"drawing\":\"b.jww\",\"old\":\"b.jww\",\"new\":\"b.jww\","
                             "\"status\":\"changed\",\"diff\":{\"schema\":1,",
                             0),
            0u)
      << r.lines[1];
  EXPECT_NE(
      r.lines[1].find("\"description\":\"text \u4e8b\u52d9\u5ba4 \u2192 \u4f1a\u8b70\u5ba4\""),
      std::string::npos)
      << r.lines[1];
  // An added drawing has a null old side and no diff.
  EXPECT_EQ(r.lines[3],
            "{\"drawing\":\"new.jww\",\"old\":null,\"new\":\"new.jww\",\"status\":\"added\","
            "\"diff\":null}");
  EXPECT_EQ(r.lines[5],
            "{\"total\":{\"drawings\":5,\"same\":1,\"changed\":2,\"added\":1,\"removed\":1,"
            "\"errors\":0}}");
}

TEST_F(DrawingSetsTest, ProgressCountsEveryDrawing) {
  const CliRun r = Sets({"--progress", "--jobs", "2"});
  // There are six drawings without --pair, so the counter runs from 1/6 to 6/6.
  for (int i = 1; i <= 6; ++i) {
    EXPECT_NE(r.err.find(std::to_string(i) + "/6 "), std::string::npos) << r.err;
  }
  EXPECT_TRUE(Sets().err.empty());  // not a terminal, not asked
}

// A link to a drawing beside it is a drawing of the set; one leading out of
// the folder is told and not read.
TEST_F(DrawingSetsTest, LinksOutOfTheFolderAreNotFollowed) {
  TempFolder outside("quenlo-sets-outside");
  WriteFileBytes(outside.path() / "far.jww", Plan(0, u"外"));
  // far.jww leads outside the new folder; near.jww points at new.jww beside it and is expected as
  // an added drawing of its own.
  fs::create_symlink(outside.path() / "far.jww", new_ / "far.jww");
  fs::create_symlink(new_ / "new.jww", new_ / "near.jww");
  const CliRun r = Sets();
  EXPECT_NE(r.err.find((new_ / "far.jww").string() + ": a link out of its folder"),
            std::string::npos)
      << r.err;
  // near records whether the in-folder link was listed; no line may mention far.jww.
  bool near = false;
  for (const std::string& line : r.lines) {
    EXPECT_EQ(line.find("far.jww"), std::string::npos) << line;
    near = near || line == "added   near.jww";
  }
  EXPECT_TRUE(near);
}

TEST_F(DrawingSetsTest, BadArgumentsExitTwo) {
  const std::string file = (old_ / "a.jww").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // An unbalanced parenthesis is not a regular expression; rev[0-9] compiles but has no capture
  // group to pair by; zero jobs is refused.
  const Case cases[] = {
      {{"diff", old_.string(), new_.string(), "--pair", "("}, "'--pair' wants a regular"},
      {{"diff", old_.string(), new_.string(), "--pair", "rev[0-9]"}, "with a capture group"},
      {{"diff", old_.string(), new_.string(), "--jobs", "0"}, "'--jobs' wants a number"},
      // A folder beside a drawing is diff's mistake of two drawings.
      {{"diff", old_.string(), file}, old_.string() + ": is a folder"},
      {{"diff", (dir_ / "missing").string(), new_.string()}, "missing: no such file"},
  };
  for (const Case& c : cases) {
    const CliRun r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_TRUE(r.lines.empty()) << c.says;
    EXPECT_NE(r.err.find("quenlo-cli diff: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace quenlo
