/*
 * Reads and edits line-type rows by row number. Every element access is bounded by UsedElements,
 * so a seg above 32 or below 1 never indexes outside pa. No setter here updates pit: after seg or
 * the elements change, SetAttrTypPit_ must work it out again.
 */
#include <cmath>

#include "attributes/UnitGraAtt.h"

namespace quenlo {

void TgraAttribute::RecomputePit(TjwvLtype& t) {
  double sum = 0;
  const int32_t used = UsedElements(t);
  // Dashes and gaps both count: {0.36, -0.72, 0.36} gives 1.44.
  for (int32_t i = 0; i < used; ++i) sum += std::fabs(t.pa[static_cast<size_t>(i)]);
  t.pit = sum;
}

void TgraAttribute::SetAttrTypseg_(int32_t n, int32_t sn) {
  if (!ValidTyp(n)) return;
  // sn is stored as given; reads clamp it through UsedElements.
  jwvTyp[static_cast<size_t>(n)].seg = sn;
}

void TgraAttribute::SetAttrTypamp_(int32_t n, double am) {
  if (!ValidTyp(n)) return;
  jwvTyp[static_cast<size_t>(n)].amp = am;
}

void TgraAttribute::SetAttrTyppat_(int32_t n, const double* pat) {
  if (!ValidTyp(n)) return;
  TjwvLtype& t = jwvTyp[static_cast<size_t>(n)];
  // The pattern is cleared first, so elements past seg read as zero and a null pat leaves it all
  // zero. Only seg values are copied, so seg must be set before this call.
  t.pa.fill(0.0);
  if (pat == nullptr) return;
  const int32_t used = UsedElements(t);
  for (int32_t i = 0; i < used; ++i) t.pa[static_cast<size_t>(i)] = pat[i];
}

void TgraAttribute::SetAttrTyppa1_(int32_t n, int32_t pn, double pa) {
  if (!ValidTyp(n)) return;
  TjwvLtype& t = jwvTyp[static_cast<size_t>(n)];
  if (pn >= 0 && pn < UsedElements(t)) t.pa[static_cast<size_t>(pn)] = pa;
}

void TgraAttribute::SetAttrTypPit_(int32_t n) {
  if (!ValidTyp(n)) return;
  RecomputePit(jwvTyp[static_cast<size_t>(n)]);
}

int32_t TgraAttribute::GetAttrTyppat_(int32_t n, double* pat) const {
  if (!ValidTyp(n)) return 0;
  const TjwvLtype& t = jwvTyp[static_cast<size_t>(n)];
  const int32_t used = UsedElements(t);
  // A null pat just returns the count, which a caller can use to size its buffer.
  if (pat != nullptr) {
    for (int32_t i = 0; i < used; ++i) pat[i] = t.pa[static_cast<size_t>(i)];
  }
  return used;
}

// pit is multiplied along with the elements, so no recompute is needed afterwards; amp and the
// elements past seg are left as they are.
void TgraAttribute::SetAttrTypScale(double scale) {
  for (TjwvLtype& t : jwvTyp) {
    t.pit *= scale;
    const int32_t used = UsedElements(t);
    for (int32_t i = 0; i < used; ++i) t.pa[static_cast<size_t>(i)] *= scale;
  }
}

}  // namespace quenlo
