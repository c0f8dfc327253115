// The rate-limited bad-datagram warnings; see bad_datagram_log.h.
#include "bench/feeds/bad_datagram_log.h"

namespace bench::feeds {

BadDatagramLog::BadDatagramLog(std::ostream& warnings, std::string feed_name)
    : warnings_(warnings), feed_name_(std::move(feed_name)) {}

void BadDatagramLog::note(const DatagramFault& fault, std::int64_t now_ms) {
    ++total_;
    ++by_kind_[static_cast<std::size_t>(fault.kind)];
    if (!last_warning_ms_ || now_ms - *last_warning_ms_ >= warning_interval_ms) {
        if (unreported_ > 0) tick(now_ms);
        warnings_ << feed_name_ << ": skipped a bad datagram: " << describe(fault) << '\n';
        last_warning_ms_ = now_ms;
        return;
    }
    if (unreported_++ == 0) first_unreported_ = describe(fault);
}

void BadDatagramLog::tick(std::int64_t now_ms) {
    if (unreported_ == 0 || (last_warning_ms_ && now_ms - *last_warning_ms_ < warning_interval_ms)) return;
    warnings_ << feed_name_ << ": skipped " << unreported_ << " bad datagram" << (unreported_ == 1 ? "" : "s")
              << " in the last " << (warning_interval_ms / 1000) << " s (" << total_ << " in all); the first: " << first_unreported_ << '\n';
    unreported_ = 0;
    first_unreported_.clear();
    last_warning_ms_ = now_ms;
}

}  // namespace bench::feeds
