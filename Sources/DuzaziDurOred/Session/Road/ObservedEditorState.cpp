/*
 * Stores a new sub-value of the editor state field by field and tells the observers which fields
 * differ. Every apply first asserts that no notification is running, then passes its fields one by
 * one to write, which compares, stores and reports before the next field is touched. The order of
 * the lines is therefore the order of the reports, and an observer called for an early field still
 * reads the old values of the later ones. Callers pass a whole sub-value, usually an edited copy,
 * so its untouched fields compare equal and go unreported.
 */
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"

namespace zentik {

namespace {

using Field = EditorSessionField;

} // namespace

// A member of the view that is not listed here would keep its old value, because the sub-value is
// never assigned as a whole. For a new document and layout under the same title, the title is
// stored silently, then the document is reported, then the layout.
void ObservedEditorState::applyView(EditorDocumentView next, std::optional<EditorSessionField> inPlace) {
    // An assert, so it stops a reentrant call only in builds that keep asserts. A nested apply
    // would change fields while the outer one is still halfway through its list.
    confirmNotNotifying();
    EditorDocumentView& view = state_.view;
    write(view.title, std::move(next.title), Field::title, inPlace);
    // Its observers run while the state still holds the previous layout and draw list; whoever
    // needs all three in step should wait for the renderCommands report.
    write(view.document, std::move(next.document), Field::document, inPlace);
    write(view.resolvedLayout, std::move(next.resolvedLayout), Field::resolvedLayout, inPlace);
    write(view.renderCommands, std::move(next.renderCommands), Field::renderCommands, inPlace);
    write(view.viewportSize, std::move(next.viewportSize), Field::viewportSize, inPlace);
    // The move is needed even for small values: write deduces one type from both the field and the
    // rvalue, and a plain lvalue would not match.
    write(view.canUndo, std::move(next.canUndo), Field::canUndo, inPlace);
    write(view.canRedo, std::move(next.canRedo), Field::canRedo, inPlace);
    write(view.activeProjectMetadata, std::move(next.activeProjectMetadata), Field::activeProjectMetadata,
          inPlace);
}

void ObservedEditorState::applyFocus(EditorFocus next, std::optional<EditorSessionField> inPlace) {
    confirmNotNotifying();
    EditorFocus& focus = state_.focus;
    // The selection is reported before the active page is stored, so its observers still read the
    // previous page id. With inPlace naming the selection, only this line reports an equal value.
    write(focus.selection, std::move(next.selection), Field::selection, inPlace);
    write(focus.activePageId, std::move(next.activePageId), Field::activePageId, inPlace);
    write(focus.selectedCommentId, std::move(next.selectedCommentId), Field::selectedCommentId, inPlace);
}

// Takes no inPlace, and an empty optional matches no field, so applying chrome equal to the stored
// one reports nothing.
void ObservedEditorState::applyChrome(EditorChrome next) {
    confirmNotNotifying();
    EditorChrome& chrome = state_.chrome;
    // Observers of the active tool run before the last persistent tool is updated and still read
    // its earlier value.
    write(chrome.activeTool, std::move(next.activeTool), Field::activeTool, std::nullopt);
    write(chrome.lastPersistentTool, std::move(next.lastPersistentTool), Field::lastPersistentTool,
          std::nullopt);
    write(chrome.workspaceMode, std::move(next.workspaceMode), Field::workspaceMode, std::nullopt);
    write(chrome.themePreference, std::move(next.themePreference), Field::themePreference, std::nullopt);
    write(chrome.collapsedPanels, std::move(next.collapsedPanels), Field::collapsedPanels, std::nullopt);
    write(chrome.panelLayout, std::move(next.panelLayout), Field::panelLayout, std::nullopt);
    write(chrome.stickyCreationTools, std::move(next.stickyCreationTools), Field::stickyCreationTools,
          std::nullopt);
    write(chrome.creationOptionsByTool, std::move(next.creationOptionsByTool), Field::creationOptionsByTool,
          std::nullopt);
}

// editSideStore arrives here with one store edited and the others copied. If only the components
// changed, animations and prototypes are compared, found equal and stored silently, and one report
// goes out.
void ObservedEditorState::applySideStores(EditorSideStores next) {
    confirmNotNotifying();
    EditorSideStores& stores = state_.stores;
    write(stores.animations, std::move(next.animations), Field::animations, std::nullopt);
    write(stores.prototypes, std::move(next.prototypes), Field::prototypes, std::nullopt);
    write(stores.components, std::move(next.components), Field::components, std::nullopt);
}

void ObservedEditorState::applyTimeline(AnimationTimelineState next,
                                        std::optional<EditorSessionField> inPlace) {
    confirmNotNotifying();
    // The timeline is a single field: a change to its easing alone or its selected id alone is
    // reported as the same animationTimeline.
    write(state_.animationTimeline, std::move(next), Field::animationTimeline, inPlace);
}

void ObservedEditorState::applyConnection(EditorWorkspaceConnection next) {
    confirmNotNotifying();
    EditorWorkspaceConnection& connection = state_.connection;
    write(connection.workspace, std::move(next.workspace), Field::workspace, std::nullopt);
    write(connection.workspaceFiles, std::move(next.workspaceFiles), Field::workspaceFiles, std::nullopt);
    write(connection.recentItems, std::move(next.recentItems), Field::recentItems, std::nullopt);
    write(connection.activeDocumentFileState, std::move(next.activeDocumentFileState),
          Field::activeDocumentFileState, std::nullopt);
    write(connection.activeDocumentReloadError, std::move(next.activeDocumentReloadError),
          Field::activeDocumentReloadError, std::nullopt);
    // When one apply lowers this flag and also clears the save error, the flag is reported first,
    // while the old error is still in the state.
    write(connection.hasUnpersistedDocumentChanges, std::move(next.hasUnpersistedDocumentChanges),
          Field::hasUnpersistedDocumentChanges, std::nullopt);
    write(connection.activeDocumentSaveError, std::move(next.activeDocumentSaveError),
          Field::activeDocumentSaveError, std::nullopt);
    write(connection.pendingAgentGuidanceUpdate, std::move(next.pendingAgentGuidanceUpdate),
          Field::pendingAgentGuidanceUpdate, std::nullopt);
    write(connection.lastAgentGuidanceUpdate, std::move(next.lastAgentGuidanceUpdate),
          Field::lastAgentGuidanceUpdate, std::nullopt);
    write(connection.lastDocumentRecovery, std::move(next.lastDocumentRecovery), Field::lastDocumentRecovery,
          std::nullopt);
    write(connection.cliStatus, std::move(next.cliStatus), Field::cliStatus, std::nullopt);
    write(connection.gitTrackingIssue, std::move(next.gitTrackingIssue), Field::gitTrackingIssue,
          std::nullopt);
}

void ObservedEditorState::applyGallery(EditorGallery next) {
    confirmNotNotifying();
    EditorGallery& gallery = state_.gallery;
    write(gallery.exampleGalleryItems, std::move(next.exampleGalleryItems), Field::exampleGalleryItems,
          std::nullopt);
    write(gallery.exampleGalleryError, std::move(next.exampleGalleryError), Field::exampleGalleryError,
          std::nullopt);
    // Written after the items and the error, so an observer that reacts to the gallery being shown
    // already reads the new contents.
    write(gallery.isWelcomeGalleryPresented, std::move(next.isWelcomeGalleryPresented),
          Field::isWelcomeGalleryPresented, std::nullopt);
    write(gallery.exampleLibrary, std::move(next.exampleLibrary), Field::exampleLibrary, std::nullopt);
}

void ObservedEditorState::applyTerminalTabs(EditorTerminalTabList next) {
    confirmNotNotifying();
    // The records go first, so an observer of the active id can look it up in the new list. During
    // this report the old active id may name a tab that has just left the list.
    write(state_.terminals.tabs, std::move(next.tabs), Field::terminalTabs, std::nullopt);
    write(state_.terminals.activeId, std::move(next.activeId), Field::activeTerminalTabId, std::nullopt);
}

// Compares each runtime as a whole, draw lists included, which suits starting and ending one;
// ticks go through driveRuntime instead. Ending a runtime means passing a copy with that member
// empty, and the other member then compares equal and is not reported.
void ObservedEditorState::applyPlayback(EditorPlayback next) {
    confirmNotNotifying();
    write(state_.playback.presentationRuntime, std::move(next.presentationRuntime),
          Field::presentationRuntime, std::nullopt);
    write(state_.playback.prototypePreviewRuntime, std::move(next.prototypePreviewRuntime),
          Field::prototypePreviewRuntime, std::nullopt);
}

} // namespace zentik
