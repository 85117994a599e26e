/*
 * Turns a text record into drawing parameters: it tells image references from text, swaps the
 * stored sizes and prefixes the font for vertical writing, and picks a style from the type number.
 */
#include "jww/JwwTextStyle.h"

namespace quenlo {

namespace {

constexpr uint16_t kVerticalFlag = 0x20;

// Each band of 10000 type numbers picks one style: 25000 gives 1.
int32_t StyleOf(uint32_t nMojiShu) {
  if (nMojiShu < 10000) return 0;
  if (nMojiShu < 20000) return 2;  // italic
  if (nMojiShu < 30000) return 1;  // bold
  return 3;
}

}  // namespace

bool IsImageReference(const std::u16string& s) {
  return s.compare(0, 4, u"^@BM") == 0 && s.find(u',', 4) != std::u16string::npos;
}

TMojiStyle MojiStyle(const TEntJwwMoji& e, double sc) {
  TMojiStyle st;
  const bool vertical = (e.att.sFlg & kVerticalFlag) != 0;
  st.h = (vertical ? e.dSizeX : e.dSizeY) / sc;
  st.w = (vertical ? e.dSizeY : e.dSizeX) / sc;
  st.sp = e.dKankaku;
  st.Ftyp = StyleOf(e.nMojiShu);
  st.font = vertical ? u"@" + e.strFontName : e.strFontName;
  return st;
}

double GroupScale(const std::vector<TEntJwwLayerGroup>& groups, uint16_t g) {
  return g < groups.size() ? groups[g].adScale : 1;
}

}  // namespace quenlo
