#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "attributes/UnitGraAtt.h"
#include "jww/EntityBox.h"
#include "jww/EntityColours.h"
#include "jww/EntityWalk.h"
#include "jww/JwwUnit.h"
#include "render/GraUnit.h"

namespace quenlo {

namespace {

constexpr int32_t kAuxiliary = 9;  // pen colour, and line type of lines and arcs
constexpr uint8_t kBlockFlag = 64;
// How often (in entities) a draw looks at its cancel flag.
constexpr int64_t kCancelCheckEvery = 1024;
// The engine clips geometry to the view whatever a pen's width, so what the
// index passes over needs only a fringe for rounding.
constexpr double kViewFringePixels = 2;

// Layer visible and, when auxiliary entities are hidden, not one of them.
bool Visible(const TgraAttribute& att, const TEntJwwAttr& a, bool hideAux, bool styleMarksAux) {
  if (att.GetAttrLayerState(LayerIndex(a)) == kLayerHidden) return false;
  if (!hideAux) return true;
  if (a.nPenColor == kAuxiliary) return false;
  return !(styleMarksAux && a.nPenStyle == kAuxiliary);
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

// One entity, if Admits lets it. Dimensions apply the auxiliary rule to
// their parts themselves (hojof).
template <typename T, typename Renderer>
void DrawOne(TGraph& g, const T& e, const TEntityRef& ref, int32_t node, bool hideAux,
             const Renderer& r) {
  constexpr bool stroke = std::is_same_v<T, TEntJwwLine> || std::is_same_v<T, TEntJwwEnko>;
  const bool aux = std::is_same_v<T, TEntJwwSunpo> ? false : hideAux;
  if (Admits(g.Dc, e.att, ref, node, aux, stroke)) r(e);
}

template <typename T, typename Renderer>
void DrawSelected(TGraph& g, const std::vector<T>& list, TEntJwwKind kind,
                  const std::vector<int32_t>& sel, bool hideAux, const Renderer& r) {
  for (const int32_t i : sel) {
    DrawOne(g, list[static_cast<size_t>(i)], TEntityRef{kind, i, -1}, -1, hideAux, r);
  }
}

// Images beneath everything, then solids, strokes, texts and dimensions in
// the walk's order. With a selection, the solids, lines and arcs are those it
// names (the walk's first three kinds, in the same order). r draws one
// entity as r(e) or r.Image(e). The lists are those of definition def drawn
// through node (the main list: both -1).
template <typename Renderer>
void DrawLists(TGraph& g, const JwwListsView& l, int32_t def, int32_t node, bool hideAux,
               const Renderer& r, const TDrawSelection* sel = nullptr) {
  const size_t texts = UsedEntries(l.moji, l.mojiN);
  for (size_t i = 0; i < texts; ++i) {
    const TEntJwwMoji& e = l.moji[i];
    const TEntityRef ref{kJwwMoji, static_cast<int32_t>(i), def};
    if (Admits(g.Dc, e.att, ref, node, hideAux, false)) r.Image(e);
  }
  if (sel != nullptr) {
    DrawSelected(g, l.solid, kJwwSolid, sel->solid, hideAux, r);
    DrawSelected(g, l.line, kJwwLine, sel->line, hideAux, r);
    DrawSelected(g, l.enko, kJwwEnko, sel->enko, hideAux, r);
  }
  ForEachEntity(l, def, [&](const TEntityRef& ref, const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, TEntJwwBlock>) {
      return;  // drawn through the block tree
    } else {
      constexpr bool indexed = std::is_same_v<T, TEntJwwSolid> || std::is_same_v<T, TEntJwwLine> ||
                               std::is_same_v<T, TEntJwwEnko>;
      if (sel != nullptr && indexed) return;
      DrawOne(g, e, ref, node, hideAux, r);
    }
  });
}

// The view widened by the fringe, as the index wants it.
TDrawBox ReachOfView(const TViewState& v) {
  const double m = kViewFringePixels / v.WinScale;
  return TDrawBox::Of(v.WinXmin - m, v.WinYmin - m, v.WinXmax + m, v.WinYmax + m);
}

struct TopLevel {
  const TJwwData& d;
  TGraph& g;
  bool dispmode;
  bool hojof;
  void Image(const TEntJwwMoji& e) const { d.GLDrawImage(g, dispmode, 0, e); }
  void operator()(const TEntJwwSolid& e) const { d.GLDrawSolid(g, dispmode, 0, e); }
  void operator()(const TEntJwwLine& e) const { d.GLDrawLine(g, dispmode, 0, e); }
  void operator()(const TEntJwwEnko& e) const { d.GLDrawEnko(g, dispmode, 0, e); }
  void operator()(const TEntJwwTen& e) const { d.GLDrawTen(g, dispmode, 0, e); }
  void operator()(const TEntJwwMoji& e) const { d.GLDrawMoji(g, dispmode, 0, e); }
  void operator()(const TEntJwwSunpo& e) const { d.GLDrawSunpo(g, dispmode, hojof, 0, e); }
};

// Contents of one block tree node, through its composed transform.
struct InBlock {
  const TJwwData& d;
  TGraph& g;
  bool dispmode;
  bool hojof;
  bool lf;
  TBlockTrans b;
  void Image(const TEntJwwMoji& e) const { d.GLDrawImage2(g, dispmode, 0, e, lf, b); }
  void operator()(const TEntJwwSolid& e) const { d.GLDrawSolid2(g, dispmode, 0, e, lf, b); }
  void operator()(const TEntJwwLine& e) const { d.GLDrawLine2(g, dispmode, 0, e, lf, b); }
  void operator()(const TEntJwwEnko& e) const { d.GLDrawEnko2(g, dispmode, 0, e, lf, b); }
  void operator()(const TEntJwwTen& e) const { d.GLDrawTen2(g, dispmode, 0, e, lf, b); }
  void operator()(const TEntJwwMoji& e) const { d.GLDrawMoji2(g, dispmode, 0, e, lf, b); }
  void operator()(const TEntJwwSunpo& e) const { d.GLDrawSunpo2(g, dispmode, hojof, 0, e, lf, b); }
};

}  // namespace

void TJwwData::GLDrawALL(TGraph& Gra) const {
  TDrawContext& dc = Gra.Dc;
  const bool dispmode = dc.Att.GetDisplayMode();
  if (dispmode) Gra.GLSetDT();
  const bool hideAux = dc.Att.GetDispHojo() == 0;

  const TDrawBox view = ReachOfView(dc.View);
  TDrawSelection sel;
  const bool selected = dc.SkipOffscreen && DrawIndex.Query(view, sel);
  DrawLists(Gra, JwwListsView::Of(*this), -1, -1, hideAux, TopLevel{*this, Gra, dispmode, hideAux},
            selected ? &sel : nullptr);

  const size_t nodes = UsedEntries(EntBlockTree, EntBlockTreeN);
  for (size_t i = 0; i < nodes; ++i) {
    const TEntJwwBlockTree& node = EntBlockTree[i];
    if (dc.WorkCut || dc.Cancelled) return;
    // Texts inside the block take the scale of the insert's layer group.
    if (node.att.nGLayer < EntLgrp.size()) dc.TextScale = EntLgrp[node.att.nGLayer].adScale;
    const TEntJwwBlockDef* def = DefinitionOf(*this, node.defno);
    if (def == nullptr) continue;
    const TBlockTrans t = BlockTransOf(node);
    if (dc.SkipOffscreen && DrawIndex.NodeMissesView(node.defno, t, view)) continue;
    const bool lf = (node.att.nPenStyle & kBlockFlag) != 0;
    DrawLists(Gra, JwwListsView::Of(*def), node.defno, static_cast<int32_t>(i), hideAux,
              InBlock{*this, Gra, dispmode, hideAux, lf, t});
  }
}

}  // namespace quenlo
