/*
 * Words the lines that the PDF and HTML writers both print: the facts about the two drawings and
 * the comparison, the counts line, a change's heading and its field lines. Every label comes from
 * TextsOf(lang), so one model gives the same words in either format.
 */
#include "report/ReportLines.h"

#include <algorithm>

#include "compare/ChangeText.h"

namespace quenlo {

std::vector<std::string> ReportFacts(const ReportModel& m, ReportLang lang) {
  const ReportTexts& t = TextsOf(lang);
  std::vector<std::string> lines;
  const char* sides[] = {t.oldDrawing, t.newDrawing};
  // drawings[0] is OLD and drawings[1] is NEW, matching sides.
  for (size_t i = 0; i < m.drawings.size(); ++i) {
    const ReportDrawing& d = m.drawings[i];
    std::string line = std::string(sides[i]) + ": " + d.name;
    if (!d.date.empty()) line += "   " + std::string(t.modifiedAt) + " " + d.date;
    if (d.partial) line += "   (" + std::string(t.partial) + ")";
    lines.push_back(std::move(line));
  }
  // The tolerance line is always printed; the offset, bound and no-change lines only when they
  // apply.
  lines.push_back(std::string(t.tolerance) + ": " + MillimetreText(m.tolerance));
  if (m.offset) {
    lines.push_back(std::string(t.offset) + " (" + FormatNumber(m.dx) + ", " + FormatNumber(m.dy) +
                    ")");
  }
  if (!m.boundNote.empty()) lines.push_back(std::string(t.bound) + " " + m.boundNote);
  // Same() holds only when there are no changes, no offset and no bound note.
  if (m.Same()) lines.push_back(t.noChanges);
  if (m.LeftOut() > 0) {
    // With 30 changes and 20 paged, the arguments are 21 (one past the paged count) and 30 (the
    // total).
    lines.push_back(LeftOutText(lang, m.pagedChanges + 1, m.changes.size()));
  }
  return lines;
}

std::string CountsLine(const ReportModel& m, ReportLang lang) {
  std::string line;
  for (const ReportCount& c : m.counts) {
    // The middle dot goes only between entries, never before the first.
    if (!line.empty()) line += " \u00b7 ";
    line += CountLabel(lang, c.key) + " " + std::to_string(c.items);
  }
  return line;
}

std::string ChangeHeading(const ReportChange& c, ReportLang lang) {
  return std::string(TextsOf(lang).change) + " " + std::to_string(c.id) + ": " +
         ClassLabel(lang, c.cls);
}

std::vector<std::string> FieldLines(const ReportChange& c) {
  std::vector<std::string> lines;
  // At most kFieldsShown (8) lines are printed. With 11 fields, 8 lines are printed and then "…
  // +3".
  const size_t shown = std::min(c.fields.size(), kFieldsShown);
  for (size_t i = 0; i < shown; ++i) {
    const ReportField& f = c.fields[i];
    std::string line = f.field + ": " + f.oldValue + " \u2192 " + f.newValue;
    // The count is added only when several items share this exact field change.
    if (f.items > 1) line += " (" + std::to_string(f.items) + ")";
    lines.push_back(std::move(line));
  }
  if (c.fields.size() > shown) {
    lines.push_back("\u2026 +" + std::to_string(c.fields.size() - shown));
  }
  return lines;
}

}  // namespace quenlo
