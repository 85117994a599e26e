/*
 * Reads Jw_cad's environment files: Jw_win.jwf is looked for beside the executable and then in the
 * configuration folder, its REF_FILE line names a text-variable file, and that file's lines fill
 * vars.RefList. Both are code page 932 text read whole by ReadSjisLines. Since GetRefFileName
 * upper-cases the name, FindInAnyCase scans the folder for a match in any letter case.
 */
#include "viewer/JwEnvFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/PathText.h"
#include "common/ShiftJis.h"
#include "common/TextClean.h"

namespace quenlo {

namespace {

namespace fs = std::filesystem;

fs::path ToPath(const std::u16string& s) { return StrToPath(s); }

// Drops characters up to U+0020 at both ends; the full-width space stays.
std::u16string TrimControls(const std::u16string& s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return s.substr(b, e - b);
}

bool StartsWith(const std::u16string& s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && std::u16string_view(s).substr(0, prefix.size()) == prefix;
}

// Splits at the last '/' or '\': Jw_cad writes Windows paths.
void SplitFolder(const std::u16string& s, std::u16string& folder, std::u16string& name) {
  // Example: u"C:\\JWW\\REF.TXT" gives folder u"C:\\JWW\\" (separator kept) and name u"REF.TXT"; a
  // bare u"REF.TXT" gives an empty folder.
  const size_t slash = s.find_last_of(u"/\\");
  if (slash == std::u16string::npos) {
    folder.clear();
    name = s;
  } else {
    folder = s.substr(0, slash + 1);
    name = s.substr(slash + 1);
  }
}

// The file itself, or else an entry of its folder with the same name in
// another letter case.
fs::path FindInAnyCase(const fs::path& folder, const std::u16string& name) {
  std::error_code ec;
  const fs::path exact = folder / ToPath(name);
  if (fs::is_regular_file(exact, ec)) return exact;
  const std::u16string wanted = UpperStr(name);
  // The exact name was tried first, so the folder is listed only on a miss; a listing error ends
  // the scan and gives an empty path, meaning not found.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string entry = PathToStr(it->path().filename());
    if (UpperStr(entry) == wanted && it->is_regular_file(ec)) return it->path();
  }
  return {};
}

}  // namespace

bool ReadSjisLines(const fs::path& file, std::vector<std::u16string>& lines) {
  lines.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  // CR and LF never occur inside a double-byte character, so bytes can be
  // split before decoding.
  size_t start = 0;
  // Runs one past the end so a last line without a terminator is kept, yet a file ending in a
  // newline gives no empty last line. Example: "a\r\nb" gives "a", "b" (CR LF is one break), but
  // "a\n\rb" gives "a", "", "b".
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (i == bytes.size() && start == i) break;
    lines.push_back(SjisBytesToStr(bytes.data() + start, i - start));
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return true;
}

std::u16string GetRefFileName(const fs::path& jwfFile) {
  std::vector<std::u16string> lines;
  std::error_code ec;
  // A missing or unreadable Jw_win.jwf gives an empty name, which RefFileOpen treats as nothing to
  // read.
  if (!fs::is_regular_file(jwfFile, ec) || !ReadSjisLines(jwfFile, lines)) return {};
  static constexpr std::u16string_view kSpaced = u"REF_FILE =";
  static constexpr std::u16string_view kTight = u"REF_FILE=";
  for (const std::u16string& raw : lines) {
    const std::u16string line = TrimControls(UpperStr(raw));
    // Example: "REF_FILE= x" gives u"X", but "REF_FILE  =x" (two spaces) matches neither form and
    // is passed over.
    if (StartsWith(line, u"END")) break;
    if (StartsWith(line, kSpaced)) return TrimControls(line.substr(kSpaced.size()));
    if (StartsWith(line, kTight)) return TrimControls(line.substr(kTight.size()));
  }
  return {};
}

void RefFileOpen(const std::u16string& ref_file, TTextVarSources& vars,
                 const std::u16string& appPath) {
  const std::u16string& curFileName = vars.CurFileName;
  std::vector<TStr2List>& RefList = vars.RefList;
  int& RefListN = vars.RefListN;
  // An empty name returns before the list is cleared, so the old RefList stays; any other name
  // clears it even when the file is then not found.
  if (ref_file.empty()) return;
  std::u16string folder, name;
  SplitFolder(ref_file, folder, name);
  // Example: u"REF.TXT" with CurFileName u"/d/plan.jww" is looked for in u"/d/"; with no drawing
  // in appPath, and with neither in ".".
  if (folder.empty()) {
    std::u16string drawingName;
    if (!curFileName.empty())
      SplitFolder(curFileName, folder, drawingName);
    else
      folder = appPath;
  }
  RefList.clear();
  RefListN = 0;
  if (name.empty()) return;
  const fs::path file = FindInAnyCase(ToPath(folder.empty() ? u"." : folder), name);
  std::vector<std::u16string> lines;
  if (file.empty() || !ReadSjisLines(file, lines)) return;
  for (const std::u16string& line : lines) {
    const size_t tab = line.find(u'\t');
    if (tab == std::u16string::npos) continue;
    const std::u16string key = line.substr(0, tab);
    // Only the first tab splits key from value; a key that is empty, has anything DelSpace would
    // remove, or lacks the leading %% is skipped.
    if (key.empty() || DelSpace(key) != key || !StartsWith(key, u"%%")) continue;
    RefList.push_back({key, DelCtrl(line.substr(tab + 1))});
    ++RefListN;
  }
}

fs::path JwEnvFilePath(const fs::path& exeDir, const fs::path& configDir) {
  // The copy beside the executable wins over the configuration folder's, and u"JW_WIN.JWF" is
  // found as well.
  const fs::path beside = FindInAnyCase(exeDir, u"Jw_win.jwf");
  if (!beside.empty()) return beside;
  const fs::path config = FindInAnyCase(configDir, u"Jw_win.jwf");
  return config.empty() ? configDir / "Jw_win.jwf" : config;
}

}  // namespace quenlo
