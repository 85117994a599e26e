#pragma once

#include "jww/JwwWrite.h"

namespace quenlo {

class JwwEncoder;
struct TJwwData;

// The bound-image section of a version-700 file: every listed image, or with
// options.dropUnused those an image reference of the drawing uses
// ("^@BM%temp%name,..."), each with the bytes the reader kept for it. Marks
// exactly those entries (exf). False, with the reason in report.failure,
// when an image to write was not kept.
bool WriteBindImageSection(TJwwData& d, JwwEncoder& enc, const JwwWriteOptions& options,
                           JwwWriteReport& report);

}  // namespace quenlo
