#pragma once

#include "Support/ScopedEnvironmentVariable.hpp"
#include "XInput.hpp"
#include "XvfbDisplay.hpp"
#include "ZentikProgramFixture.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace zentik::test_support {

// The sandboxed program fixture with an X display of the test's own, for the desktop program: a virtual
// server that `SetUp` starts (the test is skipped where none starts), the environment the program runs in
// there, and the input that drives it. A fixture that starts programs on the display declares them after
// this one's members, so they end before the server does.
class DesktopProgramFixture : public ZentikProgramFixture {
  protected:
    using ZentikProgramFixture::ZentikProgramFixture;

    void SetUp() override {
        const std::optional<std::string> display = xvfb_.start(sandbox_.path() / "xvfb.log");
        if (!display) {
            GTEST_SKIP() << "The editor needs an X display: " << xvfb_.failure();
        }
        display_.emplace("DISPLAY", *display);
        ::mkdir(runtimeFolder_.c_str(), 0700);
    }

    // libxcb hands strndup strings without a terminating zero, which the strict check takes for an overflow.
    static std::string sanitizerOptions() {
        const char* options = std::getenv("ASAN_OPTIONS");
        return (options != nullptr ? std::string(options) + ":" : std::string()) + "strict_string_checks=0";
    }

    XvfbDisplay xvfb_;
    std::filesystem::path runtimeFolder_ = sandbox_.path() / "runtime";
    std::optional<ScopedEnvironmentVariable> display_;
    ScopedEnvironmentVariable platform_{"QT_QPA_PLATFORM", "xcb"};
    ScopedEnvironmentVariable runtime_{"XDG_RUNTIME_DIR", runtimeFolder_.native()};
    ScopedEnvironmentVariable cache_{"XDG_CACHE_HOME", (sandbox_.path() / "cache").native()};
    ScopedEnvironmentVariable sanitizer_{"ASAN_OPTIONS", sanitizerOptions()};
    // The installer finds the tool beside the program, as on a person's machine.
    ScopedEnvironmentVariable noToolOverride_{"ZENTIK_CLI", std::nullopt};
    XInput input_;
};

} // namespace zentik::test_support
