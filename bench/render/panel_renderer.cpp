// The panel's static layers, kept per target size, and frames that redraw
// only the elements that changed.
#include "bench/render/panel_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "contract/numeric.h"

namespace bench {

namespace {

// Turns a frame of gauge views into pixels in two stages: a static layer found by target size,
// then the moving elements painted over a copy of it. draw() compares each moving element's look
// with the one in last_, restores the changed pixels from the layer and repaints what touches
// them; on a new target it hands over to draw_whole(), which also fills last_. picture() goes
// through draw_whole() without recording anything. Element records are matched by position, so
// both paths must skip the same null and static elements.
constexpr Rgb panel_paint{44, 45, 48};
constexpr int paint_grain = 5;            // crinkle finish: brightness varies by up to this much
constexpr int grain_tile_px = 128;
constexpr double shadow_offset_px = 3.0;  // at scale 1
constexpr double shadow_blur_px = 4.0;    // at scale 1
constexpr double shadow_strength = 0.55;
constexpr int shadow_pad_cells = 2;
constexpr std::size_t kept_sizes = 4;     // static layers kept, for pictures and thumbnails in turn

// A fixed pseudo-random grain, the same in every picture.
int grain_at(int x, int y) {
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    // The remainder is taken while the hash is still unsigned, so it is 0 to 10 for a grain of 5,
    // and the result runs evenly from -5 to 5. A channel of 44 thus becomes 39 to 49.
    return static_cast<int>(hash % (2 * paint_grain + 1)) - paint_grain;
}

// The panel's paint with its grain, a tile that repeats over the panel pixel for pixel.
SurfaceHandle make_paint_grain() {
    RgbImage tile(grain_tile_px, grain_tile_px);
    const auto channel = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            const int grain = grain_at(x, y);
            tile.put(x, y, {channel(panel_paint.r + grain), channel(panel_paint.g + grain), channel(panel_paint.b + grain)});
        }
    }
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height));
    check_cairo(cairo_surface_status(surface.get()), "panel paint");
    // Cairo's rule for touching a surface's memory directly: flush before, mark dirty after. The
    // copy goes row by row because Cairo chooses its own stride, and the surface must own its
    // pixels since the tile dies on return.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < tile.height; ++y) {
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, &tile.pixels[tile.index(0, y)],
                    static_cast<std::size_t>(tile.width) * sizeof(std::uint32_t));
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The surface only borrows the target's memory, so the caller's buffer must outlive it and
// whatever context is drawing on it.
SurfaceHandle target_surface(const PanelTarget& target) {
    SurfaceHandle surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels),
                                                              CAIRO_FORMAT_ARGB32, target.width, target.height,
                                                              target.stride_bytes));
    check_cairo(cairo_surface_status(surface.get()), "panel target");
    return surface;
}

void check_target(const PanelTarget& target) {
    // Cairo needs rows that start on a 4-byte boundary. For a width of 100 the stride must be at
    // least 400, and 402 is refused although it is long enough.
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 ||
        target.stride_bytes < target.width * static_cast<int>(sizeof(std::uint32_t)) || target.stride_bytes % 4 != 0) {
        throw std::invalid_argument("a panel target needs pixels and a stride of at least 4 bytes a pixel");
    }
}

// Copies `rect` of the kept layer into the target.
void copy_rect(const RgbImage& from, const PanelTarget& to, const PixelRect& rect) {
    // Nothing is clipped here: the rectangle must lie inside both the layer and the target. The
    // write also goes past Cairo, so a surface already open on the target must be marked dirty
    // afterwards.
    auto* base = reinterpret_cast<unsigned char*>(to.pixels);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        std::memcpy(base + static_cast<std::ptrdiff_t>(y) * to.stride_bytes + rect.x * sizeof(std::uint32_t),
                    &from.pixels[from.index(rect.x, y)], static_cast<std::size_t>(rect.width) * sizeof(std::uint32_t));
    }
}

// The gauge's background pixels on the target.
void map_gauge(cairo_t* context, const PanelPlacement& placement, std::size_t gauge) {
    const PixelRect rect = placement.gauge_rect(gauge);
    // The move comes before the scale because the gauge's corner is in target pixels; the other
    // way round it would be scaled too. The change stays on the context, so callers wrap it in a
    // SavedState.
    cairo_translate(context, rect.x, rect.y);
    cairo_scale(context, placement.gauge_scale_x(gauge), placement.gauge_scale_y(gauge));
}

