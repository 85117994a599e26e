/*
 * Reads the program's arguments in two passes. HelpOrVersion answers -h/--help and -v/--version
 * before anything else. ParseCommandLine splits the rest into the --timing flag and at most two
 * drawing paths. A "--" ends the options in both passes.
 */
#include "app/CommandLine.h"

namespace quenlo {

namespace {

const char kUsage[] =
    "Usage: quenlo [--timing] [--] [OLD.jww [NEW.jww]]\n"
    "Lays two Jw_cad drawings over each other: OLD in slot 1, NEW in slot 2,\n"
    "each in its own colour, so that what changed shows in one drawing's colour.\n"
    "/dev/null for either leaves its slot empty (git names it for a drawing\n"
    "added or deleted).\n"
    "\n"
    "  --timing    report on stderr how long the window takes to show, draw,\n"
    "              compare, zoom and pan\n"
    "  -h, --help  this text\n"
    "  -v, --version\n";

}  // namespace

std::optional<QString> HelpOrVersion(const QStringList& args) {
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // After "--", a help-looking argument is a file name, so the scan stops there.
    if (a == QLatin1String("--")) break;
    if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
      return QString::fromLatin1(kUsage);
    }
    if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
      return QStringLiteral("quenlo " QUENLO_VERSION "\n");
    }
  }
  return std::nullopt;
}

std::variant<CommandLine, QString> ParseCommandLine(const QStringList& args) {
  CommandLine line;
  bool optionsEnd = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (!optionsEnd && a == QLatin1String("--")) {
      optionsEnd = true;
    } else if (!optionsEnd && a == QLatin1String("--timing")) {
      line.timing = true;
    } else if (!optionsEnd && a.size() > 1 && a.startsWith(QLatin1Char('-'))) {
      return QStringLiteral("unknown option %1 (quenlo --help lists them)").arg(a);
    } else {
      // After "--" even "--timing" or "-h" is kept as a drawing path.
      line.drawings << a;
    }
  }
  // Checked after the whole loop, so the message gives the full count, e.g. three paths report 3.
  if (line.drawings.size() > 2) {
    return QStringLiteral("at most two drawings, OLD and NEW; %1 given").arg(line.drawings.size());
  }
  return line;
}

}  // namespace quenlo
