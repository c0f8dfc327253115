// Hand-made gauges for the renderer's tests: bitmaps painted in the test and
// element records built like a module's, viewed as the host would after a frame.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "bench/core/gauge_view.h"
#include "contract/gauge_records.h"

namespace render_test {

constexpr bench::Rgb black{0, 0, 0};
constexpr bench::Rgb white{255, 255, 255};

// A bitmap of one colour; palette entry 0 is pure black, the others are set as painted.
class PaintedBitmap {
public:
    PaintedBitmap(int width, int height, bench::Rgb fill = black) {
        bitmap_.width = width;
        bitmap_.height = height;
        bitmap_.indices.assign(static_cast<std::size_t>(width) * height, index_of(fill));
    }
    PaintedBitmap& rect(int x, int y, int width, int height, bench::Rgb colour) {
        const std::uint8_t index = index_of(colour);
        for (int row = y; row < y + height; ++row)
            for (int column = x; column < x + width; ++column)
                if (column >= 0 && row >= 0 && column < bitmap_.width && row < bitmap_.height)
                    bitmap_.indices[static_cast<std::size_t>(row) * bitmap_.width + column] = index;
        return *this;
    }
    bench::Bitmap done() const { return bitmap_; }

private:
    std::uint8_t index_of(bench::Rgb colour) {
        if (colour.is_pure_black()) return 0;
        for (int i = 1; i < used_; ++i)
            if (bitmap_.palette[i] == colour) return static_cast<std::uint8_t>(i);
        bitmap_.palette[used_] = colour;
        return static_cast<std::uint8_t>(used_++);
    }
    bench::Bitmap bitmap_;
    int used_ = 1;
};

// A gauge under construction: records kept alive here, in chain order. The
// adders return the element's index in the view.
class SyntheticGauge {
public:
    SyntheticGauge(std::string module_name, int width, int height, bench::Rgb background_colour,
                   std::uint32_t background_flags = 0) {
        view_.module_name = std::move(module_name);
        view_.background_width = width;
        view_.background_height = height;
        view_.bitmaps = &bitmaps_;
        bitmaps_.add(0x1000, PaintedBitmap(width, height, background_colour).done());
        auto& background = statics_.emplace_back();
        background.header = header(element_static_image, 0x1000, {0, 0}, {0, 0}, background_flags);
        add(&background.header);
    }

    // The host's state of the element added as `index`.
    bench::ElementView& element(std::size_t index) { return view_.elements[index]; }

    // The record of the element added as `index`, as a module changes it while it runs.
    ElementHeader& record(std::size_t index) { return const_cast<ElementHeader&>(*view_.elements[index].element); }

    bench::BitmapSet& bitmaps() { return bitmaps_; }

    std::size_t needle(std::int32_t bitmap_id, PixelPoint pivot, PixelPoint pivot_in_bitmap, double angle_deg,
                               NonlinearityPoint* table = nullptr, int rows = 0) {
        auto& needle = needles_.emplace_back();
        needle.header = header(element_needle, bitmap_id, pivot, pivot_in_bitmap, 3);
        needle.nonlinearity = table;
        needle.nonlinearity_rows = rows;
        const std::size_t index = add(&needle.header);
        view_.elements[index].angle_deg = angle_deg;
        return index;
    }

    std::size_t icon(std::int32_t base_id, PixelPoint corner, int image_count, double value) {
        auto& icon = icons_.emplace_back();
        icon.header = header(element_icon, base_id, corner, {0, 0}, 3);
        icon.image_count = image_count;
        const std::size_t index = add(&icon.header);
        view_.elements[index].value = value;
        return index;
    }

    std::size_t string(PixelBox box, std::uint32_t foreground_bgr, std::uint32_t background_bgr,
                               const char* face, int max_chars, std::string text) {
        auto& string = strings_.emplace_back();
        string.header = header(element_string, -1, {box.x, box.y}, {0, 0}, 2);
        string.box_width = box.width;
        string.box_height = box.height;
        string.foreground_bgr = foreground_bgr;
        string.background_bgr = background_bgr;
        std::strncpy(string.font_face, face, sizeof string.font_face - 1);
        string.font_weight = 400;
        string.font_charset = 1;
        string.placement_flags = text_single_line_centred;
        string.max_chars = max_chars;
        const std::size_t index = add(&string.header);
        view_.elements[index].text = std::move(text);
        return index;
    }

    std::size_t sprite(std::int32_t texture_id, PixelPoint texture_centre, double rotation_value,
                               double rotation_scale) {
        auto& sprite = sprites_.emplace_back();
        sprite.header = header(element_sprite, texture_id, {0, 0}, texture_centre, 1);
        sprite.rotation.scale = rotation_scale;
        sprite.texture_scale_x = sprite.texture_scale_y = 1.0F;
        const std::size_t index = add(&sprite.header);
        view_.elements[index].value = rotation_value;
        return index;
    }

    const bench::GaugeView& view() const { return view_; }
    bench::GaugeView& view() { return view_; }

private:
    static ElementHeader header(std::int32_t kind, std::int32_t bitmap_id, PixelPoint position, PixelPoint second,
                                std::uint32_t flags) {
        ElementHeader header{};
        header.kind = kind;
        header.bitmap_id = bitmap_id;
        header.position = position;
        header.second_point = second;
        header.image_flags = flags;
        return header;
    }
    std::size_t add(ElementHeader* element) {
        bench::ElementView view;
        view.element = element;
        view.chain_position = static_cast<int>(view_.elements.size()) + 1;
        view_.elements.push_back(view);
        return view_.elements.size() - 1;
    }

    bench::GaugeView view_;
    bench::BitmapSet bitmaps_;
    // Deques keep the records where they are as more are added.
    std::deque<StaticImageElement> statics_;
    std::deque<NeedleElement> needles_;
    std::deque<IconElement> icons_;
    std::deque<StringElement> strings_;
    std::deque<SpriteElement> sprites_;
};

}  // namespace render_test
