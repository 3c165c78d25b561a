/*
 * Lets tests put an EditorSession into a chosen state and read its internals through the private
 * members state_ and changes_. Most setters build a changed copy of one part of the state and hand
 * it to the matching apply method of state_. The push methods instead rebuild a history in
 * changes_.histories_ and then report the changed field to state_. Setting a side store and
 * recording its undo step are separate calls, so a test can do one without the other. Other
 * methods forward to changes_ or to the free functions of the editing rules, so that tests
 * exercise the same code as the session.
 */
#pragma once

#include "DuzaziDurOred/Session/Areas/ActiveDocumentFile.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationEffectTracks.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DuplicationEdits.hpp"
#include "DuzaziDurOred/Session/Rules/ImageFileTypes.hpp"
#include "DuzaziDurOred/Session/Rules/ImageImportEdits.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"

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
    // An empty id clears the selection. The lambda moves out of the parameter it captures by
    // reference, which works because edited has to finish before applyFocus gets its result; the
    // lambda is good for one call, since a second would store a moved-from value. The other
    // setters that move inside a lambda rely on the same.
    static void setSelectedCommentId(EditorSession& session, std::optional<CommentID> id) {
        session.state_.applyFocus(edited(session.state_->focus,
                                         [&](EditorFocus& next) { next.selectedCommentId = std::move(id); }));
    }
    // Replaces the timeline as a whole, so a test that wants to change one part has to pass the
    // other parts along as well.
    static void setAnimationTimeline(EditorSession& session, AnimationTimelineState timeline) {
        session.state_.applyTimeline(std::move(timeline));
    }
    // The CLI status shares EditorWorkspaceConnection with the workspace, the reload and save
    // errors, the recovery, the git issue, the guidance update and the unsaved flag. Their setters
    // start from the current connection, so they can be combined: a status set here is still there
    // after setActiveDocumentSaveError.
    static void setCLIStatus(EditorSession& session, ZentikCLIStatus status) {
        session.state_.applyConnection(
            edited(session.state_->connection,
                   [&](EditorWorkspaceConnection& next) { next.cliStatus = std::move(status); }));
    }
    // Reload and save errors are separate fields, so a test can have both at once; nullopt clears
    // this one and leaves the other.
    static void setActiveDocumentReloadError(EditorSession& session, std::optional<std::string> text) {
        session.state_.applyConnection(
            edited(session.state_->connection, [&](EditorWorkspaceConnection& next) {
                next.activeDocumentReloadError = std::move(text);
            }));
    }
    static void setActiveDocumentSaveError(EditorSession& session, std::optional<std::string> text) {
        session.state_.applyConnection(
            edited(session.state_->connection,
                   [&](EditorWorkspaceConnection& next) { next.activeDocumentSaveError = std::move(text); }));
    }
    // Writes the record of a recovery, without carrying one out: the document on the bus and in
    // the view is not touched here.
    static void setLastDocumentRecovery(EditorSession& session,
                                        std::optional<ZentikDocumentRecovery> recovery) {
        session.state_.applyConnection(
            edited(session.state_->connection, [&](EditorWorkspaceConnection& next) {
                next.lastDocumentRecovery = std::move(recovery);
            }));
    }
    static void setGitTrackingIssue(EditorSession& session, std::optional<ZentikGitTrackingIssue> issue) {
        session.state_.applyConnection(
            edited(session.state_->connection,
                   [&](EditorWorkspaceConnection& next) { next.gitTrackingIssue = std::move(issue); }));
    }
    static void setPendingAgentGuidanceUpdate(EditorSession& session,
                                              std::optional<ZentikAgentGuidanceUpdate> update) {
        session.state_.applyConnection(
            edited(session.state_->connection, [&](EditorWorkspaceConnection& next) {
                next.pendingAgentGuidanceUpdate = std::move(update);
            }));
    }
    // The id is not looked up in the document, so a test may name a page that does not exist, or
    // pass nullopt for no active page.
    static void setActivePageId(EditorSession& session, std::optional<NodeID> id) {
        session.state_.applyFocus(
            edited(session.state_->focus, [&](EditorFocus& next) { next.activePageId = std::move(id); }));
    }
    // May name no listed record, as after a tab closed elsewhere.
    static void setActiveTerminalTabId(EditorSession& session, std::optional<CanonicalText> id) {
        // Changes activeId and leaves the tab records as they are.
        session.state_.applyTerminalTabs(edited(
            session.state_->terminals, [&](EditorTerminalTabList& next) { next.activeId = std::move(id); }));
    }
    // The presentation and the prototype preview have separate runtimes within the same playback
    // value, so setting or clearing one here keeps the other.
    static void setPresentationRuntime(EditorSession& session, std::optional<PresentationRuntime> runtime) {
        session.state_.applyPlayback(edited(session.state_->playback, [&](EditorPlayback& next) {
            next.presentationRuntime = std::move(runtime);
        }));
    }
    static void setPrototypePreviewRuntime(EditorSession& session, std::optional<PrototypeRuntime> runtime) {
        session.state_.applyPlayback(edited(session.state_->playback, [&](EditorPlayback& next) {
            next.prototypePreviewRuntime = std::move(runtime);
        }));
    }
    // Adds the step to the animation stack without changing the animations themselves and without
    // telling timeline_, unlike recordAnimationEdit.
    static void pushAnimationUndo(EditorSession& session, AnimationEditSnapshot snapshot) {
        pushUndo(session, session.changes_.histories_.animations, std::move(snapshot),
                 EditorSessionField::animationUndoStack);
    }
    // Stands in for an edit not yet autosaved.
    static void setHasUnpersistedDocumentChanges(EditorSession& session, bool value) {
        session.state_.applyConnection(
            edited(session.state_->connection,
                   [&](EditorWorkspaceConnection& next) { next.hasUnpersistedDocumentChanges = value; }));
    }
    // Replaces the records and activeId together, so call setActiveTerminalTabId after this
    // method, not before it, or its id is overwritten.
    static void setTerminalTabs(EditorSession& session, EditorTerminalTabList terminals) {
        session.state_.applyTerminalTabs(std::move(terminals));
    }
    static void snapshotActiveDocumentFile(EditorSession& session) {
        // The zentik:: is needed: inside this struct the plain name finds the member function
        // first, which takes a session and not its state. The same holds for the other forwarding
        // methods that share a name with a free function.
        zentik::snapshotActiveDocumentFile(session.state_);
    }
    // A new bus over the current document, as loading a project makes one.
    static void replaceCommandBus(EditorSession& session) {
        // The document is passed from the state without a move, so the view keeps its own while
        // the bus starts from the same content.
        session.changes_.replaceCommandBus(std::make_unique<CommandBus>(session.state_->view.document));
    }

    // The reference is to the bus in use now. Both replaceCommandBus and replaceBusDocument
    // install a new object, so fetch the bus again after either of them.
    static const CommandBus& commandBus(const EditorSession& session) {
        return *session.changes_.commandBus_;
    }
    // Stands in for an edit on the session's bus: a new bus over `document`, whose history starts empty.
    static void replaceBusDocument(EditorSession& session, DesignDocument document) {
        // The document goes to the bus and is not written to the view here; refreshDerivedState is
        // a separate call that the test makes itself.
        session.changes_.replaceCommandBus(std::make_unique<CommandBus>(std::move(document)));
    }
    static void refreshDerivedState(EditorSession& session) { session.changes_.refreshDerivedState(); }
    // Returns a reference into the live history. A later push assigns a new history over it, so
    // copy any step that has to be compared afterwards.
    static const std::vector<AnimationEditSnapshot>& animationUndoStack(const EditorSession& session) {
        return session.changes_.histories_.animations.undoSteps();
    }
    // Compares with default-constructed histories, so a leftover redo step counts as well as an
    // undo step. The command bus has its own history, which is not looked at.
    static bool sideStacksAreEmpty(const EditorSession& session) {
        return session.changes_.histories_.animations == AnimationHistory() &&
               session.changes_.histories_.prototypes == PrototypeHistory() &&
               session.changes_.histories_.components == ComponentHistory();
    }
    static const ZentikProjectMetadata& activeProjectMetadata(const EditorSession& session) {
        return session.state_->view.activeProjectMetadata;
    }
    static const std::optional<ZentikExampleLibrary>& exampleLibrary(const EditorSession& session) {
        return session.state_->gallery.exampleLibrary;
    }

    static std::vector<AnimationTrack> tracks(AnimationEffectKind effect, double duration,
                                              const AnimationEasing& easing) {
        return zentik::tracks(effect, duration, easing);
    }
    static std::optional<NodeID> containingPageId(const EditorSession& session, const NodeID& id) {
        return zentik::containingPageId(*session.state_, id);
    }

    // The label of the step undo would revert on the document's bus.
    static std::optional<std::string> undoLabel(const EditorSession& session) {
        return session.changes_.commandBus_->undoLabel();
    }
    // Cloning reads the session's current document and returns the copies without inserting them.
    // Without instanceMetadata the nodes are cloned with no component instance markers passed.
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

    // Works as pushAnimationUndo does, for the component stack: the component store keeps its
    // content, and the field is reported so that observers learn of the new step.
    static void pushComponentUndo(EditorSession& session, ComponentEditSnapshot snapshot) {
        pushUndo(session, session.changes_.histories_.components, std::move(snapshot),
                 EditorSessionField::componentUndoStack);
    }
    static void pushPrototypeUndo(EditorSession& session, PrototypeEditSnapshot snapshot) {
        pushUndo(session, session.changes_.histories_.prototypes, std::move(snapshot),
                 EditorSessionField::prototypeUndoStack);
    }
    // Side-store edits as the editing operations make them: the store changes, then the step is recorded.
    static void setAnimations(EditorSession& session, std::vector<DesignAnimation> animations) {
        // The member pointer picks which side store is edited, and the lambda swaps in the new
        // content. No undo step is made here. To imitate a full edit, copy the old animations
        // first, call this, then pass the old and new values to recordAnimationEdit; a reference
        // into the store would already show the new content as before.
        session.state_.editSideStore(
            &EditorSideStores::animations,
            [&animations](std::vector<DesignAnimation>& stored) { stored = std::move(animations); });
    }
    static void setPrototypes(EditorSession& session, PrototypeStore prototypes) {
        session.state_.editSideStore(&EditorSideStores::prototypes, [&prototypes](PrototypeStore& stored) {
            stored = std::move(prototypes);
        });
    }
    static void setComponents(EditorSession& session, ComponentStore components) {
        session.state_.editSideStore(&EditorSideStores::components, [&components](ComponentStore& stored) {
            stored = std::move(components);
        });
    }
    static void recordAnimationEdit(EditorSession& session, const std::vector<DesignAnimation>& before,
                                    const std::vector<DesignAnimation>& after) {
        // The timeline hears of the edit only if the history reports that it recorded a step;
        // otherwise it would list a step that the animation stack does not have.
        if (session.changes_.histories_.recordAnimations(before, after, session.state_)) {
            session.changes_.timeline_.recorded(HistoryStore::animations);
        }
        // Runs whether or not a step was recorded, so the flags are brought up to date in both
        // cases.
        session.changes_.refreshHistoryFlags();
    }
    static void recordPrototypeEdit(EditorSession& session, const PrototypeStore& before,
                                    const PrototypeStore& after) {
        // Same order as for animations: first the prototype stack, then the timeline entry if a
        // step was made, then the flags. The entry names the store, so passing another
        // HistoryStore value would point undo at the wrong stack.
        if (session.changes_.histories_.recordPrototypes(before, after, session.state_)) {
            session.changes_.timeline_.recorded(HistoryStore::prototypes);
        }
        session.changes_.refreshHistoryFlags();
    }
    static void recordComponentEdit(EditorSession& session, const ComponentStore& before,
                                    const ComponentStore& after) {
        if (session.changes_.histories_.recordComponents(before, after, session.state_)) {
            session.changes_.timeline_.recorded(HistoryStore::components);
        }
        session.changes_.refreshHistoryFlags();
    }
    static void persistActiveDocumentIfAvailable(EditorSession& session) {
        session.changes_.persistActiveDocumentIfAvailable();
    }
    // A workspace as the opening operations leave it, without touching the disk.
    static void setWorkspace(EditorSession& session, std::optional<ZentikWorkspace> workspace) {
        // Sets the workspace alone. Fields that opening a project may also affect, such as the
        // errors and the unsaved flag, keep their values unless the test sets them too.
        session.state_.applyConnection(
            edited(session.state_->connection,
                   [&](EditorWorkspaceConnection& next) { next.workspace = std::move(workspace); }));
    }
    // Undo then redo depth of the animation, prototype and component stacks, in that order.
    static std::array<std::size_t, 6> sideStackSizes(const EditorSession& session) {
        // On a fresh session with empty stacks, one pushAnimationUndo gives {1, 0, 0, 0, 0, 0} and
        // one pushComponentRedo gives {0, 0, 0, 0, 0, 1}.
        return {session.changes_.histories_.animations.undoSteps().size(),
                session.changes_.histories_.animations.redoSteps().size(),
                session.changes_.histories_.prototypes.undoSteps().size(),
                session.changes_.histories_.prototypes.redoSteps().size(),
                session.changes_.histories_.components.undoSteps().size(),
                session.changes_.histories_.components.redoSteps().size()};
    }

    // ----- Creation tools, canvas move and resize -----
    // Tools as no workspace mode switch leaves them, e.g. a creation tool in a mode that lacks it.
    static void setActiveTool(EditorSession& session, EditorTool tool) {
        // This edit leaves lastPersistentTool as it was; a test that needs the two tools to agree
        // sets both.
        session.state_.applyChrome(
            edited(session.state_->chrome, [&](EditorChrome& next) { next.activeTool = tool; }));
    }
    static void setLastPersistentTool(EditorSession& session, EditorTool tool) {
        session.state_.applyChrome(
            edited(session.state_->chrome, [&](EditorChrome& next) { next.lastPersistentTool = tool; }));
    }

    // ----- Image import and paste -----
    static std::optional<std::string> imageMimeType(const std::filesystem::path& url) {
        // This and the next three helpers need no session: their results come from the arguments
        // alone, and an absent MIME type or pixel size is a valid input to the last two.
        return zentik::imageMimeType(url);
    }
    static bool isSupportedImageURL(const std::filesystem::path& url) {
        return zentik::isSupportedImageURL(url);
    }
    static std::string imageFileExtension(const std::optional<std::string>& mimeType) {
        return zentik::imageFileExtension(mimeType);
    }
    static Size importedImageNodeSize(const std::optional<Size>& pixelSize) {
        return zentik::importedImageNodeSize(pixelSize);
    }

    // ----- Components and prototype links -----
    static const std::vector<PrototypeEditSnapshot>& prototypeUndoStack(const EditorSession& session) {
        return session.changes_.histories_.prototypes.undoSteps();
    }
    static const std::vector<PrototypeEditSnapshot>& prototypeRedoStack(const EditorSession& session) {
        return session.changes_.histories_.prototypes.redoSteps();
    }
    static const std::vector<ComponentEditSnapshot>& componentUndoStack(const EditorSession& session) {
        return session.changes_.histories_.components.undoSteps();
    }
    static const std::vector<ComponentEditSnapshot>& componentRedoStack(const EditorSession& session) {
        return session.changes_.histories_.components.redoSteps();
    }

    // ----- Animation effects and the animation preview -----
    static const std::vector<AnimationEditSnapshot>& animationRedoStack(const EditorSession& session) {
        return session.changes_.histories_.animations.redoSteps();
    }
    // Stands in for an undone component edit.
    static void pushComponentRedo(EditorSession& session, ComponentEditSnapshot snapshot) {
        // A copy, because the step is appended before the history is rebuilt; the existing undo
        // steps are passed on unchanged.
        std::vector<ComponentEditSnapshot> redoSteps = session.changes_.histories_.components.redoSteps();
        redoSteps.push_back(std::move(snapshot));
        session.changes_.histories_.components =
            ComponentHistory(session.changes_.histories_.components.undoSteps(), std::move(redoSteps));
        // The assignment above goes straight to histories_ and bypasses state_, so the change has
        // to be reported by hand before the flags are refreshed.
        session.state_.report(EditorSessionField::componentRedoStack);
        session.changes_.refreshHistoryFlags();
    }

  private:
    // A step on top of the undo list that no edit made, the redo list kept.
    template <class Store>
    static void pushUndo(EditorSession& session, SnapshotHistory<Store>& history,
                         EditSnapshot<Store> snapshot, EditorSessionField undoField) {
        // Copies the steps out, since history refers to the session's own member and is
        // overwritten below. With undo steps A and B and redo step C, pushing S leaves A, B, S and
        // C, whereas building the history without redoSteps would lose C.
        std::vector<EditSnapshot<Store>> undoSteps = history.undoSteps();
        undoSteps.push_back(std::move(snapshot));
        history = SnapshotHistory<Store>(std::move(undoSteps), history.redoSteps());
        // undoField has to name the stack that history belongs to, as nothing here checks the
        // pair; a mismatch would notify observers of the wrong field. The history flags are not
        // refreshed here.
        session.state_.report(undoField);
    }
};

} // namespace zentik
