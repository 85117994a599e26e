// Comparing in ComparisonWindow: the change list and walking it, one side at a time,
// blinking, swapping, reloading and exporting the view.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QSignalBlocker>
#include <array>
#include <cmath>
#include <optional>

#include "app/ComparisonWindow.h"
#include "app/JobMessages.h"
#include "app/QtText.h"
#include "app/WindowTexts.h"
#include "common/PathText.h"
#include "compare/DiffJson.h"
#include "deliver/MarkFile.h"
#include "session/ChangeNavigation.h"
#include "viewer/ChangeListCsv.h"
#include "viewer/ChangeOutlines.h"
#include "viewer/Composition.h"
#include "viewer/ViewExport.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

// ---- the comparison and its changes

void ComparisonWindow::Compared(const CompareDone& done) {
  // Once the window has closed, a comparison that finishes late is dropped here.
  if (closed_) return;
  // The controller decides whether this result counts for its ticket, and gets null in place of
  // the result when the job faulted; when it returns false, nothing in the window changes.
  if (!controller_.Compared(done.ticket, done.fault ? nullptr : done.result)) return;
  if (done.fault) Warn(tr("Cannot compare: %1").arg(FaultMessage(done.fault)));
  // The classes are taken even after a fault, so highlight mode follows whatever the job handed
  // back.
  Classes = done.highlight;
  ApplyHighlight();
  // Only highlight mode colours items by class, so only then do the layers need a new draw.
  if (HighlightShown()) RedrawLayers();  // each item in its class's colour
  // The signal goes out only when nothing is still pending; otherwise the last draw to finish
  // reports it.
  if (!Busy()) emit layersShown();
}

void ComparisonWindow::ComparisonChanged() {
  // The change list and the status line are both refreshed from the controller's newest comparison
  // each time it changes.
  Changes->SetResult(Comparison());
  ShowChangeStatus();
}

void ComparisonWindow::ShowChangeStatus() {
  if (!Comparison()) {
    // With no comparison, the line says "Comparing…" while one is pending and is blank otherwise.
    ChangeLabel->SetFullText(controller_.ComparePending() ? tr("Comparing…") : QString());
    ChangeLabel->setToolTip(QString());
    return;
  }
  const TCompareResult& r = *Comparison();
  // The line holds the change gone to or the counts; the whole story is in its tip.
  QString text = WindowTexts::ChangeStatus(r, CurrentChange());
  QString tip = WindowTexts::ChangeSummary(r) + QLatin1Char('\n') +
                tr("items: %1").arg(WindowTexts::ItemSummary(r.summary));
  // A comparison stopped at a bound says so; both drawings stay shown.
  if (!Comparison()->bound.empty()) {
    // The bound note is added to both the short line and its tooltip, so the cut is seen without
    // hovering.
    const QString note = WindowTexts::CompareBoundNote(*Comparison());
    text += QStringLiteral(" — ") + note;
    tip += QLatin1Char('\n') + note;
  }
  ChangeLabel->SetFullText(text);
  ChangeLabel->setToolTip(tip);
  // The legend repeats the counts, so it is rebuilt with the status.
  UpdateLegend();
}

void ComparisonWindow::GoToChange(int index, bool zoom) {
  // The controller yields the change's box, or nothing for an index it will not go to; in that
  // case the list, outline and view stay as they were.
  const std::optional<TDrawBox> change = controller_.GoToChange(index);
  if (!change) return;
  Changes->Select(index);
  DrawingArea->update();  // the outline of the change gone to
  NewLayer->update();
  ShowChangeStatus();
  // The view no longer shows the whole drawing, so a resize must not fit it again and lose the
  // change.
  autoFit_ = false;
  // The screen size is refreshed before the view is zoomed or centred.
  RefreshScreenSize();
  ViewShowChange(View(), *change, session_->FitBox(), zoom);
  RedrawLayers();
}

