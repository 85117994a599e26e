#pragma once

// The lines both report formats print, worded once.

#include <string>
#include <vector>

#include "report/ReportModel.h"
#include "report/ReportTexts.h"

namespace quenlo {

// "OLD: plan-a.jww   modified 2026-12-13 18:20", then NEW's, the
// tolerance, the offset and what went wrong while reading or comparing.
std::vector<std::string> ReportFacts(const ReportModel& m, ReportLang lang);

// "unchanged 6 · removed 1 · added 2 ..." in diff's order.
std::string CountsLine(const ReportModel& m, ReportLang lang);

// "Change 3: removed".
std::string ChangeHeading(const ReportChange& c, ReportLang lang);

// "text: 事務室 → 会議室 (2)" for each field shown, and "… +5" for the rest.
std::vector<std::string> FieldLines(const ReportChange& c);

}  // namespace quenlo
