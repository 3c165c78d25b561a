#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignDocument/Comments.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignPersistence/ComponentStore.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Git/ZentikDocumentRecovery.hpp"
#include "DuzaziDurOred/Git/ZentikGitTrackingIssue.hpp"
#include "DuzaziDurOred/Guidance/ZentikAgentGuidanceUpdate.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIStatus.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"
#include "DuzaziDurOred/Session/EditorActions.hpp"
#include "DuzaziDurOred/Session/EditorBootstrapState.hpp"
#include "DuzaziDurOred/Session/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/EditorPanelLayout.hpp"
#include "DuzaziDurOred/Session/EditorSessionObservation.hpp"
#include "DuzaziDurOred/Session/EditorSideHistories.hpp"
#include "DuzaziDurOred/Session/EditorState.hpp"
#include "DuzaziDurOred/Session/EditorTerminalTabList.hpp"
#include "DuzaziDurOred/Session/EditorTools.hpp"
#include "DuzaziDurOred/Session/EditorViewRecords.hpp"
#include "DuzaziDurOred/Session/EditorWorkspaceChrome.hpp"
#include "DuzaziDurOred/Session/EditorWorkspaceConnection.hpp"
#include "DuzaziDurOred/Session/ExampleGalleryItem.hpp"
#include "DuzaziDurOred/Session/HistoryStepChooser.hpp"
#include "DuzaziDurOred/Session/KeptLayoutMemory.hpp"
#include "DuzaziDurOred/Session/LayerTreeItem.hpp"
#include "DuzaziDurOred/Session/ObservedEditorState.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikCommentLLMContext.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspace.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Text.hpp"
#include "Platform/Uuid.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

struct EditorSessionTestAccess;

// The one long-lived object of an editor window: the open document with its history, the project's side
// stores, the derived layout and draw list, and everything the window's views show about panels, tools,
// workspace and gallery. Views read its fields through the accessors below and change them only through its
// operations; they learn of changes through observe().
//
// Operations live in files named after their area (EditorSessionChrome.cpp, EditorSessionGallery.cpp, ...).
//
// Threads: confined to the thread that made it (the desktop's main thread); it takes no lock and starts no
// thread or timer. The only other processes are those of the services it calls, run to completion inside the
// call: the installer's login-shell lookup (`bash -lc`) while constructing, git through the workspace
// service.
//
// Views hold the session by reference, so it can be neither copied nor moved.
class EditorSession final {
  public:
    // Takes the bootstrap's title, document, layout, draw list and viewport as they are (nothing is laid out
    // again), reads the recent items and the installer's status, and, given an examples root, loads the
    // welcome gallery from its "manifest.json" and presents it when it lists anything. Never fails on the
    // model's errors: a gallery that cannot be read leaves its error text in exampleGalleryError. The
    // workspace service refers to a clock and a folder lister that must outlive the session. Terminal ids
    // take their UUID text from `uuidTextSource`.
    EditorSession(EditorBootstrapState bootstrap, std::optional<std::filesystem::path> examplesRootURL,
                  ZentikWorkspaceService workspaceService, ZentikRecentStore recentStore,
                  ZentikCLIInstaller cliInstaller, UUIDTextSource uuidTextSource = randomUUIDText);
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;
    EditorSession(EditorSession&&) = delete;
    EditorSession& operator=(EditorSession&&) = delete;
    ~EditorSession();

    // ----- Observation -----

    // Subscribes `callback` to the session's changes until the returned handle is destroyed or reset.
    // Every field write goes through one rule: a value equal to the stored one is stored without a word; a
    // different one is stored, then reported. Values compare field by field, lists element by element, sets
    // and maps by content, the command bus by identity (a loaded project gets a new bus, which is always a
    // change). Changes made in place (clearing the selection, stamping the project metadata, pushing on or
    // popping from a side stack, clearing the timeline's selected animation) are always reported.
    // Callbacks run synchronously, right after the store, in the order they subscribed; one operation may
    // report several fields, each once per write. A callback must not call the session's operations (in debug
    // builds the first write such a call makes fails an assertion): it notes what changed and reads the
    // session later.
    EditorSessionObservation observe(EditorSessionObserver callback);

    // ----- Stored fields, in declaration order -----

