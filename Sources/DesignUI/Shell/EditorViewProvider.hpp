#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignUI/Canvas/CanvasStage.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace zentik {

class CanvasPrecisionOverlaysPreference;
class EditorSession;
class FrameTicker;
class SessionBridge;
class TextSpriteFonts;
struct PresentationRuntime;
struct PrototypeRuntime;

// What the full-window presentation player plays and calls; the runtime is the session's while it runs.
struct PresentationPlayerInputs {
    const PresentationRuntime& runtime;
    // The document the runtime was built from: its assets, and which texts hug their width.
    const DesignDocument& document;
    std::optional<std::filesystem::path> workspaceRootURL;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onRestart;
    std::function<void(double)> onTick;
    std::function<void()> onExit;
    // Ticks sixty times a second while the presentation runs.
    FrameTicker& timer;
};

// What the full-window prototype player plays and calls; the runtime is the session's while it runs.
struct PrototypePlayerInputs {
    const PrototypeRuntime& runtime;
    // The document the runtime was built from: its assets, and which texts hug their width.
    const DesignDocument& document;
    std::optional<std::filesystem::path> workspaceRootURL;
    std::function<void()> onBack;
    std::function<void()> onRestart;
    std::function<void(const NodeID&)> onTap;
    std::function<void()> onExit;
};

// Makes the views that fill the shell's columns, one factory per slot. The panels and the canvas provide
// their own; the shell and its tests stand without them. Each view is made once, as a child of `parent`.
class EditorViewProvider {
  public:
    virtual ~EditorViewProvider() = default;

    virtual QWidget* makeLeftSidebar(EditorSession& session, SessionBridge& bridge,
                                     const DesignEditorTheme& theme, QWidget* parent) const = 0;
    virtual QWidget* makeCanvasStage(EditorSession& session, SessionBridge& bridge,
                                     const DesignEditorTheme& theme, CanvasStageCallbacks callbacks,
                                     QWidget* parent) const = 0;
    virtual QWidget* makeWorkPanelTitlebar(EditorSession& session, SessionBridge& bridge,
                                           const DesignEditorTheme& theme, QWidget* parent) const = 0;
    virtual QWidget* makeWorkPanelContent(EditorSession& session, SessionBridge& bridge,
                                          const DesignEditorTheme& theme, QWidget* parent) const = 0;
    // The players fill the window and follow the session's runtime until it ends.
    virtual QWidget* makePresentationPlayer(EditorSession& session, SessionBridge& bridge,
                                            const DesignEditorTheme& theme, PresentationPlayerInputs inputs,
                                            QWidget* parent) const;
    virtual QWidget* makePrototypePlayer(EditorSession& session, SessionBridge& bridge,
                                         const DesignEditorTheme& theme, PrototypePlayerInputs inputs,
                                         QWidget* parent) const;
};

// The project panel, the canvas stage and the work column's title band and panel with the inspector.
class PlainEditorViewProvider final : public EditorViewProvider {
  public:
    // The terminal tabs run their shells in the sessions of `terminals`; the inspector's image import asks
    // for its file through `fileChooser`, and its colour wells open `colorChooser`; the canvas's text helpers
    // take their fonts from `textFonts` (none: their own).
    explicit PlainEditorViewProvider(
        TerminalPTYRegistry& terminals = TerminalPTYRegistry::shared(),
        std::shared_ptr<FileChooser> fileChooser = std::make_shared<DialogFileChooser>(),
        std::shared_ptr<ColorChooser> colorChooser = std::make_shared<DialogColorChooser>(),
        std::shared_ptr<TextSpriteFonts> textFonts = nullptr);

    QWidget* makeLeftSidebar(EditorSession& session, SessionBridge& bridge, const DesignEditorTheme& theme,
                             QWidget* parent) const override;
    QWidget* makeCanvasStage(EditorSession& session, SessionBridge& bridge, const DesignEditorTheme& theme,
                             CanvasStageCallbacks callbacks, QWidget* parent) const override;
    QWidget* makeWorkPanelTitlebar(EditorSession& session, SessionBridge& bridge,
                                   const DesignEditorTheme& theme, QWidget* parent) const override;
    QWidget* makeWorkPanelContent(EditorSession& session, SessionBridge& bridge,
                                  const DesignEditorTheme& theme, QWidget* parent) const override;

  private:
    // The stored choice of precision overlays, shared by every canvas this provider makes.
    std::shared_ptr<CanvasPrecisionOverlaysPreference> precisionOverlays_;
    TerminalPTYRegistry* terminals_;
    std::shared_ptr<FileChooser> fileChooser_;
    std::shared_ptr<ColorChooser> colorChooser_;
    std::shared_ptr<TextSpriteFonts> textFonts_;
};

} // namespace zentik
