// quenlo [--timing] [OLD.jww [NEW.jww]]: the two drawings given are loaded
// into slot 1 and slot 2 as if chosen in the dialog, so a version-control
// diff tool can start the comparison directly. --timing writes to stderr
// when the window first paints and when its layers are first drawn, in
// milliseconds since the epoch and since main began, with the longest time
// the UI thread was kept from its events while loading; then it zooms in on
// the middle quarter once and reports the same for that redraw. Each long
// stall is also written as it ends, with its time since main.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/StallProbe.h"
#include "app/Unit1.h"
#include "viewer/SignalCleanup.h"

namespace {

// Under --timing, UI-thread stalls at least this long are written out as
// they happen, so a long one can be placed among the other lines.
constexpr qint64 kReportStallMs = 20;

// Reports the first paint of one widget.
class FirstPaint : public QObject {
 public:
  FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      std::fprintf(stderr, "quenlo: first paint at %lld (%lld ms after main)\n",
                   static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                   static_cast<long long>(clock_.elapsed()));
    }
    return false;
  }

 private:
  const QElapsedTimer& clock_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  // First, before Qt starts any thread: an interrupted run leaves no
  // folder of bound images behind (the window's TEMP1 and TEMP2 live in a
  // run folder).
  const quenlo::SignalCleanup cleanup;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quenlo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quenlo"));

  QStringList args = QApplication::arguments().mid(1);
  const bool timing = args.removeAll(QStringLiteral("--timing")) > 0;
  quenlo::TForm1 form;
  FirstPaint firstPaint(clock);
  std::unique_ptr<quenlo::StallProbe> stalls;
  QElapsedTimer zoomClock;
  int shown = 0;
  if (timing) {
    stalls = std::make_unique<quenlo::StallProbe>(clock, kReportStallMs);
    form.Layout1->installEventFilter(&firstPaint);
    QObject::connect(&form, &quenlo::TForm1::layersShown, &form, [&] {
      ++shown;
      if (shown == 1) {
        std::fprintf(stderr,
                     "quenlo: layers drawn at %lld (%lld ms after main); longest UI-thread "
                     "stall while loading %lld ms\n",
                     static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                     static_cast<long long>(clock.elapsed()),
                     static_cast<long long>(stalls->TakeLongest()));
        QTimer::singleShot(300, &form, [&] {
          const quenlo::TViewState& v = form.View();
          const double w = v.WinXmax - v.WinXmin, h = v.WinYmax - v.WinYmin;
          stalls->TakeLongest();
          zoomClock.start();
          form.dispZoom(v.WinXmin + w / 4, v.WinYmin + h / 4, v.WinXmax - w / 4, v.WinYmax - h / 4);
        });
      } else if (shown == 2) {
        std::fprintf(stderr, "quenlo: zoom drawn after %lld ms; longest UI-thread stall %lld ms\n",
                     static_cast<long long>(zoomClock.elapsed()),
                     static_cast<long long>(stalls->TakeLongest()));
      }
    });
  }
  form.show();
  for (int slot = 1; slot <= 2 && slot <= args.size(); ++slot) {
    form.ChooseForSlot(slot, QFileInfo(args[slot - 1]).absoluteFilePath());
  }
  return QApplication::exec();
}
