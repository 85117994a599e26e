// The menus of ComparisonWindow: every action once, with its shortcuts; the keyboard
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

#include "app/ComparisonWindow.h"
#include "app/JobMessages.h"
#include "app/Language.h"
#include "app/WindowTexts.h"
#include "report/ReportWrite.h"

namespace quenlo {

namespace {

// Keys and gestures that act without being a menu action.
struct KeyHelp {
  // Both fields hold the English source, marked with QT_TRANSLATE_NOOP in the ComparisonWindow
  // context; ShortcutTable passes them through tr when it builds the table, so the help shows the
  // current language each time it is opened.
  const char* keys;
  const char* what;
};
// These rows go in the Keys section after the menu actions' shortcuts, because the window's event
// code handles these keys itself and they have no QAction that ShortcutTable could read.
constexpr KeyHelp kOtherKeys[] = {
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Space (held)"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Show the other drawing while held (OLD alone when both show)")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Arrow keys"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Pan (Shift: a tenth of the view) while the drawing area has the focus")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Page Up / Page Down"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Zoom out / in")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "End"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Centre on the drawings")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Up / Down in the change list"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Go to the change above / below")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Enter in the change list"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Go to the change again")},
};
// Listed in this order under the Mouse section of ShortcutTable.
constexpr KeyHelp kMouse[] = {
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Left drag"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Move the drawing")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Wheel"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Zoom in / out about the mouse")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Right click"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Centre on the point clicked")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Right drag down and right"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Zoom in to the band")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Right drag up and left"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Zoom out")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Right drag up and right"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Fit the drawings")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Right drag down and left"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Fit the paper")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Click a change in the list"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Zoom to it")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Drop .jww files"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Open them: on the drawing area two as OLD and NEW, on a row into it")},
};
// What each colour means, by its place in the highlight colours.
constexpr KeyHelp kClassColours[] = {
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Unchanged"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Items in both drawings, the same (highlight mode)")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Removed"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Only in OLD, or OLD's side of a changed item (highlight mode)")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Added"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Only in NEW, or NEW's side of a changed item (highlight mode)")},
    {QT_TRANSLATE_NOOP("quenlo::ComparisonWindow", "Changed"),
     QT_TRANSLATE_NOOP("quenlo::ComparisonWindow",
                       "Outline of a moved or changed item; the thick one is the change gone to")},
};

}  // namespace

