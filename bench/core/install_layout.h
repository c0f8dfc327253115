// Where the panel finds the files it was installed with: the gauge modules and
// its data (the FlightGear protocol files), always relative to its own binary,
// so that an installed panel, a build folder and a copied tree all work. No
// path of the machine it was built on is part of the program.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The environment variable that names a folder of modules to look in first.
inline constexpr const char* module_dir_variable = "PANEL_MODULE_DIR";

// The folders a bare module name is looked up in, first match wins:
// $PANEL_MODULE_DIR when it is set, the installed modules beside the binary
// (bin/../lib/<triplet>/glider-panel), and modules/ beside the binary (a
// build folder, the Windows bench).
std::vector<std::filesystem::path> module_folders();

// The folders of the panel's data, first match wins: the installed
// share/glider-panel beside the binary, and data/ beside it in a build folder.
std::vector<std::filesystem::path> data_folders();

// The data file `relative` (such as "flightgear/glider-panel-out.xml") in the
// first data folder that holds it; throws std::runtime_error naming the
// folders looked in when none does.
std::filesystem::path find_data_file(const std::filesystem::path& relative);

// What `panel --version` tells beside the version: the folders of modules in
// the order they are looked in; of those beside the binary only the ones
// there, unless none is.
std::string module_folders_text();

}  // namespace bench
