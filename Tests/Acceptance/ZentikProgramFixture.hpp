#pragma once

#include "ProgramRun.hpp"
#include "Support/GitSandbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// A sandbox with git cut off from the machine, and the built program run in a folder of it. The program's
// path comes from the test source, which alone is compiled with it.
class ZentikProgramFixture : public ::testing::Test {
  protected:
    explicit ZentikProgramFixture(std::string program) : program_(std::move(program)) {}

    ProgramOutcome zentik(const std::vector<std::string>& arguments,
                          const std::filesystem::path& folder) const {
        return runProgram(program_, arguments, folder, scratch_);
    }

    std::string program_;
    test_support::GitSandbox sandbox_;
    std::filesystem::path scratch_ = sandbox_.makeFolder("scratch");
};

} // namespace zentik::test_support
