// Fuzz target: a datagram (or an NMEA line) as every protocol's reader in the
// registry takes it, through the whole feed (the knobs' reconciliation, the
// link's health) to the host variables it publishes: every datagram is
// either refused with a message or read into values, and no NaN or infinity
// ever reaches a published variable (a check the sanitizers cannot make).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "bench/core/published_variables.h"
#include "bench/core/simulated_aircraft.h"
#include "bench/sources/feeds/protocol_registry.h"
#include "bench/sources/feeds/simulator_feed.h"
#include "contract/host_tokens.h"

namespace {

// Hands the feed whatever the fuzzer gives, one datagram a frame.
class FuzzedSource final : public bench::feeds::DatagramSource {
public:
    void collect(std::int64_t now_ms, std::size_t, std::vector<bench::feeds::ArrivedDatagram>& arrived) override {
        if (next_) arrived.push_back({now_ms, std::move(*next_), bench::feeds::Endpoint{"127.0.0.1", 1}});
        next_.reset();
    }
    std::optional<std::string> send_to(const bench::feeds::Endpoint&, std::string_view) override { return std::nullopt; }
    std::optional<std::string> next_;
};

// The variables a feed publishes as doubles.
constexpr std::array<std::int32_t, 9> published{bench::token::vertical_speed_256, bench::token::airspeed_kt,
                                                bench::token::pressure_setting_hpa, bench::token::altitude,
                                                bench::token::at_rest, bench::token::flap_position,
                                                bench::token::outside_temperature_256, bench::token::rate_factor,
                                                bench::token::tick_counter};

struct FuzzedFeed {
    explicit FuzzedFeed(const bench::feeds::ProtocolDescriptor& protocol)
        : source(new FuzzedSource),
          feed({&protocol, bench::feeds::Endpoint{"127.0.0.1", 9}}, std::unique_ptr<bench::feeds::DatagramSource>(source), warnings) {}
    std::ostringstream warnings;
    FuzzedSource* source;
    bench::feeds::SimulatorFeed feed;
    bench::HostVariables variables;
    bench::CockpitState cockpit;
    std::int64_t now_ms = 0;
};

std::vector<std::unique_ptr<FuzzedFeed>>& feeds() {
    static std::vector<std::unique_ptr<FuzzedFeed>> all = [] {
        std::vector<std::unique_ptr<FuzzedFeed>> made;
        for (const bench::feeds::ProtocolDescriptor* protocol : bench::feeds::protocols()) made.push_back(std::make_unique<FuzzedFeed>(*protocol));
        return made;
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    for (const std::unique_ptr<FuzzedFeed>& fuzzed : feeds()) {
        fuzzed->source->next_ = std::string(datagram);
        // One frame as the panel's loop makes it: the report published with the cockpit the feed decides.
        fuzzed->feed.step(fuzzed->now_ms += 40);
        const bench::AircraftReport* report = fuzzed->feed.report();
        if (report != nullptr && report->cockpit) fuzzed->cockpit = *report->cockpit;
        bench::publish(fuzzed->variables, report != nullptr ? &report->state : nullptr, fuzzed->cockpit);
        // A knob turned now and then, so that the reconciliation runs on what was read.
        if (size % 7 == 0) {
            const bench::SentEvent knob{contract::event::pressure_setting_up, 1};
            bench::apply_simulated_event(fuzzed->cockpit, knob);
            fuzzed->feed.on_events(std::span<const bench::SentEvent>(&knob, 1), fuzzed->cockpit, fuzzed->now_ms);
        }
        for (const std::int32_t token : published) {
            if (!std::isfinite(fuzzed->variables.as_double(token))) __builtin_trap();
        }
        fuzzed->warnings.str("");
    }
    return 0;
}