// ---- one side at a time

void ComparisonWindow::ShowSides(SidesShown sides) {
  Sides = sides;
  // Blinking overrides Sides in ApplySides, so choosing a side stops it.
  SetBlinking(false);
  const char* name = sides == SidesShown::Old   ? "actionOldOnly"
                     : sides == SidesShown::New ? "actionNewOnly"
                                                : "actionBoth";
  if (QAction* a = ActionNamed(QString::fromLatin1(name))) a->setChecked(true);
  ApplySides();
}

void ComparisonWindow::SetBlinking(bool on) {
  Blinking = on;
  if (QAction* a = ActionNamed(QStringLiteral("actionBlink"))) a->setChecked(on);
  // A blink always starts on OLD.
  blinkNew_ = false;
  if (on) {
    BlinkTimer->start();
  } else {
    BlinkTimer->stop();
  }
  ApplySides();
}

void ComparisonWindow::HoldOtherSide(bool held) {
  // Repeated calls with the same state do nothing.
  if (spaceHeld_ == held) return;
  spaceHeld_ = held;
  ApplySides();
}

void ComparisonWindow::ApplySides() {
  // Blinking picks OLD or NEW by blinkNew_, else Sides is used; a held space bar turns OLD into
  // NEW and anything else into OLD. For example, Both with space gives OLD alone, and New with
  // space gives OLD.
  SidesShown now = Blinking ? (blinkNew_ ? SidesShown::New : SidesShown::Old) : Sides;
  if (spaceHeld_) now = now == SidesShown::Old ? SidesShown::New : SidesShown::Old;
  // DrawingArea is OLD's layer, so it hides only when NEW alone shows.
  DrawingArea->shown = now != SidesShown::New;
  NewLayer->shown = now != SidesShown::Old;
  DrawingArea->update();
  NewLayer->update();
  UpdateLegend();
}

namespace {

// Items drawn in each highlight class's colour.
std::array<size_t, kHighlightClasses> ClassItems(const TCompareSummary& s) {
  // The order is the class index used throughout: 0 unchanged, 1 removed, 2 added, 3 changed.
  return {s.unchanged, s.removed, s.added, ChangedItems(s)};
}

}  // namespace

void ComparisonWindow::UpdateLegend() {
  QVector<Legend::Entry> entries;
  // What the window shows of it: the classes on one line, the files on another.
  Legend::Line classes, files;
  // Class entries exist only in highlight mode; file entries follow for each loaded slot.
  if (HighlightShown()) {
    const THighlightColours c = ClassColours();
    const QString names[] = {tr("unchanged"), tr("removed (OLD)"), tr("added (NEW)"),
                             tr("changed")};
    const std::array<QString, kHighlightClasses> counts = LegendCounts();
    const std::array<size_t, kHighlightClasses> items =
        Comparison() ? ClassItems(Comparison()->summary) : std::array<size_t, kHighlightClasses>{};
    for (size_t k = 0; k < c.size(); ++k) {
      // The full entry carries the item and change counts from LegendCounts; the compact class
      // line carries only the item number.
      entries.push_back({QColor::fromRgb(c[k]), names[k] + counts[k], true});
      classes.push_back(
          {QColor::fromRgb(c[k]), names[k] + QLatin1Char(' ') + QString::number(items[k]), true});
    }
  }
  for (int slot = 1; slot <= 2; ++slot) {
    const QString& path = loadedPath_[slot - 1];
    if (path.isEmpty()) continue;
    const std::optional<uint32_t> c = ColourOf(slot);
    // A slot without a selected colour gets a default QColor.
    entries.push_back({c ? QColor::fromRgb(*c) : QColor(), SlotCaption(slot), Layer(slot).shown});
    // The files line repeats the entry just added.
    files.push_back({entries.back().color, entries.back().text, entries.back().shown});
  }
  // The counts and the change gone to, so a copy of the view tells them too.
  if (const std::shared_ptr<const TCompareResult>& r = Comparison()) {
    QStringList lines = {WindowTexts::ChangeSummary(*r),
                         tr("items: %1").arg(WindowTexts::ItemSummary(r->summary))};
    const int i = CurrentChange();
    // The change gone to is listed only when its index is inside the current change list.
    if (i >= 0 && i < static_cast<int>(r->changes.size()))
      lines << WindowTexts::ChangeStatus(*r, i);
    for (const QString& line : lines) entries.push_back({QColor(), line, true, false});
  }
  LegendBox->SetEntries(entries, {classes, files});
}

