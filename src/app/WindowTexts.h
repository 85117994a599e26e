#pragma once

// Texts the Qt-free modules give the window (English keys, Japanese status
// names of the viewer, counts of a comparison), worded in the window's language.

#include <QCoreApplication>
#include <QString>
#include <string>

#include "compare/Compare.h"
#include "deliver/MarkFile.h"
#include "jww/JwwUnit.h"
#include "jww/LoadedDrawing.h"
#include "report/ReportWrite.h"
#include "viewer/ViewExport.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

// What the view is doing, for the status line and the gesture label.
enum class ViewText {
  Drag,
  WheelIn,
  WheelOut,
  Drawing,
  ZoomInDrawing,
  ZoomOutDrawing,
  PaperDrawing,
  PanDrawing,
  DrawnIn,  // followed by the milliseconds
};

class WindowTexts {
  Q_DECLARE_TR_FUNCTIONS(quenlo::WindowTexts)

 public:
  // A change class as the window names it ("moved", "移動").
  static QString ClassName(TChangeClass c);
  // "3 changes: 1 removed, 1 added, 1 moved", "No differences"; a shift of
  // NEW as a whole after the counts.
  static QString ChangeSummary(const TCompareResult& r);
  // Items per class as quenlo-cli diff counts them, the rarer classes only when present.
  static QString ItemSummary(const TCompareSummary& s);
  // What changed, in the window's language ("3 lines added", "線 3本を追加").
  static QString Description(const TChange& c);
  // "change 3 of 12" for index 2.
  static QString Position(int index, int count);
  // "change 3 of 12 — moved: line …", or the summary when no change is gone to.
  static QString ChangeStatus(const TCompareResult& r, int current);
  // The view's status texts and gesture names.
  static QString View(ViewText text);
  static QString Band(BandAction action);
  // What the bounds left out of a slot's drawing (its block tree, bound
  // images) and, with drawingCut, of its last draw; empty for nothing.
  static QString BoundNote(const LoadedDrawing& drawing, bool drawingCut);
  // The bound a comparison stopped at, as "work" or "pairs" names it; empty for none.
  static QString CompareBoundNote(const TCompareResult& r);
  // "X: 12.5, Y: -3" of a point of the drawing.
  static QString Coordinates(const TGraph_Point& p);
  // Why an export was not written, with its path.
  static QString ExportError(const ExportResult& r);
  // Why a report was not written, with its path.
  static QString ReportErrorText(const ReportError& e);
  // Why a marked drawing was not written, with the file concerned.
  static QString MarkError(const MarkOutcome& m);

 private:
  // A bound named as "work" or "pairs" names it; note when neither.
  static QString BoundReached(const std::string& bound, const std::string& note);
};

}  // namespace quenlo
