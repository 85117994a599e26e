/*
 * Turns the session's view into a PNG, PDF or SVG file, and builds the raster composition the
 * window's copy of the view uses. ExportView checks the name and size and refits the view to the
 * requested size. For PDF and SVG it first counts the items a tiny render of the same view draws,
 * and refuses the export when there are too many. It then encodes into memory, through RenderView
 * and ComposeView for PNG or PaintViewVector on QPdfWriter or QSvgGenerator for vectors, and only
 * then writes the bytes with ReplaceFileContents. Every failure returns as an ExportResult whose
 * figures ExportErrorText puts into one English line.
 */
#include "viewer/ViewExport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <thread>

#include "jww/FileReplace.h"
#include "viewer/ChangeOutlines.h"
#include "viewer/Session.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// The paint devices' units are the view's pixels: 96 to the inch, as a
// screen and a QImage count them.
constexpr int kDeviceDpi = 96;
// A page in points is pixels * 72 / 96: 800 pixels make 600 points.
constexpr double kPointsPerInch = 72;

// Rounds to the nearest pixel but never below 1: 0.4 and -3 both give 1.
int Pixels(double v) {
  const double r = std::nearbyint(v);
  return r < 1 ? 1 : static_cast<int>(r);
}

QSize ViewSize(const TViewState& v) { return {Pixels(v.ScrW), Pixels(v.ScrH)}; }

ExportResult Failed(ExportFailure failure, const QString& path) {
  ExportResult r;
  r.failure = failure;
  r.path = path;
  return r;
}

// Items the view draws in both slots, counted by a draw of it at a few
// pixels: the same part of the drawing, so the same items. `cut` when the
// count's own work bound stopped it (there are more).
int64_t ItemsInView(const TSession& session, const ExportRequest& request, const TViewState& view,
                    bool& cut) {
  // k brings the longer side down to about 64 pixels: 1920x1080 gives k = 30 and a 64x36 view,
  // while a view already within 64 keeps k = 1.
  const double k = std::max(1.0, std::max(view.ScrW, view.ScrH) / 64);
  const TViewState small =
      ExportViewState(view, QSize(Pixels(view.ScrW / k), Pixels(view.ScrH / k)));
  int64_t items = 0;
  cut = false;
  for (int slot = 1; slot <= 2; ++slot) {
    if (!request.looks[static_cast<size_t>(slot - 1)].shown) continue;
    LayerDrawReport report;
    // The small view shows the same window box, so report.drawn counts the same items the full
    // size would draw.
    RenderLayer(session.Slot(slot), ExportLayerRequest(request, slot, small), &report);
    items += report.drawn;
    cut = cut || report.workCut;
  }
  return items;
}

template <typename Device>
bool PaintOn(Device& device, const TSession& session, const ExportRequest& request,
             const TViewState& view) {
  QPainter p;
  // A device that will not begin counts as not written; p.end's result is returned so a failing
  // device is caught too.
  if (!p.begin(&device)) return false;
  PaintViewVector(p, session, request, view);
  return p.end();
}

}  // namespace

// Only the suffix after the last dot counts, lower-cased: "A.PDF" is Pdf, "a.tar.png" is Png,
// "a.png.bak" is none.
std::optional<ExportFormat> ExportFormatOf(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == u"png") return ExportFormat::Png;
  if (ext == u"pdf") return ExportFormat::Pdf;
  if (ext == u"svg") return ExportFormat::Svg;
  return std::nullopt;
}

QImage RenderView(const TSession& session, const ExportRequest& request, const TViewState& view) {
  QImage layer[2];
  // Each slot reads only its own document, so the two draw side by side.
  std::thread second(
      [&] { layer[1] = RenderLayer(session.Slot(2), ExportLayerRequest(request, 2, view)); });
  layer[0] = RenderLayer(session.Slot(1), ExportLayerRequest(request, 1, view));
  second.join();
  return ComposeView(request, view, layer[0], layer[1]);
}

TViewState ExportViewState(const TViewState& view, QSize size) {
  // An unchanged size keeps the view as is; any other size refits the original window box into the
  // new screen size through ViewZoomBox.
  if (size == ViewSize(view)) return view;
  TViewState v = view;
  v.ScrW = size.width();
  v.ScrH = size.height();
  ViewZoomBox(v, view.WinXmin, view.WinYmin, view.WinXmax, view.WinYmax);
  return v;
}

