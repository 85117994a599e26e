#pragma once

// Writes a change report file, PDF or HTML by its name, whole or not at all.

#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "compare/Compare.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"
#include "report/ReportPictures.h"
#include "report/ReportTexts.h"

namespace quenlo {

class TSession;

enum class ReportFormat : uint8_t { Pdf, Html };

// By the name's last extension in any letter case: .pdf, .html or .htm.
std::optional<ReportFormat> ReportFormatOf(const QString& path);

// Changes that get a page of their own unless asked otherwise.
inline constexpr size_t kDefaultReportPages = 200;

struct ReportSettings {
  ReportPaper paper = ReportPaper::A3;
  ReportLang lang = ReportLang::En;
  ReportView view = ReportView::Highlight;  // what page one shows under the outlines
  size_t maxPages = kDefaultReportPages;    // changes with a page of their own
  // Told each page of a PDF as it is begun, with the pages it will have.
  std::function<void(int page, int pages)> progress{};
};

// Why a report file was not written.
enum class ReportFailure : uint8_t {
  BadName,     // the name ends in none of .pdf, .html, .htm
  NotMade,     // the document could not be made; detail says why
  NotWritten,  // the file could not be written; detail is the system's reason
};

struct ReportError {
  ReportFailure failure;
  QString path;
  std::string detail;  // UTF-8, English or the system's words
  // One line in English: quenlo-cli's message.
  std::string English() const;
};

// Writes what make makes to path through a temporary file in the same
// folder renamed over it: a failure (make's, one line, or the disk's)
// leaves no new file and an old one whole.
std::optional<ReportError> SaveReportFile(
    const QString& path, const std::function<std::optional<std::string>(QByteArray&)>& make);

// Writes model's report to path through a temporary file in the same folder
// renamed over it: a failure leaves no new file and an old one whole.
std::optional<ReportError> WriteReport(const ReportModel& model, const ReportPictures& pictures,
                                       const ReportSettings& settings, const QString& path);

// The drawings of the session's slots: their file names and dates.
std::array<ReportDrawing, 2> SessionDrawings(const TSession& session);

// The report of result, the comparison of the session's slots, written to
// path as WriteReport does.
std::optional<ReportError> WriteComparisonReport(const TSession& session,
                                                 std::shared_ptr<const TCompareResult> result,
                                                 std::array<ReportDrawing, 2> drawings,
                                                 const ReportSettings& settings,
                                                 const QString& path);

}  // namespace quenlo
