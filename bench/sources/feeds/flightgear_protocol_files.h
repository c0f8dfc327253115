// The panel's two FlightGear protocol files as installed with the panel
// (share/glider-panel/flightgear/), and copying them into the Protocol folder
// of FlightGear's data folder ($FG_ROOT), where FlightGear reads them.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench::feeds::flightgear {

// What FlightGear sends (out) and what it takes back (in).
inline constexpr std::array<std::string_view, 2> protocol_file_names = {"glider-panel-out.xml", "glider-panel-in.xml"};

// How often FlightGear's channels send, a second: plenty at the panel's 18 frames a second.
inline constexpr int channel_rate_per_s = 10;

// FlightGear's generic-channel option for each protocol file, in
// protocol_file_names' order, for the panel on this computer: both channels
// on 127.0.0.1, so that FlightGear's input listens on this computer alone
// (an empty host would open it to every network interface).
std::array<std::string, 2> fgfs_channel_options();

// Debian's flightgear-data keeps FlightGear's data folder here.
inline constexpr std::string_view debian_fg_root = "/usr/share/games/flightgear";

// FlightGear's data folder: `given` when not empty, else $FG_ROOT when set,
// else Debian's.
std::filesystem::path fg_root(const std::filesystem::path& given);

// The installed protocol files (install_layout.h's data folders); throws
// std::runtime_error naming the folders looked in when one is missing.
std::vector<std::filesystem::path> installed_protocol_files();

// Copies the installed protocol files into FG_ROOT/Protocol/, each written
// whole or not at all, and returns the files written. Throws
// std::runtime_error when fg_root is no FlightGear data folder (it has no
// Protocol folder: nothing is created elsewhere) or a file cannot be written.
std::vector<std::filesystem::path> install_protocol_files(const std::filesystem::path& fg_root);

}  // namespace bench::feeds::flightgear
