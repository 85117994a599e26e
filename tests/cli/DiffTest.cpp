// Runs the real quenlo-cli diff on drawings written byte by byte and on the
// fixtures: its lines, its JSON document and its exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Two lines that stay, and one item of each class of change.
Sketch Old() {
  // Six items in all, four lines, a point and a text: the "6 unchanged" that a run of this drawing
  // against itself reports.
  Sketch s;
  s.lines = {MakeLine(0, 0, 100, 0), MakeLine(0, 100, 100, 100), MakeLine(0, 200, 100, 200),
             MakeLine(0, 300, 50, 300)};
  s.points = {MakePoint(500, 500)};
  s.texts = {MakeText(40, 60, u"事務室")};
  return s;
}

Sketch New() {
  // Built from Old, so the first two lines stay as they are; they are the "2 unchanged" of the
  // old/new summary.
  Sketch s = Old();
  // The line stays in place but gets a new layer and pen colour: the one attributes change, which
  // the expected output shows as layer 0-0 → 0-2 and pen colour 1 → 3.
  s.lines[2].att.nLayer = 2;
  s.lines[2].att.nPenColor = 3;
  // It has the same length (50) as the line it replaces and is shifted by 900 in x, so it pairs as
  // a move by (900, 0). Its reported box joins the old (0, 300)-(50, 300) and the new (900,
  // 300)-(950, 300).
  s.lines[3] = MakeLine(900, 300, 950, 300);
  // The point goes (one removed), and the text keeps its place but not its string (one text
  // change). The solid below is the one added item.
  s.points.clear();
  s.texts[0].str = u"会議室";
  s.solids = {MakeSolid(700, 700, 10)};
  return s;
}

class DiffTest : public ::testing::Test {
 protected:
  // Writes into the test's own temporary folder and returns the path as a string, ready to be a
  // command-line argument.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    WriteFileBytes(p, bytes);
    return p.string();
  }
  // Taken by value, so putting the "diff" subcommand in front does not touch the caller's list.
  CliRun Diff(std::vector<std::string> args) {
    args.insert(args.begin(), "diff");
    return RunCli(args, dir_ / "stderr.txt");
  }

  // Members initialise in declaration order: the folder must exist before dir_ reads its path and
  // before old_ and new_ are written into it, so these four must keep this order.
  TempFolder temp_{"quenlo-diff-test"};
  const fs::path dir_ = temp_.path();
  const std::string old_ = Write("old.jww", SketchBytes(Old()));
  const std::string new_ = Write("new.jww", SketchBytes(New()));
};

// Identical inputs give exit 0, the six-item summary with every other count zero, and a closing
// "No differences." line.
TEST_F(DiffTest, SameDrawingExitsZeroAndSaysSo) {
  const CliRun r = Diff({old_, old_});
  // Streaming r.err shows the tool's error output only when the check fails.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "6 unchanged, 0 removed, 0 added, 0 moved, 0 attributes, 0 text",
                         "No differences."}));
}

// git passes temporary files: the names the user knows come with --label.
TEST_F(DiffTest, LabelsNameTheDrawingsOnTheFirstLine) {
  // Exit 1 here means the drawings differ; the other tests expect 0 for the same drawings and keep
  // 2 for trouble.
  const CliRun r = Diff({"--label", "a/plan.jww", "b/plan.jww", old_, new_});
  EXPECT_EQ(r.code, 1) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines[0], "a/plan.jww \u2192 b/plan.jww");
  // The same labels come after the files and --json: options may follow the file names, and the
  // JSON's old and new fields carry the labels instead of the paths.
  const CliRun json = Diff({old_, new_, "--json", "--label", "a/plan.jww", "b/plan.jww"});
  ASSERT_EQ(json.lines.size(), 1u);
  EXPECT_NE(json.lines[0].find("\"old\":\"a/plan.jww\",\"new\":\"b/plan.jww\""), std::string::npos);
}

// Five numbered changes follow the summary, each ending with its box; the moved line's box (0,
// 300)-(950, 300) spans both of its places.
TEST_F(DiffTest, ChangesAreListedInReadingOrder) {
  const CliRun r = Diff({old_, new_});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.lines,
            (std::vector<std::string>{
                "2 unchanged, 1 removed, 1 added, 1 moved, 1 attributes, 1 text",
                "1: 1 solid added  at (700, 700)-(710, 710)",
                "2: 1 point removed  at (500, 500)-(500, 500)",
                "3: 1 line moved by (900, 0)  at (0, 300)-(950, 300)",
                "4: line: layer 0-0 \u2192 0-2, pen colour 1 \u2192 3  at (0, 200)-(100, 200)",
                "5: text 事務室 \u2192 会議室  at (40, 60)-(52, 60)"}));
}

