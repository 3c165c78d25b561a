#pragma once

// The state's value types come with ObservedEditorState.hpp; the rest the declarations need is below.
#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignCommands/CommandBus.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIInstaller.hpp"
#include "DuzaziDurOred/Session/Areas/WorkspaceOpening.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationEffectTracks.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikCommentLLMContext.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentStore.hpp"
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Platform/Uuid.hpp"

#include <memory>

namespace zentik {

// An editor window's one long-lived object: the document and its history, side stores, layout, draw list,
// and all the views show of panels, tools, workspace and gallery. Views read its fields through accessors,
// change them only through operations (each forwarding to its area's file pair: EditorChromeChoices, ...),
// learn of changes through observe(), and hold it by reference, so it is neither copied nor moved. Confined
// to the thread that made it (the desktop's main one), it takes no lock and starts no thread or timer; other
// processes are only its services', run to completion within the call (the installer's login-shell lookup,
// `bash -lc`, while constructing; git through the workspace service), as are the threads the workspace
// service's runner may read a document's nodes on.
class EditorSession final {
  public:
    // Takes the bootstrap's title, document, layout, draw list and viewport as they are (not laid out again),
    // reads the recent items and the installer's status, and loads the examples root's welcome gallery from
    // its "manifest.json", presented when it lists anything; an unreadable one leaves its error text in
    // exampleGalleryError, never thrown. The workspace service's clock and folder lister must outlive the
    // session; terminal ids take their UUID text from `uuidTextSource`.
    EditorSession(EditorBootstrapState bootstrap, std::optional<std::filesystem::path> examplesRootURL,
                  ZentikWorkspaceService workspaceService, ZentikRecentStore recentStore,
                  ZentikCLIInstaller cliInstaller, UUIDTextSource uuidTextSource = randomUUIDText);
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;
    ~EditorSession();
    // ----- Observation -----
    // Subscribes `callback` to the session's changes until the returned handle is destroyed or reset. Every
    // field write follows one rule: a value equal to the stored one is stored silently, a different one
    // stored, then reported. Values compare field by field, lists by element, sets and maps by content, the
    // bus by identity (a loaded project's new bus is always a change). In-place changes (clearing the
    // selection, stamping the metadata, pushing on or popping a side stack, clearing the timeline's selected
    // animation) are always reported. Callbacks run synchronously right after the store, in subscription
    // order; one operation may report several fields, each once per write. A callback notes what changed and
    // reads the session later: calling its operations fails an assertion at the first write in debug builds.
    EditorSessionObservation observe(EditorSessionObserver callback);
    // ----- Stored fields, in declaration order -----
    const std::string& title() const noexcept; // the open document's: a loaded project's metadata title
    // A copy of the command bus's document, taken by every refresh.
    const DesignDocument& document() const noexcept;
    const ResolvedLayout& resolvedLayout() const noexcept; // the document laid out at viewportSize
    const std::vector<RenderCommand>& renderCommands() const noexcept;
    const SelectionState& selection() const noexcept; // the last selected id is the primary one
    const Size& viewportSize() const noexcept;
    EditorTool activeTool() const noexcept;
    EditorTool lastPersistentTool() const noexcept; // what a one-shot creation tool returns to
    EditorWorkspaceMode workspaceMode() const noexcept;
    EditorThemePreference themePreference() const noexcept;
    bool canUndo() const noexcept;
    bool canRedo() const noexcept;
    const std::optional<NodeID>& activePageId() const noexcept; // none only for a document without pages
    const std::set<EditorChromePanel>& collapsedPanels() const noexcept;
    const EditorPanelLayout& panelLayout() const noexcept;
    const std::vector<ExampleGalleryItem>& exampleGalleryItems() const noexcept;
    const std::optional<std::string>& exampleGalleryError() const noexcept; // the load failure's own text
    bool isWelcomeGalleryPresented() const noexcept;
    const std::optional<ZentikWorkspace>& workspace() const noexcept;
    const std::vector<ZentikWorkspaceFileItem>& workspaceFiles() const noexcept;
    const std::vector<ZentikRecentItem>& recentItems() const noexcept; // newest first
    const std::vector<EditorTerminalTab>& terminalTabs() const noexcept;
    const std::optional<CanonicalText>& activeTerminalTabId() const noexcept;
    const std::optional<ZentikExternalDocumentState>& activeDocumentFileState() const noexcept;
    const std::optional<std::string>& activeDocumentReloadError() const noexcept;
    bool hasUnpersistedDocumentChanges() const noexcept; // local edits not yet in the project file
    // Why the last autosave could not write the file (the disk, the lock): the failure's text.
    const std::optional<std::string>& activeDocumentSaveError() const noexcept;
    const std::optional<CommentID>& selectedCommentId() const noexcept;
    // A guidance update offered to the user, and what the last applied one did.
    const std::optional<ZentikAgentGuidanceUpdate>& pendingAgentGuidanceUpdate() const noexcept;
    const std::optional<ZentikAgentGuidanceUpdate>& lastAgentGuidanceUpdate() const noexcept;
    const std::optional<ZentikDocumentRecovery>& lastDocumentRecovery() const noexcept; // restored from Git
    const ZentikCLIStatus& cliStatus() const noexcept;
    const std::optional<ZentikGitTrackingIssue>& gitTrackingIssue() const noexcept;
    // Present while presenting, and while previewing the prototype.
    const std::optional<PresentationRuntime>& presentationRuntime() const noexcept;
    const std::optional<PrototypeRuntime>& prototypePreviewRuntime() const noexcept;
    const std::vector<DesignAnimation>& animations() const noexcept;
    const PrototypeStore& prototypes() const noexcept;
    const ComponentStore& components() const noexcept;
    const std::set<EditorTool>& stickyCreationTools() const noexcept; // one-shot tools kept after use
    const std::map<EditorTool, EditorCreationOptions>& creationOptionsByTool() const noexcept;
    const AnimationTimelineState& animationTimeline() const noexcept;

