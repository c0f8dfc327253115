// The panel worked through Linux input devices, from recordings of the
// kernel's events as a device sends them (what `cat /dev/input/eventN`
// writes), decoded as the device path decodes them: an encoder's REL_DIAL
// steps, a key held, an encoder spun far faster than the panel takes.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/inputs/knob_session.h"

namespace {

using namespace bench::inputs;
using test_support::KnobSession;

// Under [inputs], KEY_UP is the kernel's name for a key of an input device; the panel's own
// keyboard would be bound as "Up" under [keys].
constexpr std::string_view encoder_bindings = R"(
[inputs]
radio_fraction_up = "REL_DIAL + on rotary"
radio_fraction_down = "REL_DIAL - on rotary"
altimeter_setting_up = "KEY_UP"
)";

// The braces zero the rest of the event, its time included, so the recorded bytes are the same on
// each run.
input_event kernel_event(unsigned short type, unsigned short code, int value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}
// The kernel closes each group of simultaneous events with this one, and play() runs a frame when
// it meets it. Events without it after them would be taken but get no frame.
input_event report_end() { return kernel_event(EV_SYN, SYN_REPORT, 0); }

// A file in the temporary folder that lives as long as this object. The process id in its name
// keeps test processes running side by side from writing over each other's recordings.
class Recording {
public:
    explicit Recording(const std::string& name)
        : file_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".events")) {}
    ~Recording() { std::filesystem::remove(file_); }
    // Stores the structs as raw bytes, as the kernel hands them out. cut_bytes drops that many
    // from the end and must not exceed the size of the events. Each call replaces the file's
    // earlier content, and the temporary stream closes at the end of its statement, so the file is
    // complete before it is read.
    void write(std::initializer_list<input_event> events, std::size_t cut_bytes = 0) {
        std::string bytes;
        for (const input_event& event : events) bytes.append(reinterpret_cast<const char*>(&event), sizeof event);
        bytes.resize(bytes.size() - cut_bytes);
        std::ofstream(file_, std::ios::binary) << bytes;
    }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// Plays a recording into the session, one of the kernel's reports a frame.
void play(KnobSession& session, const std::filesystem::path& recording, std::string_view device) {
    for (const input_event& event : read_event_recording(recording)) {
        // An event that decodes to no input is passed over, but a report's end still runs its
        // frame below.
        if (const auto input = decode_device_event(event)) session.hardware().take(device, *input);
        if (event.type == EV_SYN) session.frame();
    }
}

class RecordedDevice : public ::testing::Test {
protected:
    RecordedDevice() { session.frame(); }   // a frame before the device's first input, to show where it began
    KnobSession session{encoder_bindings, {.joysticks = false, .devices = std::nullopt}, "device-events"};
    Recording recording{"encoder"};
};

TEST_F(RecordedDevice, AnEncodersStepsTurnTheRadioOneStepEachAndAHeldKeyRepeats) {
    recording.write({kernel_event(EV_REL, REL_DIAL, 1), report_end(), kernel_event(EV_REL, REL_DIAL, 1), report_end(),
                     kernel_event(EV_REL, REL_DIAL, 1), report_end(), kernel_event(EV_REL, REL_DIAL, -1), report_end(),
                     // autorepeat (2) of a held key is the panel's own to make: ignored
                     kernel_event(EV_KEY, KEY_UP, 1), report_end(), kernel_event(EV_KEY, KEY_UP, 2), report_end()});
    play(session, recording.file(), "rotary@11");
    session.frames(10);   // KEY_UP held 0.6 s: the step, then repeats after 400 ms
    // This replaces the first recording, so the second play sends only the release. The key stays
    // held in the session between the two plays.
    recording.write({kernel_event(EV_KEY, KEY_UP, 0), report_end()});
    play(session, recording.file(), "rotary@11");
    session.frames(10);

    // The list has an entry for each change, not each distinct value, so 118.10 appears on the way
    // up and again after the step back.
    EXPECT_EQ(session.column_steps("com_frequency_mhz"),
              (std::vector<std::string>{"118.00", "118.05", "118.10", "118.15", "118.10"}));
    const std::vector<std::string> settings = session.column_steps("pressure_setting_hpa");
    // The count includes the setting at the start: that one, the first step, then the repeats. The
    // ten frames run after the release would push it past five if the key were still held.
    EXPECT_GE(settings.size(), 3u) << "a step and a repeat or two: " << testing::PrintToString(settings);
    EXPECT_LE(settings.size(), 5u) << "it stopped with the release: " << testing::PrintToString(settings);
}

