/*
 * Keeps the viewer's settings in an INI file held in memory as lines, so Write and ReplaceSection
 * change only their own lines and Save replaces the file through a temporary copy. Reading runs
 * the table kKeys in order and stops at the first value it cannot use, counting the keys accepted;
 * flags, palette, language and history are read apart from the table and never stop it. Writing
 * loads the existing file first, so unknown keys and comments survive.
 */
#include "viewer/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "common/ShiftJis.h"

namespace quenlo {

namespace {

namespace fs = std::filesystem;

// A plain sectioned key=value file in UTF-8. Sections and keys match in any
// letter case, as the INI files of the program's origin do; lines that are
// neither (comments, blanks) are kept as they are when the file is rewritten.
class IniDocument {
 public:
  bool Load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
      // A CR left by CR LF endings is dropped from every line; a UTF-8 byte order mark only from
      // the first.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      first = false;
      lines_.push_back(line);
    }
    return true;
  }

  std::optional<std::string> Read(const std::string& section, const std::string& key) const {
    std::string current;
    // Lines before any header belong to the section with the empty name; the first matching key
    // wins, so a later duplicate is never seen.
    for (const std::string& line : lines_) {
      std::string name;
      if (SectionOf(line, name)) {
        current = name;
      } else if (SameText(current, section)) {
        std::string k, v;
        if (KeyValueOf(line, k, v) && SameText(k, key)) return v;
      }
    }
    return std::nullopt;
  }

  void Write(const std::string& section, const std::string& key, const std::string& value) {
    std::string current;
    // Example: for '[Disp]', 'Col1=3', '' and '[File]', writing Opa1 goes after 'Col1=3' and
    // before the blank line: sectionEnd follows the header or the section's last key.
    size_t sectionEnd = lines_.size();  // where a new key of the section goes
    bool found = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
      std::string name;
      if (SectionOf(lines_[i], name)) {
        // Only the first section of that name is edited; a later duplicate is left alone.
        if (found) break;
        current = name;
        if (SameText(current, section)) {
          found = true;
          sectionEnd = i + 1;
        }
        continue;
      }
      if (!found) continue;
      std::string k, v;
      if (KeyValueOf(lines_[i], k, v)) {
        if (SameText(k, key)) {
          lines_[i] = key + "=" + value;
          return;
        }
        sectionEnd = i + 1;
      }
    }
    // A missing section is appended at the end with its one key.
    if (!found) {
      lines_.push_back("[" + section + "]");
      lines_.push_back(key + "=" + value);
      return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd), key + "=" + value);
  }

  // Replaces everything in the section with the given lines (key=value);
  // the section goes when there are none.
  void ReplaceSection(const std::string& section, const std::vector<std::string>& body) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines_) {
      std::string name;
      // Headers are judged before copying, so every section of that name goes, header and body,
      // and the new one is appended at the end.
      if (SectionOf(line, name)) inside = SameText(name, section);
      if (!inside) out.push_back(line);
    }
    if (!body.empty()) {
      out.push_back("[" + section + "]");
      out.insert(out.end(), body.begin(), body.end());
    }
    lines_ = std::move(out);
  }

  // Written beside the target and renamed over it, so a failed write never
  // leaves half a settings file.
  bool Save(const fs::path& file) const {
    std::error_code ec;
    // A creation error is ignored here; a folder still missing makes the stream below fail.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      if (!out) return false;
      for (const std::string& line : lines_) out << line << '\n';
      out.flush();
      if (!out) {
        out.close();
        fs::remove(tmp, ec);
        return false;
      }
    }
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
    return !ec;
  }

 private:
  static std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
  }

  static bool SameText(const std::string& a, const std::string& b) {
    // Byte by byte, so strings of different length never match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) ==
             std::tolower(static_cast<unsigned char>(y));
    });
  }

  static bool SectionOf(const std::string& line, std::string& name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    name = Trim(t.substr(1, t.size() - 2));
    return true;
  }

  static bool KeyValueOf(const std::string& line, std::string& key, std::string& value) {
    const std::string t = Trim(line);
    // Only the first '=' splits, e.g. 'a=b=c' gives key 'a' and value 'b=c'; lines starting with
    // ';' or '#' are comments.
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return !key.empty();
  }

  std::vector<std::string> lines_;
};

