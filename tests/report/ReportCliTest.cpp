// Runs the real quenlo-cli report and reads what it wrote as a reader would:
// the PDF's text through pdftotext, the HTML's text with its tags taken out.
// What the report tells must be what quenlo-cli diff tells.

#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliRun.h"
#include "compare/Sketch.h"
#include "report/ReportRead.h"
#include "support/RevisionCorpus.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using namespace test;

// What quenlo-cli diff says: "removed 1" for each class its summary names,
// and each change's description.
struct DiffSays {
  int code = -1;
  std::vector<std::string> counts;
  std::vector<std::string> descriptions;
};

DiffSays Diff(const std::vector<std::string>& files, const fs::path& errFile) {
  std::vector<std::string> args = {"diff"};
  args.insert(args.end(), files.begin(), files.end());
  const CliRun r = RunCli(args, errFile);
  DiffSays d;
  d.code = r.code;
  const std::regex count("(\\d+) ([a-z ]+)"), change("\\d+: (.*)  at .*");
  for (const std::string& line : r.lines) {
    std::smatch m;
    if (std::regex_match(line, m, change)) {
      d.descriptions.push_back(m[1]);
    } else if (line.find(" unchanged, ") != std::string::npos) {
      for (std::sregex_iterator i(line.begin(), line.end(), count), end; i != end; ++i) {
        d.counts.push_back((*i)[2].str() + " " + (*i)[1].str());
      }
    }
  }
  return d;
}

// A plan revised once in each common way: a wall moved, one put on another
// layer, a fixture taken out, a room renamed, a column added.
Sketch Plan() {
  Sketch s;
  s.lines = {MakeLine(0, 0, 2000, 0), MakeLine(0, 800, 2000, 800), MakeLine(0, 1600, 900, 1600)};
  s.points = {MakePoint(1500, 400)};
  s.texts = {MakeText(100, 300, u"倉庫"), MakeText(1200, 1200, u"A-1")};
  return s;
}

Sketch Revised() {
  Sketch s = Plan();
  s.lines[1].att.nLayer = 3;
  for (double* x : {&s.lines[2].start_x, &s.lines[2].end_x}) *x += 700;
  s.points.clear();
  s.texts[0].str = u"書庫";
  s.solids = {MakeSolid(3000, 3000, 40)};
  return s;
}

class ReportTest : public CliFolderTest {
 protected:
  ReportTest() : CliFolderTest("quenlo-report-test") {}

  // quenlo-cli report OLD NEW -o out [more]; shell runs first (variables, limits).
  CliRun Report(const std::string& oldFile, const std::string& newFile, const fs::path& out,
                std::vector<std::string> more = {}, const std::string& shell = "") {
    std::vector<std::string> args = {"report", oldFile, newFile, "-o", out.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args, dir_ / "stderr.txt", shell);
  }

  // The report of OLD and NEW as `extension` tells what diff tells, with the
  // names it was given.
  void ExpectTellsWhatDiffTells(const std::string& oldFile, const std::string& newFile,
                                const std::string& extension, std::vector<std::string> more = {}) {
    const DiffSays diff = Diff({oldFile, newFile}, dir_ / "diff-stderr.txt");
    const fs::path out = dir_ / ("report" + extension);
    more.insert(more.end(), {"--lang", "en", "--label", "旧/plan.jww", "new plan.jww"});
    const CliRun r = Report(oldFile, newFile, out, more);
    EXPECT_EQ(r.code, diff.code) << r.err;
    const std::string text = ReportText(out);
    for (const char* name : {"旧/plan.jww", "new plan.jww"}) {
      EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    ASSERT_FALSE(diff.counts.empty());
    for (const std::string& count : diff.counts) {
      EXPECT_NE(text.find(count), std::string::npos) << count << " in\n" << text;
    }
    for (const std::string& description : diff.descriptions) {
      EXPECT_NE(text.find(Flatten(description)), std::string::npos) << description;
    }
  }

  const std::string old_ = Write("old.jww", SketchBytes(Plan()));
  const std::string new_ = Write("new.jww", SketchBytes(Revised()));
};

bool Readable(const std::string& extension) { return extension != ".pdf" || HaveTool("pdftotext"); }

class ReportFormatTest : public ReportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReportFormatTest, TellsWhatDiffTells) {
  if (!Readable(GetParam())) GTEST_SKIP() << "no pdftotext";
  ExpectTellsWhatDiffTells(old_, new_, GetParam());
  // A text's string old -> new, beside the description that names it.
  EXPECT_NE(ReportText(dir_ / (std::string("report") + GetParam())).find("text: 倉庫 → 書庫"),
            std::string::npos);
}

TEST_P(ReportFormatTest, FixturePairTellsWhatDiffTells) {
  if (!Readable(GetParam())) GTEST_SKIP() << "no pdftotext";
  const fs::path dir = fs::path(QUENLO_FIXTURES_DIR) / "jww";
  if (!fs::exists(dir / "Test6.jww") || !fs::exists(dir / "Test7.jww")) {
    GTEST_SKIP() << "no Test6.jww and Test7.jww in " << dir;
  }
  ExpectTellsWhatDiffTells((dir / "Test6.jww").string(), (dir / "Test7.jww").string(), GetParam());
}

