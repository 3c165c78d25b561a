/*
 * Starts the two players and keeps their widgets in line with the session. The start methods only
 * ask the session to begin and record an error text; they create no widget. The follow methods
 * compare the session's runtime with the player held: a runtime without a player builds one, a
 * player without a runtime is removed, and otherwise the player stays as it is. The players'
 * callbacks lead back into the session, so a player goes away only when a follow method finds its
 * runtime gone.
 */
#include "DesignUI/Shell/EditorPlayers.hpp"

#include "DesignUI/Canvas/PrototypePreviewView.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

// Puts the player into its layer, filling it, and shows the layer.
void showPlayer(QWidget& layer, QWidget* player) {
    auto* fill = new QVBoxLayout(&layer);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(player);
    layer.show();
}

// Removes the player and its layout, hiding the layer so that it no longer takes the pointer.
void hidePlayer(QWidget& layer, QPointer<QWidget>& player) {
    layer.hide();
    // The layout has to go as well, because showPlayer installs a new one and Qt does not accept a
    // second layout on the same widget. Deleting null does nothing, so a layer that never had a
    // player passes through here too.
    delete player.data();
    delete layer.layout();
    player = nullptr;
}

} // namespace

EditorPlayers::EditorPlayers(EditorSession& session, SessionBridge& bridge,
                             const WindowColorScheme& colorScheme, const EditorViewProvider& viewProvider,
                             Layers layers, std::function<void()> onChanged)
    : session_(session), bridge_(bridge), colorScheme_(colorScheme), viewProvider_(viewProvider),
      layers_(layers), onChanged_(std::move(onChanged)) {}

void EditorPlayers::startPresentation() {
    try {
        // If this throws, the clearing line is skipped and the catch stores the reason; the
        // earlier text is thus cleared only by a start that worked.
        session_.startPresentation();
        setPresentationErrorMessage(std::nullopt);
    } catch (const Error& error) {
        setPresentationErrorMessage(std::string(error.what()));
    }
}

void EditorPlayers::startPrototypePreview() {
    try {
        session_.startPrototypePreview();
        setPrototypePreviewErrorMessage(std::nullopt);
    } catch (const Error& error) {
        setPrototypePreviewErrorMessage(std::string(error.what()));
    }
}

void EditorPlayers::setPresentationErrorMessage(std::optional<std::string> message) {
    presentationErrorMessage_ = std::move(message);
    onChanged_();
}

void EditorPlayers::setPrototypePreviewErrorMessage(std::optional<std::string> message) {
    prototypePreviewErrorMessage_ = std::move(message);
    onChanged_();
}

// None without an open workspace; the players are then built without a root folder.
std::optional<std::filesystem::path> EditorPlayers::workspaceRootURL() const {
    if (!session_.workspace()) {
        return std::nullopt;
    }
    return session_.workspace()->rootURL;
}

void EditorPlayers::followPresentationRuntime() {
    QWidget& playerLayer = layers_.presentation;
    if (!session_.presentationRuntime()) {
        hidePlayer(playerLayer, presentationPlayer_);
        // The player was given a reference to this ticker, so the ticker is released only after
        // hidePlayer has deleted the player.
        presentationTicker_.reset();
        // A prototype preview that is still running gets the keys back here.
        focusTopPlayer();
        return;
    }
    // Being called again while the presentation runs must not build a second player into the same
    // layer.
    if (presentationPlayer_) {
        return;
    }
    // The ticker has to exist before the inputs, which bind a reference to it.
    presentationTicker_ = std::make_unique<FrameTicker>();
    PresentationPlayerInputs inputs{
        .runtime = *session_.presentationRuntime(),
        .document = session_.document(),
        .workspaceRootURL = workspaceRootURL(),
        .onPrevious = [this] { session_.showPreviousPresentationSlide(); },
        .onNext = [this] { session_.showNextPresentationSlide(); },
        .onRestart = [this] { session_.restartPresentation(); },
        .onTick = [this](double seconds) { session_.advancePresentation(seconds); },
        .onExit = [this] { session_.exitPresentation(); },
        .timer = *presentationTicker_,
    };
    presentationPlayer_ = viewProvider_.makePresentationPlayer(session_, bridge_, colorScheme_.theme(),
                                                               std::move(inputs), &playerLayer);
    showPlayer(playerLayer, presentationPlayer_);
    focusTopPlayer();
}

void EditorPlayers::followPrototypePreviewRuntime() {
    QWidget& playerLayer = layers_.prototype;
    if (!session_.prototypePreviewRuntime()) {
        hidePlayer(playerLayer, prototypePlayer_);
        focusTopPlayer();
        return;
    }
    if (prototypePlayer_) {
        return;
    }
    PrototypePlayerInputs inputs{
        .runtime = *session_.prototypePreviewRuntime(),
        .document = session_.document(),
        .workspaceRootURL = workspaceRootURL(),
        .onBack = [this] { session_.goBackInPrototypePreview(); },
        .onRestart = [this] { session_.restartPrototypePreview(); },
        .onTap = [this](const NodeID& nodeId) { session_.tapPrototypePreview(nodeId); },
        .onExit = [this] { session_.exitPrototypePreview(); },
    };
    prototypePlayer_ = viewProvider_.makePrototypePlayer(session_, bridge_, colorScheme_.theme(),
                                                         std::move(inputs), &playerLayer);
    // The preview's backdrop and card follow the window's scheme.
    if (auto* preview = qobject_cast<PrototypePreviewView*>(prototypePlayer_.data())) {
        QObject::connect(&colorScheme_, &WindowColorScheme::schemeChanged, preview,
                         [this, preview] { preview->setTheme(colorScheme_.theme()); });
    }
    showPlayer(playerLayer, prototypePlayer_);
    focusTopPlayer();
}

// The uppermost player takes the keys (Escape leaves it), whichever started last.
void EditorPlayers::focusTopPlayer() {
    // With both running the presentation wins: starting the preview during a presentation leaves
    // the focus on the presentation player. With neither, the focus is left alone.
    QWidget* top = presentationPlayer_ ? presentationPlayer_.data() : prototypePlayer_.data();
    if (top) {
        top->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace zentik
