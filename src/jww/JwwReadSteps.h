#pragma once

// Steps the whole read and the header read share.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quenlo {

class JwwStream;
class TJwwData;

// Items of the header from the start of `s`; false, said in d.LastRead,
// when it stopped.
bool ReadHeaderItems(TJwwData& d, JwwStream& s);

// The file at `path` in one buffer of its size; false, with d emptied and
// the reason in d.LastRead, when it cannot be read.
bool ReadFileOrSay(TJwwData& d, const std::u16string& path, std::vector<uint8_t>& bytes);

}  // namespace quenlo
