#include "viewer/ImageMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quenlo {
namespace {

// A block the size of a 1920x1080 layer comes from the heap, where a freed
// one waits for the next redraw, and not from a fresh mapping whose pages
// fault one by one.
TEST(ImageMemory, ALayerSizedBlockComesFromTheHeap) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "only glibc's own allocator is tuned";
#else
  KeepFreedImageMemory();
  const size_t mappedBefore = mallinfo2().hblkhd;
  void* layer = std::malloc(size_t{1920} * 1080 * 4);
  ASSERT_NE(layer, nullptr);
  const size_t mappedWith = mallinfo2().hblkhd;
  std::free(layer);
  EXPECT_EQ(mappedWith, mappedBefore);
#endif
}

}  // namespace
}  // namespace quenlo
