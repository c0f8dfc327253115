// Pictures leave the bench as PNG files, over black, alone or side by side on a panel.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "bench/render/panel_renderer.h"
#include "bench/render/renderer.h"
#include "synthetic_gauge.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/png_picture.h"

namespace {

using bench::Rgb;
using bench::RgbImage;

RgbImage test_card() {
    RgbImage image(7, 5);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            image.put(x, y, {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(50 * y), 200});
        }
    }
    return image;
}

TEST(PngFile, HoldsThePictureOverBlack) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "render_test_card.png";
    RgbImage card = test_card();
    card.pixels[card.index(0, 0)] = 0x80402010u;  // half covered: written over black
    bench::write_png(card, file);

    const test_support::PngPicture read = test_support::read_png(file);
    ASSERT_EQ(read.width, 7);
    ASSERT_EQ(read.height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const auto [red, green, blue] = read.at(x, y);
            EXPECT_EQ((Rgb{red, green, blue}), card.at(x, y)) << x << ", " << y;
        }
    }
    std::filesystem::remove(file);
}

// libpng's simplified writer on the picture as 8-bit RGB rows: what the
// bench's folders held before encode_png took the pixels' words as they are.
std::vector<std::byte> simplified_writer_png(const RgbImage& image) {
    std::vector<std::uint8_t> rgb;
    for (const std::uint32_t pixel : image.pixels) {
        for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<std::uint8_t>(pixel >> shift));
    }
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(description);
    std::vector<std::byte> encoded(size);
    EXPECT_NE(png_image_write_to_memory(&description, encoded.data(), &size, 0, rgb.data(), 0, nullptr), 0);
    encoded.resize(size);
    return encoded;
}

// The folders' pictures stay byte for byte what they were: the same chunks,
// filters and compression, whatever the size, and a half-covered pixel over black.
TEST(PngFile, HasTheBytesOfLibpngsSimplifiedWriter) {
    RgbImage one(1, 1);
    one.pixels[0] = 0x80402010u;
    RgbImage gradient(301, 77);   // rows of an odd length
    for (int y = 0; y < gradient.height; ++y) {
        for (int x = 0; x < gradient.width; ++x) {
            const auto alpha = static_cast<std::uint32_t>((x * 7 + y) % 256);
            const auto red = alpha * static_cast<std::uint32_t>(x % 64) / 64, green = alpha * static_cast<std::uint32_t>(y % 32) / 32;
            gradient.pixels[gradient.index(x, y)] = alpha << 24 | red << 16 | green << 8 | (alpha / 3);
        }
    }
    RgbImage noise(1200, 700);    // several IDAT chunks, the widest window
    std::uint32_t state = 12345;
    for (std::uint32_t& pixel : noise.pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = 0xFF000000u | (state >> 8 & 0x00F0F0F0u);
    }
    const RgbImage card = test_card();
    for (const RgbImage* picture : std::initializer_list<const RgbImage*>{&one, &gradient, &noise, &card}) {
        SCOPED_TRACE(std::to_string(picture->width) + " x " + std::to_string(picture->height));
        EXPECT_EQ(bench::encode_png(*picture), simplified_writer_png(*picture));
    }
}

TEST(PngFile, ThatCannotBeWrittenIsNamedInTheError) {
    const std::string file = "/nonexistent-directory/gauge.png";
    try {
        bench::write_png(test_card(), file);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
}

// libpng's own file writer removes the path when it fails: a picture that
// could not be written took the earlier picture (or a device node) with it.
TEST(PngFile, ThatFailsToWriteLeavesWhatWasThereAndSaysWhy) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "render_test_failed_write.png";
    std::ofstream(file) << "the earlier picture";
    RgbImage large(400, 300);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) large.put(x, y, {static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x), 9});
    }
    try {
        const test_support::FileSizeLimit full_disk(1000);
        bench::write_png(large, file);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string() + ": cannot write: File too large"), std::string::npos)
            << error.what();
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier picture");
    std::filesystem::remove(file);
}

TEST(PanelPicture, ShowsTheGaugesOpaqueWhereTheyDrawAndThePanelWhereTheyAreTransparent) {
    // Gauges without a nominal size keep their bitmap size.
    render_test::SyntheticGauge opaque("card", 7, 5, Rgb{30, 100, 200}, 0);
    render_test::SyntheticGauge round("round", 9, 9, Rgb{0, 0, 0}, image_transparent_black);
    round.bitmaps().add(0x1000, render_test::PaintedBitmap(9, 9).rect(4, 4, 1, 1, Rgb{250, 250, 250}).done());
    const std::vector<bench::GaugeView> gauges{opaque.view(), round.view()};
    bench::PanelRenderer renderer(gauges, {10.0, 6.0});
    const RgbImage panel = renderer.picture(gauges);

    EXPECT_EQ(panel.width, 10 + 7 + 6 + 9 + 10);
    EXPECT_EQ(panel.height, 10 + 9 + 10);
    // The card is centred in the row's height: (9 - 5) / 2 = 2 rows down.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            ASSERT_EQ(panel.at(10 + x, 12 + y), (Rgb{30, 100, 200})) << x << ", " << y;
        }
    }
    EXPECT_EQ(panel.at(10 + 7 + 6 + 4, 10 + 4), (Rgb{250, 250, 250}));
    const Rgb corner = panel.at(10 + 7 + 6, 10);
    EXPECT_GT(corner.r, 20) << "the panel's paint shows through the transparent corner";
    EXPECT_LT(corner.r, 70);
    EXPECT_EQ(panel.alpha_at(0, 0), 255) << "the panel is opaque";
}

}  // namespace
