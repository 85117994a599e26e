#pragma once

// What `quenlo` is asked on its command line:
//   quenlo [--timing] [--] [OLD.jww [NEW.jww]]
//   quenlo --help | --version

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace quenlo {

struct CommandLine {
  bool timing = false;
  QStringList drawings;  // OLD, then NEW; at most two
};

// The text --help or --version (-h, -v) asks for, when one comes before any
// "--". Looked at before the window system starts, so that both answer
// without a display.
std::optional<QString> HelpOrVersion(const QStringList& args);

// The arguments Qt left (the program's name first): what to do, or the
// one-line reason they make no sense.
std::variant<CommandLine, QString> ParseCommandLine(const QStringList& args);

}  // namespace quenlo
