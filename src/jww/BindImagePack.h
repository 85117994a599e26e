#pragma once

// The bound images a document keeps, packed or exported for convert.

#include <string>

namespace quenlo {

struct TJwwData;

// Gzip-compresses the kept uncompressed bound images (names get ".gz").
void BindImagePack(TJwwData& doc);

// Writes the usable (decompressed) bound images into the folder dst.
void BindImageCopy(const TJwwData& doc, const std::u16string& dst);

}  // namespace quenlo
