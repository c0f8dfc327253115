// A bench session flying the gauges for picture tests: every step advances the
// wall clock and the simulation's tick counter and runs one panel frame, and
// pictures are taken of what the host would draw after it.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "bench/core/panel_session.h"
#include "bench/render/renderer.h"

namespace render_test {

class FlyingPanel {
public:
    FlyingPanel() {
        session.set_variable(bench::token::at_rest, 1.0);
        session.set_variable(bench::token::rate_factor, 1.0);
    }

    // `count` frames `interval_ms` apart.
    void fly(int count, std::int64_t interval_ms = 110) {
        for (int i = 0; i < count; ++i) {
            session.advance_ms(interval_ms);
            session.set_variable(bench::token::tick_counter, static_cast<double>(++ticks_));
            session.frame();
        }
    }

    bench::RgbImage picture(const bench::LoadedGauge& gauge) { return renderer.render(gauge.view()); }

    // The picture with one element of the chain left out.
    bench::RgbImage picture_without(const bench::LoadedGauge& gauge, std::size_t element) {
        bench::GaugeView view = gauge.view();
        view.elements[element].hidden = true;
        return renderer.render(view);
    }

    bench::PanelSession session;
    bench::GaugeRenderer renderer;

private:
    std::int64_t ticks_ = 0;
};

inline int luminance(bench::Rgb colour) { return (colour.r * 30 + colour.g * 59 + colour.b * 11) / 100; }

// The needle's pixel farthest from its pivot: the pixels where the picture
// with the needle differs from the picture without it.
inline bench::PointPx needle_tip(const bench::RgbImage& with, const bench::RgbImage& without, bench::PointPx pivot) {
    bench::PointPx tip = pivot;
    double farthest = -1.0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (std::abs(luminance(with.at(x, y)) - luminance(without.at(x, y))) < 40) continue;
            const bench::PointPx here = bench::pixel_centre(x, y);
            const double distance = std::hypot(here.x - pivot.x, here.y - pivot.y);
            if (distance > farthest) {
                farthest = distance;
                tip = here;
            }
        }
    }
    return tip;
}

// How far `point` lies from the ray that starts at `from` and passes `toward`;
// infinite when it lies behind the start.
inline double distance_from_ray(bench::PointPx point, bench::PointPx from, bench::PointPx toward) {
    const double dx = toward.x - from.x, dy = toward.y - from.y;
    const double length = std::hypot(dx, dy);
    const double along = ((point.x - from.x) * dx + (point.y - from.y) * dy) / length;
    if (along <= 0.0) return INFINITY;
    return std::abs((point.x - from.x) * dy - (point.y - from.y) * dx) / length;
}

}  // namespace render_test