LayerRequest ExportLayerRequest(const ExportRequest& request, int slot, const TViewState& view) {
  // Any slot number other than 2 takes the first look.
  const size_t i = slot == 2 ? 1 : 0;
  LayerRequest r{view, request.looks[i].color, request.hairline};
  if (request.highlight) {
    r.highlight = request.highlight->slot[i];
    // A slot the comparison has no classes for shows all it holds as unchanged.
    if (!r.highlight) r.highlight = std::make_shared<const THighlight>();
    r.highlightColours = request.highlight->colours;
  }
  return r;
}

QImage ComposeView(const ExportRequest& request, const TViewState& view, const QImage& layer1,
                   const QImage& layer2) {
  const SlotLook &look1 = request.looks[0], &look2 = request.looks[1];
  QImage out;
  // Overlay mode: a hidden slot is composed at opacity 0.
  if (!request.highlight) {
    out = ComposeLayers(layer1, look1.shown ? look1.opacity : 0, layer2,
                        look2.shown ? look2.opacity : 0);
  } else if (look1.shown || look2.shown) {
    // A hidden side's image is left out; the result keeps the view's size.
    out = ComposeHighlight(look1.shown ? layer1 : QImage(), look2.shown ? layer2 : QImage());
  } else {
    out = ComposeLayers(layer1, 0, layer2, 0);  // white at the view's size
  }
  // A null image skips the painting; RenderView then returns it and ExportView reports NoMemory.
  if (!out.isNull()) {
    QPainter p(&out);
    PaintChangeOutlines(p, view, request.outlines);
    PaintViewKeyInCorner(p, out.rect(), request.key);
  }
  return out;
}

void PaintViewVector(QPainter& p, const TSession& session, const ExportRequest& request,
                     const TViewState& view) {
  // The backdrop covers the view's rounded pixel size, the same rectangle the key is placed in
  // below.
  p.fillRect(QRect(QPoint(0, 0), ViewSize(view)), Qt::white);
  if (!request.highlight) {
    for (int slot = 1; slot <= 2; ++slot) {
      const SlotLook& look = request.looks[static_cast<size_t>(slot - 1)];
      if (!look.shown) continue;
      p.save();
      p.setOpacity(look.opacity);
      PaintSlot(p, session.Slot(slot), ExportLayerRequest(request, slot, view));
      p.restore();
    }
  } else {
    // No darkening of one layer by the other on a vector device: the grey of
    // both goes first, so no grey lies over a change.
    const THighlightColours& c = request.highlight->colours;
    // The first pass keeps only c[0] and the second only c[1] to c[3]. Passes are the outer loop,
    // so both slots' first-pass painting lies under either slot's second pass.
    const THighlightColours unchangedOnly = {c[0], 0, 0, 0}, changesOnly = {0, c[1], c[2], c[3]};
    for (const THighlightColours* pass : {&unchangedOnly, &changesOnly}) {
      for (int slot = 1; slot <= 2; ++slot) {
        if (!request.looks[static_cast<size_t>(slot - 1)].shown) continue;
        LayerRequest r = ExportLayerRequest(request, slot, view);
        r.highlightColours = *pass;
        PaintSlot(p, session.Slot(slot), r);
      }
    }
  }
  // Outlines and key go over whichever mode was painted.
  PaintChangeOutlines(p, view, request.outlines);
  PaintViewKeyInCorner(p, QRect(QPoint(0, 0), ViewSize(view)), request.key);
}

