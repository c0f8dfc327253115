// The panel worked through a joystick: SDL's virtual joysticks pressing
// buttons, a hat and a held button, bound by a settings file's [inputs], and
// the trace showing each step; a joystick unplugged and plugged in again
// works again.
#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/inputs/knob_session.h"

namespace {

using test_support::KnobSession;

constexpr std::string_view knob_box_bindings = R"(
[inputs]
vario_power_on = "button 3"
vario_plus = "button 2"
radio_mhz_up = "button 1 on Knob box"
altimeter_setting_up = "hat 0 up"
altimeter_setting_down = "hat 0 down"
vario_minus = []
)";

// A joystick made by SDL itself, with the buttons and a hat of a home-built knob box.
class VirtualJoystick {
public:
    explicit VirtualJoystick(const char* name = "Knob box") {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        description.nbuttons = 4;
        description.nhats = 1;
        description.name = name;
        index_ = SDL_JoystickAttachVirtualEx(&description);
        if (index_ >= 0) handle_ = SDL_JoystickOpen(index_);
    }
    ~VirtualJoystick() { unplug(); }
    bool attached() const { return handle_ != nullptr; }
    void button(int number, bool down) { SDL_JoystickSetVirtualButton(handle_, number, down ? SDL_PRESSED : SDL_RELEASED); }
    void hat(Uint8 position) { SDL_JoystickSetVirtualHat(handle_, 0, position); }
    void unplug() {
        if (handle_ == nullptr) return;
        // The device index of this joystick now: others may have come and gone.
        const SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

private:
    int index_ = -1;
    SDL_Joystick* handle_ = nullptr;
};

class JoystickSession : public ::testing::Test {
protected:
    KnobSession session{knob_box_bindings, {.joysticks = true, .devices = std::nullopt}, "joystick"};

    // A press of one frame and a frame for the release.
    void tap(VirtualJoystick& joystick, int button) {
        joystick.button(button, true);
        session.frame();
        joystick.button(button, false);
        session.frame();
    }
};

TEST_F(JoystickSession, ButtonsAndAHatStepTheRadioAndTheAltimeterOneStepAPress) {
    VirtualJoystick box;
    ASSERT_TRUE(box.attached()) << SDL_GetError();
    session.frame();
    for (int i = 0; i < 3; ++i) tap(box, 1);
    for (int i = 0; i < 2; ++i) {
        box.hat(SDL_HAT_UP);
        session.frame();
        box.hat(SDL_HAT_CENTERED);
        session.frame();
    }
    box.hat(SDL_HAT_DOWN);
    session.frame();
    box.hat(SDL_HAT_CENTERED);
    session.frame();

    const std::vector<std::string> frequencies = session.column_steps("com_frequency_mhz");
    EXPECT_EQ(frequencies, (std::vector<std::string>{"118.00", "119.00", "120.00", "121.00"}));
    const std::vector<std::string> settings = session.column_steps("pressure_setting_hpa");
    ASSERT_EQ(settings.size(), 4u) << "up, up, down: " << testing::PrintToString(settings);
    const double step = std::stod(settings[1]) - std::stod(settings[0]);
    EXPECT_GT(step, 0.0);
    EXPECT_NEAR(std::stod(settings[2]) - std::stod(settings[1]), step, 1e-9);
    EXPECT_EQ(settings[3], settings[1]);
    EXPECT_NE(session.notes.str().find("joystick 'Knob box' found: 4 buttons, 1 hat, 0 axes"), std::string::npos) << session.notes.str();
}

TEST_F(JoystickSession, AButtonHeldTurnsTheMacCreadyOnUntilLetGo) {
    VirtualJoystick box;
    ASSERT_TRUE(box.attached()) << SDL_GetError();
    session.frame();
    tap(box, 3);              // power on
    session.frames(320);      // the start-up's 16 s: the display shows MacCready
    box.button(2, true);
    session.frames(20);       // 1.1 s held: the first step, then a repeat every 100 ms after 400 ms
    box.button(2, false);
    session.frames(20);

    std::vector<std::string> shown;
    for (const std::string& line : session.column_steps("zendavar.line1")) {
        if (line.starts_with("MC")) shown.push_back(line);
    }
    ASSERT_GE(shown.size(), 2u) << testing::PrintToString(session.column_steps("zendavar.line1"));
    EXPECT_EQ(shown.front(), "MC    0.0");
    // Every tenth shown in turn up to where the finger let go: 1 + 7 or 8 repeats.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "MC    %.1f", static_cast<double>(i) / 10.0);
        EXPECT_EQ(shown[i], expected);
    }
    EXPECT_GE(shown.size(), 9u);
    EXPECT_LE(shown.size(), 10u) << "it stopped with the release";
}

TEST_F(JoystickSession, AJoystickUnpluggedLetsGoAndWorksAgainPluggedBackIn) {
    auto box = std::make_unique<VirtualJoystick>();
    ASSERT_TRUE(box->attached()) << SDL_GetError();
    session.frame();
    tap(*box, 1);
    // Unplugged with the button held: the radio's knob does not repeat on.
    box->button(1, true);
    session.frame();
    box.reset();
    session.frames(40);
    box = std::make_unique<VirtualJoystick>();
    session.frame();
    tap(*box, 1);

    EXPECT_EQ(session.column_steps("com_frequency_mhz"), (std::vector<std::string>{"118.00", "119.00", "120.00", "121.00"}));
    const std::string notes = session.notes.str();
    EXPECT_NE(notes.find("joystick 'Knob box' went away; it works again when it comes back"), std::string::npos) << notes;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 3) << notes;
}

TEST_F(JoystickSession, OnlyTheNamedJoystickTurnsAKnobBoundToItsName) {
    VirtualJoystick pad("Some gamepad");
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    session.frame();
    tap(pad, 1);
    EXPECT_EQ(session.column_steps("com_frequency_mhz"), (std::vector<std::string>{"118.00"}));
}

}  // namespace
