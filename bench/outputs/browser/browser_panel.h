// The panel in web browsers: an output of the live frames and a source of
// the user's input, for any number of viewers up to a limit, each at its own
// canvas size and choice of gauges. It knows nothing of HTTP: the web server
// hands it each viewer's arrival, messages and departure, and it hands back
// messages through a ViewerLink, so that a test drives it with a fake link.
//
// Each distinct choice and canvas size has one renderer with its kept
// layers and its own pixels, shared by the viewers that ask for the same;
// a frame draws only what changed. A viewer gets the next frame only once it
// says it has painted the last one, and then gets every rectangle that
// changed since, from the latest frame: a slow viewer skips frames, it never
// builds a queue, and it cannot hold up the panel or the other viewers.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/inputs/action_queue.h"
#include "bench/inputs/control_bindings.h"
#include "bench/outputs/sound/vario_tone.h"
#include "bench/outputs/browser/serve_options.h"
#include "bench/outputs/browser/viewer_request.h"
#include "bench/loop/live_session.h"
#include "bench/panel/panel_choice.h"

namespace bench::browser {

using ViewerId = std::uint64_t;
struct PngScratch;

// A canvas larger than this is drawn smaller with its shape kept, and the page
// stretches it: the largest tablets' screens at their own pixels fit (a
// 12.9-inch iPad Pro's 2732 x 2048, a 14.6-inch Galaxy Tab's 2960 x 1848).
inline constexpr std::int64_t largest_canvas_pixels = 2732 * 2048;
// The canvases of all viewers together: a new one that would go beyond is
// drawn smaller, down to a share that every viewer has, so that the
// renderers' pictures hold at most this plus the shares.
inline constexpr std::int64_t all_canvases_pixels = 2 * largest_canvas_pixels;
inline constexpr std::int64_t smallest_canvas_share_pixels = largest_canvas_pixels / 8;
// What one frame encodes for the viewers: a new canvas goes out in bands over
// a few frames rather than stalling one. Each viewer may have its changes of
// a frame up to the share, whatever the others take.
inline constexpr std::int64_t frame_encoding_pixels = 1'500'000;
inline constexpr std::int64_t viewer_encoding_share_pixels = 300'000;
// A viewer's new canvas size is taken at most this often: every new size
// costs the frame that draws its kept layers.
inline constexpr std::int64_t size_change_interval_ms = 500;

class ViewerLink {
public:
    virtual ~ViewerLink() = default;
    // Hands `viewer` a message to send when it can; never blocks.
    virtual void send(ViewerId viewer, std::shared_ptr<const std::string> message, bool binary) = 0;
};

struct BrowserSettings {
    std::size_t max_viewers = default_max_viewers;
    std::optional<std::string> key;          // the access key the controls need; none: every viewer may work them
    audio::SoundSettings sound;               // the page's sound plays as the panel's own
    int frames_per_second = loop::default_frames_per_second;
    std::string title;                        // the source, for the page's title
    inputs::ControlBindings bindings;         // the pilot's keys, sent in the hello: the page takes the window's
    std::vector<panel::NamedLayout> layouts;   // the settings file's, for ?layout=NAME
};

// Whether `given` is `key`, in time that does not tell how much of it matched.
bool same_key(std::string_view given, std::string_view key);

class BrowserPanel : public loop::LiveOutput, public loop::LiveControls {
public:
    BrowserPanel(const loop::LivePanel& panel, BrowserSettings settings);
    ~BrowserPanel() override;
    BrowserPanel(const BrowserPanel&) = delete;
    BrowserPanel& operator=(const BrowserPanel&) = delete;

    // The link messages go out through; set before the first viewer comes.
    void attach(ViewerLink* link);

    // A viewer asks to join with the query of its address. Bad: the query
    // or its choice is malformed, or its key is not the panel's; trying
    // again cannot help. Full: the panel has its viewers, or keeps its last
    // place for a viewer with the key; one may leave. A refusal's `reason`
    // is for the user to read.
    struct Admission {
        enum class Verdict { joined, bad, full } verdict = Verdict::bad;
        ViewerId viewer = 0;
        std::string reason;
        std::string hello;   // the first message for a viewer that joined (JSON text)
    };
    Admission admit(std::string_view query);
    // A message from the viewer: false when it is malformed (its connection should close).
    bool receive(ViewerId viewer, std::string_view text);
    void leave(ViewerId viewer);
    std::size_t viewer_count() const;

    // The live loop's side: the viewers' input, then the frame to them.
    void poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) override;
    void show(const loop::LiveFrame& frame) override;

private:
    struct Viewer;
    struct Group;
    struct Input {
        ViewerId viewer;
        ViewerMessage message;
    };
    Viewer* find(ViewerId id);
    Group& group_for(const Viewer& viewer, std::span<const GaugeView> views);
    // Sends what the viewer waits for, up to `allowance` pixels (it sends its share at least); returns the pixels sent.
    std::int64_t send_frame(Viewer& viewer, Group& group, const loop::LiveFrame& frame, const audio::SoundReading& sound,
                            std::int64_t stamp_ms, std::int64_t allowance);
    std::optional<GaugePoint> panel_point(const Viewer& viewer, int x_px, int y_px) const;

    const loop::LivePanel& panel_;
    BrowserSettings settings_;
    std::vector<std::string> module_names_;
    std::vector<std::string_view> modules_;   // views of module_names_
    ViewerLink* link_ = nullptr;
    mutable std::mutex mutex_;   // the viewers and their input: the server's thread and the loop's meet here
    std::vector<std::unique_ptr<Viewer>> viewers_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::unique_ptr<PngScratch> scratch_;   // the encoder's room, for every group in turn
    std::vector<std::vector<PixelRect>> changed_;   // this frame's, by group
    std::size_t first_sender_ = 0;          // who goes first this frame, in turn
    std::vector<Input> input_;
    ViewerId next_id_ = 1;
    std::optional<ViewerId> holder_;   // the viewer whose finger holds a control down
    inputs::ActionQueue keys_;          // the viewers' keys on the pilot's actions
    std::optional<ViewerId> key_holder_;   // the viewer whose key holds a control down
};

}  // namespace bench::browser
