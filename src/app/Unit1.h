#pragma once

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QRubberBand>
#include <QStatusBar>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "app/LayerView.h"
#include "app/SlotRow.h"
#include "viewer/ImportSwitches.h"
#include "viewer/Session.h"

namespace quenlo {

// Where the window keeps its files. The settings file is "<executable>.ini"
// when that exists beside the program (portable use), else "quenlo.ini" in
// configDir; Jw_win.jwf is read from beside the program, else from configDir.
struct FormPaths {
  QString exeFile;
  QString configDir;
  static FormPaths Standard();
};

// The main window: two slot rows, the drawing area with the two layers, the
// status bar. Handlers keep the names the rest of the program knows them by.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(const FormPaths& paths = FormPaths::Standard(), QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls.
  SlotRow* Panel2;  // slot 1 row
  SlotRow* Panel3;  // slot 2 row
  ColorComboBox* ColorComboBox1;
  ColorComboBox* ColorComboBox2;
  QScrollBar* SmallScrollBar1;
  QScrollBar* SmallScrollBar2;
  QPushButton* Button1;
  QPushButton* Button2;
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  LayerView* Layout1;  // layer 1 and the input surface
  LayerView* Layout2;  // layer 2, above, no input
  QRubberBand* Selection1;
  QStatusBar* StatusBar1;
  QLabel* Label1;  // gesture or view action
  QLabel* Label2;  // progress, timing, coordinates

  // Fields.
  QString IniFile;
  QString ZFolder;
  int MouseBtnState = 0;
  double MouseBtnX = 0, MouseBtnY = 0;
  int mwheel1 = 1;
  double mwheel2 = 2;
  double DrawRBx1 = 0, DrawRBy1 = 0, DrawRBx2 = 0, DrawRBy2 = 0;
  QImage RepBmp1, RepBmp2;  // snapshots of the last drawing, null = none
  QImage WrkBmp;            // layer 1 when a drag began, null = none
  ImportSwitches Switches;  // colback, coljww, ltypjww, c300dpi, ltypmmdot
  QString ref_file;
  int JwType = 0;

  // Replaceable for tests: the browse dialog (start path in, chosen path or
  // empty out) and the message box.
  std::function<QString(const QString& startPath)> ChooseFile;
  std::function<void(const QString& text)> ShowMessage;

  // Handlers.
  void Button1Click() { ButtonClick(Panel2, 1); }
  void Button2Click() { ButtonClick(Panel3, 2); }
  void ComboBox1Change(int index);
  void ComboBox2Change(int index);
  void ColorComboBoxClosePopup(ColorComboBox* combo);
  void SmallScrollBar1Change(int value);
  void SmallScrollBar2Change(int value);
  void Layout1MouseDown(QMouseEvent* e);
  void Layout1MouseMove(QMouseEvent* e);
  void Layout1MouseUp(QMouseEvent* e);
  void Layout1MouseWheel(QWheelEvent* e);
  void Layout1Resize();
  // True when the key was a navigation key and is used up.
  bool FormKeyDown(int key, Qt::KeyboardModifiers mods);

  // A path chosen for a slot, as from the dialog: into the history, then loaded.
  void ChooseForSlot(int slot, const QString& path);
  void Disp1(const QString& fn) { Disp(1, fn); }
  void Disp2(const QString& fn) { Disp(2, fn); }
  void dispDraw();

  void OpenIniFile();
  void SaveIniFile();
  void GetRefFileName();
  // The text-variable list of the drawing vars belongs to.
  void RefFileOpen(TTextVarSources& vars);

  void dispBai(double px, double py, double bai);
  void dispZoom(double x1, double y1, double x2, double y2);
  void dispZoomDown(double x1, double y1, double x2, double y2);
  void dispZoomPap();
  void dispMove(double x1, double y1);
  // About the mouse; at is the pixel in the drawing area, else the cursor's.
  void dispMouseWheel(double r, std::optional<QPointF> at = std::nullopt);
  void dispRBBox();

  // The folder holding TEMP1 and TEMP2 for this run.
  QString BindImageRoot() const { return tempRoot_.path(); }

  // What the window shows: the view and the two slots.
  TSession& Session() { return *session_; }
  TViewState& View() { return session_->View; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ButtonClick(SlotRow* row, int slot);
  void Disp(int slot, const QString& fn);
  void RefreshScreenSize();
  template <typename ChangeView>
  void Navigate(const char16_t* status, ChangeView change);
  void FormClose();

  // The program's folder with a trailing '/'.
  std::u16string AppDir() const;

  FormPaths paths_;
  std::unique_ptr<TSession> session_;
  QTemporaryDir tempRoot_;  // holds TEMP1 and TEMP2, removed at close
  bool closed_ = false;
  bool shownOnce_ = false;
  bool slotLoaded_[2] = {false, false};
  int wheelRest_ = 0;  // wheel turn not yet a whole notch
};

}  // namespace quenlo
