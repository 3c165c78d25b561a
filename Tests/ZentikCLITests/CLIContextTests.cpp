/*
 * Checks how a typed path becomes an absolute one: it is joined to the context's folder unless
 * already absolute, then cleaned of dots and doubled slashes, and it fails if a folder is needed
 * but not known.
 */
#include "ZentikCLI/CLIContext.hpp"

#include "ZentikCLI/CLIError.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

TEST(CLIContextTest, ResolvedPathIsAbsoluteAgainstTheContextFolderAndStandardized) {
    std::ostringstream output;
    const CLIContext context{"/home/someone/designs", output};
    struct Row {
        std::string typed;
        std::string resolved;
    };
    // An empty path gives the folder itself, and five steps up from a folder three levels deep
    // stop at the root.
    const std::vector<Row> rows = {
        {"poster.zentik", "/home/someone/designs/poster.zentik"},
        {"./a/../b/./c.zentik", "/home/someone/designs/b/c.zentik"},
        {"sub/", "/home/someone/designs/sub"},
        {"", "/home/someone/designs"},
        {"../../../../..", "/"},
        {"/elsewhere//x/../y/", "/elsewhere/y"},
    };
    for (const Row& row : rows) {
        // The native strings are compared because path equality would not notice a doubled slash.
        EXPECT_EQ(context.resolvedPath(row.typed).native(), row.resolved) << row.typed;
    }
}

TEST(CLIContextTest, RelativePathWithoutAKnownFolderFailsInsteadOfGuessing) {
    std::ostringstream output;
    const CLIContext context{"", output};
    // An absolute path needs no folder, so it resolves even here.
    EXPECT_EQ(context.resolvedPath("/a/./b").native(), "/a/b");
    try {
        (void)context.resolvedPath("poster.zentik");
        FAIL() << "a relative path was resolved without a current folder";
    } catch (const CLIError& failure) {
        EXPECT_EQ(failure.exitCode(), 1);
        EXPECT_EQ(failure.message(), "zentik: The current folder cannot be read, so the relative path "
                                     "'poster.zentik' cannot be resolved.");
    }
}

} // namespace
} // namespace zentik::cli
