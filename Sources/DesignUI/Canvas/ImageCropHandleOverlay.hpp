#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <QColor>

#include <string_view>

class QPainter;

namespace zentik {

// The crop handle over the one selected image, in view points with page point (0, 0) at the origin: a dashed
// rounded outline around the image's frame and, at its centre, an accent knob with a four-way arrow and a
// soft shadow. Its chrome keeps one size on screen at every zoom; the knob's side follows imageCropKnobSide.
struct ImageCropHandleOverlay {
    static constexpr std::string_view knobSymbol = "arrow.up.and.down.and.arrow.left.and.right";
    static constexpr int knobSymbolSize = 14;
    static constexpr double outlineWidth = 1;
    static constexpr double outlineRadius = 8;
    static constexpr double outlineDash = 6;
    static constexpr double outlineGap = 4;
    static constexpr double outlineOpacity = 0.75;
    static constexpr double shadowOpacity = 0.18;
    static constexpr double shadowBlur = 4;
    static constexpr double shadowOffsetY = 2;

    // The image's frame in scaled page points.
    Rect frame;
    // The render scale s.
    double scale = 1;
    // The transform the image is drawn with; the handle stays on the frame whatever it is.
    ImageTransform transform;
    QColor accent;

    void paint(QPainter& painter) const;
};

} // namespace zentik
