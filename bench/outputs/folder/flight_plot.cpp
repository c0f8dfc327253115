// Drawing the flight's plot.
#include "bench/outputs/folder/flight_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "bench/core/unit_conversions.h"
#include "bench/outputs/folder/chart_canvas.h"
#include "zendavar/instrument.h"

namespace bench::folder {
namespace {

// Draws three charts, altitude, climb and speed, one above the other over a shared time axis.
// lay_out_charts() takes the scales from the frames, and each chart is then built up in layers:
// phase shades, pauses, grid and axes, then the series and the legend. Everything goes onto one
// ChartCanvas, where later drawing covers earlier, so the order of the calls decides what stays
// visible. The frames carry optional readings, and a reading that is absent is passed on as NaN.
constexpr int plot_width_px = 1600;
// Has to hold the charts laid out from the sizes below: 92 + 3 * 290 + 2 * 48 puts the lowest edge
// at 1058, and the word "minutes" stands 40 px under it, at 1098. A taller chart or a wider gap
// needs a taller picture.
constexpr int plot_height_px = 1130;
constexpr double left_px = 96.0, right_px = 1570.0;
constexpr double title_y = 28.0, subtitle_y = 54.0;
constexpr double chart_top_px = 92.0, chart_height_px = 290.0, chart_gap_px = 48.0;

constexpr Rgb altitude_colour{28, 86, 196};
constexpr Rgb altimeter_colour{250, 160, 30};
constexpr Rgb required_colour{200, 40, 40};
constexpr Rgb te_colour{160, 160, 160};
constexpr Rgb needle_colour{40, 150, 70};
constexpr Rgb average_colour{150, 20, 110};
constexpr Rgb airspeed_colour{28, 86, 196};
constexpr Rgb stf_colour{235, 125, 20};
constexpr Rgb faster_colour{200, 40, 40};
constexpr Rgb slower_colour{40, 150, 70};
constexpr Rgb marker_colour{90, 90, 100};

// Related phases share one shade, and the legend shows one phase of each group: tow also stands
// for the takeoff roll, and approach for the circuit, the flare and the landing roll. A phase not
// named here keeps the paper's colour and has no legend entry.
Rgb shade_of(FlightPhase phase) {
    switch (phase) {
        case FlightPhase::takeoff_roll:
        case FlightPhase::tow: return {255, 240, 205};
        case FlightPhase::thermal_entry:
        case FlightPhase::circling: return {214, 240, 212};
        case FlightPhase::glide_to_thermal: return {220, 232, 250};
        case FlightPhase::final_glide: return {205, 220, 248};
        case FlightPhase::circuit:
        case FlightPhase::approach:
        case FlightPhase::flare:
        case FlightPhase::landing_roll: return {238, 228, 246};
        default: return chart_paper;
    }
}

// The shades go down first and the grid and axes last, so that the lines stay readable over the
// coloured background.
void draw_frame(ChartCanvas& canvas, const Chart& chart, const std::vector<PhaseSpan>& phases,
                const std::vector<PlotFrame>& frames, double value_step, const char* value_format,
                const std::string& heading) {
    for (const PhaseSpan& span : phases) {
        canvas.fill_box(chart.x(seconds_of_ms(span.start_ms)), chart.top,
                        chart.x(seconds_of_ms(span.end_ms)), chart.bottom, shade_of(span.phase));
    }
    // The pause: hatched grey over the phase.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].paused) {
            const double t = frames[i].time_s;
            // One strip a pixel wide for each paused frame, centred on its time, so a pause needs
            // no start or end worked out.
            canvas.fill_box(chart.x(t) - 0.5, chart.top, chart.x(t) + 0.5, chart.bottom, {150, 150, 150}, 0.35);
        }
    }
    draw_value_grid(canvas, chart, value_step, value_format);
    // A line every two minutes up to the chart's end: 300 s gives lines at 0, 2 and 4.
    // draw_time_axis() steps the same way, so a change here has to be made there too, or the
    // labels leave their lines.
    for (double minute = 0.0; minute * 60.0 <= chart.end_s; minute += 2.0) {
        canvas.line({chart.x(minute * 60.0), chart.top}, {chart.x(minute * 60.0), chart.bottom}, chart_grid, 1.0);
    }
    draw_axes(canvas, chart, heading);
}

