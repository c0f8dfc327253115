// Thermals, the sinking air between them and the areas of stronger sink.
#include "bench/sources/flight/air_mass.h"

#include <cmath>
#include <utility>

namespace bench::flight {

AirMass::AirMass(ConvectiveLayer layer, std::vector<Thermal> thermals, double environment_mps,
                 std::vector<SinkArea> sink_areas)
    : layer_(layer),
      thermals_(std::move(thermals)),
      environment_mps_(environment_mps),
      sink_areas_(std::move(sink_areas)) {}

// Overlapping areas add up, each on top of the day's general sink.
double AirMass::environment_mps(GroundVector position_m) const {
    double sink = environment_mps_;
    for (const SinkArea& area : sink_areas_) {
        const double distance = (position_m - area.centre_m).length();
        if (distance < area.radius_m) {
            // At the centre the factor is 1, at half the radius cos(45 deg) squared = 0.5, so an
            // area of -1.0 m/s adds -0.5 there. The strict test above also keeps a radius of 0
            // from being divided by.
            const double edge = std::cos(0.5 * pi * distance / area.radius_m);
            sink += area.sink_mps * edge * edge;
        }
    }
    return sink;
}

int AirMass::nearest_thermal(GroundVector position_m) const {
    int nearest = -1;
    double nearest_distance = 0.0;
    for (std::size_t i = 0; i < thermals_.size(); ++i) {
        const double distance = (position_m - thermals_[i].centre_m).length();
        // A negative index means none is chosen yet, so the first thermal is taken at any
        // distance. On a tie the lower index stays.
        if (nearest < 0 || distance < nearest_distance) {
            nearest = static_cast<int>(i);
            nearest_distance = distance;
        }
    }
    return nearest;
}

double AirMass::vertical_velocity_mps(GroundVector position_m, double height_m) const {
    const double environment = environment_mps(position_m);
    const int nearest = nearest_thermal(position_m);
    if (nearest < 0) return environment;
    const Thermal& thermal = thermals_[static_cast<std::size_t>(nearest)];
    const double radius_m = (position_m - thermal.centre_m).length();
    // The local sink, areas included, goes into the updraft model, and its result is the whole
    // velocity: adding `environment` again would count it twice.
    return updraft_velocity_mps(layer_, thermal.gains, radius_m, height_m, environment);
}

}  // namespace bench::flight
