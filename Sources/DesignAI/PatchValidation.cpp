/*
 * Runs the shared property rules and turns their answer into an exception. A rule function returns
 * the problem's text, or nothing when the values pass, and the throwing helpers add the error case
 * and the node's id.
 */
#include "DesignAI/PatchValidation.hpp"

#include "DesignAI/AIPatchError.hpp"
#include "DesignCommands/PropertyRules.hpp"

#include <optional>
#include <string>
#include <utility>

namespace zentik {

namespace {

// The patch's present fields are the values it writes; the rules are the editing commands' own.
std::optional<std::string> layoutProblem(const LayoutPatch& patch) {
    if (patch.isEmpty()) {
        return "layout patch must set at least one field.";
    }
    // Absent fields are passed on as absent: a patch with only `gap` has only that value to judge,
    // whatever the node already stores.
    return layoutValuesProblem(
        {.gap = patch.gap, .padding = patch.padding, .width = patch.width, .height = patch.height});
}

std::optional<std::string> styleProblem(const StylePatch& patch) {
    return styleValuesProblem({.opacity = patch.opacity,
                               .cornerRadius = patch.cornerRadius,
                               .strokeWidth = patch.strokeWidth,
                               .fontSize = patch.fontSize,
                               .fontWeight = patch.fontWeight});
}

// Returns quietly when there is no problem; the text is moved into the error, so the parameter is
// taken by value.
void throwIfInvalidStyle(std::optional<std::string> problem, const NodeID& targetId) {
    if (problem) {
        throw AIPatchError::invalidStyle(targetId, std::move(*problem));
    }
}

void throwIfInvalidLayout(std::optional<std::string> problem, const NodeID& targetId) {
    if (problem) {
        throw AIPatchError::invalidLayout(targetId, std::move(*problem));
    }
}

} // namespace

void validate(const LayoutPatch& patch, const NodeID& targetId) {
    throwIfInvalidLayout(layoutProblem(patch), targetId);
}

void validate(const StylePatch& patch, const NodeID& targetId) {
    throwIfInvalidStyle(styleProblem(patch), targetId);
}

void validateCreated(const DesignNode& node, const std::string& op) {
    // Each check throws at once, so the order decides the report: a node with both a bad layout
    // value and a bad style value fails as invalidLayout.
    throwIfInvalidLayout(layoutValuesProblem(storedLayoutValues(node.authored.layout)), node.id);
    throwIfInvalidStyle(styleValuesProblem(storedStyleValues(node.authored.style)), node.id);
    // Named as the patch writes it: the node's "imageTransform".
    if (std::optional<std::string> problem = imageScaleProblem(node.authored.imageTransform.scale)) {
        throw AIPatchError::invalidPayload(op, "imageTransform " + *problem);
    }
}

} // namespace zentik
