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
#include "common/UnitVal.h"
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
  ExeFileName = paths_.exeFile.toStdU16String();
  AppPath = (QFileInfo(paths_.exeFile).absolutePath() + QLatin1Char('/')).toStdU16String();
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
  StartSession(Layout1->width(), Layout1->height(), ToPath(tempRoot_.path()), Switches.colback);
  JwType = 0;
  ref_file.clear();
  GetRefFileName();
  RefFileOpen();
}

TForm1::~TForm1() { FormClose(); }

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
    WinScale = 1;
    ViewResize(ScrW, ScrH);
    ViewMove(0, 0);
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
  RefList.clear();
  RefListN = 0;
  EndSession();
  tempRoot_.remove();
}

// ---- files and settings

void TForm1::OpenIniFile() {
  const SettingsRead r = ReadViewerSettings(ToPath(IniFile), AppPath);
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

void TForm1::RefFileOpen() { quenlo::RefFileOpen(ref_file.toStdU16String(), CurFileName, AppPath); }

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
  TJwwData* doc = slot == 1 ? JwwDoc1 : JwwDoc2;
  if (doc == nullptr) return;
  const SlotLoadResult r =
      LoadSlot(*doc, fn.toStdU16String(), Switches, JwType, [this] { RefFileOpen(); });
  if (r == SlotLoadResult::Refused) return;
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
  if (JwwDoc1 == nullptr || JwwDoc2 == nullptr) return;
  QElapsedTimer clock;
  clock.start();
  Selection1->hide();
  Layout1->image = RenderLayer(*JwwDoc1, ColorComboBox1->SelectedColor(), JwType);
  Layout2->image = RenderLayer(*JwwDoc2, ColorComboBox2->SelectedColor(), JwType);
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
  if (!WrkBmp.isNull()) return;  // the drag preview is showing
  // Top-left and scale stay; the old snapshots show at the top-left, white
  // beyond them, until the next drawing.
  ViewResize(Layout1->width(), Layout1->height());
  Layout1->image = RepBmp1;
  Layout2->image = RepBmp2;
}

}  // namespace quenlo
