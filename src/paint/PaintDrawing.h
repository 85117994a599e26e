#pragma once

namespace quenlo {

class TDrawIndex;
class TGraph;
struct TJwwData;
struct LoadedDrawing;

// The whole of doc through gra (its context holds view, pens and text
// state): images, solids, lines, arcs, points, texts, dimensions, then the
// contents of every block tree node. Every entity drawn, at every level,
// counts against the context's work bound; past it, or once the draw is
// cancelled, the rest is left out and the context says so. With an index
// of doc, a view showing part of the drawing walks only what may reach it.
void PaintDrawing(const TJwwData& doc, TGraph& gra, const TDrawIndex* index = nullptr);
// A loaded drawing, through its own index.
void PaintDrawing(const LoadedDrawing& drawing, TGraph& gra);

}  // namespace quenlo