TEST_F(DiffTest, JsonDocumentForTools) {
  const CliRun r = Diff({old_, new_, "--json"});
  EXPECT_EQ(r.code, 1) << r.err;
  // --json writes the whole document as one line, and the comparison below is exact, so key order
  // and number formatting are part of what is checked.
  ASSERT_EQ(r.lines.size(), 1u);
  // Each item with its old and new place; a moved item's change covers both.
  const std::string expected =
      "{\"schema\":1,\"old\":\"" + old_ + "\",\"new\":\"" + new_ +
      "\",\"partial\":{\"old\":false,\"new\":false},\"bound\":null,\"tolerance\":0.01,"
      "\"max_move\":null,\"offset\":null,"
      "\"summary\":{\"unchanged\":2,\"removed\":1,\"added\":1,\"moved\":1,\"attributes\":1,"
      "\"text\":1,\"modified\":0,\"moved_changed\":0,\"grouped\":0,\"exploded\":0,\"renamed\":0},"
      "\"changes\":["
      "{\"id\":1,\"class\":\"added\",\"box\":[700,700,710,710],\"description\":\"1 solid added\","
      "\"items\":[{\"class\":\"added\",\"kind\":\"solid\",\"box\":[700,700,710,710],"
      "\"old_box\":null,\"new_box\":[700,700,710,710],\"fields\":[]}]},"
      "{\"id\":2,\"class\":\"removed\",\"box\":[500,500,500,500],\"description\":\"1 point "
      "removed\",\"items\":[{\"class\":\"removed\",\"kind\":\"point\",\"box\":[500,500,500,500],"
      "\"old_box\":[500,500,500,500],\"new_box\":null,\"fields\":[]}]},"
      "{\"id\":3,\"class\":\"moved\",\"box\":[0,300,950,300],\"description\":\"1 line moved by "
      "(900, 0)\",\"items\":[{\"class\":\"moved\",\"kind\":\"line\",\"box\":[0,300,950,300],"
      "\"old_box\":[0,300,50,300],\"new_box\":[900,300,950,300],\"dx\":900,\"dy\":0,"
      "\"fields\":[]}]},"
      "{\"id\":4,\"class\":\"attributes\",\"box\":[0,200,100,200],\"description\":\"line: layer "
      "0-0 \u2192 0-2, pen colour 1 \u2192 3\",\"items\":["
      "{\"class\":\"attributes\",\"kind\":\"line\",\"box\":[0,200,100,200],"
      "\"old_box\":[0,200,100,200],\"new_box\":[0,200,100,200],\"fields\":["
      "{\"field\":\"layer\",\"old\":\"0-0\",\"new\":\"0-2\",\"old_index\":0,\"new_index\":2},"
      "{\"field\":\"pen_colour\",\"old\":1,\"new\":3}]}]},"
      "{\"id\":5,\"class\":\"text\",\"box\":[40,60,52,60],\"description\":\"text 事務室 \u2192 "
      "会議室\",\"items\":[{\"class\":\"text\",\"kind\":\"text\",\"box\":[40,60,52,60],"
      "\"old_box\":[40,60,52,60],\"new_box\":[40,60,52,60],\"string\":\"会議室\",\"fields\":["
      "{\"field\":\"text\",\"old\":\"事務室\",\"new\":\"会議室\"}]}]}]}";
  // The defaults show here: tolerance 0.01 with no --tolerance given, and max_move, bound and
  // offset null.
  EXPECT_EQ(r.lines[0], expected);
}

