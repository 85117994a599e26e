// The window in one language at a time: the locale's, or the one chosen in
// View > Language, applied at once and remembered.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

#include "app/WindowFixture.h"
#include "support/LineDrawing.h"

namespace quenlo {
namespace {

class WindowLanguageTest : public WindowTest {
 protected:
  void TearDown() override {
    WindowTest::TearDown();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  }

  // Two drawings one line apart, loaded and compared.
  void OpenTwoDrawings() {
    const QString a = WriteLines(QStringLiteral("a.jww"), {test::MakeLine(0, 0, 10, 10)});
    const QString b = WriteLines(QStringLiteral("b.jww"), {test::MakeLine(0, 0, 10, 20)});
    window_->ChooseForSlot(1, a);
    window_->ChooseForSlot(2, b);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(window_->Comparison());
  }

  QString FileMenuTitle() const { return window_->menuBar()->actions().front()->text(); }

  // Every action of the menus, submenus included.
  static void Walk(const QMenu* menu, QList<const QAction*>& out) {
    for (const QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      out << a;
      if (a->menu() != nullptr) Walk(a->menu(), out);
    }
  }
};

bool HasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

// The locale chooses unless a language is chosen; the menus, the buttons,
// the status line and the messages all follow.
TEST_F(WindowLanguageTest, LocaleOrChoiceSetsEveryKindOfText) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const struct {
    const char* name;
    QLocale locale;
    const char* setting;  // View > Language as the settings keep it
    const char* fileMenu;
    const char* browse;
    const char* drawn;
    const char* missing;
  } cases[] = {
      {"Japanese locale", japanese, "0", "ファイル(&F)", "参照", "描画完了：", "見つかりません"},
      {"English locale", english, "0", "&File", "Browse", "Drawn in ", "is not there"},
      {"Japanese chosen", english, "1", "ファイル(&F)", "参照", "描画完了：", "見つかりません"},
      {"English chosen", japanese, "2", "&File", "Browse", "Drawn in ", "is not there"},
  };
  const QString drawing = WriteLines(QStringLiteral("a.jww"), {test::MakeLine(0, 0, 10, 10)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    QLocale::setDefault(c.locale);
    WriteSettings(QByteArray("[Disp]\nLanguage=") + c.setting + "\n");
    Open();
    EXPECT_EQ(FileMenuTitle(), QString::fromUtf8(c.fileMenu));
    EXPECT_EQ(window_->Row(1).browseButton->text(), QString::fromUtf8(c.browse));
    Choose(1, drawing);
    EXPECT_TRUE(window_->ProgressLabel->text().startsWith(QString::fromUtf8(c.drawn)))
        << window_->ProgressLabel->text().toStdString();
    messages_.clear();
    Choose(2, dir_.filePath(QStringLiteral("gone.jww")));
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QString::fromUtf8(c.missing))) << messages_[0].toStdString();
  }
}

// In Japanese no action of the menus keeps its English text, nor does the
// comparison's status or the change list; English chosen from the menu
// shows at once and stays at the next start.
TEST_F(WindowLanguageTest, JapaneseLeavesNoEnglishAndTheChoiceIsKept) {
  ASSERT_NO_FATAL_FAILURE(OpenTwoDrawings());

  QList<const QAction*> actions;
  for (const QAction* top : window_->menuBar()->actions()) {
    actions << top;
    Walk(top->menu(), actions);
  }
  for (const QAction* action : actions) {
    // A language's own name reads the same in every language.
    if (action->objectName() == QStringLiteral("actionLanguageEnglish")) continue;
    EXPECT_TRUE(HasJapanese(action->text())) << action->text().toStdString();
  }
  EXPECT_TRUE(HasJapanese(window_->ChangeLabel->FullText()))
      << window_->ChangeLabel->FullText().toStdString();
  EXPECT_TRUE(HasJapanese(window_->Changes->rows->headerItem()->text(1)));
  EXPECT_TRUE(HasJapanese(window_->Changes->rows->topLevelItem(0)->text(1)));

  window_->ActionNamed(QStringLiteral("actionLanguageEnglish"))->trigger();
  EXPECT_EQ(FileMenuTitle(), QStringLiteral("&File"));
  EXPECT_TRUE(window_->ChangeLabel->FullText().startsWith(QStringLiteral("1 change: ")))
      << window_->ChangeLabel->FullText().toStdString();
  EXPECT_EQ(window_->Changes->rows->headerItem()->text(1), QStringLiteral("Class"));
  Close();
  Open();
  EXPECT_EQ(FileMenuTitle(), QStringLiteral("&File"));
  EXPECT_TRUE(window_->ActionNamed(QStringLiteral("actionLanguageEnglish"))->isChecked());
}