// Items per highlight class, and the changes they make: the figures
// quenlo-cli diff gives.
std::array<QString, kHighlightClasses> ComparisonWindow::LegendCounts() const {
  std::array<QString, kHighlightClasses> out;
  const std::shared_ptr<const TCompareResult> r = Comparison();
  // Without a comparison every string stays empty.
  if (!r) return out;
  std::array<size_t, kHighlightClasses> groups{};
  for (const TChange& c : r->changes) {
    // Removed goes to 1, Added to 2, and every other class to 3 (changed); index 0 counts no
    // changes, since unchanged items form none.
    const size_t k = c.cls == TChangeClass::Removed ? 1 : c.cls == TChangeClass::Added ? 2 : 3;
    ++groups[k];
  }
  const std::array<size_t, kHighlightClasses> items = ClassItems(r->summary);
  for (size_t k = 0; k < out.size(); ++k) {
    // For example, 12 removed items in 3 changes give " — 12 items in 3 changes"; the unchanged
    // class gets only " — N items".
    out[k] = items[k] == 1 ? tr(" — 1 item") : tr(" — %1 items").arg(items[k]);
    if (k > 0) out[k] += groups[k] == 1 ? tr(" in 1 change") : tr(" in %1 changes").arg(groups[k]);
  }
  return out;
}

// ---- swap and reload

void ComparisonWindow::SwapSlots() {
  // A swap needs both slots loaded and no load on its way; otherwise nothing happens.
  if (loadedPath_[0].isEmpty() || loadedPath_[1].isEmpty() || controller_.LoadsPending() > 0) {
    return;
  }
  {
    // The colours and opacities go with the drawings.
    const QSignalBlocker quiet1(Row(1).colorCombo), quiet2(Row(2).colorCombo);
    // Signals are blocked while the combo indices trade places, so the combos' change handlers do
    // not run during the swap.
    const int c1 = Row(1).colorCombo->currentIndex();
    Row(1).colorCombo->setCurrentIndex(Row(2).colorCombo->currentIndex());
    Row(2).colorCombo->setCurrentIndex(c1);
  }
  const double o1 = Row(1).Opacity();
  Row(1).SetOpacity(Row(2).Opacity());
  Row(2).SetOpacity(o1);
  // The drawings change places as they are: nothing is read again.
  session_->SwapSlots();
  // The per-slot state kept here travels with the drawings.
  std::swap(loadedPath_[0], loadedPath_[1]);
  std::swap(diskMark_[0], diskMark_[1]);
  std::swap(autoLoads_[0], autoLoads_[1]);
  std::swap(drawCut_[0], drawCut_[1]);
  for (int slot = 1; slot <= 2; ++slot) {
    // Each row's history and the file watch now follow the slot's new path.
    Row(slot).SelectOrAppend(loadedPath_[slot - 1]);
    Watch->SetFile(slot, loadedPath_[slot - 1]);
  }
  // The old classes belong to the previous sides, so they are cleared until the new comparison
  // asked for below returns.
  Classes = {};
  ApplyHighlight();
  ShowBoundNotes();
  ShowDiskMarks();
  UpdateTitle();
  controller_.Compare();
  RedrawLayers();
}

