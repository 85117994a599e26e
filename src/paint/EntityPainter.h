#pragma once

// The renderers of a drawing's entities: one per kind, each drawing an
// entity of the main list (TDrawTransform::Identity) or of a block
// definition (through a block tree node's transform) on a TGraph. The
// painter reads the document (layer groups, bound images) and never
// changes it; the pens, the view and the text state are the TGraph's
// context's.

#include <memory>
#include <string>

#include "jww/jwwtype.h"
#include "paint/DrawTransform.h"

namespace quenlo {

class TGraph;
struct TJwwData;

class TEntityPainter {
 public:
  // Display mode and whether auxiliary entities show come from g's
  // attribute set as it is now.
  TEntityPainter(TGraph& g, const TJwwData& doc);
  // Auxiliary entities (kAuxiliaryPen) are left out.
  bool HidesAux() const { return hideAux_; }

  void DrawLine(const TEntJwwLine& e, const TDrawTransform& at) const;
  // Circles, arcs, ellipses and elliptic arcs.
  void DrawArc(const TEntJwwEnko& e, const TDrawTransform& at) const;
  // A point, plain or marker.
  void DrawPoint(const TEntJwwTen& e, const TDrawTransform& at) const;
  // A filled quadrilateral, or a filled arc, ring or disc.
  void DrawSolid(const TEntJwwSolid& e, const TDrawTransform& at) const;
  // The image a text places ("^@BM..."); in line mode its frame. Any other
  // text draws nothing here.
  void DrawImage(const TEntJwwMoji& e, const TDrawTransform& at) const;
  // A text, unless it places an image.
  void DrawText(const TEntJwwMoji& e, const TDrawTransform& at) const;
  // Extension lines and end points (when stored), dimension line, value.
  void DrawDimension(const TEntJwwSunpo& e, const TDrawTransform& at) const;

 private:
  // The pen of a line or arc; in display mode every entity starts its dash
  // afresh.
  void StrokePen(const TEntJwwAttr& a) const;
  void StrokeSegment(const TEntJwwAttr& a, const TGraph_Point& p1, const TGraph_Point& p2) const;
  void TextPen(const TEntJwwMoji& e) const;
  // The text scale e's variables show under at: its own group's with the
  // own-scale rule, else the insert's as the walk set it.
  void SetTextScale(const TEntJwwMoji& e, const TDrawTransform& at) const;
  // A dimension's value recomputed for a block that changes the length it
  // measures, in place of the stored text e.
  void DrawDimensionValue(const std::u16string& value, const TEntJwwMoji& e,
                          const TDrawTransform& at) const;
  // Hidden as auxiliary while auxiliary entities do not show.
  bool HiddenAux(const TEntJwwLine& l) const;
  bool HiddenAux(const TEntJwwAttr& a) const;

  TGraph& g_;
  const TJwwData& doc_;
  bool dispMode_;
  bool hideAux_;
  // Image texts read so far in this draw (PaintImage.cpp).
  struct PlacedImages;
  mutable std::shared_ptr<PlacedImages> images_;
};

}  // namespace quenlo
