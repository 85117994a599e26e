// quenlo-cli render --highlight end to end: a pair of small drawings with
// one change of each class, drawn at one pixel per mm, and the colours
// read back from the PNG; the same pair as PDF and SVG.

#include <gtest/gtest.h>

#include <QImage>
#include <QSvgRenderer>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "compare/Sketch.h"
#include "support/TestFiles.h"
#include "viewer/SketchPair.h"

namespace quenlo {
namespace {

using namespace test;

constexpr uint32_t kGrey = 0xFFC0C0C0, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kMagenta = 0xFFFF00FF,
                   kOrange = 0xFFE69F00, kSafeBlue = 0xFF0072B2, kBlack = 0xFF000000;

// A common line along y 10.5; removed at y 40.5 (left), added at y 70.5
// (left), moved from y 40.5 to 60.5 (right), pen colour changed at y 100.5
// (right), a text changed at (20, 120). Lines of one length could pass for
// one line moved: each has its own.
Sketch Drawing(bool isNew) {
  Sketch s;
  s.lines = {MakeLine(10.5, 10.5, 190.5, 10.5)};
  if (!isNew) s.lines.push_back(MakeLine(20.5, 40.5, 80.5, 40.5));
  if (isNew) s.lines.push_back(MakeLine(20.5, 70.5, 50.5, 70.5));
  const double movedY = isNew ? 60.5 : 40.5;
  s.lines.push_back(MakeLine(110.5, movedY, 150.5, movedY));
  s.lines.push_back(MakeLine(110.5, 100.5, 170.5, 100.5, isNew ? 5 : 1));
  s.texts = {MakeText(20, 120, isNew ? u"AC" : u"AB", 20)};
  return s;
}

class HighlightRenderTest : public CliFolderTest {
 protected:
  HighlightRenderTest() : CliFolderTest("quenlo-highlight-test") {
    TJwwData shown;
    ShowAllLayers(shown);
    oldPath = Write("old.jww", SketchBytes(Drawing(false), &shown));
    newPath = Write("new.jww", SketchBytes(Drawing(true), &shown));
  }

  CliRun Render(const std::string& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"render",      oldPath,  newPath,   "-o",     out,
                                     "--highlight", "--size", "200x200", "--view", "0,0,200,200"};
    args.insert(args.end(), more.begin(), more.end());
    return Cli(args);
  }

  std::string oldPath, newPath;
};

TEST_F(HighlightRenderTest, EachChangeInItsColourAndTheCommonLineGrey) {
  const struct {
    const char* palette;
    uint32_t removed, added, changed;
  } palettes[] = {{"standard", kRed, kBlue, kMagenta},
                  {"colour-blind", kOrange, kSafeBlue, kBlack}};
  for (const auto& pal : palettes) {
    SCOPED_TRACE(pal.palette);
    const std::string png = (dir_ / "out.png").string();
    const CliRun r = Render(png, {"--palette", pal.palette});
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage img(QString::fromStdString(png));
    ASSERT_EQ(img.size(), QSize(200, 200));
    const struct {
      const char* what;
      double x, y, reach;
      uint32_t colour;
      int tolerance;
    } probes[] = {
        {"common", 100, 10.5, 0.5, kGrey, 0},
        {"removed", 50, 40.5, 0.5, pal.removed, 0},
        {"added", 35, 70.5, 0.5, pal.added, 0},
        {"moved from", 130, 40.5, 0.5, pal.removed, 0},
        {"moved to", 130, 60.5, 0.5, pal.added, 0},
        {"attributes", 140, 100.5, 0.5, pal.changed, 0},
        {"old text", 40, 135, 4, pal.removed, 40},
    };
    for (const auto& p : probes) {
      const QRgb got = Darkest(img, p.x, p.y, p.reach);
      EXPECT_TRUE(NearColour(got, p.colour, p.tolerance))
          << p.what << ": " << std::hex << got << " wanted " << p.colour;
    }
  }
}

TEST_F(HighlightRenderTest, VectorOutputByTheExtension) {
  const std::string pdf = (dir_ / "out.pdf").string(), svg = (dir_ / "out.svg").string();
  CliRun r = Render(pdf);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string pdfText = ReadFileText(pdf);
  EXPECT_EQ(pdfText.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdfText.find("/Type /Page\n"), std::string::npos);
  r = Render(svg);
  ASSERT_EQ(r.code, 0) << r.err;
  QSvgRenderer renderer(QString::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid());
  EXPECT_NE(ReadFileText(svg).find("#ff0000"), std::string::npos);  // the removed line
}

TEST_F(HighlightRenderTest, BadArgumentsRefused) {
  const std::string png = (dir_ / "out.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {"render", oldPath, "-o", png, "--highlight"},
      {"render", oldPath, newPath, "-o", png, "--highlight", "--palette", "pastel"},
      {"render", oldPath, newPath, "-o", png, "--highlight", "--tolerance", "-1"},
  };
  for (const auto& args : cases) {
    const CliRun r = Cli(args);
    EXPECT_EQ(r.code, 2) << args.back();
    EXPECT_NE(r.err.find("quenlo-cli render: "), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

}  // namespace
}  // namespace quenlo
