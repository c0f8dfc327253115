// Stepping the panel through the log.
#include "bench/replay/replay_panel.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/flight/flight_replay.h"

namespace bench::replay {

std::int64_t wall_ms_of(const std::string& date, double log_time_s) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return default_start_wall_ms;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!ymd.ok()) return default_start_wall_ms;
    const std::int64_t midnight_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::sys_days{ymd}.time_since_epoch()).count();
    return midnight_ms + static_cast<std::int64_t>(std::llround(log_time_s * 1000.0));
}

ReplayPanel::ReplayPanel(const LogSource& source, std::int64_t frame_ms, std::int64_t start_wall_ms)
    : source_(source), frame_ms_(frame_ms), session_(start_wall_ms), pilot_(source) {
    if (frame_ms_ <= 0) throw std::runtime_error("a replay needs frames of at least 1 ms");
    // The variables are there before the gauges first read them.
    source_.publish(session_.variables(), 0, 0);
    for (std::string_view module : flight::panel_modules) gauges_.push_back(&session_.load(module));
    pilot_.work(session_, 0);
    session_.frame();
}

void ReplayPanel::next_frame() {
    if (at_end()) return;
    ++frame_;
    panel_time_ms_ += frame_ms_;
    session_.advance_ms(frame_ms_);
    source_.publish(session_.variables(), panel_time_ms_, frame_);
    pilot_.work(session_, panel_time_ms_);
    // The clicks may have moved the altimeter's setting: the altitude follows it in this frame.
    source_.publish(session_.variables(), panel_time_ms_, frame_);
    session_.frame();
}

std::vector<GaugeView> ReplayPanel::views() const {
    std::vector<GaugeView> views;
    for (const LoadedGauge* gauge : gauges_) views.push_back(gauge->view());
    return views;
}

}  // namespace bench::replay
