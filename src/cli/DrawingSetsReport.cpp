/*
 * Writes one PDF or HTML report for two folders of drawings. DrawingSetsReport runs the set
 * comparison with results kept, and collect turns each outcome into a SetEntry. For a changed
 * drawing, collect also counts its share of the change pages and its section's pages. The contents
 * are laid out once to learn their length. Each section's first page is then placed after them,
 * and the contents are rebuilt with those numbers. Writing reloads and recompares each changed
 * drawing through SectionSource, one section at a time, so one drawing pair is held at once.
 */
#include "cli/DrawingSetsReport.h"

#include <QBuffer>
#include <QFile>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cli/GuiApplication.h"
#include "cli/ReportCommand.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "viewer/Session.h"

namespace quenlo {

namespace {

namespace fs = std::filesystem;

struct SetEntry {
  SetDrawing drawing;
  SetStatus status = SetStatus::Error;
  std::string detail;
  size_t pagedChanges = 0;  // of the change pages the whole report may have
  int pages = 0;            // its section's; 0: it has none
  // The page its section starts on, 0 when it has none; filled in once the contents' length is
  // known.
  int firstPage = 0;
};

// The message goes to standard error under the report command's name; the exit is always 2.
int Fail(const std::string& message) {
  std::fprintf(stderr, "quenlo-cli report: %s\n", message.c_str());
  return 2;
}

// A changed drawing loaded, compared and ready to be drawn: what its
// section is made of.
class SectionSource {
 public:
  // Slot 1 holds OLD and slot 2 NEW, read from the run's two folders by the entry's names.
  SectionSource(const SetReportRequest& r, const SetEntry& e) : session_(1600, 1000) {
    const std::string files[] = {(fs::path(r.run.dirs[0]) / e.drawing.oldName).string(),
                                 (fs::path(r.run.dirs[1]) / e.drawing.newName).string()};
    for (int slot = 1; slot <= 2; ++slot) {
      bool partial = false;
      // A partial read fails the section too; when the loader gave no reason, a generic one naming
      // the file is used.
      if (!LoadReportDrawing(session_, slot, files[slot - 1], partial, why_) || partial) {
        if (why_.empty()) why_ = files[slot - 1] + ": reading stopped early";
        // Returning here leaves model_ and pictures_ unset, so callers check Why() before using
        // them.
        return;
      }
    }
    auto result = std::make_shared<const TCompareResult>(
        CompareDrawings(session_.Slot(1).Doc, session_.Slot(2).Doc, r.run.compare));
    std::array<ReportDrawing, 2> drawings = SessionDrawings(session_);
    // Sections name each drawing by its full path rather than by its label.
    for (size_t i = 0; i < 2; ++i) drawings[i].name = files[i];
    model_ = BuildReportModel(*result, std::move(drawings), e.pagedChanges, r.settings.lang);
    pictures_.emplace(session_, std::move(result), r.settings.view);
  }

  // Why it could not be made; empty when it was.
  const std::string& Why() const { return why_; }
  const ReportModel& Model() const { return model_; }
  const ReportPictures& Pictures() const { return *pictures_; }

