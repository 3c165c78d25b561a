/*
 * Pins the exact message of each error the factories of AIPatchError build here, and what makes
 * two such errors equal. The first test goes through a table of errors and texts, the second
 * compares pairs that differ in one respect at a time. A changed wording therefore has to be
 * changed in the table as well.
 */
#include "DesignAI/AIPatchError.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(AIPatchError, EveryCaseHasItsFixedText) {
    // The two operationFailed rows differ in form: with a node the text has "for 'hero'", while
    // std::nullopt drops that part altogether. The operation number is printed as given, so 0
    // appears as 0 and is not counted up to 1.
    const std::vector<std::pair<AIPatchError, std::string>> rows{
        {AIPatchError::invalidJSON("Missing key 'summary'"),
         "AI patch could not be decoded: Missing key 'summary'"},
        {AIPatchError::targetNotFound("hero"), "AI patch references missing target 'hero'."},
        {AIPatchError::commentNotFound(CommentID("c-9")), "AI patch references missing comment 'c-9'."},
        {AIPatchError::invalidStyle("hero", "opacity must be between 0 and 1."),
         "AI patch has invalid style for 'hero': opacity must be between 0 and 1."},
        {AIPatchError::invalidLayout("hero", "gap must be greater than or equal to 0."),
         "AI patch has invalid layout for 'hero': gap must be greater than or equal to 0."},
        {AIPatchError::invalidPayload("createSlidePage", "width must be greater than 0."),
         "AI patch has invalid payload for 'createSlidePage': width must be greater than 0."},
        {AIPatchError::operationFailed(3, "moveNode", NodeID("hero"), "Node 'hero' does not exist."),
         "AI patch operation 3 'moveNode' failed for 'hero': Node 'hero' does not exist."},
        {AIPatchError::operationFailed(0, "createSlidePage", std::nullopt, "boom"),
         "AI patch operation 0 'createSlidePage' failed: boom"},
        {AIPatchError::emptyPatch(), "AI patch must contain at least one operation."},
    };
    for (const auto& [error, text] : rows) {
        EXPECT_EQ(std::string(error.what()), text);
    }
}

TEST(AIPatchError, EqualityComparesCaseAndPayload) {
    EXPECT_EQ(AIPatchError::invalidLayout("a", "m"), AIPatchError::invalidLayout("a", "m"));
    // The same payload under another case is another error.
    EXPECT_NE(AIPatchError::invalidLayout("a", "m"), AIPatchError::invalidStyle("a", "m"));
    EXPECT_NE(AIPatchError::invalidLayout("a", "m"), AIPatchError::invalidLayout("b", "m"));
    // A missing target must differ from a present one, even when number, operation name and reason
    // agree.
    EXPECT_NE(AIPatchError::operationFailed(1, "x", std::nullopt, "r"),
              AIPatchError::operationFailed(1, "x", NodeID("t"), "r"));
}

} // namespace
} // namespace zentik
