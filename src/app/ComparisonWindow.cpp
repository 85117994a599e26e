/*
 * Runs the main comparison window. It builds the two slot rows, a drawing area with a second layer
 * over it, the status line and the change list, then reads the settings and creates the session
 * and the DrawJobs workers. Loads, draws and comparisons run on workers, and their reports come
 * back as Loaded, Drawn and Compared. controller_ counts pending loads and draws and accepts or
 * drops each report by its ticket. A change of view, colour or line mode asks for both layers to
 * be drawn again. Shutdown saves the settings once and ends the workers before the session goes.
 */
#include "app/ComparisonWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

#include "app/JobMessages.h"
#include "app/QtText.h"
#include "app/UiMailbox.h"
#include "app/WindowTexts.h"
#include "jww/JwwUnit.h"
#include "viewer/ColorKeywords.h"
#include "viewer/Composition.h"
#include "viewer/JwEnvFiles.h"
#include "viewer/Session.h"
#include "viewer/Settings.h"
#include "viewer/SlotLoad.h"
#include "viewer/ViewWindow.h"

namespace quenlo {

namespace {

// The window's texts outside its member functions.
QString Tr(const char* source) {
  // Uses the same context as tr() in the member functions, so texts marked with QT_TRANSLATE_NOOP
  // under that context find the same translations.
  return QCoreApplication::translate("quenlo::ComparisonWindow", source);
}

// Colours of a first start, so that a first look shows what differs.
constexpr int kFirstColor1 = 119;  // Red
constexpr int kFirstColor2 = 9;    // Blue

// Missing and Unreadable each have their own text; every other result gets the not-a-drawing text.
QString RefusalText(SlotLoadResult r) {
  switch (r) {
    case SlotLoadResult::Missing:
      return Tr(QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "The file is not there."));
    case SlotLoadResult::Unreadable:
      return Tr(
          QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                            "The file cannot be read (not a file, or no permission to read it)."));
    default:
      break;
  }
  return Tr(QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "This is not a Jw_cad drawing (.jww)."));
}

// The message about a file: its path, then what is wrong with it.
QString AboutFile(const QString& path, const QString& text) {
  return QDir::toNativeSeparators(path) + QStringLiteral(": ") + text;
}

std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdString()); }

