/*
 * Builds a quoted JSON string by escaping UTF-16 text one character at a time into UTF-8. The
 * UTF-8 overload converts to UTF-16 first, so both overloads take the same path.
 */
#include "common/JsonText.h"

#include <cstdint>
#include <cstdio>

#include "common/ShiftJis.h"
#include "common/Utf8.h"

namespace quenlo {

std::string JsonString(const std::u16string& s) {
  std::string out = "\"";
  out.reserve(s.size() + 2);
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    switch (c) {
      case u'"':
        out += "\\\"";
        continue;
      case u'\\':
        out += "\\\\";
        continue;
      case u'\n':
        out += "\\n";
        continue;
      case u'\r':
        out += "\\r";
        continue;
      case u'\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    } else if (IsHighSurrogate(c) && i + 1 < s.size() && IsLowSurrogate(s[i + 1])) {
      AppendUtf8(out, FromSurrogates(c, s[i + 1]));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out + "\"";
}

std::string JsonString(const std::string& utf8) { return JsonString(Utf8ToStr(utf8)); }

}  // namespace quenlo
