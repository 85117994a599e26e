#pragma once

namespace quenlo {

// A redraw allocates a few images of several megabytes (a layer per slot,
// the composition). Left alone, the C library returns each to the kernel
// when it is freed and maps fresh pages for the next redraw, which fault
// one by one on first touch: on a 1920x1080 view that was nine tenths of
// the redraw. This keeps freed blocks of up to 32 MiB in the heap for the
// next redraw. Call once, first thing in main, before any thread starts.
void KeepFreedImageMemory();

}  // namespace quenlo
