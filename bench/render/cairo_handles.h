// Owning handles for Cairo's reference-counted objects, so that every surface,
// context, font face and region the renderer makes is released on every path.
#pragma once

#include <cairo.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace bench {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct FontFaceRelease {
    void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
struct RegionRelease {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
struct PatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;
using FontFaceHandle = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;
using RegionHandle = std::unique_ptr<cairo_region_t, RegionRelease>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;

// Cairo reports failures as a status on the object (out of memory, a size it
// cannot hold); `what` says what was being made.
inline void check_cairo(cairo_status_t status, const std::string& what) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(what + ": " + cairo_status_to_string(status));
    }
}

inline ContextHandle make_context(cairo_surface_t* surface) {
    ContextHandle context(cairo_create(surface));
    check_cairo(cairo_status(context.get()), "cairo drawing context");
    return context;
}

// Saves the context's state for a scope and restores it on the way out.
class SavedState {
public:
    explicit SavedState(cairo_t* context) : context_(context) { cairo_save(context_); }
    ~SavedState() { cairo_restore(context_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* context_;
};

}  // namespace bench
