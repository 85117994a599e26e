#pragma once

// A command's options as one table: what quenlo-cli accepts, what --help
// says and how a mistake is worded all come from it, the same way for every
// command.

#include <optional>
#include <string>
#include <vector>

namespace quenlo {

struct CliOption {
  int id;                           // the command's own name for it (its enum)
  std::vector<std::string> names;   // "-o", "--output"
  std::vector<std::string> values;  // what it takes, in order ({"MM"}); none: a switch
  std::string help;                 // '\n' between lines
};

struct CliCommand {
  std::string name;      // "diff"
  std::string synopsis;  // what follows "quenlo-cli diff" in the usage
  std::string about;     // '\n' between lines
  std::vector<CliOption> options;
  std::string notes;  // after the options; '\n' between lines
};

struct CliGivenOption {
  int id;
  std::string name;  // as typed, for messages
  std::vector<std::string> values;

  // The first value; empty for a switch.
  std::string Value() const { return values.empty() ? std::string() : values[0]; }
};

struct CliArguments {
  bool help = false;
  std::vector<CliGivenOption> options;  // in the order given
  std::vector<std::string> operands;
};

// One rule for every command: "-h" or "--help" asks for help (nothing after
// it is looked at); "--" ends the options; "-" and whatever does not start
// with '-' is an operand; an option takes the next arguments as its values,
// whatever they look like ("--tolerance -1" is a bad tolerance, not an
// unknown option). Empty, or what is wrong.
std::optional<std::string> ParseArguments(const CliCommand& command,
                                          const std::vector<std::string>& args, CliArguments& out);

// The --help text of the command.
std::string UsageText(const CliCommand& command);

// Prints the --help text on standard output; returns 0.
int ShowHelp(const CliCommand& command);

// "quenlo-cli NAME: message" on standard error; returns `code`.
int CommandFail(const CliCommand& command, int code, const std::string& message);

// A mistake in the arguments: the message and the command's synopsis, exit 2.
int ArgumentFail(const CliCommand& command, const std::string& message);

// The one wording of a value an option cannot use.
std::string BadValue(const std::string& option, const std::string& wants, const std::string& value);

// The whole of `s` as a number (finite for double); false otherwise.
bool ParseOptionNumber(const std::string& s, double& v);
bool ParseOptionNumber(const std::string& s, int& v);

}  // namespace quenlo
