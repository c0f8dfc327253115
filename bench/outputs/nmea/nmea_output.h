// `--nmea-out`: the panel as a glide computer app's instrument. Every frame
// the sentences that are due go to every app (GPS fix and pressure altitude
// once a second, the vario sentences four times a second, the settings when
// they change), and what the apps send to set MacCready, ballast and bugs is
// made on the variometer by its own controls, before the next frame.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/loop/live_output.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/nmea/app_links.h"
#include "bench/outputs/nmea/vario_settings_hand.h"

namespace bench::nmea {

inline constexpr std::int64_t position_period_ms = 1000;
inline constexpr std::int64_t vario_period_ms = 250;
// A setting the pilot changes on the instrument is told once it has stood this long.
inline constexpr std::int64_t settings_settle_ms = 1000;

// What came in from the apps over a session.
struct AppInputCounts {
    std::uint64_t lines = 0;
    std::uint64_t settings = 0;        // sentences that set something
    std::uint64_t passed_over = 0;     // sentences of other kinds
    std::uint64_t bad_checksum = 0;
    std::uint64_t bad_value = 0;
};

class NmeaOutput : public loop::LiveOutput, public loop::LiveControls {
public:
    // `wall_ms` gives the panel's clock (UTC ms) for the sentences' time.
    NmeaOutput(std::vector<std::unique_ptr<AppLink>> links, const PanelSession& session, std::ostream& warnings);

    void show(const loop::LiveFrame& frame) override;
    void poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) override;
    void finish() override;

    const AppInputCounts& input_counts() const { return input_; }
    const std::vector<std::unique_ptr<AppLink>>& links() const { return links_; }
    const VarioSettingsHand& hand() const { return hand_; }

private:
    std::string due_sentences(const loop::LiveFrame& frame);
    void take_line(const std::string& line);

    std::vector<std::unique_ptr<AppLink>> links_;
    const PanelSession& session_;
    std::ostream& warnings_;
    VarioSettingsHand hand_;
    AppInputCounts input_;
    std::optional<std::int64_t> next_position_ms_, next_vario_ms_;
    std::array<double, lx_vario_samples> vario_samples_{};
    VarioSettings told_;                       // the settings last sent to the apps
    VarioSettings settling_;                   // as the display showed them, and since when
    std::int64_t settling_since_ms_ = 0;
    bool warned_no_position_ = false;
    bool warned_bad_input_ = false;
};

}  // namespace bench::nmea
