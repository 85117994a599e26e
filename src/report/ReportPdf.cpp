/*
 * Writes the report to a PDF by painting on a QPdfWriter at 300 device dots per inch. PdfPages
 * wraps the painter: callers give boxes in mm, it converts them to device units, counts pages,
 * stamps the page number as each page is left and reports progress. FirstPage, ChangePage and
 * Table lay content out from the top, each adding the height drawn to a running y. ReportPdfBook
 * owns the writer; callers call Begin, then Contents or Section as often as needed, then Finish.
 * ReportPdfPageCount runs the same layout into a scratch buffer without pictures to learn the page
 * count.
 */
#include "report/ReportPdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "qt/FontMap.h"
#include "report/ReportLines.h"
#include "report/ReportModel.h"
#include "report/ReportPictures.h"

namespace quenlo {

namespace {

// At 300 dpi one mm is 300 / 25.4 ≈ 11.81 device units.
constexpr int kDeviceDpi = 300;
constexpr double kDevicePerMm = kDeviceDpi / 25.4;
constexpr double kGapMm = 3;
// Shares of the table's width: number, class, description, fields.
const std::vector<double> kChangeColumns = {0.07, 0.13, 0.45, 0.35};
// The contents: drawing, status, changes, page.
const std::vector<double> kContentsColumns = {0.3, 0.1, 0.52, 0.08};

// Model strings are UTF-8, which fromStdString expects.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A painter on the PDF whose callers think in mm.
class PdfPages {
 public:
  PdfPages(QPdfWriter& pdf, const ReportLayout& layout, const ReportPageProgress& progress)
      : pdf_(pdf), l_(layout), progress_(progress) {
    // Body, bold and title share the families MapFontFamily gives for that name. Title and bold
    // are copies of body with only size or weight changed.
    const QStringList families = MapFontFamily(u"ＭＳ ゴシック");
    body_.setFamilies(families);
    body_.setPointSizeF(layout.bodyPoints);
    title_ = body_;
    title_.setPointSizeF(layout.titlePoints);
    title_.setBold(true);
    bold_ = body_;
    bold_.setBold(true);
  }

  // Must succeed before anything is drawn.
  bool Begin() { return p_.begin(&pdf_); }
  bool End() {
    // The footer of the last page is drawn before the painter closes.
    Footer();
    return p_.end();
  }
  bool NewPage() {
    // The footer is stamped first, so it carries the number of the page being left; only then does
    // page_ grow and progress hear the new number.
    Footer();
    ++page_;
    if (progress_) progress_(page_);
    return pdf_.newPage();
  }
  int Page() const { return page_; }

  const QFont& Body() const { return body_; }
  const QFont& Bold() const { return bold_; }
  const QFont& Title() const { return title_; }

  // Draws text wrapped into the box's width from its top; the mm it took.
  double Text(const QRectF& mm, const QString& text, const QFont& font) {
    // Measuring also sets the font used for drawing. The height returned is that of the wrapped
    // text, not of the box, so callers advance y by what was actually drawn.
    const double height = Height(mm.width(), text, font);
    p_.setPen(Qt::black);
    p_.drawText(Device(mm), text, Wrapped());
    return height;
  }
  // The mm text would take wrapped into width mm.
  double Height(double width, const QString& text, const QFont& font) {
    p_.setFont(font);
    // The box is 10,000 mm tall, so only the width limits the layout. The bounding height comes
    // back in device units and is divided back to mm.
    return p_.boundingRect(Device(QRectF(0, 0, width, 1e4)), text, Wrapped()).height() /
           kDevicePerMm;
  }
  // The image scaled into the box (kept in proportion, centred), framed;
  // none while only counting pages.
  void Picture(const QRectF& mm, const ReportPictures* pictures,
               const std::function<QImage(const ReportPictures&, QSize)>& draw) {
    // With no pictures, which is the case when only counting pages, nothing is drawn, but the
    // callers' layout is unchanged.
    if (pictures == nullptr) return;
    // The image is requested at the pixel size the box needs at kPictureDpi.
    const QImage image = draw(*pictures, PicturePixels(mm));
    if (image.isNull()) return;
    QRectF target = Device(mm);
    const QSizeF fitted = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    // An 800 × 600 image in a 1000 × 1000 target scales to 1000 × 750 and is centred with 125
    // units above and below.
    target = QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    p_.drawImage(target, image);
    // A pen of width 0 draws the thinnest line the device can.
    p_.setPen(QPen(Qt::gray, 0));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(target);
  }
  void Rule(double y) {
    p_.setPen(QPen(Qt::gray, 0));
    // Both end points come from the same zero-height box across the content width at y.
    p_.drawLine(Device(QRectF(l_.content.left(), y, l_.content.width(), 0)).topLeft(),
                Device(QRectF(l_.content.left(), y, l_.content.width(), 0)).topRight());
  }

