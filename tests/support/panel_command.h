// Running the bench as a user runs it, `panel COMMAND ARGS`, from a test:
// the binary of this build (PANEL_TEST_BINARY, set by the build), its
// standard output and error together, and its exit code.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace test_support {

inline std::string panel_binary() { return PANEL_TEST_BINARY; }

struct Finished {
    int exit_code;
    std::string output;   // standard output and error together
};

// Starts `panel COMMAND_AND_ARGS` now (shell words, after `environment`
// such as "SDL_AUDIODRIVER=dummy"); finish() waits for it.
class PanelRun {
public:
    explicit PanelRun(const std::string& command_and_args, const std::string& environment = {})
        : pipe_(::popen((environment + " " + panel_binary() + " " + command_and_args + " 2>&1").c_str(), "r")) {
        EXPECT_NE(pipe_, nullptr);
    }
    ~PanelRun() {
        if (pipe_ != nullptr) ::pclose(pipe_);
    }
    PanelRun(const PanelRun&) = delete;
    PanelRun& operator=(const PanelRun&) = delete;

    Finished finish() {
        std::string output;
        std::array<char, 512> chunk{};
        while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe_)) output.append(chunk.data(), got);
        const int status = ::pclose(std::exchange(pipe_, nullptr));
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

private:
    FILE* pipe_;
};

}  // namespace test_support
