/*
 * Gives canvas tests an editor session on a laid-out document and short ways to read its nodes,
 * authored layout, resolved frames and undo state. A test builds the session first and then looks
 * nodes up by their plain string ids.
 */
#pragma once

#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace zentik::test_support {

// Sessions on documents laid out as a window opens them, so canvas gestures meet real frames, hit tests,
// snapping and drop proposals.
class CanvasEditingFixture : public EditorSessionFixture {
  protected:
    std::unique_ptr<EditorSession> laidOutSession(DesignDocument document) {
        return makeSession(EditorBootstrapState("Canvas", std::move(document), Size{1080, 1350}));
    }

    // An unknown id throws with the id in the message, so the test fails there instead of
    // dereferencing null. The result is a reference, not a copy; look the node up again after an
    // edit.
    static const DesignNode& nodeOf(const EditorSession& session, const std::string& id) {
        const DesignNode* node = session.document().find(NodeID(id));
        if (node == nullptr) {
            throw std::runtime_error("no node " + id);
        }
        return *node;
    }
    // The values stored on the node, before layout; use globalFrameOf for where the node ends up.
    static const LayoutProperties& layoutOf(const EditorSession& session, const std::string& id) {
        return nodeOf(session, id).authored.layout;
    }
    static Rect globalFrameOf(const EditorSession& session, const std::string& id) {
        const ResolvedNodeLayout* entry = session.resolvedLayout()[NodeID(id)];
        // A node can be in the document and still have no layout entry, hence a separate error.
        if (entry == nullptr) {
            throw std::runtime_error("no layout for " + id);
        }
        return entry->globalFrame;
    }
    static std::optional<std::string> undoLabel(const EditorSession& session) {
        return EditorSessionTestAccess::undoLabel(session);
    }
    static std::size_t undoCount(const EditorSession& session) {
        return EditorSessionTestAccess::commandBus(session).undoCount();
    }
};

} // namespace zentik::test_support
