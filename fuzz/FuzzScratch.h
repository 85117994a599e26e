#pragma once

// The scratch folder a fuzz target's drawings write their bound images into:
// a run folder (removed when the target exits, and at the next start when a
// crash or timeout left it behind) holding only the image folder, which is
// emptied after every input.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/PathText.h"
#include "viewer/RunFolder.h"

namespace quenlo::fuzz {

[[noreturn]] inline void Fail(const char* target, const char* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  abort();
}

class FuzzScratch {
 public:
  FuzzScratch() : images_(run_.path() / "TEMP1") {
    std::error_code ec;
    if (run_.path().empty() || !std::filesystem::create_directory(images_, ec)) {
      Fail("fuzz", "cannot make the scratch folder");
    }
    folder_ = PathToStr(images_) + u"/";
  }

  // The image folder as a drawing's BindImageFolder (ends with '/').
  const std::u16string& Folder() const { return folder_; }

  // Aborts when a file appeared beside the image folder; empties the folder.
  void CheckAndEmpty(const char* target) const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(run_.path(), ec)) {
      if (e.path() != images_) Fail(target, "a file escaped the image folder");
    }
    for (const auto& e : std::filesystem::directory_iterator(images_, ec)) {
      std::filesystem::remove_all(e.path(), ec);
    }
  }

 private:
  RunFolder run_;
  std::filesystem::path images_;
  std::u16string folder_;
};

// The target's one scratch folder, made on first use.
inline const FuzzScratch& Scratch() {
  static const FuzzScratch scratch;
  return scratch;
}

}  // namespace quenlo::fuzz
