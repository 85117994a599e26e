/*
 * Turns comparison results, bound notes, export, report and mark failures, and view states into
 * the window's texts. Sentences go through tr in the WindowTexts context. Class names, count
 * labels and Japanese change descriptions come from the report's text functions, in Japanese or
 * English according to JapaneseShown. Error texts start with the file path in native separators.
 * ViewText values index a table of strings marked for translation, which a static_assert keeps the
 * same length as the enum.
 */
#include "app/WindowTexts.h"

#include <QDir>
#include <QFile>
#include <iterator>
#include <map>

#include "app/Language.h"
#include "report/ReportDescriptionJa.h"
#include "report/ReportModel.h"
#include "report/ReportTexts.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// The report language that matches the language the window shows.
ReportLang Shown() { return JapaneseShown() ? ReportLang::Ja : ReportLang::En; }

// The report's count label for key, in the language shown.
QString Label(const char* key) { return QString::fromStdString(CountLabel(Shown(), key)); }

// The view's texts by what they tell, in the order of ViewText.
constexpr const char* kViewTexts[] = {
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Drag]"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Wheel in]"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Wheel out]"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "Drawing…"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Zoom in] drawing…"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Zoom out] drawing…"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Paper] drawing…"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "[Pan] drawing…"),
    QT_TRANSLATE_NOOP("quenlo::WindowTexts", "Drawn in "),
};
// One text per ViewText up to DrawnIn; adding a value to the enum without a text here stops the
// build.
static_assert(std::size(kViewTexts) == static_cast<size_t>(ViewText::DrawnIn) + 1);

}  // namespace

QString WindowTexts::ClassName(TChangeClass c) {
  return QString::fromStdString(ClassLabel(Shown(), c));
}

// Gives "No differences" when the result is the same or has no changes. Otherwise, two Removed and
// one Added give "3 changes: 2 Removed, 1 Added", with classes in the map's order of TChangeClass.
QString WindowTexts::ChangeSummary(const TCompareResult& r) {
  QString text = tr("No differences");
  if (!r.Same() && !r.changes.empty()) {
    // Every class there is, in the order of their kinds, so the counts add up to the total.
    std::map<TChangeClass, size_t> perClass;
    for (const TChange& ch : r.changes) ++perClass[ch.cls];
    QStringList counts;
    for (const auto& [c, n] : perClass) {
      counts << tr("%1 %2", "count, class").arg(n).arg(ClassName(c));
    }
    // The singular form has one placeholder, which takes the counts. The plural takes the total
    // first, then the counts.
    text = (r.changes.size() == 1 ? tr("1 change: %1") : tr("%1 changes: %2").arg(r.changes.size()))
               .arg(counts.join(tr(", ")));
  }
  // This is appended even with no differences: "No differences; NEW shifted by (5, 0)".
  if (r.offset) text += tr("; NEW shifted by (%1, %2)").arg(r.dx).arg(r.dy);
  return text;
}

QString WindowTexts::ItemSummary(const TCompareSummary& s) {
  // The report's figures: classes most revisions do not have only when they do.
  QStringList counts;
  for (const ReportCount& c : ReportCounts(s)) {
    counts << tr("%1 %2", "count, class").arg(c.items).arg(Label(c.key));
  }
  return counts.join(tr(", "));
}

// The index counts from zero but is shown from one: index 0 of 4 gives "change 1 of 4".
QString WindowTexts::Position(int index, int count) {
  return tr("change %1 of %2").arg(index + 1).arg(count);
}

QString WindowTexts::ChangeStatus(const TCompareResult& r, int current) {
  const int count = static_cast<int>(r.changes.size());
  // An index out of range, such as -1, falls back to the summary.
  if (current < 0 || current >= count) return ChangeSummary(r);
  const TChange& c = r.changes[static_cast<size_t>(current)];
  return Position(current, count) + QStringLiteral(" — ") + ClassName(c.cls) +
         QStringLiteral(": ") + Description(c);
}

QString WindowTexts::Description(const TChange& c) {
  // Japanese is built from the change's items; otherwise the stored description is used.
  return QString::fromStdString(JapaneseShown() ? DescribeChangeJa(c.items) : c.description);
}

// Joins every reason that applies; the result is an empty string when nothing was cut.
QString WindowTexts::BoundNote(const LoadedDrawing& drawing, bool drawingCut) {
  QStringList notes;
  if (drawingCut) notes << tr("drawing stopped at its bound");
  if (drawing.Read.blockTreeCut != BlockTreeCut::None) {
    notes << tr("block inserts stopped at their bound (%1)").arg(drawing.Doc.EntBlockTreeN);
  }
  if (drawing.Read.images.refused > 0) {
    notes << tr("%1 images left out at their bound").arg(drawing.Read.images.refused);
  }
  return notes.join(tr(", "));
}

QString WindowTexts::CompareBoundNote(const TCompareResult& r) {
  return BoundReached(r.bound, r.boundNote);
}

