// The records through which a gauge describes itself to the panel host: the
// gauge header, the element chain with its five element kinds, needle tables,
// failure lists, mouse areas and host variables. Every record is plain static
// data; every field starts at zero, so a gauge names only the fields it fills
// (the fields named "host" are the host's working storage).
#pragma once

#include <cstdint>

// How the host and a module call each other's functions: the callbacks and
// routines in the records, the module hooks and the host's services. On
// 32-bit Windows that is the system's standard convention, in which the
// called function removes its arguments from the stack; the other platforms
// have one convention only.
#if defined(_WIN32) && defined(__i386__)
#define GAUGE_CALL __stdcall
#else
#define GAUGE_CALL
#endif

extern "C" {

struct ElementHeader;
struct GaugeHeader;

// A host variable. The gauge sets only the token; the host keeps the value,
// which the gauge reads after sim_var_read. Most tokens hold a double; a few
// (the com frequency) hold an integer in the first bytes of the value field.
union SimVarValue {
    double as_double = 0.0;
    unsigned char bytes[8];
};

struct SimVar {
    std::int32_t token{};
    std::int32_t host_index{};
    SimVarValue value{};
};

struct PixelPoint {
    std::int32_t x{};
    std::int32_t y{};
};

struct PixelSize {
    std::int32_t width{};
    std::int32_t height{};
};

struct PixelBox {
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t width{};
    std::int32_t height{};
};

// An element's value callback: receives the element's source variable, already
// refreshed by the host, and returns the value to show.
typedef double(GAUGE_CALL* UpdateCallback)(SimVar* source);

// A mouse area's callback: receives the click point and the event flags and
// returns the flags unchanged.
typedef std::uint32_t(GAUGE_CALL* MouseCallback)(PixelPoint* point, std::uint32_t event_flags);

enum ElementKind : std::int32_t {
    element_static_image = 0,
    element_needle = 1,
    element_string = 2,
    element_icon = 4,
    element_sprite = 6,
};

// Image flags of an element.
inline constexpr std::uint32_t image_transparent_black = 0x1;
inline constexpr std::uint32_t image_erase_redraw = 0x2;
inline constexpr std::uint32_t image_hidden = 0x40000000;

// One entry of a failure list: while the host's failure `key` is in force it
// applies `action` to the element. A list ends with an all-zero entry.
struct FailureEntry {
    std::int32_t key{};
    std::int32_t action{};
    std::int32_t reserved{};
};

struct ElementHeader {
    std::int32_t kind{};
    std::int32_t bitmap_id{};          // -1 for strings
    PixelPoint position{};             // top-left corner; a needle's pivot on the background
    PixelPoint previous_position{};    // host
    PixelPoint second_point{};         // needle: pivot in its bitmap; sprite: texture centre
    GaugeHeader* gauge{};
    ElementHeader* previous_element{}; // host
    ElementHeader** next_list{};       // null-terminated, or null for the last element
    FailureEntry* failure_list{};
    std::uint32_t image_flags{};
    std::uint32_t special_flags{};
    std::uint32_t reserved{};
};

struct StaticImageElement {
    ElementHeader header{};
    PixelSize host_image_size{};       // host: size of the loaded bitmap
};

// One row of a needle's nonlinearity table: a dial point (background pixels) in
// the direction the needle takes for `value`. The host works out `degrees`.
struct NonlinearityPoint {
    std::int32_t x{};
    std::int32_t y{};
    double value{};
    double degrees{};
};

struct NeedleElement {
    ElementHeader header{};
    SimVar source{};
    UpdateCallback update_callback{};
    std::int32_t host_words[5]{};
    NonlinearityPoint* nonlinearity{};
    std::int32_t nonlinearity_rows{};
    double max_turn_per_update_deg{};  // rate limit; 0 without a table
    double host_value{};
    double host_angle_deg{};
};

struct StringElement {
    ElementHeader header{};
    SimVar sources[3]{};               // the first with token 0x01, the others none
    double host_saved_values[3]{};
    UpdateCallback update_callback{};
    char* text{};                      // host: a buffer of max_chars + 1 bytes
    std::int32_t box_width{};
    std::int32_t box_height{};
    std::uint32_t foreground_bgr{};    // colours as 0x00BBGGRR
    std::uint32_t background_bgr{};
    std::uint32_t highlight_bgr{};
    char font_face[32]{};
    std::int32_t font_weight{};
    std::int32_t font_charset{};
    std::uint32_t placement_flags{};
    std::int32_t max_chars{};
};

// Text placement: one line, centred horizontally and vertically.
inline constexpr std::uint32_t text_single_line_centred = 0x25;

struct IconElement {
    ElementHeader header{};
    SimVar source{};
    UpdateCallback update_callback{};
    std::int32_t zero_words[5]{};
    std::int32_t image_count{};        // image k has bitmap id base + 3k
    double host_value{};
};

struct SpriteChannel {
    SimVar source{};
    UpdateCallback update_callback{};
    double scale{};
};

struct SpriteElement {
    ElementHeader header{};
    SpriteChannel x_shift{};
    SpriteChannel y_shift{};
    SpriteChannel rotation{};          // value x scale = the texture's turn, degrees
    float texture_scale_x{};
    float texture_scale_y{};
};

// Mouse area list entries: a parent opens a group, its children follow, a
// closing entry ends the group, and an end entry ends the list.
enum MouseAreaKind : std::int32_t {
    mouse_end_of_list = 0,
    mouse_parent = 1,
    mouse_child = 2,
    mouse_close_parent = 3,
};

inline constexpr std::int32_t cursor_none = -1;
inline constexpr std::int32_t cursor_up_arrow = 1;
inline constexpr std::int32_t cursor_down_arrow = 2;
inline constexpr std::int32_t cursor_hand = 5;

inline constexpr std::uint32_t mouse_left_click = 0x20000000;
inline constexpr std::uint32_t mouse_left_click_repeating = 0x20200000;
inline constexpr std::uint32_t mouse_repeat_bit = 0x00200000;

struct MouseArea {
    std::int32_t kind{};
    PixelBox box{};                    // a child's box is relative to its parent
    std::int32_t cursor{};
    std::int32_t help_number{};
    std::uint32_t event_mask{};
    std::int32_t reserved_a{};
    MouseCallback callback{};
    std::int32_t reserved_b{};
};

typedef void(GAUGE_CALL* GaugeRoutine)();
typedef void(GAUGE_CALL* GaugeRoutineWithArgument)(std::intptr_t argument);

inline constexpr std::uint32_t gauge_header_version = 0x262;

struct GaugeHeader {
    std::uint32_t version{};
    const char* name{};
    ElementHeader** root_list{};       // a one-entry list holding the background
    GaugeRoutine query{};
    GaugeRoutineWithArgument install{};
    GaugeRoutine initialize{};
    GaugeRoutine update{};
    GaugeRoutineWithArgument generate{};
    GaugeRoutine draw{};
    GaugeRoutine kill{};
    std::int32_t zero_word{};
    std::int32_t size_mm{};
    std::int32_t host_words[4]{};
};

}  // extern "C"
