#pragma once

// A drawing held in memory, read like a file: every read delivers what is
// left (possibly nothing) and reports how many bytes it delivered. Whatever
// a short read could not fill keeps its previous value, as with a file
// stream at its end. Numbers are little-endian.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace quenlo {

// The unsigned integer as wide as T, for byte-order conversion.
template <typename T>
using UnsignedOfSize =
    std::conditional_t<sizeof(T) == 1, uint8_t,
                       std::conditional_t<sizeof(T) == 2, uint16_t,
                                          std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;

class JwwStream {
 public:
  JwwStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit JwwStream(const std::vector<uint8_t>& bytes) : JwwStream(bytes.data(), bytes.size()) {}

  size_t Size() const { return size_; }
  size_t Pos() const { return pos_; }
  size_t Remaining() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ >= size_; }
  // Whether a read has asked for more than was left: whatever it was reading
  // is cut by the end of the data.
  bool RanShort() const { return ranShort_; }
  // Moves to `pos` (at most the end); the cut mark stays as it was.
  void Seek(size_t pos) { pos_ = pos < size_ ? pos : size_; }

  // Copies up to n bytes into dst; the rest of dst is untouched.
  size_t Read(void* dst, size_t n) {
    size_t k = Deliverable(n);
    if (k) std::memcpy(dst, data_ + pos_, k);
    pos_ += k;
    return k;
  }
  // The next n bytes in place, consumed; nullptr (nothing consumed) when
  // fewer are left.
  const uint8_t* Take(size_t n) {
    if (n > Remaining()) return nullptr;
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  size_t Skip(size_t n) {
    size_t k = Deliverable(n);
    pos_ += k;
    return k;
  }

  size_t ReadU8(uint8_t& v) { return ReadLE(v); }
  size_t ReadU16(uint16_t& v) { return ReadLE(v); }
  size_t ReadU32(uint32_t& v) { return ReadLE(v); }
  size_t ReadI32(int32_t& v) { return ReadLE(v); }
  size_t ReadDouble(double& v) { return ReadLE(v); }

  // Length-prefixed text, decoded up to the first NUL: one byte n, or 0xFF
  // and a uint16 n, then n bytes of code page 932; or 0xFF, the uint16
  // 0xFFFE and then a length in the same form counting UTF-16LE code units.
  // Returns the bytes delivered; s is untouched when not even the prefix
  // arrived.
  size_t ReadString(std::u16string& s);
  // As ReadString, with every character below U+0020 removed.
  size_t ReadCleanString(std::u16string& s);

  // Whether `count` items of at least `minBytesEach` bytes could still be
  // in the file: larger counts are lies that must not be allocated.
  bool CountFits(int64_t count, size_t minBytesEach) const {
    if (count < 0) return false;
    if (minBytesEach == 0) minBytesEach = 1;
    return static_cast<uint64_t>(count) <= Remaining() / minBytesEach;
  }

 private:
  static constexpr uint16_t kUnicodeMark = 0xFFFE;
  // How many of n bytes are left; notes a cut when fewer.
  size_t Deliverable(size_t n) {
    if (n <= Remaining()) return n;
    ranShort_ = true;
    return Remaining();
  }
  size_t ReadText(size_t n, std::u16string& s);
  size_t ReadUtf16Text(size_t units, std::u16string& s);

 public:
  // A little-endian value; a short read replaces only the bytes that arrived.
  template <typename T>
  size_t ReadLE(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    uint8_t b[sizeof(T)];
    EncodeLE(v, b);
    size_t k = Read(b, sizeof(T));
    if (k) v = DecodeLE<T>(b);
    return k;
  }

  // Little-endian field codecs, independent of the host's byte order.
  template <typename T>
  static T DecodeLE(const uint8_t* b) {
    using U = UnsignedOfSize<T>;
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(b[i]) << (8 * i));
    T v;
    std::memcpy(&v, &u, sizeof(T));
    return v;
  }
  template <typename T>
  static void EncodeLE(const T& v, uint8_t* b) {
    using U = UnsignedOfSize<T>;
    U u;
    std::memcpy(&u, &v, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ranShort_ = false;
};

// Largest drawing read: far above any real drawing (bound photographs
// included), small enough to hold in memory with what is read from it.
inline constexpr size_t kJwwMaxFileBytes = size_t{1} << 30;

// Why the file at `path` cannot be read as a drawing before any of its bytes
// is: "no such file", the system's reason it cannot be opened (permission
// denied, ...), what it is when it is no regular file (a folder, a FIFO, a
// device), or its size above kJwwMaxFileBytes. Empty when it can be read.
std::string FileReadProblem(const std::string& path);

// Reads a whole file into `out`; false when it cannot be opened or read, or
// is larger than kJwwMaxFileBytes, with the reason in `why` when given.
bool ReadWholeFile(const std::u16string& path, std::vector<uint8_t>& out,
                   std::string* why = nullptr) noexcept;
// Reads at most the first `n` bytes of a file.
bool ReadFileHead(const std::u16string& path, size_t n, std::vector<uint8_t>& out) noexcept;

}  // namespace quenlo
