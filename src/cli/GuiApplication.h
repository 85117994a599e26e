#pragma once

#include <QGuiApplication>
#include <memory>

namespace quenlo {

// Fonts need a GUI application; a command line has no screen of its own, so
// it gets the offscreen one unless QT_QPA_PLATFORM says otherwise. Qt's notes
// about the environment are dropped; its critical messages go to standard
// error as "quenlo-cli COMMAND: ...". Null when an application exists already.
std::unique_ptr<QGuiApplication> EnsureGuiApplication(const char* command);

}  // namespace quenlo
