// A file of lines played at the pace of the times they carry (a flight's
// NMEA sentences): a line arrives at its time since the first time in the
// file; a line without a time arrives with the line before it. A backward
// step of more than half a day is taken as midnight. Read a line at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "bench/sources/feeds/datagram_source.h"
#include "bench/sources/feeds/text_input.h"

namespace bench::feeds {

class TimedLinePlayer final : public DatagramSource {
public:
    using LineTime = std::optional<std::int64_t> (*)(std::string_view line);

    // Throws FeedError naming the file (see TextInput); `notes` hears that a pipe waits for its writer.
    TimedLinePlayer(const std::filesystem::path& file, LineTime line_time_ms, std::size_t max_line_bytes, std::ostream* notes);

    void collect(std::int64_t now_ms, std::size_t limit, std::vector<ArrivedDatagram>& arrived) override;
    bool finished() const override { return !ahead_; }

private:
    void read_ahead();

    TextInput input_;
    LineTime line_time_ms_;
    std::optional<std::int64_t> first_time_ms_;
    std::int64_t last_time_ms_ = 0;
    std::int64_t day_offset_ms_ = 0;
    std::int64_t arrival_ms_ = 0;
    std::optional<ArrivedDatagram> ahead_;
};

}  // namespace bench::feeds
