#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <string>
#include <utility>

namespace zentik {

// The asset commands report asset ids through the node-oriented error cases, so their messages name the asset
// where other commands name a node: a taken id on import is invalidNodeType, an unknown id on replace is
// nodeNotFound. The node commands refuse a missing node and a node of another type alike, as invalidNodeType.

// Adds an image asset under its own id; nothing of the asset is checked and no node is looked at.
struct ImportImageAssetCommand final : ClonableCommand<ImportImageAssetCommand> {
    ImageAsset asset;

    explicit ImportImageAssetCommand(ImageAsset asset) : asset(std::move(asset)) {}

    std::string label() const override { return "Import image asset"; }
    // An id already stored is refused, even for an equal asset.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Restores `before` whole, as "Remove image asset"; never fails.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Points an image node at another stored asset; the old asset stays in the store.
struct ReplaceImageAssetCommand final : ClonableCommand<ReplaceImageAssetCommand> {
    NodeID nodeId;
    AssetID assetId;

    ReplaceImageAssetCommand(NodeID nodeId, AssetID assetId)
        : nodeId(std::move(nodeId)), assetId(std::move(assetId)) {}

    std::string label() const override { return "Replace image asset"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The node's asset id in `before`; stale when the node is absent or had none.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

struct UpdateImageContentModeCommand final : ClonableCommand<UpdateImageContentModeCommand> {
    NodeID nodeId;
    ImageContentMode contentMode = ImageContentMode::fit;

    UpdateImageContentModeCommand(NodeID nodeId, ImageContentMode contentMode)
        : nodeId(std::move(nodeId)), contentMode(contentMode) {}

    std::string label() const override { return "Update image content mode"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The node's mode in `before`, or fit when the node or its mode is absent; never fails.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Sets the pan and zoom of an image inside its frame. The scale must be above 0; offsets are stored as given.
struct UpdateImageCropCommand final : ClonableCommand<UpdateImageCropCommand> {
    NodeID nodeId;
    ImageTransform transform;

    UpdateImageCropCommand(NodeID nodeId, ImageTransform transform)
        : nodeId(std::move(nodeId)), transform(transform) {}

    std::string label() const override { return "Update image crop"; }
    // A missing node, another type and a scale of 0, below 0 or NaN all fail as invalidNodeType.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The node's transform in `before`, or offset 0, 0 and scale 1 when the node is absent; never fails.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
