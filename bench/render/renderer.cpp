// Drawing one gauge's element chain: each element kind as the host draws it.
#include "bench/render/renderer.h"

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "bench/render/bitmap_drawing.h"
#include "bench/render/dial_underlay.h"
#include "contract/numeric.h"

namespace bench {

namespace {

constexpr std::int32_t background_bitmap_id = 0x1000;
constexpr std::int32_t series_step = 3;        // a series of pictures: base id + 3k
constexpr std::int32_t sprite_mask_offset = 3;  // a sprite's mask follows its texture

std::string hex_id(std::int32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return text;
}

Rgb from_bgr(std::uint32_t colour) {
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

class ChainPainter {
public:
    ChainPainter(const GaugeView& view, RgbImage& target, TextPainter& text)
        : view_(view), target_(target), text_(text) {}

    void paint(const ElementView& element) {
        const ElementHeader& header = *element.element;
        if (element.hidden || (header.image_flags & image_hidden) != 0) {
            return;
        }
        const bool black_transparent = (header.image_flags & image_transparent_black) != 0;
        switch (header.kind) {
        case element_static_image:
            draw_bitmap(target_, bitmap(element, header.bitmap_id), header.position.x, header.position.y,
                        black_transparent);
            break;
        case element_needle:
            draw_turned_bitmap(target_, {&bitmap(element, header.bitmap_id), black_transparent,
                                         pixel_centre(header.second_point.x, header.second_point.y),
                                         pixel_centre(header.position.x, header.position.y), element.angle_deg});
            break;
        case element_icon:
            paint_icon(element, black_transparent);
            break;
        case element_string:
            paint_string(element);
            break;
        case element_sprite:
            paint_sprite(element, black_transparent);
            break;
        default:
            throw std::runtime_error(where(element) + " is of kind " + std::to_string(header.kind) +
                                     ", which the bench does not draw");
        }
    }

private:
    std::string where(const ElementView& element) const {
        return view_.module_name + ": element " + std::to_string(element.chain_position);
    }

    const Bitmap& bitmap(const ElementView& element, std::int32_t id) const {
        const Bitmap* found = view_.bitmaps->find(id);
        if (found == nullptr) {
            throw std::runtime_error(where(element) + " draws bitmap " + hex_id(id) +
                                     ", which the module does not carry");
        }
        return *found;
    }

    // Image k of the series; a value outside 0 .. n-1 (the gauges use -1) shows nothing.
    // Before its first update the host's value is 0, the first image.
    void paint_icon(const ElementView& element, bool black_transparent) {
        const auto& icon = *reinterpret_cast<const IconElement*>(element.element);
        const std::int32_t image = contract::truncate_to_int32(element.value.value_or(0.0));
        if (image < 0 || image >= icon.image_count) {
            return;
        }
        const std::int32_t id = icon.header.bitmap_id + series_step * image;
        draw_bitmap(target_, bitmap(element, id), icon.header.position.x, icon.header.position.y, black_transparent);
    }

    void paint_string(const ElementView& element) {
        const auto& string = *reinterpret_cast<const StringElement*>(element.element);
        TextBox box;
        box.x = string.header.position.x;
        box.y = string.header.position.y;
        box.width = string.box_width;
        box.height = string.box_height;
        box.foreground = from_bgr(string.foreground_bgr);
        box.background = from_bgr(string.background_bgr);
        box.record_face.assign(string.font_face, ::strnlen(string.font_face, sizeof string.font_face));
        box.max_chars = string.max_chars;
        text_.draw_text_box(target_, box, element.text);
    }

    // The texture turns about its centre pixel (width / 2, height / 2) by the
    // rotation channel's value times its scale; a positive turn carries the
    // texture anticlockwise on the screen, and it shows only through the mask's
    // non-black pixels. The x and y shift channels carry nothing in these gauges.
    void paint_sprite(const ElementView& element, bool black_transparent) {
        const auto& sprite = *reinterpret_cast<const SpriteElement*>(element.element);
        const Bitmap& texture = bitmap(element, sprite.header.bitmap_id);
        const Bitmap& mask = bitmap(element, sprite.header.bitmap_id + sprite_mask_offset);
        const double turn_deg = element.value.value_or(0.0) * sprite.rotation.scale;
        draw_turned_bitmap(target_, {&texture, black_transparent, pixel_centre(texture.width / 2, texture.height / 2),
                                     pixel_centre(sprite.header.second_point.x, sprite.header.second_point.y),
                                     -turn_deg, &mask});
        paint_mask_marks(mask);
    }

    // A mask is a window of near-black (the texture shows there) in pure black
    // (the texture is hidden). What the mask paints in clearer colours, a frame
    // round the window or an index over it, lies on top of the texture.
    void paint_mask_marks(const Bitmap& mask) {
        constexpr int window_level = 8;  // the window's near-black reaches at most this
        for (int y = 0; y < std::min(mask.height, target_.height); ++y) {
            for (int x = 0; x < std::min(mask.width, target_.width); ++x) {
                const Rgb colour = mask.at(x, y);
                if (std::max({colour.r, colour.g, colour.b}) > window_level) target_.put(x, y, colour);
            }
        }
    }

    const GaugeView& view_;
    RgbImage& target_;
    TextPainter& text_;
};

}  // namespace

RgbImage GaugeRenderer::render(const GaugeView& view) {
    if (view.bitmaps == nullptr) {
        throw std::runtime_error(view.module_name + ": the gauge view carries no bitmaps");
    }
    int width = view.background_width, height = view.background_height;
    if (width <= 0 || height <= 0) {
        const Bitmap* background = view.bitmaps->find(background_bitmap_id);
        if (background == nullptr) {
            throw std::runtime_error(view.module_name + ": the module carries no background bitmap 0x1000");
        }
        width = background->width;
        height = background->height;
    }
    RgbImage picture(width, height);
    paint_dial_underlay(picture, view, text_);
    ChainPainter painter(view, picture, text_);
    for (const ElementView& element : view.elements) {
        if (element.element != nullptr) {
            painter.paint(element);
        }
    }
    return picture;
}

RgbImage render_gauge(const GaugeView& view) {
    GaugeRenderer renderer;
    return renderer.render(view);
}

}  // namespace bench
