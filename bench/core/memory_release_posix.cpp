// glibc keeps freed blocks for the program; malloc_trim returns them.
#include "bench/core/memory_release.h"

#include <malloc.h>

namespace bench {

void give_back_freed_memory() { malloc_trim(0); }

}  // namespace bench
