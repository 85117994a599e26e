#include "deliver/MarkDrawing.h"

#include <algorithm>
#include <cmath>

#include "common/SjisWidth.h"
#include "deliver/RevisionCloud.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

// Pens as Jw_cad numbers them: SXF red from version 420, before it the
// standard pen 5 (magenta), which needs no mapping.
constexpr uint16_t kSxfRedPen = 102;
constexpr uint16_t kOldMarkPen = 5;
constexpr int32_t kSxfVersion = 420;
constexpr uint8_t kSolidLine = 1;
constexpr int32_t kLayerEditable = 2;
constexpr uint32_t kFreeTextSize = 10;  // text type "any size", regular style
constexpr char16_t kLabelFont[] = u"ＭＳ ゴシック";

// Drawing mm per mm of a text's size, as the drawing's own texts tell it:
// their base lines run as long as their characters are wide times this.
// Drawings differ in it (paper or real-world coordinates), so the marks are
// sized like the drawing's texts rather than by the layer group's scale.
double UnitsPerTextMm(const TJwwData& d) {
  std::vector<double> ratios;
  std::ranges::for_each(d.entities.moji, [&](const TEntJwwMoji& m) {
    const double nominal = GetTextWidth(m.str, m.dSizeX, m.dKankaku);
    const double drawn = std::hypot(m.end_x - m.start_x, m.end_y - m.start_y);
    const double r = drawn / nominal;
    if (nominal > 0 && std::isfinite(r) && r > 0) ratios.push_back(r);
  });
  if (ratios.empty()) return 1.0;
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

}  // namespace

std::u16string RevisionLabelText(const std::u16string& label, int number) {
  std::u16string s = label + u"-";
  for (char c : std::to_string(number)) s += static_cast<char16_t>(c);
  return s;
}

void AddRevisionMarks(TJwwData& d, int layer, const std::vector<RevisionMark>& marks,
                      const std::u16string& label) {
  TEntJwwLayer& row = d.EntLay[static_cast<size_t>(layer)];
  row.aStrLayName = kMarkLayerName;
  if (row.aanLay < kLayerEditable) row.aanLay = kLayerEditable;

  const double scale = UnitsPerTextMm(d);
  TEntJwwAttr att;
  att.nPenStyle = kSolidLine;
  att.nPenColor = d.Enthd.jwVer >= kSxfVersion ? kSxfRedPen : kOldMarkPen;
  att.nGLayer = static_cast<uint16_t>(layer / 16);
  att.nLayer = static_cast<uint16_t>(layer % 16);
  const double chord = kCloudChordPaper * scale;
  for (const RevisionMark& m : marks) {
    const std::vector<CloudArc> arcs = RevisionCloud(m.box, chord);
    if (arcs.empty()) continue;
    for (const CloudArc& a : arcs) {
      TEntJwwEnko e;
      e.att = att;
      e.start_x = a.cx;
      e.start_y = a.cy;
      e.dHankei = a.r;
      e.radKaishiKaku = a.start;
      e.radEnkoKaku = a.sweep;
      e.dHenpeiRitsu = 1;
      AppendEntity(d.entities, e);
    }
    // Top right, outside the cloud (which clears the box by half a chord).
    TEntJwwMoji t;
    t.att = att;
    t.str = RevisionLabelText(label, m.number);
    t.strFontName = kLabelFont;
    t.nMojiShu = kFreeTextSize;
    t.dSizeX = t.dSizeY = kLabelHeightPaper;
    t.start_x = m.box.DrawXmax + chord;
    t.start_y = m.box.DrawYmax + chord / 2 - kLabelHeightPaper * scale;
    t.end_x = t.start_x + GetTextWidth(t.str, t.dSizeX, 0) * scale;
    t.end_y = t.start_y;
    AppendEntity(d.entities, t);
  }
  d.Enthd.n1 = static_cast<int32_t>(d.entities.order.size());
}

}  // namespace quenlo
