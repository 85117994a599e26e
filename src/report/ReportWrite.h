#pragma once

// Writes a change report file, PDF or HTML by its name, whole or not at all.

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

#include "report/ReportLayout.h"
#include "report/ReportPictures.h"
#include "report/ReportTexts.h"

namespace quenlo {

struct ReportModel;

enum class ReportFormat : uint8_t { Pdf, Html };

// By the name's last extension in any letter case: .pdf, .html or .htm.
std::optional<ReportFormat> ReportFormatOf(const QString& path);

struct ReportSettings {
  ReportPaper paper = ReportPaper::A3;
  ReportLang lang = ReportLang::En;
  ReportView view = ReportView::Highlight;  // what page one shows under the outlines
};

// Changes that get a page of their own unless asked otherwise.
inline constexpr size_t kDefaultReportPages = 200;

// Writes model's report to path through a temporary file in the same folder
// renamed over it: a failure leaves no new file and an old one whole. One
// line (UTF-8) saying why, when it could not be written.
std::optional<std::string> WriteReport(const ReportModel& model, const ReportPictures& pictures,
                                       const ReportSettings& settings, const QString& path);

}  // namespace quenlo
