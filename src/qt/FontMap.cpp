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
    if (c == u' ' || c == 0x3000 || c == u'-' || c == u'_') continue;
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    out.append(QChar(c));
  }
  return out;
}

enum class Kind { Gothic, Mincho, PGothic, PMincho };

struct Mapping {
  const char16_t* name;  // folded
  Kind kind;
};

// The Windows families Jw_cad drawings name, folded.
constexpr Mapping kMappings[] = {
    {u"MSゴシック", Kind::Gothic},
    {u"MSGOTHIC", Kind::Gothic},
    {u"MS明朝", Kind::Mincho},
    {u"MSMINCHO", Kind::Mincho},
    {u"MSPゴシック", Kind::PGothic},
    {u"MSPGOTHIC", Kind::PGothic},
    {u"MSP明朝", Kind::PMincho},
    {u"MSPMINCHO", Kind::PMincho},
    {u"MSUIGOTHIC", Kind::PGothic},
    {u"MSUIゴシック", Kind::PGothic},
    {u"メイリオ", Kind::PGothic},
    {u"MEIRYO", Kind::PGothic},
    {u"MEIRYOUI", Kind::PGothic},
    {u"游ゴシック", Kind::PGothic},
    {u"YUGOTHIC", Kind::PGothic},
    {u"YUGOTHICUI", Kind::PGothic},
    {u"游ゴシックMEDIUM", Kind::PGothic},
    {u"YUGOTHICMEDIUM", Kind::PGothic},
    {u"游明朝", Kind::PMincho},
    {u"YUMINCHO", Kind::PMincho},
    {u"游明朝DEMIBOLD", Kind::PMincho},
    {u"YUMINCHODEMIBOLD", Kind::PMincho},
};

Kind KindOf(const QString& key) {
  for (const Mapping& m : kMappings) {
    if (key == QString::fromUtf16(m.name)) return m.kind;
  }
  // Other families by their look: serif ("明朝", "Mincho") or not.
  if (key.contains(u"明朝") || key.contains(QStringLiteral("MINCHO"))) return Kind::Mincho;
  return Kind::Gothic;
}

}  // namespace

QStringList MapFontFamily(std::u16string_view family) {
  while (!family.empty() && family.front() == u'@') family.remove_prefix(1);
  // Every list ends in Japanese fonts, so no glyph falls back to a font
  // without Japanese glyphs before these are tried.
  switch (KindOf(Fold(family))) {
    case Kind::Mincho:
      return {"IPAMincho", "Noto Serif CJK JP", "IPAGothic", "Noto Sans CJK JP"};
    case Kind::PMincho:
      return {"IPAPMincho", "Noto Serif CJK JP", "IPAMincho", "IPAGothic", "Noto Sans CJK JP"};
    case Kind::PGothic:
      return {"IPAPGothic", "Noto Sans CJK JP", "IPAGothic"};
    case Kind::Gothic:
      break;
  }
  return {"IPAGothic", "Noto Sans CJK JP"};
}

}  // namespace quenlo
