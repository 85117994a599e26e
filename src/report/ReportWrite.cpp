/*
 * Chooses PDF or HTML from the file name, builds the whole document in memory and only then writes
 * it through QSaveFile, which commits by renaming over the target. WriteComparisonReport is the
 * usual entry: it builds the model and the pictures from a session's comparison and hands them to
 * WriteReport. Every failure, whether of the name, of making the document or of the disk, comes
 * back as a ReportError with the path.
 */
#include "report/ReportWrite.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

#include "common/PathText.h"
#include "report/ReportHtml.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"
#include "viewer/Session.h"

namespace quenlo {

std::optional<ReportFormat> ReportFormatOf(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == u"pdf") return ReportFormat::Pdf;
  if (ext == u"html" || ext == u"htm") return ReportFormat::Html;
  return std::nullopt;
}

std::string ReportError::English() const {
  const std::string name = path.toStdString();
  // A bad name has no detail, so its line names the accepted extensions instead.
  if (failure == ReportFailure::BadName) return name + ": the name must end in .pdf or .html";
  return name + ": " + detail;
}

std::optional<ReportError> SaveReportFile(
    const QString& path, const std::function<std::optional<std::string>(QByteArray&)>& make) {
  QSaveFile file(path);
  const auto notWritten = [&] {
    return ReportError{ReportFailure::NotWritten, path, file.errorString().toStdString()};
  };
  if (!file.open(QIODevice::WriteOnly)) return notWritten();
  // Made in memory, then written and checked: the PDF writer takes a short
  // write (a full disk, a file-size limit) for success.
  QByteArray bytes;
  if (std::optional<std::string> failed = make(bytes)) {
    file.cancelWriting();
    return ReportError{ReportFailure::NotMade, path, *failed};
  }
  if (file.write(bytes) != bytes.size()) {
    // The error is built before cancelWriting so that it carries the failed write's reason.
    const ReportError error = notWritten();
    file.cancelWriting();
    return error;
  }
  // Only this step replaces path; a failed commit is reported with the device's reason.
  if (!file.commit()) return notWritten();
  return std::nullopt;
}

std::optional<ReportError> WriteReport(const ReportModel& model, const ReportPictures& pictures,
                                       const ReportSettings& settings, const QString& path) {
  const std::optional<ReportFormat> format = ReportFormatOf(path);
  if (!format) return ReportError{ReportFailure::BadName, path, {}};
  // HTML is made straight into bytes and cannot fail here; PDF is written through a QBuffer over
  // the same bytes, so the writer's output lands where SaveReportFile writes from.
  return SaveReportFile(path, [&](QByteArray& bytes) -> std::optional<std::string> {
    if (*format == ReportFormat::Html) {
      bytes = ReportHtml(model, pictures, settings.lang);
      return std::nullopt;
    }
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return buffer.errorString().toStdString();
    ReportPageProgress progress;
    if (settings.progress) {
      // The page count is computed only when a progress callback is set; the lambda keeps settings
      // by reference, which holds because the lambda is used only within this call.
      const int pages = ReportPdfPageCount(model, settings.paper, settings.lang);
      progress = [&settings, pages](int page) { settings.progress(page, pages); };
    }
    return WriteReportPdf(buffer, model, pictures, settings.paper, settings.lang, progress);
  });
}

std::array<ReportDrawing, 2> SessionDrawings(const TSession& session) {
  std::array<ReportDrawing, 2> drawings;
  for (int slot = 1; slot <= 2; ++slot) {
    ReportDrawing& d = drawings[TSession::Index(slot)];
    d.name = StrToPathBytes(session.Slot(slot).TextVars.CurFileName);
    // A slot with no file name gets no date lookup, so its date stays default.
    if (!d.name.empty()) d.date = FileDateText(d.name);
  }
  return drawings;
}

std::optional<ReportError> WriteComparisonReport(const TSession& session,
                                                 std::shared_ptr<const TCompareResult> result,
                                                 std::array<ReportDrawing, 2> drawings,
                                                 const ReportSettings& settings,
                                                 const QString& path) {
  // The model reads *result before result is moved into the pictures; swapping these two
  // statements would dereference a moved-from pointer.
  const ReportModel model =
      BuildReportModel(*result, std::move(drawings), settings.maxPages, settings.lang);
  const ReportPictures pictures(session, std::move(result), settings.view);
  return WriteReport(model, pictures, settings, path);
}

}  // namespace quenlo
