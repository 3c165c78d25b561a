#pragma once

#include "DuzaziDurOred/Session/CloningEdits.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/NewNodeEdits.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zentik {

// The session's private state for tests: setters for fields that only later operations write (presentation
// and preview runtimes, side stores, the selected comment, the timeline) and readers for the fields no view
// reads. Writes go through the session's own write rule, so observers hear of them as of any other.
struct EditorSessionTestAccess {
    static void setSelectedCommentId(EditorSession& session, std::optional<CommentID> id) {
        session.assign(session.state_.focus.selectedCommentId, std::move(id),
                       EditorSessionField::selectedCommentId);
    }
    static void setAnimationTimeline(EditorSession& session, AnimationTimelineState timeline) {
        session.assign(session.state_.animationTimeline, std::move(timeline),
                       EditorSessionField::animationTimeline);
    }
    static void setCLIStatus(EditorSession& session, ZentikCLIStatus status) {
        session.assign(session.state_.connection.cliStatus, std::move(status), EditorSessionField::cliStatus);
    }
    static void setActiveDocumentReloadError(EditorSession& session, std::optional<std::string> text) {
        session.assign(session.state_.connection.activeDocumentReloadError, std::move(text),
                       EditorSessionField::activeDocumentReloadError);
    }
    static void setLastDocumentRecovery(EditorSession& session,
                                        std::optional<ZentikDocumentRecovery> recovery) {
        session.assign(session.state_.connection.lastDocumentRecovery, std::move(recovery),
                       EditorSessionField::lastDocumentRecovery);
    }
    static void setGitTrackingIssue(EditorSession& session, std::optional<ZentikGitTrackingIssue> issue) {
        session.assign(session.state_.connection.gitTrackingIssue, std::move(issue),
                       EditorSessionField::gitTrackingIssue);
    }
    static void setPendingAgentGuidanceUpdate(EditorSession& session,
                                              std::optional<ZentikAgentGuidanceUpdate> update) {
        session.assign(session.state_.connection.pendingAgentGuidanceUpdate, std::move(update),
                       EditorSessionField::pendingAgentGuidanceUpdate);
    }
    static void setActivePageId(EditorSession& session, std::optional<NodeID> id) {
        session.assign(session.state_.focus.activePageId, std::move(id), EditorSessionField::activePageId);
    }
    static void setPresentationRuntime(EditorSession& session, std::optional<PresentationRuntime> runtime) {
        session.assign(session.state_.playback.presentationRuntime, std::move(runtime),
                       EditorSessionField::presentationRuntime);
    }
    static void setPrototypePreviewRuntime(EditorSession& session, std::optional<PrototypeRuntime> runtime) {
        session.assign(session.state_.playback.prototypePreviewRuntime, std::move(runtime),
                       EditorSessionField::prototypePreviewRuntime);
    }
    static void pushAnimationUndo(EditorSession& session, AnimationEditSnapshot snapshot) {
        pushUndo(session, session.animationHistory_, std::move(snapshot),
                 EditorSessionField::animationUndoStack);
    }
    // Stands in for an edit not yet autosaved.
    static void setHasUnpersistedDocumentChanges(EditorSession& session, bool value) {
        session.assign(session.state_.connection.hasUnpersistedDocumentChanges, value,
                       EditorSessionField::hasUnpersistedDocumentChanges);
    }
    static void setTerminalTabs(EditorSession& session, EditorTerminalTabList terminals) {
        session.applyTerminalTabs(std::move(terminals));
    }
    static void snapshotActiveDocumentFile(EditorSession& session) { session.snapshotActiveDocumentFile(); }
    // A new bus over the current document, as loading a project makes one.
    static void replaceCommandBus(EditorSession& session) {
        session.replaceCommandBus(std::make_unique<CommandBus>(session.state_.view.document));
    }