cairo_rectangle_int_t as_cairo(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Appends the boxes that cover pixels, for a region.
void add_boxes(std::vector<cairo_rectangle_int_t>& rects, const std::vector<PixelRect>& boxes) {
    for (const PixelRect& box : boxes) {
        if (!box.empty()) rects.push_back(as_cairo(box));
    }
}

int ceil_px(double value) { return contract::truncate_to_int32(std::ceil(value)); }

std::vector<GaugeSize> sizes_of(std::span<const GaugeView> views) {
    std::vector<GaugeSize> sizes;
    for (const GaugeView& view : views) sizes.push_back(gauge_size(view));
    return sizes;
}

}  // namespace

PanelRenderer::PanelRenderer(std::span<const GaugeView> gauges, PanelSpacing spacing, PanelArrangement arrangement,
                             std::size_t grid_columns)
    : PanelRenderer(gauges, PanelLayout(sizes_of(gauges), spacing, arrangement, grid_columns), spacing) {}

// surfaces_ and text_ must stay declared ahead of painter_, which is built from them. A ready-made
// layout is checked against the gauges here, so one made for other sizes throws before anything is
// drawn.
PanelRenderer::PanelRenderer(std::span<const GaugeView> gauges, PanelLayout layout, PanelSpacing spacing)
    : layout_(std::move(layout)), spacing_(spacing), painter_(surfaces_, text_), paint_grain_(make_paint_grain()) {
    check_views(gauges);
}

void PanelRenderer::check_views(std::span<const GaugeView> views) const {
    // The count is compared first because the loop below indexes the layout by the view's place.
    // Sizes must match exactly, and the place in the message counts from 1.
    if (views.size() != layout_.gauges().size()) {
        throw std::invalid_argument("the panel holds " + std::to_string(layout_.gauges().size()) + " gauges, not " +
                                    std::to_string(views.size()));
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        const GaugeSize size = gauge_size(views[i]);
        const GaugeSize& laid_out = layout_.gauges()[i];
        if (size.background_width != laid_out.background_width ||
            size.background_height != laid_out.background_height || size.size_mm != laid_out.size_mm) {
            throw std::invalid_argument(views[i].module_name + ": not the gauge the panel was laid out for at place " +
                                        std::to_string(i + 1));
        }
    }
}

const PanelRenderer::StaticLayer& PanelRenderer::static_layer(std::span<const GaugeView> views, int width,
                                                              int height) {
    // Layers are told apart by size alone, so the static parts of the views must stay the same for
    // as long as the renderer lives.
    const auto kept = std::find_if(layers_.begin(), layers_.end(), [&](const StaticLayer& layer) {
        return layer.pixels.width == width && layer.pixels.height == height;
    });
    if (kept != layers_.end()) {
        // Splicing moves the list node without copying its pixels, and keeps the list in order of
        // last use.
        layers_.splice(layers_.begin(), layers_, kept);
        return layers_.front();
    }
    layers_.push_front({PanelPlacement(layout_, width, height), RgbImage(width, height)});
    // The back of the list is the size unused for longest: with four kept, a fifth size drops it.
    // The new layer is at the front, so it is never the one to go.
    if (layers_.size() > kept_sizes) layers_.pop_back();
    paint_static_layer(views, layers_.front());
    return layers_.front();
}

