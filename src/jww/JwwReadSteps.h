#pragma once

// Steps the whole read and the header read share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quenlo {

class JwwStream;
struct JwwReadOptions;
struct JwwReadReport;
struct TJwwData;

// Items of the header from the start of `s`; false, said in report, when it
// stopped.
bool ReadHeaderItems(TJwwData& d, JwwStream& s, JwwReadReport& report);

// The file at `path` in one buffer of its size; false, with d emptied and
// the reason in report, when it cannot be read.
bool ReadFileOrSay(TJwwData& d, const std::u16string& path, std::vector<uint8_t>& bytes,
                   JwwReadReport& report);

// The bound-image section after the block definitions (version 700 on),
// from the reader's position, as options ask; what the kept images take is
// counted in report.images. False only when reading must stop (a count
// that cannot be held); short data is not an error.
bool ReadBindImages(TJwwData& d, JwwStream& s, const JwwReadOptions& options,
                    JwwReadReport& report);

}  // namespace quenlo
