#pragma once

// A written report read as a reader would: the PDF's text through
// pdftotext, the HTML's text with its tags taken out.

#include <stdio.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "cli/CliRun.h"
#include "support/TestFiles.h"

namespace quenlo::test {

inline bool HaveTool(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

// Runs of white space as one space: a wrapped line reads as one. (By hand:
// std::regex recurses per character and overflows on a page of base64.)
inline std::string Flatten(const std::string& text) {
  // pdftotext gives the ideographic space (U+3000) as an ASCII one.
  std::string s = text;
  for (size_t at = s.find("\xE3\x80\x80"); at != std::string::npos;
       at = s.find("\xE3\x80\x80", at)) {
    s.replace(at, 3, " ");
  }
  std::string out;
  for (char c : s) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (!space) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

// The HTML with each tag a space.
inline std::string WithoutTags(const std::string& html) {
  std::string out;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') {
      inTag = false;
      out += ' ';
    }
  }
  return out;
}

inline void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// The words a reader of the file sees.
inline std::string ReportText(const std::filesystem::path& file) {
  if (file.extension() == ".pdf") {
    return Flatten(CommandOutput("pdftotext -enc UTF-8 " + ShellQuote(file.string()) + " -"));
  }
  std::string text = WithoutTags(ReadFileText(file));
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, c] : entities) ReplaceAll(text, entity, c);
  return Flatten(text);
}

}  // namespace quenlo::test
