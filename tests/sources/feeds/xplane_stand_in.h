// A stand-in X-Plane for the tests: a UDP socket that keeps the
// subscriptions the panel asks for (cancelled with frequency 0), answers
// them with the test's values to where they came from, and records the
// dataref writes.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "bench/sources/feeds/udp_socket.h"
#include "bench/sources/feeds/xplane_protocol.h"

namespace feeds_test {

inline std::int32_t xplane_index(std::string_view path) {
    const auto datarefs = bench::feeds::xplane::datarefs();
    for (std::size_t i = 0; i < datarefs.size(); ++i) {
        if (datarefs[i].path == path) return static_cast<std::int32_t>(i);
    }
    ADD_FAILURE() << "not subscribed: " << path;
    return -1;
}

// A glider in flight as X-Plane states it: 60 kt, 1.5 m/s climb, 3280.84 ft, 29.92 inHg, 122.800 MHz, 4.5 degC.
inline std::vector<std::pair<std::int32_t, float>> flying_values(float airspeed_kt = 60.0F) {
    namespace x = bench::feeds::xplane;
    return {{xplane_index("sim/flightmodel/position/indicated_airspeed"), airspeed_kt},
            {xplane_index("sim/flightmodel/position/vh_ind"), 1.5F},
            {xplane_index("sim/flightmodel2/position/pressure_altitude"), 3280.84F},
            {xplane_index(x::barometer_dataref), 29.92F},
            {xplane_index(x::com_frequency_dataref), 122800.0F},
            {xplane_index("sim/flightmodel/failures/onground_any"), 0.0F},
            {xplane_index("sim/flightmodel/position/groundspeed"), 31.0F},
            {xplane_index("sim/cockpit2/temperature/outside_air_temp_degc"), 4.5F},
            {xplane_index("sim/cockpit2/controls/flap_ratio"), 1.0F},
            {xplane_index("sim/time/paused"), 0.0F},
            {xplane_index("sim/time/sim_speed_actual"), 2.0F}};
}

class XPlaneStandIn {
public:
    bench::feeds::Endpoint endpoint() const { return {"127.0.0.1", socket_.local_port()}; }

    // Takes the requests that came.
    void serve() {
        while (auto datagram = socket_.receive()) {
            const std::optional<bench::feeds::xplane::Request> request = bench::feeds::xplane::read_request(datagram->bytes);
            if (!request) {
                ADD_FAILURE() << "not a request: " << datagram->bytes.size() << " bytes";
                continue;
            }
            if (request->kind == "DREF") {
                writes_.push_back(*request);
                continue;
            }
            client_ = datagram->sender;
            if (request->frequency_per_s == 0) subscriptions_.erase(request->index);
            else subscriptions_[request->index] = *request;
        }
    }

    // Answers the subscribed of `values`, in one datagram, as X-Plane does each time it sends.
    void answer(const std::vector<std::pair<std::int32_t, float>>& values) {
        serve();
        std::vector<std::pair<std::int32_t, float>> subscribed;
        for (const auto& value : values) {
            if (subscriptions_.contains(value.first)) subscribed.push_back(value);
        }
        if (!client_ || subscribed.empty()) return;
        socket_.send_to(*client_, bench::feeds::xplane::answer(subscribed));
    }

    // X-Plane quits and starts again: it forgets every subscription.
    void restart() {
        serve();
        subscriptions_.clear();
    }

    const std::map<std::int32_t, bench::feeds::xplane::Request>& subscriptions() const { return subscriptions_; }
    const std::vector<bench::feeds::xplane::Request>& writes() const { return writes_; }

private:
    bench::feeds::UdpSocket socket_ = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
    std::optional<bench::feeds::Endpoint> client_;
    std::map<std::int32_t, bench::feeds::xplane::Request> subscriptions_;
    std::vector<bench::feeds::xplane::Request> writes_;
};

}  // namespace feeds_test
