/*
 * The main window of the comparison: it builds the slot rows, the drawing area with two stacked
 * layers and the status bar, reads the settings, and owns the session and the worker jobs. Opening
 * a file goes from Disp through the controller to Load on a worker thread. Each worker report
 * comes back through a UiMailbox, so Loaded, Drawn and Compared always run on the window's thread
 * in the order the reports were posted. Drawing uses the same route: DrawSlot asks the controller,
 * Draw hands the request to the workers, and Drawn shows the image. PlaceLayers maps each image
 * from the view it was drawn for onto the current view. FormClose runs once, from closeEvent or
 * the destructor, and after it the handlers that start work return early because jobs_ is empty.
 */
#include "app/Unit1.h"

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
QString Tr(const char* source) { return QCoreApplication::translate("quenlo::TForm1", source); }

// Colours of a first start, so that a first look shows what differs.
constexpr int kFirstColor1 = 119;  // Red
constexpr int kFirstColor2 = 9;    // Blue

// Missing and Unreadable have their own texts; every other result falls through to the text saying
// the file is not a drawing.
QString RefusalText(SlotLoadResult r) {
  switch (r) {
    case SlotLoadResult::Missing:
      return Tr(QT_TRANSLATE_NOOP("quenlo::TForm1", "The file is not there."));
    case SlotLoadResult::Unreadable:
      return Tr(QT_TRANSLATE_NOOP(
          "quenlo::TForm1", "The file cannot be read (not a file, or no permission to read it)."));
    default:
      break;
  }
  return Tr(QT_TRANSLATE_NOOP("quenlo::TForm1", "This is not a Jw_cad drawing (.jww)."));
}

// The message about a file: its path, then what is wrong with it.
QString AboutFile(const QString& path, const QString& text) {
  // Example: on Windows "C:/d/a.jww" becomes "C:\d\a.jww: The file is not there."
  return QDir::toNativeSeparators(path) + QStringLiteral(": ") + text;
}

std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdString()); }

