#include "app/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

#include "app/QtText.h"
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

const QString kPartialReadMessage =
    QStringLiteral("メモリオーバー又はファイルが欠損しています。途中までのデータを開きます。");
const QString kDialogFilter = QStringLiteral("Jw_cad図面ファイル (*.jww)");

std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(s.toStdString()); }

QString DefaultChooseFile(QWidget* parent, const QString& startPath) {
  const QFileInfo start(startPath);
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(kDialogFilter);
  dialog.setDefaultSuffix(QStringLiteral("jww"));
  if (!startPath.isEmpty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace

FormPaths FormPaths::Standard() {
  return {QCoreApplication::applicationFilePath(),
          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

TForm1::TForm1(const FormPaths& paths, QWidget* parent) : QMainWindow(parent), paths_(paths) {
  BuildControls();
  ChooseFile = [this](const QString& start) { return DefaultChooseFile(this, start); };
  ShowMessage = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

  // FormCreate.
  IniFile = QString::fromStdString(
      SettingsFilePath(ToPath(paths_.exeFile), ToPath(paths_.configDir)).string());
  OpenIniFile();
  // The rows and the status bar take their share now, so the drawing area
  // has its real size before the view is set on it.
  centralWidget()->layout()->activate();
  layout()->activate();

  MouseBtnState = 0;
  MouseBtnX = MouseBtnY = 0;
  mwheel1 = 1;
  mwheel2 = 2;
  Switches = ImportSwitches{};
  session_ = std::make_unique<TSession>(Layout1->width(), Layout1->height(),
                                        ToPath(tempRoot_.path()), Switches.colback);
  session_->ExeFileName = paths_.exeFile.toStdU16String();
  session_->AppPath = AppDir();
  JwType = 0;
  ref_file.clear();
  GetRefFileName();
  // Before any drawing the list is read from beside the program; each slot
  // starts from it and reads its own at every load.
  RefFileOpen(session_->Slot(1).TextVars);
  session_->Slot(2).TextVars.RefList = session_->Slot(1).TextVars.RefList;
  session_->Slot(2).TextVars.RefListN = session_->Slot(1).TextVars.RefListN;
}

TForm1::~TForm1() { FormClose(); }

std::u16string TForm1::AppDir() const {
  return (QFileInfo(paths_.exeFile).absolutePath() + QLatin1Char('/')).toStdU16String();
}

void TForm1::BuildControls() {
  setWindowTitle(QStringLiteral("Quenlo"));
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel2 = new SlotRow(1, central);
  Panel3 = new SlotRow(2, central);
  for (SlotRow* row : {Panel2, Panel3}) column->addWidget(row);
  ColorComboBox1 = Panel2->colorCombo;
  ColorComboBox2 = Panel3->colorCombo;
  SmallScrollBar1 = Panel2->opacityBar;
  SmallScrollBar2 = Panel3->opacityBar;
  Button1 = Panel2->browseButton;
  Button2 = Panel3->browseButton;
  ComboBox1 = Panel2->history;
  ComboBox2 = Panel3->history;
  ColorComboBox1->setCurrentIndex(kNullColorIndex);
  ColorComboBox2->setCurrentIndex(kNullColorIndex);

  Layout1 = new LayerView(true, central);
  Layout1->setObjectName(QStringLiteral("Layout1"));
  Layout1->setMouseTracking(true);
  Layout1->setFocusPolicy(Qt::StrongFocus);
  Layout1->setMinimumSize(1, 1);
  Layout2 = new LayerView(false, Layout1);
  Layout2->setObjectName(QStringLiteral("Layout2"));
  Layout2->setAttribute(Qt::WA_TransparentForMouseEvents);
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
  StatusBar1->addWidget(Label1);
  StatusBar1->addWidget(Label2, 1);
  setStatusBar(StatusBar1);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
  for (ColorComboBox* combo : {ColorComboBox1, ColorComboBox2}) {
    connect(combo, &ColorComboBox::popupClosed, this,
            [this, combo] { ColorComboBoxClosePopup(combo); });
  }
  connect(SmallScrollBar1, &QScrollBar::valueChanged, this, &TForm1::SmallScrollBar1Change);
  connect(SmallScrollBar2, &QScrollBar::valueChanged, this, &TForm1::SmallScrollBar2Change);
  connect(Panel2, &SlotRow::fileDropped, this, [this](const QString& p) { ChooseForSlot(1, p); });
  connect(Panel3, &SlotRow::fileDropped, this, [this](const QString& p) { ChooseForSlot(2, p); });

  Layout1->installEventFilter(this);
  // Navigation keys reach the window whichever control has the focus.
  qApp->installEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous()) return;
  Label1->clear();
  Label2->clear();
  Selection1->hide();
  if (!shownOnce_ && JwType == 0) {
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

void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  qApp->removeEventFilter(this);
  SaveIniFile();
  Layout1->image = QImage();
  Layout2->image = QImage();
  RepBmp1 = RepBmp2 = WrkBmp = QImage();
  session_.reset();
  tempRoot_.remove();
}

// ---- files and settings

void TForm1::OpenIniFile() {
  const SettingsRead r = ReadViewerSettings(ToPath(IniFile), AppDir());
  const ViewerSettings& s = r.values;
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
  for (int i = 0; i < r.keysRead; ++i) apply[i]();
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
  const QString chosen = ChooseFile(row->history->currentText());
  if (chosen.isEmpty()) return;
  ChooseForSlot(slot, chosen);
}

void TForm1::ChooseForSlot(int slot, const QString& path) {
  (slot == 1 ? Panel2 : Panel3)->SelectOrAppend(path);
  Disp(slot, path);
}

void TForm1::ComboBox1Change(int index) {
  if (index >= 0) Disp1(ComboBox1->itemText(index));
}

void TForm1::ComboBox2Change(int index) {
  if (index >= 0) Disp2(ComboBox2->itemText(index));
}

void TForm1::Disp(int slot, const QString& fn) {
  if (!session_) return;
  const SlotLoadResult r = LoadSlot(*session_, slot, fn.toStdU16String(), Switches,
                                    [this](TTextVarSources& vars) { RefFileOpen(vars); });
  if (r == SlotLoadResult::Refused) return;
  JwType = kJwwDrawingType;
  slotLoaded_[slot - 1] = true;
  if (r == SlotLoadResult::Partial) ShowMessage(kPartialReadMessage);
  if (slot == 1) {
    dispBai(0, 0, 1);
  } else {
    dispDraw();
  }
}

// ---- layers

void TForm1::ColorComboBoxClosePopup(ColorComboBox* combo) {
  // The colour shows at once for whichever slot's combo was closed.
  if (combo->currentIndex() >= 0) dispDraw();
}

void TForm1::SmallScrollBar1Change(int) {
  Layout1->opacity = Panel2->Opacity();
  Layout1->update();
}

void TForm1::SmallScrollBar2Change(int) {
  Layout2->opacity = Panel3->Opacity();
  Layout2->update();
}

void TForm1::dispDraw() {
  if (!session_) return;
  QElapsedTimer clock;
  clock.start();
  Selection1->hide();
  RenderedLayers layers =
      RenderLayers(*session_, ColorComboBox1->SelectedColor(), ColorComboBox2->SelectedColor());
  Layout1->image = std::move(layers.image[0]);
  Layout2->image = std::move(layers.image[1]);
  const qint64 elapsed = clock.elapsed();
  RepBmp1 = Layout1->image;
  RepBmp2 = Layout2->image;
  Layout1->update();
  Layout2->update();
  Label2->setText(
      FromStr(kStatusDrawn) +
      QTime(0, 0).addMSecs(static_cast<int>(elapsed)).toString(QStringLiteral("H:mm:ss")));
}

void TForm1::Layout1Resize() {
  Layout2->setGeometry(Layout1->rect());
  if (!session_) return;
  if (!WrkBmp.isNull()) return;  // the drag preview is showing
  // Top-left and scale stay; the old snapshots show at the top-left, white
  // beyond them, until the next drawing.
  ViewResize(View(), Layout1->width(), Layout1->height());
  Layout1->image = RepBmp1;
  Layout2->image = RepBmp2;
}

}  // namespace quenlo
