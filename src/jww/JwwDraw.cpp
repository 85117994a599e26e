#include "attributes/UnitGraAtt.h"
#include "common/UnitVal.h"
#include "jww/JwwDrawLists.h"
#include "jww/JwwUnit.h"
#include "render/GraUnit.h"

namespace quenlo {

namespace {

constexpr int32_t kHiddenLayer = 3;
constexpr int32_t kAuxiliary = 9;  // pen colour, and line type of lines and arcs
constexpr uint8_t kBlockFlag = 64;

// Layer visible and, when auxiliary entities are hidden, not one of them.
bool Visible(const TEntJwwAttr& a, bool hideAux, bool styleMarksAux) {
  if (GAtt->GetAttrLayerState(LayerIndex(a)) == kHiddenLayer) return false;
  if (!hideAux) return true;
  if (a.nPenColor == kAuxiliary) return false;
  return !(styleMarksAux && a.nPenStyle == kAuxiliary);
}

// Images and solids beneath, strokes above them, texts and dimensions on top.
// Dimensions apply the auxiliary rule to their parts themselves (hojof).
template <typename Renderer>
void DrawLists(const JwwListsView& l, bool hideAux, const Renderer& r) {
  ForEachUsed(l.moji, l.mojiN, [&](const TEntJwwMoji& e) {
    if (Visible(e.att, hideAux, false)) r.Image(e);
  });
  ForEachUsed(l.solid, l.solidN, [&](const TEntJwwSolid& e) {
    if (Visible(e.att, hideAux, false)) r.Solid(e);
  });
  ForEachUsed(l.line, l.lineN, [&](const TEntJwwLine& e) {
    if (Visible(e.att, hideAux, true)) r.Line(e);
  });
  ForEachUsed(l.enko, l.enkoN, [&](const TEntJwwEnko& e) {
    if (Visible(e.att, hideAux, true)) r.Enko(e);
  });
  ForEachUsed(l.ten, l.tenN, [&](const TEntJwwTen& e) {
    if (Visible(e.att, hideAux, false)) r.Ten(e);
  });
  ForEachUsed(l.moji, l.mojiN, [&](const TEntJwwMoji& e) {
    if (Visible(e.att, hideAux, false)) r.Moji(e);
  });
  ForEachUsed(l.sunpo, l.sunpoN, [&](const TEntJwwSunpo& e) {
    if (Visible(e.att, false, false)) r.Sunpo(e);
  });
}

struct TopLevel {
  const TJwwData& d;
  bool dispmode;
  bool hojof;
  void Image(const TEntJwwMoji& e) const { d.GLDrawImage(dispmode, 0, e); }
  void Solid(const TEntJwwSolid& e) const { d.GLDrawSolid(dispmode, 0, e); }
  void Line(const TEntJwwLine& e) const { d.GLDrawLine(dispmode, 0, e); }
  void Enko(const TEntJwwEnko& e) const { d.GLDrawEnko(dispmode, 0, e); }
  void Ten(const TEntJwwTen& e) const { d.GLDrawTen(dispmode, 0, e); }
  void Moji(const TEntJwwMoji& e) const { d.GLDrawMoji(dispmode, 0, e); }
  void Sunpo(const TEntJwwSunpo& e) const { d.GLDrawSunpo(dispmode, hojof, 0, e); }
};

// Contents of one block tree node, through its composed transform.
struct InBlock {
  const TJwwData& d;
  bool dispmode;
  bool hojof;
  bool lf;
  const TEntJwwBlockTree& n;
  void Image(const TEntJwwMoji& e) const {
    d.GLDrawImage2(dispmode, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
  void Solid(const TEntJwwSolid& e) const {
    d.GLDrawSolid2(dispmode, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
  void Line(const TEntJwwLine& e) const {
    d.GLDrawLine2(dispmode, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
  void Enko(const TEntJwwEnko& e) const {
    d.GLDrawEnko2(dispmode, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
  void Ten(const TEntJwwTen& e) const {
    d.GLDrawTen2(dispmode, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
  void Moji(const TEntJwwMoji& e) const {
    d.GLDrawMoji2(dispmode, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
  void Sunpo(const TEntJwwSunpo& e) const {
    d.GLDrawSunpo2(dispmode, hojof, 0, e, lf, 1, n.x, n.y, n.r1, n.r2, n.r3, n.r4);
  }
};

}  // namespace

void TJwwData::GLDrawALL() const {
  if (GGra == nullptr || GAtt == nullptr) return;
  const bool dispmode = GAtt->GetDisplayMode();
  if (dispmode) GGra->GLSetDT();
  const bool hideAux = GAtt->GetDispHojo() == 0;

  DrawLists(JwwListsView::Of(*this), hideAux, TopLevel{*this, dispmode, hideAux});

  const size_t defs = UsedEntries(EntBlockDef, EntBlockDefN);
  ForEachUsed(EntBlockTree, EntBlockTreeN, [&](const TEntJwwBlockTree& node) {
    // Texts inside the block take the scale of the insert's layer group.
    if (node.att.nGLayer < EntLgrp.size()) TextScale = EntLgrp[node.att.nGLayer].adScale;
    if (node.defno < 0 || static_cast<size_t>(node.defno) >= defs) return;
    const bool lf = (node.att.nPenStyle & kBlockFlag) != 0;
    DrawLists(JwwListsView::Of(EntBlockDef[static_cast<size_t>(node.defno)]), hideAux,
              InBlock{*this, dispmode, hideAux, lf, node});
  });
}

}  // namespace quenlo