void ComparisonWindow::ReloadSlot(int slot) {
  const QString path = loadedPath_[TSession::Index(slot)];
  // An empty slot is not reloaded; Keep leaves the view where it is.
  if (!path.isEmpty()) LoadIntoSlot(slot, path, LoadView::Keep);
}

void ComparisonWindow::ReloadBoth() {
  ReloadSlot(1);
  ReloadSlot(2);
}

// ---- the status of the bounds

void ComparisonWindow::ShowBoundNotes() {
  QStringList parts;
  for (int slot = 1; slot <= 2; ++slot) {
    // Slots without a drawing, or a window without a session, add no note.
    if (!session_ || !Holds(slot)) continue;
    const QString note =
        WindowTexts::BoundNote(session_->Slot(slot), drawCut_[TSession::Index(slot)]);
    if (!note.isEmpty()) parts << SideName(slot) + QStringLiteral(": ") + note;
  }
  BoundLabel->setText(parts.join(QStringLiteral(" / ")));
  // The label hides when neither slot has a note.
  BoundLabel->setVisible(!parts.isEmpty());
}

// ---- export

ExportRequest ComparisonWindow::ViewRequest() const {
  ExportRequest request;
  for (int slot = 1; slot <= 2; ++slot) {
    // Each slot's colour, opacity and visibility are taken as currently shown.
    request.looks[TSession::Index(slot)] = {ColourOf(slot), Layer(slot).opacity, Layer(slot).shown};
  }
  request.hairline = Hairline;
  if (HighlightShown()) request.highlight = ExportHighlight{Classes, ClassColours()};
  request.outlines = Outlined();
  // The key is the legend as shown, so an export tells what the window told.
  request.key = LegendBox->Entries();
  return request;
}

QString ComparisonWindow::ExportStart() const {
  // The last export's full path is returned, so the dialog offers the same file again.
  if (!lastExport_.isEmpty()) return lastExport_;
  // NEW's folder comes first, then OLD's, then StartFolder.
  const QString& drawing = !loadedPath_[1].isEmpty() ? loadedPath_[1] : loadedPath_[0];
  const QString folder = drawing.isEmpty() ? StartFolder : QFileInfo(drawing).absolutePath();
  return QDir(folder).filePath(QStringLiteral("view.png"));
}

bool ComparisonWindow::ExportViewTo(const ExportChoice& choice) {
  // The slots' drawings never change once shown: the export draws them here
  // while the workers go on with theirs.
  const ExportResult r = ExportView(*session_, ViewRequest(), choice.path, choice.size);
  if (!r.ok) {
    Warn(WindowTexts::ExportError(r));
    return false;
  }
  // Only a successful export becomes the next start path.
  lastExport_ = choice.path;
  Notify(tr("Exported %1").arg(QDir::toNativeSeparators(choice.path)));
  return true;
}

