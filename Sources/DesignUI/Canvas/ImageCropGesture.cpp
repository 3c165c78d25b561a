/*
 * Turns a drag of the crop knob into a live preview and, at its end, into one transform handed to
 * the callbacks. Each report of the drag works its transform out afresh from one base, so no step
 * depends on the one before it. Between reports the preview rests in the shared TransientGesture;
 * the target and the drawing commands take it from their caller as an optional preview, and
 * nothing here writes to the document while the drag runs.
 */
#include "DesignUI/Canvas/ImageCropGesture.hpp"

#include "DesignUI/Canvas/RenderCommandScaling.hpp"

namespace zentik {

namespace {

void previewImageCrop(TransientGesture& gesture, const NodeID& id, const ImageTransform& base,
                      Size translation, double renderScale) {
    // A step whose offsets would not be finite keeps the last preview.
    if (const std::optional<ImageTransform> transform =
            croppedImageTransform(base, translation, renderScale)) {
        gesture = {TransientGesture::ImageCrop{ImageCropPreview{id, *transform}}};
    }
}

void commitImageCrop(TransientGesture& gesture, const CanvasCallbacks& callbacks, const NodeID& id,
                     const ImageTransform& base, Size translation, double renderScale) {
    const std::optional<ImageTransform> transform = croppedImageTransform(base, translation, renderScale);
    // Cleared before the call, so a canvas redrawn from inside it draws the stored transform; a crop the
    // session refuses then leaves nothing behind.
    if (std::holds_alternative<TransientGesture::ImageCrop>(gesture.value)) {
        gesture = TransientGesture{};
    }
    // The gesture is already at rest here even without a transform, so a drag that ends on offsets
    // that are not finite drops its last preview and sends nothing.
    if (transform) {
        callIfSet(callbacks.onUpdateImageTransform, id, *transform);
    }
}

} // namespace

std::optional<ImageCropTarget> selectedImageCropTarget(const CanvasInputs& inputs,
                                                       const std::optional<ImageCropPreview>& preview,
                                                       const ResolvedLayout& displayLayout,
                                                       double renderScale) {
    const std::vector<NodeID>& selected = inputs.selection.selectedNodeIds();
    if (selected.size() != 1) {
        return std::nullopt;
    }
    const DesignNode* node = inputs.document.find(selected.front());
    if (node == nullptr || node->type != NodeType::image) {
        return std::nullopt;
    }
    const ResolvedNodeLayout* entry = displayLayout[node->id];
    if (entry == nullptr) {
        return std::nullopt;
    }
    return ImageCropTarget{node->id, scaledFrame(entry->globalFrame, appliedScale(renderScale)),
                           preview && preview->nodeId == node->id ? preview->transform
                                                                  : node->authored.imageTransform};
}

ImageCropHandleCallbacks imageCropHandleCallbacks(const ImageCropTarget& target, double renderScale,
                                                  const DesignDocument& document, TransientGesture& gesture,
                                                  const CanvasCallbacks& callbacks) {
    // The stored transform, never the target's: that one holds the live preview during a drag, and adding the
    // drag's whole translation to it again would run away from the pointer.
    const DesignNode* node = document.find(target.nodeId);
    // With a stored offset of 10 and translations that move it by 5 and then by 8 in total, the
    // steps give 15 and 18; starting from the preview, the second would give 23. The target's
    // transform stands in when the document no longer has the node.
    const ImageTransform base = node != nullptr ? node->authored.imageTransform : target.transform;
    return {
        .onChanged = [&gesture, id = target.nodeId, base, renderScale](
                         Size translation) { previewImageCrop(gesture, id, base, translation, renderScale); },
        .onEnded =
            [&gesture, &callbacks, id = target.nodeId, base, renderScale](Size translation) {
                commitImageCrop(gesture, callbacks, id, base, translation, renderScale);
            },
    };
}

const std::vector<RenderCommand>&
ImageCropPreviewCommands::commands(const std::optional<ImageCropPreview>& preview,
                                   const std::vector<RenderCommand>& commands,
                                   std::uint64_t inputsVersion) const {
    if (!preview) {
        return commands;
    }
    // The given commands are not compared, so a caller that passes other commands under the same
    // inputsVersion and preview gets the earlier result back. The version has to change whenever
    // the commands do.
    if (!memo_ || memo_->inputsVersion != inputsVersion || memo_->preview != *preview) {
        std::vector<RenderCommand> previewed = commands;
        for (RenderCommand& command : previewed) {
            if (auto* image = std::get_if<RenderImage>(&command);
                image != nullptr && image->nodeId == preview->nodeId) {
                // Set on the copy, so the caller's list keeps the stored transform and can be
                // returned as it is once the preview ends.
                image->transform = preview->transform;
            }
        }
        memo_ = Memo{inputsVersion, *preview, std::move(previewed)};
    }
    return memo_->commands;
}

} // namespace zentik
