// Runs the real quenlo-cli on drawings written byte by byte and reads the
// pixels of the PNG it writes.

#include <gtest/gtest.h>

#include <QImage>
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "jww/BindImageUse.h"
#include "jww/JwwUnit.h"
#include "support/AdversarialDrawings.h"
#include "support/JwwBuilder.h"
#include "support/LineDrawing.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::FixtureDrawings;
using test::JwwBuilder;
using test::MakeAttr;
using test::MakeLine;
using test::RunCli;
using test::ShowAllLayers;
using test::TempFolder;
using test::WriteFileBytes;

TEntJwwLine Thick(double x1, double y1, double x2, double y2) {
  TEntJwwLine l = MakeLine(x1, y1, x2, y2);
  l.att.nPenWidth = 100;  // 1 mm
  return l;
}

// Both drawings: the frame 0..100 mm. Drawing A adds a line at y 30, an arc,
// a solid, a filled-square marker and a nested block; drawing B a line at y 70.
std::vector<uint8_t> Drawing(bool a) {
  TJwwData proto;
  ShowAllLayers(proto);
  proto.EntCol.resize(10);
  proto.EntCol[0].aPrtPenColor = 0xFFFFFF;  // white paper (a black one would switch the background)

  JwwBuilder b(700);
  b.Header(proto).Count(a ? 9 : 5);
  b.Line(Thick(0, 0, 100, 0)).Line(Thick(100, 0, 100, 100));
  b.Line(Thick(100, 100, 0, 100)).Line(Thick(0, 100, 0, 0));
  if (!a) {
    b.Line(Thick(5, 70, 95, 70)).Count(0).BindImages({});
    return b.bytes();
  }
  b.Line(Thick(5, 30, 95, 30));
  TEntJwwEnko circle;
  circle.att = MakeAttr();
  circle.att.nPenWidth = 100;
  circle.start_x = 50;
  circle.start_y = 50;
  circle.dHankei = 20;
  circle.dHenpeiRitsu = 1;
  circle.bZenEnFlg = 1;
  b.Enko(circle);
  TEntJwwSolid solid;
  solid.att = MakeAttr();
  solid.start_x = 60;
  solid.start_y = 8;
  solid.end_x = 80;
  solid.end_y = 8;
  solid.DPoint2_x = 80;
  solid.DPoint2_y = 20;
  solid.DPoint3_x = 60;
  solid.DPoint3_y = 20;
  b.Solid(solid);
  TEntJwwTen marker;
  marker.att = MakeAttr(100);
  marker.start_x = 85;
  marker.start_y = 85;
  marker.nCode = 5;  // filled square, 2.5 mm a side per unit scale
  marker.dBairitsu = 2;
  b.Ten(marker);
  TEntJwwBlock insertA;
  insertA.att = MakeAttr();
  insertA.DPKijunTen_x = 10;
  insertA.DPKijunTen_y = 40;
  insertA.dBairitsuX = insertA.dBairitsuY = 1;
  insertA.nNumber = 1;
  b.Block(insertA);
  // Definition 1 inserts definition 2 at (10, 0); definition 2 is a line.
  b.Count(2);
  TEntJwwBlockDef defA, defB;
  defA.nNumber = 1;
  defA.strName = u"A";
  defB.nNumber = 2;
  defB.strName = u"B";
  TEntJwwBlock insertB = insertA;
  insertB.DPKijunTen_x = 10;
  insertB.DPKijunTen_y = 0;
  insertB.nNumber = 2;
  b.BlockDefHead(defA).Count(1).Block(insertB);
  b.BlockDefHead(defB).Count(1).Line(Thick(0, 0, 0, 10));
  b.BindImages({});
  return b.bytes();
}

class RenderTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path p = dir / name;
    WriteFileBytes(p, bytes);
    return p.string();
  }

  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "render");
    return RunCli(args, dir / "stderr.txt");
  }

  TempFolder temp{"quenlo-render-test"};
  const fs::path dir = temp.path();
  const std::string oldPath = Write("old.jww", Drawing(true));
  const std::string newPath = Write("new.jww", Drawing(false));
  const std::string png = (dir / "out.png").string();
};

// At 200 x 200 pixels the fit maps x mm to column 1.8 x + 10 and y mm to row
// 190 - 1.8 y: the 0..100 frame fills 90 %, 10 pixels of margin each side.
int Col(double x) { return static_cast<int>(1.8 * x + 10); }
int Row(double y) { return static_cast<int>(190 - 1.8 * y); }

// The most strongly inked pixel around (c, r): where a 2-pixel line lies.
QRgb Ink(const QImage& img, int c, int r) {
  QRgb best = qRgb(255, 255, 255);
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      const QRgb p = img.pixel(c + dc, r + dr);
      if (qRed(p) + qGreen(p) + qBlue(p) < qRed(best) + qGreen(best) + qBlue(best)) best = p;
    }
  }
  return best;
}

