#include "viewer/ImageMemory.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quenlo {

void KeepFreedImageMemory() {
#if defined(__GLIBC__)
  // 32 MiB is the largest block the heap may serve on 64-bit glibc; larger
  // ones (a 4K layer) are still mapped each time. Up to 128 MiB freed at
  // the top of the heap stays for reuse instead of going back at once.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace quenlo
