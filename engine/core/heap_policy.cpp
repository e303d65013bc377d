#include "engine/core/heap_policy.h"

#include <malloc.h>

#include <limits>

namespace zelu {

void KeepFreedMemoryForReuse() {
  // No block gets its own mapping (those are unmapped when freed), and the top of the
  // heap is never given back.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace zelu
