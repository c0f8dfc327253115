// Drawing the replay's plot.
#include "bench/outputs/folder/replay_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "bench/outputs/folder/chart_canvas.h"

namespace bench::folder {
namespace {

// Lays the picture out from top to bottom: title, notes and phase legend first, then three charts
// of equal height in what is left. The altitude chart spans the sampled frames, while the climb
// and speed charts share a shorter window that is tinted on the first. Painting order decides what
// stays visible: phase shades, grid and axes go under the curves, and the pictures' markers come
// last. The small helpers here turn frames and phases into what the shared chart functions take.
constexpr int plot_width_px = 1600;
constexpr int plot_height_px = 1180;
constexpr double left_px = 96.0, right_px = 1570.0;
constexpr double title_y = 28.0, notes_y = 54.0, note_step_px = 20.0;
constexpr double chart_gap_px = 60.0;

constexpr Rgb window_colour{235, 125, 20};
constexpr Rgb altitude_colour{28, 86, 196};
constexpr Rgb logged_colour{30, 30, 34};
constexpr Rgb needle_colour{40, 150, 70};
constexpr Rgb raw_colour{200, 60, 60};
constexpr Rgb airspeed_colour{28, 86, 196};
constexpr Rgb true_airspeed_colour{160, 160, 160};
constexpr Rgb marker_colour{90, 90, 100};

// There is no default case; a value outside the three phases falls through to the paper's colour,
// so its span looks unshaded.
Rgb shade_of(LoggedPhase phase) {
    switch (phase) {
        case LoggedPhase::on_ground: return {236, 232, 224};
        case LoggedPhase::circling: return {214, 240, 212};
        case LoggedPhase::straight: return {220, 232, 250};
    }
    return chart_paper;
}

// "14:30" for a log time.
std::string clock_label(double log_time_s) {
    // Rounds to the nearest minute: 52200 s gives 870 minutes, hence "14:30". The hour is taken
    // modulo 24, so a log running past midnight goes on at "00:".
    const long minutes = std::lround(log_time_s / 60.0);
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60 % 24, minutes % 60);
    return text;
}

// Paints what lies under a chart's curves, so it has to run before any series of that chart;
// called later, the shades would cover them.
void draw_frame(ChartCanvas& canvas, const Chart& chart, const std::vector<LoggedSpan>& phases, double value_step,
                const char* value_format, double time_step_s, const std::string& heading) {
    for (const LoggedSpan& span : phases) {
        // The phases cover the whole flight even when the chart shows only a window, so each span
        // is cut to the chart's times. A span wholly outside ends up with `from` not below `to`
        // and is dropped.
        const double from = std::max(span.start_s, chart.start_s), to = std::min(span.end_s, chart.end_s);
        if (from < to) canvas.fill_box(chart.x(from), chart.top, chart.x(to), chart.bottom, shade_of(span.phase));
    }
    folder::draw_value_grid(canvas, chart, value_step, value_format);
    // Starts at the first multiple of the step inside the chart, so the labels fall on round
    // times: from 50000 s with a step of 300 s the first line is at 50100 s, "13:55". The steps
    // are whole minutes, so the rounding in `clock_label` never shifts a label.
    for (double t = std::ceil(chart.start_s / time_step_s) * time_step_s; t <= chart.end_s; t += time_step_s) {
        canvas.line({chart.x(t), chart.top}, {chart.x(t), chart.bottom}, chart_grid, 1.0);
        canvas.centred_text(chart.x(t), chart.bottom + 14.0, chart_label_px, chart_ink, clock_label(t));
    }
    folder::draw_axes(canvas, chart, heading);
}

// Picks one figure out of every frame through `value` and passes the pairs on to the shared
// function of the same name. All the frames go in, also for the charts that show only a window,
// and a NaN is passed on as it is.
void draw_series(ChartCanvas& canvas, const Chart& chart, const std::vector<ReplayPlotFrame>& frames,
                 const std::function<double(const ReplayPlotFrame&)>& value, Rgb colour, double width) {
    std::vector<folder::TimedValue> series;
    for (const ReplayPlotFrame& frame : frames) series.push_back({frame.log_time_s, value(frame)});
    folder::draw_series(canvas, chart, series, colour, width);
}

// Grid steps that give a handful of lines over `span`.
double time_step_for(double span_s) {
    // Takes the smallest step that makes at most 14 intervals: ten minutes gives 10 steps of 60 s,
    // three hours gives 12 steps of 900 s. Eight hours would still need 16 steps of 1800 s, so it
    // gets the hourly step below.
    for (double step : {60.0, 120.0, 300.0, 600.0, 900.0, 1800.0}) {
        if (span_s / step <= 14.0) return step;
    }
    return 3600.0;
}

}  // namespace

