// Link health of a feed; see link_health.h.
#include "bench/sources/feeds/link_health.h"

#include <cstdio>

#include "bench/core/unit_conversions.h"

namespace bench::feeds {
namespace {

std::string seconds_text(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds_of_ms(ms));
    return text;
}

}  // namespace

void LinkHealth::heard(std::int64_t arrival_ms, const std::optional<std::string>& sender) {
    last_good_ms_ = arrival_ms;
    // An arrival without a sender keeps the name heard earlier.
    if (sender) sender_ = sender;
}

void LinkHealth::update(std::int64_t now_ms) {
    const bool had_data = has_data_;
    // A gap of exactly 1000 ms still counts as data, 1001 ms is a loss; before the first good
    // datagram this is false.
    has_data_ = last_good_ms_ && now_ms - *last_good_ms_ <= feed_loss_ms;
    if (had_data && !has_data_) {
        // The loss is dated from the last good datagram, not from the frame that notices it: data
        // at 5000 ms and next at 9000 ms give "data again after 4.0 s".
        lost_since_ms_ = *last_good_ms_;
        warnings_ << name_ << ": no data for " << seconds_text(now_ms - *last_good_ms_)
                  << "; the variometer stands still until data comes again\n";
    }
    if (has_data_ && !had_data) {
        if (lost_since_ms_) warnings_ << name_ << ": data again after " << seconds_text(*last_good_ms_ - *lost_since_ms_) << '\n';
        else if (sender_) warnings_ << name_ << ": receiving data from " << *sender_ << '\n';
        else warnings_ << name_ << ": receiving data\n";
    }
}

}  // namespace bench::feeds
