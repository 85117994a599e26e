/*
 * Checks bound-image names and builds their export paths; BindImagePath uses IsPlainFileName to
 * keep every name inside the folder.
 */
#include "jww/BindImageName.h"

#include "common/PathText.h"
#include "common/ShiftJis.h"

namespace quenlo {

namespace {

constexpr char16_t kSeparators[] = u"/\\:";

}  // namespace

bool IsPlainFileName(const std::u16string& name) {
  // "." and ".." hold no separator but would name the folder itself or its parent.
  if (name.empty() || name == u"." || name == u"..") return false;
  return name.find_first_of(kSeparators) == std::u16string::npos;
}

bool IsGzName(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  // Only the text from the last dot is compared, so "a.GZ" counts and "a.gz.bmp" does not.
  return LowerStr(name.substr(dot)) == u".gz";
}

std::u16string WithoutLastExt(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  // "a.bmp.gz" becomes "a.bmp"; a name without a dot stays whole.
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string FileNamePart(const std::u16string& name) {
  const size_t sep = name.find_last_of(kSeparators);
  // "C:\img\a.bmp" gives "a.bmp"; a name without separators comes back unchanged.
  return sep == std::u16string::npos ? name : name.substr(sep + 1);
}

std::optional<std::filesystem::path> BindImagePath(const std::u16string& folder,
                                                   const std::u16string& name) {
  // An empty folder would put the images in the working directory.
  if (folder.empty() || !IsPlainFileName(name)) return std::nullopt;
  return StrToPath(folder) / StrToUtf8(name);
}

}  // namespace quenlo