// Every action is made once by add and kept in actions_. That list also drives ActionNamed,
// TriggerShortcut and ShortcutTable, so the keyboard help and the key handling show exactly the
// shortcuts set here.
void ComparisonWindow::BuildMenus() {
  // One action: its name for tests, its text, its shortcuts, what it does.
  // The text is the English source, translated now and at every change of language.
  const auto add = [this](QMenu* menu, const char* name, const char* text, QList<QKeySequence> keys,
                          auto handler) {
    // Parented to the window, so the action lives as long as the window.
    auto* a = new QAction(this);
    // The lambda keeps the raw text pointer; the QT_TR_NOOP arguments are string literals with
    // static storage, so the pointer stays valid for every later call.
    Text([a, text] { a->setText(tr(text)); });
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    // The shortcut fires wherever the focus is inside this window, the docked change list
    // included, but not in other windows.
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, handler);
    menu->addAction(a);
    // Added to the window as well as to the menu, so the window widget itself also carries the
    // shortcut.
    addAction(a);
    actions_ << a;
    return a;
  };
  // Only sets the first check state from the window's current value; each handler does its own
  // toggling through its setter.
  const auto checkable = [](QAction* a, bool on) {
    a->setCheckable(true);
    a->setChecked(on);
    return a;
  };

  const auto addMenu = [this](QMenu* parent, const char* title) {
    // A null parent makes a top-level menu on the menu bar; otherwise a submenu. The empty title
    // is filled by the Text callback below.
    QMenu* menu = parent != nullptr ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
    Text([menu, title] { menu->setTitle(tr(title)); });
    return menu;
  };
  QMenu* file = addMenu(nullptr, QT_TR_NOOP("&File"));
  // Slot 1 is OLD and slot 2 is NEW, the same numbering that SideName, ColourOf and the session
  // use.
  add(file, "actionOpenOld", QT_TR_NOOP("Open &OLD…"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
      [this] { Browse(1); });
  add(file, "actionOpenNew", QT_TR_NOOP("Open &NEW…"),
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, [this] { Browse(2); });
  file->addSeparator();
  add(file, "actionExport", QT_TR_NOOP("&Export view…"), {QKeySequence(Qt::CTRL | Qt::Key_E)},
      [this] {
        // An empty optional means the export dialog was cancelled, and then nothing is written.
        if (const auto choice = ChooseExport(DrawingArea->size())) ExportViewTo(*choice);
      });
  add(file, "actionCopy", QT_TR_NOOP("&Copy view"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
      [this] { CopyView(); });
  add(file, "actionExportChanges", QT_TR_NOOP("Export change &list…"), {}, [this] {
    // The dialog starts in the folder that holds ExportStart's path. An empty result means cancel.
    const QString path = ChooseChangeList(QFileInfo(ExportStart()).absolutePath());
    if (!path.isEmpty()) ExportChangeListTo(path);
  });
  add(file, "actionSaveReport", QT_TR_NOOP("Save &report…"), {}, [this] {
    const std::shared_ptr<const TCompareResult> result = Comparison();
    // Without a comparison result, the window warns and stops before any file dialog opens.
    if (!result) return Warn(tr("Open OLD and NEW first: a report tells what changed."));
    const QString path = QFileDialog::getSaveFileName(this, tr("Save report"),
                                                      QFileInfo(ExportStart()).absolutePath(),
                                                      QStringLiteral("PDF (*.pdf);;HTML (*.html)"));
    if (path.isEmpty()) return;
    // The report in the window's language.
    const ReportSettings settings{ReportPaper::A3,
                                  JapaneseShown() ? ReportLang::Ja : ReportLang::En};
    // A set return value is an error that becomes the warning text. An empty one means success,
    // and the saved path is shown with the platform's separators.
    if (auto error =
            WriteComparisonReport(Session(), result, SessionDrawings(Session()), settings, path)) {
      Warn(WindowTexts::ReportErrorText(*error));
    } else {
      Notify(tr("Report written: %1").arg(QDir::toNativeSeparators(path)));
    }
  });
  add(file, "actionSaveMarked", QT_TR_NOOP("Save &marked drawing…"), {}, [this] {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save NEW with revision marks"), MarkedDrawingStart(),
                                     tr("Jw_cad drawings (*.jww)"));
    if (!path.isEmpty()) SaveMarkedDrawingTo(path);
  });
  file->addSeparator();
  add(file, "actionQuit", QT_TR_NOOP("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
      [this] { close(); });

  QMenu* view = addMenu(nullptr, QT_TR_NOOP("&View"));
  // H flips Highlight through SetHighlight. The check mark starts from the current value.
  checkable(add(view, "actionHighlight", QT_TR_NOOP("&Highlight changes"),
                {QKeySequence(Qt::Key_H)}, [this] { SetHighlight(!Highlight); }),
            Highlight);
  QMenu* palette = addMenu(view, QT_TR_NOOP("Highlight &palette"));
  // A QActionGroup is exclusive by default, so only one palette is checked at a time.
  auto* palettes = new QActionGroup(this);
  const char* const paletteNames[] = {QT_TR_NOOP("&Standard"),
                                      QT_TR_NOOP("&Colour-blind safe (orange / blue)")};
  // The index is both the value passed to SetPalette and the one compared with Palette, so the
  // order of paletteNames must match the palette numbers: 0 standard, 1 colour-blind safe.
  for (int i = 0; i < 2; ++i) {
    QAction* a = checkable(add(palette, i == 0 ? "actionPaletteStandard" : "actionPaletteSafe",
                               paletteNames[i], {}, [this, i] { SetPalette(i); }),
                           Palette == i);
    palettes->addAction(a);
  }
  checkable(add(view, "actionHairline", QT_TR_NOOP("Hair&line"), {QKeySequence(Qt::Key_W)},
                [this] { SetHairline(!Hairline); }),
            Hairline);
  // The dock's own toggle action is reused, so its check mark follows the dock's visibility even
  // when the dock is closed from its title bar. It is not made by add, so it is put on the window
  // and into actions_ by hand.
  QAction* list = Changes->toggleViewAction();
  list->setObjectName(QStringLiteral("actionChangeList"));
  Text([list] { list->setText(tr("&Change list")); });
  list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  view->addAction(list);
  addAction(list);
  actions_ << list;
  checkable(add(view, "actionLegend", QT_TR_NOOP("L&egend"), {},
                [this] { LegendBox->SetWanted(!LegendBox->Wanted()); }),
            LegendBox->Wanted());
  QMenu* language = addMenu(view, QT_TR_NOOP("&Language"));
  auto* languages = new QActionGroup(this);
  // The languages' own names read the same in every language.
  const struct {
    const char* name;
    const char* text;
    UiLanguage language;
  } languageActions[] = {{"actionLanguageSystem", QT_TR_NOOP("&System"), UiLanguage::System},
                         {"actionLanguageJapanese", "日本語 (&J)", UiLanguage::Japanese},
                         {"actionLanguageEnglish", "&English", UiLanguage::English}};
  // These two texts are not marked for extraction. add still passes them through tr, and without a
  // translation tr leaves them as written.
  for (const auto& l : languageActions) {
    // Copied by value so that each lambda keeps its own language and not the loop variable.
    const UiLanguage which = l.language;
    languages->addAction(
        checkable(add(language, l.name, l.text, {}, [this, which] { SetLanguage(which); }),
                  Language == which));
  }
  view->addSeparator();
  // Also exclusive: keys 1, 2 and 3 choose OLD only, NEW only or both, and exactly one is checked.
  auto* sides = new QActionGroup(this);
  const struct {
    const char* name;
    const char* text;
    Qt::Key key;
    SidesShown sides;
  } sideActions[] = {{"actionOldOnly", QT_TR_NOOP("&OLD only"), Qt::Key_1, SidesShown::Old},
                     {"actionNewOnly", QT_TR_NOOP("&NEW only"), Qt::Key_2, SidesShown::New},
                     {"actionBoth", QT_TR_NOOP("&Both"), Qt::Key_3, SidesShown::Both}};
  for (const auto& s : sideActions) {
    const SidesShown which = s.sides;
    sides->addAction(checkable(
        add(view, s.name, s.text, {QKeySequence(s.key)}, [this, which] { ShowSides(which); }),
        Sides == which));
  }
  add(view, "actionSwap", QT_TR_NOOP("&Swap OLD and NEW"), {QKeySequence(Qt::Key_S)},
      [this] { SwapSlots(); });
  checkable(add(view, "actionBlink", QT_TR_NOOP("Bl&ink"), {QKeySequence(Qt::Key_B)},
                [this] { SetBlinking(!Blinking); }),
            false);
  view->addSeparator();
  // FitView also turns autoFit_ back on, so later resizes fit again.
  add(view, "actionFit", QT_TR_NOOP("&Fit"), {QKeySequence(Qt::Key_Home)}, [this] { FitView(); });
  add(view, "actionReload", QT_TR_NOOP("&Reload"), {QKeySequence(Qt::Key_F5)},
      [this] { ReloadBoth(); });

  QMenu* go = addMenu(nullptr, QT_TR_NOOP("&Go"));
  // Two shortcuts each; the help table joins them with commas on one row.
  add(go, "actionNextChange", QT_TR_NOOP("&Next change"),
      {QKeySequence(Qt::Key_N), QKeySequence(Qt::Key_F3)}, [this] { NextChange(); });
  add(go, "actionPreviousChange", QT_TR_NOOP("&Previous change"),
      {QKeySequence(Qt::SHIFT | Qt::Key_N), QKeySequence(Qt::SHIFT | Qt::Key_F3)},
      [this] { PreviousChange(); });

  QMenu* help = addMenu(nullptr, QT_TR_NOOP("&Help"));
  add(help, "actionShortcuts", QT_TR_NOOP("&Keyboard shortcuts"), {QKeySequence(Qt::Key_F1)},
      [this] { ShowShortcuts(); });
  add(help, "actionAbout", QT_TR_NOOP("&About Quenlo"), {}, [this] {
    QMessageBox::about(this, tr("About Quenlo"),
                       tr("Quenlo lays two Jw_cad drawings over each other and "
                          "shows what changed between them."));
  });
}

// A linear search through actions_ by object name. It returns the first match, or nullptr when no
// action has that name.
QAction* ComparisonWindow::ActionNamed(const QString& objectName) const {
  for (QAction* a : actions_) {
    if (a->objectName() == objectName) return a;
  }
  return nullptr;
}

// A key that reaches the window as a key press (its shortcut was not taken
// on the way, as when the window is not active) runs its action all the same.
bool ComparisonWindow::TriggerShortcut(int key, Qt::KeyboardModifiers mods) {
  // The keypad modifier is dropped because the shortcuts are stored without it. For example,
  // keypad 2 arrives as Key_2 plus KeypadModifier; once stripped it equals QKeySequence(Qt::Key_2)
  // and triggers "NEW only".
  const QKeySequence pressed(QKeyCombination(mods & ~Qt::KeypadModifier, Qt::Key(key)));
  for (QAction* a : actions_) {
    // Disabled actions are skipped. The first match in actions_ order wins, and true tells
    // KeyPressed that the key was used.
    if (!a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
    a->trigger();
    return true;
  }
  return false;
}

// The table has no parent, so the caller owns it; ShowShortcuts hands it to the dialog.
QTableWidget* ComparisonWindow::ShortcutTable() const {
  auto* table = new QTableWidget;
  table->setObjectName(QStringLiteral("ShortcutTable"));
  table->setColumnCount(2);
  table->setHorizontalHeaderLabels({tr("Keys, mouse, colour"), tr("What it does")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With no wrapping and no eliding, every cell keeps its whole text on one line, and
  // resizeColumnsToContents then sets the widths.
  table->setWordWrap(false);
  table->setTextElideMode(Qt::ElideNone);
  // Appends one row at the bottom. The optional swatch becomes an icon in the first cell.
  const auto row = [table](const QString& keys, const QString& what,
                           std::optional<QColor> swatch = std::nullopt) {
    const int r = table->rowCount();
    table->insertRow(r);
    auto* first = new QTableWidgetItem(keys);
    if (swatch) first->setIcon(ColourSwatch(*swatch));
    table->setItem(r, 0, first);
    table->setItem(r, 1, new QTableWidgetItem(what));
  };
  // A bold title row whose second cell is an empty item.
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
  section(tr("Keys"));
  for (const QAction* a : actions_) {
    // Actions with no shortcut, such as Save report, are left out of the table.
    if (a->shortcuts().isEmpty()) continue;
    QStringList keys;
    // NativeText writes each sequence the way the platform shows it in menus.
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::NativeText);
    // The '&' mnemonic markers are removed, so "Open &OLD…" reads "Open OLD…".
    row(keys.join(QStringLiteral(", ")), a->text().remove(QLatin1Char('&')));
  }
  for (const KeyHelp& k : kOtherKeys) row(tr(k.keys), tr(k.what));
  section(tr("Mouse"));
  for (const KeyHelp& k : kMouse) row(tr(k.keys), tr(k.what));
  section(tr("Colours"));
  const THighlightColours colours = ClassColours();
  // Row k of kClassColours describes colour k, so this loop requires ClassColours to hold no more
  // than those four entries, in the same order.
  for (size_t k = 0; k < colours.size(); ++k) {
    row(tr(kClassColours[k].keys), tr(kClassColours[k].what), QColor::fromRgb(colours[k]));
  }
  for (int slot = 1; slot <= 2; ++slot) {
    // With no colour for the slot, the row is shown without a swatch.
    const std::optional<uint32_t> c = ColourOf(slot);
    row(tr("%1 colour").arg(SideName(slot)),
        tr("%1 drawing over the other; where both draw the colours mix").arg(SideName(slot)),
        c ? std::optional<QColor>(QColor::fromRgb(*c)) : std::nullopt);
  }
  // Columns and rows are sized to their text before the last column is set to stretch, so
  // ShowShortcuts can read the full widths from the header.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void ComparisonWindow::ShowShortcuts() {
  // WA_DeleteOnClose frees the dialog when it closes. open() shows it window-modal and returns at
  // once.
  auto* dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("ShortcutsDialog"));
  dialog->setWindowTitle(tr("Keys, mouse and colours"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(dialog);
  QTableWidget* table = ShortcutTable();
  // Reparented to the dialog, so the table is deleted with it.
  table->setParent(dialog);
  column->addWidget(table);
  // Every line whole: as wide as the columns and as tall as the rows, as
  // far as the screen allows (then the table scrolls).
  const QMargins m = column->contentsMargins();
  // The frame is counted once on each side.
  const int frame = 2 * table->frameWidth();
  // Width is the sum of the column widths plus frame, layout margins and a vertical scroll bar's
  // width, so a scroll bar would not cover the last column. Height is the header plus all rows
  // plus frame and margins.
  QSize want(table->horizontalHeader()->length() + frame + m.left() + m.right() +
                 table->verticalScrollBar()->sizeHint().width(),
             table->horizontalHeader()->height() + table->verticalHeader()->length() + frame +
                 m.top() + m.bottom());
  // When the window has no screen, the size is left unbounded.
  if (const QScreen* screen = this->screen()) {
    // For example, an available area of 1920×1080 caps the dialog at 1728×972.
    want = want.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  dialog->resize(want);
  dialog->open();
}

}  // namespace quenlo
