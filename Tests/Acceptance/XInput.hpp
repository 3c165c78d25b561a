#pragma once

#include "Platform/ProcessRunner.hpp"
#include "Support/GitSandbox.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zentik::test_support {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Polls the condition every 50 ms until it holds or the time is up; whether it held.
template <class Condition> bool waitUntil(Condition condition, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Real X input and window queries through xdotool, on the display of the environment. Without a window
// manager there is no activation and no decoration: a window gets the keyboard by input focus or a click.
class XInput {
  public:
    // The visible windows of the process, or of the class or name given, in stacking order.
    std::vector<std::string> windowsOfProcess(int pid) const {
        return lines(run({"search", "--onlyvisible", "--pid", std::to_string(pid)}, false));
    }
    std::vector<std::string> windowsNamed(const std::string& name) const {
        return lines(run({"search", "--onlyvisible", "--name", name}, false));
    }

    std::vector<std::string> windowsOfClass(const std::string& windowClass) const {
        return lines(run({"search", "--class", windowClass}, false));
    }

    std::string name(const std::string& window) const {
        std::string text = run({"getwindowname", window}, false);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text;
    }

    // An empty rectangle for a window that has gone in the meantime (a dialog that closed).
    ScreenRect geometry(const std::string& window) const {
        ScreenRect rect;
        std::istringstream shell(run({"getwindowgeometry", "--shell", window}, false));
        for (std::string line; std::getline(shell, line);) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) {
                continue;
            }
            const std::string name = line.substr(0, equals);
            const int value = std::stoi(line.substr(equals + 1));
            if (name == "X") {
                rect.x = value;
            } else if (name == "Y") {
                rect.y = value;
            } else if (name == "WIDTH") {
                rect.width = value;
            } else if (name == "HEIGHT") {
                rect.height = value;
            }
        }
        return rect;
    }

    // Raises the window and gives it the focus, through the window manager.
    void activate(const std::string& window) const { run({"windowactivate", "--sync", window}); }
    void focus(const std::string& window) const { run({"windowfocus", "--sync", window}); }
    // Puts the window above the others, which needs no window manager.
    void raise(const std::string& window) const { run({"windowraise", window}); }
    // Without --sync, which waits for a motion that never comes when the pointer is there already; each run
    // of xdotool ends only when the server has its requests, so the next input follows this one.
    void move(int x, int y) const { run({"mousemove", std::to_string(x), std::to_string(y)}); }
    void click(int x, int y) const {
        move(x, y);
        run({"click", "1"});
    }
    void rightClick(int x, int y) const {
        move(x, y);
        run({"click", "3"});
    }
    // Two clicks as close together as a person's double click.
    void doubleClick(int x, int y) const {
        move(x, y);
        run({"click", "--repeat", "2", "--delay", "80", "1"});
    }
    // The window that has the window manager's focus, as xdotool names windows.
    std::string activeWindow() const {
        std::string window = run({"getactivewindow"}, false);
        if (!window.empty() && window.back() == '\n') {
            window.pop_back();
        }
        return window;
    }
    // Wheel notches over the point: up for a positive count, down for a negative one.
    void wheel(int x, int y, int notches) const {
        move(x, y);
        run({"click", "--repeat", std::to_string(notches < 0 ? -notches : notches), "--delay", "40",
             notches < 0 ? "5" : "4"});
    }
    void press(int x, int y) const {
        move(x, y);
        run({"mousedown", "1"});
    }
    void release() const { run({"mouseup", "1"}); }
    // Presses from one point to the other in small steps, as a hand moves, and releases there.
    void drag(int fromX, int fromY, int toX, int toY) const {
        constexpr int steps = 16;
        press(fromX, fromY);
        for (int step = 1; step <= steps; ++step) {
            run({"mousemove", std::to_string(fromX + (toX - fromX) * step / steps),
                 std::to_string(fromY + (toY - fromY) * step / steps)});
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        release();
    }
    // Keys in xdotool's names: "ctrl+shift+p", "Escape", "Return".
    void key(const std::vector<std::string>& keys) const {
        std::vector<std::string> arguments{"key", "--delay", "60"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        run(arguments);
    }
    void type(const std::string& text) const { run({"type", "--delay", "20", text}); }

  private:
    std::string run(const std::vector<std::string>& arguments, bool mustSucceed = true) const {
        ProcessRequest request;
        request.program = "/usr/bin/env";
        request.arguments = {"xdotool"};
        request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
        const ProcessResult result = runProcess(request);
        if (mustSucceed) {
            std::string command = "xdotool";
            for (const std::string& argument : arguments) {
                command += " " + argument;
            }
            EXPECT_EQ(result.status, 0) << command << " failed: " << textOf(result.standardError);
        }
        return textOf(result.standardOutput);
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> found;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            if (!line.empty()) {
                found.push_back(line);
            }
        }
        return found;
    }
};

} // namespace zentik::test_support
