#pragma once

// The window's language: the locale's, or the one chosen in View > Language.

#include <QString>

namespace quenlo {

enum class UiLanguage { System = 0, Japanese = 1, English = 2 };

// Japanese when chosen, or for System when the locale's first language is Japanese.
bool ShowsJapanese(UiLanguage choice);

// Installs the translation of the choice for the whole program (Qt's own
// dialogs included); every window gets a LanguageChange event.
void ApplyLanguage(UiLanguage choice);

// True while the window's Japanese is installed.
bool JapaneseShown();

// The settings' number for a language, and back (unknown numbers: System).
int LanguageSetting(UiLanguage choice);
UiLanguage LanguageFromSetting(int value);

}  // namespace quenlo
