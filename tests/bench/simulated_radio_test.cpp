// The bench's simulated com radio: how the frequency variable reads, what
// each tuning event does to the frequency, and how it tunes from a value a
// script set off the band.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "bench/core/simulated_radio.h"
#include "contract/com_frequency.h"
#include "contract/host_tokens.h"

namespace {

using bench::apply_radio_event;
using bench::bring_into_band;

constexpr std::uint32_t mhz_up = contract::event::com_mhz_up;
constexpr std::uint32_t mhz_down = contract::event::com_mhz_down;
constexpr std::uint32_t fraction_up = contract::event::com_fraction_up;
constexpr std::uint32_t fraction_down = contract::event::com_fraction_down;
constexpr std::uint32_t set = contract::event::com_frequency_set;

bool is_bcd(std::uint32_t value) {
    if (value > 0xFFFF) return false;
    for (int shift = 0; shift < 16; shift += 4)
        if (((value >> shift) & 0xF) > 9) return false;
    return true;
}

// Hundredths of a megahertz of four BCD digits, the implied hundred included.
int hundredths(std::uint32_t bcd) {
    return 10000 + 1000 * (bcd >> 12) + 100 * (bcd >> 8 & 0xF) + 10 * (bcd >> 4 & 0xF) + (bcd & 0xF);
}

bool on_the_band(std::uint32_t value) {
    return is_bcd(value) && hundredths(value) >= 11800 && hundredths(value) <= 13695 && hundredths(value) % 5 == 0;
}

TEST(SimulatedRadio, TheFrequencyVariableReadsAsTheDisplayReadsIt) {
    struct Case {
        std::uint32_t bcd;
        std::uint64_t hundredths;
        const char* text;
    } const cases[] = {
        {0x1800, 11800, "118.00"}, {0x2347, 12347, "123.47"}, {0x3695, 13695, "136.95"},
        {0x0000, 10000, "100.00"}, {0x9999, 19999, "199.99"},
        {0x1A00, 12000, "120.00"},   // a nibble above 9 counts ten of its place
        {0x190F, 11915, "119.15"},   {0xFFFF, 26665, "266.65"},
        {0x11800, 27800, "278.00"},  // the bits above the low twelve count into the tens
        {0xFFFFFFFF, 1048586665, "10485866.65"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contract::com_frequency_hundredths(c.bcd), c.hundredths) << std::hex << c.bcd;
        EXPECT_EQ(bench::frequency_text(c.bcd), c.text) << std::hex << c.bcd;
    }
}

struct EventCase {
    const char* what;
    std::uint32_t before;
    std::uint32_t event;
    std::uint32_t parameter;
    std::uint32_t after;
};

TEST(SimulatedRadio, EachEventTunesAsTheRadioDoes) {
    const EventCase cases[] = {
        {"set takes the low sixteen bits", 0x2250, set, 0x1800, 0x1800},
        {"set ignores the upper bits", 0x2250, set, 0xABC12345, 0x2345},
        {"set keeps nibbles above 9 for the display", 0x1800, set, 0xFFFF, 0xFFFF},
        {"megahertz up", 0x1800, mhz_up, 0, 0x1900},
        {"megahertz up keeps the fraction", 0x2975, mhz_up, 0, 0x3075},
        {"136 up wraps to 118", 0x3695, mhz_up, 0, 0x1895},
        {"megahertz down", 0x3000, mhz_down, 0, 0x2900},
        {"118 down wraps to 136", 0x1825, mhz_down, 0, 0x3625},
        {"fraction up", 0x1800, fraction_up, 0, 0x1805},
        {"fraction up across a tenth", 0x2245, fraction_up, 0, 0x2250},
        {".95 up wraps to .00 in the same megahertz", 0x3695, fraction_up, 0, 0x3600},
        {"fraction down", 0x1850, fraction_down, 0, 0x1845},
        {".00 down wraps to .95 in the same megahertz", 0x1800, fraction_down, 0, 0x1895},
        {"other events leave it", 0x1234, 0x10068, 0, 0x1234},
        {"other events leave even a value off the band", 0xFFFF, 0x1015B, 7, 0xFFFF},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(apply_radio_event(c.before, c.event, c.parameter), c.after) << c.what;
    }
}

TEST(SimulatedRadio, ValuesOffTheBandAreReadAsTheDisplayShowsThemThenBroughtOntoIt) {
    const EventCase cases[] = {
        {"100.00 reads below the band: tunes from 118.00", 0x0000, mhz_up, 0, 0x1900},
        {"117.95 tunes from 118.00", 0x1795, fraction_down, 0, 0x1895},
        {"266.65 (0xFFFF) tunes from 136.95", 0xFFFF, mhz_down, 0, 0x3595},
        {"136.97 tunes from 136.95", 0x3697, fraction_up, 0, 0x3600},
        {"123.07 tunes from 123.05", 0x2307, fraction_down, 0, 0x2300},
        {"0x1A00 reads 120.00", 0x1A00, mhz_up, 0, 0x2100},
        {"0x19A0 reads 120.00", 0x19A0, fraction_up, 0, 0x2005},
        {"0x190F reads 119.15", 0x190F, fraction_up, 0, 0x1920},
        {"bits above sixteen read far above the band", 0x11800, mhz_up, 0, 0x1895},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(apply_radio_event(c.before, c.event, c.parameter), c.after) << c.what;
    }
}

TEST(SimulatedRadio, EveryStepFromAnyFourNibblesLeavesAFrequencyOnTheBand) {
    for (std::uint32_t value = 0; value <= 0xFFFF; ++value) {
        for (std::uint32_t event : {mhz_up, mhz_down, fraction_up, fraction_down}) {
            const std::uint32_t after = apply_radio_event(value, event, 0);
            if (!on_the_band(after)) {
                ADD_FAILURE() << std::hex << "0x" << value << " event 0x" << event << " gave 0x" << after;
                return;
            }
        }
        // What the radio tunes from is the display's reading, held inside the band.
        int expected = hundredths(value & 0xFFF) + 1000 * static_cast<int>(value >> 12);
        expected = expected < 11800 ? 11800 : expected > 13695 ? 13695 : expected - expected % 5;
        if (hundredths(bring_into_band(value)) != expected) {
            ADD_FAILURE() << std::hex << "0x" << value << " tunes from 0x" << bring_into_band(value);
            return;
        }
    }
}

TEST(SimulatedRadio, OnTheBandStepsUndoEachOtherAndComeFullCircle) {
    for (std::uint32_t value = 0; value <= 0xFFFF; ++value) {
        if (!on_the_band(value)) continue;
        char where[16];
        std::snprintf(where, sizeof where, "from 0x%04x", value);
        EXPECT_EQ(bring_into_band(value), value) << where;
        EXPECT_EQ(apply_radio_event(apply_radio_event(value, mhz_up, 0), mhz_down, 0), value) << where;
        EXPECT_EQ(apply_radio_event(apply_radio_event(value, fraction_up, 0), fraction_down, 0), value) << where;
        std::uint32_t turned = value;
        for (int step = 0; step < 19; ++step) turned = apply_radio_event(turned, mhz_up, 0);
        EXPECT_EQ(turned, value) << where << ": 19 megahertz steps";
        for (int step = 0; step < 20; ++step) turned = apply_radio_event(turned, fraction_down, 0);
        EXPECT_EQ(turned, value) << where << ": 20 fraction steps";
    }
}

}  // namespace