::testing::AssertionResult Near(QRgb got, int r, int g, int b) {
  if (std::abs(qRed(got) - r) <= 2 && std::abs(qGreen(got) - g) <= 2 &&
      std::abs(qBlue(got) - b) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "got (" << qRed(got) << ", " << qGreen(got) << ", " << qBlue(got) << ") want (" << r
         << ", " << g << ", " << b << ")";
}

TEST_F(RenderTest, OverlayShowsSharedStrokesInTheMixedColour) {
  const CliRun r = Run(
      {oldPath, newPath, "-o", png, "--size", "200x200", "--color1", "Red", "--color2", "Blue"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  QImage img(QString::fromStdString(png));
  ASSERT_EQ(img.size(), QSize(200, 200));

  const struct {
    const char* what;
    double x, y;
    int r, g, b;
  } probes[] = {
      {"frame, in both", 0, 50, 128, 64, 191},     {"frame top, in both", 50, 100, 128, 64, 191},
      {"line only in old", 15, 30, 255, 128, 128}, {"line only in new", 15, 70, 128, 128, 255},
      {"circle of old", 70, 50, 255, 128, 128},    {"inside the solid", 70, 14, 255, 128, 128},
      {"marker centre", 85, 85, 255, 128, 128},    {"nested block line", 20, 45, 255, 128, 128},
      {"empty inside", 40, 60, 255, 255, 255},
  };
  for (const auto& p : probes) {
    EXPECT_TRUE(Near(Ink(img, Col(p.x), Row(p.y)), p.r, p.g, p.b)) << p.what;
  }
  // The fit margin: nothing left of the frame nor below it.
  for (int c = 0; c < Col(0) - 2; ++c) {
    for (int row = 0; row < 200; ++row) ASSERT_EQ(img.pixel(c, row), 0xFFFFFFFFu) << c;
  }
  for (int row = Row(0) + 3; row < 200; ++row) {
    for (int c = 0; c < 200; ++c) ASSERT_EQ(img.pixel(c, row), 0xFFFFFFFFu) << row;
  }
}

TEST_F(RenderTest, OwnColoursOpacityAndBoxView) {
  // A box three times the frame: the frame's left edge moves to column 66.7.
  const CliRun r = Run(
      {oldPath, "-o", png, "--size", "200x200", "--opacity1", "1", "--view", "-100,-100,200,200"});
  ASSERT_EQ(r.code, 0) << r.err;
  QImage img(QString::fromStdString(png));
  ASSERT_FALSE(img.isNull());
  // Pens the drawing leaves at zero are black; alone at full opacity at full strength.
  const QRgb edge = Ink(img, 67, 100);
  EXPECT_TRUE(Near(edge, 0, 0, 0)) << std::hex << edge;
  EXPECT_EQ(img.pixel(Col(0), 100), 0xFFFFFFFFu);
}

TEST_F(RenderTest, BadInputIsOneLineAndAFailure) {
  const std::string notJww = Write("notes.jww", {'h', 'e', 'l', 'l', 'o'});
  const std::string fifo = (dir / "pipe.jww").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // 3 GB with a drawing's header, sparse: refused before anything is read.
  std::vector<uint8_t> head = JwwBuilder(700).Header().bytes();
  const std::string big = Write("big.jww", head);
  fs::resize_file(big, uint64_t{3} << 30);
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"-o", png}, "no drawing"},
      {{oldPath}, "-o"},
      {{oldPath, newPath, oldPath, "-o", png}, "two drawings"},
      {{(dir / "missing.jww").string(), "-o", png}, "missing.jww"},
      {{notJww, "-o", png}, "not a JWW drawing"},
      {{oldPath, "-o", (dir / "no/such/folder/out.png").string()}, "cannot write"},
      {{oldPath, "-o", png, "--size", "0x10"}, "--size"},
      {{oldPath, "-o", png, "--size", "20x"}, "--size"},
      {{oldPath, "-o", png, "--color1", "Reddish"}, "Reddish"},
      {{oldPath, "-o", png, "--opacity2", "1.5"}, "--opacity2"},
      {{oldPath, "-o", png, "--view", "1,2,3"}, "--view"},
      {{oldPath, "-o", png, "--frobnicate", "1"}, "--frobnicate"},
      {{oldPath, "-o", png, "--color2"}, "needs a value"},
      {{oldPath, newPath, "-o", newPath}, "would overwrite an input drawing"},
      {{dir.string(), "-o", png}, "is a folder"},
      {{fifo, "-o", png}, "is a named pipe (FIFO)"},
      {{big, "-o", png}, "drawings above 1024 MiB are not read"},
      {{oldPath, "-o", png, "--size", "16384x16384"}, "at most 67108864"},
      {{oldPath, "-o", png, "--view", "0,0,1e300,10"}, "--view"},
      {{oldPath, "-o", png, "--view", "5,5,5,5"}, "--view"},
      {{oldPath, "-o", "/dev/full", "--size", "20x20"}, "cannot write /dev/full: No space left"},
  };
  for (const auto& c : cases) {
    const CliRun r = Run(c.args);
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_NE(r.code, 0) << joined;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << joined << ": " << r.err;
    EXPECT_FALSE(fs::exists(png)) << joined;
  }
  EXPECT_EQ(test::ReadFileBytes(newPath), Drawing(false));
}

