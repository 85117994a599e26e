/*
 * Table tests for HelpOrVersion and ParseCommandLine. Each case is built by Args and checked in a
 * loop under SCOPED_TRACE, so a failure names its arguments. The tests cover help and version
 * found in any position before "--", words after "--" taken as drawings, and refusals whose
 * message must contain a stated reason.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <variant>

namespace quenlo {
namespace {

// Puts "quenlo" first, as the program name, so each case lists only the words a user types.
QStringList Args(std::initializer_list<const char*> words) {
  QStringList out{QStringLiteral("quenlo")};
  for (const char* w : words) out << QString::fromUtf8(w);
  return out;
}

TEST(CommandLine, HelpAndVersionAnswerBeforeAnyDrawing) {
  const struct {
    QStringList args;
    const char* starts;  // nullptr: neither is asked for
  } cases[] = {
      {Args({"--help"}), "Usage: quenlo"},
      {Args({"a.jww", "-h"}), "Usage: quenlo"},
      {Args({"--version"}), "quenlo "},
      {Args({"-v", "a.jww"}), "quenlo "},
      {Args({"a.jww", "b.jww"}), nullptr},
      {Args({"--", "--help"}), nullptr},  // a drawing named --help
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const auto text = HelpOrVersion(c.args);
    // If presence does not match, the case stops here and its text is never read.
    ASSERT_EQ(text.has_value(), c.starts != nullptr);
    if (text) {
      // Only the prefix is checked, so the rest of the help or version text can change freely.
      EXPECT_TRUE(text->startsWith(QString::fromUtf8(c.starts))) << text->toStdString();
    }
  }
}

TEST(CommandLine, DrawingsAndOptions) {
  const struct {
    QStringList args;
    bool timing;
    QStringList drawings;
  } cases[] = {
      {Args({}), false, {}},
      {Args({"old.jww", "new.jww"}), false, {"old.jww", "new.jww"}},
      {Args({"--timing", "old.jww"}), true, {"old.jww"}},
      {Args({"old.jww", "--timing", "new.jww"}), true, {"old.jww", "new.jww"}},
      {Args({"--", "-old.jww", "--timing"}), false, {"-old.jww", "--timing"}},
      {Args({"/dev/null", "new.jww"}), false, {"/dev/null", "new.jww"}},
      {Args({"-"}), false, {"-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const auto parsed = ParseCommandLine(c.args);
    // get_if returns null when the parse gave an error string; the assertion then prints that
    // string.
    const CommandLine* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << std::get<QString>(parsed).toStdString();
    EXPECT_EQ(line->timing, c.timing);
    EXPECT_EQ(line->drawings, c.drawings);
  }
}

TEST(CommandLine, WhatMakesNoSenseIsRefusedWithItsReason) {
  const struct {
    QStringList args;
    const char* says;
  } cases[] = {
      {Args({"--colour", "a.jww"}), "unknown option --colour"},
      {Args({"-x"}), "unknown option -x"},
      {Args({"a.jww", "b.jww", "c.jww"}), "at most two drawings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const auto parsed = ParseCommandLine(c.args);
    const QString* error = std::get_if<QString>(&parsed);
    ASSERT_NE(error, nullptr);
    // A substring check, so the wording around the reason may change without breaking the test.
    EXPECT_TRUE(error->contains(QString::fromUtf8(c.says))) << error->toStdString();
  }
}

}  // namespace
}  // namespace quenlo
