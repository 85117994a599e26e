#pragma once

// The report as a PDF: page one with the whole sheet and the figures, a page
// per change with OLD and NEW side by side, then the table of all changes.
// Text stays text (searchable), in an embedded Japanese font.

#include <QIODevice>
#include <optional>
#include <string>

#include "report/ReportLayout.h"
#include "report/ReportTexts.h"

namespace quenlo {

struct ReportModel;
class ReportPictures;

// Writes the PDF to out; why not, when it could not be written.
std::optional<std::string> WriteReportPdf(QIODevice& out, const ReportModel& model,
                                          const ReportPictures& pictures, ReportPaper paper,
                                          ReportLang lang);

}  // namespace quenlo
