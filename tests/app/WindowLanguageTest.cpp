// The window in one language at a time: the locale's, or the one chosen in
// View > Language, applied at once and remembered.

#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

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
  const QString a = WriteLines(QStringLiteral("a.jww"), {test::MakeLine(0, 0, 10, 10)});
  const QString b = WriteLines(QStringLiteral("b.jww"), {test::MakeLine(0, 0, 10, 20)});
  window_->ChooseForSlot(1, a);
  window_->ChooseForSlot(2, b);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(window_->Comparison());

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

}  // namespace
}  // namespace quenlo
