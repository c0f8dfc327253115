// SDL's joysticks as inputs.
#include "bench/inputs/sdl_joysticks.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace bench::inputs {
namespace {

// An axis counts as pressed to a side past half its travel, and as let go
// once back within a quarter: a wobble at the threshold makes no clicks.
constexpr int axis_press = 16384;
// After a press at 16384 the axis still counts as pressed at 9000 and is let go at 8191; on the
// way out, 9000 is not yet a press.
constexpr int axis_let_go = 8192;
// Each direction is its own bit, so a diagonal such as up and right has two of them set and counts
// as two held directions.
constexpr std::array<int, 4> hat_bits{hat_up, hat_right, hat_down, hat_left};

std::string plural(int count, const char* one, const char* many) { return std::to_string(count) + " " + (count == 1 ? one : many); }

}  // namespace

// One opened joystick with the last state told for its buttons, hats and axes. The handlers
// compare each event with that state and pass on only changes, which also lets let_go() release
// exactly what is held. It owns the SDL handle, hence no copies.
struct SdlJoysticks::Open {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
    std::string name;
    std::vector<int> buttons_down;   // the buttons held
    std::vector<int> hats;           // each hat's position
    std::vector<int> axis_sides;     // each axis: -1, 0 or +1

    // When SDL cannot open the device, the handle stays null and the rest keeps its defaults;
    // poll() checks this before using the object.
    explicit Open(int device_index) : joystick(SDL_JoystickOpen(device_index)) {
        if (joystick == nullptr) return;
        id = SDL_JoystickInstanceID(joystick);
        const char* own = SDL_JoystickName(joystick);
        name = own != nullptr ? own : "joystick";
        // SDL gives a negative count on error, which max() turns into an empty list. Hat and axis
        // events with a number beyond these lists are ignored.
        hats.assign(static_cast<std::size_t>(std::max(0, SDL_JoystickNumHats(joystick))), 0);
        axis_sides.assign(static_cast<std::size_t>(std::max(0, SDL_JoystickNumAxes(joystick))), 0);
    }
    ~Open() {
        if (joystick != nullptr) SDL_JoystickClose(joystick);
    }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

    std::string offers() const {
        return plural(SDL_JoystickNumButtons(joystick), "button", "buttons") + ", " + plural(SDL_JoystickNumHats(joystick), "hat", "hats") +
               ", " + plural(SDL_JoystickNumAxes(joystick), "axis", "axes");
    }

    void button(int number, bool down, const InputSink& inputs) {
        const bool was_down = std::find(buttons_down.begin(), buttons_down.end(), number) != buttons_down.end();
        // A repeated state is dropped, so a button stands in buttons_down once at most.
        if (down == was_down) return;
        if (down) buttons_down.push_back(number);
        else std::erase(buttons_down, number);
        inputs(name, {InputKind::joystick_button, number, 0, down ? 1 : 0});
    }

    void hat(int number, int position, const InputSink& inputs) {
        if (number < 0 || static_cast<std::size_t>(number) >= hats.size()) return;
        int& was = hats[static_cast<std::size_t>(number)];
        // Left first, then entered: a hat rolled from up to right lets go of up before it presses right.
        for (int bit : hat_bits) {
            if ((was & bit) != 0 && (position & bit) == 0) inputs(name, {InputKind::joystick_hat, number, bit, 0});
        }
        for (int bit : hat_bits) {
            if ((was & bit) == 0 && (position & bit) != 0) inputs(name, {InputKind::joystick_hat, number, bit, 1});
        }
        // Stored only after both loops, since they compare the old position with the new. Going
        // from up to up-right sends just a press of right, because up is set in both.
        was = position;
    }

    void axis(int number, int value, const InputSink& inputs) {
        if (number < 0 || static_cast<std::size_t>(number) >= axis_sides.size()) return;
        int& side = axis_sides[static_cast<std::size_t>(number)];
        // Starting from the current side means that a value between the two thresholds changes
        // nothing.
        int now = side;
        if (value >= axis_press) now = 1;
        else if (value <= -axis_press) now = -1;
        else if (value > -axis_let_go && value < axis_let_go) now = 0;
        if (now == side) return;
        // A jump from one side to the other in a single event, say from +1 to a value of -20000,
        // releases +1 first and then presses -1, so both sides are never held at once.
        if (side != 0) inputs(name, {InputKind::joystick_axis, number, side, 0});
        if (now != 0) inputs(name, {InputKind::joystick_axis, number, now, 1});
        side = now;
    }

