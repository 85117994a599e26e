/*
 * A frame that collects distinct message lines in a word-wrapped label, lies over the top of a
 * given area widget, and empties and hides itself on its close button. Add appends a line, shows
 * the bar, then places it. Place does nothing while the bar is hidden; otherwise it sizes the bar
 * to the area's width and to the height the wrapped text needs, at most the area's height.
 */
#include "app/MessageBar.h"

#include <QHBoxLayout>
#include <QStyle>
#include <algorithm>

namespace quenlo {

MessageBar::MessageBar(QWidget* area, QWidget* parent) : QFrame(parent), area_(area) {
  setObjectName(QStringLiteral("MessageBar"));
  setFrameShape(QFrame::StyledPanel);
  // A warning's colours, readable in light and dark themes alike.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xCE));
  p.setColor(QPalette::WindowText, QColor(0x32, 0x31, 0x30));
  setPalette(p);

  auto* icon = new QLabel(this);
  const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
  icon->setAlignment(Qt::AlignTop);
  text = new QLabel(this);
  text->setObjectName(QStringLiteral("MessageText"));
  // Plain text, so a message holding markup is shown as written.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);  // paths can be copied
  closeButton = new QToolButton(this);
  closeButton->setObjectName(QStringLiteral("MessageClose"));
  closeButton->setAutoRaise(true);
  closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  connect(closeButton, &QToolButton::clicked, this, &MessageBar::Dismiss);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 4, 4);
  row->addWidget(icon);
  row->addWidget(text, 1);
  row->addWidget(closeButton, 0, Qt::AlignTop);
  // Gives the close button its tip in the installed language.
  Retranslate();
  // Starts hidden until the first Add.
  hide();
}

void MessageBar::Retranslate() { closeButton->setToolTip(tr("Close these messages")); }

void MessageBar::Add(const QString& line) {
  // Repeats are found by exact text; a repeat still shows and places the bar again.
  if (!messages_.contains(line)) messages_ << line;
  text->setText(messages_.join(QLatin1Char('\n')));
  show();
  Place();
}

void MessageBar::Dismiss() {
  messages_.clear();
  text->clear();
  hide();
}

void MessageBar::Place() {
  if (isHidden()) return;
  const QRect a = area_->geometry();
  const int h = std::min(
      heightForWidth(a.width()) > 0 ? heightForWidth(a.width()) : sizeHint().height(), a.height());
  setGeometry(a.x(), a.y(), a.width(), h);
  raise();
}

}  // namespace quenlo
