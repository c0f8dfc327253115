// Drawing the list of keys.
#include "bench/outputs/window/key_overlay.h"

#include <algorithm>
#include <cmath>

#include "bench/render/cairo_handles.h"

namespace bench::outputs {
namespace {

// Lists the pilot's actions with the keys bound to them and paints that list as a translucent box
// in the middle of a picture. key_lines collects the text from the bindings; lay_over measures it,
// shrinks the figures if the box would overfill the picture, and then draws row by row. All
// spacing is in figure heights, so the whole box follows one size.
constexpr Rgb key_colour{245, 200, 80};
constexpr Rgb action_colour{230, 230, 230};
constexpr Rgb title_colour{255, 255, 255};
constexpr double box_alpha = 0.86;
constexpr double figure_height_px = 13.0;   // at scale 1
constexpr double line_spacing = 1.75;       // line pitch in figure heights
constexpr double margin_figures = 1.5;
constexpr double column_gap_figures = 2.0;
constexpr double fill_of_picture = 0.94;    // the box keeps within this much of the picture
const FontChoice face{"DejaVu Sans", false};
const FontChoice bold_face{"DejaVu Sans", true};
constexpr const char* title = "Keys  (? or F1 hides this list)";
constexpr const char* window_keys = "P pause   M mute   D the sound's demo   F11 full screen   Esc or Q quit";

}  // namespace

std::vector<KeyLine> key_lines(const inputs::ControlBindings& bindings) {
    std::vector<KeyLine> lines;
    for (const inputs::PilotAction& action : inputs::pilot_actions()) {
        std::string keys;
        for (const inputs::Binding& binding : bindings.all()) {
            // Actions are compared by address, so a binding must point into the same table that
            // pilot_actions() returns. Inputs that are not keys are left out.
            if (binding.action != &action || !inputs::is_key(binding.input)) continue;
            keys += (keys.empty() ? "" : " / ") + inputs::input_text(binding.input);
        }
        // An action with no key still gets its line, marked "-".
        lines.push_back({keys.empty() ? "-" : keys, std::string(action.label)});
    }
    return lines;
}

void KeyOverlay::lay_over(RgbImage& picture, double scale) {
    // The 3 is one row for the title, one for the window's keys, and half a row of gap after the
    // title and again after the list.
    const double rows = static_cast<double>(lines_.size()) + 3.0;   // the title, a gap and the window's keys
    // As large as the panel's scale asks, as small as the picture needs.
    double figure = figure_height_px * scale;
    const auto box_size = [&](double height) {
        double keys_width = 0.0, actions_width = 0.0;
        for (const KeyLine& line : lines_) {
            keys_width = std::max(keys_width, text_.text_width(bold_face, height, line.keys));
            actions_width = std::max(actions_width, text_.text_width(face, height, line.action));
        }
        const double columns = keys_width + column_gap_figures * height + actions_width;
        // The box is as wide as its widest part, be it the two columns, the window's keys or the
        // title.
        const double width = std::max({columns, text_.text_width(face, height, window_keys), text_.text_width(bold_face, height, title)}) +
                             2.0 * margin_figures * height;
        return std::tuple{width, rows * line_spacing * height + 2.0 * margin_figures * height, keys_width};
    };
    auto [width, height, keys_width] = box_size(figure);
    // The tighter of the two directions decides, and 1.0 keeps a small box from being enlarged: a
    // box 1000 wide on a picture of 800 gives 0.94 * 800 / 1000 = 0.752.
    const double shrink = std::min({1.0, fill_of_picture * picture.width / width, fill_of_picture * picture.height / height});
    if (shrink < 1.0) {
        figure *= shrink;
        // Measured again at the new size, because the columns and the box must match the text as
        // it will be drawn.
        std::tie(width, height, keys_width) = box_size(figure);
    }
    const double left = (picture.width - width) / 2.0, top = (picture.height - height) / 2.0;

    SurfaceHandle surface = picture.surface();
    ContextHandle context(cairo_create(surface.get()));
    cairo_set_source_rgba(context.get(), 0.05, 0.05, 0.06, box_alpha);
    cairo_rectangle(context.get(), left, top, width, height);
    cairo_fill(context.get());

    const double pitch = line_spacing * figure;
    const double text_left = left + margin_figures * figure;
    // y is the middle of a row, hence the half pitch below the margin.
    double y = top + margin_figures * figure + pitch / 2.0;
    const auto draw_left = [&](FontChoice font, Rgb colour, double x, const std::string& text) {
        const double text_width = text_.text_width(font, figure, text);
        // The label is placed by its centre, so half its width is added to make it start at x.
        text_.draw_label(context.get(), font, figure, {x + text_width / 2.0, y}, colour, text);
    };
    draw_left(bold_face, title_colour, text_left, title);
    y += pitch * 1.5;
    for (const KeyLine& line : lines_) {
        draw_left(bold_face, key_colour, text_left, line.keys);
        draw_left(face, action_colour, text_left + keys_width + column_gap_figures * figure, line.action);
        y += pitch;
    }
    y += pitch * 0.5;
    draw_left(face, key_colour, text_left, window_keys);
    // Cairo may hold drawing back; the flush makes it land in the picture's pixels before they are
    // used directly.
    cairo_surface_flush(surface.get());
}

}  // namespace bench::outputs
