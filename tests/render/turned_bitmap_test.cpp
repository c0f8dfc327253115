// A moving needle's frame lays its bitmap with the bench's own sampler: it
// must look as Cairo's bilinear picture of the same needle does, stay inside
// the rectangle it is given, and refuse a mapping it cannot step exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/render/cairo_handles.h"
#include "bench/render/turned_bitmap.h"

namespace {

using bench::ArgbPixels;
using bench::SurfaceHandle;
using bench::TurnedBitmap;

constexpr int needle_width_px = 90, needle_height_px = 9;
constexpr int target_px = 200;
// Opaque, so a pixel the needle leaves alone keeps exactly this word and any change can be found
// by comparing with it.
constexpr std::uint32_t dial = 0xFF2C2D30u;

// A needle of shaded grey on transparent black, with a dark band across it.
SurfaceHandle needle() {
    SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, needle_width_px, needle_height_px));
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.get()));
    // Cairo chooses the stride, in bytes, and may pad the rows; dividing by 4 gives the step from
    // row to row in 32-bit pixels.
    const int row_px = cairo_image_surface_get_stride(image.get()) / 4;
    for (int y = 0; y < needle_height_px; ++y) {
        for (int x = 0; x < needle_width_px; ++x) {
            // Rows 2 to 6 and columns 4 to 89 are drawn. The transparent border above, below and
            // to the left lets those edges fade within the bitmap, while on the right the needle
            // runs up to the bitmap's last column.
            const bool shown = y >= 2 && y <= 6 && x > 3;
            // Shades run from 224 down to 175 and change from column to column, so a sample taken
            // at the wrong place shows as a wrong grey. The multiplication by 0x010101 copies the
            // shade into red, green and blue. Columns 30 and 60 are dark.
            const std::uint32_t shade = 0xE0u - static_cast<std::uint32_t>((x * 7) % 50);
            data[y * row_px + x] = !shown ? 0u : x % 30 == 0 ? 0xFF202020u : 0xFF000000u | shade * 0x010101u;
        }
    }
    // Cairo has to be told that the pixels were written behind its back before it uses the surface
    // as a source.
    cairo_surface_mark_dirty(image.get());
    return image;
}

struct Placement {
    double turn_rad, scale;
};

// The target-to-bitmap mapping of the needle turned about its pivot (10, 4)
// on the dial's middle, as the context `context` sets it as its source.
cairo_matrix_t place(cairo_t* context, cairo_surface_t* image, const Placement& placement) {
    // Cairo applies the last transformation first: a point is turned, then scaled, then moved. The
    // pivot therefore lands on (100.3, 99.6) at any turn and scale, deliberately off the pixel
    // grid so that the weights are fractions.
    cairo_translate(context, 100.3, 99.6);
    cairo_scale(context, placement.scale, placement.scale);
    cairo_rotate(context, placement.turn_rad);
    // The half pixels put the origin on the centre of bitmap pixel (10, 4) and not on its corner.
    cairo_set_source_surface(context, image, -10.5, -4.5);
    // Cairo's default filter leaves the method to the library, so bilinear is asked for by name.
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
    cairo_matrix_t to_user, to_pattern, to_bitmap;
    // The context's matrix leads from user space to the target, so it is inverted; the pattern's
    // matrix already leads from user space to the bitmap. The product applies its first factor
    // first. Unturned at scale 1, target point (100.3, 99.6) becomes user (0, 0) and then bitmap
    // (10.5, 4.5).
    cairo_get_matrix(context, &to_user);
    cairo_matrix_invert(&to_user);
    cairo_pattern_get_matrix(cairo_get_source(context), &to_pattern);
    cairo_matrix_multiply(&to_bitmap, &to_user, &to_pattern);
    return to_bitmap;
}

std::vector<std::uint32_t> blank_dial() { return std::vector<std::uint32_t>(target_px * target_px, dial); }

// Only a view of the vector's memory, with a stride of 800 bytes; the vector must outlive it.
ArgbPixels pixels_of(std::vector<std::uint32_t>& pixels) { return {pixels.data(), target_px, target_px, target_px * 4}; }

