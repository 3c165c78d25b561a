#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <string>

namespace zentik {

// A text node being edited in place on the canvas; while it runs, the editor stands in for the node's own
// drawing.
struct InlineTextEdit {
    NodeID nodeId;
    std::string originalText;
    std::string draftText;
    // Fresh for every edit; every view and callback of one edit carries it.
    std::string sessionId;

    friend bool operator==(const InlineTextEdit&, const InlineTextEdit&) = default;
};

// How an inline edit ends: a commit writes a changed text back, a cancel writes nothing.
enum class InlineTextEditFinishAction { commit, cancel };

} // namespace zentik
