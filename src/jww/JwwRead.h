#pragma once

// Reading a drawing into a document: the whole of it, or its header alone.
// Each read empties the document first and returns how far it got (true,
// as a condition, when it read to the end; what was read is kept either
// way); none throws.

#include <cstddef>
#include <cstdint>
#include <string>

#include "jww/BindImageUse.h"
#include "jww/JwwReadReport.h"

namespace quenlo {

struct TJwwData;

// What a whole read keeps of the bound images (version 700 on); by default
// neither their list nor their bytes.
struct JwwReadOptions {
  bool BindImageExp = false;  // keep the bytes of the images a text shows (and the list)
  bool BindImageExr = false;  // read the list (names, sizes) even when keeping no bytes
  bool BindImageAll = false;  // with BindImageExp: keep every image, not only those a text shows
  // Bounds on what the kept images may take (see BindImageBudget).
  uint64_t imageMaxBytes = kBindImageMaxBytes;
  int32_t imageMaxFiles = kBindImageMaxFiles;
};

// How a drawing that is written again is read: every bound image kept.
inline constexpr JwwReadOptions kKeepEveryBoundImage{
    .BindImageExp = true, .BindImageExr = true, .BindImageAll = true};

// Magic "JwwData." and a version in 220..700; reads nothing else.
bool IsJwwFile(const std::u16string& path);
bool IsJwwBuffer(const uint8_t* data, size_t size);

// The whole drawing, with its block tree built.
JwwReadReport ReadJwwBuffer(TJwwData& d, const uint8_t* data, size_t size,
                            const JwwReadOptions& options = {});
JwwReadReport ReadJwwFile(TJwwData& d, const std::u16string& path,
                          const JwwReadOptions& options = {});

// The header alone.
JwwReadReport ReadJwwHeader(TJwwData& d, const uint8_t* data, size_t size);
JwwReadReport ReadJwwHeaderFile(TJwwData& d, const std::u16string& path);

}  // namespace quenlo