 private:
  // Between words, and within one too long for the line (a path).
  static QTextOption Wrapped() {
    QTextOption o(Qt::AlignLeft | Qt::AlignTop);
    // A word is broken inside only when it alone is wider than the line, as a long path can be.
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
    // Right-aligned in the footer box, using page_ as it stands before any increment.
    p_.drawText(Device(l_.Footer()), Qt::AlignRight | Qt::AlignVCenter, QString::number(page_));
  }

  QPdfWriter& pdf_;
  // Held by reference: the layout and progress live in ReportPdfBook and its Pages, which outlive
  // this object.
  const ReportLayout& l_;
  QPainter p_;
  const ReportPageProgress& progress_;
  QFont body_, bold_, title_;
  // Starts at 1, the page QPdfWriter opens on Begin.
  int page_ = 1;
};

// Page one: the figures, then the whole sheet below them. A heading names
// the drawing among others.
void FirstPage(PdfPages& pages, const ReportLayout& l, const ReportModel& m,
               const ReportPictures* pictures, ReportLang lang, const std::string& heading) {
  const QRectF c = l.content;
  // y runs down the content in mm; each Text call adds the height it drew.
  double y = c.top();
  const std::string title =
      heading.empty() ? TextsOf(lang).title : std::string(TextsOf(lang).title) + ": " + heading;
  y += pages.Text(QRectF(c.left(), y, c.width(), l.titleMm), Q(title), pages.Title());
  for (const std::string& line : ReportFacts(m, lang)) {
    y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm), Q(line), pages.Body());
  }
  y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm),
                  Q(std::string(TextsOf(lang).counts) + ": " + CountsLine(m, lang)), pages.Bold());
  // The sheet takes all the space left below the facts, after a 3 mm gap.
  const QRectF sheet = l.Below(y + kGapMm);
  pages.Picture(sheet, pictures, [](const ReportPictures& p, QSize px) { return p.Sheet(px); });
}

void ChangePage(PdfPages& pages, const ReportLayout& l, const ReportChange& change,
                const ReportPictures* pictures, ReportLang lang) {
  const QRectF c = l.content;
  double y = c.top();
  y += pages.Text(QRectF(c.left(), y, c.width(), l.titleMm), Q(ChangeHeading(change, lang)),
                  pages.Title());
  y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm), Q(change.description), pages.Body());
  for (const std::string& line : FieldLines(change)) {
    y += pages.Text(QRectF(c.left(), y, c.width(), l.lineMm), Q(line), pages.Body());
  }
  // The two boxes split whatever height the heading, description and fields leave.
  const auto [left, right] = l.PairBelow(y + kGapMm);
  const ReportTexts& t = TextsOf(lang);
  const std::pair<QRectF, const char*> sides[] = {{left, t.oldDrawing}, {right, t.newDrawing}};
  for (int slot = 1; slot <= 2; ++slot) {
    const auto& [box, caption] = sides[slot - 1];
    const double h = pages.Text(box, Q(caption), pages.Bold());
    // The crop sits under its caption, shortened by the caption's drawn height.
    const QRectF crop = box.adjusted(0, h, 0, 0);
    pages.Picture(crop, pictures, [&change, slot](const ReportPictures& p, QSize px) {
      return p.Crop(change, slot, px);
    });
  }
}

// The cells of one row of the table.
std::vector<QString> RowCells(const ReportChange& c, ReportLang lang) {
  QString fields;
  for (const std::string& line : FieldLines(c)) {
    // The fields go into one cell, a line each, wrapped like any other text.
    if (!fields.isEmpty()) fields += u'\n';
    fields += Q(line);
  }
  return {QString::number(c.id), Q(ClassLabel(lang, c.cls)), Q(c.description), fields};
}

