// Fuzz target: a feed recording as `--feed file:FILE` reads it. A broken
// recording is refused with its line; every datagram of a good one survives
// being written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bench/sources/feeds/feed_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const bench::feeds::Recording recording =
            bench::feeds::parse_recording(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rec");
        for (const bench::feeds::RecordedDatagram& datagram : recording.datagrams) {
            if (bench::feeds::unescape_datagram(bench::feeds::escape_datagram(datagram.bytes)) != datagram.bytes) __builtin_trap();
        }
    } catch (const bench::feeds::RecordingError&) {
        // refused with the file and line: what a damaged recording should get
    }
    return 0;
}
