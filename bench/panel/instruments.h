// The instruments the bench knows, one line each: the module's name, the
// elements its instrument.h names in its chain, the dial face the bench paints
// under it and how the bench reads it back. The panel flies them in this order,
// left to right. Everything else the bench knows of an instrument it takes from
// the loaded module itself (its title, sizes and bitmaps from its records).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "altrimo/instrument.h"
#include "bench/core/gauge_view.h"
#include "bench/panel/instrument_readings.h"
#include "contract/element_chain.h"
#include "fartelo/instrument.h"
#include "pollavar/instrument.h"
#include "radiqon/instrument.h"
#include "zendavar/instrument.h"

namespace bench::panel {

// The printed scale the bench paints under a gauge whose background is
// transparent black, so that its needle turns over a dial as on a real panel.
enum class DialFace {
    none,          // the gauge draws its own face
    airspeed_kmh,  // km/h to 300 in two turns, over a needle table in knots
    climb_mps,     // ±5 m/s, over a needle table in 1/256 m/s
};

struct Instrument {
    std::string_view module;                         // the module file's stem
    std::span<const contract::ChainElement> chain;   // its elements by chain position, from its instrument.h
    DialFace dial_face = DialFace::none;
    ReadInstrument read = nullptr;                   // its part of InstrumentReadings; none: the bench reads nothing of it
};

inline constexpr std::array instruments{
    Instrument{"zendavar", zendavar::chain_elements, DialFace::none, read_electronic_variometer},
    Instrument{"pollavar", pollavar::chain_elements, DialFace::climb_mps, read_plain_variometer},
    Instrument{"fartelo", fartelo::chain_elements, DialFace::airspeed_kmh, read_airspeed_indicator},
    Instrument{"altrimo", altrimo::chain_elements, DialFace::none, read_altimeter},
    Instrument{"radiqon", radiqon::chain_elements, DialFace::none, read_com_radio},
};

// The instrument of the module named `module`, or none.
const Instrument* find_instrument(std::string_view module);

// Whether two chains name the same elements at the same places. Compared by
// content, not by address: two objects' addresses are no constant expression
// to every compiler (GCC's address sanitizer among them).
constexpr bool same_chain(std::span<const contract::ChainElement> a, std::span<const contract::ChainElement> b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].name != b[i].name) return false;
    }
    return true;
}

// The instrument whose instrument.h lists `chain` (its chain_elements), so that
// code about one instrument names its module through the instrument's own
// header. Not one of the table's: no constant expression.
consteval const Instrument& instrument_of(std::span<const contract::ChainElement> chain) {
    for (const Instrument& instrument : instruments) {
        if (same_chain(instrument.chain, chain)) return instrument;
    }
    throw "a chain of no instrument in the table";
}

// The table's modules, "zendavar, pollavar, ...", for help texts.
std::string module_names();

}  // namespace bench::panel
