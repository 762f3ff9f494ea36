#include "platform/dataset/row_memory.h"

#include <malloc.h>

namespace velmora::dataset {

void keepFreedRowMemory() {
  // The heap's top is handed back only when more than the kept amount is free.
  mallopt(M_TRIM_THRESHOLD, int(kKeptRowMemory));
}

}  // namespace velmora::dataset
