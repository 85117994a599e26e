#include "qt/FontMap.h"

#include <QString>

namespace quenlo {

namespace {

// Full-width ASCII to ASCII, upper case, no spaces: "ＭＳ Ｐゴシック" and
// "ms pgothic" become "MSPゴシック" and "MSPGOTHIC".
QString Fold(std::u16string_view family) {
  QString out;
  out.reserve(static_cast<qsizetype>(family.size()));
  for (char16_t c : family) {
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFF01 + 0x21);
    if (c == u' ' || c == 0x3000) continue;
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    out.append(QChar(c));
  }
  return out;
}

struct Mapping {
  const char16_t* jp;
  const char16_t* ascii;
  const char* ipa;
  const char* noto;
};

constexpr Mapping kMappings[] = {
    {u"MSゴシック", u"MSGOTHIC", "IPAGothic", "Noto Sans CJK JP"},
    {u"MS明朝", u"MSMINCHO", "IPAMincho", "Noto Serif CJK JP"},
    {u"MSPゴシック", u"MSPGOTHIC", "IPAPGothic", "Noto Sans CJK JP"},
    {u"MSP明朝", u"MSPMINCHO", "IPAPMincho", "Noto Serif CJK JP"},
};

}  // namespace

QStringList MapFontFamily(std::u16string_view family) {
  while (!family.empty() && family.front() == u'@') family.remove_prefix(1);
  const QString key = Fold(family);
  for (const Mapping& m : kMappings) {
    if (key == QString::fromUtf16(m.jp) || key == QString::fromUtf16(m.ascii)) {
      return {QString::fromLatin1(m.ipa), QString::fromLatin1(m.noto)};
    }
  }
  return {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};
}

}  // namespace quenlo
