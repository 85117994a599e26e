// Texts, dimensions and placed images of drawings written byte by byte,
// rendered end to end by the real quenlo-cli and judged by where ink lies.

#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::JwwBuilder;
using test::MakeAttr;
using test::MakeLine;
using test::MakeMoji;
using test::RunCli;
using test::ShowAllLayers;
using test::TempFolder;
using test::WriteFileBytes;

constexpr uint32_t kGreenBgr = 0x00C000;  // pen 3, as Windows stores it

// The header every drawing here shares: all layers shown, white paper,
// pen 1 black and pen 3 green.
JwwBuilder Start(int32_t count) {
  TJwwData proto;
  ShowAllLayers(proto);
  proto.EntCol.resize(10);
  proto.EntCol[0].aPenColor = proto.EntCol[0].aPrtPenColor = 0xFFFFFF;
  proto.EntCol[3].aPenColor = proto.EntCol[3].aPrtPenColor = kGreenBgr;
  JwwBuilder b(700);
  b.Header(proto).Count(count);
  // The frame 0..100 mm fixes the fit: at 400 x 400 pixels x mm is column
  // 3.6 x + 20 and y mm is row 380 - 3.6 y.
  b.Line(MakeLine(0, 0, 100, 0)).Line(MakeLine(100, 0, 100, 100));
  b.Line(MakeLine(100, 100, 0, 100)).Line(MakeLine(0, 100, 0, 0));
  return b;
}
constexpr int32_t kFrameLines = 4;

int Col(double x) { return static_cast<int>(3.6 * x + 20); }
int Row(double y) { return static_cast<int>(380 - 3.6 * y); }

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
  int green = 0;  // pixels clearly green
  int dark = 0;   // pixels clearly grey or black (thin strokes are antialiased)
};

// Ink within drawing mm [x0, x1] x [y0, y1].
Ink InkIn(const QImage& img, double x0, double y0, double x1, double y1) {
  Ink k;
  for (int r = Row(y1); r <= Row(y0); ++r) {
    for (int c = Col(x0); c <= Col(x1); ++c) {
      const QRgb p = img.pixel(c, r);
      if (p == 0xFFFFFFFFu) continue;
      k.left = std::min(k.left, c);
      k.right = std::max(k.right, c);
      k.top = std::min(k.top, r);
      k.bottom = std::max(k.bottom, r);
      ++k.count;
      if (qGreen(p) > qRed(p) + 60 && qGreen(p) > qBlue(p) + 60) ++k.green;
      if (qGray(p) < 170 && std::abs(qRed(p) - qGreen(p)) < 30) ++k.dark;
    }
  }
  return k;
}

std::vector<uint8_t> GreenPng(const fs::path& p, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(0, 200, 0));
  img.save(QString::fromStdString(p.string()), "PNG");
  return test::ReadFileBytes(p);
}

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& data) {
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 64);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