void PanelRenderer::paint_static_layer(std::span<const GaugeView> views, StaticLayer& layer) {
    const PanelPlacement& placement = layer.placement;
    SurfaceHandle surface = layer.pixels.surface();
    ContextHandle panel = make_context(surface.get());
    // The grain is finer than a pixel of an enlarged panel, and averages out on a smaller one.
    const double scale = placement.scale();
    {
        SavedState saved(panel.get());
        // At scale 0.5 the 128-pixel tile covers 64 pixels; at scale 2 it stays at 128 rather than
        // being stretched into visible blots.
        const double grain_scale = std::min(scale, 1.0);
        cairo_scale(panel.get(), grain_scale, grain_scale);
        cairo_set_source_surface(panel.get(), paint_grain_.get(), 0.0, 0.0);
        // Extend and filter belong to the pattern that the line above has just made, so they must
        // be set after it. Without the repeat, only the first tile's area would be painted.
        cairo_pattern_set_extend(cairo_get_source(panel.get()), CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(cairo_get_source(panel.get()), CAIRO_FILTER_GOOD);
        cairo_paint(panel.get());
    }

    // One cell is 4 pixels at scale 1 and 2 at scale 0.5. At scale 0.1 it would be 0.4, so it is
    // held at 1 and the cells never get finer than the pixels.
    const double cell_px = std::max(shadow_blur_px * scale, 1.0);
    for (std::size_t gauge = 0; gauge < views.size(); ++gauge) {
        const PixelRect rect = placement.gauge_rect(gauge);
        // The face is painted on a surface of its own so that its alpha can serve as the shadow's
        // shape before the face itself goes onto the panel.
        RgbImage face(rect.width, rect.height);
        SurfaceHandle face_surface = face.surface();
        {
            ContextHandle context = make_context(face_surface.get());
            cairo_scale(context.get(), placement.gauge_scale_x(gauge), placement.gauge_scale_y(gauge));
            painter_.paint_static(context.get(), views[gauge]);
        }
        cairo_surface_mark_dirty(face_surface.get());

        // The shadow the gauge casts: its coverage shrunk to cells of the blur's
        // size and spread back smoothly, offset down and to the right.
        const int cells_x = ceil_px(rect.width / cell_px) + 2 * shadow_pad_cells;
        const int cells_y = ceil_px(rect.height / cell_px) + 2 * shadow_pad_cells;
        SurfaceHandle cells(cairo_image_surface_create(CAIRO_FORMAT_A8, cells_x, cells_y));
        {
            ContextHandle context = make_context(cells.get());
            // This move is in cells, as it precedes the scale, and puts the face's corner at cell
            // 2. The A8 surface keeps only the alpha of what is painted.
            cairo_translate(context.get(), shadow_pad_cells, shadow_pad_cells);
            cairo_scale(context.get(), 1.0 / cell_px, 1.0 / cell_px);
            cairo_set_source_surface(context.get(), face_surface.get(), 0.0, 0.0);
            cairo_pattern_set_filter(cairo_get_source(context.get()), CAIRO_FILTER_GOOD);
            cairo_paint(context.get());
        }
        {
            SavedState saved(panel.get());
            const double offset = shadow_offset_px * scale;
            // Takes the border back off, so that cell 2 lands on the shifted corner. At scale 1
            // the origin is rect.x + 3 - 8, and two cells of 4 pixels further on is rect.x + 3.
            cairo_translate(panel.get(), rect.x + offset - shadow_pad_cells * cell_px,
                            rect.y + offset - shadow_pad_cells * cell_px);
            cairo_scale(panel.get(), cell_px, cell_px);
            PatternHandle spread(cairo_pattern_create_for_surface(cells.get()));
            cairo_pattern_set_filter(spread.get(), CAIRO_FILTER_BILINEAR);
            cairo_set_source_rgba(panel.get(), 0.0, 0.0, 0.0, shadow_strength);
            // The cells act as a stencil for black at 0.55, so paint under a fully covered cell
            // keeps 45% of its brightness.
            cairo_mask(panel.get(), spread.get());
        }
        // The face goes on after its shadow, covering the part beneath it, and at one pixel to one
        // since the saved state has undone the cell scale.
        cairo_set_source_surface(panel.get(), face_surface.get(), rect.x, rect.y);
        cairo_paint(panel.get());
    }
    cairo_surface_flush(surface.get());
}

void PanelRenderer::place_element(const PanelPlacement& placement, std::size_t gauge, const GaugeView& view,
                                  const ElementView& element, DrawnElement& drawn) {
    const PixelRect rect = placement.gauge_rect(gauge);
    cairo_matrix_t background;
    // The same mapping as map_gauge(), as a matrix. The two must agree, or the recorded boxes
    // would not match where the element is painted.
    cairo_matrix_init(&background, placement.gauge_scale_x(gauge), 0.0, 0.0, placement.gauge_scale_y(gauge), rect.x,
                      rect.y);
    // The boxes are worked out from drawn.look, so the caller must store the new look first.
    painter_.boxes(background, view, element, drawn.look, drawn.boxes);
    drawn.box = {};
    for (const PixelRect& box : drawn.boxes) {
        if (drawn.box.empty()) {
            drawn.box = box;
            continue;
        }
        // Boxes {10,10,5,5} and {12,20,10,4} join to {10,10,12,14}: the right edge is 22 and the
        // bottom 24.
        const int left = std::min(drawn.box.x, box.x), top = std::min(drawn.box.y, box.y);
        const int right = std::max(drawn.box.x + drawn.box.width, box.x + box.width);
        const int bottom = std::max(drawn.box.y + drawn.box.height, box.y + box.height);
        drawn.box = {left, top, right - left, bottom - top};
    }
}

void PanelRenderer::draw_whole(std::span<const GaugeView> views, const PanelTarget& target,
                               std::vector<std::vector<DrawnElement>>* drawn) {
    const StaticLayer& layer = static_layer(views, target.width, target.height);
    // The layer is copied before Cairo opens the target, so no mark-dirty call is needed here.
    copy_rect(layer.pixels, target, {0, 0, target.width, target.height});
    SurfaceHandle surface = target_surface(target);
    ContextHandle context = make_context(surface.get());
    if (drawn != nullptr) drawn->assign(views.size(), {});
    for (std::size_t gauge = 0; gauge < views.size(); ++gauge) {
        SavedState saved(context.get());
        const PixelRect rect = layer.placement.gauge_rect(gauge);
        cairo_rectangle(context.get(), rect.x, rect.y, rect.width, rect.height);
        // Keeps elements inside their own gauge; draw() holds its changed region to the same
        // rectangle.
        cairo_clip(context.get());
        map_gauge(context.get(), layer.placement, gauge);
        for (const ElementView& element : views[gauge].elements) {
            if (element.element == nullptr || GaugePainter::is_static(element)) continue;
            ElementLook look = painter_.look(views[gauge], element);
            painter_.paint(context.get(), views[gauge], element, look);
            if (drawn != nullptr) {
                // The look is moved only after paint() has used it. Records are added in element
                // order, which draw() relies on to find them again.
                DrawnElement& placed = (*drawn)[gauge].emplace_back(DrawnElement{std::move(look), {}, {}});
                place_element(layer.placement, gauge, views[gauge], element, placed);
            }
        }
    }
    cairo_surface_flush(surface.get());
}

// The returned span points into changed_, so it holds only until the next draw() on this renderer.
std::span<const PixelRect> PanelRenderer::draw(std::span<const GaugeView> views, const PanelTarget& target) {
    check_views(views);
    check_target(target);
    changed_.clear();
    // After forget_target() the stored pointer is null, which check_target() refuses in a target,
    // so the comparison fails and the frame is drawn whole.
    bool same_target = last_.pixels == target.pixels && last_.width == target.width &&
                       last_.height == target.height && last_.stride_bytes == target.stride_bytes;
    for (std::size_t gauge = 0; same_target && gauge < views.size(); ++gauge) {
        const auto dynamic = std::count_if(views[gauge].elements.begin(), views[gauge].elements.end(),
                                           [](const ElementView& e) { return e.element != nullptr && !GaugePainter::is_static(e); });
        // A different number of moving elements would pair looks with the wrong records or run
        // past their end, so it forces a whole redraw.
        same_target = static_cast<std::size_t>(dynamic) == last_.gauges[gauge].size();
    }
    if (!same_target) {
        last_ = {target.pixels, target.width, target.height, target.stride_bytes, {}};
        try {
            draw_whole(views, target, &last_.gauges);
        } catch (...) {
            // The target may be half painted, so it must not count as a finished frame next time.
            forget_target();
            throw;
        }
        changed_.push_back({0, 0, target.width, target.height});
        return changed_;
    }

    const StaticLayer& layer = static_layer(views, target.width, target.height);
    SurfaceHandle surface;
    ContextHandle context;
    try {
        for (std::size_t gauge = 0; gauge < views.size(); ++gauge) {
            const GaugeView& view = views[gauge];
            std::vector<DrawnElement>& drawn = last_.gauges[gauge];
            damage_.clear();
            std::size_t index = 0;
            for (const ElementView& element : view.elements) {
                if (element.element == nullptr || GaugePainter::is_static(element)) continue;
                DrawnElement& before = drawn[index++];
                ElementLook look = painter_.look(view, element);
                if (look == before.look) continue;
                // What the element covered and what it covers now.
                add_boxes(damage_, before.boxes);
                // The old boxes have to be in damage_ by now, since place_element() overwrites
                // them.
                before.look = std::move(look);
                place_element(layer.placement, gauge, view, element, before);
                add_boxes(damage_, before.boxes);
            }
            if (damage_.empty()) continue;
            // A region merges overlapping boxes, so each changed pixel is copied and reported
            // once.
            RegionHandle region(cairo_region_create_rectangles(damage_.data(), static_cast<int>(damage_.size())));
            check_cairo(cairo_region_status(region.get()), "changed pixels");
            const cairo_rectangle_int_t gauge_rect = as_cairo(layer.placement.gauge_rect(gauge));
            cairo_region_intersect_rectangle(region.get(), &gauge_rect);
            if (cairo_region_is_empty(region.get())) continue;

            // Opened at the first real change, so an unchanged frame leaves the target alone and
            // returns an empty span.
            if (!context) {
                surface = target_surface(target);
                context = make_context(surface.get());
            }
            for (int i = 0; i < cairo_region_num_rectangles(region.get()); ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(region.get(), i, &r);
                const PixelRect rect{r.x, r.y, r.width, r.height};
                copy_rect(layer.pixels, target, rect);
                changed_.push_back(rect);
            }
            cairo_surface_mark_dirty(surface.get());
            // The second pass covers unchanged elements too: restoring the layer wiped whatever
            // they had in the region. Going in element order keeps what lies on top on top.
            index = 0;
            for (const ElementView& element : view.elements) {
                if (element.element == nullptr || GaugePainter::is_static(element)) continue;
                const DrawnElement& now = drawn[index++];
                if (now.box.empty()) continue;
                // What the frame redraws of the element's boxes: an element
                // draws nothing outside them, so it draws there alone.
                damage_.clear();
                // damage_ can be reused here because the region already holds its own copy of the
                // boxes.
                add_boxes(damage_, now.boxes);
                RegionHandle redrawn(cairo_region_create_rectangles(damage_.data(), static_cast<int>(damage_.size())));
                check_cairo(cairo_region_intersect(redrawn.get(), region.get()), "redrawn pixels");
                if (cairo_region_is_empty(redrawn.get())) continue;
                SavedState saved(context.get());
                // A text is clipped there, unless the frame redraws its whole box.
                const cairo_rectangle_int_t box = as_cairo(now.box);
                if (!GaugePainter::keeps_within(element) &&
                    cairo_region_contains_rectangle(region.get(), &box) != CAIRO_REGION_OVERLAP_IN) {
                    for (int i = 0; i < cairo_region_num_rectangles(redrawn.get()); ++i) {
                        cairo_rectangle_int_t r;
                        cairo_region_get_rectangle(redrawn.get(), i, &r);
                        cairo_rectangle(context.get(), r.x, r.y, r.width, r.height);
                    }
                    // The clip is in target pixels, so it must be set before map_gauge() changes
                    // the units.
                    cairo_clip(context.get());
                }
                map_gauge(context.get(), layer.placement, gauge);
                painter_.paint(context.get(), view, element, now.look, redrawn.get());
            }
        }
    } catch (...) {
        // Some looks may already be updated although their pixels were not drawn, and comparing
        // against them would hide the change, so the next frame is drawn whole.
        forget_target();
        throw;
    }
    if (surface) cairo_surface_flush(surface.get());
    return changed_;
}

RgbImage PanelRenderer::picture(std::span<const GaugeView> views, double scale) {
    check_views(views);
    const PixelRect size = layout_.size_at(scale);
    RgbImage image(size.width, size.height);
    // With no record passed, last_ and changed_ stay as they are, so a picture can be taken
    // between two draw() calls.
    draw_whole(views, {image.pixels.data(), image.width, image.height, image.stride_bytes()}, nullptr);
    return image;
}

RgbImage draw_panel(std::span<const GaugeView> views, double scale) {
    // The static layer is built afresh on each call and dropped with the renderer; for repeated
    // pictures, a kept PanelRenderer reuses it.
    PanelRenderer renderer(views);
    return renderer.picture(views, scale);
}

}  // namespace bench
