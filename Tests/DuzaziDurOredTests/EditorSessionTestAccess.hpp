#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zentik {

// The session's private state for tests: setters for fields that only later operations write (presentation
// and preview runtimes, side stores, the selected comment, the timeline) and readers for the fields no view
// reads. Writes go through the session's own write rule, so observers hear of them as of any other.
struct EditorSessionTestAccess {
    static void setSelectedCommentId(EditorSession& session, std::optional<CommentID> id) {
        session.assign(session.selectedCommentId_, std::move(id), EditorSessionField::selectedCommentId);
    }
    static void setAnimationTimeline(EditorSession& session, AnimationTimelineState timeline) {
        session.assign(session.animationTimeline_, std::move(timeline),
                       EditorSessionField::animationTimeline);
    }
    static void setActivePageId(EditorSession& session, std::optional<NodeID> id) {
        session.assign(session.activePageId_, std::move(id), EditorSessionField::activePageId);
    }
    static void setPresentationRuntime(EditorSession& session, std::optional<PresentationRuntime> runtime) {
        session.assign(session.presentationRuntime_, std::move(runtime),
                       EditorSessionField::presentationRuntime);
    }
    static void setPrototypePreviewRuntime(EditorSession& session, std::optional<PrototypeRuntime> runtime) {
        session.assign(session.prototypePreviewRuntime_, std::move(runtime),
                       EditorSessionField::prototypePreviewRuntime);
    }
    static void pushAnimationUndo(EditorSession& session, AnimationEditSnapshot snapshot) {
        session.editInPlace(
            session.animationUndoStack_, EditorSessionField::animationUndoStack,
            [&snapshot](std::vector<AnimationEditSnapshot>& stack) { stack.push_back(std::move(snapshot)); });
    }
    // Stands in for an edit not yet autosaved.
    static void setHasUnpersistedDocumentChanges(EditorSession& session, bool value) {
        session.assign(session.hasUnpersistedDocumentChanges_, value,
                       EditorSessionField::hasUnpersistedDocumentChanges);
    }
    static void setActiveTerminalTabId(EditorSession& session, std::optional<CanonicalText> id) {
        session.assign(session.activeTerminalTabId_, std::move(id), EditorSessionField::activeTerminalTabId);
    }
    static void snapshotActiveDocumentFile(EditorSession& session) { session.snapshotActiveDocumentFile(); }
    // A new bus over the current document, as loading a project makes one.
    static void replaceCommandBus(EditorSession& session) {
        session.replaceCommandBus(std::make_unique<CommandBus>(session.document_));
    }

    static const CommandBus& commandBus(const EditorSession& session) { return *session.commandBus_; }
    // Stands in for an edit on the session's bus: a new bus over `document`, whose history starts empty.
    static void replaceBusDocument(EditorSession& session, DesignDocument document) {
        session.replaceCommandBus(std::make_unique<CommandBus>(std::move(document)));
    }
    static void refreshDerivedState(EditorSession& session) { session.refreshDerivedState(); }
    static const std::vector<AnimationEditSnapshot>& animationUndoStack(const EditorSession& session) {
        return session.animationUndoStack_;
    }
    static bool sideStacksAreEmpty(const EditorSession& session) {
        return session.animationUndoStack_.empty() && session.animationRedoStack_.empty() &&
               session.prototypeUndoStack_.empty() && session.prototypeRedoStack_.empty() &&
               session.componentUndoStack_.empty() && session.componentRedoStack_.empty();
    }
    static const ZentikProjectMetadata& activeProjectMetadata(const EditorSession& session) {
        return session.activeProjectMetadata_;
    }
    static const std::optional<ZentikExampleLibrary>& exampleLibrary(const EditorSession& session) {
        return session.exampleLibrary_;
    }

    static std::vector<AnimationTrack> tracks(AnimationEffectKind effect, double duration,
                                              const AnimationEasing& easing) {
        return EditorSession::tracks(effect, duration, easing);
    }
    static std::optional<NodeID> containingPageId(const EditorSession& session, const NodeID& id) {
        return session.containingPageId(id);
    }
    static std::vector<NodeID> subtreeNodeIds(const NodeID& rootId, const DesignDocument& document) {
        return EditorSession::subtreeNodeIds(rootId, document);
    }

    // ----- Animation effects and the animation preview -----
    static const std::vector<AnimationEditSnapshot>& animationRedoStack(const EditorSession& session) {
        return session.animationRedoStack_;
    }
    // Stands in for an undone component edit.
    static void pushComponentRedo(EditorSession& session, ComponentEditSnapshot snapshot) {
        session.editInPlace(
            session.componentRedoStack_, EditorSessionField::componentRedoStack,
            [&snapshot](std::vector<ComponentEditSnapshot>& stack) { stack.push_back(std::move(snapshot)); });
        session.refreshHistoryFlags();
    }
};

} // namespace zentik
