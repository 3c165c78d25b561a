/*
 * Checks the commands that import an image asset, switch the asset of an image node, and set its
 * content mode and crop. As with the other document commands, table rows over a shared fixture
 * state the edit and its inverse, or the error. The inverse table then looks at which old value
 * each inverse carries, and what it falls back to when there is none. A final test shows that a
 * new asset can be imported and used within one transaction, and that using it too early leaves
 * the document alone.
 */
#include "CommandTesting.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/ImageCommands.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;

// Everything except the id is fixed, so two calls with the same id give equal assets, and the
// import row can compare the stored asset with a freshly built one.
ImageAsset assetNamed(const char* id) {
    ImageAsset asset{AssetID(id), CanonicalText("Photo"), AssetSource::embeddedData({1, 2, 3}),
                     CanonicalText("image/png"), Size{2, 1}};
    // Gives the asset some metadata, so an import that lost it would fail the equality check.
    asset.metadata.insertOrAssign(CanonicalText("credit"), CanonicalText("Studio"));
    return asset;
}

// Runs `check` on the edited image-1, then puts the old node back and expects the rest to equal
// `before`. An edit that also altered rect-1 or an asset would be caught by the second step. The
// node must still exist after the edit.
EditCheck onlyImage1Becomes(std::function<void(const DesignNode&)> check) {
    return [check](const DesignDocument& before, const DesignDocument& after) {
        check(nodeIn(after, "image-1"));
        DesignDocument restored = after;
        restored.nodesById.insertOrAssign(NodeID("image-1"), nodeIn(before, "image-1"));
        EXPECT_TRUE(sameDocument(restored, before)) << "only image-1 may change";
    };
}

