// Whether a feed is alive: no good datagram for a second is a loss (the
// panel says "no data" and the variometer freezes); the terminal hears when
// data begin, stop and come again. Shared by every protocol.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace bench::feeds {

inline constexpr std::int64_t feed_loss_ms = 1000;

class LinkHealth {
public:
    LinkHealth(std::ostream& warnings, std::string feed_name) : warnings_(warnings), name_(std::move(feed_name)) {}

    // A good datagram arrived; `sender` names where it came from, when known.
    void heard(std::int64_t arrival_ms, const std::optional<std::string>& sender);
    // Before a frame at `now_ms`, after the arrivals were heard: a loss or a return is said once.
    void update(std::int64_t now_ms);

    // False before the first good datagram and after a second without one.
    bool has_data() const { return has_data_; }
    std::optional<std::int64_t> last_good_ms() const { return last_good_ms_; }

private:
    std::ostream& warnings_;
    std::string name_;
    std::optional<std::int64_t> last_good_ms_;
    std::optional<std::int64_t> lost_since_ms_;
    std::optional<std::string> sender_;
    bool has_data_ = false;
};

}  // namespace bench::feeds
