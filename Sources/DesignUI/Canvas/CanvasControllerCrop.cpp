/*
 * Lets the user shift the picture inside a single selected image node. The handle's callbacks turn
 * the drag's translation into a transform that lives in state_.imageCropPreview, and the release
 * clears it and reports the final transform through onUpdateImageTransform. While the preview
 * exists, a copy of the render commands shows it; the document itself is not touched.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

#include "DesignUI/Canvas/RenderCommandScaling.hpp"

namespace zentik {

std::optional<ImageCropTarget> CanvasController::selectedImageCropTarget(const ResolvedLayout& displayLayout,
                                                                         double renderScale) const {
    const std::vector<NodeID>& selected = inputs_.selection.selectedNodeIds();
    if (selected.size() != 1) {
        return std::nullopt;
    }
    const DesignNode* node = inputs_.document.find(selected.front());
    if (node == nullptr || node->type != NodeType::image) {
        return std::nullopt;
    }
    const ResolvedNodeLayout* entry = displayLayout[node->id];
    if (entry == nullptr) {
        return std::nullopt;
    }
    const std::optional<ImageCropPreview>& preview = state_.imageCropPreview;
    // The preview counts only for the node it was made for; another selected image shows its
    // stored transform. The frame is scaled for the view, while the transform is passed on as it
    // is.
    return ImageCropTarget{node->id, scaledFrame(entry->globalFrame, appliedScale(renderScale)),
                           preview && preview->nodeId == node->id ? preview->transform
                                                                  : node->authored.imageTransform};
}

ImageCropHandleCallbacks CanvasController::imageCropHandleCallbacks(const ImageCropTarget& target,
                                                                    double renderScale) {
    // The stored transform, never the target's: that one holds the live preview during a drag, and adding the
    // drag's whole translation to it again would run away from the pointer.
    const DesignNode* node = inputs_.document.find(target.nodeId);
    // The base is fixed in both callbacks, so translations of 5 and then 8 give a shift of 8 from
    // the start, not 13. Callbacks made again in the middle of a drag get the same base, because
    // the preview does not write to the document.
    const ImageTransform base = node != nullptr ? node->authored.imageTransform : target.transform;
    return {
        .onChanged = [this, id = target.nodeId, base, renderScale](
                         Size translation) { previewImageCrop(id, base, translation, renderScale); },
        .onEnded = [this, id = target.nodeId, base,
                    renderScale](Size translation) { commitImageCrop(id, base, translation, renderScale); },
    };
}

void CanvasController::previewImageCrop(const NodeID& id, const ImageTransform& base, Size translation,
                                        double renderScale) {
    // A step whose offsets would not be finite keeps the last preview.
    if (const std::optional<ImageTransform> transform =
            croppedImageTransform(base, translation, renderScale)) {
        state_.imageCropPreview = ImageCropPreview{id, *transform};
    }
}

void CanvasController::commitImageCrop(const NodeID& id, const ImageTransform& base, Size translation,
                                       double renderScale) {
    const std::optional<ImageTransform> transform = croppedImageTransform(base, translation, renderScale);
    // Cleared before the call, so a canvas redrawn from inside it draws the stored transform; a crop the
    // session refuses then leaves nothing behind.
    state_.imageCropPreview.reset();
    // A release with no usable transform reports nothing, and the node goes back to its stored
    // transform.
    if (transform) {
        callIfSet(callbacks_.onUpdateImageTransform, id, *transform);
    }
}

const std::vector<RenderCommand>& CanvasController::imageCropPreviewCommands() const {
    const std::optional<ImageCropPreview>& preview = state_.imageCropPreview;
    if (!preview) {
        return inputs_.commands;
    }
    // The commands are copied again only when the inputs or the preview have changed. The returned
    // reference points into the memo, so it must not be kept across such a change.
    if (!cropPreviewMemo_ || cropPreviewMemo_->inputsVersion != inputsVersion_ ||
        cropPreviewMemo_->preview != *preview) {
        std::vector<RenderCommand> commands = inputs_.commands;
        for (RenderCommand& command : commands) {
            // Commands of other kinds may carry the same node id; they are left as they are.
            if (auto* image = std::get_if<RenderImage>(&command);
                image != nullptr && image->nodeId == preview->nodeId) {
                image->transform = preview->transform;
            }
        }
        cropPreviewMemo_ = CropPreviewMemo{inputsVersion_, *preview, std::move(commands)};
    }
    return cropPreviewMemo_->commands;
}

} // namespace zentik
