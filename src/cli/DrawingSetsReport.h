#pragma once

// quenlo-cli report DIR_OLD DIR_NEW: one report of two revisions of a
// drawing set.

#include <string>

#include "cli/DrawingSetsRun.h"
#include "report/ReportWrite.h"

namespace quenlo {

struct SetReportRequest {
  SetRunOptions run;  // the folders, pairing, threads and progress
  ReportSettings settings;
  std::string output;  // .pdf or .html
};

// Pairs and compares the sets as diff does (progress alike), then writes one
// report: a contents page with a line per drawing (status, changes, the page
// its section starts on), then each changed drawing's report. --max-pages
// counts change pages across the whole report. Exit codes as diff's on the
// same folders; 2 as well when the report cannot be written.
int DrawingSetsReport(const SetReportRequest& request);

}  // namespace quenlo