bool ComparisonWindow::ExportChangeListTo(const QString& path) {
  if (!Comparison()) {
    Warn(tr("No comparison yet: open two drawings first"));
    return false;
  }
  // The JSON is the document `quenlo-cli diff --json` prints, line end included.
  const bool json =
      QFileInfo(path).suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
  const std::string text =
      json ? DiffJson(ChangeListSource(), *Comparison()) + "\n" : ChangeListCsv(*Comparison());
  // QSaveFile replaces the target only at commit, so a failed write leaves an existing file as it
  // was.
  QSaveFile file(path);
  // A short write counts as a failure, just as a failed open or commit does.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      !file.commit()) {
    Warn(QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
    return false;
  }
  Notify(tr("Exported %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

TDiffJsonSource ComparisonWindow::ChangeListSource() const {
  // The move limit reported is the default one in TCompareOptions.
  return {loadedPath_[0].toStdString(), loadedPath_[1].toStdString(), partialRead_[0],
          partialRead_[1], TCompareOptions{}.maxMove};
}

QString ComparisonWindow::MarkedDrawingStart() const {
  const QFileInfo next(loadedPath_[1]);
  // NEW's "b.jww" suggests "b-marked.jww" beside it; "b.v2.jww" gives "b.v2-marked.jww".
  return next.dir().filePath(next.completeBaseName() + QStringLiteral("-marked.jww"));
}

bool ComparisonWindow::SaveMarkedDrawingTo(const QString& path) {
  if (!Comparison() || loadedPath_[0].isEmpty() || loadedPath_[1].isEmpty()) {
    Warn(tr("Open OLD and NEW first: the marks go around what changed"));
    return false;
  }
  MarkRequest request;
  // Paths go to the writer in the local file-name encoding.
  request.oldPath = QFile::encodeName(loadedPath_[0]).toStdString();
  request.newPath = QFile::encodeName(loadedPath_[1]).toStdString();
  request.outPath = QFile::encodeName(path).toStdString();
  const MarkOutcome done = WriteMarkedDrawing(request);
  if (done.failure != MarkFailure::None) {
    Warn(WindowTexts::MarkError(done));
    return false;
  }
  Notify(tr("Marked drawing written: %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void ComparisonWindow::CopyView() {
  // The clipboard image is rendered from the current view with the same request an export uses.
  QGuiApplication::clipboard()->setImage(RenderView(*session_, ViewRequest(), View()));
  Notify(tr("View copied"));
}

// ---- highlight

void ComparisonWindow::SetHighlight(bool on) {
  Highlight = on;
  // The action is checked here too, so calls from code keep the menu in step.
  if (QAction* a = ActionNamed(QStringLiteral("actionHighlight"))) a->setChecked(on);
  ApplyHighlight();
  // Turning the mode on or off always redraws, whether or not a comparison exists.
  RedrawLayers();
}

void ComparisonWindow::SetPalette(int palette) {
  Palette = palette;
  ApplyHighlight();
  // The palette affects only highlight mode, so the layers are redrawn only then.
  if (HighlightShown()) RedrawLayers();
}

int ComparisonWindow::CurrentChangeId() const {
  const int index = CurrentChange();
  // -1 for no comparison, no change gone to, or an index past the list.
  if (!Comparison() || index < 0 || index >= static_cast<int>(Comparison()->changes.size())) {
    return -1;
  }
  return Comparison()->changes[static_cast<size_t>(index)].id;
}

OutlinedChanges ComparisonWindow::Outlined() const {
  return {Comparison(), ClassColours(), CurrentChangeId(), !HighlightShown()};
}

THighlightColours ComparisonWindow::ClassColours() const {
  // A palette value of 1 selects the colour-blind-safe set; any other value selects the standard
  // one.
  return HighlightColours(
      Palette == 1 ? THighlightPalette::ColourBlindSafe : THighlightPalette::Standard,
      Row(1).colorCombo->SelectedColor(), Row(2).colorCombo->SelectedColor());
}

// Both layers through the bottom one with the numbered outlines over them,
// or each on its own with its opacity.
void ComparisonWindow::ApplyHighlight() {
  const bool on = HighlightShown();
  // In highlight mode DrawingArea paints NEW's layer too, and NewLayer is told to keep quiet.
  DrawingArea->other = on ? NewLayer : nullptr;
  NewLayer->quiet = on;
  // The outlines go over both layers: on layer 1's widget in highlight
  // mode (it paints both), on layer 2's above it in the overlay.
  DrawingArea->over = nullptr;
  // Both painters are cleared first, so exactly one widget draws the outlines.
  NewLayer->over = nullptr;
  (on ? DrawingArea : NewLayer)->over = [this](QPainter& p) {
    // Outlined() is called at each paint, so the outline always follows the current change and
    // colours.
    PaintChangeOutlines(p, View(), Outlined());
  };
  DrawingArea->update();
  NewLayer->update();
  UpdateLegend();
}

}  // namespace quenlo