TEST(TurnedBitmap, LooksAsCairosBilinearPictureOfTheSameNeedle) {
    const SurfaceHandle image = needle();
    const TurnedBitmap turned(image.get());
    // The turns fall in all four quadrants, and the scales both shrink and enlarge the needle.
    for (const Placement placement : {Placement{0.37, 1.0}, Placement{1.9, 0.8}, Placement{-2.6, 1.3},
                                      Placement{3.9, 2.0}, Placement{5.1, 0.65}}) {
        std::vector<std::uint32_t> cairo_drawn = blank_dial(), sampled = blank_dial();
        // The surface draws straight into cairo_drawn. The vector is declared first and so is
        // destroyed after the surface that uses its memory.
        SurfaceHandle surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(cairo_drawn.data()),
                                                                  CAIRO_FORMAT_ARGB32, target_px, target_px, target_px * 4));
        const bench::ContextHandle context = bench::make_context(surface.get());
        const cairo_matrix_t to_bitmap = place(context.get(), image.get(), placement);
        cairo_paint(context.get());
        // Cairo may hold drawing back until it is flushed, and the vector is read directly below.
        cairo_surface_flush(surface.get());

        ASSERT_TRUE(turned.paint_over(to_bitmap, pixels_of(sampled), {0, 0, target_px, target_px}, {100.0, 100.0}));
        int largest_difference = 0, differing = 0, covered = 0;
        for (std::size_t i = 0; i < sampled.size(); ++i) {
            covered += cairo_drawn[i] != dial;
            differing += cairo_drawn[i] != sampled[i];
            // Compared channel by channel, alpha included: a difference of one in red would look
            // huge between whole words.
            for (int shift : {0, 8, 16, 24}) {
                const int a = cairo_drawn[i] >> shift & 0xFF, b = sampled[i] >> shift & 0xFF;
                largest_difference = std::max(largest_difference, std::abs(a - b));
            }
        }
        // Cairo and the sampler round a sample point's 16.16 coordinates
        // alike but for the last bit, which moves a 7-bit weight by 1/128.
        EXPECT_LE(largest_difference, 2) << placement.turn_rad;
        EXPECT_LT(differing, covered / 10) << placement.turn_rad << ": a few edge pixels";
        // The drawn part is 86 x 5 = 430 bitmap pixels, about 182 at the smallest scale of 0.65,
        // so 150 holds for each placement.
        EXPECT_GT(covered, 150) << "the needle is on the dial";
    }
}

TEST(TurnedBitmap, DrawsOnlyInsideItsRectangle) {
    const SurfaceHandle image = needle();
    const TurnedBitmap turned(image.get());
    SurfaceHandle scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    const bench::ContextHandle context = bench::make_context(scratch.get());
    // Only the matrix is wanted from this context, so a surface of one pixel is enough and nothing
    // is painted on it.
    const cairo_matrix_t to_bitmap = place(context.get(), image.get(), {0.0, 1.0});
    std::vector<std::uint32_t> pixels = blank_dial();
    // Unturned, the needle covers about x 94 to 180 and y 97 to 102. It passes the rectangle on
    // the left, on the right and below, so drawing that ignored the limits would be noticed.
    const bench::PixelRect rect{120, 95, 30, 6};   // across the needle's middle
    ASSERT_TRUE(turned.paint_over(to_bitmap, pixels_of(pixels), rect, {100.0, 100.0}));
    int changed_inside = 0;
    for (int y = 0; y < target_px; ++y) {
        for (int x = 0; x < target_px; ++x) {
            const bool changed = pixels[y * target_px + x] != dial;
            if (rect.contains(x, y)) changed_inside += changed;
            else ASSERT_FALSE(changed) << x << "," << y;
        }
    }
    // Of the rectangle's rows 95 to 100 the needle reaches the last four, 4 * 30 = 120 pixels; the
    // limit leaves some room.
    EXPECT_GT(changed_inside, 90);
}

TEST(TurnedBitmap, RefusesAMappingTooLargeToStepAndDrawsNothing) {
    const SurfaceHandle image = needle();
    const TurnedBitmap turned(image.get());
    std::vector<std::uint32_t> pixels = blank_dial();
    struct Case {
        const char* what;
        cairo_matrix_t to_bitmap;
    };
    // The numbers are far beyond the 32767 that a 32-bit 16.16 coordinate can hold. NaN is a case
    // of its own because it compares false with any limit, so a test for "too large" alone would
    // let it pass.
    for (const Case& c : {Case{"a vast scale", {1e9, 0.0, 0.0, 1e9, 0.0, 0.0}},
                          Case{"a translation beyond any panel", {1.0, 0.0, 0.0, 1.0, -1e12, 0.0}},
                          Case{"not a number", {NAN, 0.0, 0.0, 1.0, 0.0, 0.0}}}) {
        EXPECT_FALSE(turned.paint_over(c.to_bitmap, pixels_of(pixels), {0, 0, target_px, target_px}, {100.0, 100.0}))
            << c.what;
    }
    // All three cases share one picture, so a pixel drawn by any of them before it was refused
    // would still show here.
    EXPECT_EQ(pixels, blank_dial());
}

}  // namespace
