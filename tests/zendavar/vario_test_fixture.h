// The variometer as just loaded and installed, in front of a fake host whose
// clock and variables each test sets: the fixture of the computer's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "contract/host_tokens.h"
#include "contract/units.h"
#include "tests/support/fake_host.h"
#include "zendavar/defaults.h"
#include "zendavar/vario_cycle.h"
#include "zendavar/vario_state.h"

namespace zendavar_test {

namespace token = contract::token;

// The module's state as when the module is loaded: a fresh record.
inline void reset_to_load_state() { zendavar::state = zendavar::VarioState{}; }

class VarioTest : public ::testing::Test {
protected:
    static constexpr std::int64_t load_wall_ms = 1'700'000'000'000;  // a whole calendar second

    // Installed: every setting at its default, the instrument off, wing
    // loading still 0.0 (no start-up has run).
    VarioTest() : host(load_wall_ms) {
        reset_to_load_state();
        zendavar::set_defaults();
    }

    // Back to a freshly loaded and installed module at the load time, for the
    // next row of a table.
    void reload() {
        reset_to_load_state();
        zendavar::set_defaults();
        host.set_wall_ms(load_wall_ms);
        tick = 0.0;
    }

    // The airspeed as the host gives it, in knots.
    void set_airspeed_kmh(double kmh) { host.set(token::airspeed_kt, kmh / contract::kmh_per_knot); }

    // One panel frame `ms` after the last, with the simulation running (the
    // tick counter moves) unless told otherwise. Returns the needle's value.
    double frame_after(std::int64_t ms, bool simulation_running = true) {
        host.advance_ms(ms);
        if (simulation_running) {
            host.set(token::tick_counter, tick += 1.0);
        }
        return zendavar::vario_needle_update();
    }

    // `count` frames of 110 ms each: one vario cycle per frame.
    double cycles(int count) {
        double shown = 0.0;
        for (int i = 0; i < count; ++i) {
            shown = frame_after(110);
        }
        return shown;
    }

    test_support::FakeHost host;
    double tick = 0.0;
};

}  // namespace zendavar_test
