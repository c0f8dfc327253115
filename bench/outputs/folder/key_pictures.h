// The flight's key pictures, taken in one pass over the frames: each key
// moment at its own frame, but a cruise's picture a second after the frame
// where the variometer's speed-to-fly arrow stands out most in that cruise
// (once the climb has left the averages; else anywhere in it). Which frame
// that is, only the instrument knows, so the pass keeps a picture for the
// strongest arrow so far and replaces it when a stronger one comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/outputs/folder/flown_flight.h"
#include "bench/render/rgb_image.h"

namespace bench::folder {

// A cruise shows the climb in the averages this long after its start.
inline constexpr std::int64_t cruise_settled_ms = 30000;

struct KeyPicture {
    KeyMoment moment;                  // at the time it was taken, the label as its caption has it
    RgbImage picture;                  // captioned
};

class KeyPictures {
public:
    // Draws the panel's views at a moment into a captioned picture.
    using Draw = std::function<RgbImage(std::span<const GaugeView> views, const FlownFrame& sample,
                                                         const std::string& label)>;

    KeyPictures(const FlownFlight& flight, Draw draw);

    // Every frame in order, `frame` counting from 0.
    void take(std::size_t frame, const FlownFrame& sample, std::span<const GaugeView> views);

    // The pictures in time order, one per frame.
    std::vector<KeyPicture> finish();

private:
    struct Strongest {
        std::size_t from = 0;          // the first frame it looks at
        int strength = 0;              // 0: no arrow seen
        std::size_t frame = 0;
        std::optional<KeyPicture> picture;
    };
    struct Cruise {
        std::size_t moment_index = 0;  // in the outline's moments
        std::size_t end = 0;           // the frame the cruise ends before
        Strongest settled, anywhere;
    };

    void follow_arrow(Cruise& cruise, std::size_t frame, int strength);
    void take_due(Strongest& strongest, const KeyMoment& moment, std::size_t frame, const FlownFrame& sample,
                  std::span<const GaugeView> views);

    const FlownFlight& flight_;
    Draw draw_;
    std::size_t shown_after_frames_;   // a second, in frames
    std::vector<Cruise> cruises_;
    std::vector<std::optional<KeyPicture>> at_moment_;   // each moment at its own frame
};

}  // namespace bench::folder
