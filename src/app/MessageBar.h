#pragma once

#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QToolButton>

namespace quenlo {

// The window's one place for trouble: a bar over the top of the drawing area
// listing each message once, one per line, until the user closes it. Loads
// and draws go on behind it, several failures never stack dialogs, and the
// view under it keeps its size.
class MessageBar : public QFrame {
  Q_OBJECT

 public:
  // Lies over area, a sibling in parent.
  MessageBar(QWidget* area, QWidget* parent);

  // Shows the bar with text added as its last line; a message already
  // listed is not repeated.
  void Add(const QString& line);
  // Empties and hides the bar (its close button).
  void Dismiss();
  // Across the top of the area, as tall as its lines; after the area moved.
  void Place();
  void Retranslate();
  const QStringList& Messages() const { return messages_; }

  QLabel* text;
  QToolButton* closeButton;

 private:
  QWidget* area_;
  QStringList messages_;
};

}  // namespace quenlo
