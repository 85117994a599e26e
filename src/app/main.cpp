// quenlo [--timing] [OLD.jww [NEW.jww]]: the two drawings given are loaded
// into slot 1 and slot 2 as if chosen in the dialog, so a version-control
// diff tool can start the comparison directly. --timing measures the window
// as it loads, zooms and pans (app/TimingRun.h).

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>

#include "app/TimingRun.h"
#include "app/Unit1.h"
#include "viewer/ImageMemory.h"
#include "viewer/SignalCleanup.h"

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  // First, before Qt starts any thread: an interrupted run leaves no
  // folder of bound images behind (the window's TEMP1 and TEMP2 live in a
  // run folder).
  const quenlo::SignalCleanup cleanup;
  quenlo::KeepFreedImageMemory();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quenlo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quenlo"));

  QStringList args = QApplication::arguments().mid(1);
  const bool timing = args.removeAll(QStringLiteral("--timing")) > 0;
  quenlo::TForm1 form;
  std::unique_ptr<quenlo::TimingRun> timingRun;
  if (timing) timingRun = std::make_unique<quenlo::TimingRun>(form, clock);
  form.show();
  form.OpenGiven(args);
  return QApplication::exec();
}
