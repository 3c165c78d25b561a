/*
 * Answers what the canvas should show by looking at which alternative the variant holds at the
 * moment. Each accessor tests for the gestures that carry its data and otherwise returns its empty
 * value, so callers need not know which gesture runs. Replacing the variant's value therefore
 * drops the earlier gesture's previews all at once.
 */
#include "DesignUI/Canvas/TransientGesture.hpp"

namespace zentik {

CanvasInteractionState TransientGesture::interactionState() const {
    if (const auto* hover = std::get_if<Hover>(&value)) {
        return CanvasInteractionState::hovering(hover->nodeId);
    }
    if (const auto* press = std::get_if<Press>(&value)) {
        return CanvasInteractionState::selecting(press->session);
    }
    if (const auto* drag = std::get_if<Drag>(&value)) {
        return CanvasInteractionState::dragging(drag->session);
    }
    if (const auto* resize = std::get_if<Resize>(&value)) {
        return CanvasInteractionState::resizing(resize->session);
    }
    // Reached at rest, and also while a shape is drawn or an image is cropped.
    return CanvasInteractionState::idle();
}

const DragPreview* TransientGesture::dragPreview() const noexcept {
    const auto* drag = std::get_if<Drag>(&value);
    // Null covers two cases: another gesture runs, or the drag has no preview. The pointer leads
    // into the variant, so it must not be kept once the gesture changes.
    return drag != nullptr && drag->preview ? &*drag->preview : nullptr;
}

const DropProposal* TransientGesture::dropProposal() const noexcept {
    const auto* drag = std::get_if<Drag>(&value);
    return drag != nullptr && drag->dropProposal ? &*drag->dropProposal : nullptr;
}

std::optional<Rect> TransientGesture::marquee() const noexcept {
    const auto* press = std::get_if<Press>(&value);
    return press != nullptr ? press->marquee : std::nullopt;
}

std::optional<ResizePreview> TransientGesture::resizePreview() const noexcept {
    const auto* resize = std::get_if<Resize>(&value);
    return resize != nullptr ? std::optional(resize->preview) : std::nullopt;
}

std::optional<CreationPreview> TransientGesture::creationPreview() const noexcept {
    const auto* creation = std::get_if<Creation>(&value);
    return creation != nullptr ? std::optional(creation->preview) : std::nullopt;
}

std::optional<ImageCropPreview> TransientGesture::imageCropPreview() const {
    const auto* crop = std::get_if<ImageCrop>(&value);
    return crop != nullptr ? std::optional(crop->preview) : std::nullopt;
}

std::span<const SnapGuide> TransientGesture::snapGuides() const noexcept {
    if (const auto* drag = std::get_if<Drag>(&value)) {
        // The span views the drag's own vector without copying it, so replacing the gesture or
        // changing its guides leaves an earlier span dangling.
        return drag->snapGuides;
    }
    if (const auto* resize = std::get_if<Resize>(&value)) {
        return resize->snapGuides;
    }
    return {};
}

} // namespace zentik
