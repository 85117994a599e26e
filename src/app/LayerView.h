#pragma once

#include <QImage>
#include <QWidget>

namespace quenlo {

// One layer of the drawing area: an opaque image drawn at the top-left with
// the layer's opacity. Where the image does not reach, the layer is white.
// The bottom layer also lays the white backdrop under itself.
class LayerView : public QWidget {
  Q_OBJECT

 public:
  LayerView(bool backdrop, QWidget* parent = nullptr);

  QImage image;  // none until the first drawing
  double opacity = 0.5;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool backdrop_;
};

}  // namespace quenlo
