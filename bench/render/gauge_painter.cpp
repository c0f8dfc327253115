// Each element kind as the host draws it.
#include "bench/render/gauge_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "bench/render/dial_underlay.h"
#include "contract/numeric.h"

namespace bench {

namespace {

constexpr std::int32_t series_step = 3;         // a series of pictures: base id + 3k
constexpr std::int32_t sprite_mask_offset = 3;  // a sprite's mask follows its texture
constexpr double rad_per_deg = std::numbers::pi / 180.0;

std::string hex_id(std::int32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return text;
}

Rgb from_bgr(std::uint32_t colour) {
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

// A bitmap turned about a point of it that lies at `pivot` on the background.
struct Turned {
    PointPx pivot_in_bitmap;
    PointPx pivot;
    double clockwise_deg = 0.0;
};

// Bilinear sampling is smooth and cheap down to about this scale; below it,
// it would skip bitmap pixels, and Cairo's good filter averages them.
constexpr double bilinear_down_to_scale = 0.6;

// How bitmaps are sampled when turned or scaled (an unturned bitmap at a whole
// pixel of an unscaled picture comes out pixel for pixel either way). What is
// drawn once per size takes the best filter; what moves, the cheapest smooth one.
cairo_filter_t smoothing(cairo_t* context, bool drawn_once) {
    if (drawn_once) return CAIRO_FILTER_GOOD;
    cairo_matrix_t matrix;
    cairo_get_matrix(context, &matrix);
    const double scale = std::min(std::hypot(matrix.xx, matrix.yx), std::hypot(matrix.xy, matrix.yy));
    return scale >= bilinear_down_to_scale ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
}

// Sets `surface` as the source, turned as `turned` says.
void set_turned_source(cairo_t* context, cairo_surface_t* surface, const Turned& turned, cairo_filter_t filter) {
    cairo_translate(context, turned.pivot.x, turned.pivot.y);
    cairo_rotate(context, std::fmod(turned.clockwise_deg, 360.0) * rad_per_deg);
    cairo_set_source_surface(context, surface, -turned.pivot_in_bitmap.x, -turned.pivot_in_bitmap.y);
    cairo_pattern_set_filter(cairo_get_source(context), filter);
}

// The background area that a turned bitmap's corners enclose.
GaugeArea turned_area(const Bitmap& bitmap, const Turned& turned) {
    const double rad = std::fmod(turned.clockwise_deg, 360.0) * rad_per_deg;
    const double cos_turn = std::cos(rad), sin_turn = std::sin(rad);
    GaugeArea area{INFINITY, INFINITY, -INFINITY, -INFINITY};
    const std::array<PointPx, 4> corners{{{0.0, 0.0},
                                          {double(bitmap.width), 0.0},
                                          {0.0, double(bitmap.height)},
                                          {double(bitmap.width), double(bitmap.height)}}};
    for (const PointPx& corner : corners) {
        // With y pointing down, (cos, -sin; sin, cos) turns clockwise on the screen.
        const double ux = corner.x - turned.pivot_in_bitmap.x, uy = corner.y - turned.pivot_in_bitmap.y;
        const double x = turned.pivot.x + cos_turn * ux - sin_turn * uy;
        const double y = turned.pivot.y + sin_turn * ux + cos_turn * uy;
        area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x), std::max(area.bottom, y)};
    }
    return area;
}

GaugeArea united(const GaugeArea& a, const GaugeArea& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

GaugeArea bitmap_area(const Bitmap& bitmap, PixelPoint corner) {
    return {double(corner.x), double(corner.y), double(corner.x + bitmap.width), double(corner.y + bitmap.height)};
}

// The needle's bitmap turns about its pivot (the second point), which lies on
// the element's position; both are pixel centres.
Turned needle_turn(const ElementHeader& header, double angle_deg) {
    return {pixel_centre(header.second_point.x, header.second_point.y), pixel_centre(header.position.x, header.position.y),
            angle_deg};
}

// The sprite's texture turns about its centre pixel (width / 2, height / 2) by
// the rotation channel's value times its scale; a positive turn carries it
// anticlockwise on the screen. The x and y shift channels carry nothing here.
Turned sprite_turn(const ElementHeader& header, const Bitmap& texture, double turn_deg) {
    return {pixel_centre(texture.width / 2, texture.height / 2),
            pixel_centre(header.second_point.x, header.second_point.y), -turn_deg};
}

TextBox text_box(const StringElement& string) {
    TextBox box;
    box.x = string.header.position.x;
    box.y = string.header.position.y;
    box.width = string.box_width;
    box.height = string.box_height;
    box.foreground = from_bgr(string.foreground_bgr);
    box.background = from_bgr(string.background_bgr);
    box.record_face.assign(string.font_face, ::strnlen(string.font_face, sizeof string.font_face));
    box.max_chars = string.max_chars;
    return box;
}

// A needle drawn over a text box that turns about a point inside it hides the
// characters under its hub (the variometer's average-climb figures lie right
// of its needle's pivot, and a minus sign would vanish under the hub). The
// text is then laid out in the wider part of the box beside the hub, taken as
// far across as the needle's bitmap reaches up or down from the pivot.
std::optional<std::pair<int, int>> span_beside_needle_hub(const GaugeView& view, const ElementView& text,
                                                          const TextBox& box) {
    for (const ElementView& element : view.elements) {
        if (element.element == nullptr || element.element->kind != element_needle ||
            element.chain_position <= text.chain_position)
            continue;
        const ElementHeader& needle = *element.element;
        const int pivot_x = needle.position.x, pivot_y = needle.position.y;
        if (pivot_x < box.x || pivot_x >= box.x + box.width || pivot_y < box.y || pivot_y >= box.y + box.height)
            continue;
        const Bitmap* bitmap = view.bitmaps != nullptr ? view.bitmaps->find(needle.bitmap_id) : nullptr;
        const int below = bitmap != nullptr ? bitmap->height - 1 - needle.second_point.y : 0;
        const int hub_radius = std::max(needle.second_point.y, below);
        const std::pair<int, int> left{box.x, std::max(box.x, pivot_x - hub_radius)};
        const std::pair<int, int> right{std::min(box.x + box.width, pivot_x + hub_radius + 1), box.x + box.width};
        return right.second - right.first >= left.second - left.first ? right : left;
    }
    return std::nullopt;
}

std::string where(const GaugeView& view, const ElementView& element) {
    return view.module_name + ": element " + std::to_string(element.chain_position);
}

}  // namespace

const Bitmap& GaugePainter::bitmap(const GaugeView& view, const ElementView& element, std::int32_t id) const {
    const Bitmap* found = view.bitmaps != nullptr ? view.bitmaps->find(id) : nullptr;
    if (found == nullptr) {
        throw std::runtime_error(where(view, element) + " draws bitmap " + hex_id(id) +
                                 ", which the module does not carry");
    }
    return *found;
}

bool GaugePainter::is_static(const ElementView& element) {
    return element.element != nullptr && element.element->kind == element_static_image;
}

void GaugePainter::paint_static(cairo_t* context, const GaugeView& view) {
    paint_dial_underlay({context, double(view.background_width), double(view.background_height), text_}, view);
    for (const ElementView& element : view.elements) {
        if (is_static(element)) paint(context, view, element, look(view, element));
    }
}

ElementLook GaugePainter::look(const GaugeView& view, const ElementView& element) const {
    ElementLook look;
    const ElementHeader& header = *element.element;
    look.shown = !element.hidden && (header.image_flags & image_hidden) == 0;
    if (!look.shown) return look;
    switch (header.kind) {
    case element_static_image:
        look.bitmap_id = header.bitmap_id;
        break;
    case element_needle:
        // A needle whose angle is not a number is not drawn.
        look.shown = std::isfinite(element.angle_deg);
        look.turn_deg = element.angle_deg;
        break;
    case element_icon: {
        // Image k of the series; a value outside 0 .. n-1 (the gauges use -1)
        // shows nothing. Before its first update the host's value is 0, the first image.
        const auto& icon = *reinterpret_cast<const IconElement*>(element.element);
        const std::int32_t image = contract::truncate_to_int32(element.value.value_or(0.0));
        look.shown = image >= 0 && image < icon.image_count;
        look.bitmap_id = look.shown ? header.bitmap_id + series_step * image : 0;
        break;
    }
    case element_string:
        look.text = element.text;
        break;
    case element_sprite: {
        const auto& sprite = *reinterpret_cast<const SpriteElement*>(element.element);
        look.turn_deg = element.value.value_or(0.0) * sprite.rotation.scale;
        look.shown = std::isfinite(look.turn_deg);
        break;
    }
    default:
        throw std::runtime_error(where(view, element) + " is of kind " + std::to_string(header.kind) +
                                 ", which the bench does not draw");
    }
    return look;
}

GaugeArea GaugePainter::area(const GaugeView& view, const ElementView& element, const ElementLook& look) {
    if (!look.shown) return {};
    const ElementHeader& header = *element.element;
    switch (header.kind) {
    case element_static_image:
    case element_icon:
        return bitmap_area(bitmap(view, element, look.bitmap_id), header.position);
    case element_needle:
        return turned_area(bitmap(view, element, header.bitmap_id), needle_turn(header, look.turn_deg));
    case element_string: {
        const auto& string = *reinterpret_cast<const StringElement*>(element.element);
        return {double(header.position.x), double(header.position.y), double(header.position.x + string.box_width),
                double(header.position.y + string.box_height)};
    }
    case element_sprite: {
        const Bitmap& texture = bitmap(view, element, header.bitmap_id);
        const Bitmap& mask = bitmap(view, element, header.bitmap_id + sprite_mask_offset);
        const BitmapBox marks = surfaces_.mask_marks_box(mask);
        const GaugeArea marks_area{double(marks.x), double(marks.y), double(marks.x + marks.width),
                                   double(marks.y + marks.height)};
        return united(turned_area(texture, sprite_turn(header, texture, look.turn_deg)),
                      marks.empty() ? GaugeArea{} : marks_area);
    }
    default:
        return {};
    }
}

void GaugePainter::paint(cairo_t* context, const GaugeView& view, const ElementView& element,
                         const ElementLook& look) {
    if (!look.shown) return;
    const ElementHeader& header = *element.element;
    const bool black_transparent = (header.image_flags & image_transparent_black) != 0;
    const cairo_filter_t filter = smoothing(context, is_static(element));
    SavedState saved(context);
    switch (header.kind) {
    case element_static_image:
    case element_icon:
        cairo_set_source_surface(context, surfaces_.image(bitmap(view, element, look.bitmap_id), black_transparent),
                                 header.position.x, header.position.y);
        cairo_pattern_set_filter(cairo_get_source(context), filter);
        cairo_paint(context);
        break;
    case element_needle:
        set_turned_source(context, surfaces_.image(bitmap(view, element, header.bitmap_id), black_transparent),
                          needle_turn(header, look.turn_deg), filter);
        cairo_paint(context);
        break;
    case element_string: {
        TextBox box = text_box(*reinterpret_cast<const StringElement*>(element.element));
        box.text_span_x = span_beside_needle_hub(view, element, box);
        text_.draw_text_box(context, box, look.text);
        break;
    }
    case element_sprite: {
        // The texture shows through the mask's open pixels; what the mask
        // paints in clear colours (a frame round the window, an index over it)
        // lies on top of the texture.
        const Bitmap& texture = bitmap(view, element, header.bitmap_id);
        const Bitmap& mask = bitmap(view, element, header.bitmap_id + sprite_mask_offset);
        cairo_matrix_t background;
        cairo_get_matrix(context, &background);
        set_turned_source(context, surfaces_.image(texture, black_transparent),
                          sprite_turn(header, texture, look.turn_deg), filter);
        cairo_set_matrix(context, &background);
        PatternHandle window(cairo_pattern_create_for_surface(surfaces_.mask(mask)));
        cairo_pattern_set_filter(window.get(), filter);
        cairo_mask(context, window.get());
        cairo_set_source_surface(context, surfaces_.mask_marks(mask), 0.0, 0.0);
        cairo_pattern_set_filter(cairo_get_source(context), filter);
        cairo_paint(context);
        break;
    }
    default:
        break;
    }
}

void GaugePainter::paint_all(cairo_t* context, const GaugeView& view) {
    paint_static(context, view);
    for (const ElementView& element : view.elements) {
        if (element.element != nullptr && !is_static(element)) paint(context, view, element, look(view, element));
    }
}

}  // namespace bench
