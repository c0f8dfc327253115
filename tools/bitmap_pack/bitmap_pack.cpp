// Build tool: turns a gauge's rendered artwork (PNG, one per bitmap id) into
// 8-bit, 256-colour device-independent bitmaps and packs them into one
// resource directory, the way a panel host expects to find them in a module.
//
//   bitmap_pack OUT_BIN BMP_DIR PNG_DIR ID:WIDTHxHEIGHT:PNG[:option...] ...
//
// The build reads the artwork's bitmaps.manifest and gives one argument a
// bitmap, its PNG named inside PNG_DIR. Options: `black_below=N` turns pixels whose brightest channel is
// below N into pure black (clean edges where black is transparent);
// `no_pure_black` lifts pure black to (1, 1, 1). Pure black is always palette
// entry 0 and no other colour ever maps to it. OUT_BIN is the directory, which
// the module embeds; BMP_DIR gets each bitmap as 0xID.bmp for a look.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Rgb& o) const = default;
    bool is_black() const { return r == 0 && g == 0 && b == 0; }
};

struct BitmapEntry {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::string png;
    int black_below = 0;
    bool no_pure_black = false;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// "ID:WIDTHxHEIGHT:PNG[:option...]", as the build writes it from the manifest.
BitmapEntry parse_entry(const std::string& argument) {
    const std::vector<std::string> parts = split(argument, ':');
    if (parts.size() < 3) throw std::runtime_error("'" + argument + "': expected ID:WIDTHxHEIGHT:PNG[:option...]");
    BitmapEntry entry;
    std::size_t id_end = 0;
    entry.id = static_cast<std::uint32_t>(std::stoul(parts[0], &id_end, 0));
    if (id_end != parts[0].size()) throw std::runtime_error("'" + argument + "': bad bitmap id");
    if (std::sscanf(parts[1].c_str(), "%dx%d", &entry.width, &entry.height) != 2 || entry.width <= 0 ||
        entry.height <= 0)
        throw std::runtime_error("'" + argument + "': size must be WIDTHxHEIGHT");
    entry.png = parts[2];
    for (std::size_t i = 3; i < parts.size(); ++i) {
        const std::string& option = parts[i];
        if (option.rfind("black_below=", 0) == 0) entry.black_below = std::stoi(option.substr(12));
        else if (option == "no_pure_black") entry.no_pure_black = true;
        else throw std::runtime_error("'" + argument + "': unknown option " + option);
    }
    return entry;
}

// Writes the whole file or fails: a partial output must not look built.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(partial.c_str());
            throw std::runtime_error(path + ": cannot write");
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw std::runtime_error(path + ": cannot write");
    }
}

// Reads a PNG, laid over pure black where it is transparent.
std::vector<Rgb> read_png_over_black(const BitmapEntry& entry) {
    const std::string& path = entry.png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error(path + ": " + image.message);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        throw std::runtime_error(path + ": " + image.message);
    if (static_cast<int>(image.width) != entry.width || static_cast<int>(image.height) != entry.height)
        throw std::runtime_error(path + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                                 ", not the bitmap's size " + std::to_string(entry.width) + "x" +
                                 std::to_string(entry.height));
    std::vector<Rgb> pixels(image.width * image.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const auto* p = &rgba[i * 4];
        auto over_black = [&](int c) { return static_cast<std::uint8_t>((c * p[3] + 127) / 255); };
        Rgb px{over_black(p[0]), over_black(p[1]), over_black(p[2])};
        if (std::max({px.r, px.g, px.b}) < entry.black_below) px = {0, 0, 0};
        if (entry.no_pure_black && px.is_black()) px = {1, 1, 1};
        pixels[i] = px;
    }
    return pixels;
}

