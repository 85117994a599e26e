#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QRubberBand>
#include <QStatusBar>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/ChangeList.h"
#include "app/ElidedLabel.h"
#include "app/ExportDialog.h"
#include "app/FileWatch.h"
#include "app/Language.h"
#include "app/LayerView.h"
#include "app/Legend.h"
#include "app/MessageBar.h"
#include "app/SlotRow.h"
#include "app/WindowTexts.h"
#include "compare/Compare.h"
#include "compare/DiffJson.h"
#include "session/ImportSwitches.h"
#include "session/SlotController.h"
#include "viewer/ChangeOutlines.h"
#include "viewer/DrawJobs.h"
#include "viewer/Session.h"
#include "viewer/ViewExport.h"

namespace quenlo {

// Which drawings the drawing area shows.
enum class SidesShown { Both, Old, New };

// Where the window keeps its files. The settings file is "<executable>.ini"
// when that exists beside the program (portable use), else "quenlo.ini" in
// configDir; Jw_win.jwf is read from beside the program, else from configDir.
struct WindowPaths {
  QString exeFile;
  QString configDir;
  static WindowPaths Standard();
};

// The main window, the Qt view of a SlotController: two slot rows, the drawing
// area with the two layers, the list of changes beside it, the menus and the
// status bar. Loading and drawing run on the drawing jobs' workers; the window
// asks for them, shows each finished layer as it comes and never waits on one.
class ComparisonWindow : public QMainWindow, private SlotJobs, private SlotFrontEnd {
  Q_OBJECT

 public:
  explicit ComparisonWindow(const WindowPaths& paths = WindowPaths::Standard(),
                            QWidget* parent = nullptr);
  ~ComparisonWindow() override;

  // Controls.
  LayerView* DrawingArea;  // OLD's layer and the input surface
  LayerView* NewLayer;     // NEW's layer, above, no input
  QRubberBand* ZoomBand;   // the right-drag band
  QStatusBar* StatusLine;
  QLabel* GestureLabel;      // gesture or view action, while it lasts
  QLabel* CoordinatesLabel;  // coordinates under the mouse
  QLabel* ProgressLabel;     // progress and the time of the last drawing
  ElidedLabel* ChangeLabel;  // the comparison: counts per class, the change gone to
  QLabel* BoundLabel;        // what the bounds left out of a drawing or its draw
  QLabel* DiskLabel;         // a slot's file incomplete or gone on disk; a reload done
  QLabel* EmptyHint;         // how to open drawings, while there are none
  MessageBar* MessageArea;   // what went wrong, above the drawing area, until closed
  ChangeList* Changes;
  Legend* LegendBox;
  QTimer* BlinkTimer;
  FileWatch* Watch;

  // Fields.
  QString SettingsFile;
  QString StartFolder;       // where the export dialog starts without drawings
  ImportSwitches Switches;   // colback, coljww, ltypjww, c300dpi, ltypmmdot
  QString TextVariableFile;  // the text-variable list named by Jw_win.jwf
  bool Hairline = false;     // every stroke one pixel wide (key W)
  bool Highlight = true;     // changes in strong colours, the rest dimmed (key H)
  int Palette = 0;           // highlight colours: 0 standard, 1 colour-blind safe
  SidesShown Sides = SidesShown::Both;
  UiLanguage Language = UiLanguage::System;  // View > Language
  bool Blinking = false;
  // Each slot's items by class from the comparison shown (highlight mode).
  std::array<std::shared_ptr<const THighlight>, 2> Classes;

  // A slot's row and layer (slot 1 or 2).
  SlotRow& Row(int slot) const { return *rows_[TSession::Index(slot)]; }
  LayerView& Layer(int slot) const { return *layers_[TSession::Index(slot)]; }

  // Replaceable for tests: the browse dialog (start path in, chosen path or
  // empty out).
  std::function<QString(const QString& startPath)> ChooseFile;
  // Told of every message the bar gets, when set (tests).
  std::function<void(const QString& text)> ShowMessage;
  // The export dialog: the drawing area's size in, path and size out.
  std::function<std::optional<ExportChoice>(QSize size)> ChooseExport;
  // Asks where to save the change list, starting in folder; empty: cancelled.
  // A path without an extension takes the one of the filter chosen.
  std::function<QString(const QString& folder)> ChooseChangeList;

