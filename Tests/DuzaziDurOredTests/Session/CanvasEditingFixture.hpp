#pragma once

#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace zentik::test_support {

// A node of a fixed size at x, y of its parent.
inline DesignNode placedNode(const std::string& id, NodeType type, Rect frame,
                             PositioningMode positioning = PositioningMode::inFlow) {
    DesignNode node = fixtures::makeNode(id, type);
    node.authored.layout.x = frame.x;
    node.authored.layout.y = frame.y;
    node.authored.layout.width = Dimension::fixed(frame.width);
    node.authored.layout.height = Dimension::fixed(frame.height);
    node.authored.layout.positioning = positioning;
    return node;
}

// A container of a fixed size at x, y of its parent that lays its in-flow children out in `direction`.
inline DesignNode placedContainer(const std::string& id, NodeType type, LayoutDirection direction,
                                  Rect frame) {
    DesignNode node = placedNode(id, type, frame);
    node.authored.layout.direction = direction;
    return node;
}

// Sessions on documents laid out as a window opens them, so canvas gestures meet real frames, hit tests,
// snapping and drop proposals.
class CanvasEditingFixture : public EditorSessionFixture {
  protected:
    std::unique_ptr<EditorSession> laidOutSession(DesignDocument document) {
        return makeSession(EditorBootstrapState("Canvas", std::move(document), Size{1080, 1350}));
    }

    static const DesignNode& nodeOf(const EditorSession& session, const std::string& id) {
        const DesignNode* node = session.document().find(NodeID(id));
        if (node == nullptr) {
            throw std::runtime_error("no node " + id);
        }
        return *node;
    }
    static const LayoutProperties& layoutOf(const EditorSession& session, const std::string& id) {
        return nodeOf(session, id).authored.layout;
    }
    static Rect globalFrameOf(const EditorSession& session, const std::string& id) {
        const ResolvedNodeLayout* entry = session.resolvedLayout()[NodeID(id)];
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
