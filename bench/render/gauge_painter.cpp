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

#include "bench/render/cairo_handles.h"
#include "bench/render/dial_underlay.h"
#include "contract/numeric.h"

namespace bench {

namespace {

constexpr std::int32_t series_step = 3;         // a series of pictures: base id + 3k
constexpr std::int32_t sprite_mask_offset = 3;  // a sprite's mask follows its texture
constexpr double rad_per_deg = std::numbers::pi / 180.0;
// A needle is cut across its length into pieces this long (bitmap pixels),
// each drawn and tracked in the box of its shown pixels.
constexpr int needle_piece_px = 8;

std::string hex_id(std::int32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return text;
}

Rgb from_bgr(std::uint32_t colour) {
    return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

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

// Target pixels from a box of background pixels: every pixel it touches and one more all round.
PixelRect pixel_box(double left, double top, double right, double bottom) {
    const auto px = [](double value) { return contract::truncate_to_int32(value); };
    const int x = px(std::floor(left)) - 1, y = px(std::floor(top)) - 1;
    return {x, y, px(std::ceil(right)) + 1 - x, px(std::ceil(bottom)) + 1 - y};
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

// The pixels of an ARGB32 image surface.
ArgbPixels pixels_of(cairo_surface_t* image) {
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image)), cairo_image_surface_get_width(image),
            cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image)};
}

// Clips the context to `region` (target pixels).
void clip_to(cairo_t* context, const cairo_region_t* region) {
    cairo_matrix_t user;
    cairo_get_matrix(context, &user);
    cairo_identity_matrix(context);
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(region, i, &rect);
        cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_set_matrix(context, &user);
    cairo_clip(context);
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

bool GaugePainter::keeps_within(const ElementView& element) {
    if (element.element == nullptr) return false;
    const std::int32_t kind = element.element->kind;
    return kind == element_needle || kind == element_icon || kind == element_sprite;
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
    // The hidden bit as the view caught it after the frame: a module sets and
    // clears it in its record as it goes, and a picture drawn later from a
    // kept view must show the frame it was kept from.
    look.shown = !element.hidden;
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
                         const ElementLook& look, const cairo_region_t* redrawn) {
    if (!look.shown) return;
    const ElementHeader& header = *element.element;
    const bool black_transparent = (header.image_flags & image_transparent_black) != 0;
    const cairo_filter_t filter = smoothing(context, is_static(element));
    SavedState saved(context);
    switch (header.kind) {
    case element_static_image:
        cairo_set_source_surface(context, surfaces_.image(bitmap(view, element, look.bitmap_id), black_transparent),
                                 header.position.x, header.position.y);
        cairo_pattern_set_filter(cairo_get_source(context), filter);
        cairo_paint(context);
        break;
    case element_icon:
        paint_placed(context, surfaces_.image(bitmap(view, element, look.bitmap_id), black_transparent),
                     header.position, filter, redrawn);
        break;
    case element_needle: {
        const Bitmap& needle = bitmap(view, element, header.bitmap_id);
        const Turned turned = needle_turn(header, look.turn_deg);
        cairo_matrix_t background;
        cairo_get_matrix(context, &background);
        cairo_surface_t* image = surfaces_.image(needle, black_transparent);
        if (redrawn != nullptr) {
            paint_needle_pieces(context, background, image, turned, turned_area(needle, turned), filter, redrawn);
            break;
        }
        set_turned_source(context, image, turned, filter);
        cairo_paint(context);
        break;
    }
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
        if (redrawn != nullptr) {
            const Turned turned = sprite_turn(header, texture, look.turn_deg);
            paint_placed_sprite(context, surfaces_.image(texture, black_transparent), turned,
                                turned_area(texture, turned), surfaces_.mask(mask), filter, redrawn);
            paint_placed(context, surfaces_.mask_marks(mask), {0, 0}, filter, redrawn);
            break;
        }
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

const std::vector<GaugePainter::Piece>& GaugePainter::pieces(cairo_surface_t* image) {
    auto found = pieces_.find(image);
    if (found != pieces_.end()) return found->second;
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const auto shows = [&](int x, int y) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof pixel);
        return (pixel >> 24) != 0;
    };
    const bool lengthwise = width >= height;
    const int long_side = lengthwise ? width : height, short_side = lengthwise ? height : width;
    std::vector<Piece> cut;
    for (int from = 0; from < long_side; from += needle_piece_px) {
        const int to = std::min(from + needle_piece_px, long_side);
        Piece piece{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int along = from; along < to; ++along) {
            for (int across = 0; across < short_side; ++across) {
                const int x = lengthwise ? along : across, y = lengthwise ? across : along;
                if (!shows(x, y)) continue;
                piece = {std::min(piece.left, double(x)), std::min(piece.top, double(y)), std::max(piece.right, x + 1.0),
                         std::max(piece.bottom, y + 1.0)};
            }
        }
        if (piece.left < piece.right) cut.push_back(piece);
    }
    return pieces_.emplace(image, std::move(cut)).first->second;
}

void GaugePainter::needle_boxes(const cairo_matrix_t& background, cairo_surface_t* image, const Turned& turned,
                                std::vector<PixelRect>& boxes) {
    // Within this many bitmap pixels of a shown pixel the filter may still take some of it.
    const double scale = std::min(std::hypot(background.xx, background.yx), std::hypot(background.xy, background.yy));
    const double reach = 1.0 + 1.0 / std::max(scale, 1e-3);
    const double rad = std::fmod(turned.clockwise_deg, 360.0) * rad_per_deg;
    const double cos_turn = std::cos(rad), sin_turn = std::sin(rad);
    for (const Piece& piece : pieces(image)) {
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const double bx : {piece.left - reach, piece.right + reach}) {
            for (const double by : {piece.top - reach, piece.bottom + reach}) {
                const double ux = bx - turned.pivot_in_bitmap.x, uy = by - turned.pivot_in_bitmap.y;
                double x = turned.pivot.x + cos_turn * ux - sin_turn * uy;
                double y = turned.pivot.y + sin_turn * ux + cos_turn * uy;
                cairo_matrix_transform_point(&background, &x, &y);
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom)) {
            boxes.push_back(pixel_box(left, top, right, bottom));
        }
    }
}

