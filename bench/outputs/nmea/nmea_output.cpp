// The glide computers' output; see nmea_output.h.
#include "bench/outputs/nmea/nmea_output.h"

#include <ostream>

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/core/published_variables.h"
#include "bench/loop/live_panel.h"
#include "contract/units.h"
#include "zendavar/instrument.h"

namespace bench::nmea {
namespace {

// Sends the panel's state to the apps and brings their settings back to the instrument. Each
// frame, show passes the vario's display to hand_, builds the sentences that are due, exchanges
// them over every link and reads the lines that came in. A setting an app asks for goes to hand_,
// and poll carries it out as clicks on the gauge. The settings seen on the instrument then return
// to the apps through due_sentences, with told_ holding what they were last told.
constexpr double needle_units_per_mps = contract::vertical_speed_units_per_mps;

// Looks by chain position, not by index in the list; null when the view has no such element.
const ElementView* element_at(const GaugeView& view, int chain_position) {
    for (const ElementView& element : view.elements) {
        if (element.chain_position == chain_position) return &element;
    }
    return nullptr;
}

// The total-energy climb as the variometer's needle shows it, while it shows
// that (in operation, climb indication: in speed-to-fly indication it shows netto).
std::optional<double> needle_climb_mps(std::span<const GaugeView> views) {
    for (const GaugeView& view : views) {
        if (view.module_name != panel::controls::electronic_variometer) continue;
        const ElementView* needle = element_at(view, zendavar::chain_vario_needle);
        const ElementView* symbol = element_at(view, zendavar::chain_mode_symbol);
        const ElementView* range = element_at(view, zendavar::chain_range_legend);
        // Without a visible needle, its value and a known range there is no reading, and the
        // caller falls back on the aircraft's own climb rate.
        if (needle == nullptr || needle->hidden || !needle->value || symbol == nullptr || range == nullptr || !range->value) return {};
        if (symbol->value != static_cast<double>(zendavar::mode_symbol_circling)) return {};
        // The needle's range scaling: the 2.5 m/s range doubles the climb, the 10 m/s range halves it.
        double full_scale_factor = 1.0;
        if (*range->value == zendavar::range_2_5_mps) full_scale_factor = 0.5;
        if (*range->value == zendavar::range_10_mps) full_scale_factor = 2.0;
        // A needle standing where 2 m/s is marked on the normal range means 1 m/s on the 2.5 m/s
        // range and 4 m/s on the 10 m/s range.
        return *needle->value / needle_units_per_mps * full_scale_factor;
    }
    return {};
}

// Fills everything but the vario samples, which due_sentences adds from its own store.
SentenceMoment moment_of(const AircraftReport& report, std::int64_t utc_ms) {
    const AircraftState& state = report.state;
    SentenceMoment moment;
    moment.utc_ms = utc_ms;
    moment.position = state.position;
    moment.ground_speed_kt = state.ground_speed_kt.value_or(0.0);
    moment.altitude_m = state.altitude_m;
    // The height is read again with standard pressure in place of the QNH. The static pressure and
    // the airspeed below are worked out from this result, so it must come first.
    moment.pressure_altitude_m = atmosphere::indicated_altitude_m(state.altitude_m, state.qnh_hpa, contract::standard_pressure_hpa);
    moment.static_pressure_hpa = atmosphere::standard_atmosphere_pressure_hpa(moment.pressure_altitude_m);
    moment.outside_temperature_c = state.outside_temperature_c;
    // The source's own true airspeed wins; otherwise the indicated one is turned into km/h and
    // scaled for height and temperature.
    moment.true_airspeed_kmh = report.details.true_airspeed_kmh.value_or(
        state.indicated_airspeed_kt * contract::kmh_per_knot *
        atmosphere::true_over_indicated_airspeed(moment.pressure_altitude_m, state.outside_temperature_c));
    moment.heading_deg = report.details.heading_deg;
    moment.wind_from_deg = report.details.wind_from_deg;
    moment.wind_speed_kmh = report.details.wind_speed_kmh;
    return moment;
}

bool any_known(const VarioSettings& settings) {
    return settings.mac_cready_mps || settings.ballast_overload || settings.bugs_percent;
}

}  // namespace

NmeaOutput::NmeaOutput(std::vector<std::unique_ptr<AppLink>> links, const PanelSession& session, std::ostream& warnings)
    : links_(std::move(links)), session_(session), warnings_(warnings) {}

// Must run once a frame, since each call moves the vario samples on and may advance the send
// times. The schedule follows panel time, while the moment's time stamp comes from the session's
// wall clock.
std::string NmeaOutput::due_sentences(const loop::LiveFrame& frame) {
    std::string sentences;
    const std::int64_t now_ms = frame.time.panel_ms;
    const AircraftReport* report = frame.aircraft;
    // The vario samples follow every frame, so that LXWP0's six are the latest.
    const double climb = report == nullptr ? 0.0
                                           : needle_climb_mps(frame.views).value_or(
                                                 report->details.energy_rate_mps.value_or(report->state.vertical_speed_mps));
    // Moves each sample one place towards the end and drops the oldest. Source and target overlap,
    // so the copy runs from the back; from the front, the first sample would be written over all
    // the others.
    std::copy_backward(vario_samples_.begin(), vario_samples_.end() - 1, vario_samples_.end());
    vario_samples_[0] = climb;
    // Without an aircraft nothing is sent and the send times stay put, but a climb of 0 has
    // already gone into the samples.
    if (report == nullptr) return sentences;

    SentenceMoment moment = moment_of(*report, session_.wall_ms());
    moment.vario_mps = vario_samples_;
    if (!next_position_ms_ || now_ms >= *next_position_ms_) {
        // Counts on from the time that was due, not from now, so late frames do not slow the rate:
        // with a period of 1000 ms, a send due at 1000 and made at 1016 is followed by one at
        // 2000. The next line skips periods missed altogether, which would otherwise go out in a
        // burst.
        next_position_ms_ = next_position_ms_.value_or(now_ms) + position_period_ms;
        if (*next_position_ms_ <= now_ms) next_position_ms_ = now_ms + position_period_ms;   // after a stall
        sentences += gprmc(moment);
        sentences += gpgga(moment);
        sentences += pgrmz(moment);
        if (!moment.position && !warned_no_position_) {
            warnings_ << "NMEA out: the source tells no position (Condor's UDP output has none): no $GPRMC or $GPGGA\n";
            warned_no_position_ = true;
        }
    }
    if (!next_vario_ms_ || now_ms >= *next_vario_ms_) {
        // The same stepping as for the position, on a schedule of its own.
        next_vario_ms_ = next_vario_ms_.value_or(now_ms) + vario_period_ms;
        if (*next_vario_ms_ <= now_ms) next_vario_ms_ = now_ms + vario_period_ms;
        sentences += lxwp0(moment);
        sentences += pov(moment);
    }

    // The settings: once when the apps' own were made, once when the pilot's
    // change on the instrument has settled; never their way through the steps.
    const VarioSettings& known = hand_.known();
    // told_ and settling_ are set together, so the branch below does not send the same settings a
    // second time.
    if (hand_.take_made()) {
        told_ = known;
        settling_ = known;
        sentences += lxwp2(known);
    } else if (!hand_.busy()) {
        // Every new value starts the wait again, so a run of quick changes is told once, with its
        // last value. While hand_ is busy this comparison rests.
        if (known != settling_) {
            settling_ = known;
            settling_since_ms_ = now_ms;
        } else if (known != told_ && now_ms - settling_since_ms_ >= settings_settle_ms) {
            told_ = known;
            sentences += lxwp2(known);
        }
    }
    return sentences;
}

void NmeaOutput::show(const loop::LiveFrame& frame) {
    // Comes before due_sentences, which reads the known settings from hand_. A frame without a
    // readable display leaves hand_ as it was.
    if (const std::optional<VarioDisplay> display = read_vario_display(frame.views)) hand_.see(*display);
    // Built once for all links, because a call for each link would shift the samples several times
    // a frame.
    const std::string sentences = due_sentences(frame);
    std::vector<std::string> lines;
    for (const auto& link : links_) {
        // Starts false for each link, since a link sets it when an app joins but does not clear
        // it.
        bool joined = false;
        link->exchange(sentences, lines, joined);
        // A newcomer hears what the others were last told, not a change still settling. Until some
        // setting is known there is nothing to greet with.
        if (joined && any_known(told_)) link->greet(lxwp2(told_));
    }
    for (const std::string& line : lines) take_line(line);
}

// Good and passed-over lines return at once; the two bad kinds leave the switch and share one
// warning for the session, while their counts go on for finish.
void NmeaOutput::take_line(const std::string& line) {
    ++input_.lines;
    const ReadLine read = read_app_line(line);
    switch (read.verdict) {
        case LineVerdict::settings:
            ++input_.settings;
            hand_.ask(read.asked);
            return;
        case LineVerdict::passed_over: ++input_.passed_over; return;
        case LineVerdict::bad_checksum: ++input_.bad_checksum; break;
        case LineVerdict::bad_value: ++input_.bad_value; break;
    }
    if (!warned_bad_input_) {
        warnings_ << "NMEA out: an app sent a line with a wrong or missing checksum or a setting out of range; "
                     "such lines are skipped and counted\n";
        warned_bad_input_ = true;
    }
}

// Makes at most one click a call, so a setting that takes several clicks is spread over several
// polls.
void NmeaOutput::poll(loop::LivePanel& panel, loop::SessionSwitches&, std::int64_t real_ms) {
    const std::optional<panel::ControlPoint> click = hand_.next_click(real_ms);
    if (!click) return;
    const auto& gauges = panel.gauges();
    // The click names its gauge, but press wants the gauge's index, hence the search. The first
    // gauge of that name takes it, and with none nothing is pressed.
    for (std::size_t i = 0; i < gauges.size(); ++i) {
        if (gauges[i]->module_name() != click->gauge) continue;
        panel.press({i, click->x, click->y}, real_ms);
        // Released in the same call, so the control is not left held down.
        panel.release();
        return;
    }
}

// Adds up the trouble over all links and stays silent when there was none. Joined clients and
// bytes sent are left out, being no trouble.
void NmeaOutput::finish() {
    LinkCounts links;
    for (const auto& link : links_) {
        const LinkCounts& counts = link->counts();
        links.clients_refused += counts.clients_refused;
        links.clients_let_go += counts.clients_let_go;
        links.lines_too_long += counts.lines_too_long;
    }
    const std::uint64_t skipped = input_.bad_checksum + input_.bad_value + links.lines_too_long;
    if (skipped + links.clients_refused + links.clients_let_go == 0) return;
    warnings_ << "NMEA out: skipped " << input_.bad_checksum << " lines with a bad checksum, " << input_.bad_value
              << " with a bad setting, " << links.lines_too_long << " too long; refused " << links.clients_refused
              << " apps beyond " << max_clients << ", let go " << links.clients_let_go << " that did not read\n";
}

}  // namespace bench::nmea
