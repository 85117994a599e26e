#include <cmath>

#include "common/ImageText.h"
#include "common/Numeric.h"
#include "jww/JwwUnit.h"
#include "render/BlockTrans.h"
#include "render/GraUnit.h"

// Placed images: texts whose string is an image reference. Images bound
// into the drawing are read from the folder they were extracted to.

namespace quenlo {

namespace {

struct ImageRef {
  std::u16string name;
  double w = 0, h = 0, drx = 0, dry = 0, drr = 1, dan = 0;
  bool simple = true;
};

// False when the text is no image reference or names no file.
bool ReadImageRef(const TEntJwwMoji& e, const std::u16string& bindFolder, ImageRef& r) {
  if (e.str.compare(0, 4, u"^@BM") != 0) return false;
  r.simple = ParseImageText(e.str, r.name, r.w, r.h, r.drx, r.dry, r.drr, r.dan);
  if (r.name.empty()) return false;
  static constexpr std::u16string_view kBound = u"%temp%";
  if (r.name.compare(0, kBound.size(), kBound) == 0) {
    r.name.replace(0, kBound.size(), bindFolder);
  }
  return true;
}

void Frame(TGraph& g, uint32_t dcol, const TEntJwwMoji& e, double x1, double y1, double x2,
           double y2, double dan) {
  g.GLPenSet(LayerIndex(e.att), e.att.nPenColor, 1, 0, dcol);
  g.GLBoxA(x1, y1, x2, y2, dan * kDegToRad);
}

}  // namespace

void TJwwData::GLDrawImage(TGraph& Gra, bool dispmode, uint32_t dcol, const TEntJwwMoji& e) const {
  ImageRef r;
  if (!ReadImageRef(e, BindImageFolder, r)) return;
  const double x1 = e.start_x, y1 = e.start_y;
  const double x2 = x1 + r.w, y2 = y1 + r.h;
  if (!dispmode) {
    Frame(Gra, dcol, e, x1, y1, x2, y2, r.dan);
  } else if (r.simple) {
    // The height follows the bitmap; h only decides visibility and size.
    Gra.GLImage(x1, y1, x2, y2, 1, r.name);
  } else {
    Gra.GLImage2(x1, y1, x2, y2, r.drx, r.dry, r.drr, r.dan, r.name);
  }
}

void TJwwData::GLDrawImage2(TGraph& Gra, bool dispmode, uint32_t dcol, const TEntJwwMoji& e,
                            bool lf, const TBlockTrans& b) const {
  ImageRef r;
  if (!ReadImageRef(e, BindImageFolder, r)) return;
  TBlockTrans t = b;
  if (lf) t.sc = 1;
  const TGraph_Point p0 = t.Map(e.start_x, e.start_y);
  const double phi = GetAngle(e.end_x - e.start_x, e.end_y - e.start_y);
  const double c = std::cos(phi), s = std::sin(phi);
  const TGraph_Point pw = t.Map(e.start_x + r.w * c, e.start_y + r.w * s);
  const TGraph_Point ph = t.Map(e.start_x - r.h * s, e.start_y + r.h * c);
  const double L = GetLength(p0.x, p0.y, pw.x, pw.y);
  const double H = GetLength(p0.x, p0.y, ph.x, ph.y);
  const TGraph_Point pd = t.Map(e.start_x + r.w * std::cos(r.dan * kDegToRad),
                                e.start_y + r.w * std::sin(r.dan * kDegToRad));
  double dan = GetAngle(pd.x - p0.x, pd.y - p0.y) / kDegToRad;
  while (dan >= 360) dan -= 360;
  while (dan < 0) dan += 360;
  if (!dispmode) {
    Frame(Gra, dcol, e, p0.x, p0.y, p0.x + L, p0.y + H, dan);
  } else {
    // Every reference is stretched to the mapped rectangle here.
    Gra.GLImage2(p0.x, p0.y, p0.x + L, p0.y + H, r.drx, r.dry, r.drr, dan, r.name);
  }
}

}  // namespace quenlo
