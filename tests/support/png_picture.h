// Reading a PNG file (or bytes) the bench wrote, as 8-bit RGB, for a test to
// look at; a picture that does not read fails the test that reads it.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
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

// Reads a picture whose reading `begin` started; `name` for the failure.
inline PngPicture finish_png(png_image& read, const std::string& name) {
    PngPicture picture;
    read.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(read));
    if (png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << name << ": " << read.message;
        return picture;
    }
    picture.width = static_cast<int>(read.width);
    picture.height = static_cast<int>(read.height);
    picture.rgb = std::move(rgb);
    return picture;
}

inline PngPicture read_png(const std::filesystem::path& file) {
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&read, file.c_str()) == 0) {
        ADD_FAILURE() << file << ": " << read.message;
        return {};
    }
    return finish_png(read, file.string());
}

inline PngPicture read_png_bytes(std::string_view bytes) {
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&read, bytes.data(), bytes.size()) == 0) {
        ADD_FAILURE() << "PNG in memory: " << read.message;
        return {};
    }
    return finish_png(read, "PNG in memory");
}

}  // namespace test_support
