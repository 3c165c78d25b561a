#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <functional>
#include <optional>

namespace zentik {

// The one selected image a crop handle is offered for.
struct ImageCropTarget {
    NodeID nodeId;
    // The node's frame in scaled page points: page points times the render scale.
    Rect frame;
    // The stored transform, or the live preview's while a crop drag of this node runs.
    ImageTransform transform;

    friend bool operator==(const ImageCropTarget&, const ImageCropTarget&) = default;
};

// A crop drag in progress: the image is drawn with this transform until the drag ends.
struct ImageCropPreview {
    NodeID nodeId;
    ImageTransform transform;

    friend bool operator==(const ImageCropPreview&, const ImageCropPreview&) = default;
};

// What the knob's drag reports, each time with the translation since the press in scaled page points. The
// press itself is the first change, with no translation.
struct ImageCropHandleCallbacks {
    std::function<void(Size translation)> onChanged;
    std::function<void(Size translation)> onEnded;
};

// Where a press takes the crop knob instead of the canvas: `rect` in page points, and its drag's reports.
struct ImageCropKnob {
    Rect rect;
    ImageCropHandleCallbacks callbacks;
};

// The side of the knob's square in view pixels at the render scale: 28 at 100 %, larger when zoomed out and
// smaller when zoomed in, held between 24 and 34.
double imageCropKnobSide(double renderScale) noexcept;

// The knob's square centred on the target's frame, in page points.
Rect imageCropKnobRect(const ImageCropTarget& target, double renderScale) noexcept;

// `base` with its offsets moved by the translation divided by the render scale (0.0001 at least), so that the
// image follows the pointer one to one on screen; the zoom stays. None when an offset would not be finite:
// the document keeps offsets as given, and such a number would make every later save fail.
std::optional<ImageTransform> croppedImageTransform(const ImageTransform& base, Size translation,
                                                    double renderScale) noexcept;

} // namespace zentik