class TextImageRenderTest : public ::testing::Test {
 protected:
  QImage Render(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path drawing = dir / name;
    WriteFileBytes(drawing, bytes);
    const fs::path png = dir / "out.png";
    fs::remove(png);
    const CliRun r = RunCli(
        {"render", drawing.string(), "-o", png.string(), "--size", "400x400", "--opacity1", "1"},
        dir / "stderr.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return QImage(QString::fromStdString(png.string()));
  }

  TempFolder temp{"quenlo-text-render"};
  const fs::path dir = temp.path();
};

TEST_F(TextImageRenderTest, TextsWithEscapesVariablesAndVerticalWriting) {
  JwwBuilder b = Start(kFrameLines + 4);
  b.Moji(MakeMoji(u"漢字AB", 10, 80, 8));
  b.Moji(MakeMoji(u"X^$3YZ", 10, 55, 8));
  TEntJwwMoji vertical = MakeMoji(u"縦書き", 88, 95, 8);
  vertical.att.sFlg = 0x20;
  vertical.end_x = 88;
  vertical.end_y = 0;
  b.Moji(vertical);
  b.Moji(MakeMoji(u"%f", 10, 30, 6));
  b.Count(0).BindImages({});
  const QImage img = Render("texts.jww", b.bytes());
  ASSERT_FALSE(img.isNull());

  // "漢字AB": 8 + 8 + 4 + 4 mm along, 8 high, from (10, 80).
  const Ink first = InkIn(img, 9, 79, 36, 90);
  EXPECT_GT(first.count, 200);
  EXPECT_LT(first.left, Col(11));
  EXPECT_GT(first.right, Col(30));
  EXPECT_TRUE(InkIn(img, 9, 70, 60, 78.5).count == 0) << "nothing below the base line";
  // The colour escape: "X" in pen 1, "YZ" in pen 3.
  const Ink x = InkIn(img, 9.5, 54, 13.5, 64);
  const Ink yz = InkIn(img, 14.5, 54, 23, 64);
  EXPECT_GT(x.dark, 10);
  EXPECT_EQ(x.green, 0);
  EXPECT_GT(yz.green, 20);
  // Vertical: a column of three characters under (88, 95), to the right of
  // the base line that runs down, 8 wide and 24 high.
  const Ink column = InkIn(img, 86, 60, 99, 96);
  EXPECT_GT(column.count, 200);
  EXPECT_GT(column.bottom - column.top, 2 * (column.right - column.left));
  EXPECT_GE(column.left, Col(88) - 1);
  // "%f" shows the file name "texts.jww": nine half-width characters, 27 mm.
  const Ink name = InkIn(img, 9, 29, 60, 37);
  EXPECT_GT(name.right, Col(30));
}

TEST_F(TextImageRenderTest, DimensionsPlainExtendedAndRecomputedInABlock) {
  auto dimension = [](double y, const std::u16string& value, uint16_t flags, bool extended) {
    TEntJwwSunpo d;
    d.att = MakeAttr();
    d.Sen = MakeLine(10, y, 30, y);
    d.Moji = MakeMoji(value, 18, y + 1, 3);
    d.Moji.end_x = 21;  // the stored text's own end: two half-width characters
    d.Moji.att.nPenWidth = flags;
    d.bSxfMode = extended ? 1 : 0;
    d.Ho1 = MakeLine(10, y - 8, 10, y);
    d.Ho2 = MakeLine(30, y - 8, 30, y);
    d.Te1.att = d.Te2.att = MakeAttr();
    d.Te1.start_x = 10;
    d.Te2.start_x = 30;
    d.Te1.start_y = d.Te2.start_y = y;
    return d;
  };
  JwwBuilder b = Start(kFrameLines + 3);
  b.Sunpo(dimension(80, u"20", 0, false));
  b.Sunpo(dimension(60, u"20", 0, true));
  TEntJwwBlock insert;
  insert.att = MakeAttr();
  insert.DPKijunTen_x = 40;
  insert.DPKijunTen_y = -20;
  insert.dBairitsuX = insert.dBairitsuY = 2;
  insert.nNumber = 1;
  b.Block(insert);
  TEntJwwBlockDef def;
  def.nNumber = 1;
  def.strName = u"D";
  b.Count(1).BlockDefHead(def).Count(1);
  // Stored "20"; recomputed through the insert: 40.0 (one fixed decimal).
  b.Sunpo(dimension(20, u"20", 0x0002 | 0x0080 | 0x1000, false));
  b.BindImages({});
  const QImage img = Render("dims.jww", b.bytes());
  ASSERT_FALSE(img.isNull());

  // Plain: its line and its value above it, no extension lines.
  EXPECT_GT(InkIn(img, 12, 79.5, 28, 80.5).count, 20);
  EXPECT_GT(InkIn(img, 17, 81, 23, 84.5).count, 20);
  EXPECT_EQ(InkIn(img, 9.5, 73, 10.5, 77).count, 0);
  // Extended: extension lines below the line as well.
  EXPECT_GT(InkIn(img, 9.5, 53, 10.5, 57).count, 5);
  EXPECT_GT(InkIn(img, 29.5, 53, 30.5, 57).count, 5);
  // In the block: the line from (60, 20) to (100, 20), the value "40.0" in
  // characters 6 mm high centred where the stored text lands (76..82 mm).
  EXPECT_GT(InkIn(img, 65, 19.5, 95, 20.5).count, 40);
  const Ink value = InkIn(img, 60, 21, 98, 30);  // short of the frame at x 100
  EXPECT_GT(value.count, 50);
  const double mid = (value.left + value.right) / 2.0;
  EXPECT_NEAR(mid, Col(79), 3.6 * 2);
  // Four half-width characters of 6 mm: about 12 mm of ink, more than the
  // stored "20" (6 mm) would give.
  EXPECT_GT(value.right - value.left, 3.6 * 8);
}

TEST_F(TextImageRenderTest, ImagesBesideTheDrawingBoundPlainAndGzipAndInATurnedBlock) {
  const std::vector<uint8_t> png = GreenPng(dir / "side.png", 20, 20);
  JwwBuilder b = Start(kFrameLines + 4);
  b.Moji(MakeMoji(u"^@BMside.png,20,20", 10, 70, 3));
  b.Moji(MakeMoji(u"^@BM%temp%plain.png,20,20", 40, 70, 3));
  b.Moji(MakeMoji(u"^@BM%temp%packed.png,20,20", 70, 70, 3));
  TEntJwwBlock insert;
  insert.att = MakeAttr();
  insert.DPKijunTen_x = 60;
  insert.DPKijunTen_y = 10;
  insert.dBairitsuX = insert.dBairitsuY = 1;
  insert.radKaitenKaku = 1.5707963267948966;  // a quarter turn
  insert.nNumber = 1;
  b.Block(insert);
  TEntJwwBlockDef def;
  def.nNumber = 1;
  def.strName = u"I";
  b.Count(1).BlockDefHead(def).Count(1);
  b.Moji(MakeMoji(u"^@BMside.png,30,15,0,0,1,0", 0, 0, 3));
  b.BindImages({{"plain.png", png}, {"packed.png.gz", Gzip(png)}});
  const QImage img = Render("images.jww", b.bytes());
  ASSERT_FALSE(img.isNull());

  for (const double x : {20.0, 50.0, 80.0}) {
    EXPECT_GT(InkIn(img, x - 5, 75, x + 5, 85).green, 600) << x;
  }
  // Turned a quarter about (60, 10): 30 mm up and 15 mm to the left.
  EXPECT_GT(InkIn(img, 48, 15, 57, 35).green, 600);
  EXPECT_EQ(InkIn(img, 62, 12, 90, 20).green, 0);
}

}  // namespace
}  // namespace quenlo
