/*
 * Installs a handler that passes only Qt's critical and fatal messages to standard error, tagged
 * with the command name. It then creates a QGuiApplication on the offscreen platform, unless an
 * application already exists or QT_QPA_PLATFORM is set.
 */
#include "cli/GuiApplication.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

namespace quenlo {

namespace {

const char* commandName = "";  // set once, before any thread starts

// Real failures are reported by the command itself.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "quenlo-cli %s: %s\n", commandName, msg.toLocal8Bit().constData());
  }
}

}  // namespace

std::unique_ptr<QGuiApplication> EnsureGuiApplication(const char* command) {
  commandName = command;
  qInstallMessageHandler(QuietQtNotes);
  // The handler is installed even when an application already exists, in which case nothing new is
  // made.
  if (QCoreApplication::instance() != nullptr) return nullptr;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because QGuiApplication keeps references to argc and argv for its whole lifetime.
  static int argc = 1;
  static char name[] = "quenlo-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace quenlo
