/*
 * Checks, applies and inverts edits that overwrite one property, or one closely tied pair, on a
 * single node. Each apply runs its own validate before touching the document, so a command refused
 * there changes nothing, then passes a small lambda to editNodeThenCheck, which does the write.
 * Each inverse reads the old value out of `before` and wraps it in a command of the same type, so
 * an undo goes through the same validate and apply path as the edit did. `before` must therefore
 * be the document as it stood before apply ran; the second document is ignored.
 */
#include "DesignCommands/NodePropertyCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/PropertyRules.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace zentik {

namespace {

// Pages are shown and locked as a whole by other means; their flags are not edited node by node.
void requireNotPage(const DesignNode& node, const NodeID& nodeId) {
    if (node.type == NodeType::page) {
        throw CommandError::invalidNodeType(nodeId);
    }
}

// The node of `before` an inverse restores from; stale, carrying `label`, when it is gone.
const DesignNode& nodeToRestore(const DesignDocument& before, const NodeID& nodeId,
                                const std::string& label) {
    // The callers copy the field they want out of the returned reference at once, so it need not
    // outlive their use of `before`.
    const DesignNode* node = before.find(nodeId);
    if (node == nullptr) {
        throw CommandError::staleCommand(label);
    }
    return *node;
}

} // namespace

void UpdateTextCommand::validate(const DesignDocument& document) const {
    if (existingNode(document, nodeId).type != NodeType::text) {
        throw CommandError::invalidNodeType(nodeId);
    }
    // The type is judged first, so text that is not UTF-8 sent to a node of another type is
    // reported as invalidNodeType.
    requireUTF8Text(text, nodeId);
}

void UpdateTextCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.text = text; });
}

AnyEditorCommand UpdateTextCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    // The command holds a plain string and cannot express "no text", so a node that had none gives
    // nothing to restore.
    if (node == nullptr || !node->authored.text) {
        throw CommandError::staleCommand(label());
    }
    return UpdateTextCommand(nodeId, *node->authored.text);
}

void UpdateMetadataCommand::validate(const DesignDocument& document) const {
    // The returned node is not needed; the call is made for the error it throws when the node is
    // missing.
    existingNode(document, nodeId);
}

void UpdateMetadataCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.metadata = metadata; });
}

AnyEditorCommand UpdateMetadataCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return UpdateMetadataCommand(nodeId, nodeToRestore(before, nodeId, label()).metadata);
}

void RenameNodeCommand::validate(const DesignDocument& document) const {
    existingNode(document, nodeId);
    // A name of three spaces is refused here, while " Box " passes and keeps its spaces.
    if (isBlank(name)) {
        throw CommandError::invalidNodeType(nodeId);
    }
    requireUTF8Text(name, nodeId);
}

void RenameNodeCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.name = name; });
}

AnyEditorCommand RenameNodeCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return RenameNodeCommand(nodeId, nodeToRestore(before, nodeId, label()).name);
}

void SetNodeHiddenCommand::validate(const DesignDocument& document) const {
    // existingNode runs first, as the argument, so a missing node is reported before the page
    // test.
    requireNotPage(existingNode(document, nodeId), nodeId);
}

void SetNodeHiddenCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.isHidden = isHidden; });
}

AnyEditorCommand SetNodeHiddenCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    // Restores the flag as it was instead of negating the new one: hiding a node that was already
    // hidden is undone to hidden. The label follows the flag, so undoing "Show node" on a hidden
    // node reads "Hide node".
    return SetNodeHiddenCommand(nodeId, nodeToRestore(before, nodeId, label()).authored.isHidden);
}

void SetNodeLockedCommand::validate(const DesignDocument& document) const {
    requireNotPage(existingNode(document, nodeId), nodeId);
}

void SetNodeLockedCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.isLocked = isLocked; });
}

