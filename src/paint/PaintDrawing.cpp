#include "paint/PaintDrawing.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "attributes/UnitGraAtt.h"
#include "jww/DrawIndex.h"
#include "jww/EntityBox.h"
#include "jww/EntityColours.h"
#include "jww/EntityWalk.h"
#include "jww/JwwUnit.h"
#include "jww/LoadedDrawing.h"
#include "paint/EntityPainter.h"
#include "render/GraUnit.h"

// The whole drawing: which entities a draw shows, in which order, within its
// bounds; the painter draws each.

namespace quenlo {

namespace {

// An insert whose contents draw at scale 1 with their own texts' scales.
constexpr uint8_t kOwnScaleInsert = 64;
// How often (in entities) a draw looks at its cancel flag.
constexpr int64_t kCancelCheckEvery = 1024;
// The engine clips geometry to the view whatever a pen's width, so what the
// index passes over needs only a fringe for rounding.
constexpr double kViewFringePixels = 2;

// Layer visible and, when auxiliary entities are hidden, not one of them.
bool Visible(const TgraAttribute& att, const TEntJwwAttr& a, bool hideAux, bool styleMarksAux) {
  if (att.GetAttrLayerState(LayerIndex(a)) == kLayerHidden) return false;
  if (!hideAux) return true;
  if (a.nPenColor == kAuxiliaryPen) return false;
  return !(styleMarksAux && a.nPenStyle == kAuxiliaryPen);
}

// One more entity of this draw; false once a work bound (entities or
// pixels painted) or a cancel ends it.
bool Spend(TDrawContext& dc) {
  if (dc.WorkCut || dc.Cancelled) return false;
  if (dc.WorkDone >= dc.WorkLimit || dc.PaintDone >= dc.PaintLimit) {
    dc.WorkCut = true;
    return false;
  }
  if (dc.Cancel != nullptr && dc.WorkDone % kCancelCheckEvery == 0 &&
      dc.Cancel->load(std::memory_order_relaxed)) {
    dc.Cancelled = true;
    return false;
  }
  ++dc.WorkDone;
  return true;
}

// The entity's own colour of this draw, set as the override; false when
// the colours leave it out.
bool Tint(TDrawContext& dc, const TEntityRef& ref, int32_t node) {
  if (dc.Colours == nullptr) return true;
  const uint32_t c = dc.Colours->ColourOf(ref, node);
  if (LeftOut(c)) return false;
  dc.Att.SetAll1Color(true, c);
  return true;
}

// Whether an entity is drawn: its layer and the auxiliary rule let it show,
// the colours keep it (and set its colour) and the work bounds allow.
bool Admits(TDrawContext& dc, const TEntJwwAttr& a, const TEntityRef& ref, int32_t node,
            bool hideAux, bool styleMarksAux) {
  return Visible(dc.Att, a, hideAux, styleMarksAux) && Tint(dc, ref, node) && Spend(dc);
}

// The renderer of each kind drawn in the walk (images are drawn apart).
template <typename T>
void Draw(const TEntityPainter& p, const T& e, const TDrawTransform& at) {
  if constexpr (std::is_same_v<T, TEntJwwSolid>) {
    p.DrawSolid(e, at);
  } else if constexpr (std::is_same_v<T, TEntJwwLine>) {
    p.DrawLine(e, at);
  } else if constexpr (std::is_same_v<T, TEntJwwEnko>) {
    p.DrawArc(e, at);
  } else if constexpr (std::is_same_v<T, TEntJwwTen>) {
    p.DrawPoint(e, at);
  } else if constexpr (std::is_same_v<T, TEntJwwMoji>) {
    p.DrawText(e, at);
  } else {
    static_assert(std::is_same_v<T, TEntJwwSunpo>);
    p.DrawDimension(e, at);
  }
}

// The painter and where it draws: the main list, or one block tree node.
struct Target {
  TGraph& g;
  const TEntityPainter& p;
  TDrawTransform at;
  int32_t node;  // -1: the main list
};

// One entity, if Admits lets it. Dimensions apply the auxiliary rule to
// their parts themselves.
template <typename T>
void DrawOne(const Target& t, const T& e, const TEntityRef& ref) {
  constexpr bool stroke = std::is_same_v<T, TEntJwwLine> || std::is_same_v<T, TEntJwwEnko>;
  const bool aux = std::is_same_v<T, TEntJwwSunpo> ? false : t.p.HidesAux();
  if (Admits(t.g.Dc, e.att, ref, t.node, aux, stroke)) Draw(t.p, e, t.at);
}

template <typename T>
void DrawSelected(const Target& t, const std::vector<T>& list, TEntJwwKind kind,
                  const std::vector<int32_t>& sel) {
  for (const int32_t i : sel) DrawOne(t, list[static_cast<size_t>(i)], TEntityRef{kind, i, -1});
}

// Images beneath everything, then solids, strokes, texts and dimensions in
// the walk's order. With a selection, the solids, lines and arcs are those it
// names (the walk's first three kinds, in the same order). The lists are
// those of definition def (the main list: -1).
void DrawLists(const Target& t, const EntityLists& l, int32_t def,
               const TDrawSelection* sel = nullptr) {
  const size_t texts = l.moji.size();
  for (size_t i = 0; i < texts; ++i) {
    const TEntJwwMoji& e = l.moji[i];
    const TEntityRef ref{kJwwMoji, static_cast<int32_t>(i), def};
    if (Admits(t.g.Dc, e.att, ref, t.node, t.p.HidesAux(), false)) t.p.DrawImage(e, t.at);
  }
  if (sel != nullptr) {
    DrawSelected(t, l.solid, kJwwSolid, sel->solid);
    DrawSelected(t, l.line, kJwwLine, sel->line);
    DrawSelected(t, l.enko, kJwwEnko, sel->enko);
  }
  ForEachEntity(l, def, [&](const TEntityRef& ref, const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, TEntJwwBlock>) {
      return;  // drawn through the block tree
    } else {
      constexpr bool indexed = std::is_same_v<T, TEntJwwSolid> || std::is_same_v<T, TEntJwwLine> ||
                               std::is_same_v<T, TEntJwwEnko>;
      if (sel != nullptr && indexed) return;
      DrawOne(t, e, ref);
    }
  });
}

// The view widened by the fringe, as the index wants it.
TDrawBox ReachOfView(const TViewState& v) {
  const double m = kViewFringePixels / v.WinScale;
  return TDrawBox::Of(v.WinXmin - m, v.WinYmin - m, v.WinXmax + m, v.WinYmax + m);
}

}  // namespace

