#pragma once

// What a change report tells, as plain data built from a comparison: the two
// drawings, the figures per class, and each change with its fields old ->
// new. Writers lay it out; nothing here knows of pages or Qt.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/DrawBox.h"
#include "compare/Compare.h"
#include "report/ReportTexts.h"

namespace quenlo {

struct ReportDrawing {
  std::string name;      // as the user named it (UTF-8)
  std::string date;      // its last change, "2026-12-13 18:20" local time; empty when unknown
  bool partial = false;  // reading stopped early: compared as far as it was read
};

// Items of one class, named as diff's JSON names it ("unchanged", "removed" ...).
struct ReportCount {
  const char* key = "";
  size_t items = 0;
};

// Items of a change whose field went the same way are told once.
struct ReportField {
  std::string field;  // "text", "layer", "pen_colour" ...
  std::string oldValue, newValue;
  size_t items = 1;
};

// A change page and the HTML tell this many fields of a change; the rest
// are counted.
inline constexpr size_t kFieldsShown = 8;

struct ReportChange {
  int id = 0;
  TChangeClass cls = TChangeClass::Removed;
  std::string description;
  TDrawBox box;  // where to look, both sides of a move included
  std::vector<ReportField> fields;
};

struct ReportModel {
  std::array<ReportDrawing, 2> drawings;  // OLD, NEW
  double tolerance = 0;
  bool offset = false;
  double dx = 0, dy = 0;
  std::vector<ReportCount> counts;  // diff's classes, in diff's order
  std::vector<ReportChange> changes;
  size_t pagedChanges = 0;  // the first this many changes get a page of their own
  std::string boundNote;    // the comparison stopped at a bound: what it compared

  bool Same() const { return changes.empty() && !offset && boundNote.empty(); }
  size_t LeftOut() const { return changes.size() - pagedChanges; }
};

// The report of result in lang; at most maxPages changes get a page.
ReportModel BuildReportModel(const TCompareResult& result, std::array<ReportDrawing, 2> drawings,
                             size_t maxPages, ReportLang lang);

// The figures as diff prints them: the first six always, the rarer classes
// only when a drawing has them.
std::vector<ReportCount> ReportCounts(const TCompareSummary& s);

// A file's last change as "YYYY-MM-DD HH:MM" local time; empty when it
// cannot be read.
std::string FileDateText(const std::string& path);

}  // namespace quenlo
