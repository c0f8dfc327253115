// Handing memory the program freed back to the system, where the C library
// keeps it otherwise (a browser's canvas of hundreds of megabytes gone).
#pragma once

namespace bench {

void give_back_freed_memory();

}  // namespace bench
