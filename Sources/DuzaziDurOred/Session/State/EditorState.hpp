#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/Comments.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignPersistence/ComponentStore.hpp"
#include "DesignPersistence/ZentikExampleLibrary.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"
#include "DuzaziDurOred/Playback/PrototypeRuntime.hpp"
#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorTerminalTabList.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceConnection.hpp"
#include "DuzaziDurOred/Session/State/ExampleGalleryItem.hpp"
#include "DuzaziDurOred/Session/State/SharedValue.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zentik {

// The open document as the canvas shows it, with what the history and the file header say of it.
struct EditorDocumentView {
    // A loaded project's metadata title.
    std::string title;
    // A copy of the command bus's document, taken by every refresh.
    DesignDocument document;
    // The document laid out at viewportSize; layout and draw list are shared by the state's copies.
    SharedValue<ResolvedLayout> resolvedLayout;
    SharedValue<std::vector<RenderCommand>> renderCommands;
    Size viewportSize;
    bool canUndo = false;
    bool canRedo = false;
    // The header the autosave stamps and writes.
    ZentikProjectMetadata activeProjectMetadata;

    friend bool operator==(const EditorDocumentView&, const EditorDocumentView&) = default;
};

// What the user works on: the selected nodes, the page on the canvas and the selected comment.
struct EditorFocus {
    // The last selected id is the primary one.
    SelectionState selection;
    // None only for a document without pages.
    std::optional<NodeID> activePageId;
    std::optional<CommentID> selectedCommentId;

    friend bool operator==(const EditorFocus&, const EditorFocus&) = default;
};

// The window around the canvas: tools, mode, theme, panels and the creation tools' options.
struct EditorChrome {
    EditorTool activeTool = EditorTool::select;
    // The tool a one-shot creation tool returns to.
    EditorTool lastPersistentTool = EditorTool::select;
    EditorWorkspaceMode workspaceMode = EditorWorkspaceMode::design;
    EditorThemePreference themePreference = EditorThemePreference::system;
    std::set<EditorChromePanel> collapsedPanels;
    EditorPanelLayout panelLayout{
        EditorPanelLayout::leftIdeal,  EditorPanelLayout::rightIdeal, EditorPanelLayout::migrationTotalWidth,
        EditorProjectPanelTab::layers, EditorWorkPanelTab::design,    EditorWorkspaceArea::editorStage};
    // One-shot creation tools that stay active after use.
    std::set<EditorTool> stickyCreationTools;
    std::map<EditorTool, EditorCreationOptions> creationOptionsByTool;

    friend bool operator==(const EditorChrome&, const EditorChrome&) = default;
};

// The project's stores beside the document, each with a history of its own.
struct EditorSideStores {
    std::vector<DesignAnimation> animations;
    PrototypeStore prototypes;
    ComponentStore components;

    friend bool operator==(const EditorSideStores&, const EditorSideStores&) = default;
};

// The welcome gallery and the example library it shows.
struct EditorGallery {
    std::vector<ExampleGalleryItem> exampleGalleryItems;
    // Why the gallery could not be loaded, as the failure's own text.
    std::optional<std::string> exampleGalleryError;
    bool isWelcomeGalleryPresented = false;
    std::optional<ZentikExampleLibrary> exampleLibrary;

    friend bool operator==(const EditorGallery&, const EditorGallery&) = default;
};

// The presentation and the prototype preview, each present while it runs.
struct EditorPlayback {
    std::optional<PresentationRuntime> presentationRuntime;
    std::optional<PrototypeRuntime> prototypePreviewRuntime;

    friend bool operator==(const EditorPlayback&, const EditorPlayback&) = default;
};

// Everything an editor window shows, as one value of small values. The session holds one and writes it
// field by field through its observation rule.
struct EditorState {
    EditorDocumentView view;
    EditorFocus focus;
    EditorChrome chrome;
    EditorSideStores stores;
    AnimationTimelineState animationTimeline;
    EditorWorkspaceConnection connection;
    EditorGallery gallery;
    EditorTerminalTabList terminals;
    EditorPlayback playback;

    friend bool operator==(const EditorState&, const EditorState&) = default;
};

} // namespace zentik
