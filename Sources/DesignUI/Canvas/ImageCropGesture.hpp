#pragma once

#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/CanvasCallbacks.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"
#include "DesignUI/Canvas/TransientGesture.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// The crop knob's drag on the canvas: the image it is offered for, its steps, and the commands drawn while it
// previews.

namespace zentik {

// The image a crop handle is offered for: the one selected node, when it is an image with a frame in
// `displayLayout`; that frame times the render scale, and the preview's transform while one exists for the
// node, else the stored one.
std::optional<ImageCropTarget> selectedImageCropTarget(const CanvasInputs& inputs,
                                                       const std::optional<ImageCropPreview>& preview,
                                                       const ResolvedLayout& displayLayout,
                                                       double renderScale);

// The knob's drag reports for the target. Each change makes `gesture` a crop previewing the node's stored
// transform moved by the translation; the end rests a crop gesture, then hands the transform to
// onUpdateImageTransform. A transform whose offsets are not finite is neither previewed nor sent. The reports
// read `gesture` and `callbacks` when they come, so both must outlive them.
ImageCropHandleCallbacks imageCropHandleCallbacks(const ImageCropTarget& target, double renderScale,
                                                  const DesignDocument& document, TransientGesture& gesture,
                                                  const CanvasCallbacks& callbacks);

// The commands with the crop preview's transform on the previewed image, made once per preview step.
class ImageCropPreviewCommands {
  public:
    // `commands` as given without a preview. Valid until the preview or `inputsVersion` changes.
    const std::vector<RenderCommand>& commands(const std::optional<ImageCropPreview>& preview,
                                               const std::vector<RenderCommand>& commands,
                                               std::uint64_t inputsVersion) const;

  private:
    struct Memo {
        std::uint64_t inputsVersion = 0;
        ImageCropPreview preview;
        std::vector<RenderCommand> commands;
    };
    mutable std::optional<Memo> memo_;
};

} // namespace zentik