// An edit inside a definition is one change naming the block, its inserts under it.
TEST_F(DiffTest, ChangedDefinitionIsOneChangeWithItsInserts) {
  // One definition, number 1, is used by two inserts at (0, 0) and (100, 50); the edited version
  // adds a second line at y 5 inside it. The expected text names the block 窓A, without the part of
  // strName from the first @@ on.
  auto windows = [](bool edited) {
    Sketch s;
    SketchDef w;
    w.head.nNumber = 1;
    w.head.strName = u"窓A@@SfigorgFlag@@4";
    w.lines = {MakeLine(0, 0, 20, 0)};
    if (edited) w.lines.push_back(MakeLine(0, 5, 20, 5));
    s.defs = {w};
    s.inserts = {MakeInsert(1, 0, 0), MakeInsert(1, 100, 50)};
    return s;
  };
  const std::string a = Write("a.jww", SketchBytes(windows(false)));
  const std::string b = Write("b.jww", SketchBytes(windows(true)));
  const CliRun r = Diff({a, b});
  EXPECT_EQ(r.code, 1) << r.err;
  // Each insert draws the definition, so the one new line counts as 2 added. Its box joins (0,
  // 5)-(20, 5) from the insert at the origin and (100, 55)-(120, 55) from the one at (100, 50),
  // giving (0, 5)-(120, 55).
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "4 unchanged, 0 removed, 2 added, 0 moved, 0 attributes, 0 text",
                         "1: block 窓A changed: 1 line added, used 2 times  at (0, 5)-(120, 55)",
                         "   insert at (100, 50)", "   insert at (0, 0)"}));
  const CliRun json = Diff({a, b, "--json"});
  ASSERT_EQ(json.lines.size(), 1u);
  // In JSON each insert carries its own position and the box of the added line as that insert
  // places it.
  EXPECT_NE(json.lines[0].find("\"block\":\"窓A\",\"inserts\":[{\"x\":100,\"y\":50,\"box\":"
                               "[100,55,120,55]},{\"x\":0,\"y\":0,\"box\":[0,5,20,5]}]"),
            std::string::npos)
      << json.lines[0];
}

TEST_F(DiffTest, OffsetIsReportedOnceAndRemoved) {
  Sketch moved = Old();
  // Every item, lines, point and text, is shifted by the same (5000, -20) at both ends, so the
  // whole drawing moves as one.
  for (auto& l : moved.lines) l.start_x += 5000, l.end_x += 5000, l.start_y -= 20, l.end_y -= 20;
  moved.points[0].start_x += 5000, moved.points[0].start_y -= 20;
  moved.texts[0].start_x += 5000, moved.texts[0].end_x += 5000;
  moved.texts[0].start_y -= 20, moved.texts[0].end_y -= 20;
  const CliRun r = Diff({old_, Write("shifted.jww", SketchBytes(moved))});
  EXPECT_EQ(r.code, 1) << r.err;
  // The shift is named once on a line of its own and taken out before comparing, so every item
  // counts as unchanged; the exit is still 1, as the drawings are not the same.
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         "NEW is offset by (5000, -20)",
                         "6 unchanged, 0 removed, 0 added, 0 moved, 0 attributes, 0 text"}));
}

TEST_F(DiffTest, ToleranceDecidesWhatIsEqual) {
  Sketch nudged = Old();
  // One end of the first line is 0.4 off in y: beyond the default 0.01, within 0.5.
  nudged.lines[0].start_y += 0.4;
  const std::string path = Write("nudged.jww", SketchBytes(nudged));
  EXPECT_EQ(Diff({old_, path}).code, 1);
  // --tolerance is accepted before the file names too.
  const CliRun wide = Diff({"--tolerance", "0.5", old_, path});
  EXPECT_EQ(wide.code, 0) << wide.err;
  const CliRun json = Diff({old_, path, "--tolerance", "0.5", "--json"});
  ASSERT_EQ(json.lines.size(), 1u);
  EXPECT_NE(json.lines[0].find("\"tolerance\":0.5,"), std::string::npos);
}

TEST_F(DiffTest, MaxMoveLeavesFartherItemsRemovedAndAdded) {
  // The moved line travels 900. A limit of 1000 still pairs it as a move, while 500 leaves it as
  // one removed and one added, taking removed and added from 1 to 2 each and moved to 0.
  const CliRun near = Diff({old_, new_, "--max-move", "1000"});
  EXPECT_EQ(near.lines.at(0), "2 unchanged, 1 removed, 1 added, 1 moved, 1 attributes, 1 text");
  const CliRun far = Diff({old_, new_, "--max-move", "500"});
  EXPECT_EQ(far.code, 1) << far.err;
  EXPECT_EQ(far.lines.at(0), "2 unchanged, 2 removed, 2 added, 0 moved, 1 attributes, 1 text");
}

