/*
 * Keeps the presentation and prototype players in step with the session's runtimes. Each follow
 * method compares the runtime with the player already shown: no runtime removes the player, a
 * runtime without a player builds one, and a runtime with a player changes nothing. The players'
 * callbacks only drive the session, so a player goes away when its follow method next finds the
 * runtime gone. Both paths that change a player end by settling the keyboard focus.
 */
#include "DesignUI/Shell/EditorRootView.hpp"

#include "DesignUI/Canvas/PrototypePreviewView.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"

#include <QVBoxLayout>

namespace zentik {

namespace {

// Puts the player into its layer, filling it, and shows the layer.
void showPlayer(QWidget& layer, QWidget* player) {
    // A widget holds one layout at a time, so hidePlayer must delete this one before the layer can
    // take another player.
    auto* fill = new QVBoxLayout(&layer);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(player);
    layer.show();
}

// Removes the player and its layout, hiding the layer so that it no longer takes the pointer.
void hidePlayer(QWidget& layer, QPointer<QWidget>& player) {
    // Also runs when no player was ever shown: deleting a null player or layout does nothing.
    layer.hide();
    delete player.data();
    delete layer.layout();
    player = nullptr;
}

} // namespace

std::optional<std::filesystem::path> EditorRootView::workspaceRootURL() const {
    if (!session_.workspace()) {
        return std::nullopt;
    }
    return session_.workspace()->rootURL;
}

void EditorRootView::followPresentationRuntime() {
    QWidget& playerLayer = layer(EditorRootLayer::presentationPlayer);
    if (!session_.presentationRuntime()) {
        // The player goes before the ticker it was given, so it never outlives its timer.
        hidePlayer(playerLayer, presentationPlayer_);
        presentationTicker_.reset();
        focusTopPlayer();
        return;
    }
    if (presentationPlayer_) {
        return;
    }
    // The ticker must exist before the inputs are filled, since they dereference it.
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
    presentationPlayer_ =
        viewProvider_->makePresentationPlayer(session_, bridge_, theme(), std::move(inputs), &playerLayer);
    showPlayer(playerLayer, presentationPlayer_);
    focusTopPlayer();
}

void EditorRootView::followPrototypePreviewRuntime() {
    QWidget& playerLayer = layer(EditorRootLayer::prototypePlayer);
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
    prototypePlayer_ =
        viewProvider_->makePrototypePlayer(session_, bridge_, theme(), std::move(inputs), &playerLayer);
    // The preview's backdrop and card follow the window's scheme.
    if (auto* preview = qobject_cast<PrototypePreviewView*>(prototypePlayer_.data())) {
        // The preview is the receiver, so deleting the player also ends this connection.
        connect(this, &EditorRootView::themeChanged, preview, &PrototypePreviewView::setTheme);
    }
    showPlayer(playerLayer, prototypePlayer_);
    focusTopPlayer();
}

// The uppermost player takes the keys (Escape leaves it), whichever started last.
void EditorRootView::focusTopPlayer() {
    // The presentation player wins when both are up; once it is gone the prototype player gets the
    // keys back. With neither, focus stays where it is.
    QWidget* top = presentationPlayer_ ? presentationPlayer_.data() : prototypePlayer_.data();
    if (top) {
        top->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace zentik
