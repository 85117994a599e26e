#include <cmath>
#include <memory>
#include <unordered_map>

#include "common/ImageText.h"
#include "common/Numeric.h"
#include "jww/BindImageSource.h"
#include "jww/JwwUnit.h"
#include "paint/EntityPainter.h"
#include "render/GraUnit.h"

// Placed images: texts whose string is an image reference. Images bound
// into the drawing come from the drawing itself, held in memory.

namespace quenlo {

namespace {

constexpr std::u16string_view kBound = u"%temp%";

struct ImageRef {
  bool placed = false;  // the text is an image reference naming something
  std::u16string name;
  double w = 0, h = 0, drx = 0, dry = 0, drr = 1, dan = 0;
  bool simple = true;
  bool bound = false;                      // names an image bound into the drawing
  std::shared_ptr<const HeldImage> held;  // that image, when the drawing holds it
};

ImageRef ReadImageRef(const TEntJwwMoji& e, const TJwwData& doc) {
  ImageRef r;
  if (e.str.compare(0, 4, u"^@BM") != 0) return r;
  r.simple = ParseImageText(e.str, r.name, r.w, r.h, r.drx, r.dry, r.drr, r.dan);
  if (r.name.empty()) return r;
  r.placed = true;
  r.bound = r.name.compare(0, kBound.size(), kBound) == 0;
  if (r.bound && doc.BoundImages) r.held = doc.BoundImages->Find(r.name.substr(kBound.size()));
  return r;
}

// The image's rectangle (x1, y1)-(x2, y2) turned by dan degrees about its
// first corner, as drawn.
struct ImagePlace {
  double x1, y1, x2, y2, dan;
};

// Through a block the rectangle is measured along the mapped sides and the
// turn follows the mapped x axis.
ImagePlace InBlock(const TEntJwwMoji& e, const ImageRef& r, const TBlockTrans& t) {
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
  return {p0.x, p0.y, p0.x + L, p0.y + H, dan};
}

}  // namespace

// Image texts as read in this draw: a block inserted many times reads its
// image text, and finds its image, once.
struct TEntityPainter::PlacedImages {
  std::unordered_map<const TEntJwwMoji*, ImageRef> refs;
};

void TEntityPainter::DrawImage(const TEntJwwMoji& e, const TDrawTransform& at) const {
  if (!images_) images_ = std::make_shared<PlacedImages>();
  auto [it, added] = images_->refs.try_emplace(&e);
  if (added) it->second = ReadImageRef(e, doc_);
  const ImageRef& r = it->second;
  if (!r.placed) return;
  const ImagePlace p =
      at.IsIdentity() ? ImagePlace{e.start_x, e.start_y, e.start_x + r.w, e.start_y + r.h, r.dan}
                      : InBlock(e, r, at.Drawn());
  if (!dispMode_) {
    g_.GLPenSet(LayerIndex(e.att), e.att.nPenColor, 1, 0);
    g_.GLBoxA(p.x1, p.y1, p.x2, p.y2, p.dan * kDegToRad);
  } else if (r.bound && r.held == nullptr) {
    // A bound image the drawing does not hold (not kept, or damaged) is missing.
  } else if (r.simple && at.IsIdentity()) {
    // The height follows the bitmap; h only decides visibility and size.
    g_.GLImage(p.x1, p.y1, p.x2, p.y2, 1, r.name, r.held);
  } else {
    // Through a block every reference is stretched to the mapped rectangle.
    g_.GLImage2(p.x1, p.y1, p.x2, p.y2, r.drx, r.dry, r.drr, p.dan, r.name, r.held);
  }
}

}  // namespace quenlo
