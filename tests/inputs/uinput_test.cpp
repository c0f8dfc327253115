// A real input device made through the kernel's uinput: found in
// /dev/input, its dial's events read through libevdev, gone and found again.
// Where the kernel has no uinput the case says so and skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include <libevdev/libevdev-uinput.h>

#include "bench/inputs/input_devices.h"

namespace {

using namespace bench::inputs;

// Owns a virtual relative dial for its lifetime: the constructor registers it with the kernel, the
// destructor takes it away again. Check status() before turn(), which needs the uinput handle.
class UinputDial {
public:
    UinputDial() {
        device_ = libevdev_new();
        libevdev_set_name(device_, "panel test dial");
        libevdev_enable_event_type(device_, EV_REL);
        libevdev_enable_event_code(device_, EV_REL, REL_DIAL, nullptr);
        // Returns 0 or a negative errno, kept for the test to report since a constructor has no
        // return value. In managed mode libevdev opens and closes the uinput descriptor itself.
        status_ = libevdev_uinput_create_from_device(device_, LIBEVDEV_UINPUT_OPEN_MANAGED, &uinput_);
    }
    ~UinputDial() {
        if (uinput_ != nullptr) libevdev_uinput_destroy(uinput_);
        libevdev_free(device_);
    }
    int status() const { return status_; }
    void turn(int steps) {
        libevdev_uinput_write_event(uinput_, EV_REL, REL_DIAL, steps);
        // The SYN_REPORT closes the packet; until it arrives the kernel holds the dial's step back
        // from readers.
        libevdev_uinput_write_event(uinput_, EV_SYN, SYN_REPORT, 0);
    }

private:
    libevdev* device_ = nullptr;
    libevdev_uinput* uinput_ = nullptr;
    int status_ = 0;
};

TEST(UinputDevice, ADialsStepsArriveAndItIsFoundAgainAfterItWentAway) {
    if (::access("/dev/uinput", W_OK) != 0) GTEST_SKIP() << "no writable /dev/uinput: this kernel cannot make an input device";
    std::vector<std::string> notes;
    int steps = 0;
    InputDevices devices;
    std::int64_t ms = 0;
    // Advances ms by 50 per poll and sleeps as long, so 200 makes four polls. The count carries on
    // across calls, so time never runs backwards for devices.
    const auto poll_for = [&](std::int64_t span_ms) {
        for (const std::int64_t end = ms + span_ms; ms < end; ms += 50) {
            devices.poll(ms, [&](std::string_view device, const InputEvent& event) {
                // Other input devices of the machine may report too, hence the name check.
                if (device == "panel test dial" && event.kind == InputKind::device_relative) steps += event.direction * event.value;
            }, [&](const std::string& note) { notes.push_back(note); });
            ::usleep(50'000);
        }
    };
    for (int round = 0; round < 2; ++round) {
        auto dial = std::make_unique<UinputDial>();
        ASSERT_EQ(dial->status(), 0) << "cannot make the device: " << std::strerror(-dial->status());
        // Must precede the turns: a reader gets no events from before it opened the device.
        poll_for(2 * device_rescan_interval_ms);
        dial->turn(3);
        dial->turn(-1);
        poll_for(200);
        dial.reset();
        poll_for(200);
    }
    // Each round adds 3 - 1 = 2, over two rounds 4.
    EXPECT_EQ(steps, 4);
    const auto count = [&](std::string_view text) {
        return std::count_if(notes.begin(), notes.end(), [&](const std::string& note) {
            return note.find("'panel test dial'") != std::string::npos && note.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(count("found"), 2) << testing::PrintToString(notes);
    EXPECT_EQ(count("went away"), 2) << testing::PrintToString(notes);
}

}  // namespace
