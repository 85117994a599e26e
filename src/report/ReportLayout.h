#pragma once

// Where things stand on a page of the printed report, in mm from the top
// left of a landscape sheet.

#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <utility>

namespace quenlo {

enum class ReportPaper : uint8_t { A4, A3 };

struct ReportLayout {
  QSizeF paper;    // landscape
  QRectF content;  // inside the margins, above the footer
  double bodyPoints = 0, titlePoints = 0;
  double lineMm = 0;   // one line of body text
  double titleMm = 0;  // one line of a title

  // The box from height y of the content down to its bottom.
  QRectF Below(double y) const;
  // Two equal boxes side by side from y down, with a gutter between.
  std::pair<QRectF, QRectF> PairBelow(double y) const;
  // Where the page number goes.
  QRectF Footer() const;
};

ReportLayout LayoutOf(ReportPaper paper);

// Pixels an image needs to print sharply in a box of that many mm.
QSize PicturePixels(const QRectF& mm);

}  // namespace quenlo
