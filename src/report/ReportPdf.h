#pragma once

// The report as a PDF: page one with the whole sheet and the figures, a page
// per change with OLD and NEW side by side, then the table of all changes.
// A set of drawings makes one book: a contents page, then such a section
// per drawing. Text stays text (searchable), in an embedded Japanese font.

#include <QIODevice>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/ReportLayout.h"
#include "report/ReportTexts.h"

namespace quenlo {

struct ReportModel;
class ReportPictures;

// Told the number of each page as it is begun.
using ReportPageProgress = std::function<void(int page)>;

struct ReportContentsRow {
  std::string name, status, counts;
  int page = 0;  // where its section starts; 0: it has none
};

// A contents page: a title, lines under it, a table of rows (carried over
// to more pages when long), lines after it.
struct ReportContents {
  std::string title;
  std::vector<std::string> before;
  std::vector<std::string> header;  // drawing, status, changes, page
  std::vector<ReportContentsRow> rows;
  std::vector<std::string> after;
};

// A PDF written page after page; each part starts on a page of its own.
class ReportPdfBook {
 public:
  ReportPdfBook(QIODevice& out, ReportPaper paper, ReportLang lang,
                ReportPageProgress progress = {});
  ~ReportPdfBook();
  ReportPdfBook(const ReportPdfBook&) = delete;
  ReportPdfBook& operator=(const ReportPdfBook&) = delete;

  // Why the PDF cannot be started, if it cannot.
  std::optional<std::string> Begin(const std::string& title);
  bool Contents(const ReportContents& contents);
  // A drawing's report; without pictures it only takes its pages (to count
  // them). A heading names the drawing on its page one.
  bool Section(const ReportModel& model, const ReportPictures* pictures,
               const std::string& heading);
  // The page being written, from 1.
  int Page() const;
  std::optional<std::string> Finish();

 private:
  bool NextPage();

  struct Pages;
  ReportPageProgress progress_;
  std::unique_ptr<Pages> p_;
  ReportPaper paper_;
  ReportLang lang_;
};

// Writes the PDF to out; why not, when it could not be written.
std::optional<std::string> WriteReportPdf(QIODevice& out, const ReportModel& model,
                                          const ReportPictures& pictures, ReportPaper paper,
                                          ReportLang lang, ReportPageProgress progress = {});

// The pages model's report takes (its pictures aside, they change no page).
int ReportPdfPageCount(const ReportModel& model, ReportPaper paper, ReportLang lang);

}  // namespace quenlo
