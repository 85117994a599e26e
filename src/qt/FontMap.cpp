#include "qt/FontMap.h"

#include <QString>

#include "render/FontFamilies.h"

namespace quenlo {

QStringList MapFontFamily(std::u16string_view family) {
  QStringList out;
  for (const std::u16string_view name : FamiliesFor(family).standIns) {
    out.append(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
  }
  return out;
}

}  // namespace quenlo