TEST_F(DiffTest, TroubleExitsTwoWithOneLine) {
  // Five bytes of text under a .jww name, to be refused as not a drawing.
  const std::string text = Write("notes.jww", {'h', 'e', 'l', 'l', 'o'});
  struct Trouble {
    std::vector<std::string> args;
    std::string says;
  };
  // Every case must exit 2, write nothing to standard output and name the command in its message;
  // says is the part of the message each case needs. Zero, negative and NaN tolerances are all
  // refused as not positive, and --label needs both of its values.
  const Trouble cases[] = {
      {{old_}, "name two drawings"},
      {{old_, new_, old_}, "name two drawings"},
      {{text, new_}, "not a JWW drawing"},
      {{old_, new_, "--tolerance"}, "'--tolerance' needs a value (MM)"},
      {{old_, new_, "--tolerance", "abc"}, "positive number"},
      {{old_, new_, "--tolerance", "0"}, "positive number"},
      {{old_, new_, "--tolerance", "-1"}, "positive number"},
      {{old_, new_, "--tolerance", "nan"}, "positive number"},
      {{old_, new_, "--max-move"}, "'--max-move' needs a value (MM)"},
      {{old_, new_, "--max-move", "0"}, "positive number"},
      {{old_, new_, "--label", "a"}, "'--label' needs 2 values (OLD NEW)"},
      {{old_, new_, "--colour"}, "unknown option '--colour'"},
  };
  for (const Trouble& t : cases) {
    SCOPED_TRACE(t.says);
    const CliRun r = Diff(t.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_NE(r.err.find("quenlo-cli diff: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(t.says), std::string::npos) << r.err;
  }
}

// An input that is no drawing file is refused before anything is compared,
// with its cause, on either side: never read as an empty drawing, never
// waited on (a FIFO would block a plain open).
TEST_F(DiffTest, InputThatCannotBeReadIsRefusedWithItsCause) {
  const std::string fifo = (dir_ / "pipe.jww").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = Write("huge.jww", SketchBytes(Old()));
  // One byte past 2^30: the expected message rounds this to "1024 MiB" and names 1024 MiB as the
  // limit, so the file is refused while only just over it.
  fs::resize_file(huge, (uintmax_t{1} << 30) + 1);  // sparse: no disk taken
  const struct {
    std::string path;
    std::string says;
  } cases[] = {
      {(dir_ / "missing.jww").string(), "no such file"},
      {(dir_ / "old.jww" / "x").string(), "no such file"},
      {dir_.string(), "is a folder"},
      {"/dev/zero", "is a device"},
      {fifo, "is a named pipe"},
      {huge, "is 1024 MiB; drawings above 1024 MiB are not read"},
  };
  for (const auto& c : cases) {
    for (const bool asOld : {true, false}) {
      SCOPED_TRACE(c.path + (asOld ? " as OLD" : " as NEW"));
      // Each bad path is tried on both sides, with the good drawing on the other side.
      const CliRun r = asOld ? Diff({c.path, new_}) : Diff({old_, c.path});
      EXPECT_EQ(r.code, 2);
      EXPECT_TRUE(r.lines.empty()) << r.lines.at(0);
      EXPECT_NE(r.err.find("quenlo-cli diff: " + c.path + ": " + c.says), std::string::npos)
          << r.err;
    }
  }
}

// git hands a diff driver /dev/null for the side of a file added or
// deleted; a failure there would stop `git log -p` at that file.
TEST_F(DiffTest, DevNullIsAnEmptyDrawing) {
  // /dev/null against the six-item drawing counts all six as added or removed, with exit 1;
  // against itself nothing differs and the exit is 0.
  const struct {
    std::string oldPath, newPath;
    int code;
    std::string summary;
  } cases[] = {
      {"/dev/null", old_, 1, "0 unchanged, 0 removed, 6 added, 0 moved, 0 attributes, 0 text"},
      {old_, "/dev/null", 1, "0 unchanged, 6 removed, 0 added, 0 moved, 0 attributes, 0 text"},
      {"/dev/null", "/dev/null", 0,
       "0 unchanged, 0 removed, 0 added, 0 moved, 0 attributes, 0 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oldPath + " " + c.newPath);
    const CliRun r = Diff({c.oldPath, c.newPath});
    EXPECT_EQ(r.code, c.code) << r.err;
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], c.summary);
  }
}

TEST_F(DiffTest, DrawingCutShortIsComparedButTroubleAllTheSame) {
  std::vector<uint8_t> bytes = SketchBytes(Old());
  bytes.resize(bytes.size() - 60);  // into the last object
  const CliRun r = Diff({old_, Write("cut.jww", bytes)});
  // A truncated drawing is still compared and its summary printed, yet the exit is 2 and stderr
  // says that reading stopped early.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("reading stopped early"), std::string::npos) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_NE(r.lines[0].find(" unchanged, "), std::string::npos);
}

TEST_F(DiffTest, EveryFixtureAgainstItselfIsTheSame) {
  const auto files = FixtureDrawings();
  // GTEST_SKIP marks the test as skipped rather than passed when the fixture folder has no
  // drawings.
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  for (const fs::path& f : files) {
    const CliRun r = Diff({f.string(), f.string()});
    EXPECT_EQ(r.code, 0) << f << r.err;
    // Two lines each: the summary and "No differences.", as in the first test.
    EXPECT_EQ(r.lines.size(), 2u) << f;
  }
}

}  // namespace
}  // namespace quenlo