    const ZentikWorkspaceService& workspaceService() const noexcept; // its services; they never change
    const ZentikRecentStore& recentStore() const noexcept;
    const ZentikCLIInstaller& cliInstaller() const noexcept;
    // ----- Construction defaults -----
    static std::filesystem::path defaultExamplesRootURL(); // the checkout's `Examples`
    // Frame, rectangle, ellipse, text and image, each with its named default, built once on first use.
    static const std::map<EditorTool, EditorCreationOptions>& defaultCreationOptionsByTool();
    // ----- Welcome gallery: the rules are WelcomeGallery's -----
    void reloadExampleGallery();
    void showWelcomeGallery();
    void hideWelcomeGallery();
    // ----- Tools, workspace modes, theme and panels; none of them throws -----
    // A tool the mode does not offer gives `select`; a persistent one becomes the last persistent one. The
    // comment tool shows (and focuses) the work panel's review tab; any other clears the selected comment.
    void switchTool(EditorTool tool);
    // A tool, or last persistent tool, that the mode does not offer becomes `select`. Animate shows the
    // active page on the timeline; design and prototype stop the preview and rewind it to 0.
    void switchWorkspace(EditorWorkspaceMode mode);
    void setThemePreference(EditorThemePreference theme);
    void togglePanel(EditorChromePanel panel);
    void setPanel(EditorChromePanel panel, bool isCollapsed);
    bool isPanelCollapsed(EditorChromePanel panel) const;
    double panelWidth(EditorChromePanel panel) const;
    // The left sidebar within 280 ... 420, the inspector within 300 ... 768; the ratio is the width / 1280.
    void setPanelWidth(EditorChromePanel panel, double width);
    EditorResolvedPanelWidths resolvedPanelWidths(double totalWidth) const; // collapsed panels at 0
    // Keeps the widths a divider drag ended with.
    void setResolvedPanelWidths(double totalWidth, double leftWidth, double rightWidth);
    // Each ratio within 0 ... 1 (NaN counts as 0), together at most 0.92; the widths follow, clamped.
    void setPanelRatios(double leftRatio, double rightRatio);
    // Show the tab and focus its panel.
    void setProjectPanelTab(EditorProjectPanelTab tab);
    void setWorkPanelTab(EditorWorkPanelTab tab);
    void focusWorkspaceArea(EditorWorkspaceArea area); // the focus only; the tabs stay
    // ----- Layer tree and page list, worked out from the document at every read -----
    // One row per page in page order, each with its whole subtree in stored child order, hidden and locked
    // nodes included; ids naming no node left out, a node listed twice shown once at its first place, as
    // layout and drawing count it. pageItems: one row per listed page naming a node, without children.
    std::vector<LayerTreeItem> layerTree() const;
    std::vector<LayerTreeItem> pageItems() const;
    // ----- Loading -----
    // The project becomes the content with a new, empty history (its integrity error thrown before any field
    // changes); the selected comment, workspace and terminal tabs stay, its example metadata is not kept.
    void load(ZentikProject project);
    // ----- Opening workspaces, documents and examples; each step stays done when a later one throws -----
    // Creates the project folder with its document, guidance and Git tracking, and opens it; the recent items
    // gain the document, then the workspace.
    void createWorkspaceProject(std::string_view name, const std::filesystem::path& parentURL);
    // Opens the folder with its preferred document (the newest recent document inside, else its first project
    // file), restored from Git first when broken; without one the content stays and no document is active.
    void openWorkspace(const std::filesystem::path& rootURL,
                       GitTrackingCheck check = GitTrackingCheck::beforeLoading);
    // A project file of the open workspace, or of its folder when none is open. Throws unsupportedFile or
    // documentOutsideWorkspace with nothing changed.
    void openWorkspaceDocument(const std::filesystem::path& documentURL,
                               GitTrackingCheck check = GitTrackingCheck::beforeLoading);
    // Prepares the Git tracking an opening left to this call and reports its issue; nothing when none waits.
    // The next opening, autosave or repair does it first.
    void completeGitTracking();
    bool hasPendingGitTracking() const noexcept;
    // completeGitTracking in three steps, so the start may run off the window's thread: the waiting root
    // (none when none waits), the start itself, which reads and changes no session state and may run on any
    // thread while the session lives, under the workspace's write lock it waits for as the tool's runs wait
    // for each other, and showing its issue, which is dropped unless the root is the open workspace's.
    std::optional<std::filesystem::path> takePendingGitTracking();
    std::optional<ZentikGitTrackingIssue> startGitTracking(const std::filesystem::path& rootURL) const;
    void applyGitTrackingStart(const std::filesystem::path& rootURL,
                               std::optional<ZentikGitTrackingIssue> issue);
    // Loose files and examples leave an open workspace without active document, so the autosave cannot write
    // them over its document. openExample throws "No example library is configured." without a library.
    void openZentikFile(const std::filesystem::path& url);
    void openExample(const CanonicalText& id);
    // ----- The road of every document change -----
    // One undo step on the bus (a single command under its own label), then what derives from the document
    // refreshed and an open workspace document written. A refused command changes nothing; an autosave error
    // reaches the caller, the change applied, undoable and unsaved. Side stores' redo steps survive.
    void dispatch(const EditorCommand& command);
    void dispatch(const Transaction& transaction);
    // One timeline across the document and the side stores: undo takes the most recent step, redo the step
    // undone last, whichever store holds it; a step that would leave a project the codec refuses is passed
    // over for the next most recent. With no step anywhere, the bus's error alone; when every step would be
    // refused, HistoryStepError alone.
    void undo();
    void redo();
    // The primary selected node (nothing when none) or the node, renamed as given (not trimmed).
    void renameSelectedNode(std::string_view name);
    void renameNode(const NodeID& id, std::string_view name);
    // ----- Banners; the guidance update and the Git repair do nothing without a workspace -----
    void refreshCLIStatus();
    void installCLIForCurrentUser(); // the status keeps its value when the installation throws
    void applyPendingAgentGuidanceUpdate();
    void dismissPendingAgentGuidanceUpdate();
    void repairGitTracking();
    void dismissGitTrackingIssue();
    void dismissDocumentRecoveryMessage();
    // ----- Workspace files and changes made on disk by other programs -----
    // The workspace's file tree; empty without a workspace or when it cannot be listed.
    void refreshWorkspaceFiles();
    // Whether the active document's file changed since the last snapshot: its modification time is over a
    // millisecond off the known one either way (a restored older copy counts), or one of the two is missing.
    // The known time stays, so an unreloaded change is found again; without a file state, false, snapshotted;
    // false while a write of the session's own runs.
    bool detectActiveDocumentExternalChange();
    // Saves local edits an earlier autosave could not write (the disk, the lock), as the window's tick does;
    // nothing when all is saved or when another program's change waits for the person's choice. Throws as
    // the autosave.
    void persistPendingDocumentChanges();
    // A closing window's last save of unsaved edits: handed to the writer waiting up to `lockWait` for a run
    // that holds the lock, as the tool waits. A writer of the window's own writes it off the window's thread;
    // the outcome lands as any autosave's (the unsaved flag, the save's text). Nothing when all is saved.
    void saveBeforeClosing(std::chrono::milliseconds lockWait = editorLockTimeout);
    // Before the window lets the session go: unsaved edits of the workspace document are saved once more and,
    // when that fails, kept as `.zentik/recovery/broken/<time>/<name>.discarded.zentik`, so closing never
    // loses them; returns the copy's path when one was kept. Throws the copy's FileError when neither could
    // be written.
    std::optional<std::filesystem::path> keepUnsavedEditsBeforeClosing();
    // The unsaved edits written as a project file where the person chose, when neither the save nor the copy
    // beside the recovery copies could be written. Throws FileError; the unsaved flag stays.
    void keepUnsavedEditsAt(const std::filesystem::path& fileURL);
    // Whether a save handed to the writer has no result yet.
    bool isWritingDocument() const noexcept;
    // Where autosaves go from now on (the desktop's writes on a thread of its own); the session writes at
    // once until it is given one. Waits for the previous writer's writes.
    void useDocumentWriter(std::unique_ptr<DocumentWriter> writer);
    // Applies what the writer has finished, oldest first: the writer's notice, on the session's thread.
    void applyFinishedDocumentWrites();
    // Waits for the write in flight and the one waiting, and applies them: before the document is let go.
    void finishDocumentWrites();
    // Reads the active document again when its file changed; true when it did. Throws activeDocumentMissing
    // without a workspace document, localChangesPending when local edits would be lost and may not be, and
    // the reader's or loader's error, whose message stays in activeDocumentReloadError, content unchanged.
    bool reloadActiveWorkspaceDocumentIfNeeded(bool allowDiscardingLocalChanges);
    // ----- Work tabs and terminal records; no process is started -----
    // Only the terminal needs a workspace. Perform does nothing for a disabled action, and the terminal
    // action throws createTerminalTab's errors.
    bool isNewWorkTabActionEnabled(EditorNewWorkTabAction action) const;
    void performNewWorkTabAction(EditorNewWorkTabAction action);
    // A record for a folder of the workspace (its root by default), made active and shown. Throws, changing
    // nothing, workspaceNotFound without a workspace, documentOutsideWorkspace for a folder outside it.
    EditorTerminalTab createTerminalTab(const std::optional<std::filesystem::path>& cwdURL = std::nullopt);
    // Shows the active terminal, else the last, else a new one; nothing without a workspace, errors dropped.
    void ensureWorkspaceTerminalIsVisible();
    void focusTerminalTab(const CanonicalText& id);
    void renameTerminalTab(const CanonicalText& id, std::string_view title); // trimmed; empty changes nothing
    // The active record closing, the last remaining one becomes active; with none, the design tab shows.
    void closeTerminalTab(const CanonicalText& id);
    // ----- Selection and page focus; none of them throws -----
    // Ids naming no node stay selected. An id makes its page active; no id clears the selection, page kept.
    void select(const std::optional<NodeID>& id);
    void select(const std::vector<NodeID>& ids); // repeats dropped; the first id's page becomes active
    void toggleSelection(const NodeID& id);
    // The comment tool, with the anchor's node selected; a missing comment only clears the selected comment.
    void selectComment(const CommentID& id);
    // Ignores ids not listed as pages; the page becomes the selection and the timeline rewinds to 0.
    void focusPage(const NodeID& id);
    void focusNextPage(); // clamped at the ends, no wrap-around
    void focusPreviousPage();
    // ----- Permissions -----
    std::optional<DesignNode> selectedNode() const; // the primary one; none when none or it names no node
    // An existing unlocked node that is not a page, with no animation targeting and no link of any flow
    // starting inside its subtree (either would make the saved project invalid).
    bool canDeleteNode(const NodeID& id) const;
    // One of at least two pages, locked or not, that no flow starts on, no link leads to, and whose subtree
    // holds no animation target and no link source.
    bool canDeletePage(const NodeID& id) const;
    bool canDeleteSelection() const; // deleteSelection would remove something
    bool canReorderSelection() const;
    bool canBatchEditSelection() const; // a selected id names a node that is not a page; locked ones count
    bool isCommentModeActive() const noexcept;
    // ----- Animation and prototype summaries, worked out from the current state at every read -----
    // The active page's animations in playback order; with no active page, those of every page.
    std::vector<EditorAnimationSummary> animationSummariesForActivePage() const;
    // The timeline's selection while nothing or its target is selected, else the primary's first on the page.
    std::optional<DesignAnimation> selectedAnimation() const;
    std::optional<EditorAnimationSummary> selectedAnimationSummary() const;
    // The primary node's active-page animations in playback order.
    std::vector<EditorAnimationSummary> selectedNodeAnimationSummaries() const;
    std::int64_t selectedAnimatableNodeCount() const;
    double animationPreviewTime() const noexcept;
    bool isAnimationPreviewPlaying() const noexcept;
    // The latest end (delay plus duration) of the active page's animations, never below 1 second.
    double animationPreviewDuration() const;
    // Empty outside animate mode; per node the last in playback order wins whole, rejected ones left out.
    std::map<NodeID, EditorResolvedAnimationPreview> animationPreviewValuesByNodeId() const;
    // The store's active flow; an unsaved "main" flow starting on the first page when the store has none.
    PrototypeFlow activePrototypeFlow() const;
    // The active flow's links leaving the active page, by order then id; those missing a source or target
    // page left out. selectedPrototypeConnectionSummary: its first link leaving the primary node.
    std::vector<EditorPrototypeConnectionSummary> prototypeConnectionsForActivePage() const;
    std::optional<EditorPrototypeConnectionSummary> selectedPrototypeConnectionSummary() const;
    // ----- Duplicating, deleting and ordering -----
    // Each call that changes anything is one undo step. A failed guard (missing, locked or page ids where a
    // node is wanted, nothing to change) returns quietly; only dispatch errors pass, unchanged, and then the
    // selection and the active page are not repaired.
    // Copies each selected subtree whose root has no selected ancestor (pages and locked nodes are not
    // copied) next to its source, moved by 24, 24, and selects the copies.
    void duplicateSelection();
    // Copies the node's subtree next to it, moved by `offset`, selecting only the copy; none for a missing,
    // page or locked node or one its parent does not list. Throws the copy's integrity error pre-dispatch.
    std::optional<NodeID> duplicateNode(const NodeID& id, Point offset);
    // A single selected page goes through deletePage; else every selected deletable node whose ancestors
    // hold no other deleted one, in one step, and the selection empties.
    void deleteSelection();
    // The page taking the deleted one's place becomes active (the new last page when it was last); the
    // selection empties only when it held a node of the page.
    void deletePage(const NodeID& pageId);
    // Only canDeleteNode's nodes; the id leaves the selection, the other selected ids stay.
    void deleteNode(const NodeID& id);
    // The node's ancestors, top down to its parent, pages only `includingPage`; none for a page or no node.
    std::vector<NodeID> ancestorIds(const NodeID& id, bool includingPage) const;
    void reorderSelection(LayerOrderAction action); // the reorderable ones, all parents in one step
    void reorderNode(const NodeID& id, LayerOrderAction action);
    // Move by `steps` places, stopping at either end: the node among its siblings (locked nodes and pages
    // listed as children too), the page in the page list, made active as when moved to a clamped index.
    void moveLayer(const NodeID& id, std::int64_t steps);
    void movePage(const NodeID& pageId, std::int64_t steps);
    void movePageToIndex(const NodeID& pageId, std::int64_t index);
    // ----- Property edits and layer drop -----
    // Each edit that changes anything is one undo step. A failed guard does nothing; the command's
    // validation, integrity and autosave errors pass unchanged. None changes selection, page or tool. Where
    // only a primary id is asked for, or nothing, the command itself refuses a missing node or a wrong type.
    // The primary node's text, or the node's, when it is a text node.
    void updateSelectedText(std::string_view text);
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
    // One step for the selected non-page nodes whose flag differs (locked ones included); nothing when none.
    void setSelectionHidden(bool isHidden);
    void setSelectionLocked(bool isLocked);
    // The text node to edit in place at a canvas point: the first unlocked one at or above the node hit
    // (locked nodes and pages cannot be hit); none for a tree that fails its check.
    std::optional<NodeID> editableTextNode(Point point) const;
    // Whether dropping the layer there changes the document (never throws); dropLayer does what it promises,
    // then selects exactly the dragged node.
    bool canDropLayer(const NodeID& draggedId, const NodeID& targetId, LayerDropPlacement placement) const;
    void dropLayer(const NodeID& draggedId, const NodeID& targetId, LayerDropPlacement placement);
    // ----- Comments; every change is one undo step through dispatch -----
    // A new open comment with the first free id of "comment", "comment-2", ..., the body as given (the
    // command refuses a blank one) and the clock's time, pinned to the anchor, at a document point, or on the
    // primary selected node, else at (0, 0); it becomes the selected comment.
    DesignComment createComment(const CommentAnchor& anchor, std::string_view body);
    DesignComment createComment(Point point, std::string_view body);
    DesignComment createCommentOnSelectedNode(std::string_view body);
    // Resolved comments are stamped with the clock's time; other statuses carry none. Throws commentNotFound.
    void setCommentStatus(const CommentID& id, CommentStatus status);
    // The body trimmed: a blank one is ignored and an unchanged one records nothing. Throws commentNotFound.
    void updateCommentBody(const CommentID& id, std::string_view body);
    // A reply, body trimmed, with the comment's first free id of "reply", "reply-2", ...; throws
    // emptyCommentBody for a blank body, then commentNotFound.
    CommentReply addCommentReply(const CommentID& id, std::string_view body,
                                 std::optional<std::string> author = std::nullopt);
    void deleteCommentReply(const CommentID& id, const CanonicalText& replyId);
    void deleteComment(const CommentID& id); // the selected one clears the selected comment
    // What a coding agent needs to answer the comment: the document's path in the workspace, the page of the
    // anchor's node (else the active page) and that node's name. Throws commentNotFound.
    ZentikCommentLLMContext exportCommentContextForLLM(const CommentID& id) const;
    // ----- Creation tools, canvas move and resize -----
    // Stored for the tool's next creation; a number or paint that is infinite or NaN keeps the stored one.
    void setCreationOptions(EditorCreationOptions options, EditorTool tool);
    // Keeps a one-shot creation tool active after it creates (or stops); persistent tools are left alone.
    void setStickyCreation(bool isSticky, EditorTool tool);
    // A click with the active tool: the press and the release at the point, no modifier held.
    std::optional<NodeID> performActiveTool(Point point);
    // What the canvas calls once, on release, with the press and release points in global coordinates: the
    // creation tools make a node or image placeholder (its id returned, the node selected), the comment tool
    // a comment (no id); select, move and hand do nothing. One undo step. A one-shot tool then gives way to
    // the last persistent tool unless sticky. Errors of the dispatch and the comment reach the caller with
    // the tool unchanged; a point that is not finite does nothing.
    std::optional<NodeID> performActiveTool(Point from, Point to, CanvasModifierKeys modifiers);
    void moveNodeOnCanvas(const NodeID& id, Point from, Point to); // moveNodesOnCanvas with one id
    // Commits a finished drag from `from` to `to` as one undo step. One node first asks the drop negotiator
    // what the drop means, else moves by position, snapped and kept inside a freeform parent; several move by
    // position only, under "Move selection", those whose ancestor moves with them left to it. Missing, page
    // or locked nodes, nodes placed by their row or column and moves under half a point do nothing (one such
    // node stops a move of several). Drag, negotiator and dispatch errors pass; snapping errors are dropped.
    void moveNodesOnCanvas(const std::vector<NodeID>& ids, Point from, Point to);
    // Commits a handle drag by the pointer's travel, snapped to the other nodes and rounded to whole points
    // (halves away from zero, sides at least 1), or a previewed frame, rounded so, not snapped. The resize
    // controller's and dispatch's errors reach the caller; a non-finite point does nothing.
    void resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, Point from, Point to);
    void resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, const Rect& frame);
    // ----- Image import and paste -----
    // A workspace file by its path from the root (a leading "/" stays below it), then as importImageFile.
    // Throws activeDocumentMissing without a workspace, documentOutsideWorkspace (the joined path) outside
    // it.
    ImageAsset importWorkspaceImage(std::string_view relativePath);
    // Makes the image file an asset and puts it in the design as one undo step ("Import image"): it replaces
    // the image of a selected image node (selection kept), else comes as a new image node on the active page,
    // then selected. A workspace file is referenced by its relative path, one outside is first copied into
    // its "Assets" folder, and without a workspace the bytes are embedded; an asset with the same source is
    // reused ("Use image asset"). A file name's bytes that are not UTF-8 become U+FFFD in the asset's name
    // and the copy's, and a workspace file whose path is not UTF-8 is copied like one from outside. Throws
    // unsupportedImage for an unsupported extension or anything but a regular file, FileError for the file
    // system, parentNotFound "page" without a page and the dispatch's errors; a copied file stays whatever
    // follows, and a failure keeps the selection.
    ImageAsset importImageFile(const std::filesystem::path& url);
    // Pasted bytes, as importImageFile ("Paste image"): written into "Assets" as the slug of the trimmed name
    // with an extension from the MIME type, or without a workspace embedded under the trimmed name ("Pasted
    // Image" when empty) with the given MIME type.
    ImageAsset importImageData(std::vector<std::uint8_t> bytes, std::string_view suggestedName,
                               const std::optional<std::string>& mimeType);
    // The trimmed text as a new text node on the active page (else the first page), then selected; nothing
    // for white space alone. Throws parentNotFound "page" without a page and the dispatch's errors.
    void pasteText(std::string_view text);
    // ----- Components and prototype links -----
    std::vector<EditorComponentSummary> componentSummaries() const; // one row per definition, in store order
    // The primary selected node's marker; none when nothing is selected, the node is missing or unmarked.
    std::optional<std::string> selectedComponentDefinitionId() const;
    std::optional<std::string> selectedComponentInstanceId() const;
    // Stores the single selected node (a page refused, a locked node allowed) and its subtree as a new
    // definition, the root's parent cleared; document and selection stay. The id is the slug of the given
    // name, even a blank one, else of the node's name; the name is the given one trimmed, else the node's
    // name with " Component"; a given name that is not UTF-8 is refused as the command error invalidText
    // naming the node, nothing changed. One component undo step; the unsaved flag is set before the
    // autosave, whose error comes after the definition and its step stand.
    std::optional<EditorComponentSummary>
    createComponentFromSelection(const std::optional<std::string>& name = std::nullopt);
    // Places a marked copy of the definition last on the active page (else the first page) and selects it;
    // at a point, the copy's x and y are the point, positioned as that page places such children. None for
    // an unknown definition. Throws the copy's integrity error, and without a page the command's
    // parentNotFound "page", with nothing dispatched.
    std::optional<NodeID> insertComponentInstance(const CanonicalText& definitionId,
                                                  std::optional<Point> at = std::nullopt);
    // Removes both markers from the selected node, or the node, and its subtree only, as one undo step;
    // nothing for a node without an instance marker. The selection stays.
    void detachSelectedComponentInstance();
    void detachComponentInstance(const NodeID& id);
    // Links the primary selected node to a page in the active flow (the store's, else a new "main" flow),
    // changing its existing link there in place. Nothing, and no error, when nothing is selected, the source
    // is missing or a page, or the target is missing or not a page. The changed store is validated before it
    // replaces the session's: one that already disagrees with the document throws the validator's error and
    // stays as it was. Records one prototype undo step, then autosaves.
    std::optional<EditorPrototypeConnectionSummary>
    setPrototypeLinkForSelection(const NodeID& targetPageId, PrototypeTransition transition);
    // Removes the active flow's links leaving the primary selected node (which need not exist), then writes
    // the flow back even when none was removed (a store without flow gains the default one as an undo step)
    // and autosaves.
    void deletePrototypeLinkForSelection();
    // ----- Animation effects and the animation preview -----
    // No effect runs shorter than this, so every animation moves visibly: new tracks end no earlier, and
    // timing edits store no shorter duration.
    static constexpr double shortestEffectDuration = zentik::shortestEffectDuration;
    // Gives every animatable selected node (in selection order) a new page-enter animation of the effect,
    // starting after the active page's last page-enter animation: one node after another, or all at once
    // (addFadeInAnimationToSelection: a fade, one after another). All are checked before any is added, so a
    // refused one leaves list, timeline and history as they were. The first new one becomes the selected
    // animation, stopped at its start; its summary is returned, none when no selected node can be animated.
    // Throws AnimationValidationError, and the autosave's errors with the change made and undoable.
    std::optional<EditorAnimationSummary> addAnimationEffectToSelection(AnimationEffectKind effect,
                                                                        AnimationEffectPlacement placement);
    std::optional<EditorAnimationSummary> addFadeInAnimationToSelection();
    void deleteSelectedAnimation(); // every animation with the selected one's id; the preview stops at 0
    // Selects the animation's node (its page becomes active) and puts the play head at its start; none only
    // clears the timeline's selection. Nothing is recorded or saved.
    void selectAnimation(std::optional<AnimationID> id);
    // An absent or non-finite value keeps the current one; the delay is at least 0, the duration at least
    // 0.05 s. The tracks become the effect's own for the new duration (edited keyframes are replaced), or
    // for the easing. Both throw AnimationValidationError with nothing changed.
    void updateSelectedAnimationTiming(std::optional<double> delay, std::optional<double> duration);
    void updateSelectedAnimationEasing(const AnimationEasing& easing);
    // The easing the canvas preview tries on the selected animation while a curve is dragged, none dropping
    // it, nothing recorded or saved; the commit stores the curve through updateSelectedAnimationEasing.
    void previewSelectedAnimationEasing(const std::optional<AnimationEasing>& easing);
    void commitSelectedAnimationEasing(const AnimationEasing& easing);
    // The animation moves behind every other animation of the trigger on the active page. Not validated.
    void updateSelectedAnimationTrigger(AnimationTrigger trigger);
    // Moves the selected animation by `step` places among the active page's animations of its trigger,
    // stopping at either end, and numbers that group 0, 1, 2, ... in its new order.
    void reorderSelectedAnimation(std::int64_t step);
    // The preview's operations touch neither the animations, the history nor the file. The play head at the
    // time, within 0 ... animationPreviewDuration (a non-finite time counts as 0), playing or not as it was.
    void setAnimationPreviewTime(double time);
    void restartAnimationPreview();        // plays from 0
    void toggleAnimationPreviewPlayback(); // plays or pauses; playing from the end starts again at 0
    // While playing, moves the play head on by the elapsed seconds (negative or non-finite: not at all),
    // stopping at the end without looping.
    void advanceAnimationPreview(double elapsed);
    // ----- Presentation and prototype preview: the rules are PlaybackRuntimes' -----
    void startPresentation();
    void exitPresentation();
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

    const ZentikWorkspaceService workspaceService_;
    const ZentikRecentStore recentStore_;
    const ZentikCLIInstaller cliInstaller_;
    const UUIDTextSource uuidTextSource_;
    ObservedEditorState state_;
    // The command bus and the side histories, and the road every change of them takes to the file.
    DocumentChanges changes_;
};

} // namespace zentik
