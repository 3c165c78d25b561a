/*
 * Pins the wording, the case and the equality of CommandError. A table pairs errors made by the
 * factory functions with the case and full text they must carry. Separate tests then vary case and
 * payload one at a time to show that both take part in equality, and catch the error through its
 * base class. A short last test fixes the names the module reports for itself and for two modules
 * it builds on.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/DesignCommandsModule.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(CommandErrorTest, EveryCaseHasItsText) {
    // One expectation per error. The case is stored beside the text because different cases can
    // carry the same payload, and the same case can produce different wording.
    struct Row {
        CommandError error;
        CommandError::Case errorCase;
        std::string text;
    };
    using Case = CommandError::Case;
    // invalidIndex appears with -1, 7 and the smallest 64-bit value, whose magnitude does not fit
    // the signed type, so formatting by negating first would overflow. invalidText takes a node id
    // or a comment id: the case stays the same and the text begins with "Node" or "Comment"
    // accordingly. Detail texts for style, layout and crop bring their own full stop, so the
    // message must not add a second one.
    const std::vector<Row> rows = {
        {CommandError::nodeNotFound(NodeID("a")), Case::nodeNotFound, "Node 'a' does not exist."},
        {CommandError::parentNotFound(NodeID("p")), Case::parentNotFound, "Parent 'p' does not exist."},
        {CommandError::nodeAlreadyExists(NodeID("a")), Case::nodeAlreadyExists, "Node 'a' already exists."},
        {CommandError::invalidNodeType(NodeID("a")), Case::invalidNodeType,
         "Node 'a' cannot be used for this command."},
        {CommandError::invalidParent(NodeID("t")), Case::invalidParent,
         "Node 't' cannot be used as a parent for this command."},
        {CommandError::invalidIndex(-1), Case::invalidIndex,
         "Index '-1' is outside the valid insertion range."},
        {CommandError::invalidIndex(7), Case::invalidIndex,
         "Index '7' is outside the valid insertion range."},
        {CommandError::invalidIndex(std::numeric_limits<std::int64_t>::min()), Case::invalidIndex,
         "Index '-9223372036854775808' is outside the valid insertion range."},
        {CommandError::invalidText(NodeID("a")), Case::invalidText,
         "Node 'a' cannot hold text that is not valid UTF-8."},
        {CommandError::invalidText(CommentID("c")), Case::invalidText,
         "Comment 'c' cannot hold text that is not valid UTF-8."},
        {CommandError::invalidStyle(NodeID("a"), "fontSize must be greater than 0."), Case::invalidStyle,
         "Node 'a' has invalid style. fontSize must be greater than 0."},
        {CommandError::invalidLayout(NodeID("a"), "gap must be greater than or equal to 0."),
         Case::invalidLayout, "Node 'a' has invalid layout. gap must be greater than or equal to 0."},
        {CommandError::invalidImageCrop(NodeID("a"), "scale must be less than or equal to 1000000."),
         Case::invalidImageCrop,
         "Node 'a' has invalid image crop. scale must be less than or equal to 1000000."},
        {CommandError::pageSizeNotPositive(NodeID("p")), Case::pageSizeNotPositive,
         "Page 'p' has non-positive resolved size."},
        {CommandError::staleCommand("Update text"), Case::staleCommand,
         "Command 'Update text' can no longer be applied to the current document."},
        {CommandError::commentNotFound(CommentID("c")), Case::commentNotFound, "Comment 'c' does not exist."},
        {CommandError::commentAlreadyExists(CommentID("c")), Case::commentAlreadyExists,
         "Comment 'c' already exists."},
        {CommandError::emptyCommentBody(CommentID("c")), Case::emptyCommentBody,
         "Comment 'c' must contain text."},
        {CommandError::invalidCommentAnchor(CommentID("c")), Case::invalidCommentAnchor,
         "Comment 'c' has an invalid anchor."},
        {CommandError::commentReplyAlreadyExists(CommentID("c"), "r1"), Case::commentReplyAlreadyExists,
         "Comment 'c' already has reply 'r1'."},
        {CommandError::commentReplyNotFound(CommentID("c"), "r1"), Case::commentReplyNotFound,
         "Comment 'c' does not have reply 'r1'."},
        {CommandError::emptyTransaction(), Case::emptyTransaction,
         "Transaction must contain at least one command."},
        {CommandError::nothingToUndo(), Case::nothingToUndo, "There is no transaction to undo."},
        {CommandError::nothingToRedo(), Case::nothingToRedo, "There is no transaction to redo."},
        // Payloads go in as they are: no escaping, no trimming, no normalisation.
        {CommandError::nodeNotFound(NodeID(" it's\n")), Case::nodeNotFound, "Node ' it's\n' does not exist."},
        {CommandError::commentNotFound(CommentID("e\xCC\x81")), Case::commentNotFound,
         "Comment 'e\xCC\x81' does not exist."},
    };
    for (const Row& row : rows) {
        // The right side is a std::string, so contents are compared and not pointers. The
        // comparison goes byte by byte: an e followed by a combining accent must come out in that
        // form, although the equality of ids treats it like the single accented letter.
        EXPECT_EQ(row.error.what(), row.text);
        EXPECT_EQ(row.error.errorCase(), row.errorCase) << row.text;
    }
}

TEST(CommandErrorTest, EqualByCaseAndPayload) {
    EXPECT_EQ(CommandError::nodeNotFound(NodeID("a")), CommandError::nodeNotFound(NodeID("a")));
    EXPECT_NE(CommandError::nodeNotFound(NodeID("a")), CommandError::nodeNotFound(NodeID("b")));
    // Same payload, other case.
    EXPECT_NE(CommandError::nodeNotFound(NodeID("a")), CommandError::invalidNodeType(NodeID("a")));
    // The same rule for errors that carry a comment id: equal payloads do not make different cases
    // equal.
    EXPECT_NE(CommandError::commentNotFound(CommentID("a")), CommandError::emptyCommentBody(CommentID("a")));
    EXPECT_NE(CommandError::invalidIndex(1), CommandError::invalidIndex(-1));
    // A payload of two parts is varied one part at a time: first the reply id with the comment
    // kept, then the comment with the reply id kept. Leaving either part out of the comparison
    // would fail one of the two checks.
    EXPECT_NE(CommandError::commentReplyNotFound(CommentID("c"), "r1"),
              CommandError::commentReplyNotFound(CommentID("c"), "r2"));
    EXPECT_NE(CommandError::commentReplyNotFound(CommentID("c"), "r1"),
              CommandError::commentReplyNotFound(CommentID("d"), "r1"));
    // Without a payload the case alone decides, so two separately made errors of the same case are
    // equal.
    EXPECT_EQ(CommandError::nothingToUndo(), CommandError::nothingToUndo());
    EXPECT_NE(CommandError::nothingToUndo(), CommandError::nothingToRedo());
    // Ids compare by canonical equivalence, as everywhere else.
    EXPECT_EQ(CommandError::nodeNotFound(NodeID("\xC3\xA9")),
              CommandError::nodeNotFound(NodeID("e\xCC\x81")));
}

TEST(CommandErrorTest, IsAZentikError) {
    try {
        // Thrown as the concrete type and caught by reference to the base. If CommandError no
        // longer derived from Error, the handler would not match and the exception would leave the
        // test.
        throw CommandError::staleCommand("Rename node");
    } catch (const Error& error) {
        // The base reference must still deliver the complete text, including the command label.
        EXPECT_STREQ(error.what(), "Command 'Rename node' can no longer be applied to the current document.");
    }
}

TEST(DesignCommandsModuleTest, NamesItselfAndTheModulesBelow) {
    // The names are written out here, also those of the other two modules, so changing one of
    // these constants means changing this test with it.
    EXPECT_EQ(DesignCommandsModule::name, "DesignCommands");
    EXPECT_EQ(DesignCommandsModule::documentModuleName, "DesignDocument");
    EXPECT_EQ(DesignCommandsModule::validationModuleName, "DesignValidation");
}

} // namespace
} // namespace zentik
