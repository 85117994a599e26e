#pragma once

// Reading a drawing into a document: the whole of it, or its header alone.
// Each read empties the document first and says in its LastRead how far it
// got; none throws.

#include <cstddef>
#include <cstdint>
#include <string>

namespace quenlo {

class TJwwData;

// Magic "JwwData." and a version in 220..700; reads nothing else.
bool IsJwwFile(const std::u16string& path);
bool IsJwwBuffer(const uint8_t* data, size_t size);

// The whole drawing: true when read to the end; false keeps what was read.
bool ReadJwwBuffer(TJwwData& d, const uint8_t* data, size_t size);
bool ReadJwwFile(TJwwData& d, const std::u16string& path);

// The header alone.
bool ReadJwwHeader(TJwwData& d, const uint8_t* data, size_t size);
bool ReadJwwHeaderFile(TJwwData& d, const std::u16string& path);

}  // namespace quenlo
