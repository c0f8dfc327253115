// The operating system's wall clock behind the module's clocks: milliseconds
// as whole seconds times 1000 plus the millisecond field. Each platform reads
// it in a file of its own; the rest of the clock code is shared.
#pragma once

#include <cstdint>

namespace contract {

// The signature of a WallClockSource; the context is not used.
std::int64_t system_wall_clock_ms(void* context);

}  // namespace contract