// Each command checks the node before anything else: with both node and asset unknown, the error
// names the node. A missing node and a node of another type give the same error.
TEST(ImageCommandsTest, Table) {
    const DesignDocument fixture = commandFixture();
    // A copy equal to the stored asset, for the row showing that importing a taken id is refused
    // even when nothing would change.
    ImageAsset storedCopy = *fixture.assets.find(AssetID("asset-1"));
    // The third value is the scale. A small scale with far-off offsets shows that valid values are
    // neither clamped nor rounded: exactly -500, 1e6 and 0.01 must be stored.
    const ImageTransform tiny{-500, 1e6, 0.01};
    // Comparisons with NaN are false, so a plain `scale <= 0` test would let it pass; the NaN row
    // makes sure that it is refused like 0 and -1.
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

    // Asset ids are reported through the node errors: importing a taken asset-1 gives "Node
    // 'asset-1' cannot be used for this command.", and an unknown asset-9 gives "Node 'asset-9'
    // does not exist." A crop scale has two kinds of refusal: 0, -1 and NaN give the general node
    // error, while 1e300 exceeds the limit of 1000000 and gives a crop error with its reason.
    const std::vector<CommandCase> rows{
        {.name = "import a new asset",
         .before = fixture,
         .command = ImportImageAssetCommand(assetNamed("asset-3")),
         .label = "Import image asset",
         .edit =
             [](const DesignDocument& before, const DesignDocument& after) {
                 EXPECT_EQ(after.assets.size(), before.assets.size() + 1);
                 EXPECT_EQ(*after.assets.find(AssetID("asset-3")), assetNamed("asset-3"));
                 // Importing only adds to the assets; no node starts to use the new one by itself.
                 EXPECT_EQ(after.nodesById, before.nodesById);
             },
         .inverseKind = typeid(ReplaceDocumentCommand),
         .inverseLabel = "Remove image asset"},
        {.name = "replace the asset",
         .before = fixture,
         .command = ReplaceImageAssetCommand(NodeID("image-1"), AssetID("asset-2")),
         .label = "Replace image asset",
         .edit = onlyImage1Becomes(
             [](const DesignNode& node) { EXPECT_EQ(node.authored.imageAssetId, AssetID("asset-2")); }),
         .inverseKind = typeid(ReplaceImageAssetCommand),
         .inverseLabel = "Replace image asset"},
        {.name = "replace with the asset it already shows",
         .before = fixture,
         .command = ReplaceImageAssetCommand(NodeID("image-1"), AssetID("asset-1")),
         .label = "Replace image asset",
         .edit = [](const DesignDocument& before,
                    const DesignDocument& after) { EXPECT_TRUE(sameDocument(after, before)); },
         .inverseKind = typeid(ReplaceImageAssetCommand),
         .inverseLabel = "Replace image asset"},
        {.name = "content mode on an image without one",
         .before = fixture,
         .command = UpdateImageContentModeCommand(NodeID("image-1"), ImageContentMode::fill),
         .label = "Update image content mode",
         .edit = onlyImage1Becomes([](const DesignNode& node) {
             EXPECT_EQ(node.authored.imageContentMode, ImageContentMode::fill);
         }),
         .inverseKind = typeid(UpdateImageContentModeCommand),
         .inverseLabel = "Update image content mode",
         // The inverse sets fit where there was no mode at all.
         .inverseRestores = false},
        {.name = "crop values are stored as they are",
         .before = fixture,
         .command = UpdateImageCropCommand(NodeID("image-1"), tiny),
         .label = "Update image crop",
         .edit = onlyImage1Becomes(
             [tiny](const DesignNode& node) { EXPECT_EQ(node.authored.imageTransform, tiny); }),
         .inverseKind = typeid(UpdateImageCropCommand),
         .inverseLabel = "Update image crop"},
        refused("import a taken id, even for an equal asset", ImportImageAssetCommand(storedCopy),
                CommandError::invalidNodeType(NodeID("asset-1")),
                "Node 'asset-1' cannot be used for this command."),
        refused("import a taken id with another asset", ImportImageAssetCommand(assetNamed("asset-2")),
                CommandError::invalidNodeType(NodeID("asset-2"))),
        refused("replace on a missing node", ReplaceImageAssetCommand(NodeID("ghost"), AssetID("asset-2")),
                CommandError::invalidNodeType(NodeID("ghost")),
                "Node 'ghost' cannot be used for this command."),
        refused("replace on a rect", ReplaceImageAssetCommand(NodeID("rect-1"), AssetID("asset-2")),
                CommandError::invalidNodeType(NodeID("rect-1"))),
        refused("replace on a page", ReplaceImageAssetCommand(NodeID("page-1"), AssetID("asset-2")),
                CommandError::invalidNodeType(NodeID("page-1"))),
        refused("replace with an unknown asset",
                ReplaceImageAssetCommand(NodeID("image-1"), AssetID("asset-9")),
                CommandError::nodeNotFound(NodeID("asset-9")), "Node 'asset-9' does not exist."),
        refused("the node is checked before the asset",
                ReplaceImageAssetCommand(NodeID("ghost"), AssetID("asset-9")),
                CommandError::invalidNodeType(NodeID("ghost"))),
        refused("content mode on a text",
                UpdateImageContentModeCommand(NodeID("text-1"), ImageContentMode::fill),
                CommandError::invalidNodeType(NodeID("text-1"))),
        refused("content mode on a missing node",
                UpdateImageContentModeCommand(NodeID("ghost"), ImageContentMode::fit),
                CommandError::invalidNodeType(NodeID("ghost"))),
        refused("crop scale 0", UpdateImageCropCommand(NodeID("image-1"), {0, 0, 0}),
                CommandError::invalidNodeType(NodeID("image-1"))),
        refused("crop scale -1", UpdateImageCropCommand(NodeID("image-1"), {0, 0, -1}),
                CommandError::invalidNodeType(NodeID("image-1"))),
        refused("crop scale NaN", UpdateImageCropCommand(NodeID("image-1"), {0, 0, notANumber}),
                CommandError::invalidNodeType(NodeID("image-1"))),
        refused(
            "crop scale beyond drawing", UpdateImageCropCommand(NodeID("image-1"), {0, 0, 1e300}),
            CommandError::invalidImageCrop(NodeID("image-1"), "scale must be less than or equal to 1000000."),
            "Node 'image-1' has invalid image crop. scale must be less than or equal to 1000000."),
        refused("crop on a rect", UpdateImageCropCommand(NodeID("rect-1"), {0, 0, 1}),
                CommandError::invalidNodeType(NodeID("rect-1"))),
        refused("crop on a missing node", UpdateImageCropCommand(NodeID("ghost"), {0, 0, 1}),
                CommandError::invalidNodeType(NodeID("ghost"))),
    };
    for (const CommandCase& row : rows) {
        runCase(row);
    }
}

