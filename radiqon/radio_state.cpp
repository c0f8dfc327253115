// Storage of the com radio's module state; see radio_state.h.
#include "radiqon/radio_state.h"

namespace radiqon {

constinit RadioState state{};

}  // namespace radiqon