// Median cut over the non-black colours, weighted by pixel count.
std::vector<Rgb> median_cut(const std::map<Rgb, int>& histogram, std::size_t colours) {
    using Box = std::vector<std::pair<Rgb, int>>;
    std::vector<Box> boxes{Box(histogram.begin(), histogram.end())};
    auto channel = [](const Rgb& c, int k) { return k == 0 ? c.r : (k == 1 ? c.g : c.b); };
    while (boxes.size() < colours) {
        int best = -1, best_channel = 0, best_range = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            if (boxes[i].size() < 2) continue;
            for (int k = 0; k < 3; ++k) {
                auto [lo, hi] = std::minmax_element(boxes[i].begin(), boxes[i].end(), [&](auto& a, auto& b) {
                    return channel(a.first, k) < channel(b.first, k);
                });
                const int range = channel(hi->first, k) - channel(lo->first, k);
                if (range > best_range) best = i, best_channel = k, best_range = range;
            }
        }
        if (best < 0) break;
        Box& box = boxes[best];
        std::sort(box.begin(), box.end(), [&](auto& a, auto& b) {
            return std::make_pair(channel(a.first, best_channel), a.first) <
                   std::make_pair(channel(b.first, best_channel), b.first);
        });
        long total = 0, half = 0;
        for (auto& [c, n] : box) total += n;
        std::size_t split = 1;
        for (; split < box.size(); ++split) {
            half += box[split - 1].second;
            if (half * 2 >= total) break;
        }
        // A colour that holds most of the box's pixels can put the median at
        // the last colour; both halves must keep at least one colour.
        if (split >= box.size()) split = box.size() - 1;
        Box upper(box.begin() + static_cast<long>(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (auto& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (auto& [c, count] : box) r += c.r * count, g += c.g * count, b += c.b * count, n += count;
        Rgb mean{static_cast<std::uint8_t>(r / n + 0.5), static_cast<std::uint8_t>(g / n + 0.5),
                 static_cast<std::uint8_t>(b / n + 0.5)};
        if (mean.is_black()) mean = {1, 1, 1};
        palette.push_back(mean);
    }
    return palette;
}

struct IndexedBitmap {
    int width = 0, height = 0;
    std::array<Rgb, 256> palette{};
    std::vector<std::uint8_t> indices;  // top row first
};

IndexedBitmap quantize(const std::vector<Rgb>& pixels, int width, int height) {
    std::map<Rgb, int> histogram;
    for (const Rgb& p : pixels)
        if (!p.is_black()) ++histogram[p];
    std::vector<Rgb> colours;
    if (histogram.size() <= 255) {
        for (auto& [c, n] : histogram) colours.push_back(c);
    } else {
        colours = median_cut(histogram, 255);
    }
    IndexedBitmap out;
    out.width = width;
    out.height = height;
    out.palette[0] = {0, 0, 0};
    for (std::size_t i = 0; i < colours.size(); ++i) out.palette[i + 1] = colours[i];
    std::map<Rgb, std::uint8_t> nearest;
    out.indices.reserve(pixels.size());
    for (const Rgb& p : pixels) {
        if (p.is_black()) {
            out.indices.push_back(0);
            continue;
        }
        auto found = nearest.find(p);
        if (found == nearest.end()) {
            int best = 1;
            long best_distance = -1;
            for (std::size_t i = 0; i < colours.size(); ++i) {
                const long dr = p.r - colours[i].r, dg = p.g - colours[i].g, db = p.b - colours[i].b;
                const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (best_distance < 0 || distance < best_distance) best = static_cast<int>(i) + 1, best_distance = distance;
            }
            found = nearest.emplace(p, static_cast<std::uint8_t>(best)).first;
        }
        out.indices.push_back(found->second);
    }
    return out;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xff);
    out.push_back((v >> 8) & 0xff);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A Windows device-independent bitmap file: 8 bits a pixel, 256 palette
// entries, rows bottom-up and padded to four bytes.
std::vector<std::uint8_t> encode_bmp(const IndexedBitmap& bitmap) {
    const std::uint32_t row_bytes = (bitmap.width + 3) & ~3u;
    const std::uint32_t pixel_offset = 14 + 40 + 256 * 4;
    const std::uint32_t file_size = pixel_offset + row_bytes * bitmap.height;
    std::vector<std::uint8_t> out;
    out.reserve(file_size);
    out.push_back('B');
    out.push_back('M');
    put32(out, file_size);
    put32(out, 0);
    put32(out, pixel_offset);
    put32(out, 40);
    put32(out, bitmap.width);
    put32(out, bitmap.height);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // no compression
    put32(out, row_bytes * bitmap.height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    for (const Rgb& c : bitmap.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const auto* row = &bitmap.indices[static_cast<std::size_t>(y) * bitmap.width];
        out.insert(out.end(), row, row + bitmap.width);
        out.resize(out.size() + (row_bytes - bitmap.width), 0);
    }
    return out;
}

// Resource directory: "GRES", count, then {id, offset, size} per bitmap, then
// the bitmap files, each at a four-byte boundary. Offsets count from the start.
std::vector<std::uint8_t> pack(const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>& bitmaps) {
    std::vector<std::uint8_t> out{'G', 'R', 'E', 'S'};
    put32(out, static_cast<std::uint32_t>(bitmaps.size()));
    std::uint32_t offset = 8 + 12 * static_cast<std::uint32_t>(bitmaps.size());
    for (auto& [id, data] : bitmaps) {
        put32(out, id);
        put32(out, offset);
        put32(out, static_cast<std::uint32_t>(data.size()));
        offset += (static_cast<std::uint32_t>(data.size()) + 3) & ~3u;
    }
    for (auto& [id, data] : bitmaps) {
        out.insert(out.end(), data.begin(), data.end());
        out.resize((out.size() + 3) & ~std::size_t{3}, 0);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: bitmap_pack OUT_BIN BMP_DIR PNG_DIR ID:WIDTHxHEIGHT:PNG[:option...] ...\n";
        return 2;
    }
    try {
        const std::string out_bin = argv[1], bmp_dir = argv[2], png_dir = argv[3];
        std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> bitmaps;
        for (int i = 4; i < argc; ++i) {
            BitmapEntry entry = parse_entry(argv[i]);
            entry.png = png_dir + "/" + entry.png;
            auto bmp = encode_bmp(quantize(read_png_over_black(entry), entry.width, entry.height));
            char name[32];
            std::snprintf(name, sizeof name, "/0x%04x.bmp", entry.id);
            write_file(bmp_dir + name, bmp);
            bitmaps.emplace_back(entry.id, std::move(bmp));
        }
        write_file(out_bin, pack(bitmaps));
    } catch (const std::exception& error) {
        std::cerr << "bitmap_pack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