    static const CommandBus& commandBus(const EditorSession& session) { return *session.commandBus_; }
    // Stands in for an edit on the session's bus: a new bus over `document`, whose history starts empty.
    static void replaceBusDocument(EditorSession& session, DesignDocument document) {
        session.replaceCommandBus(std::make_unique<CommandBus>(std::move(document)));
    }
    static void refreshDerivedState(EditorSession& session) { session.refreshDerivedState(); }
    static const std::vector<AnimationEditSnapshot>& animationUndoStack(const EditorSession& session) {
        return session.animationHistory_.undoSteps();
    }
    static bool sideStacksAreEmpty(const EditorSession& session) {
        return session.animationHistory_ == AnimationHistory() &&
               session.prototypeHistory_ == PrototypeHistory() &&
               session.componentHistory_ == ComponentHistory();
    }
    static const ZentikProjectMetadata& activeProjectMetadata(const EditorSession& session) {
        return session.state_.view.activeProjectMetadata;
    }
    static const std::optional<ZentikExampleLibrary>& exampleLibrary(const EditorSession& session) {
        return session.state_.gallery.exampleLibrary;
    }

    static std::vector<AnimationTrack> tracks(AnimationEffectKind effect, double duration,
                                              const AnimationEasing& easing) {
        return EditorSession::tracks(effect, duration, easing);
    }
    static std::optional<NodeID> containingPageId(const EditorSession& session, const NodeID& id) {
        return session.containingPageId(id);
    }

    // The label of the step undo would revert on the document's bus.
    static std::optional<std::string> undoLabel(const EditorSession& session) {
        return session.commandBus_->undoLabel();
    }
    static std::vector<DesignNode>
    clonedNodes(const EditorSession& session, const std::vector<DesignNode>& nodes,
                const std::optional<ComponentInstanceMarkers>& instanceMetadata = std::nullopt) {
        return zentik::clonedNodes(session.document(), nodes, instanceMetadata);
    }
    static NodeID uniqueNodeID(const EditorSession& session, std::string_view base) {
        return zentik::uniqueNodeID(session.document(), base);
    }
    static PositioningMode positioningMode(const EditorSession& session, const NodeID& parentId) {
        return zentik::positioningMode(session.document(), parentId);
    }

    static void pushComponentUndo(EditorSession& session, ComponentEditSnapshot snapshot) {
        pushUndo(session, session.componentHistory_, std::move(snapshot),
                 EditorSessionField::componentUndoStack);
    }
    static void pushPrototypeUndo(EditorSession& session, PrototypeEditSnapshot snapshot) {
        pushUndo(session, session.prototypeHistory_, std::move(snapshot),
                 EditorSessionField::prototypeUndoStack);
    }
    // Side-store edits as the editing operations make them: the store changes, then the step is recorded.
    static void setAnimations(EditorSession& session, std::vector<DesignAnimation> animations) {
        session.editSideStore(
            &EditorSideStores::animations,
            [&animations](std::vector<DesignAnimation>& stored) { stored = std::move(animations); });
    }
    static void setPrototypes(EditorSession& session, PrototypeStore prototypes) {
        session.editSideStore(&EditorSideStores::prototypes,
                              [&prototypes](PrototypeStore& stored) { stored = std::move(prototypes); });
    }
    static void setComponents(EditorSession& session, ComponentStore components) {
        session.editSideStore(&EditorSideStores::components,
                              [&components](ComponentStore& stored) { stored = std::move(components); });
    }
    static void recordAnimationEdit(EditorSession& session, const std::vector<DesignAnimation>& before,
                                    const std::vector<DesignAnimation>& after) {
        session.recordAnimationEdit(before, after);
    }
    static void recordPrototypeEdit(EditorSession& session, const PrototypeStore& before,
                                    const PrototypeStore& after) {
        session.recordPrototypeEdit(before, after);
    }
    static void recordComponentEdit(EditorSession& session, const ComponentStore& before,
                                    const ComponentStore& after) {
        session.recordComponentEdit(before, after);
    }
    static void persistActiveDocumentIfAvailable(EditorSession& session) {
        session.persistActiveDocumentIfAvailable();
    }
    // A workspace as the opening operations leave it, without touching the disk.
    static void setWorkspace(EditorSession& session, std::optional<ZentikWorkspace> workspace) {
        session.assign(session.state_.connection.workspace, std::move(workspace),
                       EditorSessionField::workspace);
    }
    // Undo then redo depth of the animation, prototype and component stacks, in that order.
    static std::array<std::size_t, 6> sideStackSizes(const EditorSession& session) {
        return {session.animationHistory_.undoSteps().size(), session.animationHistory_.redoSteps().size(),
                session.prototypeHistory_.undoSteps().size(), session.prototypeHistory_.redoSteps().size(),
                session.componentHistory_.undoSteps().size(), session.componentHistory_.redoSteps().size()};
    }

