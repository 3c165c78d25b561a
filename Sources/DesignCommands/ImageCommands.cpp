/*
 * Adds image assets to a document and changes what an image node shows: its asset, content mode or
 * crop. Each apply runs its own validate first, so it holds up without a separate check by the
 * caller. Node edits then go through a shared helper, while an import writes straight into the
 * asset store. Undoing an import restores the whole earlier document; the node commands instead
 * read the old value from `before` and set it again.
 */
#include "DesignCommands/ImageCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/PropertyRules.hpp"

#include <optional>
#include <string>
#include <utility>

namespace zentik {

namespace {

// An asset id reported through a node-oriented error case.
NodeID assetAsNodeID(const AssetID& id) {
    return NodeID(id.text());
}

} // namespace

void ImportImageAssetCommand::validate(const DesignDocument& document) const {
    if (document.assets.containsImage(asset.id)) {
        throw CommandError::invalidNodeType(assetAsNodeID(asset.id));
    }
}

void ImportImageAssetCommand::apply(DesignDocument& document) const {
    validate(document);
    document.assets.insert(asset);
    // A throw here leaves the asset inserted, which the contract of apply allows, so the caller
    // has to discard that document.
    document.validateTreeIntegrity();
}

AnyEditorCommand ImportImageAssetCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    // The whole of `before` is carried along, so running this inverse also drops whatever else
    // changed since then.
    return ReplaceDocumentCommand("Remove image asset", before);
}

void ReplaceImageAssetCommand::validate(const DesignDocument& document) const {
    // Called only for its throw. It comes first, so when both the node and the asset are unfit,
    // the error is about the node.
    existingNodeOfType(document, nodeId, NodeType::image);
    if (!document.assets.containsImage(assetId)) {
        throw CommandError::nodeNotFound(assetAsNodeID(assetId));
    }
}

void ReplaceImageAssetCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.imageAssetId = assetId; });
}

AnyEditorCommand ReplaceImageAssetCommand::inverse(const DesignDocument& before,
                                                   const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    // The command holds a plain asset id and cannot express "no image", so a node that had none
    // leaves nothing to build an inverse from.
    if (node == nullptr || !node->authored.imageAssetId) {
        throw CommandError::staleCommand(label());
    }
    return ReplaceImageAssetCommand(nodeId, *node->authored.imageAssetId);
}

void UpdateImageContentModeCommand::validate(const DesignDocument& document) const {
    existingNodeOfType(document, nodeId, NodeType::image);
}

void UpdateImageContentModeCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId,
                      [this](DesignNode& node) { node.authored.imageContentMode = contentMode; });
}

AnyEditorCommand UpdateImageContentModeCommand::inverse(const DesignDocument& before,
                                                        const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    // The null test must stay first, as it guards the read of the node. A node without a mode gets
    // fit stored on undo, because the command can set a mode but not clear one.
    const bool hasMode = node != nullptr && node->authored.imageContentMode;
    return UpdateImageContentModeCommand(nodeId,
                                         hasMode ? *node->authored.imageContentMode : ImageContentMode::fit);
}

void UpdateImageCropCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNodeOfType(document, nodeId, NodeType::image);
    // Written so that NaN fails too.
    if (!(transform.scale > 0)) {
        throw CommandError::invalidNodeType(nodeId);
    }
    // Infinity is greater than 0, so the test above lets it through to this check.
    requireFiniteNumbers(transform.isFinite(), nodeId);
    // A stored scale outside the rule may stay while the offsets are edited.
    if (transform.scale != node.authored.imageTransform.scale) {
        if (std::optional<std::string> problem = imageScaleProblem(transform.scale)) {
            throw CommandError::invalidImageCrop(nodeId, std::move(*problem));
        }
    }
}

void UpdateImageCropCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId,
                      [this](DesignNode& node) { node.authored.imageTransform = transform; });
}

AnyEditorCommand UpdateImageCropCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    return UpdateImageCropCommand(nodeId,
                                  node != nullptr ? node->authored.imageTransform : ImageTransform{0, 0, 1});
}

} // namespace zentik
