// PNG output through libpng's simplified writer.
#include <png.h>

#include <stdexcept>
#include <string>

#include "bench/render/renderer.h"

namespace bench {

void write_png(const RgbImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        throw std::runtime_error(file.string() + ": no picture to write");
    }
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(image.width);
    description.height = static_cast<png_uint_32>(image.height);
    description.format = PNG_FORMAT_RGB;
    static_assert(sizeof(Rgb) == 3, "pixels are packed RGB triples");
    if (png_image_write_to_file(&description, file.c_str(), 0, image.pixels.data(), 0, nullptr) == 0) {
        const std::string reason = description.message;
        png_image_free(&description);
        throw std::runtime_error(file.string() + ": cannot write the PNG (" + reason + ")");
    }
}

}  // namespace bench