    // The open document's title; a loaded project's metadata title.
    const std::string& title() const noexcept { return state_->view.title; }
    // A copy of the command bus's document, taken by every refresh.
    const DesignDocument& document() const noexcept { return state_->view.document; }
    // The document laid out at viewportSize.
    const ResolvedLayout& resolvedLayout() const noexcept { return *state_->view.resolvedLayout; }
    const std::vector<RenderCommand>& renderCommands() const noexcept { return *state_->view.renderCommands; }
    // The last selected id is the primary one.
    const SelectionState& selection() const noexcept { return state_->focus.selection; }
    const Size& viewportSize() const noexcept { return state_->view.viewportSize; }
    EditorTool activeTool() const noexcept { return state_->chrome.activeTool; }
    // The tool a one-shot creation tool returns to.
    EditorTool lastPersistentTool() const noexcept { return state_->chrome.lastPersistentTool; }
    EditorWorkspaceMode workspaceMode() const noexcept { return state_->chrome.workspaceMode; }
    EditorThemePreference themePreference() const noexcept { return state_->chrome.themePreference; }
    bool canUndo() const noexcept { return state_->view.canUndo; }
    bool canRedo() const noexcept { return state_->view.canRedo; }
    // The page on the canvas; none only for a document without pages.
    const std::optional<NodeID>& activePageId() const noexcept { return state_->focus.activePageId; }
    const std::set<EditorChromePanel>& collapsedPanels() const noexcept {
        return state_->chrome.collapsedPanels;
    }
    const EditorPanelLayout& panelLayout() const noexcept { return state_->chrome.panelLayout; }
    const std::vector<ExampleGalleryItem>& exampleGalleryItems() const noexcept {
        return state_->gallery.exampleGalleryItems;
    }
    // Why the gallery could not be loaded, as the failure's own text.
    const std::optional<std::string>& exampleGalleryError() const noexcept {
        return state_->gallery.exampleGalleryError;
    }
    bool isWelcomeGalleryPresented() const noexcept { return state_->gallery.isWelcomeGalleryPresented; }
    const std::optional<ZentikWorkspace>& workspace() const noexcept { return state_->connection.workspace; }
    const std::vector<ZentikWorkspaceFileItem>& workspaceFiles() const noexcept {
        return state_->connection.workspaceFiles;
    }
    // Newest first.
    const std::vector<ZentikRecentItem>& recentItems() const noexcept {
        return state_->connection.recentItems;
    }
    const std::vector<EditorTerminalTab>& terminalTabs() const noexcept { return state_->terminals.tabs; }
    const std::optional<CanonicalText>& activeTerminalTabId() const noexcept {
        return state_->terminals.activeId;
    }
    const std::optional<ZentikExternalDocumentState>& activeDocumentFileState() const noexcept {
        return state_->connection.activeDocumentFileState;
    }
    const std::optional<std::string>& activeDocumentReloadError() const noexcept {
        return state_->connection.activeDocumentReloadError;
    }
    // Local edits not yet written to the project file.
    bool hasUnpersistedDocumentChanges() const noexcept {
        return state_->connection.hasUnpersistedDocumentChanges;
    }
    const std::optional<CommentID>& selectedCommentId() const noexcept {
        return state_->focus.selectedCommentId;
    }
    // A guidance update offered to the user.
    const std::optional<ZentikAgentGuidanceUpdate>& pendingAgentGuidanceUpdate() const noexcept {
        return state_->connection.pendingAgentGuidanceUpdate;
    }
    // What the last applied guidance update did.
    const std::optional<ZentikAgentGuidanceUpdate>& lastAgentGuidanceUpdate() const noexcept {
        return state_->connection.lastAgentGuidanceUpdate;
    }
    // The last restore of the document from a Git checkpoint.
    const std::optional<ZentikDocumentRecovery>& lastDocumentRecovery() const noexcept {
        return state_->connection.lastDocumentRecovery;
    }
    const ZentikCLIStatus& cliStatus() const noexcept { return state_->connection.cliStatus; }
    const std::optional<ZentikGitTrackingIssue>& gitTrackingIssue() const noexcept {
        return state_->connection.gitTrackingIssue;
    }
    // Present while presenting.
    const std::optional<PresentationRuntime>& presentationRuntime() const noexcept {
        return state_->playback.presentationRuntime;
    }
    // Present while previewing the prototype.
    const std::optional<PrototypeRuntime>& prototypePreviewRuntime() const noexcept {
        return state_->playback.prototypePreviewRuntime;
    }
    const std::vector<DesignAnimation>& animations() const noexcept { return state_->stores.animations; }
    const PrototypeStore& prototypes() const noexcept { return state_->stores.prototypes; }
    const ComponentStore& components() const noexcept { return state_->stores.components; }
    // One-shot creation tools that stay active after use.
    const std::set<EditorTool>& stickyCreationTools() const noexcept {
        return state_->chrome.stickyCreationTools;
    }
    const std::map<EditorTool, EditorCreationOptions>& creationOptionsByTool() const noexcept {
        return state_->chrome.creationOptionsByTool;
    }
    const AnimationTimelineState& animationTimeline() const noexcept { return state_->animationTimeline; }

    // The services the session was built with; they never change.
    const ZentikWorkspaceService& workspaceService() const noexcept { return workspaceService_; }
    const ZentikRecentStore& recentStore() const noexcept { return recentStore_; }
    const ZentikCLIInstaller& cliInstaller() const noexcept { return cliInstaller_; }

    // ----- Construction defaults -----

