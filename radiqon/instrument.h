// The com radio's coded values: where a host finds its elements in the chain.
// The bench that reads its knobs and display uses these names.
#pragma once

#include "contract/element_chain.h"

namespace radiqon {

// Places in the element chain as a host walks it, the face first (1).
inline constexpr int chain_volume_knob = 2;
inline constexpr int chain_channel_knob = 3;
inline constexpr int chain_mhz_ring = 4;        // the tuning knob's outer ring mark
inline constexpr int chain_fraction_knob = 5;   // its inner knob mark
inline constexpr int chain_frequency = 6;       // the display, on top

inline constexpr contract::ChainElement chain_elements[] = {
    {chain_volume_knob, "volume_knob"}, {chain_channel_knob, "channel_knob"}, {chain_mhz_ring, "mhz_ring"},
    {chain_fraction_knob, "fraction_knob"}, {chain_frequency, "frequency"},
};

}  // namespace radiqon
