// The airspeed indicator's coded values: where a host finds its elements in
// the chain. The bench that reads its needle uses these names.
#pragma once

#include "contract/element_chain.h"

namespace fartelo {

// Places in the element chain as a host walks it, the background first (1).
inline constexpr int chain_airspeed_needle = 2;

inline constexpr contract::ChainElement chain_elements[] = {
    {chain_airspeed_needle, "airspeed_needle"},
};

}  // namespace fartelo
