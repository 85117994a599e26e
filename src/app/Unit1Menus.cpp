// The menus of TForm1: every action once, with its shortcuts; the keyboard
// help is made from the same actions.

#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "app/JobMessages.h"
#include "app/Unit1.h"
#include "report/ReportWrite.h"

namespace quenlo {

namespace {

// Keys and gestures that act without being a menu action.
struct KeyHelp {
  // Text for the help table's first column; in kClassColours it holds the class's name, not keys.
  const char* keys;
  // Text for the help table's second column.
  const char* what;
};
// Shown under "Keys" after the actions' own shortcuts; eventFilter and FormKeyDown handle these
// keys directly, not through actions.
constexpr KeyHelp kOtherKeys[] = {
    {"Space (held)", "Show the other drawing while held (OLD alone when both show)"},
    {"Arrow keys", "Pan (Shift: a tenth of the view) while the drawing area has the focus"},
    {"Page Up / Page Down", "Zoom out / in"},
    {"End", "Centre on the drawings"},
    {"Up / Down in the change list", "Go to the change above / below"},
    {"Enter in the change list", "Go to the change again"},
};
// Rows of the "Mouse" section of ShortcutTable.
constexpr KeyHelp kMouse[] = {
    {"Left drag", "Move the drawing"},
    {"Wheel", "Zoom in / out about the mouse"},
    {"Right click", "Centre on the point clicked"},
    {"Right drag down and right", "Zoom in to the band"},
    {"Right drag up and left", "Zoom out"},
    {"Right drag up and right", "Fit the drawings"},
    {"Right drag down and left", "Fit the paper"},
    {"Click a change in the list", "Zoom to it"},
    {"Drop .jww files", "Open them: on the drawing area two as OLD and NEW, on a row into it"},
};
// What each colour means, by its place in the highlight colours.
constexpr KeyHelp kClassColours[] = {
    {"Unchanged", "Items in both drawings, the same (highlight mode)"},
    {"Removed", "Only in OLD, or OLD's side of a changed item (highlight mode)"},
    {"Added", "Only in NEW, or NEW's side of a changed item (highlight mode)"},
    {"Changed", "Outline of a moved or changed item; the thick one is the change gone to"},
};

}  // namespace

// Builds the File, View, Go and Help menus. Each action is also added to the window and appended
// to actions_, which ActionNamed, TriggerShortcut and ShortcutTable read, so the keyboard help
// lists exactly the shortcuts the actions carry. Ticks are seeded from Highlight, Palette,
// Hairline and Sides as they stand when this runs.
void TForm1::BuildMenus() {
  // One action: its name for tests, its text, its shortcuts, what it does.
  const auto add = [this](QMenu* menu, const char* name, const QString& text,
                          QList<QKeySequence> keys, auto handler) {
    // The action's parent is the window, so it lives as long as the form.
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    // WindowShortcut lets the shortcut fire wherever the focus is inside this window, not only
    // while a menu is open.
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, handler);
    menu->addAction(a);
    // Adding the action to the window as well ties its shortcut to the window itself, not only to
    // the menu that shows it.
    addAction(a);
    // Build order matters: TriggerShortcut runs the first action that matches, and the help table
    // lists rows in this order.
    actions_ << a;
    return a;
  };
  // Returns the same action, so it can wrap an add(...) call in one expression; on sets only the
  // starting tick, and the handler keeps the real state.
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
        // ChooseExport is given the drawing area's size; an empty optional means the dialog was
        // cancelled and nothing is exported.
        if (const auto choice = ChooseExport(Layout1->size())) ExportViewTo(*choice);
      });
  add(file, "actionCopy", QStringLiteral("&Copy view"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
      [this] { CopyView(); });
  add(file, "actionExportChanges", QStringLiteral("Export change &list…"), {}, [this] {
    // The dialog opens in the folder of ExportStart's path; an empty path means cancelled.
    const QString path = ChooseChangeList(QFileInfo(ExportStart()).absolutePath());
    if (!path.isEmpty()) ExportChangeListTo(path);
  });
  add(file, "actionSaveReport", QStringLiteral("Save &report…"), {}, [this] {
    // Comparison is empty until there is a result to report, so the command warns and stops.
    const std::shared_ptr<const TCompareResult> result = Comparison();
    if (!result)
      return Warn(QStringLiteral("Open OLD and NEW first: a report tells what changed."));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save report"),
                                                      QFileInfo(ExportStart()).absolutePath(),
                                                      QStringLiteral("PDF (*.pdf);;HTML (*.html)"));
    if (path.isEmpty()) return;
    // Here the report is always A3, in the language taken from the environment.
    const ReportSettings settings{ReportPaper::A3, ReportLangFromEnvironment()};
    // An error text means failure and is shown as a warning; no error brings a notice with the
    // path in native separators.
    if (auto error =
            WriteComparisonReport(Session(), result, SessionDrawings(Session()), settings, path)) {
      Warn(QString::fromStdString(*error));
    } else {
      Notify(QStringLiteral("Report written: ") + QDir::toNativeSeparators(path));
    }
  });
  add(file, "actionSaveMarked", QStringLiteral("Save &marked drawing…"), {}, [this] {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save NEW with revision marks"), MarkedDrawingStart(),
        QStringLiteral("Jw_cad drawing (*.jww)"));
    // A cancelled dialog gives an empty path, and nothing is saved.
    if (!path.isEmpty()) SaveMarkedDrawingTo(path);
  });
  file->addSeparator();
  add(file, "actionQuit", QStringLiteral("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
      [this] { close(); });

  QMenu* view = bar->addMenu(QStringLiteral("&View"));
  // The handler flips Highlight's own value rather than reading the action's tick; the tick only
  // starts from Highlight.
  checkable(add(view, "actionHighlight", QStringLiteral("&Highlight changes"),
                {QKeySequence(Qt::Key_H)}, [this] { SetHighlight(!Highlight); }),
            Highlight);
  QMenu* palette = view->addMenu(QStringLiteral("Highlight &palette"));
  // A QActionGroup is exclusive by default, so only one palette is ticked at a time.
  auto* palettes = new QActionGroup(this);
  const QString paletteNames[] = {QStringLiteral("&Standard"),
                                  QStringLiteral("&Colour-blind safe (orange / blue)")};
  // i is the palette index: 0 for the standard palette, 1 for the colour-blind one. It goes to
  // SetPalette and is compared with Palette for the starting tick.
  for (int i = 0; i < 2; ++i) {
    QAction* a = checkable(add(palette, i == 0 ? "actionPaletteStandard" : "actionPaletteSafe",
                               paletteNames[i], {}, [this, i] { SetPalette(i); }),
                           Palette == i);
    palettes->addAction(a);
  }
  checkable(add(view, "actionHairline", QStringLiteral("Hair&line"), {QKeySequence(Qt::Key_W)},
                [this] { SetHairline(!Hairline); }),
            Hairline);
  // The change list dock's own toggle action is used, so its tick follows the dock's visibility.
  // It is registered by hand because add would make a new action.
  QAction* list = Changes->toggleViewAction();
  list->setObjectName(QStringLiteral("actionChangeList"));
  list->setText(QStringLiteral("&Change list"));
  list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  view->addAction(list);
  addAction(list);
  actions_ << list;
  view->addSeparator();
  // Exclusive group: only one of OLD only, NEW only and Both is ticked.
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
    // Copied out so the lambda captures a value, not the loop element.
    const SidesShown which = s.sides;
    sides->addAction(checkable(add(view, s.name, QString::fromUtf8(s.text), {QKeySequence(s.key)},
                                   [this, which] { ShowSides(which); }),
                               Sides == which));
  }
  add(view, "actionSwap", QStringLiteral("&Swap OLD and NEW"), {QKeySequence(Qt::Key_S)},
      [this] { SwapSlots(); });
  // Blink's tick starts off; the handler toggles from Blinking.
  checkable(add(view, "actionBlink", QStringLiteral("Bl&ink"), {QKeySequence(Qt::Key_B)},
                [this] { SetBlinking(!Blinking); }),
            false);
  view->addSeparator();
  add(view, "actionFit", QStringLiteral("&Fit"), {QKeySequence(Qt::Key_Home)},
      [this] { FitView(); });
  add(view, "actionReload", QStringLiteral("&Reload"), {QKeySequence(Qt::Key_F5)},
      [this] { ReloadBoth(); });

  QMenu* go = bar->addMenu(QStringLiteral("&Go"));
  // Two shortcuts each; the help table shows them joined with ", ".
  add(go, "actionNextChange", QStringLiteral("&Next change"),
      {QKeySequence(Qt::Key_N), QKeySequence(Qt::Key_F3)}, [this] { NextChange(); });
  add(go, "actionPreviousChange", QStringLiteral("&Previous change"),
      {QKeySequence(Qt::SHIFT | Qt::Key_N), QKeySequence(Qt::SHIFT | Qt::Key_F3)},
      [this] { PreviousChange(); });

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  add(help, "actionShortcuts", QStringLiteral("&Keyboard shortcuts"), {QKeySequence(Qt::Key_F1)},
      [this] { ShowShortcuts(); });
  // There is no shortcut, so this action gets no row in the keys table.
  add(help, "actionAbout", QStringLiteral("&About Quenlo"), {}, [this] {
    QMessageBox::about(this, QStringLiteral("About Quenlo"),
                       QStringLiteral("Quenlo lays two Jw_cad drawings over each other and "
                                      "shows what changed between them."));
  });
}

