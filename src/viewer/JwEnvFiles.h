#pragma once

// The two Jw_cad environment files that give text variables their values:
// Jw_win.jwf names a text-variable file, whose "%%key<TAB>value" lines fill
// a drawing's RefList / RefListN. Every file error is ignored.

#include <filesystem>
#include <string>
#include <vector>

#include "common/Types.h"

namespace quenlo {

// Lines of a code page 932 text file, split at CR, LF or CR LF. False when the
// file cannot be read.
bool ReadSjisLines(const std::filesystem::path& file, std::vector<std::u16string>& lines);

// The text-variable file named by a "REF_FILE =" or "REF_FILE=" line of
// Jw_win.jwf (any letter case, before a line beginning with "END"), upper-cased
// and trimmed; empty when the file or the line is missing.
std::u16string GetRefFileName(const std::filesystem::path& jwfFile);

// Rebuilds vars.RefList / RefListN from ref_file. A name without a folder is
// looked for beside the drawing vars.CurFileName (or in appPath before any
// drawing). The name is matched in any letter case, since ref_file is
// upper-cased. An empty ref_file leaves the list as it is.
void RefFileOpen(const std::u16string& ref_file, TTextVarSources& vars,
                 const std::u16string& appPath);

// Where Jw_win.jwf is read from: beside the executable, otherwise in the
// configuration folder (the second path is returned even if missing).
std::filesystem::path JwEnvFilePath(const std::filesystem::path& exeDir,
                                    const std::filesystem::path& configDir);

}  // namespace quenlo
