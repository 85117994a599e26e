#pragma once

// Writing a drawing with what the caller must know: what the target version
// could not hold, what was left out on request, and why a write failed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quenlo {

struct TJwwData;

struct JwwWriteOptions {
  // Leave out block definitions no insert uses and bound images no text
  // shows; otherwise they are written as the drawing holds them.
  bool dropUnused = false;
  // How image texts name their files (FileOutOption): bit 1, names without
  // a path; bit 8, bound images without "%temp%".
  int32_t FileOutOpt = 0;
};

// The image-name option a writer applies for n: n for 0..15, else 0.
inline int32_t FileOutOption(int32_t n) { return (n >= 0 && n <= 15) ? n : 0; }

// The number a definition numbered n has among the referenced ones: its
// running number when referenced, n when not, 0 when no definition has
// that number.
uint32_t ChangeBlockNo(const TJwwData& doc, uint32_t n);

// What a target version cannot hold, counted as the drawing is written.
struct JwwWriteLosses {
  int64_t sxfColours = 0;       // pen colours 101 to 356 mapped onto pens 1 to 9 (before 420)
  int64_t sxfLineTypes = 0;     // line types 31 to 62 mapped onto standard ones (before 420)
  int64_t penWidths = 0;        // pen widths the target does not store (before 351)
  int64_t repairedValues = 0;   // other attribute values out of the target's range, replaced
  int64_t unmappedChars = 0;    // characters code page 932 lacks, written as '?' (before 700)
  int64_t dimensionParts = 0;   // dimensions whose extension lines and points became objects
  int64_t boundImages = 0;      // bound images: no image section before 700

  bool Any() const;
  // One line per kind of loss, saying how many.
  std::vector<std::string> Lines(int32_t version) const;
};

enum class JwwWriteFailure {
  None,
  Version,     // no version the writer knows
  BoundImage,  // the data of a bound image to write cannot be had
  OutOfMemory,
  Failure,     // any other fault of the writer
  File,        // the file cannot be written
};

struct JwwWriteReport {
  JwwWriteFailure reason = JwwWriteFailure::None;
  JwwWriteLosses losses;
  int32_t droppedDefinitions = 0;  // unused, left out on request
  int32_t droppedImages = 0;       // unshown, left out on request
  std::string failure;             // why the write failed; empty when it did not
};

// The drawing in the file format of `version` (220 to 700). False, with the
// reason in report.failure, when any part cannot be had: nothing is left out
// silently.
bool WriteJwwBuffer(TJwwData& d, int32_t version, const JwwWriteOptions& options,
                    std::vector<uint8_t>& out, JwwWriteReport& report);

// As WriteJwwBuffer, into `path`; a failure leaves a file there untouched.
bool WriteJwwFile(TJwwData& d, const std::filesystem::path& path, int32_t version,
                  const JwwWriteOptions& options, JwwWriteReport& report);

// With no options, when the caller needs no report: the drawing in
// `version`, or false (nothing written) for a version outside 220..700 or
// any failure.
bool WriteJwwBuffer(TJwwData& d, int32_t version, std::vector<uint8_t>& out);
// Through a new file renamed over `path` once complete; a failure leaves
// `path` untouched.
bool WriteJwwFile(TJwwData& d, const std::u16string& path, int32_t version);

}  // namespace quenlo
