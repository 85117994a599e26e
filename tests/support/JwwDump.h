#pragma once

// One canonical text of a document as a drawing of version `ver` holds it,
// for tests that compare two documents by diffing their dumps: the header
// and tables, the main list, the referenced block definitions, the block
// tree and the bound-image list. Fields are walked by the records'
// descriptions with the version's layout; attributes and tables appear as
// the writer repairs them, strings cleaned (and, before 700, as code page
// 932 holds them), definition numbers as the writer renumbers them, and a
// dimension of a drawing from 420 on dumped for an older version is followed
// by its six parts as the separate objects they become. Doubles are exact
// (their bits).

#include <cstdint>
#include <string>

namespace quenlo {
struct TJwwData;
}

namespace quenlo::test {

std::string DumpJww(const TJwwData& d, int32_t ver);

}  // namespace quenlo::test
