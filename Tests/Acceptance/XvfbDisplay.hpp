#pragma once

#include "BackgroundProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace zentik::test_support {

// An X server of the test's own on a free display, with the screen scripts/screenshot uses. Xvfb picks the
// display itself and writes its number to the descriptor it is given (-displayfd), so that parallel tests
// never race for one. It does not reset when its last client leaves: a program started again at once would
// find the server resetting and fail to connect.
class XvfbDisplay {
  public:
    // Starts the server; the display name (":3") on success, else nothing and `failure()` says why.
    std::optional<std::string> start(const std::filesystem::path& logPath,
                                     std::chrono::milliseconds patience = std::chrono::seconds(15)) {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            failure_ = "no pipe for Xvfb's display number";
            return std::nullopt;
        }
        const bool started = server_.start("Xvfb",
                                           {"-displayfd", std::to_string(ends[1]), "-screen", "0",
                                            "1600x1000x24", "-nolisten", "tcp", "-noreset"},
                                           logPath, ends[1]);
        ::close(ends[1]);
        std::optional<std::string> display;
        if (!started) {
            failure_ = "Xvfb could not be started (is the xvfb package installed?)";
        } else if (const std::optional<std::string> number = readLine(ends[0], patience)) {
            display = ":" + *number;
        } else {
            failure_ = "Xvfb started but named no display; its log is " + logPath.native();
            server_.end();
        }
        ::close(ends[0]);
        return display;
    }

    const std::string& failure() const { return failure_; }

  private:
    static std::optional<std::string> readLine(int descriptor, std::chrono::milliseconds patience) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd readable{descriptor, POLLIN, 0};
            if (::poll(&readable, 1, 100) <= 0) {
                continue;
            }
            char byte = 0;
            if (::read(descriptor, &byte, 1) != 1) {
                break; // the server ended without a number
            }
            if (byte == '\n') {
                return line.empty() ? std::nullopt : std::optional<std::string>(line);
            }
            line.push_back(byte);
        }
        return std::nullopt;
    }

    BackgroundProcess server_;
    std::string failure_;
};

} // namespace zentik::test_support