    // Gone: whatever it held is let go.
    void let_go(const InputSink& inputs) {
        // The copy is needed because button() erases from buttons_down during the loop. Zero is
        // the centre for hats and axes, so the calls below release whatever side or direction was
        // held.
        for (int number : std::vector<int>(buttons_down)) button(number, false, inputs);
        for (std::size_t i = 0; i < hats.size(); ++i) hat(static_cast<int>(i), 0, inputs);
        for (std::size_t i = 0; i < axis_sides.size(); ++i) axis(static_cast<int>(i), 0, inputs);
    }
};

SdlJoysticks::SdlJoysticks() {
    // Ctrl-C and SIGTERM are the session's; a cockpit's window often has no focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Both hints are set before the subsystem starts, as SDL reads them while starting up.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) throw std::runtime_error(std::string("cannot read joysticks: ") + SDL_GetError());
}

SdlJoysticks::~SdlJoysticks() {
    // The joysticks must be closed while the subsystem still runs; left to the member's own
    // destruction, they would be closed after it had quit.
    open_.clear();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Pumps SDL, then takes joystick events in batches of up to 64 and sends each to its open
// joystick. The limit is checked between batches, so one poll may exceed it by up to 63 events;
// the rest stay queued.
void SdlJoysticks::poll(const InputSink& inputs, const NoteSink& notes) {
    SDL_PumpEvents();
    std::array<SDL_Event, 64> events{};
    int taken_in_all = 0;
    while (taken_in_all < max_joystick_events_per_poll) {
        // Only the joystick range of event types is removed, so window and keyboard events stay in
        // SDL's queue for whoever reads them.
        const int taken = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
        if (taken <= 0) break;
        taken_in_all += taken;
        for (int i = 0; i < taken; ++i) {
            const SDL_Event& event = events[static_cast<std::size_t>(i)];
            if (event.type == SDL_JOYDEVICEADDED) {
                // For an added device, "which" is a device index; in the other joystick events it
                // is the instance id, which is why the id is asked of the opened joystick.
                auto opened = std::make_unique<Open>(event.jdevice.which);
                if (opened->joystick == nullptr) {
                    notes("cannot open joystick " + std::to_string(event.jdevice.which) + ": " + SDL_GetError());
                    continue;
                }
                // SDL opens one device once: a second announcement of the same is no new joystick.
                const SDL_JoystickID id = opened->id;
                // Leaving here destroys the extra Open, whose close only undoes its own opening:
                // SDL counts openings, and the joystick already in the list stays usable.
                if (std::any_of(open_.begin(), open_.end(), [id](const auto& known) { return known->id == id; })) {
                    continue;
                }
                notes("joystick '" + opened->name + "' found: " + opened->offers());
                open_.push_back(std::move(opened));
                continue;
            }
            // The joystick events share the position of "which" in the union, so reading it
            // through jdevice works for buttons, hats and axes too. Events of a joystick that is
            // not open are skipped.
            const auto found = std::find_if(open_.begin(), open_.end(), [&](const auto& known) { return known->id == event.jdevice.which; });
            if (found == open_.end()) continue;
            Open& joystick = **found;
            switch (event.type) {
                case SDL_JOYDEVICEREMOVED:
                    joystick.let_go(inputs);
                    notes("joystick '" + joystick.name + "' went away; it works again when it comes back");
                    // Comes last because it destroys the object that "joystick" refers to, whose
                    // state and name the two lines above still need.
                    open_.erase(found);
                    break;
                case SDL_JOYBUTTONDOWN:
                case SDL_JOYBUTTONUP: joystick.button(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN, inputs); break;
                case SDL_JOYHATMOTION: joystick.hat(event.jhat.hat, event.jhat.value, inputs); break;
                case SDL_JOYAXISMOTION: joystick.axis(event.jaxis.axis, event.jaxis.value, inputs); break;
                default: break;
            }
        }
    }
}

std::vector<DeviceDescription> SdlJoysticks::devices() const {
    std::vector<DeviceDescription> devices;
    // The number shown is SDL's instance id, which a joystick does not keep when it is unplugged
    // and comes back.
    for (const auto& joystick : open_) devices.push_back({joystick->name, "joystick " + std::to_string(joystick->id), joystick->offers()});
    return devices;
}

}  // namespace bench::inputs