TEST_P(ReportFormatTest, SameDrawingsExitZeroAndSaySo) {
  if (!Readable(GetParam())) GTEST_SKIP() << "no pdftotext";
  const fs::path out = dir_ / (std::string("same") + GetParam());
  const CliRun r = Report(old_, old_, out, {"--lang", "en"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string text = ReportText(out);
  EXPECT_NE(text.find("No differences."), std::string::npos) << text;
  EXPECT_NE(text.find("unchanged 6"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportFormatTest, ::testing::Values(".pdf", ".html"));

// Revisions of every kind a comparison meets, the rarer classes among them.
TEST_F(ReportTest, GeneratedRevisionsTellWhatDiffTells) {
  for (const RevisionPair& p : MakeRevisionCorpus(7)) {
    if (p.name.rfind("group of", 0) == 0) continue;  // a thousand items: slow under sanitizers
    SCOPED_TRACE(p.name);
    ExpectTellsWhatDiffTells(Write("a.jww", SketchBytes(p.oldSketch)),
                             Write("b.jww", SketchBytes(p.newSketch)), ".html",
                             {"--max-pages", "2"});  // the table lists every change anyway
  }
}

TEST_F(ReportTest, HtmlAsksNoServerForAnything) {
  const fs::path out = dir_ / "report.html";
  ASSERT_EQ(Report(old_, new_, out).code, 1);
  const std::string html = ReadFileText(out);
  EXPECT_EQ(html.find("http:"), std::string::npos);
  EXPECT_EQ(html.find("https:"), std::string::npos);
  EXPECT_EQ(html.find("<link"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // Two pictures per change and the sheet, each inlined.
  size_t images = 0;
  for (size_t at = html.find("src="); at != std::string::npos; at = html.find("src=", at + 1)) {
    EXPECT_EQ(html.compare(at, 27, "src=\"data:image/png;base64,"), 0) << html.substr(at, 40);
    ++images;
  }
  EXPECT_EQ(images, 1u + 2 * 5);
}

TEST_F(ReportTest, PdfEmbedsItsFontsOnTheChosenPaper) {
  if (!HaveTool("pdffonts") || !HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
  const struct {
    const char* paper;
    const char* size;
  } cases[] = {{"a4", "842 x 595 pts"}, {"a3", "1191 x 842 pts"}};
  for (const auto& c : cases) {
    const fs::path out = dir_ / (std::string(c.paper) + ".pdf");
    ASSERT_EQ(Report(old_, new_, out, {"--paper", c.paper, "--lang", "ja"}).code, 1) << c.paper;
    EXPECT_NE(CommandOutput("pdfinfo " + ShellQuote(out.string())).find(c.size), std::string::npos)
        << c.paper;
    // name, type, encoding, emb, sub, uni, object id: every font embedded.
    const std::string fonts = CommandOutput("pdffonts " + ShellQuote(out.string()));
    const std::regex row("\\n(\\S+)\\s.*?\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+");
    size_t rows = 0;
    for (std::sregex_iterator i(fonts.begin(), fonts.end(), row), end; i != end; ++i, ++rows) {
      EXPECT_EQ((*i)[2].str(), "yes") << (*i)[1].str() << " not embedded";
    }
    EXPECT_GT(rows, 0u) << fonts;
  }
}

TEST_F(ReportTest, LanguageFromOptionElseLocale) {
  const struct {
    std::string shell;
    std::vector<std::string> args;
    const char* title;
  } cases[] = {
      {"LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", {"--lang", "ja"}, "変更レポート"},
      {"LC_ALL=C LANG=ja_JP.UTF-8", {}, "Change report"},
      {"LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8", {"--lang", "en"}, "Change report"},
      {"LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8", {}, "変更レポート"},
  };
  for (const auto& c : cases) {
    const fs::path out = dir_ / "lang.html";
    ASSERT_EQ(Report(old_, new_, out, c.args, c.shell).code, 1) << c.shell;
    EXPECT_NE(ReportText(out).find(c.title), std::string::npos) << c.shell;
  }
  // The last was Japanese: so are the classes and the changes' descriptions.
  const std::string ja = ReportText(dir_ / "lang.html");
  for (const char* said : {"削除 1", "点 1個を削除", "文字「倉庫」→「書庫」", "ソリッド 1個を追加"}) {
    EXPECT_NE(ja.find(said), std::string::npos) << said << " in " << ja;
  }
  EXPECT_EQ(ja.find("removed"), std::string::npos) << ja;
}

// "page 3/7" as pages are written, up to the last the PDF has.
TEST_F(ReportTest, ProgressCountsPagesToTheLast) {
  if (!HaveTool("pdfinfo")) GTEST_SKIP() << "no pdfinfo";
  const fs::path out = dir_ / "progress.pdf";
  const CliRun r = Report(old_, new_, out, {"--progress"});
  ASSERT_EQ(r.code, 1) << r.err;
  const std::string info = Flatten(CommandOutput("pdfinfo " + ShellQuote(out.string())));
  std::smatch pages;
  ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages: (\\d+)"))) << info;
  std::string expected;
  for (int p = 1; p <= std::stoi(pages[1]); ++p) {
    expected += "page " + std::to_string(p) + "/" + pages[1].str() + "\n";
  }
  EXPECT_EQ(r.err, expected);
}

// Change pages are bounded; the report says which changes have none, and
// its table still lists them all.
TEST_F(ReportTest, MaxPagesLeavesChangePagesOutAndSaysSo) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
  const fs::path out = dir_ / "bounded.pdf";
  ASSERT_EQ(Report(old_, new_, out, {"--max-pages", "1", "--lang", "en"}).code, 1);
  // Page one, change 1, the table.
  EXPECT_NE(Flatten(CommandOutput("pdfinfo " + ShellQuote(out.string()))).find("Pages: 3 "),
            std::string::npos);
  const std::string text = ReportText(out);
  EXPECT_NE(text.find("Changes 2 to 5 have no page of their own"), std::string::npos) << text;
  for (const std::string& d : Diff({old_, new_}, dir_ / "diff-stderr.txt").descriptions) {
    EXPECT_NE(text.find(d), std::string::npos) << d;
  }
}

TEST_F(ReportTest, TroubleExitsTwoWithOneLineAndWritesNothing) {
  const fs::path out = dir_ / "r.pdf";
  const struct {
    std::vector<std::string> args;
    std::string shell;
    const char* says;
  } cases[] = {
      {{"report", old_, (dir_ / "missing.jww").string(), "-o", out.string()}, "", "missing.jww"},
      {{"report", old_, new_, "-o", out.string(), "--paper", "b4"}, "", "--paper"},
      {{"report", old_, new_, "-o", (dir_ / "r.txt").string()}, "", ".pdf or .html"},
      {{"report", old_, new_, "-o", (dir_ / "no" / "r.pdf").string()}, "", "r.pdf"},
      {{"report", old_, new_}, "", "-o"},
      // The file grows past the limit: the write fails part way.
      {{"report", old_, new_, "-o", out.string()}, "ulimit -f 8;", "r.pdf"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(c.args, dir_ / "stderr.txt", c.shell);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quenlo-cli report"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.says;
  }
  // Nothing half-written beside it either.
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find("r.pdf"), std::string::npos) << e.path();
  }
}

// A drawing cut short is reported as far as it was read, and the report
// says so; the exit status still tells the trouble.
TEST_F(ReportTest, DrawingCutShortIsReportedButTroubleAllTheSame) {
  std::vector<uint8_t> bytes = SketchBytes(Revised());
  bytes.resize(bytes.size() - 60);  // into the last object
  const fs::path out = dir_ / "cut.html";
  const CliRun r = Report(old_, Write("cut.jww", bytes), out, {"--lang", "en"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("reading stopped early"), std::string::npos) << r.err;
  EXPECT_NE(ReportText(out).find("cut.jww modified"), std::string::npos);
  EXPECT_NE(ReportText(out).find("reading stopped early"), std::string::npos);
}

// The sheet is the highlight view unless the overlay is asked for: the
// same drawings, another picture. The fixture pair draws in its own pens, so
// the two views differ in every stroke, not only in the outlines.
TEST_F(ReportTest, ViewOptionChoosesTheSheetsPicture) {
  const fs::path fixtures = fs::path(QUENLO_FIXTURES_DIR) / "jww";
  if (!fs::exists(fixtures / "Test6.jww") || !fs::exists(fixtures / "Test7.jww")) {
    GTEST_SKIP() << "no Test6.jww and Test7.jww in " << fixtures;
  }
  std::vector<std::string> sheets;
  for (const char* view : {"highlight", "overlay"}) {
    const fs::path out = dir_ / (std::string(view) + ".html");
    ASSERT_EQ(Report((fixtures / "Test6.jww").string(), (fixtures / "Test7.jww").string(), out,
                     {"--view", view, "--max-pages", "1"})
                  .code,
              1)
        << view;
    const std::string html = ReadFileText(out);
    const size_t from = html.find("src=\""), to = html.find('"', from + 5);
    ASSERT_NE(to, std::string::npos) << view;
    sheets.push_back(html.substr(from, to - from));
  }
  EXPECT_NE(sheets[0], sheets[1]);
  const CliRun r = Report(old_, new_, dir_ / "x.html", {"--view", "paper"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("highlight or overlay"), std::string::npos) << r.err;
}

// The content decides what a drawing is, so an input may well be named .pdf.
TEST_F(ReportTest, RefusesToOverwriteAnInput) {
  const std::string input = Write("plan.pdf", SketchBytes(Revised()));
  const std::vector<uint8_t> before = ReadFileBytes(input);
  const fs::path link = dir_ / "link.html";
  fs::create_symlink(input, link);
  for (const fs::path& out : {fs::path(input), link}) {
    const CliRun r = Report(old_, input, out);
    EXPECT_EQ(r.code, 2) << out;
    EXPECT_NE(r.err.find("would overwrite an input drawing"), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadFileBytes(input), before);
}

}  // namespace
}  // namespace quenlo
