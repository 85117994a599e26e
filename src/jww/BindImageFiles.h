#pragma once

// Writing an exported bound image, to a path the caller has checked. Never
// throws; a failure leaves no partial file behind.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace quenlo {

// Creates the file anew (an existing file of that name is replaced, a link
// there is replaced, not followed) and writes the bytes. On failure no file
// of that name is left.
bool WriteNewFile(const std::filesystem::path& path, const uint8_t* data, size_t size);

}  // namespace quenlo