  // What the controls do.
  // The browse dialog for the slot; the file chosen is loaded into it.
  void Browse(int slot);
  void HistoryChosen(int slot, int index);
  void ColourChanged(int slot);
  void OpacityChanged(int slot);
  void AreaPress(QMouseEvent* e);
  void AreaMouseMove(QMouseEvent* e);
  void AreaRelease(QMouseEvent* e);
  void AreaWheel(QWheelEvent* e);
  void AreaResized();
  // True when the key was a navigation key or an action's and is used up;
  // the arrow keys pan only while the drawing area (or the window) has it.
  bool KeyPressed(int key, Qt::KeyboardModifiers mods, bool toDrawingArea = true);
  // True while a mouse button holds a band or a drag on the drawing area.
  bool GestureHeld() const { return gesture_.band || gesture_.drag; }
  // True once a drawing is shown in either slot.
  bool HoldsDrawing() const { return Holds(1) || Holds(2); }

  // A path chosen for a slot, as from the dialog: loaded, and into the
  // history once it loaded.
  void ChooseForSlot(int slot, const QString& path);
  // The drawings named on the command line, OLD into slot 1 and NEW into
  // slot 2: the view is fitted to what loads, even when only NEW does.
  void OpenGiven(const QStringList& paths);
  // Both layers drawn again through the view.
  void RedrawLayers();
  void SetHairline(bool on);
  void SetHighlight(bool on);
  void SetPalette(int palette);
  // The window in that language at once, remembered in the settings.
  void SetLanguage(UiLanguage language);
  // Highlight mode shows once both drawings are compared.
  bool HighlightShown() const { return Highlight && Classes[0] && Classes[1]; }
  // The colours of the classes: the palette with the slots' colours.
  THighlightColours ClassColours() const;

  // The comparing actions.
  void ShowSides(SidesShown sides);
  void SetBlinking(bool on);
  // While the space bar is held: the other side, or OLD alone when both show.
  void HoldOtherSide(bool held);
  void SwapSlots();
  // Goes to the change at index: its row, status and outline, and the view
  // zoomed to it (zoom) or centred on it at the same scale.
  void GoToChange(int index, bool zoom = true);
  void NextChange() { GoToChange(controller_.StepIndex(1)); }
  void PreviousChange() { GoToChange(controller_.StepIndex(-1)); }
  // The newest comparison of the two drawings; null until both are loaded.
  const std::shared_ptr<const TCompareResult>& Comparison() const {
    return controller_.Comparison();
  }
  // Index into Comparison()->changes, -1 for none.
  int CurrentChange() const { return controller_.CurrentChange(); }
  // The rules the window follows: loads, tickets, the comparison, the change gone to.
  const SlotController& Controller() const { return controller_; }
  void ReloadSlot(int slot);
  // The slot's file settled after a change on disk, or went.
  void AutoReload(int slot);
  void SlotMissing(int slot);
  // "NEW: b.jww", with the slot's mark when its file on disk is not usable.
  QString SlotCaption(int slot) const;
  void ReloadBoth();
  // Writes what the drawing area shows at the chosen size; false with a
  // message when it could not.
  bool ExportViewTo(const ExportChoice& choice);
  void CopyView();
  // What an export or a copy of the view holds: the view as shown, with the
  // key (files, colours, counts, the change gone to) in its corner.
  ExportRequest ViewRequest() const;
  // Where the export dialog starts: the last export's folder, else the
  // drawings' folder.
  QString ExportStart() const;
  // The change list at path, as JSON for a .json path, else as CSV; false
  // (and a message) when it cannot be.
  bool ExportChangeListTo(const QString& path);
  // NEW as it is plus a revision cloud and label per change, on a layer of its own.
  bool SaveMarkedDrawingTo(const QString& path);
  QString MarkedDrawingStart() const;
  void ShowShortcuts();
  // The keys and what they do, one row each, made from the actions.
  QTableWidget* ShortcutTable() const;
  // The menu actions in the order of the menus, each with its shortcuts.
  const QList<QAction*>& Actions() const { return actions_; }
  QAction* ActionNamed(const QString& objectName) const;

  // True while a load or a draw is asked for and not yet shown.
  bool Busy() const { return controller_.Busy(); }
  // Layer draws asked for since the start.
  uint64_t DrawsAsked() const { return controller_.DrawsAsked(); }

  void LoadSettings();
  void SaveSettings();
  void FindTextVariableFile();
  // The text-variable list of the drawing vars belongs to.
  void ReadTextVariables(TTextVarSources& vars);

  void ZoomToBox(double x1, double y1, double x2, double y2);
  void ZoomOutOfBox(double x1, double y1, double x2, double y2);
  void FitPaper();
  void CentreOn(double x1, double y1);
  // About the mouse; at is the pixel in the drawing area, else the cursor's.
  void ZoomAbout(double r, std::optional<QPointF> at = std::nullopt);
  void ShowZoomBand();

 signals:
  // Every layer asked for is drawn and shown.
  void layersShown();

