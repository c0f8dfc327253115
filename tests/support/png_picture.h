// Reading a PNG file the bench wrote, as 8-bit RGB, for a test to look at; a
// file that does not read fails the test that reads it.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;   // rows top down, three bytes a pixel

    std::array<std::uint8_t, 3> at(int x, int y) const {
        const std::size_t index = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        return {rgb[index], rgb[index + 1], rgb[index + 2]};
    }
};

inline PngPicture read_png(const std::filesystem::path& file) {
    PngPicture picture;
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&read, file.c_str()) == 0) {
        ADD_FAILURE() << file << ": " << read.message;
        return picture;
    }
    read.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(read));
    if (png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << file << ": " << read.message;
        return picture;
    }
    picture.width = static_cast<int>(read.width);
    picture.height = static_cast<int>(read.height);
    picture.rgb = std::move(rgb);
    return picture;
}

}  // namespace test_support
