// A fake host and the radio's module state as the module loads it: the state
// lives as long as the test binary, so every test starts from a fresh record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "radiqon/knob_state.h"
#include "radiqon/radio_state.h"
#include "tests/support/fake_host.h"

namespace radiqon_test {

using Events = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

struct KnobPositions {
    std::int32_t mhz = 0;
    std::int32_t khz = 0;
    std::int32_t volume = 0;
    std::int32_t channel = radiqon::channel_top;
};

class RadioTest : public ::testing::Test {
protected:
    RadioTest() { radiqon::state = radiqon::RadioState{}; }

    static void set_knobs(const KnobPositions& knobs) {
        radiqon::state.mhz_index = knobs.mhz;
        radiqon::state.khz_index = knobs.khz;
        radiqon::state.volume_position = knobs.volume;
        radiqon::state.channel_position = knobs.channel;
    }

    static KnobPositions knobs() {
        const radiqon::RadioState& state = radiqon::state;
        return {state.mhz_index, state.khz_index, state.volume_position, state.channel_position};
    }

    test_support::FakeHost host_;
};

inline bool operator==(const KnobPositions& a, const KnobPositions& b) {
    return a.mhz == b.mhz && a.khz == b.khz && a.volume == b.volume && a.channel == b.channel;
}

inline void PrintTo(const KnobPositions& k, std::ostream* out) {
    *out << "{mhz " << k.mhz << ", khz " << k.khz << ", volume " << k.volume << ", channel " << k.channel << "}";
}

}  // namespace radiqon_test
