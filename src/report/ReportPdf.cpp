#include "report/ReportPdf.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "qt/FontMap.h"
#include "report/ReportLines.h"
#include "report/ReportModel.h"
#include "report/ReportPictures.h"

namespace quenlo {

namespace {

constexpr int kDeviceDpi = 300;
constexpr double kDevicePerMm = kDeviceDpi / 25.4;
constexpr double kGapMm = 3;
// Shares of the table's width: number, class, description, fields.
constexpr double kColumns[] = {0.07, 0.13, 0.45, 0.35};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A painter on the PDF whose callers think in mm.
class PdfPages {
 public:
  PdfPages(QPdfWriter& pdf, const ReportLayout& layout) : pdf_(pdf), l_(layout) {
    const QStringList families = MapFontFamily(u"ＭＳ ゴシック");
    body_.setFamilies(families);
    body_.setPointSizeF(layout.bodyPoints);
    title_ = body_;
    title_.setPointSizeF(layout.titlePoints);
    title_.setBold(true);
    bold_ = body_;
    bold_.setBold(true);
  }

  bool Begin() { return p_.begin(&pdf_); }
  bool End() {
    Footer();
    return p_.end();
  }
  bool NewPage() {
    Footer();
    ++page_;
    return pdf_.newPage();
  }

  const QFont& Body() const { return body_; }
  const QFont& Bold() const { return bold_; }
  const QFont& Title() const { return title_; }

  // Draws text wrapped into the box's width from its top; the mm it took.
  double Text(const QRectF& mm, const QString& text, const QFont& font) {
    const double height = Height(mm.width(), text, font);
    p_.setPen(Qt::black);
    p_.drawText(Device(mm), text, Wrapped());
    return height;
  }
  // The mm text would take wrapped into width mm.
  double Height(double width, const QString& text, const QFont& font) {
    p_.setFont(font);
    return p_.boundingRect(Device(QRectF(0, 0, width, 1e4)), text, Wrapped()).height() /
           kDevicePerMm;
  }
  // The image scaled into the box (kept in proportion, centred), framed.
  void Picture(const QRectF& mm, const QImage& image) {
    if (image.isNull()) return;
    QRectF target = Device(mm);
    const QSizeF fitted = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    p_.drawImage(target, image);
    p_.setPen(QPen(Qt::gray, 0));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(target);
  }
  void Rule(double y) {
    p_.setPen(QPen(Qt::gray, 0));
    p_.drawLine(Device(QRectF(l_.content.left(), y, l_.content.width(), 0)).topLeft(),
                Device(QRectF(l_.content.left(), y, l_.content.width(), 0)).topRight());
  }

 private:
  // Between words, and within one too long for the line (a path).
  static QTextOption Wrapped() {
    QTextOption o(Qt::AlignLeft | Qt::AlignTop);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
  }
  static QRectF Device(const QRectF& mm) {
    return {mm.x() * kDevicePerMm, mm.y() * kDevicePerMm, mm.width() * kDevicePerMm,
            mm.height() * kDevicePerMm};
  }
  void Footer() {
    p_.setFont(body_);
    p_.setPen(Qt::gray);
    p_.drawText(Device(l_.Footer()), Qt::AlignRight | Qt::AlignVCenter, QString::number(page_));
  }

  QPdfWriter& pdf_;
  const ReportLayout& l_;
  QPainter p_;
  QFont body_, bold_, title_;
  int page_ = 1;
};

// Page one: the figures, then the whole sheet below them.
void FirstPage(PdfPages& pages, const ReportLayout& l, const ReportModel& m,
               const ReportPictures& pictures, ReportLang lang) {
  const QRectF c = l.content;
  double y = c.top();
  y += pages.Text(QRectF(c.left(), y, c.width(), l.titleMm), Q(TextsOf(lang).title), pages.Title());
  for (const std::string& line : ReportFacts(m, lang)) {
    y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm), Q(line), pages.Body());
  }
  y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm),
                  Q(std::string(TextsOf(lang).counts) + ": " + CountsLine(m, lang)), pages.Bold());
  const QRectF sheet = l.Below(y + kGapMm);
  pages.Picture(sheet, pictures.Sheet(PicturePixels(sheet)));
}

