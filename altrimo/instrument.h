// The altimeter's coded values: where a host finds its elements in the chain.
// The bench that reads its needles and subscale uses these names.
#pragma once

#include "contract/element_chain.h"

namespace altrimo {

// Places in the element chain as a host walks it, the face first (1).
inline constexpr int chain_subscale = 2;
inline constexpr int chain_km_needle = 3;
inline constexpr int chain_hundreds_needle = 4;   // the long needle, on top

inline constexpr contract::ChainElement chain_elements[] = {
    {chain_subscale, "subscale"},
    {chain_km_needle, "km_needle"},
    {chain_hundreds_needle, "hundreds_needle"},
};

}  // namespace altrimo