void draw_series(ChartCanvas& canvas, const Chart& chart, const std::vector<PlotFrame>& frames,
                 const std::function<std::optional<double>(const PlotFrame&)>& value, Rgb colour, double width) {
    std::vector<TimedValue> series;
    for (const PlotFrame& frame : frames) {
        // A frame without a reading still takes its place in the series, as NaN. A zero would look
        // like a real reading.
        series.push_back({frame.time_s, value(frame).value_or(std::numeric_limits<double>::quiet_NaN())});
    }
    // The qualified name reaches the drawing function of bench::folder itself, not this helper of
    // the same name.
    folder::draw_series(canvas, chart, series, colour, width);
}

// The three charts one above the other, over the flight's time.
struct PlotCharts {
    Chart altitude, climb, speed;
};

PlotCharts lay_out_charts(const std::vector<PlotFrame>& frames) {
    // At least a minute, so that an empty or very short flight still gives the time scale a width
    // above zero.
    const double end_s = frames.empty() ? 60.0 : std::max(frames.back().time_s, 60.0);
    double max_altitude = 500.0;
    for (const PlotFrame& frame : frames) max_altitude = std::max(max_altitude, frame.altitude_m);
    // Leaves at least 100 m above the highest point and rounds up to the next grid line. A top of
    // 1119 m gives 1219 / 250 = 4.9, so 5 steps and a scale to 1250 m; a flight that stays under
    // 500 m gets 750 m.
    const double altitude_top = std::ceil((max_altitude + 100.0) / 250.0) * 250.0;

    const Chart altitude{left_px, right_px, chart_top_px, chart_top_px + chart_height_px, 0.0, altitude_top, 0.0, end_s};
    // Each chart starts from the bottom of the one above: altitude ends at 382, climb runs from
    // 430 to 720 and speed from 768 to 1058.
    const double climb_top = altitude.bottom + chart_gap_px;
    // The climb and speed scales are fixed, unlike the altitude's, and do not widen for a flight
    // that goes beyond them.
    const Chart climb{left_px, right_px, climb_top, climb_top + chart_height_px, -5.0, 5.0, 0.0, end_s};
    const double speed_top = climb.bottom + chart_gap_px;
    const Chart speed{left_px, right_px, speed_top, speed_top + chart_height_px, 0.0, 200.0, 0.0, end_s};
    return {altitude, climb, speed};
}

// The phases' shades and the pause's grey, under the title.
void draw_phase_legend(ChartCanvas& canvas) {
    double x = left_px;
    const std::pair<FlightPhase, const char*> phase_legend[] = {
        {FlightPhase::tow, "tow"},          {FlightPhase::circling, "circling"},
        {FlightPhase::glide_to_thermal, "cruise"}, {FlightPhase::final_glide, "final glide"},
        {FlightPhase::approach, "circuit and landing"}};
    for (const auto& [phase, name] : phase_legend) {
        canvas.fill_box(x, subtitle_y - 8.0, x + 22.0, subtitle_y + 8.0, shade_of(phase));
        canvas.text(x + 28.0, subtitle_y, chart_label_px, chart_ink, name);
        // Moves on by the box, the measured width of the name and a gap, so a longer name pushes
        // the rest to the right without overlap.
        x += 28.0 + canvas.text_width(name, chart_label_px) + 26.0;
    }
    canvas.fill_box(x, subtitle_y - 8.0, x + 22.0, subtitle_y + 8.0, {150, 150, 150}, 0.5);
    canvas.text(x + 28.0, subtitle_y, chart_label_px, chart_ink, "paused");
}