AnyEditorCommand SetNodeLockedCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    // As with the hidden flag, the old value is taken from `before`, so locking a locked node
    // undoes to locked.
    return SetNodeLockedCommand(nodeId, nodeToRestore(before, nodeId, label()).authored.isLocked);
}

void UpdateStyleCommand::validate(const DesignDocument& document) const {
    // The node is kept because its present style is the baseline for the rules below. With a
    // stored opacity of 1.5, a style that still says 1.5 but changes the font size from 12 to 14
    // passes, while one that says 1.6 is refused.
    const DesignNode& node = existingNode(document, nodeId);
    // This looks at the whole new style, unchanged fields included, and comes first, so an
    // infinite value is not reported as a broken style rule.
    requireFiniteNumbers(style.isFinite(), nodeId);
    // Only what changes is judged: a stored value outside the rules may stay while other fields are edited.
    if (std::optional<std::string> problem =
            styleValuesProblem(changedStyleValues(style, node.authored.style))) {
        throw CommandError::invalidStyle(nodeId, std::move(*problem));
    }
}

void UpdateStyleCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.style = style; });
}

AnyEditorCommand UpdateStyleCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return UpdateStyleCommand(nodeId, nodeToRestore(before, nodeId, label()).authored.style);
}

void UpdatePaintCommand::validate(const DesignDocument& document) const {
    existingNode(document, nodeId);
    // An absent fill has no numbers to check and passes, which is how a fill is removed.
    requireFiniteNumbers(!fill || fill->isFinite(), nodeId);
}

void UpdatePaintCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.style.fill = fill; });
}

AnyEditorCommand UpdatePaintCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    // A missing node is not an error here; it surfaces as nodeNotFound if the inverse is applied
    // to a document that lacks the node.
    return UpdatePaintCommand(nodeId, node != nullptr ? node->authored.style.fill : std::nullopt);
}

void UpdateStrokeCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNode(document, nodeId);
    // Written so that NaN fails too.
    if (!(strokeWidth >= 0)) {
        // A width of -1 or NaN ends here, before the finite test gets a chance to report it.
        throw CommandError::invalidNodeType(nodeId);
    }
    // An infinite width passes the test above and is caught here. A missing stroke paint counts as
    // finite.
    requireFiniteNumbers(std::isfinite(strokeWidth) && (!stroke || stroke->isFinite()), nodeId);
    // The width meets the style's rules, judged as the style command judges it: only when it changes.
    if (strokeWidth != node.authored.style.strokeWidth) {
        // The other fields stay empty and are skipped. Negative and NaN widths are already gone,
        // so only the upper limit can still fail.
        if (std::optional<std::string> problem = styleValuesProblem({.strokeWidth = strokeWidth})) {
            throw CommandError::invalidStyle(nodeId, std::move(*problem));
        }
    }
}

void UpdateStrokeCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) {
        // Paint and width are written in one edit, so the integrity check runs once, with both in
        // place.
        node.authored.style.stroke = stroke;
        node.authored.style.strokeWidth = strokeWidth;
    });
}

AnyEditorCommand UpdateStrokeCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const StyleProperties& style = nodeToRestore(before, nodeId, label()).authored.style;
    return UpdateStrokeCommand(nodeId, style.stroke, style.strokeWidth);
}

void UpdateEffectsCommand::validate(const DesignDocument& document) const {
    existingNode(document, nodeId);
    // all_of is true for an empty list, so clearing the effects passes.
    requireFiniteNumbers(std::all_of(effects.begin(), effects.end(),
                                     [](const StyleEffect& effect) { return effect.isFinite(); }),
                         nodeId);
}

void UpdateEffectsCommand::apply(DesignDocument& document) const {
    validate(document);
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) { node.authored.style.effects = effects; });
}

AnyEditorCommand UpdateEffectsCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    return UpdateEffectsCommand(nodeId,
                                node != nullptr ? node->authored.style.effects : std::vector<StyleEffect>{});
}

} // namespace zentik