// An output that cannot be written whole is a failure and leaves nothing,
// not a cut file under the name asked for; a file already there stays as
// it was. Qt's PDF and SVG writers ignore failed writes, so those are the
// cases that used to pass as written.
TEST_F(RenderTest, OutputCutByTheFileSizeLimitFailsAndLeavesNothing) {
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  for (const char* name : {"out.pdf", "out.svg", "out.png"}) {
    const fs::path out = dir / name;
    for (const bool existing : {false, true}) {
      if (existing) WriteFileBytes(out, old);
      const CliRun r = RunCli({"render", oldPath, newPath, "-o", out.string(), "--size", "400x300"},
                              dir / "stderr.txt", "ulimit -f 1;");
      EXPECT_EQ(r.code, 1) << name;
      EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
      if (existing) {
        EXPECT_EQ(test::ReadFileBytes(out), old) << name;
      } else {
        EXPECT_FALSE(fs::exists(out)) << name;
      }
      for (const auto& e : fs::directory_iterator(dir)) {
        const std::string file = e.path().filename().string();
        EXPECT_TRUE(file == name || file.find(name) == std::string::npos) << e.path();
      }
    }
    fs::remove(out);
  }
}

// An allocation failing on a load's worker ends the command with its
// reason and status 2, never with an abort.
TEST_F(RenderTest, OutOfMemoryOnAWorkerIsOneLineAndStatusTwo) {
  ASSERT_EQ(setenv("QUENLO_INJECT_FAULT", "load-out-of-memory", 1), 0);
  const CliRun r = Run({oldPath, newPath, "-o", png});
  unsetenv("QUENLO_INJECT_FAULT");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "quenlo-cli render: " + oldPath + ": out of memory\n");
  EXPECT_FALSE(fs::exists(png));
}

