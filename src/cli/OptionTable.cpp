/*
 * Shared command-line handling. ParseArguments matches arguments against a CliCommand's option
 * table, taking each option with its fixed number of values and collecting everything else as
 * operands. UsageText lays out the help, starting every option's help text at a fixed column.
 * CommandFail, ArgumentFail and BadValue write or build the messages that begin "quenlo-cli
 * NAME:". ParseOptionNumber accepts only text that is wholly a number.
 */
#include "cli/OptionTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace quenlo {

namespace {

// Where the help of an option starts, counted from the line's start.
constexpr size_t kHelpColumn = 26;
// The indent for the about text, the notes and each option's head.
const std::string kIndent(6, ' ');

// A linear search over every name of every option: the first match wins, and null means the option
// is unknown.
const CliOption* Find(const CliCommand& command, const std::string& name) {
  for (const CliOption& o : command.options) {
    for (const std::string& n : o.names) {
      if (n == name) return &o;
    }
  }
  return nullptr;
}

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : between) + p;
  return s;
}

// Each line of `text` at `indent`.
std::string Lines(const std::string& text, const std::string& indent) {
  // Empty text gives nothing at all. "a\nb" at "  " gives "  a\n  b\n".
  if (text.empty()) return {};
  std::string s = indent;
  for (char c : text) s += c == '\n' ? "\n" + indent : std::string(1, c);
  return s + "\n";
}

std::string OptionHelp(const CliOption& o) {
  std::string head = kIndent + Joined(o.names, ", ");
  if (!o.values.empty()) head += " " + Joined(o.values, " ");
  const std::string column(kHelpColumn, ' ');
  // A long head gets its own line.
  head +=
      head.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : "\n" + column;
  const std::string help = Lines(o.help, column);
  // The first help line loses its column indent, because the head is already padded to that
  // column.
  return head + (help.empty() ? "\n" : help.substr(kHelpColumn));
}

}  // namespace

std::optional<std::string> ParseArguments(const CliCommand& command,
                                          const std::vector<std::string>& args, CliArguments& out) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-", anything not starting with '-' and every argument after "--" are operands.
    if (!options || arg.size() < 2 || arg[0] != '-') {
      out.operands.push_back(arg);
    } else if (arg == "--") {
      options = false;
    } else if (arg == "-h" || arg == "--help") {
      out.help = true;
      return std::nullopt;
    } else if (const CliOption* o = Find(command, arg)) {
      const size_t n = o->values.size();
      // Counts the arguments left: "-o" as the last argument gives "'-o' needs a value (OUT)".
      if (args.size() - i - 1 < n) {
        return Quoted(arg) + " needs " + (n == 1 ? "a value" : std::to_string(n) + " values") +
               " (" + Joined(o->values, " ") + ")";
      }
      // Values are taken as they come, even if they begin with '-', so "--tolerance -1" reaches
      // the value check.
      out.options.push_back({o->id, arg, {args.begin() + i + 1, args.begin() + i + 1 + n}});
      i += n;
    } else {
      return "unknown option " + Quoted(arg);
    }
  }
  return std::nullopt;
}

std::string UsageText(const CliCommand& command) {
  std::string s = "  quenlo-cli " + command.name + " " + command.synopsis + "\n";
  s += Lines(command.about, kIndent);
  for (const CliOption& o : command.options) s += OptionHelp(o);
  // Every command's help ends with the -h line.
  s += OptionHelp({-1, {"-h", "--help"}, {}, "this text; every argument after -- is a file"});
  return s + Lines(command.notes, kIndent);
}

int ShowHelp(const CliCommand& command) {
  std::fputs(("usage:\n" + UsageText(command)).c_str(), stdout);
  return 0;
}

int CommandFail(const CliCommand& command, int code, const std::string& message) {
  std::fprintf(stderr, "quenlo-cli %s: %s\n", command.name.c_str(), message.c_str());
  return code;
}

int ArgumentFail(const CliCommand& command, const std::string& message) {
  // Always code 2, with the command's synopsis added after the message.
  return CommandFail(command, 2,
                     message + "; usage: quenlo-cli " + command.name + " " + command.synopsis +
                         " (--help tells more)");
}

std::string BadValue(const std::string& option, const std::string& wants,
                     const std::string& value) {
  return Quoted(option) + " wants " + wants + ", not \"" + value + "\"";
}

namespace {

template <typename T>
bool WholeOf(const std::string& s, T& v) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

bool ParseOptionNumber(const std::string& s, double& v) {
  // from_chars accepts "inf" and "nan"; isfinite refuses them.
  return WholeOf(s, v) && std::isfinite(v);
}

bool ParseOptionNumber(const std::string& s, int& v) { return WholeOf(s, v); }

}  // namespace quenlo
