#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "render/ViewState.h"
#include "viewer/Highlight.h"

namespace quenlo {

struct TSlot;
class TSession;

// How one slot is shown: its single-colour override (none = the drawing's own
// pen colours) and the opacity of its layer.
struct SlotLook {
  std::optional<uint32_t> color;
  double opacity = 0.5;
  bool shown = true;  // false: the side is hidden, in either mode
};

// How a layer's draw ended.
struct LayerDrawReport {
  int64_t drawn = 0;       // entities drawn, at every level
  double painted = 0;      // pixels painted, as the paint bound counts them
  bool workCut = false;    // the draw reached its work bound; the rest is left out
  bool cancelled = false;  // *cancel turned true; the image is unfinished
};

// What one draw of a layer is asked for.
struct LayerRequest {
  TViewState view;
  std::optional<uint32_t> color;  // single-colour override; none = the drawing's own pens
  bool hairline = false;          // every stroke one pixel wide at any zoom
  // Highlight mode: each item in its class's colour (color is not used) on
  // white, whatever the drawing's background.
  std::shared_ptr<const THighlight> highlight{};
  THighlightColours highlightColours{};
};

// Renders one slot's strokes into a layer image of round(ScrW) x round(ScrH),
// transparent where nothing is drawn, through the request's view: a TGraph
// on a QtCanvas with the slot's own attribute set and text variables, then
// PaintDrawing when the slot holds anything of the JWW type. The layers of both
// slots lie on one white paper, so neither veils the other.
QImage RenderLayer(const TSlot& slot, const LayerRequest& request,
                   LayerDrawReport* report = nullptr, const std::atomic<bool>* cancel = nullptr);
inline QImage RenderLayer(const TSlot& slot, const TViewState& view,
                          const std::optional<uint32_t>& color, LayerDrawReport* report = nullptr,
                          const std::atomic<bool>* cancel = nullptr) {
  return RenderLayer(slot, LayerRequest{view, color}, report, cancel);
}

// The same draw straight onto a painter begun on any device (a PDF or SVG
// writer) whose units are the view's pixels.
LayerDrawReport PaintSlot(QPainter& p, const TSlot& slot, const LayerRequest& request);

// Both slots' layers through the same view, each on its own thread.
struct RenderedLayers {
  std::array<QImage, 2> image;
  std::array<LayerDrawReport, 2> report;
};
RenderedLayers RenderLayers(const TSession& session, const std::optional<uint32_t>& color1,
                            const std::optional<uint32_t>& color2);

// Where an image drawn through view drawnFor lies in view now (pixels of
// the image to pixels of the area): how the last image of a layer is shown,
// moved and scaled, while its redraw for a new view is pending.
QTransform LayerPlacement(const TViewState& drawnFor, const TViewState& now);

// One layer as the window stacks it on the paper under area: its image
// (placed by place, a move and a scale) at the layer's opacity. The window's
// layer widgets and ComposeLayers both paint through this, so the CLI's PNG
// is what the window shows.
void PaintLayer(QPainter& p, const QRect& area, const QImage& layer, double opacity,
                const QTransform& place = QTransform());

// Layer 1 and then layer 2, each with its opacity, on white paper: a stroke
// of one layer alone shows at that layer's opacity, whichever it is.
QImage ComposeLayers(const QImage& layer1, double opacity1, const QImage& layer2, double opacity2);

// Highlight mode's two layers in one painter, on the paper under area: both
// at full strength, the darker of the two where they meet, so an item both
// drawings have shows in grey and an item of one side alone in exactly that
// side's colour.
// Composition modes do not cross widgets: the window paints this through
// one widget (layer 1's) with the other hidden.
void PaintHighlight(QPainter& p, const QRect& area, const QImage& layer1, const QImage& layer2,
                    const QTransform& place1 = QTransform(),
                    const QTransform& place2 = QTransform());
QImage ComposeHighlight(const QImage& layer1, const QImage& layer2);

}  // namespace quenlo