void PaintDrawing(const TJwwData& doc, TGraph& gra, const TDrawIndex* index) {
  TDrawContext& dc = gra.Dc;
  if (dc.Att.GetDisplayMode()) gra.GLSetDT();
  const TEntityPainter painter(gra, doc);

  const TDrawBox view = ReachOfView(dc.View);
  TDrawSelection sel;
  const bool selected = dc.SkipOffscreen && index != nullptr && index->Query(view, sel);
  DrawLists(Target{gra, painter, TDrawTransform::Identity(), -1}, doc.entities, -1,
            selected ? &sel : nullptr);

  const size_t nodes = UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN);
  for (size_t i = 0; i < nodes; ++i) {
    const TEntJwwBlockTree& node = doc.EntBlockTree[i];
    if (dc.WorkCut || dc.Cancelled) return;
    // Texts inside the block take the scale of the insert's layer group.
    if (node.att.nGLayer < doc.EntLgrp.size()) dc.TextScale = doc.EntLgrp[node.att.nGLayer].adScale;
    const TEntJwwBlockDef* def = DefinitionOf(doc, node.defno);
    if (def == nullptr) continue;
    const TBlockTrans t = BlockTransOf(node);
    if (dc.SkipOffscreen && index != nullptr && index->NodeMissesView(node.defno, t, view)) continue;
    const bool ownScale = (node.att.nPenStyle & kOwnScaleInsert) != 0;
    DrawLists(Target{gra, painter, TDrawTransform::OfBlock(t, ownScale), static_cast<int32_t>(i)},
              def->entities, node.defno);
  }
}

void PaintDrawing(const LoadedDrawing& drawing, TGraph& gra) {
  PaintDrawing(drawing.Doc, gra, &drawing.DrawIndex);
}

}  // namespace quenlo