void GaugePainter::boxes(const cairo_matrix_t& background, const GaugeView& view, const ElementView& element,
                         const ElementLook& look, std::vector<PixelRect>& boxes) {
    boxes.clear();
    if (!look.shown) return;
    const ElementHeader& header = *element.element;
    if (header.kind == element_needle) {
        const Bitmap& needle = bitmap(view, element, header.bitmap_id);
        const bool black_transparent = (header.image_flags & image_transparent_black) != 0;
        return needle_boxes(background, surfaces_.image(needle, black_transparent), needle_turn(header, look.turn_deg),
                            boxes);
    }
    const GaugeArea drawn = area(view, element, look);
    if (drawn.empty()) return;
    double left = drawn.left, top = drawn.top, right = drawn.right, bottom = drawn.bottom;
    cairo_matrix_transform_point(&background, &left, &top);
    cairo_matrix_transform_point(&background, &right, &bottom);
    boxes.push_back(pixel_box(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)));
}

template <typename Draw>
GaugePainter::Placed GaugePainter::sampled_copy(const cairo_matrix_t& device, const PixelRect& box, const char* what,
                                                Draw draw) {
    Placed placed{SurfaceHandle(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height)), box.x, box.y};
    check_cairo(cairo_surface_status(placed.surface.get()), what);
    {
        // Over a clear surface, what the target would take is stored as it is.
        ContextHandle copy = make_context(placed.surface.get());
        cairo_matrix_t shifted = device;
        shifted.x0 -= box.x;
        shifted.y0 -= box.y;
        cairo_set_matrix(copy.get(), &shifted);
        draw(copy.get());
    }
    cairo_surface_flush(placed.surface.get());
    return placed;
}

void GaugePainter::paint_placed(cairo_t* context, cairo_surface_t* image, PixelPoint corner, cairo_filter_t filter,
                                const cairo_region_t* redrawn) {
    cairo_matrix_t device;
    cairo_get_matrix(context, &device);
    cairo_matrix_translate(&device, corner.x, corner.y);
    // Turned, the copy would need its own turn: sampled straight from the image.
    if (device.xy != 0.0 || device.yx != 0.0 || device.xx <= 0.0 || device.yy <= 0.0) {
        SavedState saved(context);
        if (redrawn != nullptr) clip_to(context, redrawn);
        cairo_set_source_surface(context, image, corner.x, corner.y);
        cairo_pattern_set_filter(cairo_get_source(context), filter);
        cairo_paint(context);
        return;
    }
    const PlacedKey key{image, device.xx, device.yy, device.x0, device.y0, filter};
    auto found = placed_.find(key);
    if (found == placed_.end()) {
        // Every target pixel the image reaches, with the filter's reach and a pixel more.
        constexpr std::size_t most_placed = 512;
        if (placed_.size() >= most_placed) placed_.clear();
        const double width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
        const double reach_x = 1.0 + device.xx, reach_y = 1.0 + device.yy;
        const int left = contract::truncate_to_int32(std::floor(device.x0 - reach_x)) - 1;
        const int top = contract::truncate_to_int32(std::floor(device.y0 - reach_y)) - 1;
        const int right = contract::truncate_to_int32(std::ceil(device.x0 + width * device.xx + reach_x)) + 1;
        const int bottom = contract::truncate_to_int32(std::ceil(device.y0 + height * device.yy + reach_y)) + 1;
        Placed placed = sampled_copy(device, {left, top, right - left, bottom - top}, "placed image", [&](cairo_t* copy) {
            cairo_set_source_surface(copy, image, 0.0, 0.0);
            cairo_pattern_set_filter(cairo_get_source(copy), filter);
            cairo_paint(copy);
        });
        found = placed_.emplace(key, std::move(placed)).first;
    }
    lay_placed(context, found->second, redrawn);
}

