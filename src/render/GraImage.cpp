#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "common/Numeric.h"
#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "render/GraUnit.h"

// Raster images placed in a drawing. Every check that can reject an image
// without reading it (type, existence, size on screen, visibility) runs
// before the canvas opens it; decoding itself happens behind the canvas,
// which keeps what it decoded (an image held in memory keeps it itself).

namespace quenlo {

namespace {

constexpr uint32_t kPlaceholderBlue = 0xFF0000FF;
constexpr double kMinImagePixels = 2;
constexpr double kMaxImagePixels = 1000000;
// Images at most this many pixels across are shown as an outline only.
constexpr double kOutlineOnlyPixels = 4;
// An image costs the canvas at least this many pixels' worth of painting
// however small it is drawn (its scaling is set up for every draw).
constexpr double kImagePaintFloor = 2048;

double ImagePaint(const CanvasRect& dst) {
  return std::max(std::fabs(static_cast<double>(dst.right) - dst.left) *
                      std::fabs(static_cast<double>(dst.bottom) - dst.top),
                  kImagePaintFloor);
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool SupportedExtension(const std::u16string& fn) {
  const size_t dot = fn.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  for (size_t i = dot + 1; i < fn.size(); ++i) {
    if (IsSeparator(fn[i])) return false;
  }
  const std::u16string ext = UpperStr(fn.substr(dot));
  for (const char16_t* known : {u".BMP", u".PNG", u".TIF", u".TIFF", u".JPG", u".JPEG", u".GIF"}) {
    if (ext == known) return true;
  }
  return false;
}

// Drawings made on Windows name folders with backslashes.
std::u16string WithSlashes(std::u16string p) {
  std::replace(p.begin(), p.end(), u'\\', u'/');
  return p;
}

bool FileExists(const std::u16string& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(StrToPath(p), ec);
}

// fn as given, else beside the drawing that places it (drawing, a path);
// empty when neither exists.
std::u16string ResolveImagePath(const std::u16string& fn, const std::u16string& drawing) {
  std::u16string p = WithSlashes(fn);
  if (FileExists(p)) return p;
  const std::u16string cur = WithSlashes(drawing);
  const size_t sep = cur.rfind(u'/');
  if (sep == std::u16string::npos) return {};
  p.insert(0, cur, 0, sep + 1);
  return FileExists(p) ? p : std::u16string();
}

struct ImageTarget {
  double w = 0, h = 0;     // size in drawing mm
  TGraph_Point corner[4];  // as placed (turned for GLImage2)
};

// The checks that come before reading the image, then the decoded image.
// Returns -1 when img can be drawn (bw x bh pixels), otherwise the result
// code to give.
template <typename Open>
int32_t OpenImage(const TDrawContext& dc, bool named, const Open& open, const ImageTarget& t,
                  CanvasImage& img, int32_t& bw, int32_t& bh) {
  if (!named) return kInvalid;
  const double pw = t.w * dc.View.WinScale;
  const double ph = t.h * dc.View.WinScale;
  if (pw < kMinImagePixels || ph < kMinImagePixels || pw > kMaxImagePixels ||
      ph > kMaxImagePixels) {
    return kDot;
  }
  if (AllBeyondOneViewEdge(dc.View, t.corner, std::size(t.corner))) return kInvisible;
  img = open();
  if (!img.Valid()) return kInvalid;
  bw = img.width;
  bh = img.height;
  return -1;
}

}  // namespace

const std::u16string& TGraph::ImagePath(const std::u16string& fn) {
  const std::u16string& drawing = Dc.TextVars != nullptr ? Dc.TextVars->CurFileName : u"";
  std::u16string key = drawing;
  key += u'\0';
  key += fn;
  auto [it, added] = ImagePaths.try_emplace(std::move(key));
  if (added && SupportedExtension(fn)) it->second = ResolveImagePath(fn, drawing);
  return it->second;
}

bool TGraph::ImageNamed(const std::u16string& fn, const std::shared_ptr<const HeldImage>& held) {
  return held != nullptr ? SupportedExtension(fn) : !ImagePath(fn).empty();
}

CanvasImage TGraph::ImageOpen(const std::u16string& fn,
                              const std::shared_ptr<const HeldImage>& held) {
  return held != nullptr ? C.OpenHeldImage(held) : C.OpenImage(ImagePath(fn));
}

int32_t TGraph::GLImage(double x1, double y1, double x2, double y2, int32_t Fm,
                        const std::u16string& fn, const std::shared_ptr<const HeldImage>& held) {
  try {
    ImageTarget t;
    t.w = std::fabs(x2 - x1);
    t.h = std::fabs(y2 - y1);
    t.corner[0] = {x1, y1};
    t.corner[1] = {x2, y1};
    t.corner[2] = {x2, y2};
    t.corner[3] = {x1, y2};
    CanvasImage img;
    int32_t bw = 0, bh = 0;
    const int32_t early = OpenImage(
        Dc, ImageNamed(fn, held), [&] { return ImageOpen(fn, held); }, t, img, bw, bh);
    if (early >= 0) return early;

    const double k = static_cast<double>(bw) / bh;
    double left = x1, right = x2;
    if (x2 > x1) {
      if (Fm == 2) right = left + k * t.h;
    } else {
      left = x2;
      right = x1;
      if (Fm == 2) left = right - k * t.h;
    }
    double bottom = y1, top = y2;
    if (y2 > y1) {
      if (Fm == 1) top = bottom + t.w / k;
    } else {
      bottom = y2;
      top = y1;
      if (Fm == 1) bottom = top - t.w / k;
    }
    if (Fm == 3) {
      if (k * t.h <= t.w) {
        left += (t.w - k * t.h) / 2;
        right = left + k * t.h;
      } else {
        bottom += (t.h - t.w / k) / 2;
        top = bottom + t.w / k;
      }
    }

    double pl, pb, pr, pt;
    GLTransPt(left, bottom, pl, pb);
    GLTransPt(right, top, pr, pt);
    if (std::fabs(pr - pl) > kOutlineOnlyPixels && std::fabs(pb - pt) > kOutlineOnlyPixels) {
      const CanvasRect src{0, 0, static_cast<float>(bw), static_cast<float>(bh)};
      const CanvasRect dst{static_cast<float>(pl), static_cast<float>(pt), static_cast<float>(pr),
                           static_cast<float>(pb)};
      PaintArea(ImagePaint(dst));
      return C.DrawImage(img, src, dst, 1) ? kDrawn : kInvalid;
    }
    Stroke.color = kPlaceholderBlue;
    GBox(pl, pb, pr, pt);
    return kDrawn;
  } catch (...) {
    return kInvalid;
  }
}

int32_t TGraph::GLImage2(double x1, double y1, double x2, double y2, double drx, double dry,
                         double drr, double dan, const std::u16string& fn,
                         const std::shared_ptr<const HeldImage>& held) {
  try {
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double bottom = std::min(y1, y2), top = std::max(y1, y2);
    ImageTarget t;
    t.w = right - left;
    t.h = top - bottom;
    t.corner[0] = {left, bottom};
    RotPointDeg(t.corner[1].x, t.corner[1].y, right, bottom, left, bottom, dan);
    RotPointDeg(t.corner[2].x, t.corner[2].y, right, top, left, bottom, dan);
    RotPointDeg(t.corner[3].x, t.corner[3].y, left, top, left, bottom, dan);
    CanvasImage img;
    int32_t bw = 0, bh = 0;
    const int32_t early = OpenImage(
        Dc, ImageNamed(fn, held), [&] { return ImageOpen(fn, held); }, t, img, bw, bh);
    if (early >= 0) return early;

    const double k = t.h / t.w;
    if (drr <= kEps) drr = 1;
    if (drx <= kEps) drx = 0;
    if (dry <= kEps) dry = 0;
    const double sl = bw * drx;
    const double st = bh - bw * k * drr - bh * dry;
    const CanvasRect src{static_cast<float>(sl), static_cast<float>(st),
                         static_cast<float>(sl + std::fabs(bw * drr)),
                         static_cast<float>(st + std::fabs(bw * k * drr))};

    double pl, pb, pr, pt;
    GLTransPt(left, bottom, pl, pb);
    GLTransPt(right, top, pr, pt);
    if (std::fabs(pr - pl) > kOutlineOnlyPixels && std::fabs(pb - pt) > kOutlineOnlyPixels) {
      const CanvasRect dst{static_cast<float>(pl), static_cast<float>(pt), static_cast<float>(pr),
                           static_cast<float>(pb)};
      PaintArea(ImagePaint(dst));
      const bool turned = std::fabs(dan) > 1e-12 && std::fabs(std::fabs(dan) - 360) > 1e-12;
      if (!turned) return C.DrawImage(img, src, dst, 1) ? kDrawn : kInvalid;
      // Pixel y points down, so turning by -dan turns the image
      // counter-clockwise on screen, about its lower-left corner.
      C.SaveTransform();
      const CanvasMatrix turn =
          CanvasMatrix::Compose(CanvasMatrix::Compose(CanvasMatrix::Translation(-pl, -pb),
                                                      CanvasMatrix::Rotation(-dan * kDegToRad)),
                                CanvasMatrix::Translation(pl, pb));
      C.MultiplyTransform(turn);
      const bool drawn = C.DrawImage(img, src, dst, 1);
      C.RestoreTransform();
      return drawn ? kDrawn : kInvalid;
    }
    Stroke.color = kPlaceholderBlue;
    GLBoxA(left, bottom, right, top, dan * kDegToRad);
    return kDrawn;
  } catch (...) {
    return kInvalid;
  }
}

}  // namespace quenlo