// Only existing files can be picked. When a start path is given, the dialog opens in its folder
// with its name already selected; a relative path is resolved against the current directory. A
// cancel, or an accept with nothing chosen, returns an empty string, which ButtonClick takes as no
// choice.
QString DefaultChooseFile(QWidget* parent, const QString& startPath) {
  const QFileInfo start(startPath);
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(Tr(QT_TRANSLATE_NOOP("quenlo::TForm1", "Jw_cad drawings (*.jww)")));
  dialog.setDefaultSuffix(QStringLiteral("jww"));
  if (!startPath.isEmpty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

// The running executable's path, and the per-user writable config folder from QStandardPaths.
FormPaths FormPaths::Standard() {
  return {QCoreApplication::applicationFilePath(),
          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

TForm1::TForm1(const FormPaths& paths, QWidget* parent) : QMainWindow(parent), paths_(paths) {
  BuildControls();
  // The choosers are set here as plain members so that they can be replaced once the window
  // exists.
  ChooseFile = [this](const QString& start) { return DefaultChooseFile(this, start); };
  ChooseExport = [this](QSize size) { return AskExportChoice(this, ExportStart(), size); };
  ChooseChangeList = [this](const QString& folder) {
    const QString json = QStringLiteral("JSON (*.json)");
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        this, tr("Export change list"), QDir(folder).filePath(QStringLiteral("changes.csv")),
        QStringLiteral("CSV (*.csv);;") + json, &filter);
    // A suffix is added only when the typed name has none, and the chosen filter decides which
    // one: "diff" with the JSON filter becomes "diff.json", while "diff.txt" is kept as it is.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
      path += filter == json ? QStringLiteral(".json") : QStringLiteral(".csv");
    }
    return path;
  };

  // FormCreate.
  IniFile = QString::fromStdString(
      SettingsFilePath(ToPath(paths_.exeFile), ToPath(paths_.configDir)).string());
  // This must come after BuildControls, because the settings steps set the combos, panels and menu
  // actions. It must also come before SetLanguage, since it sets Language.
  OpenIniFile();
  SetLanguage(Language);
  // The rows and the status bar take their share now, so the drawing area
  // has its real size before the view is set on it.
  centralWidget()->layout()->activate();
  layout()->activate();

  MouseBtnState = 0;
  MouseBtnX = MouseBtnY = 0;
  mwheel1 = 1;
  mwheel2 = 2;
  Switches = ImportSwitches{};
  tempRoot_ = std::make_unique<RunFolder>();
  // The session takes the drawing area's size, which is correct only after the layouts were
  // activated above. Its background comes from the Switches defaults just set.
  session_ = std::make_unique<TSession>(Layout1->width(), Layout1->height(), Switches.colback);
  session_->ExeFileName = paths_.exeFile.toStdU16String();
  session_->AppPath = AppDir();
  JwType = 0;
  ref_file.clear();
  // ref_file must be filled before the start text variables are read, because RefFileOpen reads
  // it.
  GetRefFileName();
  // Before any drawing the list is read from beside the program; each slot
  // starts from it and reads its own at every load.
  session_->ReadStartTextVariables([this](TTextVarSources& vars) { RefFileOpen(vars); });

  // Reports come on the workers' threads; the window takes them on its own.
  auto* mailbox = new UiMailbox(this);
  // Each listener moves its report into a closure and posts it; the window's handler then runs on
  // the UI thread, not on the worker's.
  jobs_ = std::make_unique<DrawJobs>(DrawJobs::Listener{
      [this, mailbox](LoadDone d) { mailbox->Post([this, d = std::move(d)] { Loaded(d); }); },
      [this, mailbox](LayerDone d) { mailbox->Post([this, d = std::move(d)] { Drawn(d); }); },
      [this, mailbox](CompareDone d) {
        mailbox->Post([this, d = std::move(d)] { Compared(d); });
      }});
}

// Safe to reach after closeEvent: closed_ makes the second FormClose do nothing.
TForm1::~TForm1() { FormClose(); }

std::u16string TForm1::AppDir() const {
  // Example: "/opt/q/quenlo" gives "/opt/q/".
  return (QFileInfo(paths_.exeFile).absolutePath() + QLatin1Char('/')).toStdU16String();
}

void TForm1::BuildControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel2 = new SlotRow(1, central);
  Panel3 = new SlotRow(2, central);
  rows_ = {Panel2, Panel3};
  for (SlotRow* row : rows_) column->addWidget(row);
  ColorComboBox1 = Panel2->colorCombo;
  ColorComboBox2 = Panel3->colorCombo;
  SmallScrollBar1 = Panel2->opacityBox;
  SmallScrollBar2 = Panel3->opacityBox;
  Button1 = Panel2->browseButton;
  Button2 = Panel3->browseButton;
  ComboBox1 = Panel2->history;
  ComboBox2 = Panel3->history;
  // The combos' signals are connected later in BuildControls. When the settings then set a colour,
  // ColorComboBoxChange fires, but it returns at once because jobs_ is still empty during
  // construction.
  ColorComboBox1->setCurrentIndex(kNullColorIndex);
  ColorComboBox2->setCurrentIndex(kNullColorIndex);

  Layout1 = new LayerView(true, central);
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setMouseTracking(true);
  Layout1->setFocusPolicy(Qt::StrongFocus);
  Layout1->setMinimumSize(1, 1);
  // Layout2 is a child of Layout1 and covers it (Layout1Resize keeps the two rects equal). It lets
  // mouse events through, so all input reaches Layout1.
  Layout2 = new LayerView(false, Layout1);
  Layout2->setObjectName(QStringLiteral("Layout2"));
  Layout2->setAttribute(Qt::WA_TransparentForMouseEvents);
  layers_ = {Layout1, Layout2};
  // Stretch 1: the drawing area takes all the height the rows leave.
  column->addWidget(Layout1, 1);
  setCentralWidget(central);

  Selection1 = new QRubberBand(QRubberBand::Rectangle, this);
  Selection1->setObjectName(QStringLiteral("Selection1"));
  Selection1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Selection1->hide();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(true);
  Label1 = new QLabel(StatusBar1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFixedWidth(81);
  Label2 = new QLabel(StatusBar1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(StatusBar1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setMinimumWidth(160);
  ChangeLabel = new ElidedLabel(StatusBar1);
  ChangeLabel->setObjectName(QStringLiteral("ChangeLabel"));
  BoundLabel = new QLabel(StatusBar1);
  BoundLabel->setObjectName(QStringLiteral("BoundLabel"));
  DiskLabel = new QLabel(StatusBar1);
  DiskLabel->setObjectName(QStringLiteral("DiskLabel"));
  DiskLabel->hide();
  // Long texts are cut rather than widen the window (and move the view).
  for (QLabel* l : {BoundLabel, DiskLabel}) {
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  StatusBar1->addWidget(Label1);
  // The coordinates as wide as they need; the comparison takes the rest.
  StatusBar1->addWidget(Label2);
  StatusBar1->addWidget(ChangeLabel, 3);
  StatusBar1->addWidget(BoundLabel, 1);
  StatusBar1->addWidget(DiskLabel, 1);
  StatusBar1->addPermanentWidget(Label3);
  setStatusBar(StatusBar1);

  Layout1->setAcceptDrops(true);
  BuildEmptyHint();
  // Over the drawing area's corner, yet not part of its picture.
  Legend1 = new Legend(Layout1, central);
  MessageBar1 = new MessageBar(Layout1, central);
  Changes = new ChangeList(this);
  addDockWidget(Qt::RightDockWidgetArea, Changes);
  connect(Changes, &ChangeList::chosen, this, [this](int index) { GoToChange(index, true); });
  BlinkTimer = new QTimer(this);
  BlinkTimer->setInterval(500);  // two switches a second
  connect(BlinkTimer, &QTimer::timeout, this, [this] {
    // Each tick flips which side is shown and applies it, so one full blink lasts two ticks.
    blinkNew_ = !blinkNew_;
    ApplySides();
  });
  Watch = new FileWatch(300, this);
  connect(Watch, &FileWatch::changed, this, &TForm1::AutoReload);
  connect(Watch, &FileWatch::missing, this, &TForm1::SlotMissing);
  reloadNotice_.setSingleShot(true);
  reloadNotice_.setInterval(4000);
  connect(&reloadNotice_, &QTimer::timeout, this, [this] { ShowDiskMarks(); });

  for (int slot = 1; slot <= 2; ++slot) {
    SlotRow& row = Row(slot);
    // Text runs the setter once now and keeps it, so Retranslate can run it again. The row is
    // captured by reference; the rows are children of the window and live as long as it does.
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
            [this, slot] { ColorComboBoxChange(slot); });
  }
  // The menus must exist before OpenIniFile and SetLanguage look up actions by name.
  BuildMenus();

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  connect(SmallScrollBar1, &QSlider::valueChanged, this, &TForm1::SmallScrollBar1Change);
  connect(SmallScrollBar2, &QSlider::valueChanged, this, &TForm1::SmallScrollBar2Change);

  // The application-wide filter is removed first thing in FormClose, so no event reaches a window
  // that is being torn down.
  Layout1->installEventFilter(this);
  // Navigation keys reach the window whichever control has the focus.
  qApp->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Shows made by the system, such as a restore from minimised, change nothing here.
  if (event->spontaneous()) return;
  if (!shownOnce_) Layout1->setFocus();  // the keys move the drawing from the start
  Label1->clear();
  Label2->clear();
  Selection1->hide();
  // The start view is set only on the first show, and only when no drawing is held and no load is
  // pending. A drawing given at start sets its own view when it loads.
  if (!shownOnce_ && JwType == 0 && controller_.LoadsPending() == 0) {
    // The drawing area has its real size only now: the start view is one
    // pixel per mm centred on the origin at that size.
    RefreshScreenSize();
    View().WinScale = 1;
    ViewResize(View(), View().ScrW, View().ScrH);
    ViewMove(View(), 0, 0);
  }
  shownOnce_ = true;
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) Retranslate();
  QMainWindow::changeEvent(event);
}

// The setter runs at once, so the control has its text before any language change.
void TForm1::Text(std::function<void()> set) {
  set();
  texts_.push_back(std::move(set));
}

void TForm1::SetLanguage(UiLanguage language) {
  Language = language;
  ApplyLanguage(language);
  const char* name = language == UiLanguage::Japanese  ? "actionLanguageJapanese"
                     : language == UiLanguage::English ? "actionLanguageEnglish"
                                                       : "actionLanguageSystem";
  // The action is looked up by name and is checked only if it is found.
  if (QAction* a = ActionNamed(QString::fromLatin1(name))) a->setChecked(true);
  Retranslate();
}

void TForm1::Retranslate() {
  for (const std::function<void()>& set : texts_) set();
  for (SlotRow* row : rows_) row->Retranslate();
  Changes->Retranslate();
  MessageBar1->Retranslate();
  ShowChangeStatus();
  ShowBoundNotes();
  ShowDiskMarks();
  UpdateTitle();
  UpdateLegend();
}

// The order matters. Settings are saved while the controls still hold their values. The jobs are
// ended before the session and the images are freed, because the workers draw from the session's
// drawings.
void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  qApp->removeEventFilter(this);
  SaveIniFile();
  jobs_.reset();  // cancels what runs and waits for the workers to end
  Layout1->image = QImage();
  Layout2->image = QImage();
  RepBmp1 = RepBmp2 = QImage();
  BlinkTimer->stop();
  session_.reset();
  tempRoot_.reset();
}

// ---- files and settings

void TForm1::OpenIniFile() {
  const SettingsRead r = ReadViewerSettings(ToPath(IniFile), AppDir());
  // With no settings file, the first-start size and colours are used, and everything else keeps
  // its default.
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
      [&] { ZFolder = FromStr(s.ZFold); },
      [&] { ColorComboBox1->setCurrentIndex(s.Col1); },
      [&] { ColorComboBox2->setCurrentIndex(s.Col2); },
      [&] { Panel2->SetOpacity(s.Opa1); },
      [&] { Panel3->SetOpacity(s.Opa2); },
  };
  // Example: keysRead 4 applies position and size only, so the folder, colours and opacities keep
  // what they had. The fields below are applied whatever keysRead is.
  for (int i = 0; i < r.keysRead; ++i) apply[i]();
  Hairline = s.Hairline;
  Highlight = s.Highlight;
  // Any stored value other than 1 gives the standard palette.
  Palette = s.Palette == 1 ? 1 : 0;
  Changes->setVisible(s.ChangeList);
  Legend1->SetWanted(s.Legend);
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

// The window gets two thirds of the primary screen's free area and is centred on it. Example: a
// free area of 1920×1040 at the origin gives 1280×693 with its top-left at (319,173). With no
// screen found, the size and place stay as they are.
void TForm1::ApplyFirstStart() {
  ZFolder = FromStr(AppDir());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    const QSize size(room.width() * 2 / 3, room.height() * 2 / 3);
    resize(size);
    move(room.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  ColorComboBox1->setCurrentIndex(kFirstColor1);
  ColorComboBox2->setCurrentIndex(kFirstColor2);
}

void TForm1::SaveIniFile() {
  ViewerSettings s;
  s.F1_X = pos().x();
  s.F1_Y = pos().y();
  s.F1_W = width();
  s.F1_H = height();
  s.ZFold = ZFolder.toStdU16String();
  s.Col1 = ColorComboBox1->currentIndex();
  s.Col2 = ColorComboBox2->currentIndex();
  s.Opa1 = Panel2->Opacity();
  s.Opa2 = Panel3->Opacity();
  s.Hairline = Hairline;
  s.Highlight = Highlight;
  s.Palette = Palette;
  // isHidden is asked instead of isVisible because the window may already be hidden at close,
  // which would make isVisible false for a list the user kept open.
  s.ChangeList = !Changes->isHidden();
  s.Language = LanguageSetting(Language);
  s.Legend = Legend1->Wanted();
  for (int slot = 1; slot <= 2; ++slot) {
    const QComboBox* history = Row(slot).history;
    // The history is saved in combo order, so it comes back in the same order.
    for (int i = 0; i < history->count(); ++i) {
      s.History[slot - 1].push_back(history->itemText(i).toStdU16String());
    }
  }
  WriteViewerSettings(ToPath(IniFile), s);  // a failure is not reported
}

void TForm1::GetRefFileName() {
  const QString exeDir = QFileInfo(paths_.exeFile).absolutePath();
  ref_file =
      FromStr(quenlo::GetRefFileName(JwEnvFilePath(ToPath(exeDir), ToPath(paths_.configDir))));
}

void TForm1::RefFileOpen(TTextVarSources& vars) {
  quenlo::RefFileOpen(ref_file.toStdU16String(), vars, AppDir());
}

// ---- slots

void TForm1::ButtonClick(SlotRow* row, int slot) {
  // The dialog starts from the path the row's history shows.
  const QString chosen = ChooseFile(row->history->currentText());
  if (chosen.isEmpty()) return;
  ChooseForSlot(slot, chosen);
}

void TForm1::ChooseForSlot(int slot, const QString& path) { Disp(slot, path); }

void TForm1::OpenGiven(const QStringList& paths) {
  // At most the first two paths are used, the first for slot 1. Relative paths are made absolute
  // against the current directory, and each loaded drawing is fitted to the view.
  for (int slot = 1; slot <= 2 && slot <= paths.size(); ++slot) {
    const QString& path = paths[slot - 1];
    if (path == QLatin1String(kNoDrawingPath)) continue;  // the slot stays empty
    Disp(slot, QFileInfo(path).absoluteFilePath(), LoadView::Fit);
  }
}

void TForm1::ComboBox1Change(int index) {
  // index is -1 when nothing is chosen; that loads nothing.
  if (index >= 0) Disp1(ComboBox1->itemText(index));
}

void TForm1::ComboBox2Change(int index) {
  if (index >= 0) Disp2(ComboBox2->itemText(index));
}

void TForm1::Disp(int slot, const QString& fn, LoadView view) {
  if (!jobs_) return;
  // One entry per load in flight. The same name opened twice is listed twice, and each finished
  // load removes one entry, so the status might read "Loading: a.jww, b.jww".
  loadingNames_ << QFileInfo(fn).fileName();
  Label3->setText(tr("Loading: %1").arg(loadingNames_.join(tr(", "))));
  controller_.Open(slot, fn.toStdU16String(), view);
}

uint64_t TForm1::Load(int slot, const std::u16string& path) {
  // The worker re-reads the text variables with its own copies of the names.
  const std::u16string refFile = ref_file.toStdU16String();
  const std::u16string appDir = AppDir();
  return jobs_->Load(slot, {path, Switches,
                            [refFile, appDir](TTextVarSources& vars) {
                              quenlo::RefFileOpen(refFile, vars, appDir);
                            }});
}

bool TForm1::Holds(int slot) const { return session_->Slot(slot).JwType == kJwwDrawingType; }

void TForm1::Loaded(const LoadDone& done) {
  // A report can still arrive between FormClose and the window's end; it is ignored.
  if (closed_) return;
  loadingNames_.removeOne(QFileInfo(FromStr(done.path)).fileName());
  const int i = done.slot - 1;
  SlotRow* row = &Row(done.slot);
  const QString path = FromStr(done.path);
  const bool readWhole = !done.fault && done.result == SlotLoadResult::Complete;
  // A repeat of the path already shown is handled by TakeAutoReload, which is given whether the
  // file was read whole. When it declines, the current drawing stays, and the load is reported to
  // the controller as not accepted.
  if (path == loadedPath_[i] && !TakeAutoReload(done.slot, readWhole)) {
    // The last good drawing stays, with its history entry; the next change retries.
    if (controller_.LoadsPending() == 1) Label3->clear();
    controller_.Loaded(done.slot, done.ticket, false);
    return;
  }
  // A partial read is accepted unless LoadRefused says otherwise; only a fault or a refusal
  // rejects the load.
  const bool accepted = !done.fault && !LoadRefused(done.result);
  if (!accepted) {
    // The bad path leaves the history, and the row shows the drawing that is still loaded again.
    row->Remove(path);
    row->SelectOrAppend(loadedPath_[i]);
    Warn(AboutFile(path, done.fault ? FaultMessage(done.fault) : RefusalText(done.result)));
  } else {
    // This must be worked out before loadedPath_ is overwritten below.
    const bool reload = path == loadedPath_[i];
    session_->Publish(done.slot, done.drawing);
    Switches.colback = done.switches.colback;
    JwType = kJwwDrawingType;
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
    // The first note comes from the load. The second belongs to the drawing and stays empty until
    // this slot is drawn again.
    boundNote_[i][0] = done.boundNote;
    boundNote_[i][1].clear();
    ShowBoundNotes();
    UpdateTitle();
    if (done.result == SlotLoadResult::Partial) {
      Warn(AboutFile(path,
                     tr("Out of memory or the file is damaged: opened as far as it was read.")));
    }
  }
  if (controller_.LoadsPending() == 1) {
    // The last load: what it draws is timed from here.
    Label3->setText(WindowTexts::ViewerText(kStatusFit));
    // Restarting the clock here makes the drawn time reported in Drawn cover the drawing after the
    // last load, not the reading of the file.
    drawClock_.start();
  }
  // The controller is told last, after the session and paths are updated, so the draws or
  // comparison it may start see the new drawing.
  controller_.Loaded(done.slot, done.ticket, accepted);
}

void TForm1::FitView() {
  dispBai(0, 0, 1);
  autoFit_ = true;  // a resize, or a wider change list, fits again
}

void TForm1::LoadsSettled() { UpdateLegend(); }

// Both slots' shared drawings go to one comparison job; its number is returned to the caller.
uint64_t TForm1::Compare() { return jobs_->Compare(session_->Shared(1), session_->Shared(2)); }

void TForm1::UpdateTitle() {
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
  // Example: "a.jww ↔ b.jww — Quenlo"; with nothing loaded the title is only "Quenlo".
  setWindowTitle(names.isEmpty()
                     ? product
                     : names.join(QStringLiteral(" ↔ ")) + QStringLiteral(" — ") + product);
}

void TForm1::Warn(const QString& text) {
  // The message bar always gets the text; a message box is shown only when ShowMessage is set,
  // which the constructor does not do.
  MessageBar1->Add(text);
  if (ShowMessage) ShowMessage(text);
}

// ---- layers

void TForm1::ColorComboBoxChange(int slot) {
  if (!jobs_) return;
  drawClock_.start();
  // With highlighting, the class colours depend on both slots' colours, so both slots are redrawn;
  // otherwise only the slot whose colour changed is redrawn.
  if (HighlightShown()) {
    // The class colours come from both slots' colours.
    ApplyHighlight();
    dispDraw();
    return;
  }
  UpdateLegend();
  DrawSlot(slot);
}

void TForm1::SetHairline(bool on) {
  Hairline = on;
  if (QAction* a = ActionNamed(QStringLiteral("actionHairline"))) a->setChecked(on);
  Label1->setText(on ? tr("[Hairline]") : tr("[Line widths]"));
  dispDraw();
}

void TForm1::SmallScrollBar1Change(int) {
  // Only the opacity of the existing image changes, so a repaint is enough and no new drawing job
  // is started.
  Layout1->opacity = Panel2->Opacity();
  Layout1->update();
}

void TForm1::SmallScrollBar2Change(int) {
  Layout2->opacity = Panel3->Opacity();
  Layout2->update();
}

void TForm1::dispDraw() {
  if (!jobs_) return;
  Selection1->hide();
  drawClock_.start();
  DrawSlot(1);
  DrawSlot(2);
  // The old images are placed under the new view at once, so they show moved or scaled until the
  // new drawings arrive.
  PlaceLayers();
}

LayerRequest TForm1::RequestFor(int slot, const TViewState& view) const {
  LayerRequest request{view, ColourOf(slot), Hairline};
  // While a load is on its way the classes may not be of the drawing drawn.
  if (HighlightShown() && controller_.LoadsPending() == 0) {
    request.highlight = Classes[TSession::Index(slot)];
    request.highlightColours = ClassColours();
  }
  return request;
}

void TForm1::DrawSlot(int slot) { controller_.Draw(slot); }

uint64_t TForm1::Draw(int slot) {
  return jobs_->Draw(slot, session_->Shared(slot), RequestFor(slot, View()));
}

void TForm1::Drawn(const LayerDone& done) {
  if (closed_) return;
  // A report the controller does not accept is dropped and leaves the layers untouched.
  if (!controller_.Drawn(done.slot, done.ticket)) return;
  if (done.fault) {
    // The last image stays; the next view asks again.
    Warn(SideName(done.slot) + QStringLiteral(": ") + FaultMessage(done.fault));
  } else {
    ShowLayer(done);
  }
  // The time and layersShown wait until no load or draw is pending, so they come once per settled
  // change.
  if (controller_.LoadsPending() > 0 || controller_.DrawsPending()) return;
  Label3->setText(WindowTexts::ViewerText(kStatusDrawn) + QString::number(drawClock_.elapsed()) +
                  QStringLiteral(" ms"));
  // The action that asked for this drawing is over; a gesture still held is not.
  if (MouseBtnState == 0) Label1->clear();
  emit layersShown();
}

void TForm1::ShowLayer(const LayerDone& done) {
  const int i = done.slot - 1;
  // The view the image was drawn for is kept, so PlaceLayers can map the image onto whatever the
  // view has become since.
  shownView_[i] = done.view;
  boundNote_[i][1] = done.boundNote;
  ShowBoundNotes();
  Layer(done.slot).image = done.image;
  (i == 0 ? RepBmp1 : RepBmp2) = done.image;  // the form's names for them
  PlaceLayers();
}

void TForm1::PlaceLayers() {
  const QTransform shift = QTransform::fromTranslate(dragShift_.x(), dragShift_.y());
  for (int slot = 1; slot <= 2; ++slot) {
    // The image is mapped from its own view onto the current view, then shifted by the drag
    // offset. Example: a drag offset of (30,-10) moves it 30 px right and 10 px up on top of that
    // mapping.
    Layer(slot).place = LayerPlacement(shownView_[TSession::Index(slot)], View()) * shift;
    Layer(slot).update();
  }
}

void TForm1::Layout1Resize() {
  // The upper layer is kept exactly over the lower one.
  Layout2->setGeometry(Layout1->rect());
  ShowEmptyHint();
  Legend1->Place();
  MessageBar1->Place();
  // session_ is empty while the constructor has not yet made it and after FormClose.
  if (!session_) return;
  if (autoFit_) {
    // The view is still the one a load fitted: fit again at the new size.
    RefreshScreenSize();
    ViewFit(View(), session_->FitBox());
  } else {
    // Top-left and scale stay.
    ViewResize(View(), Layout1->width(), Layout1->height());
  }
  // While dragging, or with no drawing loaded, only the existing images are moved; a new drawing
  // is asked for when the drag ends or a load arrives.
  if (JwType != 0 && !dragging_) {
    dispDraw();
  } else {
    PlaceLayers();
  }
}

}  // namespace quenlo
