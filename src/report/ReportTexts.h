#pragma once

// The words of a change report in Japanese and English (UTF-8).

#include <cstddef>
#include <string>

#include "compare/Compare.h"

namespace quenlo {

enum class ReportLang : uint8_t { Ja, En };

struct ReportTexts {
  const char* title;        // "Change report"
  const char* oldDrawing;   // "OLD"
  const char* newDrawing;   // "NEW"
  const char* modifiedAt;   // "modified"
  const char* tolerance;    // "tolerance"
  const char* offset;       // "NEW is offset by"
  const char* counts;       // "Items per class"
  const char* change;       // "Change"
  const char* changeClass;  // "Class"
  const char* description;  // "Description"
  const char* field;        // "Field"
  const char* oldValue;     // "Old"
  const char* newValue;     // "New"
  const char* allChanges;   // "All changes"
  const char* noChanges;    // "No differences."
  const char* partial;      // "reading stopped early; compared as far as it was read"
  const char* bound;        // "The comparison stopped at a bound:"
  const char* page;         // "Page"
  const char* setTitle;     // "Drawing set report"
  const char* drawing;      // "Drawing"
  const char* status;       // "Status"
  const char* total;        // "Total"
};

const ReportTexts& TextsOf(ReportLang lang);

// A class of items as the figures name it; key is diff's JSON name.
std::string CountLabel(ReportLang lang, const char* key);

// A change's class in words.
std::string ClassLabel(ReportLang lang, TChangeClass cls);

// "Changes 201 to 350 have no page of their own; the table lists them."
std::string LeftOutText(ReportLang lang, size_t firstLeftOut, size_t last);

// A drawing's status in a set: key is diff's word ("same", "changed",
// "added", "removed", "error").
std::string SetStatusLabel(ReportLang lang, const char* key);

// "12 changes of these drawings have no page of their own (--max-pages 40);
// each drawing's table lists them."
std::string SetLeftOutText(ReportLang lang, size_t leftOut, size_t maxPages);

// What a comparison that stopped at a bound compared, one line; empty when
// it reached none. English is the comparison's own note.
std::string BoundText(ReportLang lang, const TCompareResult& result);

// A length in drawing mm: "0.01 mm".
std::string MillimetreText(double v);

// Japanese when the locale (LC_ALL, else LC_MESSAGES, else LANG) starts with
// "ja", English otherwise.
ReportLang ReportLangFromEnvironment();

}  // namespace quenlo