void draw_altitude_chart(ChartCanvas& canvas, const Chart& chart, const std::vector<PlotFrame>& frames,
                         const std::vector<PhaseSpan>& phases) {
    draw_frame(canvas, chart, phases, frames, 250.0, "%.0f", "Altitude, m");
    draw_series(canvas, chart, frames, [](const PlotFrame& f) { return std::optional<double>(f.altitude_m); },
                altitude_colour, 2.2);
    // Thinner than the true altitude and drawn after it, so both colours show where the two agree.
    draw_series(canvas, chart, frames, [](const PlotFrame& f) { return f.altimeter_m; }, altimeter_colour, 1.4);
    draw_series(canvas, chart, frames,
                [](const PlotFrame& f) {
                    // The reading is a whole number, so it is converted when present and left
                    // empty otherwise.
                    return f.required_altitude_m ? std::optional<double>(*f.required_altitude_m) : std::nullopt;
                },
                required_colour, 1.8);
    double x = left_px + 190.0;
    // Each call returns where the next entry starts, so the calls have to run from left to right.
    x = draw_legend_entry(canvas, x, chart.top - 14.0, altitude_colour, "altitude");
    x = draw_legend_entry(canvas, x, chart.top - 14.0, altimeter_colour, "altimeter reading");
    draw_legend_entry(canvas, x, chart.top - 14.0, required_colour, "required altitude (variometer, final glide)");
}

void draw_climb_chart(ChartCanvas& canvas, const Chart& chart, const std::vector<PlotFrame>& frames,
                      const std::vector<PhaseSpan>& phases) {
    draw_frame(canvas, chart, phases, frames, 1.0, "%+.0f", "Climb, m/s");
    // The true climb goes in first, thin and grey, and the variometer's two lines lie over it.
    draw_series(canvas, chart, frames, [](const PlotFrame& f) { return std::optional<double>(f.te_climb_mps); },
                te_colour, 1.2);
    draw_series(canvas, chart, frames, [](const PlotFrame& f) { return f.vario_needle_mps; }, needle_colour, 1.4);
    draw_series(canvas, chart, frames, [](const PlotFrame& f) { return f.average_climb_mps; }, average_colour, 2.2);
    double x = left_px + 190.0;
    x = draw_legend_entry(canvas, x, chart.top - 14.0, te_colour, "true total-energy climb");
    x = draw_legend_entry(canvas, x, chart.top - 14.0, needle_colour, "variometer needle");
    draw_legend_entry(canvas, x, chart.top - 14.0, average_colour, "variometer average climb");
}

// The variometer's speed-to-fly arrow, as triangles along the bottom of the chart:
// down for faster, up for slower, larger for a stronger arrow.
void draw_stf_arrows(ChartCanvas& canvas, const Chart& chart, const std::vector<PlotFrame>& frames) {
    // Far enough left of the chart that the first arrow passes the spacing test below.
    double last_arrow_x = -100.0;
    for (const PlotFrame& frame : frames) {
        // 7 is the middle of the arrow's scale and asks for no change, so it draws nothing; 0 and
        // a missing reading are left out as well.
        if (!frame.stf_arrow || *frame.stf_arrow == 0 || *frame.stf_arrow == 7) continue;
        const double ax = chart.x(frame.time_s);
        // Arrows keep at least 4 px apart. The distance is measured from the last arrow drawn, not
        // from the last frame, so dense frames still give a steady row.
        if (ax - last_arrow_x < 4.0) continue;
        last_arrow_x = ax;
        const bool faster = *frame.stf_arrow > 7;
        // Grows by 0.9 px for each step away from 7, the same both ways: 10 and 4 both give 3 + 3
        // * 0.9 = 5.7.
        const double size = 3.0 + std::abs(*frame.stf_arrow - 7) * 0.9;
        const double base_y = chart.bottom - 14.0;
        if (faster) {
            // y grows downwards on the canvas, so the tip at base_y + size points down.
            canvas.triangle({ax - size, base_y - size}, {ax + size, base_y - size}, {ax, base_y + size}, faster_colour);
        } else {
            canvas.triangle({ax - size, base_y + size}, {ax + size, base_y + size}, {ax, base_y - size}, slower_colour);
        }
    }
}

