#include "DesignAI/PatchValidation.hpp"

#include "DesignAI/AIPatchError.hpp"

#include <optional>
#include <string>
#include <utility>

namespace zentik {

namespace {

// Comparisons are written so that a NaN (possible only in a patch built in code) breaks the rule too.
bool isNonNegative(double value) {
    return value >= 0;
}

bool isPositive(double value) {
    return value > 0;
}

bool hasNonNegativeSides(const Insets& padding) {
    return isNonNegative(padding.top) && isNonNegative(padding.leading) && isNonNegative(padding.bottom) &&
           isNonNegative(padding.trailing);
}

// A fixed dimension must have a positive length; fill and hug carry none.
bool isValidSize(const std::optional<Dimension>& dimension) {
    if (!dimension) {
        return true;
    }
    const std::optional<double> length = dimension->fixedValue();
    return !length || isPositive(*length);
}

// The first layout rule the patch breaks; none when it passes.
std::optional<std::string> layoutProblem(const LayoutPatch& patch) {
    if (patch.isEmpty()) {
        return "layout patch must set at least one field.";
    }
    if (patch.gap && !isNonNegative(*patch.gap)) {
        return "gap must be greater than or equal to 0.";
    }
    if (patch.padding && !hasNonNegativeSides(*patch.padding)) {
        return "padding values must be greater than or equal to 0.";
    }
    if (!isValidSize(patch.width)) {
        return "width fixed value must be greater than 0.";
    }
    if (!isValidSize(patch.height)) {
        return "height fixed value must be greater than 0.";
    }
    return std::nullopt;
}

// The first style rule the patch breaks; none when it passes.
std::optional<std::string> styleProblem(const StylePatch& patch) {
    if (patch.opacity && !(*patch.opacity >= 0 && *patch.opacity <= 1)) {
        return "opacity must be between 0 and 1.";
    }
    if (patch.cornerRadius && !isNonNegative(*patch.cornerRadius)) {
        return "cornerRadius must be greater than or equal to 0.";
    }
    if (patch.strokeWidth && !isNonNegative(*patch.strokeWidth)) {
        return "strokeWidth must be greater than or equal to 0.";
    }
    if (patch.fontSize && !isPositive(*patch.fontSize)) {
        return "fontSize must be greater than 0.";
    }
    if (patch.fontWeight && *patch.fontWeight <= 0) {
        return "fontWeight must be greater than 0.";
    }
    return std::nullopt;
}

} // namespace

void validate(const LayoutPatch& patch, const NodeID& targetId) {
    if (std::optional<std::string> problem = layoutProblem(patch)) {
        throw AIPatchError::invalidLayout(targetId, std::move(*problem));
    }
}

void validate(const StylePatch& patch, const NodeID& targetId) {
    if (std::optional<std::string> problem = styleProblem(patch)) {
        throw AIPatchError::invalidStyle(targetId, std::move(*problem));
    }
}

} // namespace zentik
