#include "jww/JwwStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/PathText.h"
#include "common/ShiftJis.h"

namespace quenlo {

namespace {

// Code page 932 keeps ASCII as it is; most strings of a drawing (layer
// names, fonts, empty tables) never need the converter.
void DecodeText(const uint8_t* b, size_t n, std::u16string& s) {
  size_t len = 0;
  bool ascii = true;
  for (; len < n && b[len] != 0; ++len) ascii = ascii && b[len] < 0x80;
  if (ascii) {
    s.assign(b, b + len);
  } else {
    s = SjisBytesToStr(b, len);
  }
}

}  // namespace

size_t JwwStream::ReadString(std::u16string& s) {
  uint8_t n8 = 0;
  size_t got = ReadU8(n8);
  if (got == 0) return 0;
  if (n8 != 0xFF) return got + ReadText(n8, s);
  uint16_t n16 = 0xFF;
  got += ReadU16(n16);
  if (n16 != kUnicodeMark) return got + ReadText(n16, s);
  // Newer drawings store UTF-16 text: the mark, then the length in code units.
  uint8_t m8 = 0;
  got += ReadU8(m8);
  size_t units = m8;
  if (m8 == 0xFF) {
    uint16_t m16 = 0xFF;
    got += ReadU16(m16);
    units = m16;
  }
  return got + ReadUtf16Text(units, s);
}

size_t JwwStream::ReadText(size_t n, std::u16string& s) {
  if (n <= Remaining()) {
    DecodeText(data_ + pos_, n, s);
    pos_ += n;
    return n;
  }
  // Cut off by the end of the file: what is missing reads as zeros.
  std::vector<uint8_t> buf(n, 0);
  const size_t got = Read(buf.data(), n);
  DecodeText(buf.data(), n, s);
  return got;
}

size_t JwwStream::ReadUtf16Text(size_t units, std::u16string& s) {
  const size_t got = Deliverable(units * 2);
  const uint8_t* p = data_ + pos_;
  pos_ += got;
  s.clear();
  // Bytes the file no longer holds read as zeros.
  for (size_t i = 0; i < got; i += 2) {
    const uint8_t lo = p[i];
    const uint8_t hi = i + 1 < got ? p[i + 1] : 0;
    const char16_t c = static_cast<char16_t>(lo | (hi << 8));
    if (c == 0) break;
    s.push_back(c);
  }
  return got;
}

size_t JwwStream::ReadCleanString(std::u16string& s) {
  size_t got = ReadString(s);
  std::erase_if(s, [](char16_t c) { return c < u' '; });
  return got;
}

namespace {

// Up to `limit` bytes from the start of a regular file, read straight into
// one buffer of the file's size; a file that grows meanwhile is read on in
// chunks up to the limit.
bool ReadFileBytes(const std::u16string& path, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  const std::filesystem::path p = StrToPath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) return false;
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  const auto size = std::filesystem::file_size(p, ec);
  if (!ec) {
    out.resize(static_cast<size_t>(std::min<uintmax_t>(size, limit)));
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    const size_t got = static_cast<size_t>(std::max<std::streamsize>(f.gcount(), 0));
    const bool whole = got == out.size();
    out.resize(got);
    if (!whole || f.bad()) return !f.bad();
  }
  char chunk[65536];
  while (out.size() < limit) {
    const size_t want = std::min(sizeof chunk, limit - out.size());
    f.read(chunk, static_cast<std::streamsize>(want));
    const auto got = f.gcount();
    if (got <= 0) break;
    out.insert(out.end(), chunk, chunk + got);
  }
  return !f.bad();
}

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a drawing";
  if (S_ISFIFO(mode)) return "is a named pipe (FIFO), not a drawing file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a drawing file";
  if (S_ISSOCK(mode)) return "is a socket, not a drawing file";
  return "is not a regular file";
}

std::string CannotOpen(int err) {
  return std::string("cannot open the file (") + std::strerror(err) + ")";
}

}  // namespace

std::string FileReadProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : CannotOpen(errno);
  }
  if (!S_ISREG(st.st_mode)) return WhatItIs(st.st_mode);
  if (static_cast<uint64_t>(st.st_size) > kJwwMaxFileBytes) {
    return "is " + std::to_string(static_cast<uint64_t>(st.st_size) >> 20) +
           " MiB; drawings above " + std::to_string(kJwwMaxFileBytes >> 20) + " MiB are not read";
  }
  if (::access(path.c_str(), R_OK) != 0) return CannotOpen(errno);
  return {};
}

bool ReadWholeFile(const std::u16string& path, std::vector<uint8_t>& out,
                   std::string* why) noexcept {
  try {
    std::string problem = FileReadProblem(StrToPath(path).string());
    // A file that grew past the bound while being read is refused too.
    if (problem.empty() &&
        (!ReadFileBytes(path, kJwwMaxFileBytes + 1, out) || out.size() > kJwwMaxFileBytes)) {
      problem = out.size() > kJwwMaxFileBytes ? "grew above the size read while being read"
                                              : "cannot read the file (" +
                                                    std::string(std::strerror(errno)) + ")";
    }
    if (why) *why = problem;
    return problem.empty();
  } catch (...) {
    if (why) *why = "out of memory reading the file";
    return false;
  }
}

bool ReadFileHead(const std::u16string& path, size_t n, std::vector<uint8_t>& out) noexcept {
  try {
    return ReadFileBytes(path, n, out);
  } catch (...) {
    return false;
  }
}

}  // namespace quenlo
