#include <cmath>
#include <string_view>

#include "common/Numeric.h"
#include "common/SjisWidth.h"
#include "render/GraUnit.h"

// A run of characters: every cell after the previous one along the run, and
// vertical writing for "@" fonts, where full-width characters stand upright
// except brackets and bars (along the run) and marks that also flip.

namespace quenlo {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kMinTextPixels = 2;
constexpr double kMaxTextPixels = 3000;
constexpr int32_t kMaxVerticalMarks = 4;

// Drawn along the run, not turned upright.
constexpr std::u16string_view kAlongRun = u"【＜≪〈《（｛〔［「『｜―－‐＝＿￣』」］〕｝）》〉≫＞】";
// Drawn along the run and mirrored.
constexpr std::u16string_view kAlongRunMirrored = u"。、ー～≠≒";
// Upright, but their cell centre lies farther from the base line.
constexpr std::u16string_view kSmallMarks = u"．，°′″’”´゛゜";
constexpr double kSmallMarkLift = 1.8;

bool HasInk(std::u16string_view s) {
  for (char16_t c : s) {
    if (c > u' ' && c != u'\u3000') return true;
  }
  return false;
}

}  // namespace

int32_t TGraph::TextLimits(double h, double w, double sp, std::u16string_view s) const {
  const double WinScale = Dc.View.WinScale;
  if (!HasInk(s) || std::fabs(h * WinScale) <= kMinTextPixels ||
      std::fabs(GetTextWidth(s, w, sp) * WinScale) <= kMinTextPixels) {
    return kDot;
  }
  // Deep zooms would ask the canvas for enormous fonts.
  if (std::fabs(h) * WinScale > kMaxTextPixels || std::fabs(w) * WinScale > kMaxTextPixels) {
    return kInvisible;
  }
  return -1;
}

int32_t TGraph::GLAText2(double xx, double yy, double ang, double h, double w, double sp,
                         int32_t Ftyp, std::u16string_view f, std::u16string_view s) {
  if (const int32_t r = TextLimits(h, w, sp, s); r >= 0) return r;
  double ga = ang;
  bool vertical = false;
  for (int32_t i = 0; i < kMaxVerticalMarks && !f.empty() && f.front() == u'@'; ++i) {
    f.remove_prefix(1);
    ga += kQuarterTurn;
    if (ga >= kFullTurn) ga -= kFullTurn;
    vertical = true;
  }
  Font.family.assign(f.begin(), f.end());
  Font.style = Ftyp & (kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut);
  Font.vertical = vertical;
  Font.pixelSize = static_cast<float>(std::fabs(h * Dc.View.WinScale));

  const double aw = std::fabs(w);
  const double ca = std::cos(ang), sa = std::sin(ang);
  int32_t drawn = 0;
  Glyphs.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    const bool full = IsFullWidthChar(c);
    double dy0 = std::fabs(h) / 2;
    double hc = h;
    double cang = ang;
    double dx0 = aw / 4;
    if (full) {
      dx0 = aw / 2;
      if (vertical) {
        cang = ga;
        if (kAlongRun.find(c) != std::u16string_view::npos) {
          cang = ang;
        } else if (kAlongRunMirrored.find(c) != std::u16string_view::npos) {
          hc = -h;
          cang = ang;
        } else if (kSmallMarks.find(c) != std::u16string_view::npos) {
          dy0 *= kSmallMarkLift;
        }
      }
    }
    const double cx = xx + dx0 * ca - dy0 * sa;
    const double cy = yy + dx0 * sa + dy0 * ca;
    if (TextCell(cx, cy, hc, w, cang, 4, s.substr(i, 1)) == kDrawn) ++drawn;
    const double adv = full ? w + sp : (w + sp) / 2;
    xx += adv * ca;
    yy += adv * sa;
  }
  DrawGlyphs();
  return drawn > 0 ? kDrawn : kInvisible;
}

}  // namespace quenlo
