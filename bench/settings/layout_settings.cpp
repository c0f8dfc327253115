// Reading the layouts of the settings file.
#include "bench/settings/layout_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "bench/core/command_errors.h"

namespace bench::settings {

// Turns the settings file's layout tables into named layouts and explains what is wrong with those
// it cannot take. read_layouts hands the tables one by one to a single LayoutReader, which sorts a
// table's keys into layout sizes and instruments, reads a box for each instrument, then checks the
// boxes against the layout's edges and each other. Faults do not stop the reading: they gather in
// the reader, and raise() throws them together at the end. A layout that comes back from the
// reader therefore counts only once raise() has returned without throwing.
const char* const layouts_about =
    "the instruments where you want them, in the window's pixels (x, y, width and height, or "
    "size for a square) or on a grid (columns and rows; each instrument's column and row, counted from 0, and how "
    "many columns and rows it spans); each is drawn as large as its box lets it, shape kept";

// Each line is itself a TOML comment, so the text can stand in a settings file without changing a
// setting until someone uncomments it.
const char* const layouts_example =
    "# [layouts.cockpit]                     # panel live --layout cockpit, or ?layout=cockpit in a browser\n"
    "# width = 1280                          # the layout's size (optional: round its instruments)\n"
    "# height = 720\n"
    "# zendavar = { x = 20, y = 20, width = 290, height = 680 }\n"
    "# altrimo = { x = 330, y = 150, size = 420 }\n"
    "# fartelo = { x = 770, y = 20, size = 240 }\n"
    "# pollavar = { x = 1020, y = 20, size = 240 }\n"
    "# radiqon = { x = 770, y = 280, width = 490, height = 420 }\n"
    "#\n"
    "# [layouts.stack]                       # a grid of square cells\n"
    "# columns = 2\n"
    "# rows = 2\n"
    "# zendavar = { column = 0, row = 0, rows = 2 }\n"
    "# pollavar = { column = 1, row = 0 }\n"
    "# fartelo = { column = 1, row = 1 }\n";

namespace {

// The keys an instrument's box may have in each kind of layout. box() checks against these lists
// and prints them in its message, so a key added here also needs a branch there that stores its
// value.
constexpr std::string_view pixel_keys[] = {"x", "y", "width", "height", "size"};
constexpr std::string_view grid_keys[] = {"column", "row", "columns", "rows"};
// Larger than any screen: a number beyond this is a typing mistake.
constexpr double largest_pixels = 32768.0;
constexpr double largest_cells = 64.0;

// Reads layouts one after another and keeps their faults in one list. After a fault the methods
// still return a value, perhaps half filled, so that reading can go on to find further faults.
class LayoutReader {
public:
    // The reader keeps a reference to the file and a view of the module names, so both must
    // outlive it.
    LayoutReader(const SettingsFile& file, std::span<const std::string_view> modules) : file_(file), modules_(modules) {}

