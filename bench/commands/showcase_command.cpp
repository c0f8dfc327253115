// `panel showcase`: the five instruments on one panel at a moment of a
// thermal climb, each powered and settled, drawn into one picture.
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "bench/commands/command_line.h"
#include "bench/core/command_errors.h"
#include "bench/core/interrupt_request.h"
#include "bench/loop/live_session.h"
#include "bench/panel/panel_controls.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"
#include "contract/units.h"

namespace bench {
namespace {

constexpr std::int64_t frame_ms = loop::frame_period_ms(loop::default_frames_per_second);
constexpr std::int64_t settle_ms = 20'000;   // the variometer's start-up takes 16 s

// A moment of a thermal climb, held still while the instruments settle: the
// pilot switches the variometer on and tunes the radio at the first frame.
class ClimbMoment : public loop::LiveSource {
public:
    ClimbMoment() {
        AircraftState& aircraft = report_.state;
        aircraft.vertical_speed_mps = 1.8;
        aircraft.indicated_airspeed_kt = 48.0;   // about 89 km/h, circling
        aircraft.altitude_m = 1240.0;
        aircraft.outside_temperature_c = 14.0;
    }
    std::string describe() const override { return "a thermal climb"; }
    const AircraftReport* aircraft() const override { return &report_; }
    const AircraftReport* step(const loop::FrameTime&) override {
        const bool first = frames_ == 0;
        if (first) report_.cockpit = CockpitState{contract::standard_pressure_hpa, com_frequency_bcd};
        else report_.cockpit.reset();
        due_.assign(first ? 1 : 0, loop::DueClick{panel::controls::vario_power_on, std::nullopt});
        report_.state.tick = frames_++;
        return &report_;
    }
    std::span<const loop::DueClick> due_clicks() const override { return due_; }
    bool finished() const override { return frames_ * frame_ms >= settle_ms; }

private:
    static constexpr std::uint32_t com_frequency_bcd = 0x2305;  // 123.05 MHz

    AircraftReport report_;
    std::vector<loop::DueClick> due_;
    std::int64_t frames_ = 0;
};

int draw_showcase(const std::filesystem::path& out, double scale, std::ostream& errors) {
    return report_errors("panel showcase", errors, [&] {
        ClimbMoment moment;
        // The first frame a frame after the bench's usual start, as a host's first frame comes.
        loop::LivePanel panel(moment, default_start_wall_ms + frame_ms);
        const loop::LiveResult result = loop::run_simulated(panel, moment, {}, frame_ms);
        if (!result.ended_by.empty()) throw Interrupted("stopped by " + result.ended_by + "; nothing written");
        write_png(draw_panel(panel.views(), scale), out);
        errors << "panel picture: " << out.string() << "\n";
        return 0;
    });
}

}  // namespace

void add_showcase_command(CommandLine& panel) {
    struct Options {
        std::string out = "panel-showcase.png";
        double scale = 1.0;
    };
    auto options = std::make_shared<Options>();
    CLI::App& showcase = panel.add("showcase", "the five gauges in a thermal climb",
                                   [options](std::ostream&, std::ostream& errors) {
                                       return draw_showcase(options->out, options->scale, errors);
                                   });
    showcase.add_option("--out", options->out, "the PNG file to write")->type_name("FILE")->capture_default_str();
    showcase.add_option("--scale", options->scale, "the picture's size, times the panel's size at scale 1")
        ->type_name("FACTOR")
        ->check(CLI::Range(0.1, 4.0))
        ->capture_default_str();
    showcase.footer("Each instrument powered and settled for 20 s, drawn at its real relative size side by side in\n"
                    "one picture, drawn directly at the scale asked for.");
}

}  // namespace bench