ExportResult ExportView(const TSession& session, const ExportRequest& request, const QString& path,
                        QSize size) {
  const std::optional<ExportFormat> format = ExportFormatOf(path);
  if (!format) return Failed(ExportFailure::BadName, path);
  // Each side passes alone at 16384, but 16384x16384 is over the 8192 * 8192 pixel total and
  // fails; 10000x5000 passes.
  if (size.width() < 1 || size.height() < 1 || size.width() > kMaxExportSide ||
      size.height() > kMaxExportSide || int64_t{size.width()} * size.height() > kMaxExportPixels) {
    ExportResult r = Failed(ExportFailure::BadSize, path);
    r.size = size;
    return r;
  }
  const TViewState view = ExportViewState(session.View, size);
  if (*format != ExportFormat::Png) {
    bool cut = false;
    // Counting happens before any encoding, so a refused vector export costs only the small
    // render.
    const int64_t items = ItemsInView(session, request, view, cut);
    // A count stopped by its own work bound refuses even below maxVectorItems, since the true
    // number is larger.
    if (cut || items > request.maxVectorItems) {
      ExportResult r = Failed(ExportFailure::TooManyItems, path);
      r.items = items;
      r.itemsCut = cut;
      r.maxItems = request.maxVectorItems;
      return r;
    }
  }
  // Encoded in memory first (a vector file is bounded by maxVectorItems, an
  // image by kMaxExportPixels): Qt's PDF and SVG writers ignore a failed write, so
  // only a checked write of the finished bytes can tell a cut file.
  QByteArray bytes;
  QBuffer file(&bytes);
  // The buffer writes into bytes, which stay available after close.
  file.open(QIODevice::WriteOnly);
  bool written = false;
  switch (*format) {
    case ExportFormat::Png: {
      const QImage image = RenderView(session, request, view);
      if (image.isNull()) return Failed(ExportFailure::NoMemory, path);
      written = image.save(&file, "PNG");
      break;
    }
    case ExportFormat::Pdf: {
      QPdfWriter pdf(&file);
      // At 96 dots per inch the painter's units are the view's pixels; 1920x1080 pixels make a
      // page of 1440x810 points.
      pdf.setResolution(kDeviceDpi);
      pdf.setCreator(QStringLiteral("Quenlo"));
      const QSizeF points(size.width() * kPointsPerInch / kDeviceDpi,
                          size.height() * kPointsPerInch / kDeviceDpi);
      // A rejected page layout short-circuits the painting and counts as NotEncoded.
      written = pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point),
                                              QPageLayout::Portrait, QMarginsF())) &&
                PaintOn(pdf, session, request, view);
      break;
    }
    case ExportFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setResolution(kDeviceDpi);
      svg.setSize(size);
      // The view box matches the size, one SVG unit per view pixel.
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setTitle(QFileInfo(path).fileName());
      written = PaintOn(svg, session, request, view);
      break;
    }
  }
  // The buffer is closed before its bytes are handed on.
  file.close();
  if (!written) return Failed(ExportFailure::NotEncoded, path);
  std::string why;
  // The path goes through QFile::encodeName for the file system's encoding; on failure why carries
  // the reason that becomes detail.
  if (!ReplaceFileContents(QFile::encodeName(path).toStdString(),
                           reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()), &why)) {
    ExportResult r = Failed(ExportFailure::NotWritten, path);
    r.detail = why;
    return r;
  }
  ExportResult r;
  r.ok = true;
  r.path = path;
  return r;
}

// None yields an empty string.
std::string ExportErrorText(const ExportResult& r) {
  const std::string path = r.path.toStdString();
  switch (r.failure) {
    case ExportFailure::None:
      break;
    case ExportFailure::BadName:
      return path + ": the name must end in .png, .pdf or .svg";
    case ExportFailure::BadSize:
      return std::to_string(r.size.width()) + "x" + std::to_string(r.size.height()) +
             " pixels cannot be exported (each side 1 to " + std::to_string(kMaxExportSide) +
             ", at most " + std::to_string(kMaxExportPixels) + " pixels in all)";
    case ExportFailure::TooManyItems:
      // With itemsCut, 600000 items and a bound of 500000 this reads "the view holds at least
      // 600000 items, more than the 500000 a PDF or SVG file takes; ...".
      return "the view holds " + std::string(r.itemsCut ? "at least " : "") +
             std::to_string(r.items) + " items, more than the " + std::to_string(r.maxItems) +
             " a PDF or SVG file takes; zoom in, or export a PNG";
    case ExportFailure::NoMemory:
      return "not enough memory for the image";
    case ExportFailure::NotEncoded:
      return path + ": the image could not be written";
    case ExportFailure::NotWritten:
      return path + ": " + r.detail;
  }
  return {};
}

}  // namespace quenlo
