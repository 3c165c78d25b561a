/*
 * Checks that requireFileName judges an output path by the text as typed, while the refusal it
 * throws quotes the second argument, here always "/w/x".
 */
#include "DuzaziDurOred/Workspace/OutputFileError.hpp"
#include "ZentikCLI/OutputFiles.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zentik::cli {
namespace {

TEST(RequireFileNameTest, AFinalSlashDotOrDotDotMeansAFolder) {
    for (const std::string typed : {"renders/", "renders/.", "renders/..", ".", "/"}) {
        try {
            requireFileName(typed, "/w/x");
            ADD_FAILURE() << "accepted " << typed;
        } catch (const OutputFileError& refusal) {
            EXPECT_EQ(refusal.message(), "Output path names a folder, not a file: /w/x. Nothing was written.")
                << typed;
        }
    }
    // Dots that are part of a longer name mark no folder, so ".png" and "..x" pass.
    for (const std::string typed : {"renders", "renders/x.png", ".png", "..x"}) {
        EXPECT_NO_THROW(requireFileName(typed, "/w/x")) << typed;
    }
}

} // namespace
} // namespace zentik::cli
