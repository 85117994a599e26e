#pragma once

// The shared state as the window sets it up at start and tears it down at
// close, so the window and quenlo-cli run from the same start.

#include <filesystem>

namespace quenlo {

// Start-up: a view of one pixel per mm centred on the origin at scrW x scrH
// pixels, extents -200 .. 200, GAtt with its defaults and display settings
// (display mode on, background colback, auxiliary and reference marks shown,
// grey 0xFF808080), the two slot documents JwwDoc1 and JwwDoc2 writing bound
// images into bindRoot/"TEMP1"/ and bindRoot/"TEMP2"/ (created here; a
// failure is ignored), no current file, text scale 1, an empty
// text-variable list. Replaces whatever an earlier start left.
void StartSession(double scrW, double scrH, const std::filesystem::path& bindRoot, int colback = 0);

// Close: empties both documents with their extracted images, removes their
// folders (failures ignored), frees GAtt and both documents and leaves the
// pointers null.
void EndSession();

// StartSession for a scope, EndSession when it ends.
class Session {
 public:
  Session(double scrW, double scrH, const std::filesystem::path& bindRoot, int colback = 0) {
    StartSession(scrW, scrH, bindRoot, colback);
  }
  ~Session() { EndSession(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// Now as local days since 1899-12-30.
double LocalNowDateTime();

}  // namespace quenlo
