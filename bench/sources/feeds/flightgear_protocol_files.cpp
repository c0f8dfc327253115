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
#include "bench/sources/feeds/flightgear_protocol.h"

namespace bench::feeds::flightgear {
namespace {

constexpr std::string_view data_subfolder = "flightgear";
constexpr std::string_view protocol_subfolder = "Protocol";
constexpr std::string_view loopback_host = "127.0.0.1";

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened throws
// with its name; an empty one gives an empty string, since inserting nothing marks the output
// stream as failed, not the input.
std::string read_whole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) throw std::runtime_error(file.string() + ": cannot read");
    return text.str();
}

}  // namespace

std::array<std::string, 2> fgfs_channel_options() {
    const auto channel = [](std::string_view direction, std::uint16_t port, std::string_view file_name) {
        const std::string_view protocol = file_name.substr(0, file_name.rfind(".xml"));
        return "--generic=socket," + std::string(direction) + "," + std::to_string(channel_rate_per_s) + "," +
               std::string(loopback_host) + "," + std::to_string(port) + ",udp," + std::string(protocol);
    };
    return {channel("out", default_output_port, protocol_file_names[0]), channel("in", default_input_port, protocol_file_names[1])};
}

// A folder given by the caller wins, then the environment, then the default. An empty FG_ROOT
// counts as unset. The folder is not checked here; install_protocol_files does that.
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

// The parameter hides the function of the same name, so the caller passes a folder already
// resolved.
std::vector<std::filesystem::path> install_protocol_files(const std::filesystem::path& fg_root) {
    const std::filesystem::path protocol_folder = fg_root / protocol_subfolder;
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a missing or unreadable folder
    // gets the message below too.
    if (!std::filesystem::is_directory(protocol_folder, error)) {
        throw std::runtime_error(fg_root.string() + ": not FlightGear's data folder (it has no " +
                                 std::string(protocol_subfolder) + " folder); name it, or set $FG_ROOT");
    }
    std::vector<std::filesystem::path> written;
    for (const std::filesystem::path& source : installed_protocol_files()) {
        const std::filesystem::path target = protocol_folder / source.filename();
        // Files are written one by one with no undo: if the second fails, the exception leaves the
        // first in place.
        write_file_atomically(target, read_whole(source));
        written.push_back(target);
    }
    return written;
}

}  // namespace bench::feeds::flightgear