// A row at y, or its height when draw is false.
double Row(PdfPages& pages, const ReportLayout& l, const std::vector<double>& columns, double y,
           const std::vector<QString>& cells, const QFont& font, bool draw) {
  double x = l.content.left(), height = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    // On A4 the description column is 0.45 × 273 = 122.85 mm wide; its text box is 3 mm narrower,
    // leaving a gap before the next column.
    const double w = columns[i] * l.content.width();
    // Each cell may run down to the content bottom; the row's height is that of its tallest cell.
    const QRectF cell(x, y, w - kGapMm, l.content.bottom() - y);
    height = std::max(height, draw ? pages.Text(cell, cells[i], font)
                                   : pages.Height(cell.width(), cells[i], font));
    x += w;
  }
  return height;
}

// Lines of text under a table's title on its first page, and after its rows.
struct TableNotes {
  std::vector<QString> before, after;
};

// Rows under a title and a header row, carried over to new pages as they
// fill.
bool Table(PdfPages& pages, const ReportLayout& l, const std::vector<double>& columns,
           const QString& title, const std::vector<QString>& header,
           const std::vector<std::vector<QString>>& rows, const TableNotes& notes = {}) {
  // notes.before is printed only under the title on the table's first page.
  bool first = true;
  const auto top = [&] {
    double y = l.content.top();
    y += pages.Text(QRectF(l.content.left(), y, l.content.width(), l.titleMm), title,
                    pages.Title());
    for (const QString& line : first ? notes.before : std::vector<QString>{}) {
      y += pages.Text(QRectF(l.content.left(), y, l.content.width(), l.lineMm), line,
                      pages.Body());
    }
    first = false;
    // The header row is repeated on every page of the table, with a rule under it.
    y += Row(pages, l, columns, y, header, pages.Bold(), true);
    pages.Rule(y);
    return y;
  };
  double y = top();
  const auto fits = [&](double h) {
    // A row taller than a page is cut rather than pushed on forever.
    return y + h <= l.content.bottom() || y <= l.content.top() + l.titleMm + 2 * l.lineMm;
  };
  for (const std::vector<QString>& cells : rows) {
    // The row is measured without drawing; when it does not fit, a new page is started with the
    // title and header repeated, and the row is then drawn there.
    if (!fits(Row(pages, l, columns, y, cells, pages.Body(), false))) {
      if (!pages.NewPage()) return false;
      y = top();
    }
    y += Row(pages, l, columns, y, cells, pages.Body(), true);
  }
  for (const QString& line : notes.after) {
    const QRectF box(l.content.left(), y + kGapMm, l.content.width(), l.lineMm);
    // The check counts the gap that goes above each note. A note that does not fit moves to a new
    // page, which gets no title or header.
    if (!fits(pages.Height(box.width(), line, pages.Body()) + kGapMm)) {
      if (!pages.NewPage()) return false;
      y = l.content.top();
    }
    y += kGapMm + pages.Text(QRectF(l.content.left(), y + kGapMm, l.content.width(), l.lineMm),
                             line, pages.Body());
  }
  return true;
}

bool ChangeTable(PdfPages& pages, const ReportLayout& l, const ReportModel& m, ReportLang lang) {
  const ReportTexts& t = TextsOf(lang);
  // The last column's heading joins the old and new labels with an arrow, as FieldLines joins the
  // values.
  const std::vector<QString> header = {Q(t.change), Q(t.changeClass), Q(t.description),
                                       Q(std::string(t.oldValue) + " \u2192 " + t.newValue)};
  std::vector<std::vector<QString>> rows;
  rows.reserve(m.changes.size());
  for (const ReportChange& c : m.changes) rows.push_back(RowCells(c, lang));
  return Table(pages, l, kChangeColumns, Q(t.allChanges), header, rows);
}

}  // namespace

struct ReportPdfBook::Pages {
  // Members are built in declaration order, so layout exists before pages takes a reference to it,
  // and pdf before pages paints on it.
  Pages(QIODevice& out, ReportPaper paper, const ReportPageProgress& progress)
      : layout(LayoutOf(paper)), pdf(&out), pages(pdf, layout, progress) {}
  ReportLayout layout;
  QPdfWriter pdf;
  PdfPages pages;
  // Starts false, so the first part uses the page Begin opened instead of adding a blank one.
  bool begun = false;  // the first page holds something
};

