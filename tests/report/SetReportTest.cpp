// Runs the real quenlo-cli report on two folders of generated drawings and
// reads the one report it writes: a contents line per drawing telling what
// quenlo-cli diff tells of the same folders, and each changed drawing's
// section on the page the contents gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "compare/Sketch.h"
#include "report/ReportRead.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using namespace test;

const char* const kPairRevisions = "^(.*?)(_rev[0-9]+)?\\.jww$";

// A sheet with a room name every 5 m along a wall: renaming one is one change.
std::vector<uint8_t> Sheet(const std::vector<std::u16string>& rooms, double x = 0) {
  Sketch s;
  for (size_t i = 0; i < rooms.size(); ++i) {
    const double at = x + 5000.0 * static_cast<double>(i);
    s.lines.push_back(MakeLine(at, 0, at + 1000, 0));
    s.texts.push_back(MakeText(at + 100, 300, rooms[i]));
  }
  return SketchBytes(s);
}

// One contents line: "b.jww   changed   2 changes (2 text)   2".
struct ContentsLine {
  std::string status, detail;
  int page = 0;
};

class SetReportTest : public CliFolderTest {
 protected:
  SetReportTest() : CliFolderTest("quenlo-set-report-test") {
    fs::create_directories(old_);
    fs::create_directories(new_);
    Put(old_, "a.jww", Sheet({u"事務室"}));
    Put(new_, "A.JWW", Sheet({u"事務室"}));
    Put(old_, "b.jww", Sheet({u"事務室", u"倉庫", u"廊下"}));
    Put(new_, "b.jww", Sheet({u"会議室", u"倉庫", u"玄関"}));
    Put(old_, "gone.jww", Sheet({u"倉庫"}));
    Put(new_, "new.jww", Sheet({u"倉庫"}, 70));
    Put(old_, "sheet_rev1.jww", Sheet({u"A-1"}));
    Put(new_, "sheet_rev2.jww", Sheet({u"A-2"}));
    std::vector<uint8_t> cut = Sheet({u"会議室"});
    cut.resize(cut.size() / 2);
    Put(old_, "zz.jww", Sheet({u"会議室"}));
    Put(new_, "zz.jww", cut);
  }

  void Put(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFileBytes(dir / name, bytes);
  }
  CliRun Run(const std::string& command, std::vector<std::string> more) {
    std::vector<std::string> args = {command, old_.string(), new_.string(), "--pair",
                                      kPairRevisions};
    args.insert(args.end(), more.begin(), more.end());
    return Cli(args);
  }
  // The set diff's line per drawing: label -> "status" and what follows.
  std::map<std::string, ContentsLine> DiffLines() {
    const CliRun r = Run("diff", {});
    EXPECT_EQ(r.code, 2) << r.err;
    std::map<std::string, ContentsLine> lines;
    const std::regex line("(same|changed|added|removed|error) +(.*?)(: (.*))?");
    for (const std::string& l : r.lines) {
      std::smatch m;
      if (std::regex_match(l, m, line)) lines[m[2]] = {m[1], m[4], 0};
    }
    return lines;
  }
  // The contents pages' lines, by drawing.
  std::map<std::string, ContentsLine> Contents(const fs::path& pdf) {
    const std::string text =
        CommandOutput("pdftotext -layout -enc UTF-8 -f 1 -l 1 " + ShellQuote(pdf.string()) + " -");
    std::map<std::string, ContentsLine> lines;
    const std::regex line(" *(\\S.*?)  +(same|changed|added|removed|error)(  +(.*?))?( +(\\d+))? *");
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      std::smatch m;
      if (!std::regex_match(l, m, line)) continue;
      lines[m[1]] = {m[2], m[4], m[6].matched ? std::stoi(m[6]) : 0};
    }
    return lines;
  }
  std::string PageText(const fs::path& pdf, int page) {
    const std::string p = std::to_string(page);
    return Flatten(CommandOutput("pdftotext -enc UTF-8 -f " + p + " -l " + p + " " +
                                 ShellQuote(pdf.string()) + " -"));
  }

  const fs::path old_ = dir_ / "old";
  const fs::path new_ = dir_ / "new";
};

