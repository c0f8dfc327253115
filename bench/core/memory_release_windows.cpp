// The Windows C runtime's heap gives freed pages back itself; _heapmin
// returns what it still holds.
#include "bench/core/memory_release.h"

#include <malloc.h>

namespace bench {

void give_back_freed_memory() { _heapmin(); }

}  // namespace bench