    // The example library of this checkout (`<checkout>/Examples`), where the desktop looks for examples.
    static std::filesystem::path defaultExamplesRootURL();
    // Frame, rectangle, ellipse, text and image, each with its named default; the other tools have none.
    // Built once on first use.
    static const std::map<EditorTool, EditorCreationOptions>& defaultCreationOptionsByTool();

    // ----- Welcome gallery -----

    // Reads the library's examples again into exampleGalleryItems, in the library's order. Without a
    // library: no items and "No example library is configured."; on a failure: no items and the failure's
    // text.
    void reloadExampleGallery();
    // Presents the gallery, reloading it first only when it has no items.
    void showWelcomeGallery();
    void hideWelcomeGallery();

    // ----- Tools, workspace modes, theme and panels; none of them throws -----

    // A tool the mode does not offer gives `select`. Choosing a persistent tool makes it the last
    // persistent one. The comment tool shows the review tab of the work panel (focusing it); any other tool
    // clears the selected comment.
    void switchTool(EditorTool tool);
    // A tool, or last persistent tool, that the mode does not offer becomes `select`. Animate shows the
    // active page on the timeline; design and prototype stop the preview and rewind it to 0.
    void switchWorkspace(EditorWorkspaceMode mode);
    void setThemePreference(EditorThemePreference theme);
    void togglePanel(EditorChromePanel panel);
    void setPanel(EditorChromePanel panel, bool isCollapsed);
    bool isPanelCollapsed(EditorChromePanel panel) const;
    double panelWidth(EditorChromePanel panel) const;
    // The left sidebar within 280 ... 420, the inspector within 300 ... 768; the ratio follows as the
    // width over 1280.
    void setPanelWidth(EditorChromePanel panel, double width);
    // The panel layout's widths for the window, collapsed panels at 0.
    EditorResolvedPanelWidths resolvedPanelWidths(double totalWidth) const;
    // Keeps the widths a divider drag ended with.
    void setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth);
    // Each ratio within 0 ... 1 (NaN counts as 0), together at most 0.92; the widths follow, clamped.
    void setPanelRatios(double leftRatio, double rightRatio);
    // Shows the tab and focuses its panel.
    void setProjectPanelTab(EditorProjectPanelTab tab);
    void setWorkPanelTab(EditorWorkPanelTab tab);
    // Moves the focus only; the tabs stay.
    void focusWorkspaceArea(EditorWorkspaceArea area);

    // ----- Layer tree and page list, worked out from the document at every read -----

    // One row per page in page order, each with its whole subtree in stored child order; hidden and locked
    // nodes included. Ids that name no node are left out; a node listed more than once appears once, at its
    // first place, as layout and drawing count it.
    std::vector<LayerTreeItem> layerTree() const;
    // One row per listed page that names a node, without children.
    std::vector<LayerTreeItem> pageItems() const;

    // ----- Loading -----

    // Makes the project the session's content with a new, empty history. Throws the document's integrity
    // error before any field changes. The selected comment, the workspace and the terminal tabs stay; the
    // project's example metadata is not kept.
    void load(ZentikProject project);

    // ----- Opening workspaces, documents and examples; each step stays done when a later one throws -----

    // Creates the project folder with its document, guidance and Git tracking, and opens it; the recent
    // items gain the document, then the workspace.
    void createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL);
    // Opens the folder with its preferred document (the newest recent document inside it, else its first
    // project file), restored from Git first when broken. Without one the content stays and no document
    // is active.
    void openWorkspace(const std::filesystem::path& rootURL);
    // A project file of the open workspace, or of its folder when none is open. Throws unsupportedFile or
    // documentOutsideWorkspace with nothing changed.
    void openWorkspaceDocument(const std::filesystem::path& documentURL);
    // Loose files and examples leave an open workspace without active document, so the autosave cannot
    // write their content over the workspace's document.
    void openZentikFile(const std::filesystem::path& url);
    // Throws "No example library is configured." without a library.
    void openExample(const CanonicalText& id);

    // ----- The road of every document change -----

    // Applies the command on the bus as one undo step (a single command is labelled with its own label),
    // refreshes what derives from the document and writes the project file when a workspace document is open.
    // A refused command changes nothing; an autosave error reaches the caller with the change applied and
    // undoable, the unsaved flag left true. The side stores' redo steps survive.
    void dispatch(const EditorCommand& command);
    void dispatch(const Transaction& transaction);
    // Serves the side stores first, by store and not by age (components, prototype flows, animations), then
    // the document; a store whose step would leave a project the project codec refuses is passed over for
    // the next one. With nothing to undo or redo anywhere, the bus's error and nothing else; when every step
    // would leave a refused project, HistoryStepError and nothing else.
    void undo();
    void redo();
    // Renames the primary selected node with the name as given (not trimmed); nothing when nothing is
    // selected.
    void renameSelectedNode(std::string_view name);
    void renameNode(const NodeID& id, std::string_view name);

    // ----- Banners -----

    void refreshCLIStatus();
    // The status keeps its value when the installation throws.
    void installCLIForCurrentUser();
    // Nothing without a workspace.
    void applyPendingAgentGuidanceUpdate();
    void dismissPendingAgentGuidanceUpdate();
    // Nothing without a workspace.
    void repairGitTracking();
    void dismissGitTrackingIssue();
    void dismissDocumentRecoveryMessage();

    // ----- Workspace files and changes made on disk by other programs -----

    // The workspace's file tree; empty without a workspace or when it cannot be listed.
    void refreshWorkspaceFiles();
    // Whether the active document's file changed since the last snapshot: its modification time differs
    // from the known one by more than a millisecond in either direction (a restored older copy counts), or
    // exactly one of the two is missing. The known time stays, so an unreloaded change is found again.
    // Without a file state it takes a snapshot and returns false.
    bool detectActiveDocumentExternalChange();
    // Reads the active document again when its file changed; true when it did. Throws activeDocumentMissing
    // without a workspace document, localChangesPending when local edits would be lost and may not be, and
    // the reader's or loader's error when the file cannot be loaded; those two leave their message in
    // activeDocumentReloadError and the content as it was.
    bool reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges);

    // ----- Work tabs and terminal records; no process is started -----

    // The terminal action needs a workspace; the others are always enabled.
    bool isNewWorkTabActionEnabled(EditorNewWorkTabAction action) const;
    // Does nothing for a disabled action; the terminal action throws createTerminalTab's errors.
    void performNewWorkTabAction(EditorNewWorkTabAction action);
    // A record for a folder of the workspace (its root by default), made active and shown. Throws
    // workspaceNotFound without a workspace and documentOutsideWorkspace for a folder outside it; nothing
    // changes then.
    EditorTerminalTab createTerminalTab(const std::optional<std::filesystem::path>& cwdURL = std::nullopt);
    // Shows the active terminal, else the last one, else a new one; does nothing without a workspace and
    // drops a creation error.
    void ensureWorkspaceTerminalIsVisible();
    void focusTerminalTab(const CanonicalText& id);
    // The title trimmed; an empty one changes nothing.
    void renameTerminalTab(const CanonicalText& id, std::string_view title);
    // The last remaining record becomes active when the active one closes; without records the terminal
    // tab gives way to the design tab.
    void closeTerminalTab(const CanonicalText& id);

    // ----- Selection and page focus; none of them throws -----

    // Ids that name no node stay selected. An id makes its page active; no id clears the selection and keeps
    // the page.
    void select(const std::optional<NodeID>& id);
    // Repeats are dropped; the page of the first id (not the primary) becomes active.
    void select(const std::vector<NodeID>& ids);
    void toggleSelection(const NodeID& id);
    // Switches to the comment tool and selects the anchor's node; a missing comment only clears the selected
    // comment.
    void selectComment(const CommentID& id);
    // Ignores ids not listed as pages; the page becomes the selection and the timeline rewinds to 0.
    void focusPage(const NodeID& id);
    // Clamped at the ends, no wrap-around.
    void focusNextPage();
    void focusPreviousPage();

    // ----- Permissions -----

    // The primary selected node; none when nothing is selected or it names no node.
    std::optional<DesignNode> selectedNode() const;
    // An existing unlocked node that is not a page, with no animation targeting and no link of any flow
    // starting inside its subtree (either would make the saved project invalid).
    bool canDeleteNode(const NodeID& id) const;
    // One of at least two pages, locked or not, that no flow starts on, no link leads to, and whose subtree
    // holds no animation target and no link source.
    bool canDeletePage(const NodeID& id) const;
    // deleteSelection would remove something.
    bool canDeleteSelection() const;
    bool canReorderSelection() const;
    // Some selected id names a node that is not a page; locked nodes count.
    bool canBatchEditSelection() const;
    bool isCommentModeActive() const noexcept { return state_->chrome.activeTool == EditorTool::comment; }

    // ----- Animation summaries, worked out from the current state at every read -----

    // The active page's animations in playback order; with no active page, those of every page.
    std::vector<EditorAnimationSummary> animationSummariesForActivePage() const;
    // The timeline's selection while nothing is selected or its target is; else the primary node's first
    // animation on the active page.
    std::optional<DesignAnimation> selectedAnimation() const;
    std::optional<EditorAnimationSummary> selectedAnimationSummary() const;
    // The primary node's active-page animations in playback order.
    std::vector<EditorAnimationSummary> selectedNodeAnimationSummaries() const;
    std::int64_t selectedAnimatableNodeCount() const;
    double animationPreviewTime() const noexcept { return state_->animationTimeline.scrubTime; }
    bool isAnimationPreviewPlaying() const noexcept { return state_->animationTimeline.isPlaying; }
    // The latest end (delay plus duration) of the active page's animations, never below 1 second.
    double animationPreviewDuration() const;
    // Empty outside animate mode. Per node the last animation in playback order wins whole; an animation the
    // resolver rejects is left out.
    std::map<NodeID, EditorResolvedAnimationPreview> animationPreviewValuesByNodeId() const;

    // ----- Prototype summaries, worked out from the current state at every read -----

    // The store's active flow; an unsaved "main" flow starting on the first page when the store has none.
    PrototypeFlow activePrototypeFlow() const;
    // Links of the active flow whose source lies on the active page, by order then id; links whose source
    // or target page is missing are left out.
    std::vector<EditorPrototypeConnectionSummary> prototypeConnectionsForActivePage() const;
    // The first link of the active flow leaving the primary node.
    std::optional<EditorPrototypeConnectionSummary> selectedPrototypeConnectionSummary() const;

    // ----- Duplicating, deleting and ordering -----
    // Each call that changes anything is one undo step. A guard that fails (missing, locked or page ids where
    // a node is wanted, nothing to change) returns quietly; errors come only from dispatching and pass
    // through unchanged, and then the selection and the active page are not repaired.

    // Copies each selected subtree whose root has no selected ancestor (pages and locked nodes are not
    // copied) next to its source, moved by 24, 24, and selects the copies.
    void duplicateSelection();
    // Copies the node's subtree next to it, moved by `offset`, and makes the copy the only selected node.
    // None for a missing, page or locked node and for one its parent does not list. Throws the copy's
    // integrity error before dispatching.
    std::optional<NodeID> duplicateNode(const NodeID& id, Point offset);
    // A single selected page goes through deletePage. Otherwise every selected deletable node whose
    // ancestors hold no other deleted one, in one step; the selection empties.
    void deleteSelection();
    // The page that takes the deleted one's place becomes active (the new last page when it was last); the
    // selection empties only when it held a node of the page.
    void deletePage(const NodeID& pageId);
    // Only canDeleteNode's nodes; the id leaves the selection, the other selected ids stay.
    void deleteNode(const NodeID& id);
    // The node's ancestors from the top down to its parent; pages left out unless `includingPage`. Empty
    // for a page and a missing node.
    std::vector<NodeID> ancestorIds(const NodeID& id, bool includingPage) const;
    // Reorders the selected reorderable nodes among their siblings, all parents in one step.
    void reorderSelection(LayerOrderAction action);
    void reorderNode(const NodeID& id, LayerOrderAction action);
    // Moves the node by `steps` places among its siblings, stopping at either end; locked nodes and pages
    // listed as children move too.
    void moveLayer(const NodeID& id, std::int64_t steps);
    // Moves the page by `steps` places in the page list, stopping at either end, and makes it active.
    void movePage(const NodeID& pageId, std::int64_t steps);
    // Moves the page to the index, clamped to the page list, and makes it active.
    void movePageToIndex(const NodeID& pageId, std::int64_t index);
    // ----- Property edits and layer drop -----

    // Each edit below that changes anything is one undo step. A failed guard does nothing; the command's
    // validation, integrity and autosave errors pass unchanged. None of them changes selection, page or tool.
    // Where only a primary id is asked for, or nothing, the command itself refuses a missing node or a wrong
    // type.

    // The primary node's text, when it is a text node.
    void updateSelectedText(std::string_view text);
    // The node's text, when it is a text node.
    void updateText(const NodeID& id, std::string_view text);
    void updateSelectedStyle(const StyleProperties& style);
    // The three image edits of the selection act on a primary image node only.
    void replaceSelectedImageAsset(const AssetID& assetId);
    void updateSelectedImageContentMode(ImageContentMode contentMode);
    void updateSelectedImageTransform(const ImageTransform& transform);
    void updateImageTransform(const NodeID& id, const ImageTransform& transform);
    void updateSelectedLayout(const LayoutProperties& layout);
    // The primary node's layout with new constraints, measured against the size its parent now offers.
    void updateSelectedConstraints(HorizontalConstraint horizontal, VerticalConstraint vertical);
    // All selected ids in selection order: at least two to align, three to distribute.
    void alignSelection(AlignEdge edge);
    void distributeSelection(DistributeAxis axis);
    void setNodeHidden(const NodeID& id, bool isHidden);
    void setNodeLocked(const NodeID& id, bool isLocked);
    // One step for the selected nodes that are not pages and whose flag differs (locked ones included);
    // nothing when none does.
    void setSelectionHidden(bool isHidden);
    void setSelectionLocked(bool isLocked);
    // The text node to edit in place at a canvas point: the first unlocked text node at or above the node
    // hit, where neither locked nodes nor pages can be hit. None for a tree that fails its check.
    std::optional<NodeID> editableTextNode(Point point) const;

    // Whether dropping the dragged layer there would change the document; never throws.
    bool canDropLayer(const NodeID& draggedId, const NodeID& targetId, LayerDropPlacement placement) const;
    // Does what canDropLayer promises, then selects exactly the dragged node.
    void dropLayer(const NodeID& draggedId, const NodeID& targetId, LayerDropPlacement placement);
    // ----- Comments; every change is one undo step through dispatch -----

    // A new open comment with the first free id of "comment", "comment-2", ..., the body as given (the
    // command refuses a blank one) and the clock's time; it becomes the selected comment.
    DesignComment createComment(const CommentAnchor& anchor, std::string_view body);
    // Pinned at a document point.
    DesignComment createComment(Point point, std::string_view body);
    // Pinned on the primary selected node, else at the point (0, 0).
    DesignComment createCommentOnSelectedNode(std::string_view body);
    // Resolved comments are stamped with the clock's time; other statuses carry none. Throws commentNotFound.
    void setCommentStatus(const CommentID& id, CommentStatus status);
    // The body trimmed: a blank one is ignored and an unchanged one records nothing. Throws commentNotFound.
    void updateCommentBody(const CommentID& id, std::string_view body);
    // A reply with the body trimmed and the first free id of "reply", "reply-2", ... within its comment.
    // Throws emptyCommentBody for a blank body, then commentNotFound.
    CommentReply addCommentReply(const CommentID& id, std::string_view body,
                                 std::optional<std::string> author = std::nullopt);
    void deleteCommentReply(const CommentID& id, const CanonicalText& replyId);
    // Deleting the selected comment clears the selected comment.
    void deleteComment(const CommentID& id);
    // What a coding agent needs to answer the comment: the document's path in the workspace, the page of the
    // anchor's node (else the active page) and that node's name. Throws commentNotFound.
    ZentikCommentLLMContext exportCommentContextForLLM(const CommentID& id) const;

    // ----- Creation tools, canvas move and resize -----

    // Stored for the tool's next creation; a number or paint that is infinite or NaN keeps the stored one.
    void setCreationOptions(EditorCreationOptions options, EditorTool tool);
    // Keeps a one-shot creation tool active after it creates (or stops keeping it); persistent tools are
    // left alone.
    void setStickyCreation(bool isSticky, EditorTool tool);
    // A click with the active tool: the press and the release at the point, no modifier held.
    std::optional<NodeID> performActiveTool(Point point);
    // What the canvas calls once, on release, with the press and release points in global coordinates: the
    // creation tools make a node or image placeholder (its id returned, the node selected) and the comment
    // tool a comment (no id); select, move and hand do nothing. One undo step. A one-shot tool then gives
    // way to the last persistent tool unless it is sticky. Errors of the dispatch and the comment reach
    // the caller with the tool unchanged; a point that is not finite does nothing.
    std::optional<NodeID> performActiveTool(Point from, Point to, CanvasModifierKeys modifiers);
    // moveNodesOnCanvas with one id.
    void moveNodeOnCanvas(const NodeID& id, Point from, Point to);
    // Commits a finished drag of the nodes from `from` to `to` as one undo step. One node first asks the
    // drop negotiator what the drop means, else moves by position, snapped and kept inside a freeform
    // parent; several nodes move by position only, under "Move selection", the ones whose ancestor moves
    // with them left to that ancestor. Missing, page or locked nodes, nodes placed by their row or column
    // and moves under half a point do nothing (one such node stops a move of several). The drag, negotiator
    // and dispatch errors reach the caller; snapping errors are dropped.
    void moveNodesOnCanvas(const std::vector<NodeID>& ids, Point from, Point to);
    // Commits a drag of the handle by the pointer's travel, snapped to the other nodes and rounded to whole
    // points (halves away from zero, sides at least 1). The resize controller's and dispatch's errors reach
    // the caller; a point that is not finite does nothing.
    void resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, Point from, Point to);
    // Commits a frame the canvas already previewed, rounded as above and not snapped.
    void resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, const Rect& frame);

    // ----- Image import and paste -----

    // A workspace file by its path relative to the root (a leading "/" stays below the root). Throws
    // activeDocumentMissing without a workspace and documentOutsideWorkspace, carrying the joined path, for
    // a path that leaves it; continues as importImageFile.
    ImageAsset importWorkspaceImage(std::string_view relativePath);
    // Makes the image file an asset and puts it in the design as one undo step ("Import image"): it replaces
    // the image of a selected image node (selection kept), else arrives as a new image node on the active
    // page, then selected. A workspace file is referenced by its relative path, a file outside the workspace
    // is first copied into its "Assets" folder, and without a workspace the bytes are embedded. An asset with
    // the same source is reused ("Use image asset"). Bytes of the file's name that are not UTF-8 become
    // U+FFFD in the asset's name and in the name of the copy, and a workspace file whose path is not UTF-8
    // is copied like a file from outside. Throws unsupportedImage for an unsupported extension or
    // anything but a regular file, FileError for the file system, parentNotFound "page" without a page and
    // the dispatch's errors; a copied file stays whatever follows, and a failure keeps the selection.
    ImageAsset importImageFile(const std::filesystem::path& url);
    // Pasted bytes, as importImageFile ("Paste image"): written into "Assets" as the slug of the trimmed
    // name with an extension from the MIME type, or without a workspace embedded under the trimmed name
    // ("Pasted Image" when empty) with the given MIME type.
    ImageAsset importImageData(std::vector<std::uint8_t> bytes, std::string_view suggestedName,
                               const std::optional<std::string>& mimeType);
    // The trimmed text as a new text node on the active page (else the first page), then selected; nothing
    // for white space alone. Throws parentNotFound "page" without a page and the dispatch's errors.
    void pasteText(std::string_view text);

    // ----- Components and prototype links -----

    // One row per definition, in store order.
    std::vector<EditorComponentSummary> componentSummaries() const;
    // The primary selected node's marker; none when nothing is selected, the node is missing or unmarked.
    std::optional<std::string> selectedComponentDefinitionId() const;
    std::optional<std::string> selectedComponentInstanceId() const;
    // Stores the single selected node (a page is refused, a locked node allowed) and its subtree as a new
    // definition, with the root's parent cleared; the document and the selection stay as they are. The id is
    // the slug of the given name, even a blank one, else of the node's name; the name is the given one
    // trimmed, else the node's name with " Component"; a given name that is not UTF-8 is refused as the
    // command error invalidText naming the node, with nothing changed. One component undo step; the unsaved
    // flag is set before the autosave, whose error comes after the definition and its step stand.
    std::optional<EditorComponentSummary>
    createComponentFromSelection(const std::optional<std::string>& name = std::nullopt);
    // Places a marked copy of the definition last on the active page (else the first page) and selects it;
    // at a point, the copy's x and y are the point and it is positioned as that page places such children.
    // None for an unknown definition. Throws the copy's integrity error, and without a page the command's
    // parentNotFound "page", with nothing dispatched.
    std::optional<NodeID> insertComponentInstance(const CanonicalText& definitionId,
                                                  std::optional<Point> at = std::nullopt);
    void detachSelectedComponentInstance();
    // Removes both markers from the node and its subtree only, as one undo step; nothing for a node without
    // an instance marker. The selection stays.
    void detachComponentInstance(const NodeID& id);

    // Links the primary selected node to a page in the active flow (the store's, else a new "main" flow),
    // changing the node's existing link there in place. Nothing, and no error, when nothing is selected, the
    // source is missing or a page, or the target is missing or not a page. The changed store is validated
    // before it replaces the session's, so a store that already disagrees with the document throws the
    // validator's error and stays as it was. Records one prototype undo step, then autosaves.
    std::optional<EditorPrototypeConnectionSummary>
    setPrototypeLinkForSelection(const NodeID& targetPageId, PrototypeTransition transition);
    // Removes every link of the active flow leaving the primary selected node (which need not exist). Writes
    // the active flow back even when nothing was removed, so a store without flow gains the default one as
    // an undo step; then autosaves.
    void deletePrototypeLinkForSelection();

    // ----- Animation effects and the animation preview -----

    // Gives every animatable selected node (in selection order) a new page-enter animation of the effect,
    // starting after the active page's last page-enter animation: one node after another, or all at once.
    // All new animations are checked before any is added, so a refused one leaves the list, the timeline and
    // the history as they were. The first new animation becomes the selected one, stopped at its start.
    // Returns its summary; none when no selected node can be animated. Throws AnimationValidationError, and
    // the autosave's errors with the change made and undoable.
    std::optional<EditorAnimationSummary> addAnimationEffectToSelection(AnimationEffectKind effect,
                                                                        AnimationEffectPlacement placement);
    // A fade, one node after another.
    std::optional<EditorAnimationSummary> addFadeInAnimationToSelection();
    // Removes every animation with the selected animation's id and stops the preview at 0.
    void deleteSelectedAnimation();
    // Selects the animation's node (its page becomes active) and puts the play head at its start; none only
    // clears the timeline's selection. Nothing is recorded or saved.
    void selectAnimation(std::optional<AnimationID> id);
    // An absent or non-finite value keeps the current one; the delay is at least 0, the duration at least
    // 0.05 s. The tracks become the effect's own for the new duration (edited keyframes are replaced).
    // Throws AnimationValidationError with nothing changed.
    void updateSelectedAnimationTiming(std::optional<double> delay, std::optional<double> duration);
    // The tracks become the effect's own with the easing. Throws AnimationValidationError with nothing
    // changed.
    void updateSelectedAnimationEasing(const AnimationEasing& easing);
    // The easing the canvas preview tries on the selected animation while a curve is dragged; none drops it.
    // Nothing is recorded or saved.
    void previewSelectedAnimationEasing(const std::optional<AnimationEasing>& easing);
    // Stores the dragged curve: updateSelectedAnimationEasing.
    void commitSelectedAnimationEasing(const AnimationEasing& easing);
    // The animation moves behind every other animation of the trigger on the active page. Not validated.
    void updateSelectedAnimationTrigger(AnimationTrigger trigger);
    // Moves the selected animation by `step` places among the active page's animations of its trigger,
    // stopping at either end, and numbers that group 0, 1, 2, ... in its new order.
    void reorderSelectedAnimation(std::int64_t step);

    // The play head at the time, within 0 ... animationPreviewDuration (a non-finite time counts as 0);
    // playing or not stays as it was. None of the preview's operations touches the animations, the history or
    // the file.
    void setAnimationPreviewTime(double time);
    // Plays from 0.
    void restartAnimationPreview();
    // Plays or pauses; playing from the end starts again at 0.
    void toggleAnimationPreviewPlayback();
    // While playing, moves the play head on by the elapsed seconds (negative or non-finite: not at all); at
    // the end it stops there, without looping.
    void advanceAnimationPreview(double elapsed);

    // ----- Presentation and prototype preview -----

    // Builds the runtime from the title, document, layout, draw list and animations (or prototype flows),
    // starting on the active page. A failed start throws and keeps the runtime as it was.
    void startPresentation();
    // The page shown becomes the active page; nothing else of the session changes.
    void exitPresentation();
    // The driving operations do nothing without a running presentation or preview; otherwise they change the
    // runtime in place and report it changed, without copying or comparing it.
    // Starts the next reveal; with none left, the next slide.
    void showNextPresentationSlide();
    void advancePresentation(double seconds);
    void showPreviousPresentationSlide();
    void restartPresentation();
    void startPrototypePreview();
    void exitPrototypePreview();
    void tapPrototypePreview(const NodeID& nodeId);
    void goBackInPrototypePreview();
    void restartPrototypePreview();

  private:
    friend struct EditorSessionTestAccess;

    // The command bus compares by identity: a new bus is always a change.
    void replaceCommandBus(std::unique_ptr<CommandBus> commandBus);

    // The workspace's own active document when it exists, else the newest existing recent document inside
    // the root, else the root's first project file.
    std::optional<std::filesystem::path> preferredDocumentURL(const ZentikWorkspace& workspace) const;
    // Under the document's write lock: repairs a broken file from its checkpoints, reads and loads it, and
    // returns the file state taken before the read, for the caller to record once the document is active.
    ZentikExternalDocumentState recoverAndLoad(const std::filesystem::path& documentURL,
                                               const std::filesystem::path& rootURL);
    void addRecentItem(const ZentikRecentItem& item);

    // Every change of content ends here: the bus's document, laid out and drawn, and the focus repaired.
    void refreshDerivedState();
    // canUndo and canRedo from the bus and the three side stores' histories.
    void refreshHistoryFlags();
    // The autosave: writes the whole project to the active workspace document, stamped with the title and
    // the clock's time; nothing without one. Refuses to write over a file another program changed since the
    // session last read or wrote it (localChangesPending, the change recorded in the file state); every
    // failed or refused write leaves the unsaved flag true.
    void persistActiveDocumentIfAvailable();
    // Refresh, unsaved flag, autosave: what every change of the document ends with.
    void finishDocumentChange();
    // Takes the step the chooser picks for the direction, then finishes it as a document change.
    void stepHistory(HistoryDirection direction);
    // One undo step of each side store that differs from `before`, made by the editing operations that change
    // it without the bus; canUndo and canRedo follow. The caller then autosaves.
    void recordSideStoreEdit(const EditorSideStores& before);

    // ----- Image import and paste -----

    // The standardized file, copied into "Assets" first when it lies outside the open workspace.
    std::filesystem::path prepareImageFileForImport(const std::filesystem::path& url);
    ImageAsset importImageAsset(ImageAsset asset, const std::string& transactionLabel);
    // Writes the bytes atomically to the first free "Assets/<base name>[-n].<extension>".
    std::filesystem::path writeImageDataToWorkspaceAssets(const std::vector<std::uint8_t>& bytes,
                                                          std::string_view baseName,
                                                          std::string_view fileExtension);

    // ----- Animation preview -----

    // animationPreviewDuration for the tick, which reads it 60 times a second: worked out again only after
    // the session reported a change of what it depends on, or the timeline selected another animation.
    double memoizedPreviewDuration();

    // The preview duration's memo: a cache of a value worked out from observed fields, not observed itself.
    struct PreviewDurationMemo {
        std::uint64_t inputsRevision = 0;
        std::optional<AnimationID> selectedAnimationId;
        double duration = 1;
    };
    std::optional<PreviewDurationMemo> previewDurationMemo_;
    // Counts the reported changes of the document, the active page, the selection and the animations.
    std::uint64_t previewInputsRevision_ = 0;
    EditorSessionObservation previewInputsObservation_;

    ObservedEditorState state_;
    // Can be neither copied nor moved, so a loaded project gets a new one.
    std::unique_ptr<CommandBus> commandBus_;
    EditorSideHistories histories_;
    // The layout's buffers, kept from one refresh to the next.
    KeptLayoutMemory layoutMemory_;
    const ZentikWorkspaceService workspaceService_;
    const ZentikRecentStore recentStore_;
    const ZentikCLIInstaller cliInstaller_;
    const UUIDTextSource uuidTextSource_;
};

} // namespace zentik