void ChangePage(PdfPages& pages, const ReportLayout& l, const ReportChange& change,
                const ReportPictures& pictures, ReportLang lang) {
  const QRectF c = l.content;
  double y = c.top();
  y += pages.Text(QRectF(c.left(), y, c.width(), l.titleMm), Q(ChangeHeading(change, lang)),
                  pages.Title());
  y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm), Q(change.description), pages.Body());
  for (const std::string& line : FieldLines(change)) {
    y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm), Q(line), pages.Body());
  }
  const auto [left, right] = l.PairBelow(y + kGapMm);
  const ReportTexts& t = TextsOf(lang);
  const std::pair<QRectF, const char*> sides[] = {{left, t.oldDrawing}, {right, t.newDrawing}};
  for (int slot = 1; slot <= 2; ++slot) {
    const auto& [box, caption] = sides[slot - 1];
    const double h = pages.Text(box, Q(caption), pages.Bold());
    const QRectF crop = box.adjusted(0, h, 0, 0);
    pages.Picture(crop, pictures.Crop(change, slot, PicturePixels(crop)));
  }
}

// The cells of one row of the table.
std::vector<QString> RowCells(const ReportChange& c, ReportLang lang) {
  QString fields;
  for (const std::string& line : FieldLines(c)) {
    if (!fields.isEmpty()) fields += u'\n';
    fields += Q(line);
  }
  return {QString::number(c.id), Q(ClassLabel(lang, c.cls)), Q(c.description), fields};
}

// A row at y, or its height when draw is false.
double Row(PdfPages& pages, const ReportLayout& l, double y, const std::vector<QString>& cells,
           const QFont& font, bool draw) {
  double x = l.content.left(), height = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const double w = kColumns[i] * l.content.width();
    const QRectF cell(x, y, w - kGapMm, l.content.bottom() - y);
    height = std::max(height, draw ? pages.Text(cell, cells[i], font)
                                   : pages.Height(cell.width(), cells[i], font));
    x += w;
  }
  return height;
}

bool ChangeTable(PdfPages& pages, const ReportLayout& l, const ReportModel& m, ReportLang lang) {
  const ReportTexts& t = TextsOf(lang);
  const std::vector<QString> header = {Q(t.change), Q(t.changeClass), Q(t.description),
                                       Q(std::string(t.oldValue) + " \u2192 " + t.newValue)};
  const auto top = [&] {
    double y = l.content.top();
    y += pages.Text(QRectF(l.content.left(), y, l.content.width(), l.titleMm), Q(t.allChanges),
                    pages.Title());
    y += Row(pages, l, y, header, pages.Bold(), true);
    pages.Rule(y);
    return y;
  };
  double y = top();
  for (const ReportChange& c : m.changes) {
    const std::vector<QString> cells = RowCells(c, lang);
    const double h = Row(pages, l, y, cells, pages.Body(), false);
    // A row taller than a page is cut rather than pushed on forever.
    if (y + h > l.content.bottom() && y > l.content.top() + l.titleMm + 2 * l.lineMm) {
      if (!pages.NewPage()) return false;
      y = top();
    }
    y += Row(pages, l, y, cells, pages.Body(), true);
  }
  return true;
}

}  // namespace

std::optional<std::string> WriteReportPdf(QIODevice& out, const ReportModel& model,
                                          const ReportPictures& pictures, ReportPaper paper,
                                          ReportLang lang) {
  const ReportLayout l = LayoutOf(paper);
  QPdfWriter pdf(&out);
  pdf.setResolution(kDeviceDpi);
  pdf.setCreator(QStringLiteral("Quenlo"));
  pdf.setTitle(QString::fromStdString(TextsOf(lang).title));
  const QPageSize size(paper == ReportPaper::A3 ? QPageSize::A3 : QPageSize::A4);
  if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF()))) {
    return "the page size cannot be set";
  }
  PdfPages pages(pdf, l);
  if (!pages.Begin()) return "the PDF cannot be started";
  FirstPage(pages, l, model, pictures, lang);
  for (size_t i = 0; i < model.pagedChanges; ++i) {
    if (!pages.NewPage()) return "a page cannot be added";
    ChangePage(pages, l, model.changes[i], pictures, lang);
  }
  if (!model.changes.empty()) {
    if (!pages.NewPage() || !ChangeTable(pages, l, model, lang)) return "a page cannot be added";
  }
  if (!pages.End()) return "the PDF cannot be finished";
  return std::nullopt;
}

}  // namespace quenlo
