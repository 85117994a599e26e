#pragma once

#include "jww/JwwWrite.h"

namespace quenlo {

class JwwEncoder;
class TJwwData;

// The bound-image section of a version-700 file: every listed image, or with
// options.dropUnused those an image reference of the drawing uses
// ("^@BM%temp%name,..."), each with the bytes of its file in the image
// folder. Marks exactly those entries (exf). False, with the reason in
// report.failure, when the file of an image to write cannot be read.
bool WriteBindImageSection(TJwwData& d, JwwEncoder& enc, const JwwWriteOptions& options,
                           JwwWriteReport& report);

}  // namespace quenlo
