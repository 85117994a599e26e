// Exporting the view: PNG as the window composes it, PDF and SVG through
// Qt's paint devices, the kind chosen by the name, the file replaced whole.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <string>

#include "viewer/ChangeOutlines.h"
#include "viewer/Composition.h"
#include "viewer/SketchPair.h"
#include "viewer/ViewExport.h"

namespace quenlo {
namespace {

using namespace test;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// A line both have at y 10.5, one removed at y 50.5, a text changed.
Sketch Drawing(bool isNew) {
  Sketch s;
  s.lines = {MakeLine(10.5, 10.5, 190.5, 10.5)};
  if (!isNew) s.lines.push_back(MakeLine(20.5, 50.5, 80.5, 50.5));
  s.texts = {MakeText(20, 120, isNew ? u"AC" : u"AB", 20)};
  return s;
}

class ViewExportTest : public ::testing::Test {
 protected:
  ViewExportTest() : pair(Drawing(false), Drawing(true)) {}

  ExportRequest Request(bool highlight) const {
    ExportRequest r;
    r.looks = {SlotLook{kRed, 0.5}, SlotLook{kBlue, 0.5}};
    if (highlight) {
      ExportHighlight& h = r.highlight.emplace();
      h.slot = pair.highlight;
      h.colours = HighlightColours(THighlightPalette::Standard, kRed, kBlue);
      r.outlines =
          OutlinedChanges{std::make_shared<const TCompareResult>(pair.result), h.colours, 1};
    }
    return r;
  }

  QString Path(const char* name) const {
    return QString::fromStdString((pair.temp.path() / name).string());
  }