ReportPdfBook::ReportPdfBook(QIODevice& out, ReportPaper paper, ReportLang lang,
                             ReportPageProgress progress)
    : progress_(std::move(progress)),
      p_(std::make_unique<Pages>(out, paper, progress_)),
      paper_(paper),
      lang_(lang) {}

ReportPdfBook::~ReportPdfBook() = default;

std::optional<std::string> ReportPdfBook::Begin(const std::string& title) {
  QPdfWriter& pdf = p_->pdf;
  // The resolution is set before painting begins. The layout has zero margins because ReportLayout
  // places everything itself in mm from the sheet's edge.
  pdf.setResolution(kDeviceDpi);
  pdf.setCreator(QStringLiteral("Quenlo"));
  pdf.setTitle(Q(title));
  const QPageSize size(paper_ == ReportPaper::A3 ? QPageSize::A3 : QPageSize::A4);
  if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Landscape, QMarginsF()))) {
    return "the page size cannot be set";
  }
  if (!p_->pages.Begin()) return "the PDF cannot be started";
  // Page 1 is reported here; NewPage reports only the pages that follow.
  if (progress_) progress_(1);
  return std::nullopt;
}

bool ReportPdfBook::NextPage() {
  // Each part after the first starts on a fresh page; the first uses the one already open.
  if (!p_->begun) {
    p_->begun = true;
    return true;
  }
  return p_->pages.NewPage();
}

int ReportPdfBook::Page() const { return p_->pages.Page(); }

bool ReportPdfBook::Contents(const ReportContents& c) {
  if (!NextPage()) return false;
  const auto texts = [](const std::vector<std::string>& lines) {
    std::vector<QString> q;
    for (const std::string& line : lines) q.push_back(Q(line));
    return q;
  };
  std::vector<std::vector<QString>> rows;
  for (const ReportContentsRow& r : c.rows) {
    rows.push_back(
        {Q(r.name), Q(r.status), Q(r.counts), r.page > 0 ? QString::number(r.page) : QString()});
  }
  return Table(p_->pages, p_->layout, kContentsColumns, Q(c.title), texts(c.header), rows,
               {texts(c.before), texts(c.after)});
}

bool ReportPdfBook::Section(const ReportModel& model, const ReportPictures* pictures,
                            const std::string& heading) {
  PdfPages& pages = p_->pages;
  const ReportLayout& l = p_->layout;
  if (!NextPage()) return false;
  FirstPage(pages, l, model, pictures, lang_, heading);
  // After page one, each paged change gets a page of its own, in order.
  for (size_t i = 0; i < model.pagedChanges; ++i) {
    if (!pages.NewPage()) return false;
    ChangePage(pages, l, model.changes[i], pictures, lang_);
  }
  // The table of all changes starts on a new page and is left out when there are no changes.
  return model.changes.empty() || (pages.NewPage() && ChangeTable(pages, l, model, lang_));
}

std::optional<std::string> ReportPdfBook::Finish() {
  if (!p_->pages.End()) return "the PDF cannot be finished";
  return std::nullopt;
}

int ReportPdfPageCount(const ReportModel& model, ReportPaper paper, ReportLang lang) {
  QBuffer scratch;
  if (!scratch.open(QIODevice::WriteOnly)) return 0;
  ReportPdfBook book(scratch, paper, lang);
  // Begin returns a message only on failure, so a value here means it failed. Drawing without
  // pictures and without progress gives the same pages as the real run.
  if (book.Begin(TextsOf(lang).title) || !book.Section(model, nullptr, {})) return 0;
  // Pages are numbered from 1, so the last page's number is the count. Two paged changes and a
  // one-page table give 1 + 2 + 1 = 4.
  const int pages = book.Page();
  // Finish's result is ignored here, because the count is already known.
  book.Finish();
  return pages;
}


std::optional<std::string> WriteReportPdf(QIODevice& out, const ReportModel& model,
                                          const ReportPictures& pictures, ReportPaper paper,
                                          ReportLang lang, ReportPageProgress progress) {
  ReportPdfBook book(out, paper, lang, std::move(progress));
  if (auto error = book.Begin(TextsOf(lang).title)) return error;
  // A failed Section is reported with a fixed message; errors from Begin and Finish are passed on
  // as they are.
  if (!book.Section(model, &pictures, {})) return "a page cannot be added";
  return book.Finish();
}

}  // namespace quenlo
