// quenlo [--timing] [--] [OLD.jww [NEW.jww]] (app/CommandLine.h): the two
// drawings given are loaded into slot 1 and slot 2, so a version-control
// diff tool can start the comparison directly. --timing measures the window
// as it loads, zooms and pans (app/TimingRun.h).

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <variant>

#include "app/CommandLine.h"
#include "app/ComparisonWindow.h"
#include "app/TimingRun.h"
#include "viewer/ImageMemory.h"
#include "viewer/SignalCleanup.h"

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  // First, before Qt starts any thread: an interrupted save or export
  // leaves no half-written file behind.
  const quenlo::SignalCleanup cleanup;
  quenlo::KeepFreedImageMemory();
  QStringList raw;
  for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  if (const auto text = quenlo::HelpOrVersion(raw)) {
    std::fputs(text->toLocal8Bit().constData(), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quenlo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quenlo"));

  // Qt has taken its own options (-platform, -style, ...) by now.
  const auto parsed = quenlo::ParseCommandLine(QApplication::arguments());
  if (const QString* error = std::get_if<QString>(&parsed)) {
    std::fprintf(stderr, "quenlo: %s\n", error->toLocal8Bit().constData());
    return 2;
  }
  const quenlo::CommandLine& line = std::get<quenlo::CommandLine>(parsed);
  quenlo::ComparisonWindow window;
  std::unique_ptr<quenlo::TimingRun> timingRun;
  if (line.timing) timingRun = std::make_unique<quenlo::TimingRun>(window, clock);
  window.show();
  window.OpenGiven(line.drawings);
  return QApplication::exec();
}
