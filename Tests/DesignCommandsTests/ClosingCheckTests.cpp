#include "CommandTesting.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DesignCommands/NodeCommands.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// The fixture with page-1 listing a child that does not exist: every command's own checks still pass.
DesignDocument brokenFixture() {
    DesignDocument document = commandFixture();
    document.nodesById.update(NodeID("page-1"),
                              [](DesignNode& page) { page.children.push_back(NodeID("ghost")); });
    return document;
}

// A document broken for its own reasons makes every edit fail in apply with the document's error. The edit
// stays in the document apply was given, except where the document operation takes it out again; the bus
// keeps its own document either way.
TEST(ClosingCheckTest, BrokenDocumentFailsEveryApply) {
    const DesignDocument broken = brokenFixture();
    const std::optional<AnyError> brokenError = caught([&] { broken.validateTreeIntegrity(); });
    ASSERT_TRUE(brokenError && std::holds_alternative<DesignDocumentError>(*brokenError))
        << describe(brokenError);

    const EditCheck editKept = [](const DesignDocument& before, const DesignDocument& left) {
        EXPECT_FALSE(left == before) << "the edit stays";
    };
    const EditCheck editTakenBack = [](const DesignDocument& before, const DesignDocument& left) {
        EXPECT_TRUE(sameDocument(left, before));
    };
    struct Row {
        AnyEditorCommand command;
        bool takesEditBack = false;
    };
    const NodeID text("text-1");
    const NodeID image("image-1");
    const CommentID comment("c-text");
    const std::vector<Row> rows{
        {CreateNodeCommand(test_support::makeNode("new", NodeType::rect), NodeID("frame-1")), true},
        {DeleteNodeCommand(NodeID("page-2"))},
        {UpdateTextCommand(text, "New")},
        {RenameNodeCommand(text, "Title")},
        {SetNodeHiddenCommand(text, true)},
        {SetNodeLockedCommand(text, true)},
        {UpdateStyleCommand(text, StyleProperties::withColors(ColorValue("#111111")))},
        {UpdatePaintCommand(text, Paint(ColorValue("#222222")))},
        {UpdateStrokeCommand(text, std::nullopt, 4)},
        {UpdateEffectsCommand(text, {StyleEffect{}})},
        {ImportImageAssetCommand(
            ImageAsset{AssetID("asset-3"), CanonicalText("New"),
                       AssetSource::remoteURL(CanonicalText("https://example.com/p.png"))})},
        {ReplaceImageAssetCommand(image, AssetID("asset-2"))},
        {UpdateImageContentModeCommand(image, ImageContentMode::stretch)},
        {UpdateImageCropCommand(image, {1, 1, 2})},
        {CreateCommentCommand(DesignComment{CommentID("c-new"), "Hi", CommentAnchor::point({})}), true},
        {ResolveCommentCommand(comment, "2026-01-01")},
        {SetCommentStatusCommand(comment, CommentStatus::addressed)},
        {UpdateCommentBodyCommand(comment, "Other")},
        {AddCommentReplyCommand(comment, CommentReply{CanonicalText("r3"), "Yes"})},
        {DeleteCommentReplyCommand(comment, "r1")},
    };
    for (const Row& row : rows) {
        runCase({.name = row.command.label(),
                 .before = broken,
                 .command = row.command,
                 .label = row.command.label(),
                 .error = brokenError,
                 .failsOnlyInApply = true,
                 .leftOver = row.takesEditBack ? editTakenBack : editKept});
    }
}

} // namespace
} // namespace zentik
