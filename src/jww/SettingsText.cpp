#include "jww/SettingsText.h"

namespace quenlo {

namespace {

bool IsNameChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

// "Name = value", the name in ASCII letters, digits and underscores.
bool IsSettingLine(const std::u16string& s) {
  const size_t eq = s.find(u" = ");
  if (eq == 0 || eq == std::u16string::npos) return false;
  for (size_t i = 0; i < eq; ++i) {
    if (!IsNameChar(s[i])) return false;
  }
  return true;
}

}  // namespace

bool IsSettingsText(const TEntJwwMoji& e) {
  return e.att.nPenColor == kAuxiliaryPen && e.start_x == e.end_x && e.start_y == e.end_y &&
         IsSettingLine(e.str);
}

}  // namespace quenlo
