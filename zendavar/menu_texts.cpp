// The menu texts of the first line, label and value per item. Labels carry
// their blanks exactly; every text is formatted with the buffer's size, so a
// text never runs past the host's buffer whatever the value.
#include "zendavar/menu_texts.h"

#include <cstdio>

#include "contract/sim_vars.h"
#include "contract/units.h"
#include "zendavar/instrument.h"
#include "zendavar/polars.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

// Scratch space for one figure before it joins its label; larger than any
// figure the saturations below let through, and bounded anyway.
constexpr std::size_t figure_size = 32;

// Distances above this are shown in whole kilometres, below it with tenths.
constexpr double distance_tenths_up_to_km = 99.9;
// The widest distance its four places hold; further distances show as this.
constexpr double distance_shown_max_km = 9999.0;
// The distance item in final glide: below this distance the altitude gets four places
// and a blank, from it on five places.
constexpr double altitude_wide_from_km = 100.0;
constexpr std::int32_t altitude_four_places_max_m = 9999;
constexpr std::int32_t altitude_five_places_max_m = 99999;

// The signed wind: tenths strictly inside this magnitude, whole km/h outside.
constexpr double wind_tenths_below_kmh = 100.0;
// The widest winds the five places hold (a minus sign takes one of them).
constexpr float wind_shown_max_kmh = 99999.0f;
constexpr float wind_shown_min_kmh = -9999.0f;
constexpr int wind_places = 5;

// The outside-air temperature variable holds degrees / 256; scaled in single precision.
constexpr float temperature_scale = static_cast<float>(contract::degrees_per_temperature_unit);
constexpr float temperature_shown_max_deg = 99.0f;
constexpr float temperature_shown_min_deg = -99.0f;

// per mille; below this, at the bottom of the range (799), the line reads "DUSE"
constexpr std::int32_t te_compensation_first_shown = 800;

void format_distance(char* figure) {
    const double shown_km = state.glide_distance > distance_shown_max_km ? distance_shown_max_km : state.glide_distance;
    std::snprintf(figure, figure_size, shown_km > distance_tenths_up_to_km ? "%4.0f" : "%4.1f", shown_km);
}

// The distance item: the distance alone, or in final glide the required altitude in
// front of it, its width chosen by the distance so the line stays full.
void compose_final_glide(char* text, std::size_t text_size) {
    char distance[figure_size];
    format_distance(distance);
    if (state.final_glide_active == 0) {
        std::snprintf(text, text_size, "DIST %s", distance);
    } else if (state.glide_distance < altitude_wide_from_km) {
        const std::int32_t altitude_m =
            state.required_altitude > altitude_four_places_max_m ? altitude_four_places_max_m : state.required_altitude;
        std::snprintf(text, text_size, "%4d %s", static_cast<int>(altitude_m), distance);
    } else {
        const std::int32_t altitude_m =
            state.required_altitude > altitude_five_places_max_m ? altitude_five_places_max_m : state.required_altitude;
        std::snprintf(text, text_size, "%5d%s", static_cast<int>(altitude_m), distance);
    }
}

// The wind item: "WIND" and the wind with its sign. A tailwind gets a "+" in the
// blank before its first figure; a number that fills all five places gets none.
void compose_wind(char* text, std::size_t text_size) {
    float wind_kmh = static_cast<float>(state.wind_speed);
    const bool tenths = state.wind_speed > -wind_tenths_below_kmh && state.wind_speed < wind_tenths_below_kmh;
    if (wind_kmh > wind_shown_max_kmh) {
        wind_kmh = wind_shown_max_kmh;
    } else if (wind_kmh < wind_shown_min_kmh) {
        wind_kmh = wind_shown_min_kmh;
    }
    char figure[figure_size];
    const int length = std::snprintf(figure, figure_size, tenths ? "%5.1f" : "%5.0f", static_cast<double>(wind_kmh));
    if (wind_kmh > 0.0f && length == wind_places) {
        int first = 0;
        while (figure[first] == ' ') {
            ++first;
        }
        if (first > 0) {
            figure[first - 1] = '+';
        }
    }
    std::snprintf(text, text_size, "WIND%s", figure);
}

// The temperature item: the outside-air temperature in whole degrees, held to two figures.
void compose_temperature(char* text, std::size_t text_size) {
    float temperature_deg = static_cast<float>(contract::read_sim_var(state.temperature_var)) * temperature_scale;
    if (temperature_deg > temperature_shown_max_deg) {
        temperature_deg = temperature_shown_max_deg;
    }
    if (temperature_deg < temperature_shown_min_deg) {
        temperature_deg = temperature_shown_min_deg;
    }
    std::snprintf(text, text_size, "%3.0fC 12.5", static_cast<double>(temperature_deg));
}

void compose_compensation(char* text, std::size_t text_size) {
    if (state.te_compensation >= te_compensation_first_shown) {
        std::snprintf(text, text_size, "CS  %5.1f", static_cast<double>(state.te_compensation) / 10.0);
    } else {
        std::snprintf(text, text_size, "DUSE");
    }
}

void compose_range(char* text, std::size_t text_size) {
    switch (state.range_index) {
    case range_2_5_mps:
        std::snprintf(text, text_size, "BER   2.5");
        break;
    case range_5_mps:
        std::snprintf(text, text_size, "BER   5.0");
        break;
    case range_10_mps:
        std::snprintf(text, text_size, "BER  10.0");
        break;
    default:  // the range steps keep 1..3; nothing else has a legend
        text[0] = '\0';
        break;
    }
}

}  // namespace

void compose_glider_name(char* text, std::size_t text_size) {
    std::snprintf(text, text_size, "%s", selected_polar().name);
}

void compose_menu_text(char* text, std::size_t text_size) {
    if (text == nullptr || text_size == 0) {
        return;
    }
    switch (state.menu_item) {
    case menu::glider:
        if (state.alt_function != 0) {
            compose_compensation(text, text_size);
        } else {
            compose_glider_name(text, text_size);
        }
        break;
    case menu::bugs:
        std::snprintf(text, text_size, "MPOL %4d", static_cast<int>(-state.bug_percent));
        break;
    case menu::wing_loading:
        std::snprintf(text, text_size, "FBL %2.0f KP", state.wing_loading);
        break;
    case menu::mac_cready:
        if (state.alt_function != 0) {
            std::snprintf(text, text_size, "AN   %4d", static_cast<int>(state.safety_altitude));
        } else {
            std::snprintf(text, text_size, "MC    %3.1f", state.mc_setting);
        }
        break;
    case menu::distance:
        compose_final_glide(text, text_size);
        break;
    case menu::wind:
        if (state.alt_function != 0) {
            char distance[figure_size];
            format_distance(distance);
            std::snprintf(text, text_size, "DIST %s", distance);
        } else {
            compose_wind(text, text_size);
        }
        break;
    case menu::temperature:
        compose_temperature(text, text_size);
        break;
    case menu::damping:
        if (state.stf_active != 0) {
            std::snprintf(text, text_size, "D-SG   %02d", static_cast<int>(state.stf_damping));
        } else {
            std::snprintf(text, text_size, "D-VAR  %02d", static_cast<int>(state.vario_damping));
        }
        break;
    case menu::range:
        compose_range(text, text_size);
        break;
    case menu::auto_switch:
        if (state.flap_mode != 0) {
            std::snprintf(text, text_size, "W-KLAPPE");
        } else {
            std::snprintf(text, text_size, "AUTO  %3d", static_cast<int>(state.auto_switch_speed));
        }
        break;
    default:
        text[0] = '\0';
        break;
    }
}

}  // namespace zendavar
