/*
 * Picks a subcommand by the first argument, hands it the remaining arguments and returns its exit
 * code. --version is answered before the command table is searched. With no argument or an unknown
 * one, the usage of every command goes to standard error and the exit code is 2; --help or -h
 * sends the same usage to standard output and returns 0.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <csignal>

#include "cli/ConvertCommand.h"
#include "cli/DiffCommand.h"
#include "cli/InfoCommand.h"
#include "cli/MarkCommand.h"
#include "cli/RenderCommand.h"
#include "cli/ReportCommand.h"
#include "viewer/ImageMemory.h"
#include "viewer/SignalCleanup.h"

int main(int argc, char** argv) {
  // Before any thread starts: an interrupted run leaves no temporary folder,
  // and a closed pipe on -o - is a write error we report, not a silent death.
  const quenlo::SignalCleanup cleanup;
  std::signal(SIGPIPE, SIG_IGN);
  quenlo::KeepFreedImageMemory();
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quenlo-cli %s\n", QUENLO_VERSION);
    return 0;
  }
  struct Command {
    const quenlo::CliCommand& line;
    int (*run)(const std::vector<std::string>&);
  };
  // In the order the help tells them.
  const Command commands[] = {{quenlo::kInfoCommandLine, quenlo::InfoCommand},
                              {quenlo::kRenderCommandLine, quenlo::RenderCommand},
                              {quenlo::kDiffCommandLine, quenlo::DiffCommand},
                              {quenlo::kReportCommandLine, quenlo::ReportCommand},
                              {quenlo::kConvertCommandLine, quenlo::ConvertCommand},
                              {quenlo::kMarkCommandLine, quenlo::MarkCommand}};
  for (const Command& c : commands) {
    if (argc >= 2 && c.line.name == argv[1]) {
      // The command sees only what follows its own name, so argv[0] and the command word are
      // dropped.
      return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
  }
  const bool help =
      argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
  std::FILE* out = help ? stdout : stderr;
  if (argc < 2) {
    std::fputs("quenlo-cli: name a command\n", stderr);
  } else if (!help) {
    std::fprintf(stderr, "quenlo-cli: unknown command %s\n", argv[1]);
  }
  std::string usage = "usage:\n  quenlo-cli --version\n";
  for (const Command& c : commands) usage += quenlo::UsageText(c.line);
  std::fputs(usage.c_str(), out);
  // Asking for help is the only path that reaches here and still succeeds.
  return help ? 0 : 2;
}
