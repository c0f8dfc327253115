// Linux input devices through libevdev.
#include "bench/inputs/input_devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <libevdev/libevdev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "bench/inputs/device_events.h"

namespace bench::inputs {
namespace {

// Reads Linux event devices without blocking and passes on key changes and axis steps. poll()
// rescans the folder when due, then drains each open device; what libevdev delivers goes through
// Open::take(), which decodes it and drops key states already known. A device whose read fails has
// its held keys released before it is closed and forgotten, so a later rescan can open the same
// path again. The decoder and the recording reader stand alone and need no open device.
constexpr int key_pressed = 1, key_released = 0;   // 2 is the kernel's autorepeat

std::string plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// An axis event of -3 becomes direction -1 with 3 steps, so the sign travels apart from the count;
// a zero movement gives nothing.
std::optional<InputEvent> decode_device_event(const input_event& event) {
    if (event.type == EV_KEY && (event.value == key_pressed || event.value == key_released)) {
        return InputEvent{InputKind::device_key, event.code, 0, event.value};
    }
    if (event.type == EV_REL && event.value != 0) {
        // A step count as large as an int holds would overflow its negation.
        const int steps = event.value == INT32_MIN ? INT32_MAX : std::abs(event.value);
        return InputEvent{InputKind::device_relative, event.code, event.value > 0 ? 1 : -1, steps};
    }
    return std::nullopt;
}

// The file is read as raw input_event structures, so its event size and layout must be those of
// the machine this was built for. An empty file gives an empty list.
std::vector<input_event> read_event_recording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the input recording " + file.string() + ": " + std::strerror(errno));
    std::vector<input_event> events;
    input_event event{};
    while (in.read(reinterpret_cast<char*>(&event), sizeof event)) events.push_back(event);
    // A failed read that still took bytes means a cut-off event: with 24-byte events, a file of 60
    // bytes gives two whole ones and 12 bytes over, and throws.
    if (in.gcount() != 0) {
        throw std::runtime_error(file.string() + ": ends within an event, after " + std::to_string(events.size()) +
                                 " whole ones of " + std::to_string(sizeof event) + " bytes");
    }
    return events;
}

// One opened device. It owns the descriptor and the libevdev handle, and keys_down holds each
// pressed code once, so that the keys can be released if the device vanishes.
struct InputDevices::Open {
    std::filesystem::path path;
    int descriptor = -1;
    libevdev* device = nullptr;
    std::string name;
    std::vector<int> keys_down;

    // libevdev_free does not close the descriptor, so both are released here, the handle first.
    // Either may still be unset when opening failed halfway.
    ~Open() {
        if (device != nullptr) libevdev_free(device);
        if (descriptor >= 0) ::close(descriptor);
    }

    std::string offers() const {
        std::size_t keys = 0, axes = 0;
        for (unsigned code = 0; code <= KEY_MAX; ++code) keys += libevdev_has_event_code(device, EV_KEY, code) ? 1 : 0;
        for (unsigned code = 0; code <= REL_MAX; ++code) axes += libevdev_has_event_code(device, EV_REL, code) ? 1 : 0;
        return plural(keys, "key or button", "keys and buttons") + ", " + plural(axes, "relative axis", "relative axes");
    }

    void take(const input_event& event, const InputSink& inputs) {
        const auto decoded = decode_device_event(event);
        if (!decoded) return;
        if (decoded->kind == InputKind::device_key) {
            const bool was_down = std::find(keys_down.begin(), keys_down.end(), decoded->code) != keys_down.end();
            // A press of a key already down, or a release of one that is up, changes nothing and
            // is not passed on; presses and releases therefore alternate for each code.
            if ((decoded->value == key_pressed) == was_down) return;
            if (was_down) std::erase(keys_down, decoded->code);
            else keys_down.push_back(decoded->code);
        }
        inputs(name, *decoded);
    }