void GaugePainter::lay_placed(cairo_t* context, const Placed& placed, const cairo_region_t* redrawn) {
    if (redrawn == nullptr) {
        SavedState saved(context);
        cairo_identity_matrix(context);
        cairo_set_source_surface(context, placed.surface.get(), placed.x, placed.y);
        cairo_paint(context);
        return;
    }
    // A frame's pixels, laid straight.
    cairo_surface_t* surface = cairo_get_target(context);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        SavedState saved(context);
        clip_to(context, redrawn);
        lay_placed(context, placed, nullptr);
        return;
    }
    cairo_surface_flush(surface);
    const ArgbPixels target = pixels_of(surface);
    for (int i = 0; i < cairo_region_num_rectangles(redrawn); ++i) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(redrawn, i, &rect);
        lay_over(placed.surface.get(), placed.x, placed.y, target, {rect.x, rect.y, rect.width, rect.height});
        cairo_surface_mark_dirty_rectangle(surface, rect.x, rect.y, rect.width, rect.height);
    }
}

void GaugePainter::paint_needle_pieces(cairo_t* context, const cairo_matrix_t& background, cairo_surface_t* image,
                                       const Turned& turned, const GaugeArea& area, cairo_filter_t filter,
                                       const cairo_region_t* redrawn) {
    set_turned_source(context, image, turned, filter);
    // The target's pixels straight, when the filter is the bilinear one we sample as.
    cairo_surface_t* surface = cairo_get_target(context);
    cairo_matrix_t to_bitmap, to_user;
    cairo_get_matrix(context, &to_user);
    if (filter == CAIRO_FILTER_BILINEAR && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 &&
        cairo_matrix_invert(&to_user) == CAIRO_STATUS_SUCCESS) {
        cairo_matrix_t to_pattern;
        cairo_pattern_get_matrix(cairo_get_source(context), &to_pattern);
        cairo_matrix_multiply(&to_bitmap, &to_user, &to_pattern);
        // A picture composites the needle over the box round its bitmap, its
        // fixed-point mapping made exact in the box's middle: made exact there
        // as well, a frame's needle differs from the picture's only where the
        // rounding of a sample point comes out the other way.
        double left = area.left, top = area.top, right = area.right, bottom = area.bottom;
        cairo_matrix_transform_point(&background, &left, &top);
        cairo_matrix_transform_point(&background, &right, &bottom);
        const PixelRect box = pixel_box(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                        std::max(top, bottom));
        const PointPx middle{box.x + box.width / 2.0, box.y + box.height / 2.0};
        auto kept = turned_.find(image);
        if (kept == turned_.end()) kept = turned_.emplace(image, TurnedBitmap(image)).first;
        cairo_surface_flush(surface);
        const ArgbPixels target = pixels_of(surface);
        bool painted = true;
        for (int i = 0; painted && i < cairo_region_num_rectangles(redrawn); ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(redrawn, i, &rect);
            painted = kept->second.paint_over(to_bitmap, target, {rect.x, rect.y, rect.width, rect.height}, middle);
            if (painted) cairo_surface_mark_dirty_rectangle(surface, rect.x, rect.y, rect.width, rect.height);
        }
        if (painted) return;
    }
    cairo_identity_matrix(context);
    for (int i = 0; i < cairo_region_num_rectangles(redrawn); ++i) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(redrawn, i, &rect);
        cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_fill(context);
}

void GaugePainter::paint_placed_sprite(cairo_t* context, cairo_surface_t* texture, const Turned& turned,
                                       const GaugeArea& area, cairo_surface_t* mask, cairo_filter_t filter,
                                       const cairo_region_t* redrawn) {
    cairo_matrix_t device;
    cairo_get_matrix(context, &device);
    const SpriteKey key{texture, mask, turned.clockwise_deg, device.xx, device.yy, device.x0, device.y0, filter};
    auto found = placed_sprites_.find(key);
    if (found == placed_sprites_.end()) {
        constexpr std::size_t most_placed = 64;
        if (placed_sprites_.size() >= most_placed) placed_sprites_.clear();
        // The turned texture's target pixels, with the filter's reach and a pixel more.
        double left = area.left - 2.0, top = area.top - 2.0, right = area.right + 2.0, bottom = area.bottom + 2.0;
        cairo_matrix_transform_point(&device, &left, &top);
        cairo_matrix_transform_point(&device, &right, &bottom);
        const PixelRect box = pixel_box(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                        std::max(top, bottom));
        Placed placed = sampled_copy(device, box, "placed sprite", [&](cairo_t* copy) {
            cairo_matrix_t shifted;
            cairo_get_matrix(copy, &shifted);
            set_turned_source(copy, texture, turned, filter);
            cairo_set_matrix(copy, &shifted);
            PatternHandle window(cairo_pattern_create_for_surface(mask));
            cairo_pattern_set_filter(window.get(), filter);
            cairo_mask(copy, window.get());
        });
        found = placed_sprites_.emplace(key, std::move(placed)).first;
    }
    lay_placed(context, found->second, redrawn);
}

void GaugePainter::paint_all(cairo_t* context, const GaugeView& view) {
    paint_static(context, view);
    for (const ElementView& element : view.elements) {
        if (element.element != nullptr && !is_static(element)) paint(context, view, element, look(view, element));
    }
}

}  // namespace bench