// The whole text as a number, an optional '+' in front; nothing on any rest.
template <typename T>
std::optional<T> ParseWhole(const std::string& s) {
  T v{};
  const char* b = s.data();
  const char* e = b + s.size();
  // A leading '+' is skipped since from_chars refuses it. Example: '+12' gives 12, '12px' nothing.
  if (b != e && *b == '+') ++b;
  const auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(const std::string& s) { return ParseWhole<int>(s); }

// Either decimal separator is accepted, so a file written under another
// locale still reads.
std::optional<double> ParseDecimal(std::string s) {
  // Example: '0,5' reads as 0.5, but '1,000.5' becomes '1.000.5' and fails.
  std::replace(s.begin(), s.end(), ',', '.');
  return ParseWhole<double>(s);
}

std::string DecimalText(double v) {
  char buf[64];
  // Fifteen significant digits in general format, so 0.1 is written as '0.1'.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

// One key of the table: where it lives and how it lands in the settings.
// Returns false when the text cannot be used, which ends the reading.
struct KeySpec {
  const char* section;
  const char* key;
  bool (*apply)(const std::string& text, ViewerSettings& s);
};

template <int ViewerSettings::*Field>
bool ApplyInt(const std::string& t, ViewerSettings& s) {
  const auto v = ParseInt(t);
  if (!v) return false;
  s.*Field = *v;
  return true;
}

template <int ViewerSettings::*Field>
bool ApplyColorIndex(const std::string& t, ViewerSettings& s) {
  const auto v = ParseInt(t);
  // Example: 148 or -2 rejects the text and ends the table reading.
  if (!v || *v < -1 || *v > 147) return false;
  s.*Field = *v;
  return true;
}

template <double ViewerSettings::*Field>
bool ApplyOpacity(const std::string& t, ViewerSettings& s) {
  const auto v = ParseDecimal(t);
  if (!v || std::isnan(*v)) return false;
  // NaN is refused before the clamp, which cannot order it; 1.5 becomes 1.
  s.*Field = std::clamp(*v, 0.0, 1.0);  // the scroll bar's range
  return true;
}

bool ApplyZFold(const std::string& t, ViewerSettings& s) {
  s.ZFold = Utf8ToStr(t);
  return true;
}

// Order matters: reading stops at the first rejected entry, so keysRead is that entry's position.
constexpr KeySpec kKeys[kSettingsKeyCount] = {
    {"Form", "F1_X", ApplyInt<&ViewerSettings::F1_X>},
    {"Form", "F1_Y", ApplyInt<&ViewerSettings::F1_Y>},
    {"Form", "F1_W", ApplyInt<&ViewerSettings::F1_W>},
    {"Form", "F1_H", ApplyInt<&ViewerSettings::F1_H>},
    {"File", "ZFold", ApplyZFold},
    {"Disp", "Col1", ApplyColorIndex<&ViewerSettings::Col1>},
    {"Disp", "Col2", ApplyColorIndex<&ViewerSettings::Col2>},
    {"Disp", "Opa1", ApplyOpacity<&ViewerSettings::Opa1>},
    {"Disp", "Opa2", ApplyOpacity<&ViewerSettings::Opa2>},
};

std::string HistoryKey(size_t slot, size_t i) {
  return "H" + std::to_string(slot + 1) + "_" + std::to_string(i);
}

void ReadOnTheirOwn(const IniDocument& ini, ViewerSettings& s) {
  // Any integer counts, nonzero meaning true; unparsable text keeps the default and stops nothing.
  for (const auto& [key, flag] : {std::pair{"Hairline", &ViewerSettings::Hairline},
                                  std::pair{"Highlight", &ViewerSettings::Highlight},
                                  std::pair{"ChangeList", &ViewerSettings::ChangeList},
                                  std::pair{"Legend", &ViewerSettings::Legend}}) {
    if (const auto text = ini.Read("Disp", key)) {
      if (const auto v = ParseInt(*text)) s.*flag = *v != 0;
    }
  }
  for (const auto& [key, number] : {std::pair{"Palette", &ViewerSettings::Palette},
                                    std::pair{"Language", &ViewerSettings::Language}}) {
    if (const auto text = ini.Read("Disp", key)) {
      if (const auto v = ParseInt(*text); v && *v >= 0) s.*number = *v;
    }
  }
  for (size_t slot = 0; slot < s.History.size(); ++slot) {
    for (size_t i = 0; i < kHistoryKept; ++i) {
      const auto text = ini.Read("History", HistoryKey(slot, i));
      // History ends at the first missing number, so a gap hides later entries; an empty value is
      // skipped without ending it.
      if (!text) break;
      if (!text->empty()) s.History[slot].push_back(Utf8ToStr(*text));
    }
  }
}

}  // namespace

SettingsRead ReadViewerSettings(const fs::path& iniFile, const std::u16string& appPath) {
  SettingsRead r;
  r.values.ZFold = appPath;
  IniDocument ini;
  if (!ini.Load(iniFile)) {
    // Without a file every key counts as read, as for a file read to the end.
    r.keysRead = kSettingsKeyCount;
    return r;
  }
  r.found = true;
  ReadOnTheirOwn(ini, r.values);
  for (const KeySpec& k : kKeys) {
    const auto text = ini.Read(k.section, k.key);
    // A key absent from the file counts as read; only a present, unusable value stops. Example: a
    // bad Col1 stops with keysRead 5, leaving Col2, Opa1 and Opa2 at their defaults.
    if (text && !k.apply(*text, r.values)) return r;
    ++r.keysRead;
  }
  return r;
}

bool WriteViewerSettings(const fs::path& iniFile, const ViewerSettings& s) {
  IniDocument ini;
  std::error_code ec;
  // A file that exists but cannot be opened is then overwritten with only these keys.
  if (fs::exists(iniFile, ec)) ini.Load(iniFile);
  ini.Write("Form", "F1_X", std::to_string(s.F1_X));
  ini.Write("Form", "F1_Y", std::to_string(s.F1_Y));
  ini.Write("Form", "F1_W", std::to_string(s.F1_W));
  ini.Write("Form", "F1_H", std::to_string(s.F1_H));
  ini.Write("File", "ZFold", StrToUtf8(s.ZFold));
  ini.Write("Disp", "Col1", std::to_string(s.Col1));
  ini.Write("Disp", "Col2", std::to_string(s.Col2));
  ini.Write("Disp", "Opa1", DecimalText(s.Opa1));
  ini.Write("Disp", "Opa2", DecimalText(s.Opa2));
  ini.Write("Disp", "Hairline", s.Hairline ? "1" : "0");
  ini.Write("Disp", "Highlight", s.Highlight ? "1" : "0");
  ini.Write("Disp", "Palette", std::to_string(s.Palette));
  ini.Write("Disp", "ChangeList", s.ChangeList ? "1" : "0");
  ini.Write("Disp", "Legend", s.Legend ? "1" : "0");
  ini.Write("Disp", "Language", std::to_string(s.Language));
  std::vector<std::string> history;
  for (size_t slot = 0; slot < s.History.size(); ++slot) {
    const std::vector<std::u16string>& paths = s.History[slot];
    // Only each slot's last kHistoryKept paths are written, renumbered from 0; if kHistoryKept is
    // 10, paths 2..11 of 12 become H1_0..H1_9.
    const size_t first = paths.size() > kHistoryKept ? paths.size() - kHistoryKept : 0;
    for (size_t i = first; i < paths.size(); ++i) {
      history.push_back(HistoryKey(slot, i - first) + "=" + StrToUtf8(paths[i]));
    }
  }
  // The whole section is replaced, so a slot with fewer paths leaves no old entries behind.
  ini.ReplaceSection("History", history);
  return ini.Save(iniFile);
}

fs::path SettingsFilePath(const fs::path& exeFile, const fs::path& configDir) {
  fs::path portable = exeFile;
  portable += ".ini";
  std::error_code ec;
  // Example: "/opt/q/quenlo.exe" looks for "/opt/q/quenlo.exe.ini", which wins over the
  // configuration folder's file.
  if (fs::is_regular_file(portable, ec)) return portable;
  return configDir / "quenlo.ini";
}

}  // namespace quenlo