// The frames must be in time order, since the first and the last of them set the altitude chart's
// time axis. The vertical position of each part follows from the one above it, so a change of
// height near the top moves everything below.
RgbImage draw_replay_plot(const std::string& title, const std::vector<std::string>& notes,
                          const std::vector<ReplayPlotFrame>& frames, const std::vector<LoggedSpan>& phases,
                          const TimeWindow& window_of_flight, const TimeWindow& window,
                          const std::vector<ReplayPlotMarker>& markers) {
    ChartCanvas canvas(plot_width_px, plot_height_px, chart_paper);
    canvas.text(left_px, title_y, 19.0, chart_ink, title, true);
    double y = notes_y;
    for (const std::string& note : notes) {
        canvas.text(left_px, y, chart_label_px, chart_ink, note);
        y += note_step_px;
    }
    // Phase legend.
    double x = left_px;
    // The measured width of each name sets where the next swatch starts, so a reworded name needs
    // no new coordinates.
    for (const auto& [phase, name] : {std::pair{LoggedPhase::on_ground, "on the ground"},
                                      std::pair{LoggedPhase::circling, "circling"},
                                      std::pair{LoggedPhase::straight, "straight flight"}}) {
        canvas.fill_box(x, y - 8.0, x + 22.0, y + 8.0, shade_of(phase));
        canvas.text(x + 28.0, y, chart_label_px, chart_ink, name);
        x += 28.0 + canvas.text_width(name, chart_label_px) + 26.0;
    }
    // More notes push the charts down and make them lower, since the picture's height is fixed.
    // With two notes `y` is 94, the first chart starts at 142 and each chart gets (1180 - 142 - 40
    // - 120) / 3, about 293 px.
    const double first_chart_top = y + 48.0;
    const double chart_height = (plot_height_px - first_chart_top - 40.0 - 2.0 * chart_gap_px) / 3.0;

    // The axis is at least a minute long, so with no frames or a single one the time scale still
    // has a width to divide by.
    const double start_s = frames.empty() ? 0.0 : frames.front().log_time_s;
    const double end_s = frames.empty() ? 60.0 : std::max(frames.back().log_time_s, start_s + 60.0);
    // The altimeter reads pressure altitude until the pilot has set it: the scale goes by the flight.
    double max_altitude = 500.0, min_altitude = 0.0;
    for (const ReplayPlotFrame& frame : frames) {
        max_altitude = std::max(max_altitude, frame.altitude_m);
        // Only frames from take-off on may lower the scale; every frame may raise it. The starting
        // values keep 0 to 500 m in view however low the flight.
        if (frame.log_time_s >= window_of_flight.start_s) min_altitude = std::min(min_altitude, frame.altitude_m);
    }
    // Both ends are rounded outwards to the 250 m grid, with 100 m to spare above: a range of -30
    // to 1430 m is drawn from -250 to 1750 m.
    const Chart altitude{left_px, right_px, first_chart_top, first_chart_top + chart_height, std::floor(min_altitude / 250.0) * 250.0,
                         std::ceil((max_altitude + 100.0) / 250.0) * 250.0, start_s, end_s};
    draw_frame(canvas, altitude, phases, 250.0, "%.0f", time_step_for(end_s - start_s), "Altitude, m (UTC)");
    // The window the charts below show.
    canvas.fill_box(altitude.x(window.start_s), altitude.top, altitude.x(window.end_s), altitude.bottom, window_colour, 0.18);
    draw_series(canvas, altitude, frames, [](const ReplayPlotFrame& f) { return f.altitude_m; }, altitude_colour, 1.8);
    // The legend shares its line with the chart's heading, and the fixed offset leaves room for
    // that text. Each entry returns where the next one may start.
    double lx = left_px + 260.0;
    lx = folder::draw_legend_entry(canvas, lx, altitude.top - 14.0, altitude_colour, "altitude (altimeter set to the field)");
    canvas.fill_box(lx, altitude.top - 22.0, lx + 22.0, altitude.top - 6.0, window_colour, 0.35);
    canvas.text(lx + 28.0, altitude.top - 14.0, chart_label_px, chart_ink, "the window below");

    const double climb_top = altitude.bottom + chart_gap_px;
    // The climb scale is fixed at 5 m/s either way and does not stretch with the data, unlike
    // those of the other two charts.
    const Chart climb{left_px, right_px, climb_top, climb_top + chart_height, -5.0, 5.0, window.start_s, window.end_s};
    const double step_s = time_step_for(window.end_s - window.start_s);
    draw_frame(canvas, climb, phases, 1.0, "%+.0f", step_s, "Climb, m/s");
    // The raw derivative goes in first and thinnest, the needle last and thickest, so that the
    // curves being compared lie over the noisier one.
    draw_series(canvas, climb, frames, [](const ReplayPlotFrame& f) { return f.raw_vertical_speed_mps; }, raw_colour, 0.9);
    draw_series(canvas, climb, frames, [](const ReplayPlotFrame& f) { return f.logged_vario_mps; }, logged_colour, 1.6);
    draw_series(canvas, climb, frames, [](const ReplayPlotFrame& f) { return f.needle_mps; }, needle_colour, 2.0);
    lx = left_px + 160.0;
    lx = folder::draw_legend_entry(canvas, lx, climb.top - 14.0, logged_colour, "logger's vario (VAT)");
    lx = folder::draw_legend_entry(canvas, lx, climb.top - 14.0, needle_colour, "variometer needle");
    folder::draw_legend_entry(canvas, lx, climb.top - 14.0, raw_colour, "raw altitude derivative");

    const double speed_top = climb.bottom + chart_gap_px;
    // Only frames inside the window count, so a fast stretch elsewhere in the flight does not
    // flatten these curves. The true airspeed is NaN where the log has none and is passed over.
    // The axis ends at a multiple of 50, never below 150: a top speed of 163 km/h gives 200.
    double max_speed = 150.0;
    for (const ReplayPlotFrame& frame : frames) {
        if (frame.log_time_s >= window.start_s && frame.log_time_s <= window.end_s) {
            if (!std::isnan(frame.true_airspeed_kmh)) max_speed = std::max(max_speed, frame.true_airspeed_kmh);
            max_speed = std::max(max_speed, frame.airspeed_kmh);
        }
    }
    const Chart speed{left_px, right_px, speed_top, speed_top + chart_height, 0.0, std::ceil(max_speed / 50.0) * 50.0, window.start_s, window.end_s};
    draw_frame(canvas, speed, phases, 25.0, "%.0f", step_s, "Speed, km/h");
    draw_series(canvas, speed, frames, [](const ReplayPlotFrame& f) { return f.true_airspeed_kmh; }, true_airspeed_colour, 1.2);
    draw_series(canvas, speed, frames, [](const ReplayPlotFrame& f) { return f.airspeed_kmh; }, airspeed_colour, 1.8);
    lx = left_px + 180.0;
    lx = folder::draw_legend_entry(canvas, lx, speed.top - 14.0, airspeed_colour, "airspeed the gauges read (indicated)");
    folder::draw_legend_entry(canvas, lx, speed.top - 14.0, true_airspeed_colour, "true airspeed as logged");
    canvas.centred_text((left_px + right_px) / 2.0, speed.bottom + 34.0, 14.0, chart_ink, "UTC");

    // The pictures' moments, numbered as their files.
    for (const ReplayPlotMarker& marker : markers) {
        const double mx = altitude.x(marker.log_time_s);
        canvas.line({mx, altitude.top}, {mx, altitude.bottom}, marker_colour, 0.8);
        // The white box keeps the number readable over the shades and the curve.
        canvas.fill_box(mx - 10.0, altitude.top + 2.0, mx + 10.0, altitude.top + 20.0, {255, 255, 255});
        canvas.centred_text(mx, altitude.top + 11.0, 11.0, marker_colour, marker.label, true);
        // The lower charts take only the markers strictly inside their window, as a line without a
        // number; one exactly on an edge is left out there.
        for (const Chart* chart : {&climb, &speed}) {
            if (marker.log_time_s > chart->start_s && marker.log_time_s < chart->end_s) {
                const double cx = chart->x(marker.log_time_s);
                canvas.line({cx, chart->top}, {cx, chart->bottom}, marker_colour, 0.8);
            }
        }
    }
    return canvas.take_image();
}

}  // namespace bench::folder
