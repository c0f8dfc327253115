// The built-in scenarios and their seeded variants.
#include "bench/sources/flight/scenario.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "bench/core/unit_conversions.h"
#include "bench/sources/flight/random_stream.h"

namespace bench::flight {
namespace {

constexpr std::array<std::string_view, 3> names{"default", "headwind", "weak"};

// Glider frequencies on the radio's 50 kHz grid, four BCD digits.
constexpr std::array<std::uint32_t, 4> gliding_frequencies_bcd{0x2350, 0x2280, 0x3040, 0x2990};

// Places along the task: `along_km` from the start field toward the goal,
// `across_km` to the right of that line.
struct Course {
    double bearing_deg;
    GroundVector at(double along_km, double across_km) const {
        const double bearing = radians(bearing_deg);
        return (metres_per_km * along_km) * unit_of_bearing(bearing) + (metres_per_km * across_km) * unit_of_bearing(bearing + 0.5 * pi);
    }
};

// A thermal or sink area given in course coordinates, before the seed moves it.
struct PlacedThermal {
    const char* name;
    double along_km, across_km, strength, radius;
};
struct PlacedSink {
    double along_km, across_km, radius_km, sink_mps;
};

struct Template {
    double course_deg;
    double goal_km;
    DayWeather weather;
    ConvectiveLayer layer;
    std::vector<PlacedThermal> thermals;
    double environment_sink_mps;
    std::vector<PlacedSink> sinks;
    std::vector<ClimbStop> climbs;
    double mc_setting_mps;
};

Template template_named(std::string_view name) {
    // The default day: a good summer day, a moderate wind along the task, a
    // first thermal near the tow's end, a second one 10 km out, and a final
    // glide of 20 to 30 km past two more thermals and two areas of sink.
    Template day{
        .course_deg = 75.0,
        .goal_km = 38.5,
        .weather = {.qnh_hpa = 1021.0, .surface_temperature_c = 26.0, .wind_from_deg = 250.0, .wind_speed_kmh = 12.0},
        .layer = {.top_m = 3000.0, .velocity_scale_mps = 3.5},
        .thermals = {{"thermal 1", 4.0, 0.8, 1.35, 1.2},
                     {"thermal 2", 11.5, -0.6, 1.3, 1.2},
                     {"thermal 3", 19.0, 0.05, 1.0, 1.0},
                     {"thermal 4", 28.0, -0.15, 0.9, 1.0},
                     {"thermal 5", 7.0, 3.5, 1.0, 1.0}},
        .environment_sink_mps = -0.25,
        .sinks = {{7.8, 0.0, 1.4, -1.0}, {23.5, 0.0, 1.5, -0.7}},
        .climbs = {{0, 1250.0}, {1, 0.0}},
        .mc_setting_mps = 1.5,
    };
    if (name == "headwind") {
        // The same country flown the other way: the goal lies upwind and the
        // thermals drift back toward the start.
        day.weather.wind_from_deg = 75.0;
        day.weather.wind_speed_kmh = 15.0;
        day.goal_km = 31.5;
        day.thermals = {{"thermal 1", 3.0, 0.6, 1.25, 1.2},
                        {"thermal 2", 8.5, -0.5, 1.25, 1.2},
                        {"thermal 3", 16.0, 0.05, 1.0, 1.0},
                        {"thermal 4", 24.0, -0.15, 0.9, 1.0}};
        day.sinks = {{5.8, 0.0, 1.2, -1.0}, {20.0, 0.0, 1.5, -0.7}};
        day.climbs = {{0, 1400.0}, {1, 0.0}};
    } else if (name == "weak") {
        // A blue day with a shallow layer and weak thermals: lower climbs, a
        // smaller MacCready, a shorter task.
        day.layer = {.top_m = 2200.0, .velocity_scale_mps = 3.0};
        day.goal_km = 36.0;
        day.mc_setting_mps = 1.0;
        day.climbs = {{0, 1200.0}, {1, 0.0}};
        day.environment_sink_mps = -0.2;
    }
    return day;
}

Scenario build(std::string_view name, std::uint64_t seed) {
    Template day = template_named(name);
    RandomStream random(seed);
    Scenario scenario;
    scenario.name = std::string(name);
    scenario.seed = seed;

    scenario.weather = day.weather;
    scenario.weather.qnh_hpa += static_cast<double>(random.pick(13) - 6);
    scenario.weather.surface_temperature_c += random.uniform(-2.0, 2.0);
    scenario.weather.wind_from_deg += random.uniform(-15.0, 15.0);
    scenario.weather.wind_speed_kmh *= random.uniform(0.75, 1.25);
    scenario.layer = day.layer;
    scenario.layer.velocity_scale_mps *= random.uniform(0.93, 1.07);

    const Course course{day.course_deg};
    for (const PlacedThermal& placed : day.thermals) {
        const double along_km = placed.along_km + random.uniform(-0.4, 0.4);
        const double across_km = placed.across_km + random.uniform(-0.3, 0.3);
        const UpdraftGains gains{placed.strength * random.uniform(0.9, 1.1), placed.radius * random.uniform(0.9, 1.1)};
        scenario.thermals.push_back({placed.name, course.at(along_km, across_km), gains});
    }
    scenario.environment_sink_mps = day.environment_sink_mps;
    for (const PlacedSink& placed : day.sinks) {
        const double along_km = placed.along_km + random.uniform(-0.5, 0.5);
        scenario.sink_areas.push_back({course.at(along_km, placed.across_km), metres_per_km * placed.radius_km,
                                       placed.sink_mps * random.uniform(0.8, 1.2)});
    }
    scenario.goal_m = course.at(day.goal_km + random.uniform(-1.5, 1.5), 0.0);
    scenario.climbs = day.climbs;
    scenario.mc_setting_mps = day.mc_setting_mps;
    scenario.com_frequency_bcd = gliding_frequencies_bcd[static_cast<std::size_t>(random.pick(4))];
    return scenario;
}

}  // namespace

std::span<const std::string_view> scenario_names() { return names; }

Scenario make_scenario(std::string_view name, std::uint64_t seed) {
    for (std::string_view known : names) {
        if (known == name) return build(known, seed);
    }
    std::string message = "unknown scenario '" + std::string(name) + "'; known:";
    for (std::string_view known : names) message += " " + std::string(known);
    throw std::invalid_argument(message);
}

}  // namespace bench::flight
