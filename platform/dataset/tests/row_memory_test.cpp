// The heap keeps what the rows of a closed dataset gave back, so that the
// next large fetch does not fault those pages in again.
#include "platform/dataset/row_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <malloc.h>

namespace velmora::dataset {
namespace {

TEST(RowMemory, FreedRowMemoryStaysWithTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
#else
  keepFreedRowMemory();
  // Small blocks as a dataset's values take them, 64 MB in all, freed in
  // the order they came.
  constexpr std::size_t kBlock = 512, kTotal = std::size_t(64) << 20;
  std::vector<void*> blocks(kTotal / kBlock);
  for (void*& block : blocks) block = std::malloc(kBlock);
  const std::size_t grown = mallinfo2().arena;
  ASSERT_GE(grown, kTotal);
  for (void* block : blocks) std::free(block);
  // Without the setting the heap hands back everything above 128 KB here.
  EXPECT_GE(mallinfo2().arena, kTotal);
#endif
}

}  // namespace
}  // namespace velmora::dataset