 private:
  TSession session_;
  std::string why_;
  ReportModel model_;
  std::optional<ReportPictures> pictures_;
};

// The set diff's total line, its words in lang.
std::string TotalText(ReportLang lang, const SetTotals& totals) {
  // English uses the set diff's own total line; other languages build it from the report texts
  // with full-width separators.
  if (lang == ReportLang::En) return totals.Line();
  std::string text = std::string(TextsOf(lang).drawing) + " " + std::to_string(totals.drawings);
  for (SetStatus s : {SetStatus::Same, SetStatus::Changed, SetStatus::Added, SetStatus::Removed,
                      SetStatus::Error}) {
    text += (s == SetStatus::Same ? "：" : "・") + SetStatusLabel(lang, SetStatusName(s)) + " " +
            std::to_string(totals.Of(s));
  }
  return text;
}

ReportContents ContentsOf(const SetReportRequest& r, const std::vector<SetEntry>& entries,
                          const SetTotals& totals, size_t leftOut) {
  const ReportLang lang = r.settings.lang;
  const ReportTexts& t = TextsOf(lang);
  ReportContents c;
  c.title = t.setTitle;
  c.before = {std::string(t.oldDrawing) + ": " + r.run.dirs[0],
              std::string(t.newDrawing) + ": " + r.run.dirs[1],
              std::string(t.tolerance) + ": " + MillimetreText(r.run.compare.tolerance)};
  c.header = {t.drawing, t.status, t.change, t.page};
  for (const SetEntry& e : entries) {
    c.rows.push_back({e.drawing.Label(), SetStatusLabel(lang, SetStatusName(e.status)), e.detail,
                      e.firstPage});
  }
  c.after = {std::string(t.total) + ": " + TotalText(lang, totals)};
  // A note is added only when the page budget left some changes out.
  if (leftOut > 0) c.after.push_back(SetLeftOutText(lang, leftOut, r.settings.maxPages));
  return c;
}

// The pages the contents take, numbers of pages included.
int ContentsPages(const SetReportRequest& r, ReportContents contents) {
  // Rows with a page are measured with a five-digit number so real numbers need no more room; rows
  // without one stay 0.
  for (ReportContentsRow& row : contents.rows) row.page = row.page > 0 ? 99999 : 0;
  QBuffer scratch;
  // When the measurement cannot run, the contents count as one page.
  if (!scratch.open(QIODevice::WriteOnly)) return 1;
  ReportPdfBook book(scratch, r.settings.paper, r.settings.lang);
  if (book.Begin({}) || !book.Contents(contents)) return 1;
  const int pages = book.Page();
  book.Finish();
  return pages;
}

std::optional<std::string> WritePdf(const SetReportRequest& r, const std::vector<SetEntry>& entries,
                                    const ReportContents& contents, int pages, QByteArray& bytes) {
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return buffer.errorString().toStdString();
  ReportPageProgress progress;
  // Each page is reported against the whole report's page count, contents included.
  if (r.settings.progress) progress = [&r, pages](int page) { r.settings.progress(page, pages); };
  ReportPdfBook book(buffer, r.settings.paper, r.settings.lang, progress);
  if (auto error = book.Begin(contents.title)) return error;
  if (!book.Contents(contents)) return "a page cannot be added";
  for (const SetEntry& e : entries) {
    if (e.pages == 0) continue;
    // Built, written and destroyed within one iteration, so each drawing pair is loaded only while
    // its section is written.
    const SectionSource source(r, e);
    if (!source.Why().empty()) return source.Why();
    if (!book.Section(source.Model(), &source.Pictures(), e.drawing.Label())) {
      return "a page cannot be added";
    }
  }
  return book.Finish();
}

std::optional<std::string> WriteHtml(const SetReportRequest& r,
                                     const std::vector<SetEntry>& entries,
                                     const ReportContents& contents, QByteArray& bytes) {
  std::string body = "<h1>" + HtmlEscape(contents.title) + "</h1>\n";
  for (const std::string& line : contents.before) body += "<p>" + HtmlEscape(line) + "</p>\n";
  body += "<table><tr>";
  // The last header column, the page, is left out: in HTML the drawing's name links to its section
  // instead.
  for (size_t i = 0; i + 1 < contents.header.size(); ++i) {
    body += "<th>" + HtmlEscape(contents.header[i]) + "</th>";
  }
  body += "</tr>\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    const ReportContentsRow& row = contents.rows[i];
    const std::string name = HtmlEscape(row.name);
    body += "<tr><td>" +
            (entries[i].pages > 0 ? "<a href=\"#drawing-" + std::to_string(i + 1) + "\">" + name +
                                        "</a>"
                                  : name) +
            "</td><td>" + HtmlEscape(row.status) + "</td><td>" + HtmlEscape(row.counts) +
            "</td></tr>\n";
  }
  body += "</table>\n";
  for (const std::string& line : contents.after) body += "<p>" + HtmlEscape(line) + "</p>\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].pages == 0) continue;
    const SectionSource source(r, entries[i]);
    if (!source.Why().empty()) return source.Why();
    body += "<section>" +
            ReportHtmlSection(source.Model(), source.Pictures(), r.settings.lang,
                              "drawing-" + std::to_string(i + 1), entries[i].drawing.Label()) +
            "</section>\n";
  }
  bytes = QByteArray::fromStdString(ReportHtmlPage(contents.title, body, r.settings.lang));
  return std::nullopt;
}

}  // namespace

int DrawingSetsReport(const SetReportRequest& r) {
  const QString path = QFile::decodeName(r.output.c_str());
  const std::optional<ReportFormat> format = ReportFormatOf(path);
  if (!format) return Fail("the report's name must end in .pdf or .html: " + r.output);
  // Held in app, so the GUI application lives for the whole report.
  const auto app = EnsureGuiApplication("report");
  SetRunOptions run = r.run;
  run.command = "report";
  // keepResults makes each outcome carry its comparison, so collect can size the changed drawings'
  // sections.
  run.keepResults = true;
  std::vector<SetEntry> entries;
  // budget starts at maxPages and shrinks as each changed drawing, in list order, takes its pages
  // of changes; leftOut counts the changes beyond it.
  size_t budget = r.settings.maxPages, leftOut = 0;
  // Each changed drawing's share of the change pages, and its section's
  // pages, as the outcomes come in order: the contents needs them first.
  auto collect = [&](const SetDrawing& d, const SetOutcome& o) {
    SetEntry e{d, o.status, o.detail};
    if (o.status == SetStatus::Changed && o.result) {
      // No drawings are given: this model serves only to count paged changes and section pages.
      const ReportModel m = BuildReportModel(*o.result, {}, budget, r.settings.lang);
      e.pagedChanges = m.pagedChanges;
      budget -= m.pagedChanges;
      leftOut += m.LeftOut();
      e.pages = ReportPdfPageCount(m, r.settings.paper, r.settings.lang);
    }
    entries.push_back(std::move(e));
  };
  std::string why;
  const std::optional<SetTotals> totals = RunDrawingSets(run, collect, why);
  if (!totals) return Fail(why);
  ReportContents contents = ContentsOf(r, entries, *totals, leftOut);
  int page = ContentsPages(r, contents);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].pages == 0) continue;
    // With contents of 2 pages, a first section of 3 pages starts on page 3 and the next one on
    // page 6.
    entries[i].firstPage = contents.rows[i].page = page + 1;
    page += entries[i].pages;
  }
  // Rebuilt so each row carries its section's first page.
  contents = ContentsOf(r, entries, *totals, leftOut);
  if (auto error = SaveReportFile(path, [&](QByteArray& bytes) {
        return *format == ReportFormat::Pdf ? WritePdf(r, entries, contents, page, bytes)
                                            : WriteHtml(r, entries, contents, bytes);
      })) {
    return Fail(error->English());
  }
  // Once the report is written, the exit code comes from the comparison totals.
  return totals->ExitCode();
}

}  // namespace quenlo
