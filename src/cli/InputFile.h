#pragma once

// What quenlo-cli checks of a file named as a drawing before reading it.

#include <string>

namespace quenlo {

// Why the file at `path` (bytes as given) cannot be read as a drawing: what
// it is when it is no regular file (a FIFO is never opened for reading, so
// it cannot block), a size above kJwwMaxFileBytes, or a header other than
// "JwwData." with an accepted version. Empty when it is a drawing; the
// content decides, not the extension.
std::string InputProblem(const std::string& path);

}  // namespace quenlo