    void fault(const toml::node& where, const std::string& what) { faults_.emplace_back(where.source().begin.line, place_of(file_, where) + ": " + what); }
    bool faulty() const { return !faults_.empty(); }
    // Call this once, after the last layout: it moves the messages out of the list. The stable
    // sort leaves faults of the same line in the order they were found.
    void raise() {
        if (faults_.empty()) return;
        std::stable_sort(faults_.begin(), faults_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (faults_.size() == 1) throw SettingsError(faults_.front().second);
        std::vector<std::string> messages;
        for (auto& fault : faults_) messages.push_back(std::move(fault.second));
        throw ErrorList(std::move(messages));
    }

    // A number of the layout: whole cells on a grid, pixels else; none after a fault.
    std::optional<double> number(const toml::node& value, const std::string& what, bool grid, double lowest) {
        // The upper limit holds for one number alone, a position as well as an extent; whether
        // position plus extent fits is checked later, in layout().
        const double largest = grid ? largest_cells : largest_pixels;
        std::optional<double> number;
        if (grid) {
            // value_exact takes integers alone, so `columns = 2` is read and `columns = 2.0` is a
            // fault, while a pixel value may be either 20 or 20.5.
            if (const auto whole = value.value_exact<std::int64_t>()) number = static_cast<double>(*whole);
        } else if (value.is_number()) {
            number = value.value<double>();
        }
        // TOML can write nan and inf. A nan would pass both range comparisons, since they are
        // false for it, so it needs the isfinite test.
        if (!number || !std::isfinite(*number) || *number < lowest || *number > largest) {
            fault(value, what + " takes " + (grid ? "a whole number of cells" : "a number of pixels") + " from " +
                             std::to_string(static_cast<int>(lowest)) + " to " + std::to_string(static_cast<int>(largest)));
            return std::nullopt;
        }
        return number;
    }

    // Works in two passes: the first reads sizes and boxes, the second compares the boxes with the
    // layout's size and with one another. The second needs the complete size, which may be written
    // below the instruments.
    panel::NamedLayout layout(const std::string& name, const toml::table& table) {
        panel::NamedLayout layout;
        layout.name = name;
        layout.place = place_of(file_, table);
        const std::string about = "[layouts." + name + "]";
        // Either key alone makes the layout a grid, so that one with columns but no rows is told
        // what it lacks instead of being read as pixels.
        layout.boxes.grid = table.contains("columns") || table.contains("rows");
        const bool grid = layout.boxes.grid;
        std::vector<const toml::node*> places;   // the instruments' boxes, in the file's order
        std::vector<std::string> place_names;
        std::vector<std::pair<std::string, const toml::node*>> entries;
        bool named_any = false;   // a key that is no size of the layout: an instrument, good or bad
        for (const auto& [key, value] : table) entries.emplace_back(std::string(key.str()), &value);
        // toml++ iterates a table by key name, not by position. Sorting by line restores the
        // file's order, which becomes the order of the layout's instruments; keys on one line stay
        // in name order.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return a.second->source().begin.line < b.second->source().begin.line;
        });
        for (const auto& [key, value] : entries) {
            const std::string what = about + " " + key;
            if (key == "width" || key == "height" || key == "columns" || key == "rows") {
                if (!grid && (key == "columns" || key == "rows")) continue;
                if (grid && (key == "width" || key == "height")) {
                    fault(*value, what + ": a grid's size is its columns and rows");
                    continue;
                }
                if (const auto size = number(*value, what, grid, 1.0)) (key == "width" || key == "columns" ? layout.boxes.width : layout.boxes.height) = *size;
                continue;
            }
            // Set before the name is checked, so a misspelt instrument gives one fault and not a
            // second one saying that the layout places nothing.
            named_any = true;
            if (std::find(modules_.begin(), modules_.end(), key) == modules_.end()) {
                std::string known;
                for (std::string_view module : modules_) known += (known.empty() ? "" : ", ") + std::string(module);
                fault(*value, about + " has no key '" + key + "': it takes width and height, or columns and rows, and the "
                                      "instruments " + known);
                continue;
            }
            if (!value->is_table()) {
                fault(*value, what + " takes a table such as " + (grid ? "{ column = 0, row = 0 }" : "{ x = 0, y = 0, size = 400 }"));
                continue;
            }
            // These four lists grow together: index i means the same instrument in each of them. A
            // box with faults is pushed too, which keeps them in step.
            layout.modules.push_back(key);
            layout.boxes.boxes.push_back(box(*value->as_table(), about + " " + key, grid));
            places.push_back(value);
            place_names.push_back(key);
        }
        // A size that was read is at least 1, so 0 here means that no usable value was stored for
        // that direction.
        if (grid && (layout.boxes.width <= 0.0 || layout.boxes.height <= 0.0)) {
            fault(table, about + ": a grid takes both its columns and its rows");
        }
        if (!named_any) fault(table, about + " places no instrument");
        // Boxes left incomplete by a fault would give misleading overlaps. The list is shared, so
        // a fault in an earlier layout also skips the checks below for this one.
        if (faulty()) return layout;
        for (std::size_t i = 0; i < layout.boxes.boxes.size(); ++i) {
            const GaugeBox& box = layout.boxes.boxes[i];
            const std::string unit = grid ? " cells" : " pixels";
            // A pixel layout may leave out its width or height, and then has no edge to check on
            // that side. With width 1280, a box at x 770 and 490 wide ends at 1260 and fits; 520
            // wide, it would reach 1290 and be a fault.
            if (layout.boxes.width > 0.0 && box.x + box.width > layout.boxes.width) {
                fault(*places[i], about + " " + place_names[i] + " reaches " + number_words(box.x + box.width) + unit +
                                      " across, past the layout's " + (grid ? "columns " : "width ") + number_words(layout.boxes.width));
            }
            if (layout.boxes.height > 0.0 && box.y + box.height > layout.boxes.height) {
                fault(*places[i], about + " " + place_names[i] + " reaches " + number_words(box.y + box.height) + unit +
                                      " down, past the layout's " + (grid ? "rows " : "height ") + number_words(layout.boxes.height));
            }
            // Comparing with earlier boxes alone reports a pair once, at the later of the two.
            for (std::size_t j = 0; j < i; ++j) {
                const GaugeBox& other = layout.boxes.boxes[j];
                // The comparisons are strict, so boxes may share an edge: one cell at column 0
                // ends at 1, and a neighbour starting at column 1 does not overlap it.
                if (box.x < other.x + other.width && other.x < box.x + box.width && box.y < other.y + other.height &&
                    other.y < box.y + box.height) {
                    fault(*places[i], about + " " + place_names[i] + " overlaps " + place_names[j] + " (" +
                                          place_of(file_, *places[j]) + ")");
                }
            }
        }
        return layout;
    }

private:
    // With %g a whole value prints without decimals, 1260 and not 1260.000000, as the user would
    // write it.
    static std::string number_words(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }

