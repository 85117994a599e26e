// quenlo [OLD.jww [NEW.jww]]: the two drawings given are loaded into slot 1
// and slot 2 as if chosen in the dialog, so a version-control diff tool can
// start the comparison directly.

#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include "app/Unit1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quenlo"));
  QApplication::setApplicationDisplayName(QStringLiteral("Quenlo"));

  quenlo::TForm1 form;
  form.show();
  const QStringList args = QApplication::arguments().mid(1);
  for (int slot = 1; slot <= 2 && slot <= args.size(); ++slot) {
    form.ChooseForSlot(slot, QFileInfo(args[slot - 1]).absoluteFilePath());
  }
  return QApplication::exec();
}