    // Reads what waits; false when the device is gone.
    bool read(const InputSink& inputs) {
        unsigned flag = LIBEVDEV_READ_FLAG_NORMAL;
        for (int i = 0; i < max_device_events_per_poll; ++i) {
            input_event event{};
            const int status = libevdev_next_event(device, flag, &event);
            // -EAGAIN has two meanings: in normal reading nothing more waits, while in a resync it
            // only ends the list of changes, and normal reading goes on.
            if (status == -EAGAIN) {
                if (flag == LIBEVDEV_READ_FLAG_NORMAL) return true;
                flag = LIBEVDEV_READ_FLAG_NORMAL;   // the resync after a dropped report is over
                continue;
            }
            // Other negative codes are taken as the loss of the device; poll() then lets go of its
            // keys and removes it.
            if (status < 0) return false;
            // The kernel dropped events: libevdev tells the state's changes since, as events.
            if (status == LIBEVDEV_READ_STATUS_SYNC) flag = LIBEVDEV_READ_FLAG_SYNC;
            take(event, inputs);
        }
        return true;
    }

    // Releases go through take() as made-up key events, so they reach the sink like real ones and
    // also empty keys_down.
    void let_go(const InputSink& inputs) {
        // The loop runs over a copy because take() erases from keys_down while it goes.
        for (int code : std::vector<int>(keys_down)) {
            input_event up{};
            up.type = EV_KEY;
            up.code = static_cast<unsigned short>(code);
            up.value = key_released;
            take(up, inputs);
        }
    }
};

InputDevices::InputDevices(std::filesystem::path folder) : folder_(std::move(folder)) {}
InputDevices::~InputDevices() = default;

void InputDevices::rescan(const NoteSink& notes) {
    std::error_code error;
    std::vector<std::filesystem::path> paths;
    // With the error code passed in, a folder that cannot be opened gives an empty range, and
    // nothing new is found.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().filename().string().starts_with("event")) paths.push_back(entry.path());
    }
    // The order is by text, so event10 comes before event2.
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        // A path already open is left alone, so its held keys survive the rescan.
        if (std::any_of(open_.begin(), open_.end(), [&](const auto& known) { return known->path == path; })) continue;
        auto opened = std::make_unique<Open>();
        opened->path = path;
        opened->descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Both ways to fail end as a negative errno value, which the code below can test and print
        // alike.
        int status = opened->descriptor >= 0 ? libevdev_new_from_fd(opened->descriptor, &opened->device) : -errno;
        if (status < 0) {
            // The failure is tried again at each rescan but noted once per path, until the path
            // opens; after that a new failure is noted again.
            if (std::find(unreadable_.begin(), unreadable_.end(), path) == unreadable_.end()) {
                unreadable_.push_back(path);
                std::string why = std::strerror(-status);
                if (status == -EACCES) why += " (the 'input' group may read it: sudo usermod -aG input $USER, then log in again)";
                notes("cannot read " + path.string() + ": " + why);
            }
            continue;
        }
        std::erase(unreadable_, path);
        const char* name = libevdev_get_name(opened->device);
        opened->name = name != nullptr ? name : path.filename().string();
        notes("input device '" + opened->name + "' found at " + path.string() + ": " + opened->offers());
        open_.push_back(std::move(opened));
    }
}

void InputDevices::poll(std::int64_t real_ms, const InputSink& inputs, const NoteSink& notes) {
    // The first poll scans at once. A time earlier than the last scan also triggers one, so a
    // clock that was set back cannot hold up rescans.
    if (!scanned_ms_ || real_ms - *scanned_ms_ >= device_rescan_interval_ms || real_ms < *scanned_ms_) {
        scanned_ms_ = real_ms;
        rescan(notes);
    }
    for (auto it = open_.begin(); it != open_.end();) {
        Open& device = **it;
        if (device.read(inputs)) {
            ++it;
            continue;
        }
        // This must come before the erase, which destroys the device along with the name and key
        // list used here and in the note.
        device.let_go(inputs);
        notes("input device '" + device.name + "' (" + device.path.string() + ") went away; it works again when it comes back");
        it = open_.erase(it);
    }
}

std::vector<DeviceDescription> InputDevices::devices() const {
    std::vector<DeviceDescription> devices;
    for (const auto& device : open_) devices.push_back({device->name, device->path.string(), device->offers()});
    return devices;
}

}  // namespace bench::inputs
