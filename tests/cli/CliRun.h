#pragma once

// Runs the real quenlo-cli through the shell and collects what it printed.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace quenlo::test {

// s in single quotes for the shell.
inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct CliRun {
  int code = -1;                   // exit status, -1 when it did not exit normally
  std::vector<std::string> lines;  // stdout
  std::string err;
};

// quenlo-cli with `args`; its stderr passes through `errFile`. `shell` runs
// first in the same shell (limits, variables: "ulimit -f 64; TMPDIR=x").
inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                     const std::string& shell = "") {
  std::string cmd = shell.empty() ? std::string() : shell + " ";
  cmd += ShellQuote(QUENLO_CLI);
  // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) about the
  // temporary of `" " + ShellQuote(a)` where there is nothing to warn about.
  for (const std::string& a : args) {
    cmd += ' ';
    cmd += ShellQuote(a);
  }
  cmd += " 2>";
  cmd += ShellQuote(errFile.string());
  CliRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  r.err = ReadFileText(errFile);
  return r;
}

// A test with a throw-away folder for the drawings it hands quenlo-cli.
class CliFolderTest : public ::testing::Test {
 protected:
  explicit CliFolderTest(const std::string& prefix) : temp_(prefix), dir_(temp_.path()) {}

  // Writes the bytes into the folder; returns the file's path.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path p = dir_ / name;
    WriteFileBytes(p, bytes);
    return p.string();
  }
  CliRun Cli(const std::vector<std::string>& args) { return RunCli(args, dir_ / "stderr.txt"); }

  TempFolder temp_;
  const std::filesystem::path dir_;
};

}  // namespace quenlo::test
