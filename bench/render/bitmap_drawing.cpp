// Upright and turned bitmap drawing with transparent black.
#include "bench/render/bitmap_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "contract/numeric.h"

namespace bench {

namespace {

constexpr int samples_per_axis = 4;

bool texel_shows(const Bitmap& bitmap, int x, int y, bool black_transparent) {
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) {
        return false;
    }
    return !(black_transparent && bitmap.at(x, y).is_pure_black());
}

// Floor of a coordinate that is known to lie within a picture's reach.
int floor_px(double coordinate) { return contract::truncate_to_int32(std::floor(coordinate)); }

}  // namespace

void draw_bitmap(RgbImage& target, const Bitmap& bitmap, int x, int y, bool black_transparent) {
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            if (!target.contains(x + column, y + row) || !texel_shows(bitmap, column, row, black_transparent)) {
                continue;
            }
            target.put(x + column, y + row, bitmap.at(column, row));
        }
    }
}

void draw_turned_bitmap(RgbImage& target, const TurnedBitmap& turned) {
    const Bitmap& bitmap = *turned.bitmap;
    if (bitmap.width <= 0 || bitmap.height <= 0 || !std::isfinite(turned.clockwise_deg)) {
        return;  // a needle whose angle is not a number is not drawn
    }
    const double turn_rad = std::fmod(turned.clockwise_deg, 360.0) * std::numbers::pi / 180.0;
    const double cos_turn = std::cos(turn_rad);
    const double sin_turn = std::sin(turn_rad);

    // The bitmap's corners on the picture bound the pixels to visit. With y
    // pointing down, (cos, -sin; sin, cos) turns clockwise on the screen.
    double left = target.width, right = 0.0, top = target.height, bottom = 0.0;
    const std::array<PointPx, 4> corners{{{0.0, 0.0},
                                          {double(bitmap.width), 0.0},
                                          {0.0, double(bitmap.height)},
                                          {double(bitmap.width), double(bitmap.height)}}};
    for (const PointPx& corner : corners) {
        const double ux = corner.x - turned.pivot_in_bitmap.x;
        const double uy = corner.y - turned.pivot_in_bitmap.y;
        const double x = turned.pivot_on_target.x + cos_turn * ux - sin_turn * uy;
        const double y = turned.pivot_on_target.y + sin_turn * ux + cos_turn * uy;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const int first_x = std::max(0, floor_px(left) - 1);
    const int last_x = std::min(target.width - 1, floor_px(right) + 1);
    const int first_y = std::max(0, floor_px(top) - 1);
    const int last_y = std::min(target.height - 1, floor_px(bottom) + 1);

    constexpr double sample_weight = 1.0 / (samples_per_axis * samples_per_axis);
    for (int y = first_y; y <= last_y; ++y) {
        for (int x = first_x; x <= last_x; ++x) {
            if (turned.mask != nullptr &&
                (x >= turned.mask->width || y >= turned.mask->height || turned.mask->at(x, y).is_pure_black())) {
                continue;
            }
            double coverage = 0.0, red = 0.0, green = 0.0, blue = 0.0;
            for (int sy = 0; sy < samples_per_axis; ++sy) {
                for (int sx = 0; sx < samples_per_axis; ++sx) {
                    const double dx = x + (sx + 0.5) / samples_per_axis - turned.pivot_on_target.x;
                    const double dy = y + (sy + 0.5) / samples_per_axis - turned.pivot_on_target.y;
                    // Back into the bitmap: the inverse (counter-clockwise) turn.
                    const double bx = turned.pivot_in_bitmap.x + cos_turn * dx + sin_turn * dy;
                    const double by = turned.pivot_in_bitmap.y - sin_turn * dx + cos_turn * dy;
                    const int tx = floor_px(bx), ty = floor_px(by);
                    if (!texel_shows(bitmap, tx, ty, turned.black_transparent)) {
                        continue;
                    }
                    const Rgb texel = bitmap.at(tx, ty);
                    coverage += sample_weight;
                    red += texel.r * sample_weight;
                    green += texel.g * sample_weight;
                    blue += texel.b * sample_weight;
                }
            }
            if (coverage <= 0.0) {
                continue;
            }
            const auto channel = [coverage](double sum) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(sum / coverage), 0L, 255L));
            };
            target.blend(x, y, {channel(red), channel(green), channel(blue)}, coverage);
        }
    }
}

}  // namespace bench