// Every text the window shows now: its visible labels, buttons, combo box
// entries (the recent paths aside), tool tips, the change list, the legend,
// the menus and the messages given.
QStringList VisibleTexts(const ComparisonWindow& w, const QStringList& messages) {
  QStringList out = messages;
  for (const QWidget* widget : w.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&w)) continue;
    out << widget->toolTip();
    if (const auto* l = qobject_cast<const QLabel*>(widget)) out << l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(widget)) out << b->text();
    if (const auto* c = qobject_cast<const QComboBox*>(widget);
        c != nullptr && !c->objectName().startsWith(QStringLiteral("history"))) {
      for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    }
    if (const auto* t = qobject_cast<const QTreeWidget*>(widget)) {
      for (int col = 0; col < t->columnCount(); ++col) {
        out << t->headerItem()->text(col);
        for (int row = 0; row < t->topLevelItemCount(); ++row)
          out << t->topLevelItem(row)->text(col);
      }
    }
  }
  out << w.ChangeLabel->FullText();
  for (const ViewKeyEntry& e : w.LegendBox->Entries()) out << e.text;
  for (const QAction* a : w.Actions()) out << a->text() << a->toolTip();
  // The help's table: what each key, gesture and colour does (the keys' own
  // names are Qt's).
  const std::unique_ptr<QTableWidget> help(w.ShortcutTable());
  for (int row = 0; row < help->rowCount(); ++row) {
    if (const QTableWidgetItem* what = help->item(row, 1)) out << what->text();
  }
  out << help->horizontalHeaderItem(0)->text() << help->horizontalHeaderItem(1)->text();
  out.removeAll(QString());
  return out;
}

// A word of English left in a text, once file names and the program's and
// the languages' own names are taken out; empty for none.
QString EnglishWord(QString text) {
  static const QRegularExpression skip(
      QStringLiteral("[\\w.-]+\\.jww|Quenlo|&English|English|日本語 \\(&J\\)"));
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  text.remove(skip);
  return word.match(text).captured();
}

// Both languages to the last string: in English no Japanese is shown, in
// Japanese no text is left in English. The colour names, the coordinates,
// an export's error and the comparison's own words are among them.
TEST_F(WindowLanguageTest, EveryVisibleTextIsInTheLanguageChosen) {
  ASSERT_NO_FATAL_FAILURE(OpenTwoDrawings());
  window_->NextChange();
  ASSERT_TRUE(Settle());
  for (const UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
    const bool japanese = language == UiLanguage::Japanese;
    SCOPED_TRACE(japanese ? "Japanese" : "English");
    window_->SetLanguage(language);
    messages_.clear();
    Mouse(QEvent::MouseMove, Qt::NoButton, QPointF(20, 20));
    EXPECT_FALSE(window_->ExportViewTo({dir_.filePath(QStringLiteral("gone/v.png")), {50, 50}}));
    ASSERT_EQ(messages_.size(), 1);
    const QStringList texts = VisibleTexts(*window_, messages_);
    EXPECT_TRUE(texts.contains(window_->CoordinatesLabel->text()));
    for (const QString& text : texts) {
      if (japanese) {
        EXPECT_TRUE(EnglishWord(text).isEmpty() || HasJapanese(text)) << text.toStdString();
      } else if (QString(text).remove(QLatin1Char('&')) != QStringLiteral("日本語 (J)")) {
        EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
      }
    }
    // The slot's colour keeps its keyword whatever its name on screen.
    EXPECT_EQ(window_->Row(1).colorCombo->currentText(),
              japanese ? QStringLiteral("赤") : QStringLiteral("Red"));
    EXPECT_EQ(window_->Row(1).colorCombo->SelectedColor(), 0xFFFF0000u);
  }
}

// Qt's own buttons (the export and message dialogs) follow the window's
// language, where Qt's Japanese is installed.
TEST_F(WindowLanguageTest, QtsOwnButtonsFollowTheLanguage) {
  const QString qtJapanese =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
  if (!QFileInfo::exists(qtJapanese)) GTEST_SKIP() << "no " << qtJapanese.toStdString();
  const struct {
    UiLanguage language;
    const char* cancel;
  } cases[] = {{UiLanguage::Japanese, "キャンセル"}, {UiLanguage::English, "Cancel"}};
  for (const auto& c : cases) {
    window_->SetLanguage(c.language);
    const QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
  }
}

}  // namespace
}  // namespace quenlo
