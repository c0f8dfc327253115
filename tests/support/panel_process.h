// `panel COMMAND ARGS` started from a test as a process of its own, which the
// test can signal (Ctrl-C, SIGTERM) while it runs: its standard output and
// error go together into a file, read when it has ended.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/panel_command.h"

extern char** environ;

namespace test_support {

class PanelProcess {
public:
    // `args` after the command name; `environment`: extra NAME=VALUE entries.
    PanelProcess(const std::vector<std::string>& args, const std::filesystem::path& output_file,
                 const std::vector<std::string>& environment = {})
        : output_file_(output_file) {
        std::vector<std::string> argv_text{panel_binary()};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<std::string> env_text = environment;
        for (char** entry = environ; *entry != nullptr; ++entry) env_text.emplace_back(*entry);
        std::vector<char*> argv, envp;
        for (std::string& word : argv_text) argv.push_back(word.data());
        argv.push_back(nullptr);
        for (std::string& entry : env_text) envp.push_back(entry.data());
        envp.push_back(nullptr);
        const int output = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(output, 0) << output_file;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
        // As a shell starts a command: Ctrl-C, SIGTERM, SIGHUP and SIGPIPE at their defaults, whatever the test runner set.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGHUP);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(output);
        EXPECT_GT(pid_, 0) << "cannot start " << argv_text[0];
    }
    ~PanelProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    void signal(int number) {
        if (pid_ > 0 && !reaped_) ::kill(pid_, number);
    }

    // Whether it still runs (not yet ended).
    bool running() {
        if (pid_ <= 0 || reaped_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            reaped_ = true;
            exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        return true;
    }

    // Its exit code (128 and the signal's number if a signal ended it), or
    // -1 when it has not ended within `limit` (it is then killed).
    int wait(std::chrono::milliseconds limit) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (running() && std::chrono::steady_clock::now() < give_up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            reaped_ = true;
            return -1;
        }
        return exit_code_;
    }

    // What it printed so far.
    std::string output() const {
        std::ifstream in(output_file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path output_file_;
    pid_t pid_ = -1;
    bool reaped_ = false;
    int exit_code_ = -1;
};

// Waits up to `limit` for `ready` to hold; whether it did.
template <typename Condition>
bool wait_until(Condition ready, std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace test_support