    GaugeBox box(const toml::table& table, const std::string& about, bool grid) {
        GaugeBox box;
        std::optional<double> size;
        bool complete = true;
        const std::span<const std::string_view> keys = grid ? std::span<const std::string_view>(grid_keys) : std::span<const std::string_view>(pixel_keys);
        for (const auto& [key_name, value] : table) {
            const std::string key(key_name.str());
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                std::string known;
                for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
                fault(value, about + " has no key '" + key + "' (" + (grid ? "on a grid: " : "in pixels: ") + known + ")");
                // An unknown or bad key ends the reading of this box before the checks for missing
                // keys, which could otherwise complain about the same mistake again.
                complete = false;
                continue;
            }
            // Extents start at 1 and positions at 0. That leaves 0.0 free to mean "not given" for
            // a width or height in the checks below.
            const bool extent = key == "width" || key == "height" || key == "size" || key == "columns" || key == "rows";
            const std::optional<double> read = number(value, about + " " + key, grid, extent ? 1.0 : 0.0);
            if (!read) {
                complete = false;
                continue;
            }
            if (key == "x" || key == "column") box.x = *read;
            if (key == "y" || key == "row") box.y = *read;
            if (key == "width" || key == "columns") box.width = *read;
            if (key == "height" || key == "rows") box.height = *read;
            if (key == "size") size = *read;
        }
        if (!complete) return box;
        if (grid) {
            // Asks the table and not the box, because 0 is a valid column and row and cannot show
            // that the key was left out.
            if (!table.contains("column") || !table.contains("row")) fault(table, about + " takes its column and its row");
            // An instrument spans one cell unless told otherwise: { column = 0, row = 0, rows = 2
            // } becomes a box 1 wide and 2 high.
            if (box.width == 0.0) box.width = 1.0;
            if (box.height == 0.0) box.height = 1.0;
            return box;
        }
        if (!table.contains("x") || !table.contains("y")) fault(table, about + " takes its x and its y");
        // A size stands for a square, so 420 gives a box of 420 by 420; even one of width and
        // height beside it is a fault.
        if (size) {
            if (box.width > 0.0 || box.height > 0.0) fault(table, about + " takes a size or a width and a height, not both");
            box.width = box.height = *size;
        } else if (box.width == 0.0 || box.height == 0.0) {
            fault(table, about + " takes its size, or its width and its height");
        }
        return box;
    }

    const SettingsFile& file_;
    std::span<const std::string_view> modules_;
    std::vector<std::pair<std::uint32_t, std::string>> faults_;
};

}  // namespace

// One reader serves the whole table, so faults from different layouts arrive in one error. An
// empty table gives an empty list.
std::vector<panel::NamedLayout> read_layouts(const toml::table& layouts, const SettingsFile& file,
                                            std::span<const std::string_view> modules) {
    LayoutReader reader(file, modules);
    std::vector<panel::NamedLayout> read;
    for (const auto& [name, value] : layouts) {
        if (!value.is_table()) {
            // Catches a key written straight under [layouts], such as a width without a layout's
            // name, and goes on with the next entry.
            reader.fault(value, "[layouts] holds layouts only: [layouts." + std::string(name.str()) + "] with its instruments");
            continue;
        }
        read.push_back(reader.layout(std::string(name.str()), *value.as_table()));
    }
    // Must come before the return: the list may hold layouts whose reading was cut short by a
    // fault.
    reader.raise();
    return read;
}

}  // namespace bench::settings
