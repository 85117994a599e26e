#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace quenlo {

// What the window keeps between runs, under the keys of the settings file:
// [Form] F1_X F1_Y F1_W F1_H, [File] ZFold, [Disp] Col1 Col2 Opa1 Opa2
// Hairline Highlight Palette ChangeList Legend Language, and each slot's recent files in a section
// of their own, [History] H1_0, H1_1, ... and H2_0, ... (oldest first). The values here are those
// of a file without the keys.
struct ViewerSettings {
  int F1_X = 0;
  int F1_Y = 0;
  int F1_W = 320;
  int F1_H = 240;
  std::u16string ZFold;  // the program's folder on a first start
  int Col1 = -1;         // colour combo index of slot 1, -1 = none
  int Col2 = -1;
  double Opa1 = 0.5;  // opacity of layer 1, 0..1
  double Opa2 = 0.5;
  bool Hairline = false;   // every stroke one pixel wide
  bool Highlight = true;   // changes in strong colours, the rest dimmed (on from the start)
  int Palette = 0;         // highlight colours: 0 standard, 1 colour-blind safe
  bool ChangeList = true;  // the list of changes beside the drawing
  bool Legend = true;      // the key over the drawing area's corner
  int Language = 0;        // the window's: 0 the locale's, 1 Japanese, 2 English
  std::array<std::vector<std::u16string>, 2> History;
};

// Recent files kept per slot; older ones are dropped when the file is written.
inline constexpr size_t kHistoryKept = 30;

// Number of keys read in order and applied in order (Hairline, Highlight,
// Palette, ChangeList and the history are read on their own).
inline constexpr int kSettingsKeyCount = 9;

struct SettingsRead {
  ViewerSettings values;
  bool found = false;  // the file exists: not a first start
  // Keys read, in the order above: a value that cannot be used stops the
  // reading there, so the window applies only the first keysRead fields and
  // leaves the others as they are. A missing key reads as its default.
  int keysRead = 0;
};

// A missing or unreadable file reads as empty (every key at its default).
SettingsRead ReadViewerSettings(const std::filesystem::path& iniFile,
                                const std::u16string& appPath);

// Writes the keys and the history, keeping any other sections and keys of
// the file.
// False when the file could not be written.
bool WriteViewerSettings(const std::filesystem::path& iniFile, const ViewerSettings& s);

// Where the settings live: "<executable>.ini" beside the executable when that
// file exists (portable use), otherwise "quenlo.ini" in the configuration folder.
std::filesystem::path SettingsFilePath(const std::filesystem::path& exeFile,
                                       const std::filesystem::path& configDir);

}  // namespace quenlo
