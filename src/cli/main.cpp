#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <csignal>

#include "cli/ConvertCommand.h"
#include "cli/DiffCommand.h"
#include "cli/InfoCommand.h"
#include "cli/RenderCommand.h"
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
  if (argc >= 2 && std::strcmp(argv[1], "info") == 0) {
    return quenlo::InfoCommand(std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc >= 2 && std::strcmp(argv[1], "convert") == 0) {
    return quenlo::ConvertCommand(std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc >= 2 && std::strcmp(argv[1], "render") == 0) {
    return quenlo::RenderCommand(std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc >= 2 && std::strcmp(argv[1], "diff") == 0) {
    return quenlo::DiffCommand(std::vector<std::string>(argv + 2, argv + argc));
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
  for (const quenlo::CliCommand* c : {&quenlo::kInfoCommandLine, &quenlo::kRenderCommandLine,
                                      &quenlo::kDiffCommandLine, &quenlo::kConvertCommandLine}) {
    usage += quenlo::UsageText(*c);
  }
  std::fputs(usage.c_str(), out);
  return help ? 0 : 2;
}