  SketchPair pair;
  const TSession& session = *pair.session;
};

TEST(ExportFormat, ByTheLastExtensionInAnyCase) {
  const struct {
    const char* name;
    std::optional<ExportFormat> want;
  } cases[] = {{"a.png", ExportFormat::Png},
               {"b.PDF", ExportFormat::Pdf},
               {"dir.x/c.Svg", ExportFormat::Svg},
               {"d.svg.txt", std::nullopt},
               {"e.jpg", std::nullopt},
               {"png", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ExportFormatOf(c.name), c.want) << c.name;
}

// The PNG of the view at its own size is the window's composition, pixel
// for pixel, in either mode.
TEST_F(ViewExportTest, PngIsTheComposedLayers) {
  for (const bool highlight : {false, true}) {
    SCOPED_TRACE(highlight);
    const ExportRequest r = Request(highlight);
    const QString path = Path("view.png");
    const ExportResult done = ExportView(session, r, path, QSize(200, 200));
    ASSERT_TRUE(done.ok) << ExportErrorText(done);
    const TViewState& v = session.View;
    const QImage want = ComposeView(r, v, RenderLayer(session.Slot(1), ExportLayerRequest(r, 1, v)),
                                    RenderLayer(session.Slot(2), ExportLayerRequest(r, 2, v)));
    const QImage got = QImage(path).convertToFormat(want.format());
    EXPECT_TRUE(got == want);
    // Red at full strength, or OLD's red at its layer's half opacity on the paper.
    EXPECT_TRUE(NearColour(Darkest(got, 50, 50.5, 0.5), highlight ? kRed : 0xFFFF8080, 1));
  }
}

// At another size the same part of the drawing is fitted in.
TEST_F(ViewExportTest, AnotherSizeShowsTheSameView) {
  const ExportRequest r = Request(true);
  const QString path = Path("big.png");
  ASSERT_TRUE(ExportView(session, r, path, QSize(400, 400)).ok);
  const QImage got(path);
  ASSERT_EQ(got.size(), QSize(400, 400));
  EXPECT_EQ(Darkest(got, 100, 101, 1), kRed);  // the removed line, at 2 pixels per mm
}

TEST_F(ViewExportTest, PdfAndSvgAreVectorsQtReadsBack) {
  for (const bool highlight : {false, true}) {
    SCOPED_TRACE(highlight);
    const QString pdf = Path("view.pdf"), svg = Path("view.svg");
    ASSERT_TRUE(ExportView(session, Request(highlight), pdf, QSize(200, 200)).ok);
    const std::string pdfText = ReadFileText(pdf.toStdString());
    EXPECT_EQ(pdfText.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdfText.find("/Type /Page\n"), std::string::npos);
    EXPECT_NE(pdfText.find("/MediaBox [0 0 150.000000 150.000000]"), std::string::npos);  // pt

    ASSERT_TRUE(ExportView(session, Request(highlight), svg, QSize(200, 200)).ok);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 200, 200));
    // The removed line, in OLD's colour (at the layer's opacity in the overlay).
    const std::string svgText = ReadFileText(svg.toStdString());
    EXPECT_NE(svgText.find("stroke=\"#ff0000\""), std::string::npos);
    QImage back(200, 200, QImage::Format_ARGB32_Premultiplied);
    back.fill(Qt::white);
    QPainter p(&back);
    renderer.render(&p);
    p.end();
    const QRgb line = Darkest(back, 50, 50.5, 1);
    EXPECT_TRUE(NearColour(line, highlight ? kRed : 0xFFFF8080, highlight ? 8 : 48))
        << std::hex << line;
  }
}

TEST_F(ViewExportTest, RefusedExportsLeaveNoFileAndKeepAnOldOne) {
  const QString kept = Path("kept.png");
  {
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  // The reason is typed for the window; quenlo-cli's English wording of it
  // stays as it was (a missing folder's ends in the system's words).
  const struct {
    const char* what;
    QString path;
    QSize size;
    ExportFailure failure;
    std::string text;
  } cases[] = {
      {"unknown kind",
       Path("view.jpg"),
       {200, 200},
       ExportFailure::BadName,
       Path("view.jpg").toStdString() + ": the name must end in .png, .pdf or .svg"},
      {"no such folder",
       Path("missing/view.png"),
       {200, 200},
       ExportFailure::NotWritten,
       Path("missing/view.png").toStdString() + ": "},
      {"empty size",
       kept,
       {0, 200},
       ExportFailure::BadSize,
       "0x200 pixels cannot be exported (each side 1 to 16384, at most 67108864 pixels in all)"},
      {"too large",
       kept,
       {16385, 10},
       ExportFailure::BadSize,
       "16385x10 pixels cannot be exported (each side 1 to 16384, at most 67108864 pixels in "
       "all)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExportResult r = ExportView(session, Request(false), c.path, c.size);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.path, c.path);
    const std::string text = ExportErrorText(r);
    EXPECT_EQ(text.substr(0, c.text.size()), c.text);
    if (c.failure == ExportFailure::NotWritten) {
      EXPECT_FALSE(r.detail.empty());
      EXPECT_EQ(text, c.text + r.detail);
    } else {
      EXPECT_EQ(text, c.text);
    }
  }
  EXPECT_FALSE(QFile::exists(Path("view.jpg")));
  EXPECT_EQ(ReadFileText(kept.toStdString()), "old");
}

// A vector export of a view holding more items than its bound is refused
// before anything is written; PNG draws them all.
TEST_F(ViewExportTest, VectorExportsStopAtTheirItemBound) {
  const struct {
    const char* name;
    int64_t bound;
    bool ok;
  } cases[] = {
      {"view.svg", 7, true}, {"view.svg", 6, false}, {"view.pdf", 6, false}, {"view.png", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bound));
    ExportRequest r = Request(false);
    r.maxVectorItems = c.bound;  // the two slots draw 7 items
    const QString path = Path(c.name);
    QFile::remove(path);
    const ExportResult result = ExportView(session, r, path, QSize(200, 200));
    EXPECT_EQ(result.ok, c.ok) << ExportErrorText(result);
    EXPECT_EQ(QFile::exists(path), c.ok);
    if (!c.ok) {
      EXPECT_EQ(result.failure, ExportFailure::TooManyItems);
      EXPECT_EQ(ExportErrorText(result),
                "the view holds 7 items, more than the 6 a PDF or SVG file takes; zoom in, or "
                "export a PNG");
    }
  }
}

// A slot painted on a painter of any device draws as its layer image does,
// under whatever the painter's own transform is.
TEST_F(ViewExportTest, SlotOnAnOutsidePainterDrawsAsItsLayer) {
  const ExportRequest r = Request(true);
  const LayerRequest layer = ExportLayerRequest(r, 1, session.View);
  QImage want(200, 200, QImage::Format_ARGB32_Premultiplied);
  want.fill(Qt::green);
  QPainter(&want).drawImage(0, 0, RenderLayer(session.Slot(1), layer));
  QImage got(260, 240, QImage::Format_ARGB32_Premultiplied);
  got.fill(Qt::green);
  QPainter p(&got);
  p.translate(30, 40);
  PaintSlot(p, session.Slot(1), layer);
  p.end();
  EXPECT_TRUE(got.copy(30, 40, 200, 200) == want);
  EXPECT_EQ(got.pixel(10, 10), 0xFF00FF00u);  // nothing beyond the view
}

}  // namespace
}  // namespace quenlo
