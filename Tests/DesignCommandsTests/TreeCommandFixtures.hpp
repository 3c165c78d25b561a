#pragma once

// Fixtures for the commands that move nodes in the tree, and checks that compare a whole edited document with
// the expected one.

#include "CommandTesting.hpp"

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace zentik::test_support {

using Names = std::vector<std::string>;

// The raw texts of a list of ids, which test output can show.
Names names(const std::vector<NodeID>& ids);
std::vector<NodeID> idsOf(const Names& names);

// Pages p1, p2, p3 (all freeform). p1 lists A, B, row, column and label.
//   A (frame, freeform) lists x and y; x (frame) lists x-child (frame), which lists x-grand (rect); y is a
//   rect. B (frame, freeform) lists u (absolute at 40, 60) and v (absolute at 1, 2, locked). row (row) lists
//   the rects a, b, c; column (column) lists the rects k, l, m; label is a text.
// Every node is in flow unless said otherwise.
DesignDocument treeFixture();

// `document` with the node under `id` changed by `edit`.
DesignDocument withNode(DesignDocument document, const std::string& id,
                        const std::function<void(DesignNode&)>& edit);
// Sets the children list of the node under `id`.
void setChildren(DesignDocument& document, const std::string& id, const Names& children);

// The edit must give exactly `before` changed by `expected`: nothing else of the document may differ.
EditCheck becomes(std::function<void(DesignDocument&)> expected);

// A variant of `document` holding a frame "orphan" that no node lists, with `parentId` as its parent.
DesignDocument withOrphan(DesignDocument document, std::optional<std::string> parentId);
// A variant of `document` holding two frames, loop-1 and loop-2, that name each other as parent and that no
// node lists; loop-1 arranges its children in a row.
DesignDocument withParentCycle(DesignDocument document);

// What the rows of one command share: its label and the kind and label of its inverse.
struct CommandKind {
    std::string label;
    std::type_index inverseKind;
    std::string inverseLabel;
};

CommandCase succeeds(const CommandKind& kind, std::string name, DesignDocument before,
                     AnyEditorCommand command, EditCheck edit, bool inverseRestores = true);
// Refused by validation (and so by apply and dispatch) with `error`, and with `text` when given.
CommandCase refused(const CommandKind& kind, std::string name, DesignDocument before,
                    AnyEditorCommand command, AnyError error, std::string text = {});
// Passes validation; apply fails with `error` and leaves what `leftOver` checks (nothing written when unset).
CommandCase refusedInApply(const CommandKind& kind, std::string name, DesignDocument before,
                           AnyEditorCommand command, AnyError error, EditCheck leftOver = {});

// The integrity check's error for `document`, which must fail it.
AnyError integrityErrorOf(const DesignDocument& document);

} // namespace zentik::test_support
