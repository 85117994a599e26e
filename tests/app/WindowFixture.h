#pragma once

// A main window on its own settings and environment folders, shown on the
// offscreen platform, with the dialog and the message box replaced. Loads
// and draws run on the window's workers: Settle() lets the window take their
// reports until nothing is left to do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "app/ComparisonWindow.h"
#include "support/LineDrawing.h"
#include "support/TestFiles.h"

namespace quenlo {

// A layer image as it looks alone on the white paper under the layers.
inline QImage OnPaper(const QImage& layer) {
  QImage out(layer.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter(&out).drawImage(0, 0, layer);
  return out;
}

// One QApplication for the whole test program.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
    // Whatever the machine's locale, windows start in Japanese, the names
    // Jw_cad users know; tests of English choose it.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  WindowPaths Paths() const {
    return {dir_.filePath(QStringLiteral("bin/quenlo")), dir_.filePath(QStringLiteral("config"))};
  }

  void Open() {
    window_ = std::make_unique<ComparisonWindow>(Paths());
    window_->ChooseFile = [this](const QString&) {
      return chosen_.isEmpty() ? QString() : chosen_.takeFirst();
    };
    window_->ShowMessage = [this](const QString& text) { messages_ << text; };
    window_->show();
    QApplication::processEvents();
  }

  // The layers over each other in their own colours (highlight mode, on
  // from the first start, off), for what is about that overlay.
  void Overlay() {
    window_->SetHighlight(false);
    ASSERT_TRUE(Settle());
  }

  // Takes reports until every load and draw asked for is shown; false after
  // a minute without that.
  bool Settle() {
    QElapsedTimer clock;
    clock.start();
    while (window_->Busy()) {
      if (clock.elapsed() > 60000) return false;
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QApplication::processEvents();
    return true;
  }

  // The window's view, the extents it fits, and the drawings its slots show.
  TViewState& V() { return window_->View(); }
  TDrawBox Ext() { return window_->Session().FitBox(); }
  const TSlot& Slot(int n) { return window_->Session().Slot(n); }

  void Close() {
    if (!window_) return;
    window_->close();
    window_.reset();
  }

  static std::string Fixture(const char* name) {
    return std::string(QUENLO_FIXTURES_DIR) + "/jww/" + name;
  }
  static QString FixturePath(const char* name) { return QString::fromStdString(Fixture(name)); }
  static bool HaveFixtures(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      if (!std::filesystem::exists(Fixture(n))) return false;
    }
    return true;
  }

  // A mouse event straight to the drawing area.
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPointF pos,
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Qt::MouseButtons held = heldButtons_;
    if (type == QEvent::MouseButtonPress) held |= button;
    if (type == QEvent::MouseButtonRelease) held &= ~Qt::MouseButtons(button);
    heldButtons_ = held;
    QMouseEvent e(type, pos, window_->DrawingArea->mapToGlobal(pos), button, held, mods);
    QApplication::sendEvent(window_->DrawingArea, &e);
  }
  void Gesture(Qt::MouseButton button, QPointF from, QPointF to) {
    Mouse(QEvent::MouseButtonPress, button, from);
    Mouse(QEvent::MouseMove, Qt::NoButton, (from + to) / 2);
    Mouse(QEvent::MouseMove, Qt::NoButton, to);
    Mouse(QEvent::MouseButtonRelease, button, to);
  }

  // A path chosen in the slot's browse dialog, loaded and drawn.
  void Choose(int slot, const QString& path) {
    chosen_ << path;
    window_->Row(slot).browseButton->click();
    ASSERT_TRUE(Settle());
  }

  // A drawing of the given lines, written into the test's folder.
  QString WriteLines(const QString& name, const std::vector<TEntJwwLine>& lines) {
    const QString p = dir_.filePath(name);
    test::WriteFileBytes(p.toStdString(), test::LineDrawing(lines));
    return p;
  }

  // Writes a settings file before the window opens, so it is not a first start.
  void WriteSettings(const QByteArray& text) {
    QDir().mkpath(dir_.filePath(QStringLiteral("config")));
    QFile ini(dir_.filePath(QStringLiteral("config/quenlo.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(text);
  }

  QTemporaryDir dir_;
  std::unique_ptr<ComparisonWindow> window_;
  QStringList chosen_;    // what the dialog answers, in turn
  QStringList messages_;  // message boxes shown
  Qt::MouseButtons heldButtons_;
};

}  // namespace quenlo