// A linear search of actions_ by objectName that returns the first match. The result is nullptr
// when no action has that name.
QAction* TForm1::ActionNamed(const QString& objectName) const {
  for (QAction* a : actions_) {
    if (a->objectName() == objectName) return a;
  }
  return nullptr;
}

// A key that reaches the window as a key press (its shortcut was not taken
// on the way, as when the window is not active) runs its action all the same.
bool TForm1::TriggerShortcut(int key, Qt::KeyboardModifiers mods) {
  // The keypad modifier is dropped so keypad keys match the plain shortcuts: keypad 1 becomes
  // Key_1, which is OLD only.
  const QKeySequence pressed(QKeyCombination(mods & ~Qt::KeypadModifier, Qt::Key(key)));
  for (QAction* a : actions_) {
    // Disabled actions are skipped. Only the first action whose list holds this exact combination
    // runs. Returning false lets the caller pass the key on.
    if (!a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
    a->trigger();
    return true;
  }
  return false;
}

// Returns a new table without a parent, so the caller owns it (ShowShortcuts reparents it). The
// sections are Keys (the actions with shortcuts, then kOtherKeys), Mouse and Colours.
QTableWidget* TForm1::ShortcutTable() const {
  auto* table = new QTableWidget;
  table->setObjectName(QStringLiteral("ShortcutTable"));
  table->setColumnCount(2);
  table->setHorizontalHeaderLabels(
      {QStringLiteral("Keys, mouse, colour"), QStringLiteral("What it does")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setWordWrap(false);
  table->setTextElideMode(Qt::ElideNone);
  // Appends a row at the end; a swatch, when given, becomes the icon of the first cell.
  const auto row = [table](const QString& keys, const QString& what,
                           std::optional<QColor> swatch = std::nullopt) {
    const int r = table->rowCount();
    table->insertRow(r);
    auto* first = new QTableWidgetItem(keys);
    if (swatch) first->setIcon(ColourSwatch(*swatch));
    table->setItem(r, 0, first);
    table->setItem(r, 1, new QTableWidgetItem(what));
  };
  // A title row in bold, with an empty second cell.
  const auto section = [table](const QString& title) {
    const int r = table->rowCount();
    table->insertRow(r);
    auto* item = new QTableWidgetItem(title);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    table->setItem(r, 0, item);
    table->setItem(r, 1, new QTableWidgetItem);
  };
  section(QStringLiteral("Keys"));
  for (const QAction* a : actions_) {
    if (a->shortcuts().isEmpty()) continue;
    QStringList keys;
    // NativeText writes each key the way the platform shows it.
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    // Mnemonic markers are removed, so "&Fit" shows as "Fit".
    row(keys.join(QStringLiteral(", ")), a->text().remove(QLatin1Char('&')));
  }
  for (const KeyHelp& k : kOtherKeys) row(QString::fromUtf8(k.keys), QString::fromUtf8(k.what));
  section(QStringLiteral("Mouse"));
  for (const KeyHelp& k : kMouse) row(QString::fromUtf8(k.keys), QString::fromUtf8(k.what));
  section(QStringLiteral("Colours"));
  const THighlightColours colours = ClassColours();
  // Row k pairs highlight colour k with kClassColours[k]'s label.
  for (size_t k = 0; k < colours.size(); ++k) {
    row(QString::fromUtf8(kClassColours[k].keys), QString::fromUtf8(kClassColours[k].what),
        QColor::fromRgb(colours[k]));
  }
  // One row per slot; a swatch is shown only when ColourOf gives a colour.
  for (int slot = 1; slot <= 2; ++slot) {
    const std::optional<uint32_t> c = ColourOf(slot);
    row(SideName(slot) + QStringLiteral(" colour"),
        SideName(slot) + QStringLiteral(" drawing over the other; where both draw the colours mix"),
        c ? std::optional<QColor>(QColor::fromRgb(*c)) : std::nullopt);
  }
  // Columns are sized to their text before the last one stretches. With word wrap off and no
  // eliding, every line stays whole.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// Opens the help table in a dialog that deletes itself when closed; QDialog::open shows it
// window-modal and returns at once.
void TForm1::ShowShortcuts() {
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("ShortcutsDialog"));
  dialog->setWindowTitle(QStringLiteral("Keys, mouse and colours"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(dialog);
  QTableWidget* table = ShortcutTable();
  // Parenting the table to the dialog means it is deleted with the dialog.
  table->setParent(dialog);
  column->addWidget(table);
  // Every line whole: as wide as the columns and as tall as the rows, as
  // far as the screen allows (then the table scrolls).
  const QMargins m = column->contentsMargins();
  // The frame is counted on both sides.
  const int frame = 2 * table->frameWidth();
  // Width is the columns' total plus frames, margins and room for a vertical scrollbar, so a
  // scrollbar cannot cover the last column. Height is the header plus all rows, frames and
  // margins.
  QSize want(table->horizontalHeader()->length() + frame + m.left() + m.right() +
                 table->verticalScrollBar()->sizeHint().width(),
             table->horizontalHeader()->height() + table->verticalHeader()->length() + frame +
                 m.top() + m.bottom());
  if (const QScreen* screen = this->screen()) {
    // Capped at nine tenths of the usable screen: on 1920×1080 the dialog is at most 1728×972.
    want = want.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  dialog->resize(want);
  dialog->open();
}

}  // namespace quenlo
