#pragma once

#include <QImage>
#include <QTransform>
#include <QWidget>
#include <functional>

namespace quenlo {

// One layer of the drawing area: the strokes of one slot, placed where the
// view now shows what it was drawn for, with the layer's opacity. The bottom
// layer also lays the white paper under both.
class LayerView : public QWidget {
  Q_OBJECT

 public:
  LayerView(bool backdrop, QWidget* parent = nullptr);

  QImage image;      // none until the first drawing
  QTransform place;  // image pixels to widget pixels
  double opacity = 0.5;
  bool shown = true;  // false: the layer is left out (one side shown, blinking)

  // Highlight mode: the bottom layer paints its image and the top one's
  // (other) together, meeting by the darker pixel, and the top layer
  // (quiet) paints nothing of its own.
  const LayerView* other = nullptr;
  bool quiet = false;
  std::function<void(QPainter&)> over;  // painted last, above the images

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool backdrop_;
};

}  // namespace quenlo
