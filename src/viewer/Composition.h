#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <optional>

namespace quenlo {

class TJwwData;

// How one slot is shown: its single-colour override (none = the drawing's own
// pen colours) and the opacity of its layer.
struct SlotLook {
  std::optional<uint32_t> color;
  double opacity = 0.5;
};

// Renders one slot into an opaque layer image of round(ScrW) x round(ScrH)
// through the current view window: a TGraph on a QtCanvas, cleared with the
// background colour, then GLDrawALL when the slot holds anything and JwType
// is 3. Leaves GGra pointing at nothing when it returns.
QImage RenderLayer(const TJwwData& doc, const std::optional<uint32_t>& color, int JwType);

// One layer as the window stacks it: the layer's area, white where its image
// does not reach, then its image, both at the layer's opacity. The window's
// layer widgets and ComposeLayers both paint through this, so the CLI's PNG
// is what the window shows.
void PaintLayer(QPainter& p, const QRect& area, const QImage& layer, double opacity);

// Layer 2 over layer 1, each with its opacity, over an opaque white backdrop.
QImage ComposeLayers(const QImage& layer1, double opacity1, const QImage& layer2, double opacity2);

}  // namespace quenlo
