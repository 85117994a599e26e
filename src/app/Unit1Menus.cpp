// The menus of TForm1: every action once, with its shortcuts; the keyboard
// help is made from the same actions.

#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Unit1.h"

namespace quenlo {

namespace {

// Keys that act without being a menu action.
struct KeyHelp {
  const char* keys;
  const char* what;
};
constexpr KeyHelp kOtherKeys[] = {
    {"Space (held)", "Show the other drawing while held (OLD alone when both show)"},
    {"Arrow keys", "Pan (Shift: a tenth of the view) while the drawing area has the focus"},
    {"Page Up / Page Down", "Zoom out / in"},
    {"End", "Centre on the drawings"},
};

}  // namespace

void TForm1::BuildMenus() {
  // One action: its name for tests, its text, its shortcuts, what it does.
  const auto add = [this](QMenu* menu, const char* name, const QString& text,
                          QList<QKeySequence> keys, auto handler) {
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, handler);
    menu->addAction(a);
    addAction(a);
    actions_ << a;
    return a;
  };
  const auto checkable = [](QAction* a, bool on) {
    a->setCheckable(true);
    a->setChecked(on);
    return a;
  };

  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  add(file, "actionOpenOld", QStringLiteral("Open &OLD…"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
      [this] { Button1Click(); });
  add(file, "actionOpenNew", QStringLiteral("Open &NEW…"),
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, [this] { Button2Click(); });
  file->addSeparator();
  add(file, "actionExport", QStringLiteral("&Export view…"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
      [this] {
        if (const auto choice = ChooseExport(Layout1->size())) ExportViewTo(*choice);
      });
  add(file, "actionCopy", QStringLiteral("&Copy view"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
      [this] { CopyView(); });
  file->addSeparator();
  add(file, "actionQuit", QStringLiteral("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
      [this] { close(); });

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  checkable(add(view, "actionHighlight", QStringLiteral("&Highlight changes"),
                {QKeySequence(Qt::Key_H)}, [this] { SetHighlight(!Highlight); }),
            Highlight);
  QMenu* palette = view->addMenu(QStringLiteral("Highlight &palette"));
  auto* palettes = new QActionGroup(this);
  const QString paletteNames[] = {QStringLiteral("&Standard"),
                                  QStringLiteral("&Colour-blind safe (orange / blue)")};
  for (int i = 0; i < 2; ++i) {
    QAction* a = checkable(add(palette, i == 0 ? "actionPaletteStandard" : "actionPaletteSafe",
                               paletteNames[i], {}, [this, i] { SetPalette(i); }),
                           Palette == i);
    palettes->addAction(a);
  }
  checkable(add(view, "actionHairline", QStringLiteral("Hair&line"), {QKeySequence(Qt::Key_W)},
                [this] { SetHairline(!Hairline); }),
            Hairline);
  QAction* list = Changes->toggleViewAction();
  list->setObjectName(QStringLiteral("actionChangeList"));
  list->setText(QStringLiteral("&Change list"));
  list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  view->addAction(list);
  addAction(list);
  actions_ << list;
  view->addSeparator();
  auto* sides = new QActionGroup(this);
  const struct {
    const char* name;
    const char* text;
    Qt::Key key;
    SidesShown sides;
  } sideActions[] = {{"actionOldOnly", "&OLD only", Qt::Key_1, SidesShown::Old},
                     {"actionNewOnly", "&NEW only", Qt::Key_2, SidesShown::New},
                     {"actionBoth", "&Both", Qt::Key_3, SidesShown::Both}};
  for (const auto& s : sideActions) {
    const SidesShown which = s.sides;
    sides->addAction(checkable(add(view, s.name, QString::fromUtf8(s.text), {QKeySequence(s.key)},
                                   [this, which] { ShowSides(which); }),
                               Sides == which));
  }
  add(view, "actionSwap", QStringLiteral("&Swap OLD and NEW"), {QKeySequence(Qt::Key_S)},
      [this] { SwapSlots(); });
  checkable(add(view, "actionBlink", QStringLiteral("Bl&ink"), {QKeySequence(Qt::Key_B)},
                [this] { SetBlinking(!Blinking); }),
            false);
  view->addSeparator();
  add(view, "actionFit", QStringLiteral("&Fit"), {QKeySequence(Qt::Key_Home)},
      [this] { dispBai(0, 0, 1); });
  add(view, "actionReload", QStringLiteral("&Reload"), {QKeySequence(Qt::Key_F5)},
      [this] { ReloadBoth(); });

  QMenu* go = bar->addMenu(QStringLiteral("&Go"));
  add(go, "actionNextChange", QStringLiteral("&Next change"),
      {QKeySequence(Qt::Key_N), QKeySequence(Qt::Key_F3)}, [this] { NextChange(); });
  add(go, "actionPreviousChange", QStringLiteral("&Previous change"),
      {QKeySequence(Qt::SHIFT | Qt::Key_N), QKeySequence(Qt::SHIFT | Qt::Key_F3)},
      [this] { PreviousChange(); });

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  add(help, "actionShortcuts", QStringLiteral("&Keyboard shortcuts"), {QKeySequence(Qt::Key_F1)},
      [this] { ShowShortcuts(); });
  add(help, "actionAbout", QStringLiteral("&About Quenlo"), {}, [this] {
    QMessageBox::about(this, QStringLiteral("About Quenlo"),
                       QStringLiteral("Quenlo lays two Jw_cad drawings over each other and "
                                      "shows what changed between them."));
  });
}

QAction* TForm1::ActionNamed(const QString& objectName) const {
  for (QAction* a : actions_) {
    if (a->objectName() == objectName) return a;
  }
  return nullptr;
}

// A key that reaches the window as a key press (its shortcut was not taken
// on the way, as when the window is not active) runs its action all the same.
bool TForm1::TriggerShortcut(int key, Qt::KeyboardModifiers mods) {
  const QKeySequence pressed(QKeyCombination(mods & ~Qt::KeypadModifier, Qt::Key(key)));
  for (QAction* a : actions_) {
    if (!a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
    a->trigger();
    return true;
  }
  return false;
}

QTableWidget* TForm1::ShortcutTable() const {
  auto* table = new QTableWidget;
  table->setObjectName(QStringLiteral("ShortcutTable"));
  table->setColumnCount(2);
  table->setHorizontalHeaderLabels({QStringLiteral("Keys"), QStringLiteral("Action")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  const auto row = [table](const QString& keys, const QString& what) {
    const int r = table->rowCount();
    table->insertRow(r);
    table->setItem(r, 0, new QTableWidgetItem(keys));
    table->setItem(r, 1, new QTableWidgetItem(what));
  };
  for (const QAction* a : actions_) {
    if (a->shortcuts().isEmpty()) continue;
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    row(keys.join(QStringLiteral(", ")), a->text().remove(QLatin1Char('&')));
  }
  for (const KeyHelp& k : kOtherKeys) row(QString::fromUtf8(k.keys), QString::fromUtf8(k.what));
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void TForm1::ShowShortcuts() {
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("ShortcutsDialog"));
  dialog->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(dialog);
  QTableWidget* table = ShortcutTable();
  table->setParent(dialog);
  column->addWidget(table);
  dialog->resize(520, 480);
  dialog->open();
}

}  // namespace quenlo
