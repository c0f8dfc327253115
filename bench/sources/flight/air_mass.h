// The moving air of the day: a few thermals (Allen's updrafts) in a layer of
// gently sinking air, with broader areas of stronger sink between them. All
// positions are in the air-mass frame, which drifts with the wind, so the
// thermals stand still in it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "bench/sources/flight/ground_vector.h"
#include "bench/sources/flight/updraft_model.h"

namespace bench::flight {

struct Thermal {
    std::string name;            // "thermal 1", ...
    GroundVector centre_m;       // axis, air-mass frame
    UpdraftGains gains;
};

// A broad area of sinking air: full strength at the centre, easing to nothing
// at the radius with a cosine-squared edge.
struct SinkArea {
    GroundVector centre_m;
    double radius_m = 1000.0;
    double sink_mps = -1.0;      // negative: the air goes down
};

class AirMass {
public:
    AirMass(ConvectiveLayer layer, std::vector<Thermal> thermals, double environment_mps,
            std::vector<SinkArea> sink_areas);

    const ConvectiveLayer& layer() const { return layer_; }
    std::span<const Thermal> thermals() const { return thermals_; }
    std::span<const SinkArea> sink_areas() const { return sink_areas_; }

    // The sinking air between thermals at `position_m`, m/s, <= 0.
    double environment_mps(GroundVector position_m) const;

    // Vertical velocity of the air at a point, m/s, positive up. Like Allen's
    // model, the nearest thermal alone shapes the air around it.
    double vertical_velocity_mps(GroundVector position_m, double height_m) const;

    // Index of the thermal whose axis is nearest, or -1 without thermals.
    int nearest_thermal(GroundVector position_m) const;

private:
    ConvectiveLayer layer_;
    std::vector<Thermal> thermals_;
    double environment_mps_;
    std::vector<SinkArea> sink_areas_;
};

}  // namespace bench::flight
