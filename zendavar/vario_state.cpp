// Storage of the electronic variometer's module state; see vario_state.h.
#include "zendavar/vario_state.h"

namespace zendavar {

constinit VarioState state{};

}  // namespace zendavar