void draw_speed_chart(ChartCanvas& canvas, const Chart& chart, const std::vector<PlotFrame>& frames,
                      const std::vector<PhaseSpan>& phases) {
    draw_frame(canvas, chart, phases, frames, 25.0, "%.0f", "Speed, km/h");
    draw_series(canvas, chart, frames, [](const PlotFrame& f) { return std::optional<double>(f.airspeed_kmh); },
                airspeed_colour, 1.8);
    draw_series(canvas, chart, frames,
                [](const PlotFrame& f) {
                    const bool flying_straight = f.phase == FlightPhase::glide_to_thermal || f.phase == FlightPhase::final_glide;
                    // The speed to fly is drawn in the cruise and the final glide only; in other
                    // phases the value is left empty.
                    return flying_straight ? std::optional<double>(f.speed_to_fly_kmh) : std::nullopt;
                },
                stf_colour, 1.8);
    draw_stf_arrows(canvas, chart, frames);
    double x = left_px + 190.0;
    x = draw_legend_entry(canvas, x, chart.top - 14.0, airspeed_colour, "airspeed");
    x = draw_legend_entry(canvas, x, chart.top - 14.0, stf_colour, "speed to fly (MacCready)");
    // The legend's arrows repeat the shapes and colours of draw_stf_arrows(), and a change there
    // has to be copied here.
    canvas.triangle({x, chart.top - 19.0}, {x + 12.0, chart.top - 19.0}, {x + 6.0, chart.top - 8.0}, faster_colour);
    canvas.text(x + 18.0, chart.top - 14.0, chart_label_px, chart_ink, "arrow: faster");
    x += 18.0 + canvas.text_width("arrow: faster", chart_label_px) + 20.0;
    canvas.triangle({x, chart.top - 8.0}, {x + 12.0, chart.top - 8.0}, {x + 6.0, chart.top - 19.0}, slower_colour);
    canvas.text(x + 18.0, chart.top - 14.0, chart_label_px, chart_ink, "arrow: slower");
}

// Minutes under the lowest chart.
void draw_time_axis(ChartCanvas& canvas, const Chart& chart) {
    for (double minute = 0.0; minute * 60.0 <= chart.end_s; minute += 2.0) {
        canvas.centred_text(chart.x(minute * 60.0), chart.bottom + 16.0, chart_label_px, chart_ink, format_number("%.0f", minute));
    }
    canvas.centred_text((left_px + right_px) / 2.0, chart.bottom + 40.0, 14.0, chart_ink, "minutes");
}

// The pictures' moments, numbered as their files, through all charts; labels
// of close moments step down so that they stay apart.
void draw_markers(ChartCanvas& canvas, const PlotCharts& charts, const std::vector<PlotMarker>& markers) {
    double last_label_x = -100.0;
    int step_down = 0;
    for (const PlotMarker& marker : markers) {
        // The three charts share their left and right edges and their time range, so one x serves
        // them all.
        const double mx = charts.altitude.x(marker.time_s);
        for (const Chart* chart : {&charts.altitude, &charts.climb, &charts.speed}) {
            canvas.line({mx, chart->top}, {mx, chart->bottom}, marker_colour, 0.8);
        }
        // Compares with the marker just before, so the markers have to come in time order. At x =
        // 100, 110 and 140 the steps are 0, 1 and 0, because the last is 30 px clear; at 100, 110
        // and 120 they are 0, 1 and 2.
        step_down = mx - last_label_x < 22.0 ? step_down + 1 : 0;
        last_label_x = mx;
        const double label_y = charts.altitude.top + 11.0 + 20.0 * step_down;
        // The white box hides the lines behind the number. It is 20 px wide and 18 high, so the
        // limit of 22 and the step of 20 leave 2 px between neighbours.
        canvas.fill_box(mx - 10.0, label_y - 9.0, mx + 10.0, label_y + 9.0, {255, 255, 255});
        canvas.centred_text(mx, label_y, 11.0, marker_colour, marker.label, true);
    }
}

}  // namespace

RgbImage draw_flight_plot(const std::string& title, const std::vector<PlotFrame>& frames,
                          const std::vector<PhaseSpan>& phases, const std::vector<PlotMarker>& markers) {
    ChartCanvas canvas(plot_width_px, plot_height_px, chart_paper);
    canvas.text(left_px, title_y, 19.0, chart_ink, title, true);
    draw_phase_legend(canvas);
    const PlotCharts charts = lay_out_charts(frames);
    draw_altitude_chart(canvas, charts.altitude, frames, phases);
    draw_climb_chart(canvas, charts.climb, frames, phases);
    draw_speed_chart(canvas, charts.speed, frames, phases);
    draw_time_axis(canvas, charts.speed);
    // After the charts, so that the marker lines and their numbers lie over the series.
    draw_markers(canvas, charts, markers);
    return canvas.take_image();
}

}  // namespace bench::folder
