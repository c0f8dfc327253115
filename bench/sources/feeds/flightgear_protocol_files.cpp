// The FlightGear protocol files found and installed; see flightgear_protocol_files.h.
#include "bench/sources/feeds/flightgear_protocol_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "bench/core/atomic_file.h"
#include "bench/core/install_layout.h"

namespace bench::feeds::flightgear {
namespace {

constexpr std::string_view data_subfolder = "flightgear";
constexpr std::string_view protocol_subfolder = "Protocol";

std::string read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    return text.str();
}

}  // namespace

std::filesystem::path fg_root(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    const char* from_environment = std::getenv("FG_ROOT");
    if (from_environment != nullptr && *from_environment != '\0') return from_environment;
    return std::filesystem::path(debian_fg_root);
}

std::vector<std::filesystem::path> installed_protocol_files() {
    std::vector<std::filesystem::path> files;
    for (const std::string_view name : protocol_file_names) {
        files.push_back(find_data_file(std::filesystem::path(data_subfolder) / name));
    }
    return files;
}

std::vector<std::filesystem::path> install_protocol_files(const std::filesystem::path& fg_root) {
    const std::filesystem::path protocol_folder = fg_root / protocol_subfolder;
    std::error_code error;
    if (!std::filesystem::is_directory(protocol_folder, error)) {
        throw std::runtime_error(fg_root.string() + ": not FlightGear's data folder (it has no " +
                                 std::string(protocol_subfolder) + " folder); name it, or set $FG_ROOT");
    }
    std::vector<std::filesystem::path> written;
    for (const std::filesystem::path& source : installed_protocol_files()) {
        const std::filesystem::path target = protocol_folder / source.filename();
        write_file_atomically(target, read_whole(source));
        written.push_back(target);
    }
    return written;
}

}  // namespace bench::feeds::flightgear
