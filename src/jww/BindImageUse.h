#pragma once

// Which bound images a drawing shows, and the bounds on what one drawing may
// keep of them in memory. A drawing of a few megabytes can carry images that
// inflate to gigabytes, or hundreds of thousands of tiny ones; only the images
// some image text names are kept, and those only within the bounds.

#include <cstdint>
#include <memory>
#include <string>

namespace quenlo {

struct TJwwData;

// Bytes one drawing may keep: stored images and what the compressed ones
// inflate to, together. Far above the images real drawings carry.
inline constexpr uint64_t kBindImageMaxBytes = uint64_t{512} << 20;
// Images one drawing may keep (an inflated one counts as one more).
inline constexpr int32_t kBindImageMaxFiles = 1024;

// What a read may keep of a drawing's bound images, and what it kept. The
// bounds come from the read options (tests narrow them).
struct BindImageBudget {
  uint64_t maxBytes = kBindImageMaxBytes;
  int32_t maxFiles = kBindImageMaxFiles;
  uint64_t bytes = 0;
  int32_t files = 0;
  int32_t refused = 0;  // images in use that a bound left out

  // Whether one more image of `size` bytes stays within both bounds.
  bool Allows(uint64_t size) const {
    return files < maxFiles && bytes <= maxBytes && size <= maxBytes - bytes;
  }
  // Bytes one more image may still take.
  uint64_t BytesLeft() const { return bytes <= maxBytes ? maxBytes - bytes : 0; }
  void Add(uint64_t size) {
    bytes += size;
    ++files;
  }
  // Work that kept nothing (an image inflated and then refused) counts too.
  void Spend(uint64_t size) { bytes += size; }
  // Nothing kept yet; the bounds stay.
  void Restart() { bytes = 0, files = 0, refused = 0; }
};

// The bound images a drawing's texts show. A text of the main list or of any
// definition, longer than 10 characters, beginning with "^@BM%temp%" and
// holding a comma shows every entry whose name, upper-cased, begins with the
// upper-cased name between "^@BM%temp%" and that comma (so a text naming
// a.bmp shows the stored a.bmp.gz).
class ShownBoundImages {
 public:
  explicit ShownBoundImages(const TJwwData& doc);
  ~ShownBoundImages();
  ShownBoundImages(const ShownBoundImages&) = delete;
  ShownBoundImages& operator=(const ShownBoundImages&) = delete;

  // Whether some text shows the entry named `fname`; costs the name's length
  // however many texts there are.
  bool Shows(const std::u16string& fname) const;

 private:
  struct Trie;
  std::unique_ptr<Trie> names_;
};

}  // namespace quenlo
