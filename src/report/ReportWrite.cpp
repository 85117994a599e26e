#include "report/ReportWrite.h"

#include <QFileInfo>
#include <QSaveFile>

#include "report/ReportHtml.h"
#include "report/ReportModel.h"
#include "report/ReportPdf.h"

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
  std::optional<std::string> failed;
  if (*format == ReportFormat::Pdf) {
    failed = WriteReportPdf(file, model, pictures, settings.paper, settings.lang);
  } else {
    const QByteArray html = ReportHtml(model, pictures, settings.lang);
    if (file.write(html) != html.size()) failed = file.errorString().toStdString();
  }
  if (failed) {
    file.cancelWriting();
    return name + ": " + *failed;
  }
  if (!file.commit()) return name + ": " + file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace quenlo
