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

std::optional<std::string> WriteReport(const ReportModel& model, const ReportPictures& pictures,
                                       const ReportSettings& settings, const QString& path) {
  const std::string name = path.toStdString();
  const std::optional<ReportFormat> format = ReportFormatOf(path);
  if (!format) return name + ": the name must end in .pdf or .html";
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return name + ": " + file.errorString().toStdString();
  // Made in memory, then written and checked: the PDF writer takes a short
  // write (a full disk, a file-size limit) for success.
  QByteArray bytes;
  std::optional<std::string> failed;
  if (*format == ReportFormat::Pdf) {
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return name + ": " + buffer.errorString().toStdString();
    failed = WriteReportPdf(buffer, model, pictures, settings.paper, settings.lang);
  } else {
    bytes = ReportHtml(model, pictures, settings.lang);
  }
  if (!failed && file.write(bytes) != bytes.size()) failed = file.errorString().toStdString();
  if (failed) {
    file.cancelWriting();
    return name + ": " + *failed;
  }
  if (!file.commit()) return name + ": " + file.errorString().toStdString();
  return std::nullopt;
}

std::array<ReportDrawing, 2> SessionDrawings(const TSession& session) {
  std::array<ReportDrawing, 2> drawings;
  for (int slot = 1; slot <= 2; ++slot) {
    ReportDrawing& d = drawings[TSession::Index(slot)];
    d.name = StrToPathBytes(session.Slot(slot).TextVars.CurFileName);
    if (!d.name.empty()) d.date = FileDateText(d.name);
  }
  return drawings;
}

std::optional<std::string> WriteComparisonReport(const TSession& session,
                                                 std::shared_ptr<const TCompareResult> result,
                                                 std::array<ReportDrawing, 2> drawings,
                                                 const ReportSettings& settings,
                                                 const QString& path) {
  const ReportModel model = BuildReportModel(*result, std::move(drawings), settings.maxPages);
  const ReportPictures pictures(session, std::move(result), settings.view);
  return WriteReport(model, pictures, settings, path);
}

}  // namespace quenlo
