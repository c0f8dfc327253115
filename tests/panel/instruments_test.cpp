// The bench's instrument table against the modules themselves: every module
// the build makes has its line, each line's dial face goes under a gauge that
// draws no face of its own, and each reading comes from its own instrument.
#include "bench/panel/instruments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/core/panel_session.h"
#include "bench/panel/instrument_readings.h"
#include "bench/panel/panel_composition.h"
#include "contract/host_tokens.h"
#include "contract/units.h"
#include "pollavar/vario_needle.h"

namespace {

using bench::panel::DialFace;
using bench::panel::Instrument;
using bench::panel::instruments;

// Duplicates fold into one entry. For "zendavar,altrimo" the first comma is at 8, so nine
// characters go; then find gives npos, which is cut to the size 7, and the rest goes. Without the
// two std::min calls the last name would ask remove_prefix for more than is left, which is
// undefined.
std::set<std::string> split_names(std::string_view names) {
    std::set<std::string> split;
    while (!names.empty()) {
        const std::size_t comma = std::min(names.find(','), names.size());
        split.emplace(names.substr(0, comma));
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return split;
}

TEST(InstrumentTable, HasALineForEveryModuleTheBuildMakes) {
    std::set<std::string> in_table;
    for (const Instrument& instrument : instruments) {
        // The set would swallow a second line for the same module and still compare equal below,
        // so a repeat is caught here, where emplace reports that nothing was inserted.
        EXPECT_TRUE(in_table.emplace(instrument.module).second) << instrument.module << " twice in the table";
    }
    EXPECT_EQ(in_table, split_names(PANEL_BUILT_MODULES));
}

// A gauge whose background is wholly black shows only its needle: the bench
// paints the dial under it. Any other gauge draws its own face, which a
// painted dial would only hide behind.
TEST(InstrumentTable, PaintsADialUnderExactlyTheGaugesThatDrawNoFace) {
    bench::PanelSession session;
    for (const Instrument& instrument : instruments) {
        const bench::GaugeView view = session.load(instrument.module).view();
        // front() on an empty vector is undefined, so a gauge without elements has to end the test
        // here. The first element is taken as the background.
        ASSERT_FALSE(view.elements.empty()) << instrument.module;
        const bench::Bitmap* background = view.bitmaps->find(view.elements.front().element->bitmap_id);
        ASSERT_NE(background, nullptr) << instrument.module;
        // One pixel that is not pure black settles it, and both loop conditions then stop the
        // scan.
        bool all_black = true;
        for (int y = 0; y < background->height && all_black; ++y) {
            for (int x = 0; x < background->width && all_black; ++x) all_black = background->at(x, y).is_pure_black();
        }
        // Comparing the two truths checks both directions: a black background without a painted
        // dial fails, and so does a painted dial under a gauge with its own face.
        EXPECT_EQ(instrument.dial_face != DialFace::none, all_black) << instrument.module;
    }
}

// The panel flown level at known values, the electronic variometer left off.
class SteadyPanel : public ::testing::Test {
protected:
    static constexpr double airspeed_kt = 97.0;
    static constexpr double climb_mps = 1.5;
    static constexpr double altitude_m = 1234.0;
    static constexpr std::int64_t frame_ms = 50;

    // The gauges are loaded in the order of panel_modules and the views are gathered in the
    // session's order after the last frame, so they hold the settled values.
    SteadyPanel() {
        for (std::string_view module : bench::panel::panel_modules) session.load(module);
        bench::HostVariables& variables = session.variables();
        variables.set_double(contract::token::airspeed_kt, airspeed_kt);
        variables.set_double(contract::token::vertical_speed_256, climb_mps * contract::vertical_speed_units_per_mps);
        variables.set_double(contract::token::units, contract::altitude_units_metres);
        variables.set_double(contract::token::altitude, altitude_m);
        variables.set_double(contract::token::pressure_setting_hpa, contract::standard_pressure_hpa);
        // Binary-coded decimal without the leading 1: the digits 2305 stand for 123.05 MHz, the
        // text looked for in the radio's display.
        variables.set_uint32(contract::token::com_frequency_bcd, 0x2305);
        // Forty frames of 50 ms are two seconds. Each step is longer than the plain variometer's
        // 26 ms sample gate, so its ten slots are full of the steady climb well before the end.
        for (int frame = 0; frame < 40; ++frame) {
            session.advance_ms(frame_ms);
            session.frame();
        }
        for (const auto& gauge : session.gauges()) views.push_back(gauge->view());
    }

    bench::PanelSession session;
    std::vector<bench::GaugeView> views;
};

TEST_F(SteadyPanel, EachReadingComesFromItsOwnInstrument) {
    const bench::panel::InstrumentReadings shown = bench::panel::read_instruments(views);
    EXPECT_EQ(shown.airspeed_kt, airspeed_kt);
    // The ASSERT, not an EXPECT, guards the dereference below: reading an empty optional is
    // undefined.
    ASSERT_TRUE(shown.plain_vario_mps);
    // Its register of ten slots reads nine tenths of a steady climb.
    constexpr double steady_share = (pollavar::sample_window_slots - 1.0) / pollavar::sample_window_slots;
    // 0.9 of 1.5 m/s is 1.35 m/s; the tolerance is for rounding in the unit conversion and the
    // average.
    EXPECT_NEAR(*shown.plain_vario_mps, steady_share * climb_mps, 1e-9);
    ASSERT_TRUE(shown.altimeter_m);
    EXPECT_NEAR(*shown.altimeter_m, altitude_m, 1e-6);
    EXPECT_NE(shown.radio_text.find("123.05"), std::string::npos) << shown.radio_text;
    // An instrument that is off gives no value rather than 0, which would read as level flight.
    // The reading of the whole panel and the function for the needle alone must agree on that.
    EXPECT_FALSE(shown.vario_needle_mps) << "the variometer is off";
    EXPECT_FALSE(bench::panel::vario_needle_climb_mps(views));
}

TEST_F(SteadyPanel, ReadsAGaugeWhereverItStandsAndNothingOfAGaugeNotShown) {
    // Turned round, the views no longer stand at their places in panel_modules, so a reader that
    // went by index instead of by module name would pick the wrong gauge.
    std::vector<bench::GaugeView> reversed(views.rbegin(), views.rend());
    const bench::panel::InstrumentReadings all = bench::panel::read_instruments(reversed);
    EXPECT_EQ(all.airspeed_kt, airspeed_kt);
    EXPECT_TRUE(all.altimeter_m);

    const auto airspeed = std::find_if(views.begin(), views.end(),
                                       [](const bench::GaugeView& view) { return view.module_name == "fartelo"; });
    ASSERT_NE(airspeed, views.end());
    // A span of one, pointing straight at the element in views; the ASSERT above keeps it from
    // being made from end().
    const bench::panel::InstrumentReadings alone = bench::panel::read_instruments({&*airspeed, 1});
    EXPECT_EQ(alone.airspeed_kt, airspeed_kt);
    EXPECT_FALSE(alone.plain_vario_mps);
    EXPECT_FALSE(alone.altimeter_m);
    EXPECT_TRUE(alone.radio_text.empty());
}

}  // namespace

namespace {

// The electronic variometer's view with its mode symbol and speed-to-fly arrow showing these images.
bench::GaugeView variometer_showing(int mode_symbol, int arrow) {
    // Only what the speed command needs is filled in: the module name and the elements up to the
    // needle. Chain positions count from 1, so position p lands at index p - 1; the elements other
    // than the two set here keep their default value.
    bench::GaugeView view;
    view.module_name = "zendavar";
    for (int position = 1; position <= zendavar::chain_vario_needle; ++position) {
        bench::ElementView element;
        element.chain_position = position;
        if (position == zendavar::chain_mode_symbol) element.value = mode_symbol;
        if (position == zendavar::chain_stf_arrow) element.value = arrow;
        view.elements.push_back(element);
    }
    return view;
}

TEST(SpeedCommand, IsTheArrowsStepInSpeedToFlyIndicationOnly) {
    struct Row {
        int mode_symbol, arrow;
        // Empty means no command at all, while 0.0 is a command to hold the present speed.
        std::optional<double> command_kmh;
    };
    // An arrow image stands for a band of speed error and the command is the band's middle: 10 to
    // 15 km/h gives 12.5. Positive means fly faster, negative slower, so images 8 and 6 mirror
    // each other around no arrow.
    const Row rows[] = {
        {zendavar::mode_symbol_cruise, zendavar::arrow_none, 0.0},
        {zendavar::mode_symbol_cruise, 8, 12.5},                          // 10..15 km/h too slow: fly faster
        {zendavar::mode_symbol_cruise, zendavar::arrow_fastest, 37.5},    // beyond 35
        {zendavar::mode_symbol_cruise, 6, -12.5},
        {zendavar::mode_symbol_cruise, zendavar::arrow_slowest, -37.5},
        {zendavar::mode_symbol_circling, zendavar::arrow_none, std::nullopt},   // climb indication
        {zendavar::image_blank, zendavar::image_blank, std::nullopt},           // not operating
    };
    for (const Row& row : rows) {
        const std::vector<bench::GaugeView> views{variometer_showing(row.mode_symbol, row.arrow)};
        EXPECT_EQ(bench::panel::speed_command_kmh(views), row.command_kmh) << row.mode_symbol << " " << row.arrow;
    }
    EXPECT_FALSE(bench::panel::speed_command_kmh({})) << "no variometer on the panel";
}

}  // namespace
