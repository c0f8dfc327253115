// `panel showcase`: the five instruments on one panel at a moment of a
// thermal climb, each powered and settled, drawn into one picture.
#include <filesystem>
#include <memory>
#include <ostream>

#include "bench/commands/command_line.h"
#include "bench/core/interrupt_request.h"
#include "bench/core/host_variables.h"
#include "bench/core/panel_session.h"
#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"
#include "contract/units.h"

namespace bench {
namespace {

constexpr int frame_ms = 50;
constexpr int settle_s = 20;            // the variometer's start-up takes 16 s

struct ClimbMoment {
    double vertical_speed_mps = 1.8;
    double airspeed_kt = 48.0;          // about 89 km/h, circling
    double altitude_m = 1240.0;
    double pressure_hpa = contract::standard_pressure_hpa;
    double temperature_c = 14.0;
    std::uint32_t com_frequency_bcd = 0x2305;  // 123.05 MHz
};

void set_moment(PanelSession& session, const ClimbMoment& moment) {
    HostVariables& v = session.variables();
    v.set_double(token::vertical_speed_256, moment.vertical_speed_mps * contract::vertical_speed_units_per_mps);
    v.set_double(token::airspeed_kt, moment.airspeed_kt);
    v.set_double(token::units, contract::altitude_units_metres);
    v.set_double(token::altitude, moment.altitude_m);
    v.set_double(token::pressure_setting_hpa, moment.pressure_hpa);
    v.set_double(token::at_rest, 1.0);
    v.set_double(token::rate_factor, 1.0);
    v.set_double(token::outside_temperature_256, moment.temperature_c / contract::degrees_per_temperature_unit);
}

int draw_showcase(const std::filesystem::path& out, double scale, std::ostream& errors) {
    try {
        PanelSession session;
        const ClimbMoment moment;
        set_moment(session, moment);
        std::vector<LoadedGauge*> gauges;
        for (const char* name : {"zendavar", "pollavar", "fartelo", "altrimo", "radiqon"}) {
            gauges.push_back(&session.load(name));
        }
        session.variables().set_uint32(token::com_frequency_bcd, moment.com_frequency_bcd);
        gauges[0]->click(90, 460);      // the variometer's power switch, on side
        for (int frame = 0; frame < settle_s * 1000 / frame_ms; ++frame) {
            session.advance_ms(frame_ms);
            session.variables().set_double(token::tick_counter, frame);
            session.frame();
        }
        std::vector<GaugeView> views;
        for (LoadedGauge* gauge : gauges) views.push_back(gauge->view());
        if (InterruptRequest::requested()) throw Interrupted("stopped by " + InterruptRequest::signal_name() + "; nothing written");
        write_png(draw_panel(views, scale), out);
        errors << "panel picture: " << out.string() << "\n";
    } catch (const Interrupted& stop) {
        errors << "panel showcase: " << stop.what() << "\n";
        return InterruptRequest::exit_code();
    } catch (const std::exception& error) {
        errors << "panel showcase: " << error.what() << "\n";
        return 2;
    }
    return 0;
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
