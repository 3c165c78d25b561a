#pragma once

#include "Platform/EnumText.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// How views learn that the editor session changed, without any user-interface toolkit. A view subscribes a
// callback with EditorSession::observe and keeps the returned handle; the session calls the callback once
// for every field that an operation changed, and the view then reads the session again. The desktop's bridge
// collects the fields of one event-loop turn and turns them into one signal.

namespace zentik {

// The observed fields of EditorSession, in its declaration order. Every stored field is observed except the
// three services the session was built with. The fields after `animationTimeline` are the session's own
// (the command bus, the side stores' undo and redo stacks, the project metadata and the example library):
// no view reads them, but a change of them is reported like any other.
enum class EditorSessionField {
    title,
    document,
    resolvedLayout,
    renderCommands,
    selection,
    viewportSize,
    activeTool,
    lastPersistentTool,
    workspaceMode,
    themePreference,
    canUndo,
    canRedo,
    activePageId,
    collapsedPanels,
    panelLayout,
    exampleGalleryItems,
    exampleGalleryError,
    isWelcomeGalleryPresented,
    workspace,
    workspaceFiles,
    recentItems,
    terminalTabs,
    activeTerminalTabId,
    activeDocumentFileState,
    activeDocumentReloadError,
    hasUnpersistedDocumentChanges,
    activeDocumentSaveError,
    selectedCommentId,
    pendingAgentGuidanceUpdate,
    lastAgentGuidanceUpdate,
    lastDocumentRecovery,
    cliStatus,
    gitTrackingIssue,
    presentationRuntime,
    prototypePreviewRuntime,
    animations,
    prototypes,
    components,
    stickyCreationTools,
    creationOptionsByTool,
    animationTimeline,
    commandBus,
    animationUndoStack,
    animationRedoStack,
    prototypeUndoStack,
    prototypeRedoStack,
    componentUndoStack,
    componentRedoStack,
    activeProjectMetadata,
    exampleLibrary,
};

// The texts are the fields' names, for logs and test output.
template <> struct EnumTexts<EditorSessionField> {
    static constexpr std::array<std::string_view, 50> texts{
        "title",
        "document",
        "resolvedLayout",
        "renderCommands",
        "selection",
        "viewportSize",
        "activeTool",
        "lastPersistentTool",
        "workspaceMode",
        "themePreference",
        "canUndo",
        "canRedo",
        "activePageId",
        "collapsedPanels",
        "panelLayout",
        "exampleGalleryItems",
        "exampleGalleryError",
        "isWelcomeGalleryPresented",
        "workspace",
        "workspaceFiles",
        "recentItems",
        "terminalTabs",
        "activeTerminalTabId",
        "activeDocumentFileState",
        "activeDocumentReloadError",
        "hasUnpersistedDocumentChanges",
        "activeDocumentSaveError",
        "selectedCommentId",
        "pendingAgentGuidanceUpdate",
        "lastAgentGuidanceUpdate",
        "lastDocumentRecovery",
        "cliStatus",
        "gitTrackingIssue",
        "presentationRuntime",
        "prototypePreviewRuntime",
        "animations",
        "prototypes",
        "components",
        "stickyCreationTools",
        "creationOptionsByTool",
        "animationTimeline",
        "commandBus",
        "animationUndoStack",
        "animationRedoStack",
        "prototypeUndoStack",
        "prototypeRedoStack",
        "componentUndoStack",
        "componentRedoStack",
        "activeProjectMetadata",
        "exampleLibrary",
    };
};

static_assert(EnumTexts<EditorSessionField>::texts.size() ==
              static_cast<std::size_t>(EditorSessionField::exampleLibrary) + 1);

// Called with one changed field. It runs synchronously, inside the operation that made the change and after
// the new value is stored, so reading the session from it sees the new value; the operation may still change
// further fields after it returns. It must not call the session's operations (in debug builds the first
// write such a call makes fails an assertion) and must not throw.
using EditorSessionObserver = std::function<void(EditorSessionField)>;

class EditorSessionObservers;

// A subscription to a session's changes. Destroying or resetting the handle ends it; from then on its
// callback is never called again, also when that happens while the session is notifying. The handle may
// outlive its session. Move-only; a default-made handle observes nothing.
class [[nodiscard]] EditorSessionObservation {
  public:
    EditorSessionObservation() = default;
    EditorSessionObservation(EditorSessionObservation&& other) noexcept;
    EditorSessionObservation& operator=(EditorSessionObservation&& other) noexcept;
    EditorSessionObservation(const EditorSessionObservation&) = delete;
    EditorSessionObservation& operator=(const EditorSessionObservation&) = delete;
    ~EditorSessionObservation();

    // Ends the subscription now.
    void reset() noexcept;
    // True until the subscription ends or its session is destroyed.
    bool isActive() const noexcept;

  private:
    friend class EditorSessionObservers;
    struct Subscribers;

    EditorSessionObservation(std::weak_ptr<Subscribers> subscribers, std::uint64_t id) noexcept;

    std::weak_ptr<Subscribers> subscribers_;
    std::uint64_t id_ = 0;
};

// The subscribers of one session, called in the order they subscribed. The session holds one; everything
// else goes through EditorSession::observe.
class EditorSessionObservers {
  public:
    EditorSessionObservers();

    EditorSessionObservation subscribe(EditorSessionObserver callback);
    // Calls every subscriber with the field. A subscription made while notifying first hears of the next
    // change; one ended while notifying is not called again.
    void notify(EditorSessionField field);
    bool isNotifying() const noexcept;

  private:
    std::shared_ptr<EditorSessionObservation::Subscribers> subscribers_;
};

} // namespace zentik
