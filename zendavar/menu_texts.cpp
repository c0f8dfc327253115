// The menu texts of the first line, label and value per item. Labels carry
// their blanks exactly; every text is formatted with the buffer's size, so a
// text never runs past the host's buffer whatever the value.
#include "zendavar/menu_texts.h"

#include <cstdio>

#include "contract/fixed_text.h"
#include "contract/sim_vars.h"
#include "contract/units.h"
#include "zendavar/instrument.h"
#include "zendavar/polars.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

using contract::fixed_text;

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

contract::FixedText format_distance() {
    const double shown_km = state.glide_distance > distance_shown_max_km ? distance_shown_max_km : state.glide_distance;
    return fixed_text(shown_km, 4, shown_km > distance_tenths_up_to_km ? 0 : 1);
}

// The distance item: the distance alone, or in final glide the required altitude in
// front of it, its width chosen by the distance so the line stays full.
void compose_final_glide(char* text, std::size_t text_size) {
    const contract::FixedText distance = format_distance();
    if (state.final_glide_active == 0) {
        std::snprintf(text, text_size, "DIST %s", distance.chars);
    } else if (state.glide_distance < altitude_wide_from_km) {
        const std::int32_t altitude_m =
            state.required_altitude > altitude_four_places_max_m ? altitude_four_places_max_m : state.required_altitude;
        std::snprintf(text, text_size, "%4d %s", static_cast<int>(altitude_m), distance.chars);
    } else {
        const std::int32_t altitude_m =
            state.required_altitude > altitude_five_places_max_m ? altitude_five_places_max_m : state.required_altitude;
        std::snprintf(text, text_size, "%5d%s", static_cast<int>(altitude_m), distance.chars);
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
    contract::FixedText figure = fixed_text(static_cast<double>(wind_kmh), wind_places, tenths ? 1 : 0);
    if (wind_kmh > 0.0f && figure.length == wind_places) {
        int first = 0;
        while (figure.chars[first] == ' ') {
            ++first;
        }
        if (first > 0) {
            figure.chars[first - 1] = '+';
        }
    }
    std::snprintf(text, text_size, "WIND%s", figure.chars);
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
    std::snprintf(text, text_size, "%sC 12.5", fixed_text(static_cast<double>(temperature_deg), 3, 0).chars);
}

void compose_compensation(char* text, std::size_t text_size) {
    if (state.te_compensation >= te_compensation_first_shown) {
        const double compensation = static_cast<double>(state.te_compensation) / 10.0;
        std::snprintf(text, text_size, "CS  %s", fixed_text(compensation, 5, 1).chars);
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
        std::snprintf(text, text_size, "FBL %s KP", fixed_text(state.wing_loading, 2, 0).chars);
        break;
    case menu::mac_cready:
        if (state.alt_function != 0) {
            std::snprintf(text, text_size, "AN   %4d", static_cast<int>(state.safety_altitude));
        } else {
            std::snprintf(text, text_size, "MC    %s", fixed_text(state.mc_setting, 3, 1).chars);
        }
        break;
    case menu::distance:
        compose_final_glide(text, text_size);
        break;
    case menu::wind:
        if (state.alt_function != 0) {
            std::snprintf(text, text_size, "DIST %s", format_distance().chars);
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
