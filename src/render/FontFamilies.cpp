#include "render/FontFamilies.h"

#include <string>

namespace quenlo {

namespace {

// Full-width ASCII to ASCII, upper case, no spaces: "ＭＳ Ｐゴシック" and
// "ms pgothic" become "MSPゴシック" and "MSPGOTHIC".
std::u16string Fold(std::u16string_view family) {
  std::u16string out;
  out.reserve(family.size());
  for (char16_t c : family) {
    if (c >= 0xFF01 && c <= 0xFF5E) c = static_cast<char16_t>(c - 0xFF01 + 0x21);
    if (c == u' ' || c == 0x3000 || c == u'-' || c == u'_') continue;
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    out.push_back(c);
  }
  return out;
}

enum class Kind { Gothic, Mincho, PGothic, PMincho };

struct Mapping {
  std::u16string_view name;  // folded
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

Kind KindOf(const std::u16string& key) {
  for (const Mapping& m : kMappings) {
    if (key == m.name) return m.kind;
  }
  // Other families by their look: serif ("明朝", "Mincho") or not.
  if (key.find(u"明朝") != std::u16string::npos || key.find(u"MINCHO") != std::u16string::npos) {
    return Kind::Mincho;
  }
  return Kind::Gothic;
}

// Every list ends in Japanese fonts, so no glyph falls back to a font
// without Japanese glyphs before these are tried.
constexpr std::u16string_view kGothic[] = {u"IPAGothic", u"Noto Sans CJK JP"};
constexpr std::u16string_view kMincho[] = {u"IPAMincho", u"Noto Serif CJK JP", u"IPAGothic",
                                           u"Noto Sans CJK JP"};
constexpr std::u16string_view kPGothic[] = {u"IPAPGothic", u"Noto Sans CJK JP", u"IPAGothic"};
constexpr std::u16string_view kPMincho[] = {u"IPAPMincho", u"Noto Serif CJK JP", u"IPAMincho",
                                            u"IPAGothic", u"Noto Sans CJK JP"};

}  // namespace

FontFamilies FamiliesFor(std::u16string_view family) {
  while (!family.empty() && family.front() == u'@') family.remove_prefix(1);
  switch (KindOf(Fold(family))) {
    case Kind::Mincho:
      return {kMincho, u"MS Mincho", u"serif"};
    case Kind::PMincho:
      return {kPMincho, u"MS PMincho", u"serif"};
    case Kind::PGothic:
      return {kPGothic, u"MS PGothic", u"sans-serif"};
    case Kind::Gothic:
      break;
  }
  return {kGothic, u"MS Gothic", u"sans-serif"};
}

}  // namespace quenlo
