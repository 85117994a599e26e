/*
 * Installs and removes the program's Japanese translations. Both translators live in one
 * function-local static, so they outlive each install and can be taken out on the next call.
 * ApplyLanguage first removes whatever it installed, then installs again only for Japanese.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quenlo {

namespace {

struct Translators {
  QTranslator own;
  QTranslator qt;  // Qt's own dialogs and buttons
  bool installed = false;
};

Translators& Installed() {
  static Translators t;
  return t;
}

}  // namespace

bool ShowsJapanese(UiLanguage choice) {
  // An explicit choice wins; for System only the first UI language counts, so "ja-JP" first gives
  // Japanese, while "en" first and "ja" second does not.
  if (choice != UiLanguage::System) return choice == UiLanguage::Japanese;
  const QStringList languages = QLocale().uiLanguages();
  return !languages.isEmpty() && languages.front().startsWith(QStringLiteral("ja"));
}

void ApplyLanguage(UiLanguage choice) {
  Translators& t = Installed();
  if (t.installed) {
    QCoreApplication::removeTranslator(&t.qt);
    QCoreApplication::removeTranslator(&t.own);
    t.installed = false;
  }
  if (ShowsJapanese(choice)) {
    // Without the compiled translation (a build without Qt's tools) the window stays English.
    if (t.own.load(QStringLiteral(":/i18n/quenlo_ja.qm"))) {
      // Qt's translation is optional: without it the program's own texts are still Japanese.
      if (t.qt.load(QStringLiteral("qtbase_ja"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&t.qt);
      }
      QCoreApplication::installTranslator(&t.own);
      t.installed = true;
    }
  }
}

bool JapaneseShown() { return Installed().installed; }

int LanguageSetting(UiLanguage choice) { return static_cast<int>(choice); }

UiLanguage LanguageFromSetting(int value) {
  // Unknown numbers such as 3 or -1 give System.
  return value == 1 ? UiLanguage::Japanese : value == 2 ? UiLanguage::English : UiLanguage::System;
}

}  // namespace quenlo
