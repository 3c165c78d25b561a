#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// Commands that each change one property of one existing node: text, name, hidden and locked flags, the whole
// style, or its fill, stroke or effects. None looks at the locked or hidden flags; of the values they store,
// the style commands refuse only numbers that are infinite or NaN, as nonFiniteNumber, and the text and
// rename commands only text that is not UTF-8, as invalidText. Each fails with
// nodeNotFound naming the node when it is missing; apply repeats the checks, writes the one node, then runs
// the integrity check, whose failure leaves the write in the document it was given.

// Sets the text of a text node; the empty text is stored as a present value.
struct UpdateTextCommand final : ClonableCommand<UpdateTextCommand> {
    NodeID nodeId;
    std::string text;

    UpdateTextCommand(NodeID nodeId, std::string text) : nodeId(std::move(nodeId)), text(std::move(text)) {}

    std::string label() const override { return "Update text"; }
    // Only text nodes, else invalidNodeType.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The node's text in `before`; stale when the node is absent or had no text.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Replaces a node's metadata (semantic role, tags and user info) whole.
struct UpdateMetadataCommand final : ClonableCommand<UpdateMetadataCommand> {
    NodeID nodeId;
    NodeMetadata metadata;

    UpdateMetadataCommand(NodeID nodeId, NodeMetadata metadata)
        : nodeId(std::move(nodeId)), metadata(std::move(metadata)) {}

    std::string label() const override { return "Update metadata"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Renames a node; the name is stored as given, spaces around it included.
struct RenameNodeCommand final : ClonableCommand<RenameNodeCommand> {
    NodeID nodeId;
    std::string name;

    RenameNodeCommand(NodeID nodeId, std::string name) : nodeId(std::move(nodeId)), name(std::move(name)) {}

    std::string label() const override { return "Rename node"; }
    // A name of nothing but white space and line breaks is refused as invalidNodeType.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

struct SetNodeHiddenCommand final : ClonableCommand<SetNodeHiddenCommand> {
    NodeID nodeId;
    bool isHidden = false;

    SetNodeHiddenCommand(NodeID nodeId, bool isHidden) : nodeId(std::move(nodeId)), isHidden(isHidden) {}

    std::string label() const override { return isHidden ? "Hide node" : "Show node"; }
    // Pages are refused as invalidNodeType.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

struct SetNodeLockedCommand final : ClonableCommand<SetNodeLockedCommand> {
    NodeID nodeId;
    bool isLocked = false;

    SetNodeLockedCommand(NodeID nodeId, bool isLocked) : nodeId(std::move(nodeId)), isLocked(isLocked) {}

    std::string label() const override { return isLocked ? "Lock node" : "Unlock node"; }
    // Pages are refused as invalidNodeType.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Replaces the whole style at once; nothing of the old style is merged in.
struct UpdateStyleCommand final : ClonableCommand<UpdateStyleCommand> {
    NodeID nodeId;
    StyleProperties style;

    UpdateStyleCommand(NodeID nodeId, StyleProperties style)
        : nodeId(std::move(nodeId)), style(std::move(style)) {}

    std::string label() const override { return "Update style"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Sets the style's fill; none removes it.
struct UpdatePaintCommand final : ClonableCommand<UpdatePaintCommand> {
    NodeID nodeId;
    std::optional<Paint> fill;

    explicit UpdatePaintCommand(NodeID nodeId, std::optional<Paint> fill = std::nullopt)
        : nodeId(std::move(nodeId)), fill(std::move(fill)) {}

    std::string label() const override { return "Update paint"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Never fails: a node missing from `before` gives a command without fill.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Sets the style's stroke paint (none removes it) and stroke width.
struct UpdateStrokeCommand final : ClonableCommand<UpdateStrokeCommand> {
    NodeID nodeId;
    std::optional<Paint> stroke;
    double strokeWidth = 1;

    UpdateStrokeCommand(NodeID nodeId, std::optional<Paint> stroke, double strokeWidth)
        : nodeId(std::move(nodeId)), stroke(std::move(stroke)), strokeWidth(strokeWidth) {}

    std::string label() const override { return "Update stroke"; }
    // A width below 0 or NaN is refused as invalidNodeType; -0 passes.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Replaces the style's shadow effects with the whole list, in its order.
struct UpdateEffectsCommand final : ClonableCommand<UpdateEffectsCommand> {
    NodeID nodeId;
    std::vector<StyleEffect> effects;

    UpdateEffectsCommand(NodeID nodeId, std::vector<StyleEffect> effects)
        : nodeId(std::move(nodeId)), effects(std::move(effects)) {}

    std::string label() const override { return "Update effects"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Never fails: a node missing from `before` gives an empty list.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
