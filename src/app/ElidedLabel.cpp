/*
 * Keeps the whole text apart from what the label shows, and cuts it again to the contents width
 * whenever the text or the size changes.
 */
#include "app/ElidedLabel.h"

namespace quenlo {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // An ignored width lets layouts shrink the label below its text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
  full_ = text;
  Elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  setText(fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace quenlo