// Names are passed to the file system as the bytes they are, and the content
// decides for info what a drawing is: a Shift-JIS name, no extension, a
// leading dash after "--". "-o -" writes the image to standard output.
TEST_F(RenderTest, NamesAreTakenAsGiven) {
  const std::string sjis = Write("\x90\x7D\x96\xCA.jww", Drawing(false));  // 図面 in Shift-JIS
  const std::string plain = Write("drawing.dat", Drawing(false));
  const std::string dash = Write("-dash.jww", Drawing(false));
  const struct {
    std::vector<std::string> args;
  } cases[] = {
      {{"render", sjis, "-o", png}},
      {{"render", "-o", png, "--", dash}},
      {{"render", plain, "-o", png}},
      {{"info", sjis}},
      {{"info", plain}},
      {{"info", "--", dash}},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(c.args, dir / "stderr.txt");
    EXPECT_EQ(r.code, 0) << c.args.back() << ": " << r.err;
  }
  const CliRun r = Run({oldPath, "-o", "-", "--size", "40x30"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string out;
  for (const std::string& l : r.lines) out += l + "\n";
  const QImage img = QImage::fromData(reinterpret_cast<const uchar*>(out.data()),
                                      static_cast<int>(out.size()), "PNG");
  EXPECT_EQ(img.size(), QSize(40, 30));
}

TEST_F(RenderTest, StoppedDrawingIsDrawnAsFarAsRead) {
  std::vector<uint8_t> bytes = Drawing(false);
  bytes.resize(bytes.size() - 40);  // into the line at y 70
  const std::string cut = Write("cut.jww", bytes);
  const CliRun r = Run({cut, "-o", png, "--size", "200x200", "--color1", "Red"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  QImage img(QString::fromStdString(png));
  EXPECT_TRUE(Near(Ink(img, Col(0), Row(50)), 255, 128, 128));
}

// A one-pixel line along a row, in Red at opacity 1: one row of pure red,
// also where the line falls on the border of two pixel rows.
TEST_F(RenderTest, OnePixelRedLineIsPureRedInExactlyOneRow) {
  // The box 0..100 x 0..50 at 100 x 50 pixels: y mm lies at row 50 - y.
  for (const double y : {30.0, 30.25, 30.5, 30.75}) {
    SCOPED_TRACE(y);
    const std::string line = Write("line.jww", test::LineDrawing({MakeLine(0, y, 100, y, 2)}));
    const CliRun r = Run({line, "-o", png, "--size", "100x50", "--view", "0,0,100,50", "--color1",
                          "Red", "--opacity1", "1", "--opacity2", "0"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage img(QString::fromStdString(png));
    std::vector<QRgb> ink;
    for (int row = 0; row < img.height(); ++row) {
      if (img.pixel(50, row) != 0xFFFFFFFFu) ink.push_back(img.pixel(50, row));
    }
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_EQ(ink[0], 0xFFFF0000u);
  }
}

// The fit shows both drawings, wherever each lies.
TEST_F(RenderTest, FitCoversBothDrawings) {
  const std::string left = Write("left.jww", test::LineDrawing({MakeLine(0, 0, 100, 0, 2)}));
  const std::string right = Write("right.jww", test::LineDrawing({MakeLine(300, 100, 400, 100, 2)}));
  const CliRun r = Run({left, right, "-o", png, "--size", "200x200"});
  ASSERT_EQ(r.code, 0) << r.err;
  const QImage img(QString::fromStdString(png));
  // 400 mm across 90 % of 200 pixels: 0.45 pixels per mm, centred on (200, 50).
  const auto inkNear = [&](double x, double y) {
    const int c = static_cast<int>(100 + (x - 200) * 0.45), row = static_cast<int>(100 - (y - 50) * 0.45);
    return Ink(img, c, row) != 0xFFFFFFFFu;
  };
  EXPECT_TRUE(inkNear(50, 0));
  EXPECT_TRUE(inkNear(350, 100));
}

// /dev/null (git's name for the side of a drawing added or deleted) leaves
// its slot empty: the other drawing is drawn where it is drawn alone.
TEST_F(RenderTest, DevNullLeavesItsSlotEmpty) {
  const std::string drawing = Write("one.jww", test::LineDrawing({MakeLine(0, 0, 100, 0, 2)}));
  const std::string alonePng = (dir / "alone.png").string();
  ASSERT_EQ(Run({drawing, "-o", alonePng, "--size", "200x100"}).code, 0);
  const QImage alone(QString::fromStdString(alonePng));
  const auto inked = [](const QImage& img) {
    std::vector<bool> ink;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) ink.push_back(Ink(img, x, y) != 0xFFFFFFFFu);
    }
    return ink;
  };
  const std::vector<bool> aloneInk = inked(alone);
  ASSERT_GT(std::count(aloneInk.begin(), aloneInk.end(), true), 0);
  for (const bool newSide : {false, true}) {
    SCOPED_TRACE(newSide ? "/dev/null as OLD" : "/dev/null as NEW");
    const CliRun r = Run({newSide ? "/dev/null" : drawing, newSide ? drawing : "/dev/null", "-o",
                          png, "--size", "200x100"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage img(QString::fromStdString(png));
    // As NEW the drawing lies on top of the empty layer, so only its places match.
    if (newSide) {
      EXPECT_EQ(inked(img), aloneInk);
    } else {
      EXPECT_TRUE(img == alone);
    }
  }
}

// A definition that inserts itself, and more shown images than a drawing may
// write: the picture is drawn and each bound reached is one warning line.
TEST_F(RenderTest, BoundsReachedAreWarnedOf) {
  test::Adversary a;
  a.selfInserts = 1;
  a.lines = 1;
  a.images = kBindImageMaxFiles + 5;
  a.imagesShown = true;
  const std::string path = Write("bounded.jww", test::AdversarialDrawing(a));

  const CliRun r = Run({path, "-o", png, "--size", "50x50"});

  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(png));
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  EXPECT_NE(r.err.find("warning: " + path + ": block inserts nest deeper than"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("warning: " + path + ": 5 bound images left out"), std::string::npos)
      << r.err;
}

TEST_F(RenderTest, EveryFixtureRenders) {
  const std::vector<fs::path> files = FixtureDrawings();
  if (files.empty()) GTEST_SKIP() << "no drawings in " << QUENLO_FIXTURES_DIR;
  for (const fs::path& f : files) {
    fs::remove(png);
    const CliRun r =
        Run({f.string(), f.string(), "-o", png, "--size", "400x300", "--color2", "Blue"});
    EXPECT_EQ(r.code, 0) << f << ": " << r.err;
    EXPECT_EQ(r.err, "") << f;  // real drawings are read to the end
    const QImage img(QString::fromStdString(png));
    EXPECT_EQ(img.size(), QSize(400, 300)) << f;
  }
}

}  // namespace
}  // namespace quenlo
