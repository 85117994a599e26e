#include <cmath>

#include "attributes/UnitGraAtt.h"
#include "common/Numeric.h"
#include "common/TextVariables.h"
#include "render/GraUnit.h"
#include "render/TextEscapes.h"
#include "render/TextMarkers.h"

// A text entity: direction from its two points, spacing markers, text
// variables, then escape sequences. The common case (no "^", no variable)
// is one run.

namespace quenlo {

namespace {

constexpr double kHalfTurn = 3.141592653589793;

// Only names starting with these can be variables.
bool MayBeVariable(const std::u16string& s) {
  if (s.size() < 2) return false;
  const char16_t c = s[0];
  return c == u'$' || c == u'&' || c == u'%' || c == u'_' || c == u'=';
}

class RunSink : public TTextRunSink {
 public:
  RunSink(TGraph& g, double ang, const std::u16string& f) : g_(g), ang_(ang), f_(f) {}
  int32_t Run(double x, double y, double h, double w, double sp, int32_t style,
              std::u16string_view s) override {
    return g_.GLAText2(x, y, ang_, h, w, sp, style, f_, s);
  }
  // A slot drawn in one colour stays in it: the escape would otherwise
  // paint its text in the drawing's own pen colour over the overlay.
  void Colour(int32_t pen) override {
    const TgraAttribute& att = g_.Dc.Att;
    if (att.GetAll1ColorState()) return;
    const uint32_t c = att.GetAttrColcol(pen);
    g_.Stroke.color = c;
    g_.FillColor = c;
  }

 private:
  TGraph& g_;
  const double ang_;
  const std::u16string& f_;
};

}  // namespace

int32_t TGraph::GLAText3(double x1, double y1, double x2, double y2, double h, double w, double sp,
                         int32_t Ftyp, const std::u16string& f, const std::u16string& s) {
  if (const int32_t r = TextLimits(h, w, sp, s); r >= 0) return r;
  double ang = GetAngle(x2 - x1, y2 - y1);
  if (w < 0) {
    // Runs backwards: from the end point toward the start.
    ang += kHalfTurn;
    w = -w;
    sp = -sp;
    x1 = x2;
    y1 = y2;
  }
  std::u16string text = s;
  ApplySpacingMarkers(text, w, sp);
  if (MayBeVariable(text)) {
    // The slot's own file and list: never another drawing's.
    TTextVarInput in;
    in.Sources = Dc.TextVars;
    in.TextScale = Dc.TextScale;
    in.TextScaleDiv = Dc.TextScaleDiv;
    in.TextVarT = Dc.TextVarT;
    in.TextVarM1 = Dc.TextVarM1;
    in.TextVarM2 = Dc.TextVarM2;
    in.Now = TextNow;
    std::u16string value;
    if (LookupTextVariable(text, in, value)) return GLAText2(x1, y1, ang, h, w, sp, Ftyp, f, value);
  }
  if (text.find(u'^') == std::u16string::npos)
    return GLAText2(x1, y1, ang, h, w, sp, Ftyp, f, text);
  RunSink sink(*this, ang, f);
  return InterpretEscapes(text, x1, y1, ang, h, w, sp, Ftyp, sink);
}

}  // namespace quenlo