TEST_F(RecordedDevice, AThousandStepsAtOnceTurnAFewAFrameAndAreTold) {
    recording.write({kernel_event(EV_REL, REL_DIAL, 1000), report_end()});
    play(session, recording.file(), "rotary@11");
    session.frames(5);

    const std::vector<std::string> frequencies = session.column_steps("com_frequency_mhz");
    // The two entries are the starting 118.00 and the value after the burst. Steps beyond the
    // limit are dropped, not queued; otherwise the five frames that follow would go on turning the
    // knob.
    ASSERT_EQ(frequencies.size(), 2u) << "one frame's steps, none after: " << testing::PrintToString(frequencies);
    EXPECT_EQ(frequencies[1], "118.20") << max_clicks_per_frame << " steps of 50 kHz";
    EXPECT_EQ(session.hardware().actions().left_out(), 1000 - max_clicks_per_frame);
    EXPECT_NE(session.notes.str().find("worked faster than the panel takes (4 steps a frame): 996 steps left out"), std::string::npos)
        << session.notes.str();
    // One frame from the fixture's constructor, one for the report and the five after it.
    EXPECT_EQ(session.loop().frames(), 7) << "every frame ran";
}

TEST_F(RecordedDevice, AnotherDevicesDialTurnsNothing) {
    recording.write({kernel_event(EV_REL, REL_DIAL, 1), report_end()});
    play(session, recording.file(), "Logitech USB mouse");
    // The single entry is the starting frequency: the binding asks for "rotary", which this name
    // does not match.
    EXPECT_EQ(session.column_steps("com_frequency_mhz"), (std::vector<std::string>{"118.00"}));
}

TEST(EventRecording, ARecordingCutWithinAnEventIsRefusedNamingTheFile) {
    Recording recording("cut");
    // Of two events, the second loses its last 3 bytes, which leaves one whole event for the
    // message to count.
    recording.write({kernel_event(EV_REL, REL_DIAL, 1), report_end()}, 3);
    try {
        read_event_recording(recording.file());
        FAIL() << "a cut recording was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), recording.file().string() + ": ends within an event, after 1 whole ones of " +
                                                 std::to_string(sizeof(input_event)) + " bytes");
    }
}

TEST(InputDevicesFolder, ADeviceThatCannotBeReadIsToldOnceNotEverySecond) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("input-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A plain file under a device's name stands in for a device that cannot be read.
    std::ofstream(folder / "event0") << "not a device";
    std::vector<std::string> notes;
    InputDevices devices(folder);
    // The simulated time spans three rescan intervals, so the folder is scanned repeatedly and the
    // failure must be remembered from one scan to the next.
    for (std::int64_t ms = 0; ms <= 3 * device_rescan_interval_ms; ms += 100) {
        devices.poll(ms, [](std::string_view, const InputEvent&) {}, [&](const std::string& note) { notes.push_back(note); });
    }
    // Removed before the checks, because a failed ASSERT_EQ leaves the test at once and the folder
    // would stay behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(notes.size(), 1u) << testing::PrintToString(notes);
    EXPECT_TRUE(notes[0].starts_with("cannot read " + (folder / "event0").string() + ": ")) << notes[0];
    EXPECT_TRUE(devices.devices().empty());
}

}  // namespace