 public:
  // What the window shows: the view and the two slots.
  TSession& Session() { return *session_; }
  TViewState& View() { return session_->View; }
  // The loading, drawing and comparing workers.
  DrawJobs& Jobs() { return *jobs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  // Sets a text now and again at every change of language.
  void Text(std::function<void()> set);
  // Every text shown, in the language installed now.
  void Retranslate();
  void LoadIntoSlot(int slot, const QString& fn, LoadView view = LoadView::SlotRule);
  void BuildMenus();
  void Compared(const CompareDone& done);
  void ShowChangeStatus();
  void ApplySides();
  void ApplyHighlight();
  // The changes outlined over the drawing area and in an export of it.
  OutlinedChanges Outlined() const;
  // The id of the change gone to; -1 for none.
  int CurrentChangeId() const;
  void UpdateLegend();
  // What the progress label says, now and again at every change of language;
  // empty clears it.
  void ShowProgress(std::function<QString()> text);
  // A note in the status line for a few seconds.
  void Notify(const QString& text);
  std::array<QString, kHighlightClasses> LegendCounts() const;
  // The drawings as the change list's JSON names them.
  TDiffJsonSource ChangeListSource() const;
  void ShowBoundNotes();
  bool TriggerShortcut(int key, Qt::KeyboardModifiers mods);
  bool KeyForDrawingArea(const QWidget* receiver) const;
  void RefreshScreenSize();
  template <typename ChangeView>
  void Navigate(ViewText status, ChangeView change);
  void Shutdown();
  void ApplyFirstStart();
  void DrawSlot(int slot);
  // What a draw of the slot through view asks for, in the mode shown.
  LayerRequest RequestFor(int slot, const TViewState& view) const;
  void Loaded(const LoadDone& done);
  void Drawn(const LayerDone& done);
  void ShowLayer(const LayerDone& done);
  // The controller's jobs and what it tells the window.
  uint64_t Load(int slot, const std::u16string& path) override;
  uint64_t Draw(int slot) override;
  uint64_t Compare() override;
  bool Holds(int slot) const override;
  // The whole drawing in view, kept so while the drawing area changes size.
  void FitView() override;
  void LoadsSettled() override;
  void ComparisonChanged() override;
  // Places both layers' images for the view now (and the drag's shift).
  void PlaceLayers();
  // The title and the empty window's hint, from the drawings shown.
  void UpdateTitle();
  void MarkSlot(int slot, const QString& mark);
  void ShowDiskMarks();
  bool TakeAutoReload(int slot, bool usable);
  void BuildEmptyHint();
  void ShowEmptyHint();
  // A drag entering, moving over or dropped on the drawing area: one or
  // two drawings are taken.
  bool DropOnDrawingArea(QEvent* event);
  // Every error the user is told of goes through here to the message bar.
  void Warn(const QString& text);

  // The program's folder with a trailing '/'.
  std::u16string AppDir() const;

  std::optional<uint32_t> ColourOf(int slot) const { return Row(slot).colorCombo->SelectedColor(); }

  WindowPaths paths_;
  std::array<SlotRow*, 2> rows_{};
  std::array<LayerView*, 2> layers_{};
  std::unique_ptr<TSession> session_;
  std::unique_ptr<DrawJobs> jobs_;
  bool closed_ = false;
  bool shownOnce_ = false;
  int wheelRest_ = 0;  // wheel turn not yet a whole notch
  // The mouse gesture on the drawing area: a band (right button) or a drag
  // (left button, touch or pen), from where it was pressed to where it is.
  struct Gesture {
    bool band = false;
    bool drag = false;
    QPointF from, to;
  } gesture_;

  SlotController controller_{*this, *this};
  QStringList loadingNames_;        // of the loads on their way
  TViewState shownView_[2];         // what each layer's image was drawn through
  QElapsedTimer drawClock_;         // since the newest draw was asked for
  QString loadedPath_[2];           // of the drawing in each slot, empty for none
  bool partialRead_[2] = {};        // the slot's drawing stopped early when read
  QString diskMark_[2];             // why a slot shows its last good copy, empty when current
  std::array<int, 2> autoLoads_{};  // automatic reloads of the slot on their way
  QTimer reloadNotice_;             // how long "Reloaded …" stays
  QString lastExport_;              // the path of the last export written
  QPointF dragShift_;               // how far the drag preview has moved the layers
  bool dragging_ = false;
  // The view is the one the last load fitted, so a resize fits again.
  bool autoFit_ = false;
  bool blinkNew_ = false;  // the blink shows NEW now
  bool spaceHeld_ = false;
  std::array<bool, 2> drawCut_{};  // the slot's last draw stopped at its bound
  QList<QAction*> actions_;
  std::vector<std::function<void()>> texts_;  // what Retranslate sets again
  std::function<QString()> progress_;         // what the progress label says
};

}  // namespace quenlo
