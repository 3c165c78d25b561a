#pragma once

#include "DesignUI/Controls/FrameTicker.hpp"

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zentik {

class EditorSession;
class EditorViewProvider;
class SessionBridge;
class WindowColorScheme;

// The window's two players: starts a presentation or the prototype preview, keeps why the last start of
// each failed, and shows the player of each running one in its own layer, the uppermost taking the keys.
// `onChanged` is called after each change of a start's error text.
class EditorPlayers {
  public:
    struct Layers {
        QWidget& presentation;
        QWidget& prototype;
    };

    EditorPlayers(EditorSession& session, SessionBridge& bridge, const WindowColorScheme& colorScheme,
                  const EditorViewProvider& viewProvider, Layers layers, std::function<void()> onChanged);

    // Start the player; a refusal becomes the text of its banner, a success clears an earlier text.
    void startPresentation();
    void startPrototypePreview();

    // Why the last start of a presentation, or of the prototype preview, failed.
    const std::optional<std::string>& presentationErrorMessage() const noexcept {
        return presentationErrorMessage_;
    }
    void setPresentationErrorMessage(std::optional<std::string> message);
    const std::optional<std::string>& prototypePreviewErrorMessage() const noexcept {
        return prototypePreviewErrorMessage_;
    }
    void setPrototypePreviewErrorMessage(std::optional<std::string> message);

    // Shows or removes each player as the session's runtime comes and goes.
    void followPresentationRuntime();
    void followPrototypePreviewRuntime();

    // The timer the presentation player animates with; present exactly while a presentation runs.
    FrameTicker* presentationTicker() const noexcept { return presentationTicker_.get(); }

  private:
    void focusTopPlayer();
    std::optional<std::filesystem::path> workspaceRootURL() const;

    EditorSession& session_;
    SessionBridge& bridge_;
    const WindowColorScheme& colorScheme_;
    const EditorViewProvider& viewProvider_;
    Layers layers_;
    std::function<void()> onChanged_;
    std::optional<std::string> presentationErrorMessage_;
    std::optional<std::string> prototypePreviewErrorMessage_;
    QPointer<QWidget> presentationPlayer_;
    QPointer<QWidget> prototypePlayer_;
    std::unique_ptr<FrameTicker> presentationTicker_;
};

} // namespace zentik
