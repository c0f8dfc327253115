// Following the first sender; see first_sender.h.
#include "bench/sources/feeds/first_sender.h"

namespace bench::feeds {

bool FirstSender::admits(const Endpoint& sender, std::int64_t arrival_ms) {
    if (!followed_ || sender == *followed_ || arrival_ms - last_heard_ms_ > sender_silence_ms) {
        followed_ = sender;
        last_heard_ms_ = arrival_ms;
        return true;
    }
    return false;
}

}  // namespace bench::feeds
