// Build tool: turns a gauge's rendered artwork (PNG, one per bitmap id) into
// 8-bit, 256-colour device-independent bitmaps and packs them into the module
// as a resource directory, the way a panel host expects to find them.
//
//   bitmap_pack MANIFEST PNG_DIR OUT_CPP BMP_DIR
//
// Manifest lines: `ID WIDTHxHEIGHT SOURCE.svg [option...]`, '#' starts a
// comment. Options: `black_below=N` turns pixels whose brightest channel is
// below N into pure black (clean edges where black is transparent);
// `no_pure_black` lifts pure black to (1, 1, 1). Pure black is always palette
// entry 0 and no other colour ever maps to it.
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

struct ManifestEntry {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::string source;
    int black_below = 0;
    bool no_pure_black = false;
    std::string where;
};

std::string png_name_for(const std::string& svg) {
    auto stem = svg.substr(0, svg.rfind('.'));
    std::replace(stem.begin(), stem.end(), '/', '_');
    return stem + ".png";
}

std::vector<ManifestEntry> read_manifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open manifest");
    std::vector<ManifestEntry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto comment = line.find('#'); comment != std::string::npos) line.resize(comment);
        std::istringstream words(line);
        std::string id, size;
        ManifestEntry entry;
        entry.where = path + ":" + std::to_string(number);
        if (!(words >> id)) continue;
        if (!(words >> size >> entry.source)) throw std::runtime_error(entry.where + ": expected ID WxH SOURCE");
        entry.id = static_cast<std::uint32_t>(std::stoul(id, nullptr, 0));
        if (std::sscanf(size.c_str(), "%dx%d", &entry.width, &entry.height) != 2)
            throw std::runtime_error(entry.where + ": size must be WIDTHxHEIGHT");
        for (std::string option; words >> option;) {
            if (option.rfind("black_below=", 0) == 0) entry.black_below = std::stoi(option.substr(12));
            else if (option == "no_pure_black") entry.no_pure_black = true;
            else throw std::runtime_error(entry.where + ": unknown option " + option);
        }
        entries.push_back(entry);
    }
    return entries;
}

// Reads a PNG, laid over pure black where it is transparent.
std::vector<Rgb> read_png_over_black(const std::string& path, const ManifestEntry& entry) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error(path + ": " + image.message);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        throw std::runtime_error(path + ": " + image.message);
    if (static_cast<int>(image.width) != entry.width || static_cast<int>(image.height) != entry.height)
        throw std::runtime_error(entry.where + ": " + entry.source + " renders " + std::to_string(image.width) + "x" +
                                 std::to_string(image.height) + ", not the bitmap's size");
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

void write_cpp(const std::string& path, const std::vector<std::uint8_t>& blob) {
    std::ofstream out(path);
    out << "// Generated by bitmap_pack from the gauge's artwork. Do not edit.\n"
           "// The module's bitmaps live in their own section, where the host finds them.\n"
           "namespace {\n"
           "[[gnu::used, gnu::section(\".gauge_bitmaps\"), gnu::aligned(16)]] const unsigned char gauge_bitmaps["
        << blob.size() << "] = {";
    for (std::size_t i = 0; i < blob.size(); ++i) {
        if (i % 24 == 0) out << "\n";
        out << static_cast<int>(blob[i]) << ",";
    }
    out << "\n};\n}  // namespace\n";
    if (!out) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: bitmap_pack MANIFEST PNG_DIR OUT_CPP BMP_DIR\n";
        return 2;
    }
    try {
        const std::string png_dir = argv[2], bmp_dir = argv[4];
        std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> bitmaps;
        for (const ManifestEntry& entry : read_manifest(argv[1])) {
            const auto pixels = read_png_over_black(png_dir + "/" + png_name_for(entry.source), entry);
            auto bmp = encode_bmp(quantize(pixels, entry.width, entry.height));
            char name[32];
            std::snprintf(name, sizeof name, "/0x%04x.bmp", entry.id);
            std::ofstream(bmp_dir + name, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                                  static_cast<std::streamsize>(bmp.size()));
            bitmaps.emplace_back(entry.id, std::move(bmp));
        }
        write_cpp(argv[3], pack(bitmaps));
    } catch (const std::exception& error) {
        std::cerr << "bitmap_pack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
