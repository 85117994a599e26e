#include "common/ImageText.h"

#include "common/LenientParse.h"

namespace quenlo {

namespace {

// Takes the value before the next comma off rest. False (and rest untouched)
// when no comma follows.
bool TakeField(std::u16string& rest, double& value) {
  const size_t comma = rest.find(u',');
  if (comma == std::u16string::npos) return false;
  value = StrToFloatZ(rest.substr(0, comma));
  rest.erase(0, comma + 1);
  return true;
}

}  // namespace

bool ParseImageText(const std::u16string& text, std::u16string& name, double& w, double& h,
                    double& drx, double& dry, double& drr, double& dan) {
  name.clear();
  w = h = 0;
  drx = dry = 0;
  drr = 1;
  dan = 0;

  static const std::u16string kMarker = u"^@BM";
  if (text.compare(0, kMarker.size(), kMarker) != 0) return true;
  const size_t comma = text.find(u',', kMarker.size());
  if (comma == std::u16string::npos) return true;
  name = text.substr(kMarker.size(), comma - kMarker.size());
  std::u16string rest = text.substr(comma + 1);

  if (!TakeField(rest, w)) {
    w = h = StrToFloatZ(rest);
    return true;
  }
  if (!TakeField(rest, h)) {
    h = StrToFloatZ(rest);
    return true;
  }
  // The last value read takes the whole remainder, commas and all.
  for (double* field : {&drx, &dry, &drr}) {
    if (!TakeField(rest, *field)) {
      *field = StrToFloatZ(rest);
      return false;
    }
  }
  dan = StrToFloatZ(rest);
  return false;
}

}  // namespace quenlo
