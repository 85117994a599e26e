#pragma once

#include <filesystem>
#include <string>

namespace quenlo {

// What the window keeps between runs, under the keys of the settings file:
// [Form] F1_X F1_Y F1_W F1_H, [File] ZFold, [Disp] Col1 Col2 Opa1 Opa2.
// The values here are those of a first start.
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
};

// Number of keys, in the order they are read and applied.
inline constexpr int kSettingsKeyCount = 9;

struct SettingsRead {
  ViewerSettings values;
  // Keys read, in the order above: a value that cannot be used stops the
  // reading there, so the window applies only the first keysRead fields and
  // leaves the others as they are. A missing key reads as its default.
  int keysRead = 0;
};

// A missing or unreadable file reads as empty (every key at its default).
SettingsRead ReadViewerSettings(const std::filesystem::path& iniFile,
                                const std::u16string& appPath);

// Writes the nine keys, keeping any other sections and keys of the file.
// False when the file could not be written.
bool WriteViewerSettings(const std::filesystem::path& iniFile, const ViewerSettings& s);

// Where the settings live: "<executable>.ini" beside the executable when that
// file exists (portable use), otherwise "quenlo.ini" in the configuration folder.
std::filesystem::path SettingsFilePath(const std::filesystem::path& exeFile,
                                       const std::filesystem::path& configDir);

}  // namespace quenlo