    // ----- Creation tools, canvas move and resize -----
    // Tools as no workspace mode switch leaves them, e.g. a creation tool in a mode that lacks it.
    static void setActiveTool(EditorSession& session, EditorTool tool) {
        session.assign(session.state_.chrome.activeTool, tool, EditorSessionField::activeTool);
    }
    static void setLastPersistentTool(EditorSession& session, EditorTool tool) {
        session.assign(session.state_.chrome.lastPersistentTool, tool,
                       EditorSessionField::lastPersistentTool);
    }

    // ----- Image import and paste -----
    static std::optional<std::string> imageMimeType(const std::filesystem::path& url) {
        return EditorSession::mimeType(url);
    }
    static bool isSupportedImageURL(const std::filesystem::path& url) {
        return EditorSession::isSupportedImageURL(url);
    }
    static std::string imageFileExtension(const std::optional<std::string>& mimeType) {
        return EditorSession::fileExtension(mimeType);
    }
    static Size importedImageNodeSize(const std::optional<Size>& pixelSize) {
        return EditorSession::importedImageNodeSize(pixelSize);
    }

    // ----- Components and prototype links -----
    static const std::vector<PrototypeEditSnapshot>& prototypeUndoStack(const EditorSession& session) {
        return session.prototypeHistory_.undoSteps();
    }
    static const std::vector<PrototypeEditSnapshot>& prototypeRedoStack(const EditorSession& session) {
        return session.prototypeHistory_.redoSteps();
    }
    static const std::vector<ComponentEditSnapshot>& componentUndoStack(const EditorSession& session) {
        return session.componentHistory_.undoSteps();
    }
    static const std::vector<ComponentEditSnapshot>& componentRedoStack(const EditorSession& session) {
        return session.componentHistory_.redoSteps();
    }

    // ----- Animation effects and the animation preview -----
    static const std::vector<AnimationEditSnapshot>& animationRedoStack(const EditorSession& session) {
        return session.animationHistory_.redoSteps();
    }
    // Stands in for an undone component edit.
    static void pushComponentRedo(EditorSession& session, ComponentEditSnapshot snapshot) {
        std::vector<ComponentEditSnapshot> redoSteps = session.componentHistory_.redoSteps();
        redoSteps.push_back(std::move(snapshot));
        session.editInPlace(session.componentHistory_, EditorSessionField::componentRedoStack,
                            [&redoSteps](ComponentHistory& history) {
                                history = ComponentHistory(history.undoSteps(), std::move(redoSteps));
                            });
        session.refreshHistoryFlags();
    }

  private:
    // A step on top of the undo list that no edit made, the redo list kept.
    template <class Store>
    static void pushUndo(EditorSession& session, SnapshotHistory<Store>& history,
                         EditSnapshot<Store> snapshot, EditorSessionField undoField) {
        std::vector<EditSnapshot<Store>> undoSteps = history.undoSteps();
        undoSteps.push_back(std::move(snapshot));
        session.editInPlace(history, undoField, [&undoSteps](SnapshotHistory<Store>& edited) {
            edited = SnapshotHistory<Store>(std::move(undoSteps), edited.redoSteps());
        });
    }
};

} // namespace zentik