// The inverses differ when there is no old value. Replacing an asset fails as stale, whereas
// content mode and crop fall back to fit and to 0, 0, 1, even for a node that does not exist.
TEST(ImageCommandsTest, InverseTable) {
    const DesignDocument fixture = commandFixture();
    // Stretch and 3, 4, 2 differ both from those fallbacks and from the values in the commands, so
    // the restoring rows can pass only if the inverse really read the old node.
    DesignDocument stretchedAndCropped = fixture;
    stretchedAndCropped.nodesById.update(NodeID("image-1"), [](DesignNode& node) {
        node.authored.imageContentMode = ImageContentMode::stretch;
        node.authored.imageTransform = ImageTransform{3, 4, 2};
    });
    // The node is still an image but has no asset id to go back to, which makes the inverse stale
    // just as a missing node does.
    DesignDocument withoutAssetId = fixture;
    withoutAssetId.nodesById.update(NodeID("image-1"),
                                    [](DesignNode& node) { node.authored.imageAssetId.reset(); });

    // Checks the mode held by the inverse itself, without applying it; held throws if the inverse
    // is of another type.
    const auto modeIs = [](ImageContentMode mode) {
        return [mode](const AnyEditorCommand& inverse) {
            EXPECT_EQ(held<UpdateImageContentModeCommand>(inverse).contentMode, mode);
        };
    };
    const auto cropIs = [](ImageTransform transform) {
        return [transform](const AnyEditorCommand& inverse) {
            EXPECT_EQ(held<UpdateImageCropCommand>(inverse).transform, transform);
        };
    };
    const std::vector<InverseCase> rows{
        {.name = "import restores the whole document",
         .before = fixture,
         .command = ImportImageAssetCommand(assetNamed("asset-3")),
         .kind = typeid(ReplaceDocumentCommand),
         .label = "Remove image asset",
         .fields =
             [&fixture](const AnyEditorCommand& inverse) {
                 // The inverse holds the document as it was before the import, so it does not need
                 // to know which asset to remove.
                 EXPECT_TRUE(sameDocument(held<ReplaceDocumentCommand>(inverse).replacement, fixture));
             }},
        {.name = "replace on a missing node",
         .before = fixture,
         .command = ReplaceImageAssetCommand(NodeID("ghost"), AssetID("asset-2")),
         .staleText = "Command 'Replace image asset' can no longer be applied to the current document."},
        {.name = "replace on an image without asset id",
         .before = withoutAssetId,
         .command = ReplaceImageAssetCommand(NodeID("image-1"), AssetID("asset-2")),
         .staleText = "Command 'Replace image asset' can no longer be applied to the current document."},
        {.name = "replace restores the old asset id",
         .before = fixture,
         .command = ReplaceImageAssetCommand(NodeID("image-1"), AssetID("asset-2")),
         .kind = typeid(ReplaceImageAssetCommand),
         .label = "Replace image asset",
         .fields =
             [](const AnyEditorCommand& inverse) {
                 // asset-1 is what image-1 showed in `before`; asset-2, the asset of the command,
                 // would make the inverse repeat the edit.
                 EXPECT_EQ(held<ReplaceImageAssetCommand>(inverse).assetId, AssetID("asset-1"));
             }},
        {.name = "content mode of an image without one is fit",
         .before = fixture,
         .command = UpdateImageContentModeCommand(NodeID("image-1"), ImageContentMode::fill),
         .kind = typeid(UpdateImageContentModeCommand),
         .label = "Update image content mode",
         .fields = modeIs(ImageContentMode::fit)},
        {.name = "content mode of a missing node is fit",
         .before = fixture,
         .command = UpdateImageContentModeCommand(NodeID("ghost"), ImageContentMode::fill),
         .kind = typeid(UpdateImageContentModeCommand),
         .label = "Update image content mode",
         .fields = modeIs(ImageContentMode::fit)},
        {.name = "content mode restores the old mode",
         .before = stretchedAndCropped,
         .command = UpdateImageContentModeCommand(NodeID("image-1"), ImageContentMode::fill),
         .kind = typeid(UpdateImageContentModeCommand),
         .label = "Update image content mode",
         .fields = modeIs(ImageContentMode::stretch)},
        {.name = "crop of a missing node is 0, 0, 1",
         .before = fixture,
         .command = UpdateImageCropCommand(NodeID("ghost"), {5, 5, 5}),
         .kind = typeid(UpdateImageCropCommand),
         .label = "Update image crop",
         .fields = cropIs(ImageTransform{0, 0, 1})},
        {.name = "crop restores the old transform",
         .before = stretchedAndCropped,
         .command = UpdateImageCropCommand(NodeID("image-1"), {5, 5, 5}),
         .kind = typeid(UpdateImageCropCommand),
         .label = "Update image crop",
         .fields = cropIs(ImageTransform{3, 4, 2})},
    };
    for (const InverseCase& row : rows) {
        runInverseCase(row);
    }
}

// The same replace command fails alone and succeeds after the import, which shows that commands in
// a transaction see the effects of those before them.
TEST(ImageCommandsTest, ImportThenReplaceInOneTransaction) {
    const DesignDocument before = commandFixture();
    const ReplaceImageAssetCommand replace(NodeID("image-1"), AssetID("asset-3"));

    CommandBus bus(before);
    const std::optional<AnyError> early =
        caught([&] { bus.dispatch(Transaction("Replace image", {replace})); });
    // Compares the error as a whole, with its kind and id; `early` would be empty if dispatch had
    // returned normally.
    EXPECT_TRUE(early == AnyError(CommandError::nodeNotFound(NodeID("asset-3")))) << describe(early);
    // The same bus is used again below, so the failed dispatch must have left its document
    // untouched.
    EXPECT_TRUE(sameDocument(bus.document(), before));

    // The order matters: with `replace` in front, asset-3 would still be unknown, as in the failed
    // dispatch above.
    bus.dispatch(Transaction("Import image", {ImportImageAssetCommand(assetNamed("asset-3")), replace}));
    EXPECT_EQ(nodeIn(bus.document(), "image-1").authored.imageAssetId, AssetID("asset-3"));
    EXPECT_TRUE(bus.document().assets.containsImage(AssetID("asset-1"))) << "the old asset stays";
    // One undo must both remove asset-3 and return image-1 to asset-1.
    bus.undo();
    EXPECT_TRUE(sameDocument(bus.document(), before));
}

} // namespace
} // namespace zentik