// Returns an empty string when the dialog is cancelled or nothing is chosen. With a start path,
// the dialog opens in that folder with that file already selected.
QString DefaultChooseFile(QWidget* parent, const QString& startPath) {
  const QFileInfo start(startPath);
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(
      Tr(QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Jw_cad drawings (*.jww)")));
  dialog.setDefaultSuffix(QStringLiteral("jww"));
  if (!startPath.isEmpty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

// The program's own path and Qt's per-user config folder; both the settings file and the
// text-variable file are looked for from these two.
WindowPaths WindowPaths::Standard() {
  return {QCoreApplication::applicationFilePath(),
          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

ComparisonWindow::ComparisonWindow(const WindowPaths& paths, QWidget* parent)
    : QMainWindow(parent), paths_(paths) {
  BuildControls();
  // The dialogs are reached only through these function members, so Browse and the exports call
  // whatever is stored in them.
  ChooseFile = [this](const QString& start) { return DefaultChooseFile(this, start); };
  ChooseExport = [this](QSize size) { return AskExportChoice(this, ExportStart(), size); };
  ChooseChangeList = [this](const QString& folder) {
    const QString json = QStringLiteral("JSON (*.json)");
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Export change list"), QDir(folder).filePath(QStringLiteral("changes.csv")),
        QStringLiteral("CSV (*.csv);;") + json, &filter);
    // A name typed without a suffix gets the suffix of the chosen filter, e.g. "diff" with the
    // JSON filter becomes "diff.json"; any other filter gives ".csv".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
      path += filter == json ? QStringLiteral(".json") : QStringLiteral(".csv");
    }
    return path;
  };

  SettingsFile = QString::fromStdString(
      SettingsFilePath(ToPath(paths_.exeFile), ToPath(paths_.configDir)).string());
  // Read before the session is made, so the stored window size is in place when the drawing area's
  // size is taken below.
  LoadSettings();
  SetLanguage(Language);
  // The rows and the status bar take their share now, so the drawing area
  // has its real size before the view is set on it.
  centralWidget()->layout()->activate();
  layout()->activate();

  // Switches start from their defaults; the session's background comes from them, and each
  // accepted load replaces colback.
  Switches = ImportSwitches{};
  session_ = std::make_unique<TSession>(DrawingArea->width(), DrawingArea->height(),
                                        Switches.colback);
  session_->ExeFileName = paths_.exeFile.toStdU16String();
  session_->AppPath = AppDir();
  FindTextVariableFile();
  // Before any drawing the list is read from beside the program; each slot
  // starts from it and reads its own at every load.
  session_->ReadStartTextVariables([this](TTextVarSources& vars) { ReadTextVariables(vars); });

  // Reports come on the workers' threads; the window takes them on its own.
  auto* mailbox = new UiMailbox(this);
  // Each report is moved into the posted closure, so it outlives the worker's call that delivered
  // it.
  jobs_ = std::make_unique<DrawJobs>(DrawJobs::Listener{
      [this, mailbox](LoadDone d) { mailbox->Post([this, d = std::move(d)] { Loaded(d); }); },
      [this, mailbox](LayerDone d) { mailbox->Post([this, d = std::move(d)] { Drawn(d); }); },
      [this, mailbox](CompareDone d) {
        mailbox->Post([this, d = std::move(d)] { Compared(d); });
      }});
}

ComparisonWindow::~ComparisonWindow() { Shutdown(); }

// Always ends with a slash, e.g. a program at /usr/bin/quenlo gives "/usr/bin/".
std::u16string ComparisonWindow::AppDir() const {
  return (QFileInfo(paths_.exeFile).absolutePath() + QLatin1Char('/')).toStdU16String();
}

void ComparisonWindow::BuildControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Slot 1's row is rows_[0]. Each colour starts at kNullColorIndex until the settings or the
  // first-start colours set it.
  rows_ = {new SlotRow(1, central), new SlotRow(2, central)};
  for (SlotRow* row : rows_) {
    column->addWidget(row);
    row->colorCombo->setCurrentIndex(kNullColorIndex);
  }

  DrawingArea = new LayerView(true, central);
  DrawingArea->setObjectName(QStringLiteral("DrawingArea"));
  DrawingArea->setMouseTracking(true);
  DrawingArea->setFocusPolicy(Qt::StrongFocus);
  DrawingArea->setMinimumSize(1, 1);
  // A child of DrawingArea that ignores the mouse, so pointer events reach the drawing area below.
  // AreaResized keeps its geometry equal to the area's.
  NewLayer = new LayerView(false, DrawingArea);
  NewLayer->setObjectName(QStringLiteral("NewLayer"));
  NewLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
  layers_ = {DrawingArea, NewLayer};
  column->addWidget(DrawingArea, 1);
  setCentralWidget(central);

  ZoomBand = new QRubberBand(QRubberBand::Rectangle, this);
  ZoomBand->setObjectName(QStringLiteral("ZoomBand"));
  ZoomBand->setAttribute(Qt::WA_TransparentForMouseEvents);
  ZoomBand->hide();

  StatusLine = new QStatusBar(this);
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  StatusLine->setSizeGripEnabled(true);
  GestureLabel = new QLabel(StatusLine);
  GestureLabel->setObjectName(QStringLiteral("GestureLabel"));
  GestureLabel->setFixedWidth(81);
  CoordinatesLabel = new QLabel(StatusLine);
  CoordinatesLabel->setObjectName(QStringLiteral("CoordinatesLabel"));
  ProgressLabel = new QLabel(StatusLine);
  ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
  ProgressLabel->setMinimumWidth(160);
  ChangeLabel = new ElidedLabel(StatusLine);
  ChangeLabel->setObjectName(QStringLiteral("ChangeLabel"));
  BoundLabel = new QLabel(StatusLine);
  BoundLabel->setObjectName(QStringLiteral("BoundLabel"));
  DiskLabel = new QLabel(StatusLine);
  DiskLabel->setObjectName(QStringLiteral("DiskLabel"));
  DiskLabel->hide();
  // Long texts are cut rather than widen the window (and move the view).
  for (QLabel* l : {BoundLabel, DiskLabel}) {
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  StatusLine->addWidget(GestureLabel);
  // The coordinates as wide as they need; the comparison takes the rest.
  StatusLine->addWidget(CoordinatesLabel);
  // Stretch factors 3:1:1, so the change text gets three parts of the spare width for each part
  // given to the bound and disk notes.
  StatusLine->addWidget(ChangeLabel, 3);
  StatusLine->addWidget(BoundLabel, 1);
  StatusLine->addWidget(DiskLabel, 1);
  // A permanent widget, so temporary status messages do not hide the progress.
  StatusLine->addPermanentWidget(ProgressLabel);
  setStatusBar(StatusLine);

  DrawingArea->setAcceptDrops(true);
  BuildEmptyHint();
  // Over the drawing area's corner, yet not part of its picture.
  LegendBox = new Legend(DrawingArea, central);
  MessageArea = new MessageBar(DrawingArea, central);
  Changes = new ChangeList(this);
  addDockWidget(Qt::RightDockWidgetArea, Changes);
  // The list's chosen signal leads here; Select blocks it, so only the user's choices zoom.
  connect(Changes, &ChangeList::chosen, this, [this](int index) { GoToChange(index, true); });
  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(500);  // two switches a second
  connect(BlinkTimer, &QTimer::timeout, this, [this] {
    // Each tick flips which side is shown; ApplySides reads blinkNew_.
    blinkNew_ = !blinkNew_;
    ApplySides();
  });
  Watch = new FileWatch(300, this);
  connect(Watch, &FileWatch::changed, this, &ComparisonWindow::AutoReload);
  connect(Watch, &FileWatch::missing, this, &ComparisonWindow::SlotMissing);
  // Single shot: ShowDiskMarks runs once, four seconds after the timer is started.
  reloadNotice_.setSingleShot(true);
  reloadNotice_.setInterval(4000);
  connect(&reloadNotice_, &QTimer::timeout, this, [this] { ShowDiskMarks(); });

  for (int slot = 1; slot <= 2; ++slot) {
    SlotRow& row = Row(slot);
    // row is a widget the window owns, so the reference stays valid for as long as Retranslate can
    // call this setter.
    Text([this, &row, slot] {
      const QString side = SideName(slot);
      row.setToolTip(tr("%1 drawing (slot %2)").arg(side).arg(slot));
      row.colorCombo->setToolTip(tr("%1: colour of the drawing").arg(side));
      row.opacityBox->setToolTip(tr("%1: opacity of the drawing").arg(side));
      row.browseButton->setToolTip(tr("%1: choose a drawing").arg(side));
      row.history->setToolTip(tr("%1: recent drawings").arg(side));
    });
    connect(&row, &SlotRow::fileDropped, this,
            [this, slot](const QString& p) { ChooseForSlot(slot, p); });
    // Any change of the colour, by the popup, the keys or the wheel, shows at once.
    connect(row.colorCombo, &QComboBox::currentIndexChanged, this,
            [this, slot] { ColourChanged(slot); });
    connect(row.browseButton, &QPushButton::clicked, this, [this, slot] { Browse(slot); });
    connect(row.history, &QComboBox::activated, this,
            [this, slot](int index) { HistoryChosen(slot, index); });
    connect(row.opacityBox, &QSlider::valueChanged, this, [this, slot] { OpacityChanged(slot); });
  }
  BuildMenus();

  // Gives the window the drawing area's events before the area handles them.
  DrawingArea->installEventFilter(this);
  // Navigation keys reach the window whichever control has the focus.
  qApp->installEventFilter(this);
}

void ComparisonWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous shows come from the window system, e.g. restoring from minimised; the rest runs
  // only for the window's own show calls.
  if (event->spontaneous()) return;
  if (!shownOnce_) DrawingArea->setFocus();  // the keys move the drawing from the start
  GestureLabel->clear();
  CoordinatesLabel->clear();
  ZoomBand->hide();
  // Only on the first show, and only when no drawing is held or on its way. A load from the
  // command line sets its own view.
  if (!shownOnce_ && !HoldsDrawing() && controller_.LoadsPending() == 0) {
    // The drawing area has its real size only now: the start view is one
    // pixel per mm centred on the origin at that size.
    RefreshScreenSize();
    View().WinScale = 1;
    ViewResize(View(), View().ScrW, View().ScrH);
    ViewMove(View(), 0, 0);
  }
  shownOnce_ = true;
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
  Shutdown();
  QMainWindow::closeEvent(event);
}

void ComparisonWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// Sets the text once now and keeps the setter, so every later Retranslate sets it again in the new
// language.
void ComparisonWindow::Text(std::function<void()> set) {
  set();
  texts_.push_back(std::move(set));
}

void ComparisonWindow::SetLanguage(UiLanguage language) {
  Language = language;
  ApplyLanguage(language);
  const char* name = language == UiLanguage::Japanese  ? "actionLanguageJapanese"
                     : language == UiLanguage::English ? "actionLanguageEnglish"
                                                       : "actionLanguageSystem";
  // The null check lets this run even when no action of that name is found.
  if (QAction* a = ActionNamed(QString::fromLatin1(name))) a->setChecked(true);
  Retranslate();
}

void ComparisonWindow::Retranslate() {
  // The progress text is kept as a function, so calling it again gives the same message in the new
  // language.
  ShowProgress(progress_);
  for (const std::function<void()>& set : texts_) set();
  for (SlotRow* row : rows_) row->Retranslate();
  Changes->Retranslate();
  MessageArea->Retranslate();
  ShowChangeStatus();
  ShowBoundNotes();
  ShowDiskMarks();
  UpdateTitle();
  UpdateLegend();
}

void ComparisonWindow::ShowProgress(std::function<QString()> text) {
  progress_ = std::move(text);
  ProgressLabel->setText(progress_ ? progress_() : QString());
}

// Runs from both closeEvent and the destructor; closed_ makes the second call return at once, so
// the settings are written only once.
void ComparisonWindow::Shutdown() {
  if (closed_) return;
  closed_ = true;
  qApp->removeEventFilter(this);
  SaveSettings();
  jobs_.reset();  // cancels what runs and waits for the workers to end
  DrawingArea->image = QImage();
  NewLayer->image = QImage();
  BlinkTimer->stop();
  // The session goes last, after the workers that read it have ended.
  session_.reset();
}

// ---- files and settings

void ComparisonWindow::LoadSettings() {
  const SettingsRead r = ReadViewerSettings(ToPath(SettingsFile), AppDir());
  // Without a settings file, the first-start size, place and colours apply instead.
  if (!r.found) {
    ApplyFirstStart();
    return;
  }
  const ViewerSettings& s = r.values;
  Language = LanguageFromSetting(s.Language);
  // Each step applies one key; an unusable key ends the list there.
  const std::function<void()> apply[kSettingsKeyCount] = {
      [&] { move(s.F1_X, pos().y()); },
      [&] { move(pos().x(), s.F1_Y); },
      [&] { resize(s.F1_W, height()); },
      [&] { resize(width(), s.F1_H); },
      [&] { StartFolder = FromStr(s.ZFold); },
      [&] { Row(1).colorCombo->setCurrentIndex(s.Col1); },
      [&] { Row(2).colorCombo->setCurrentIndex(s.Col2); },
      [&] { Row(1).SetOpacity(s.Opa1); },
      [&] { Row(2).SetOpacity(s.Opa2); },
  };
  // keysRead counts the keys in this order, e.g. 5 applies the position, size and start folder but
  // leaves both colours and opacities as they were.
  for (int i = 0; i < r.keysRead; ++i) apply[i]();
  Hairline = s.Hairline;
  Highlight = s.Highlight;
  // Any palette value other than 1 means the standard palette.
  Palette = s.Palette == 1 ? 1 : 0;
  Changes->setVisible(s.ChangeList);
  LegendBox->SetWanted(s.Legend);
  ActionNamed(QStringLiteral("actionLegend"))->setChecked(s.Legend);
  ActionNamed(QStringLiteral("actionHairline"))->setChecked(Hairline);
  ActionNamed(QStringLiteral("actionHighlight"))->setChecked(Highlight);
  ActionNamed(Palette == 1 ? QStringLiteral("actionPaletteSafe")
                           : QStringLiteral("actionPaletteStandard"))
      ->setChecked(true);
  for (int slot = 1; slot <= 2; ++slot) {
    QComboBox* history = Row(slot).history;
    for (const std::u16string& path : s.History[slot - 1]) history->addItem(FromStr(path));
    history->setCurrentIndex(-1);  // nothing is loaded yet
  }
}

void ComparisonWindow::ApplyFirstStart() {
  StartFolder = FromStr(AppDir());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // Two thirds of the primary screen's free area, centred on it. With no primary screen, the
    // window keeps its size and place.
    const QSize size(room.width() * 2 / 3, room.height() * 2 / 3);
    resize(size);
    move(room.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  Row(1).colorCombo->setCurrentIndex(kFirstColor1);
  Row(2).colorCombo->setCurrentIndex(kFirstColor2);
}

void ComparisonWindow::SaveSettings() {
  ViewerSettings s;
  s.F1_X = pos().x();
  s.F1_Y = pos().y();
  s.F1_W = width();
  s.F1_H = height();
  s.ZFold = StartFolder.toStdU16String();
  s.Col1 = Row(1).colorCombo->currentIndex();
  s.Col2 = Row(2).colorCombo->currentIndex();
  s.Opa1 = Row(1).Opacity();
  s.Opa2 = Row(2).Opacity();
  s.Hairline = Hairline;
  s.Highlight = Highlight;
  s.Palette = Palette;
  s.ChangeList = !Changes->isHidden();
  s.Language = LanguageSetting(Language);
  s.Legend = LegendBox->Wanted();
  for (int slot = 1; slot <= 2; ++slot) {
    const QComboBox* history = Row(slot).history;
    for (int i = 0; i < history->count(); ++i) {
      s.History[slot - 1].push_back(history->itemText(i).toStdU16String());
    }
  }
  WriteViewerSettings(ToPath(SettingsFile), s);  // a failure is not reported
}

void ComparisonWindow::FindTextVariableFile() {
  const QString exeDir = QFileInfo(paths_.exeFile).absolutePath();
  TextVariableFile =
      FromStr(quenlo::GetRefFileName(JwEnvFilePath(ToPath(exeDir), ToPath(paths_.configDir))));
}

void ComparisonWindow::ReadTextVariables(TTextVarSources& vars) {
  quenlo::RefFileOpen(TextVariableFile.toStdU16String(), vars, AppDir());
}

// ---- slots

void ComparisonWindow::Browse(int slot) {
  // The dialog starts at the slot's current history entry; an empty result means nothing was
  // chosen.
  const QString chosen = ChooseFile(Row(slot).history->currentText());
  if (chosen.isEmpty()) return;
  ChooseForSlot(slot, chosen);
}

void ComparisonWindow::ChooseForSlot(int slot, const QString& path) { LoadIntoSlot(slot, path); }

void ComparisonWindow::OpenGiven(const QStringList& paths) {
  for (int slot = 1; slot <= 2 && slot <= paths.size(); ++slot) {
    const QString& path = paths[slot - 1];
    if (path == QLatin1String(kNoDrawingPath)) continue;  // the slot stays empty
    // Relative paths are made absolute against the current directory, so the history and the file
    // watch get full paths.
    LoadIntoSlot(slot, QFileInfo(path).absoluteFilePath(), LoadView::Fit);
  }
}

void ComparisonWindow::HistoryChosen(int slot, int index) {
  if (index >= 0) LoadIntoSlot(slot, Row(slot).history->itemText(index));
}

void ComparisonWindow::LoadIntoSlot(int slot, const QString& fn, LoadView view) {
  // After Shutdown jobs_ is gone, so no load is started.
  if (!jobs_) return;
  // The names are shown joined while their loads run; Loaded removes each one as its report comes.
  loadingNames_ << QFileInfo(fn).fileName();
  ShowProgress([this] { return tr("Loading: %1").arg(loadingNames_.join(tr(", "))); });
  controller_.Open(slot, fn.toStdU16String(), view);
}

uint64_t ComparisonWindow::Load(int slot, const std::u16string& path) {
  // The worker re-reads the text variables with its own copies of the names.
  const std::u16string refFile = TextVariableFile.toStdU16String();
  const std::u16string appDir = AppDir();
  // The worker gets copies of Switches and of both names, so the read does not touch the window's
  // members.
  return jobs_->Load(slot, {path, Switches,
                            [refFile, appDir](TTextVarSources& vars) {
                              quenlo::RefFileOpen(refFile, vars, appDir);
                            }});
}

bool ComparisonWindow::Holds(int slot) const {
  // Only a slot whose drawing type is kJwwDrawingType counts as holding a drawing.
  return session_->Slot(slot).JwType == kJwwDrawingType;
}

void ComparisonWindow::Loaded(const LoadDone& done) {
  if (closed_) return;
  // Removes a file name, not the full path, to match what LoadIntoSlot added.
  loadingNames_.removeOne(QFileInfo(FromStr(done.path)).fileName());
  const int i = done.slot - 1;
  SlotRow* row = &Row(done.slot);
  const QString path = FromStr(done.path);
  const bool readWhole = !done.fault && done.result == SlotLoadResult::Complete;
  // A report for the path already shown is a reload. Unless TakeAutoReload takes it, the shown
  // drawing stays and the ticket is closed as not accepted.
  if (path == loadedPath_[i] && !TakeAutoReload(done.slot, readWhole)) {
    // The last good drawing stays, with its history entry; the next change retries.
    if (controller_.LoadsPending() == 1) ShowProgress({});
    controller_.Loaded(done.slot, done.ticket, false);
    return;
  }
  const bool accepted = !done.fault && !LoadRefused(done.result);
  if (!accepted) {
    // A refused file leaves the history, and the entry of the drawing still loaded is selected
    // again.
    row->Remove(path);
    row->SelectOrAppend(loadedPath_[i]);
    Warn(AboutFile(path, done.fault ? FaultMessage(done.fault) : RefusalText(done.result)));
  } else {
    const bool reload = path == loadedPath_[i];
    session_->Publish(done.slot, done.drawing);
    // The background the load found becomes the window's, and Load passes it to the next load.
    Switches.colback = done.switches.colback;
    loadedPath_[i] = path;
    partialRead_[i] = done.result == SlotLoadResult::Partial;
    if (!diskMark_[i].isEmpty()) MarkSlot(done.slot, QString());  // the file read whole
    row->SelectOrAppend(path);
    Watch->SetFile(done.slot, path);
    if (!reload) {
      // Of the drawing that went; the next comparison brings new ones. A
      // reload keeps the colours it has until then: mostly nothing changed.
      Classes = {};
      ApplyHighlight();
    }
    // The new drawing has not been drawn yet, so no earlier work cut applies to it.
    drawCut_[i] = false;
    ShowBoundNotes();
    UpdateTitle();
    if (done.result == SlotLoadResult::Partial) {
      Warn(AboutFile(path,
                     tr("Out of memory or the file is damaged: opened as far as it was read.")));
    }
  }
  // E.g. with both slots loading, the first report sees 2 and skips this, and the second sees 1
  // and starts the clock.
  if (controller_.LoadsPending() == 1) {
    // The last load: what it draws is timed from here.
    ShowProgress([] { return WindowTexts::View(ViewText::Drawing); });
    drawClock_.start();
  }
  // Reported only after the slot's state is set, so whatever the controller starts next sees the
  // new drawing.
  controller_.Loaded(done.slot, done.ticket, accepted);
}

void ComparisonWindow::LoadsSettled() { UpdateLegend(); }

uint64_t ComparisonWindow::Compare() {
  return jobs_->Compare(session_->Shared(1), session_->Shared(2));
}

void ComparisonWindow::UpdateTitle() {
  QStringList names;
  for (int slot = 1; slot <= 2; ++slot) {
    const QString& p = loadedPath_[TSession::Index(slot)];
    if (p.isEmpty()) continue;
    names << QFileInfo(p).fileName();
    if (!diskMark_[TSession::Index(slot)].isEmpty()) {
      names.back() += tr(" (%1 incomplete or gone on disk)").arg(SideName(slot));
    }
  }
  ShowEmptyHint();
  const QString product = QStringLiteral("Quenlo");
  // E.g. both slots loaded give "old.jww ↔ new.jww — Quenlo", and no drawing gives just "Quenlo".
  setWindowTitle(names.isEmpty()
                     ? product
                     : names.join(QStringLiteral(" ↔ ")) + QStringLiteral(" — ") + product);
}

void ComparisonWindow::Warn(const QString& text) {
  MessageArea->Add(text);
  // ShowMessage is optional; without it, the message bar alone shows the text.
  if (ShowMessage) ShowMessage(text);
}

// ---- layers

void ComparisonWindow::ColourChanged(int slot) {
  if (!jobs_) return;
  // The clock starts here, so Drawn reports the time taken since the colour change.
  drawClock_.start();
  if (HighlightShown()) {
    // The class colours come from both slots' colours.
    ApplyHighlight();
    RedrawLayers();
    return;
  }
  // Otherwise only this slot's layer is drawn again, in its new colour.
  UpdateLegend();
  DrawSlot(slot);
}

void ComparisonWindow::SetHairline(bool on) {
  Hairline = on;
  if (QAction* a = ActionNamed(QStringLiteral("actionHairline"))) a->setChecked(on);
  // The status shows the new mode; Drawn clears it once the redraw ends, unless a gesture is held.
  GestureLabel->setText(on ? tr("[Hairline]") : tr("[Line widths]"));
  RedrawLayers();
}

void ComparisonWindow::OpacityChanged(int slot) {
  // Opacity only changes how the kept image is painted, so no new drawing is asked for.
  Layer(slot).opacity = Row(slot).Opacity();
  Layer(slot).update();
}

void ComparisonWindow::RedrawLayers() {
  if (!jobs_) return;
  ZoomBand->hide();
  drawClock_.start();
  DrawSlot(1);
  DrawSlot(2);
  PlaceLayers();
}

LayerRequest ComparisonWindow::RequestFor(int slot, const TViewState& view) const {
  LayerRequest request{view, ColourOf(slot), Hairline};
  // While a load is on its way the classes may not be of the drawing drawn.
  if (HighlightShown() && controller_.LoadsPending() == 0) {
    request.highlight = Classes[TSession::Index(slot)];
    request.highlightColours = ClassColours();
  }
  return request;
}

void ComparisonWindow::DrawSlot(int slot) { controller_.Draw(slot); }

uint64_t ComparisonWindow::Draw(int slot) {
  // Each draw is asked with the view as it is now; the image's own view comes back with it.
  return jobs_->Draw(slot, session_->Shared(slot), RequestFor(slot, View()));
}

void ComparisonWindow::Drawn(const LayerDone& done) {
  if (closed_) return;
  // A report that controller_ does not accept, such as one for an older ticket, is dropped without
  // being shown.
  if (!controller_.Drawn(done.slot, done.ticket)) return;
  if (done.fault) {
    // The last image stays; the next view asks again.
    Warn(SideName(done.slot) + QStringLiteral(": ") + FaultMessage(done.fault));
  } else {
    ShowLayer(done);
  }
  // The time and layersShown come only once nothing is pending, e.g. drawing both slots gives one
  // report, after the second image.
  if (controller_.LoadsPending() > 0 || controller_.DrawsPending()) return;
  const qint64 ms = drawClock_.elapsed();
  ShowProgress([ms] {
    return WindowTexts::View(ViewText::DrawnIn) + QString::number(ms) + QStringLiteral(" ms");
  });
  // The action that asked for this drawing is over; a gesture still held is not.
  if (!GestureHeld()) GestureLabel->clear();
  emit layersShown();
}

void ComparisonWindow::ShowLayer(const LayerDone& done) {
  const int i = done.slot - 1;
  // Keeps the image's own view, so PlaceLayers can map it onto the current view until a fresh
  // image comes.
  shownView_[i] = done.view;
  // The work-cut flag feeds the bound notes shown right after.
  drawCut_[i] = done.report.workCut;
  ShowBoundNotes();
  Layer(done.slot).image = done.image;
  PlaceLayers();
}

void ComparisonWindow::PlaceLayers() {
  const QTransform shift = QTransform::fromTranslate(dragShift_.x(), dragShift_.y());
  for (int slot = 1; slot <= 2; ++slot) {
    // Maps the view the image was drawn at onto the current view, then adds the drag shift; both
    // layers move together without a redraw.
    Layer(slot).place = LayerPlacement(shownView_[TSession::Index(slot)], View()) * shift;
    Layer(slot).update();
  }
}

void ComparisonWindow::AreaResized() {
  // The layer is a child of the area and is not in a layout, so its size is set by hand.
  NewLayer->setGeometry(DrawingArea->rect());
  ShowEmptyHint();
  LegendBox->Place();
  MessageArea->Place();
  if (!session_) return;
  if (autoFit_) {
    // The view is still the one a load fitted: fit again at the new size.
    RefreshScreenSize();
    ViewFit(View(), session_->FitBox());
  } else {
    // Top-left and scale stay.
    ViewResize(View(), DrawingArea->width(), DrawingArea->height());
  }
  // While dragging, the layers are only placed again; the redraw waits until the drag ends.
  if (HoldsDrawing() && !dragging_) {
    RedrawLayers();
  } else {
    PlaceLayers();
  }
}

}  // namespace quenlo
