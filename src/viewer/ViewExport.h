#pragma once

// What the drawing area shows, written to a file: PNG from the same layer
// images and composition as the window, PDF and SVG as vectors through Qt's
// paint devices. The window's export and quenlo-cli share it.

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "compare/Compare.h"
#include "render/ViewState.h"
#include "viewer/ChangeOutlines.h"
#include "viewer/Composition.h"
#include "viewer/Highlight.h"
#include "viewer/ViewKey.h"

namespace quenlo {

class TSession;

enum class ExportFormat : uint8_t { Png, Pdf, Svg };

// By the name's last extension in any letter case (.png, .pdf, .svg); none
// for anything else.
std::optional<ExportFormat> ExportFormatOf(const QString& path);

// Highlight mode as the window shows it.
struct ExportHighlight {
  std::array<std::shared_ptr<const THighlight>, 2> slot;  // OLD, NEW
  THighlightColours colours{};
};

// Items a PDF or SVG export may draw (both slots, every level of inserts):
// each becomes elements of the file, so far more would make a file of
// hundreds of megabytes that no viewer opens. PNG has no such bound.
inline constexpr int64_t kMaxVectorItems = 500'000;

struct ExportRequest {
  std::array<SlotLook, 2> looks;  // overlay mode: each slot's colour and opacity
  bool hairline = false;
  std::optional<ExportHighlight> highlight;  // highlight mode instead of the overlay
  OutlinedChanges outlines;                  // over either mode
  ViewKey key;                               // in the bottom-right corner, over all
  int64_t maxVectorItems = kMaxVectorItems;  // tests narrow it
};

// Why an export was not written.
enum class ExportFailure : uint8_t {
  None,
  BadName,       // the name ends in none of .png, .pdf, .svg
  BadSize,       // a side out of 1 .. kMaxExportSide, or more than kMaxExportPixels
  TooManyItems,  // a PDF or SVG of more items than the request allows
  NoMemory,      // no memory for the image
  NotEncoded,    // the image or document could not be made
  NotWritten,    // the file could not be written; detail is the system's reason
};

// The largest export: three images of kMaxExportPixels (two layers and their
// composition) take 768 MiB.
inline constexpr int kMaxExportSide = 16384;
inline constexpr int64_t kMaxExportPixels = int64_t{8192} * 8192;

// What an export came to: the reason and its figures, so that each front
// end words it in its own language.
struct ExportResult {
  bool ok = false;
  ExportFailure failure = ExportFailure::None;
  QString path;           // the path asked for
  std::string detail;     // NotWritten: the system's reason (UTF-8)
  QSize size;             // BadSize: the size asked for
  int64_t items = 0;      // TooManyItems: the items counted in the view,
  bool itemsCut = false;  // or at least that many when the count stopped
  int64_t maxItems = 0;   // and the bound
};

// The failure in English, one line (UTF-8): quenlo-cli's message.
std::string ExportErrorText(const ExportResult& r);

// The view at another size: the same middle, the same part of the drawing
// fitted in; view itself when the size is its own.
TViewState ExportViewState(const TViewState& view, QSize size);

// The layer request of slot 1 or 2.
LayerRequest ExportLayerRequest(const ExportRequest& request, int slot, const TViewState& view);

// The two finished layer images composed as the window shows them: overlay
// with opacities, or highlight mode with its outlines.
QImage ComposeView(const ExportRequest& request, const TViewState& view, const QImage& layer1,
                   const QImage& layer2);

// Both layers drawn side by side through view and composed: the PNG an
// export writes, and what a copy of the view puts on the clipboard.
QImage RenderView(const TSession& session, const ExportRequest& request, const TViewState& view);

// The view in vector form on a painter whose units are the view's pixels:
// a white backdrop, then each slot at its opacity (its background, then its
// drawing); in highlight mode the unchanged items of both slots first, then
// OLD's changes and NEW's over them, then the outlines.
void PaintViewVector(QPainter& p, const TSession& session, const ExportRequest& request,
                     const TViewState& view);

// Writes session.View at size to path, as its extension says, through a
// temporary file in the same folder renamed over path (an old file stays
// whole when anything fails). A PDF or SVG of a view holding more than
// request.maxVectorItems items is refused with a message before anything is
// written.
ExportResult ExportView(const TSession& session, const ExportRequest& request, const QString& path,
                        QSize size);

}  // namespace quenlo
