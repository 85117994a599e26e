// quenlo [--timing] [OLD.jww [NEW.jww]]: the two drawings given are loaded
// into slot 1 and slot 2 as if chosen in the dialog, so a version-control
// diff tool can start the comparison directly. --timing writes to stderr
// when the window first paints and when its layers are first drawn, in
// milliseconds since the epoch and since main began.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "app/Unit1.h"

namespace {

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
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quenlo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quenlo"));

  QStringList args = QApplication::arguments().mid(1);
  const bool timing = args.removeAll(QStringLiteral("--timing")) > 0;
  quenlo::TForm1 form;
  FirstPaint firstPaint(clock);
  bool told = false;
  if (timing) {
    form.Layout1->installEventFilter(&firstPaint);
    QObject::connect(&form, &quenlo::TForm1::layersShown, &form, [&] {
      if (told) return;
      told = true;
      std::fprintf(stderr, "quenlo: layers drawn at %lld (%lld ms after main)\n",
                   static_cast<long long>(QDateTime::currentMSecsSinceEpoch()),
                   static_cast<long long>(clock.elapsed()));
    });
  }
  form.show();
  for (int slot = 1; slot <= 2 && slot <= args.size(); ++slot) {
    form.ChooseForSlot(slot, QFileInfo(args[slot - 1]).absoluteFilePath());
  }
  return QApplication::exec();
}