QString WindowTexts::BoundReached(const std::string& bound, const std::string& note) {
  // The figures shown come from a default-constructed TCompareOptions.
  const TCompareBounds bounds = TCompareOptions{}.bounds;
  if (bound == "work") {
    return tr("stopped at the bound of %1 items per drawing: only the first ones were compared")
        .arg(bounds.work);
  }
  if (bound == "pairs") {
    return tr("stopped at the bound of %1 pairs tried: items not paired by then are told as "
              "removed and added")
        .arg(bounds.pairs);
  }
  // Any other bound name shows its note as it is.
  return QString::fromStdString(note);
}

QString WindowTexts::Coordinates(const TGraph_Point& p) {
  return tr("X: %1, Y: %2")
      .arg(QString::fromStdU16String(FormatCoordinate(p.x)),
           QString::fromStdU16String(FormatCoordinate(p.y)));
}

// None falls through to an empty string.
QString WindowTexts::ExportError(const ExportResult& r) {
  const QString path = QDir::toNativeSeparators(r.path) + QStringLiteral(": ");
  switch (r.failure) {
    case ExportFailure::None:
      break;
    case ExportFailure::BadName:
      return path + tr("the name must end in .png, .pdf or .svg");
    case ExportFailure::BadSize:
      return path + tr("%1×%2 pixels cannot be exported (each side 1 to %3, at most %4 pixels "
                       "in all)")
                        .arg(r.size.width())
                        .arg(r.size.height())
                        .arg(kMaxExportSide)
                        .arg(kMaxExportPixels);
    case ExportFailure::TooManyItems:
      // itemsCut means counting stopped early, so the count is told as "at least".
      return path + (r.itemsCut ? tr("the view holds at least %1 items, more than the %2 a PDF "
                                     "or SVG file takes; zoom in, or export a PNG")
                                : tr("the view holds %1 items, more than the %2 a PDF or SVG "
                                     "file takes; zoom in, or export a PNG"))
                        .arg(r.items)
                        .arg(r.maxItems);
    case ExportFailure::NoMemory:
      return path + tr("not enough memory for the image");
    case ExportFailure::NotEncoded:
      return path + tr("the image could not be made");
    case ExportFailure::NotWritten:
      return path + tr("could not be written (%1)").arg(QString::fromStdString(r.detail));
  }
  return {};
}

// NotWritten, and any value not listed, reach the last return.
QString WindowTexts::ReportErrorText(const ReportError& e) {
  const QString path = QDir::toNativeSeparators(e.path) + QStringLiteral(": ");
  const QString detail = QString::fromStdString(e.detail);
  switch (e.failure) {
    case ReportFailure::BadName:
      return path + tr("the name must end in .pdf or .html");
    case ReportFailure::NotMade:
      return path + tr("the report could not be made (%1)").arg(detail);
    case ReportFailure::NotWritten:
      break;
  }
  return path + tr("could not be written (%1)").arg(detail);
}

QString WindowTexts::MarkError(const MarkOutcome& m) {
  // The path is a std::string, decoded with the local file-name encoding.
  const QString path = QDir::toNativeSeparators(QFile::decodeName(m.path.c_str()));
  const QString detail = QString::fromStdString(m.detail);
  switch (m.failure) {
    case MarkFailure::None:
      break;
    case MarkFailure::OutIsInput:
      // Here detail holds the path of the input drawing.
      return tr("%1: is %2; choose another file to write")
          .arg(path, QDir::toNativeSeparators(QFile::decodeName(m.detail.c_str())));
    case MarkFailure::ReadStopped:
      return tr("%1: the drawing stops early (%2)").arg(path, detail);
    case MarkFailure::Bound:
      // For Bound, detail holds the bound's name and error holds its note.
      return tr("%1 (no marks were written)").arg(BoundReached(m.detail, m.error));
    case MarkFailure::NoFreeLayer:
      return tr("%1: every layer holds items or has a name, so none is left for the marks; "
                "empty or rename one in Jw_cad")
          .arg(path);
    case MarkFailure::LayerHolds:
      return tr("%1: layer %2 holds %3 items; choose an empty layer for the marks")
          .arg(path, detail)
          .arg(m.items);
    case MarkFailure::NotWritten:
      return tr("%1: cannot write the drawing (%2)").arg(path, detail);
  }
  // None and unlisted values give m.error as it is.
  return QString::fromStdString(m.error);
}

// Indexes kViewTexts by the enum's value, so the table's order must follow ViewText.
QString WindowTexts::View(ViewText text) { return tr(kViewTexts[static_cast<size_t>(text)]); }

QString WindowTexts::Band(BandAction action) {
  switch (action) {
    case BandAction::Move:
      return tr("[Pan]");
    case BandAction::ZoomIn:
      return tr("[Zoom in]");
    case BandAction::ZoomOut:
      return tr("[Zoom out]");
    case BandAction::Fit:
      return tr("[Fit]");
    case BandAction::Paper:
      break;
  }
  // Paper's text is returned after the switch.
  return tr("[Paper]");
}

}  // namespace quenlo
