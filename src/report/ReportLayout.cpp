/*
 * Turns a paper choice into page geometry in mm. LayoutOf fixes the landscape sheet size, the
 * margins, a footer strip and the font sizes, with line heights derived from those sizes. Below,
 * PairBelow and Footer cut boxes out of the content area for the writers, and PicturePixels
 * converts a box in mm to the pixel size of an image at kPictureDpi.
 */
#include "report/ReportLayout.h"

#include <algorithm>
#include <cmath>

namespace quenlo {

namespace {

constexpr double kMarginMm = 12;
constexpr double kFooterMm = 6;
constexpr double kGutterMm = 6;
// One point is 25.4/72 ≈ 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kLineSpacing = 1.45;
// Enough for hairlines of a drawing to survive printing, few enough pixels
// that a page of two crops stays a few hundred kB.
constexpr double kPictureDpi = 150;

}  // namespace

ReportLayout LayoutOf(ReportPaper paper) {
  ReportLayout l;
  const bool a3 = paper == ReportPaper::A3;
  // Always landscape: A3 is 420 × 297 mm, anything else is treated as A4 at 297 × 210 mm.
  l.paper = a3 ? QSizeF(420, 297) : QSizeF(297, 210);
  // For A4 the content box starts at (12, 12) and is 273 mm wide and 210 − 24 − 6 = 180 mm tall.
  l.content = QRectF(kMarginMm, kMarginMm, l.paper.width() - 2 * kMarginMm,
                     l.paper.height() - 2 * kMarginMm - kFooterMm);
  l.bodyPoints = a3 ? 10 : 8;
  l.titlePoints = a3 ? 18 : 14;
  // An A4 body line is 8 × 0.3528 × 1.45 ≈ 4.09 mm tall.
  l.lineMm = l.bodyPoints * kMmPerPoint * kLineSpacing;
  l.titleMm = l.titlePoints * kMmPerPoint * kLineSpacing;
  return l;
}

QRectF ReportLayout::Below(double y) const {
  // The height is clamped at zero once y passes the bottom, so the box never has a negative size.
  return QRectF(content.left(), y, content.width(), std::max(0.0, content.bottom() - y));
}

std::pair<QRectF, QRectF> ReportLayout::PairBelow(double y) const {
  const QRectF all = Below(y);
  // On A4 each box is (273 − 6) / 2 = 133.5 mm wide. The right box is aligned to the right edge,
  // so the gutter sits between the two.
  const double w = (all.width() - kGutterMm) / 2;
  return {QRectF(all.left(), all.top(), w, all.height()),
          QRectF(all.right() - w, all.top(), w, all.height())};
}

QRectF ReportLayout::Footer() const {
  // The footer starts at the content bottom and reaches half a margin into the bottom margin: on
  // A4 from 192 to 204 mm.
  return QRectF(content.left(), content.bottom(), content.width(), kFooterMm + kMarginMm / 2);
}

QSize PicturePixels(const QRectF& mm) {
  const auto px = [](double v) {
    // A 133.5 mm box needs 133.5 / 25.4 × 150 ≈ 788 px. Each side is at least 1 px, so the image
    // is never empty.
    return std::max(1, static_cast<int>(std::lround(v / 25.4 * kPictureDpi)));
  };
  return {px(mm.width()), px(mm.height())};
}

}  // namespace quenlo