// Added, removed, renamed (paired by --pair) and damaged drawings: each
// told as the set diff tells it, each changed one's section where the
// contents says, and the exit status the diff's.
TEST_F(SetReportTest, ContentsTellWhatTheSetDiffTellsAndWhereEachSectionStarts) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "no pdftotext";
  const fs::path out = dir_ / "set.pdf";
  const CliRun r = Run("report", {"-o", out.string(), "--lang", "en", "--jobs", "2"});
  ASSERT_EQ(r.code, 2) << r.err;
  const std::map<std::string, ContentsLine> diff = DiffLines(), contents = Contents(out);
  ASSERT_EQ(diff.size(), 6u);
  ASSERT_EQ(contents.size(), diff.size());
  for (const auto& [label, line] : diff) {
    ASSERT_TRUE(contents.count(label)) << label;
    const ContentsLine& c = contents.at(label);
    EXPECT_EQ(c.status, line.status) << label;
    EXPECT_EQ(c.detail, line.detail) << label;
    EXPECT_EQ(c.page > 0, line.status == "changed") << label;
    if (c.page > 0) {
      EXPECT_EQ(PageText(out, c.page).rfind("Change report: " + label, 0), 0u) << label;
    }
  }
  EXPECT_EQ(contents.at("b.jww").page, 2);
  // Each section is the drawing's own report: its counts are diff's.
  EXPECT_NE(PageText(out, 2).find("text 2"), std::string::npos) << PageText(out, 2);
}

TEST_F(SetReportTest, HtmlHoldsTheContentsAndEachChangedDrawing) {
  const fs::path out = dir_ / "set.html";
  ASSERT_EQ(Run("report", {"-o", out.string(), "--lang", "en"}).code, 2);
  const std::string text = ReportText(out), html = ReadFileText(out);
  for (const auto& [label, line] : DiffLines()) {
    EXPECT_NE(text.find(label + " " + line.status), std::string::npos) << label;
    EXPECT_NE(text.find(line.detail), std::string::npos) << label;
  }
  for (const char* section : {"Change report: b.jww", "Change report: sheet_rev1.jww"}) {
    EXPECT_NE(text.find(section), std::string::npos) << section;
  }
  // Changes of two drawings, both numbered from 1, keep ids of their own.
  EXPECT_NE(html.find("id=\"drawing-2-change-1\""), std::string::npos);
  EXPECT_NE(html.find("id=\"drawing-5-change-1\""), std::string::npos);
}

// --max-pages counts change pages in the whole report: b.jww takes both,
// the renamed sheet none, and the contents say so; progress tells drawings
// as they are compared and pages as they are written.
TEST_F(SetReportTest, MaxPagesBoundsTheWholeReportAndProgressCountsPages) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
  const fs::path out = dir_ / "bounded.pdf";
  const CliRun r = Run("report", {"-o", out.string(), "--lang", "en", "--max-pages", "2",
                                  "--progress"});
  ASSERT_EQ(r.code, 2) << r.err;
  // Contents; b.jww: page one, two changes, table; the sheet: page one, table.
  const std::string info = Flatten(CommandOutput("pdfinfo " + ShellQuote(out.string())));
  EXPECT_NE(info.find("Pages: 7 "), std::string::npos) << info;
  EXPECT_NE(PageText(out, 1).find("1 change has no page of their own (--max-pages 2)"),
            std::string::npos)
      << PageText(out, 1);
  EXPECT_EQ(Contents(out).at("sheet_rev1.jww \u2192 sheet_rev2.jww").page, 6);
  for (const char* told : {"6/6 ", "\npage 1/7\n", "\npage 7/7\n"}) {
    EXPECT_NE(r.err.find(told), std::string::npos) << told << " in " << r.err;
  }
}

TEST_F(SetReportTest, MistakesExitTwoAndWriteNothing) {
  const fs::path out = dir_ / "r.pdf";
  const struct {
    std::vector<std::string> more;
    const char* says;
  } cases[] = {
      {{"-o", out.string(), "--label", "X", "Y"}, "--label"},
      {{"-o", out.string(), "--jobs", "0"}, "--jobs"},
      {{"-o", (dir_ / "r.txt").string()}, ".pdf or .html"},
      {{"-o", (dir_ / "no" / "r.pdf").string()}, "r.pdf"},
  };
  for (const auto& c : cases) {
    const CliRun r = Run("report", c.more);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.says;
  }
}

}  // namespace
}  // namespace quenlo
