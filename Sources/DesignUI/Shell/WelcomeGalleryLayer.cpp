/*
 * Keeps the welcome gallery view in step with the session and fades the layer that holds it in and
 * out. A change to a watched session field, or a call from outside, runs refresh, which compares a
 * snapshot of what the gallery would show with the last one and then presents, keeps or dismisses
 * it. A changed snapshot means a whole new view built from content(), whose callbacks act on the
 * session or the startup opener. gallery_ is null from the moment a dismissal starts, while the
 * old view stays on screen until the fade ends.
 */
#include "DesignUI/Shell/WelcomeGalleryLayer.hpp"

#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/StartupOpener.hpp"
#include "DesignUI/Shell/StartupOpening.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUI/Welcome/WelcomeGalleryView.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

// Set for a fade in either direction, whatever distance is left: one reversed at opacity 0.4 is
// given the same 200 ms to reach 1.
constexpr int galleryFadeMilliseconds = 200;

} // namespace

// The root view owns this object as a direct child, under the name that welcomeGalleryLayer looks
// up. The refresh at the end takes up whatever state the session is already in.
WelcomeGalleryLayer::WelcomeGalleryLayer(QWidget& rootView, QWidget& layer, Surroundings surroundings)
    : QObject(&rootView), surroundings_(std::move(surroundings)), layer_(layer),
      fadingHost_(new QWidget(&layer_)), fade_(new QGraphicsOpacityEffect(fadingHost_)) {
    setObjectName(QStringLiteral("welcomeGalleryLayer"));
    fadingHost_->setGraphicsEffect(fade_);
    auto* fill = new QVBoxLayout(&layer_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(fadingHost_);
    auto* hostFill = new QVBoxLayout(fadingHost_);
    hostFill->setContentsMargins(0, 0, 0, 0);
    layer_.installEventFilter(this);
    // The welcome message and the theme belong to the snapshot but are not in this list, so a
    // change in either shows only when refresh is called from elsewhere.
    surroundings_.bridge.watch({EditorSessionField::isWelcomeGalleryPresented,
                                EditorSessionField::exampleGalleryItems, EditorSessionField::recentItems,
                                EditorSessionField::title, EditorSessionField::cliStatus,
                                EditorSessionField::workspace},
                               this, &WelcomeGalleryLayer::refresh);
    refresh();
}

// Must cover what content() displays: a value added there but not here could change without the
// view being rebuilt. canClose stands for the presence of onClose, since callbacks cannot be
// compared.
WelcomeGalleryLayer::Shown WelcomeGalleryLayer::shownNow() const {
    const EditorSession& session = surroundings_.session;
    return Shown{
        .items = session.exampleGalleryItems(),
        .recentItems = session.recentItems(),
        .errorMessage = surroundings_.startupOpener.welcomeMessage(),
        .currentTitle = session.title(),
        .cliStatus = session.cliStatus(),
        .theme = surroundings_.colorScheme.theme(),
        .canClose = session.workspace().has_value(),
    };
}

void WelcomeGalleryLayer::refresh() {
    if (!surroundings_.session.isWelcomeGalleryPresented()) {
        shown_.reset();
        // Already null during and after a fade-out, so further refreshes do not start the fade
        // again.
        if (gallery_) {
            dismiss();
        }
        return;
    }
    Shown shown = shownNow();
    if (gallery_ && shown_ == shown) {
        return;
    }
    shown_ = std::move(shown);
    present();
}

void WelcomeGalleryLayer::present() {
    gallery_ = new WelcomeGalleryView(content(), surroundings_.fileChooser, fadingHost_);
    removeGalleriesBut(gallery_);
    fadingHost_->layout()->addWidget(gallery_);
    // Read before show(), which would make it false.
    const bool wasHidden = layer_.isHidden();
    layer_.show();
    followLayerSize();
    // Fades in from 0 if the layer was hidden, or turns a running fade-out round from the opacity
    // it has reached. A view rebuilt at full opacity or during a fade-in replaces the old one
    // without a new fade.
    if (wasHidden || (fadeAnimation_ && fadeAnimation_->endValue().toDouble() < 1)) {
        if (wasHidden) {
            fade_->setOpacity(0);
        }
        fadeTo(1, nullptr);
    }
}

void WelcomeGalleryLayer::dismiss() {
    gallery_ = nullptr;
    fadeTo(0, [this] {
        // A gallery presented during the fade has set gallery_ again; hiding the layer then would
        // take the new view away.
        if (!gallery_) {
            layer_.hide();
            removeGalleriesBut(nullptr);
        }
    });
}

void WelcomeGalleryLayer::fadeTo(double opacity, std::function<void()> finished) {
    if (fadeAnimation_) {
        // Stopping short of the end emits no finished signal, so an interrupted fade-out does not
        // hide the layer later.
        fadeAnimation_->stop();
    }
    auto* animation = new QPropertyAnimation(fade_, "opacity", this);
    animation->setStartValue(fade_->opacity());
    animation->setEndValue(opacity);
    animation->setDuration(galleryFadeMilliseconds);
    if (finished) {
        connect(animation, &QPropertyAnimation::finished, this, std::move(finished));
    }
    // The QPointer turns null once the animation is deleted, and present() then sees no fade to
    // reverse.
    fadeAnimation_ = animation;
    Motion::start(*animation, QAbstractAnimation::DeleteWhenStopped);
}

void WelcomeGalleryLayer::removeGalleriesBut(const WelcomeGalleryView* kept) {
    // Later, not now: the control whose callback led here may still be in its signal.
    for (WelcomeGalleryView* gallery :
         fadingHost_->findChildren<WelcomeGalleryView*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (gallery != kept) {
            gallery->hide();
            gallery->deleteLater();
        }
    }
}

// The layer takes the pointer only over the panel and its shadow; the editor stays usable around it.
void WelcomeGalleryLayer::followLayerSize() {
    // Sizes the view directly instead of waiting for the layout, so the panel's rectangle is read
    // for the layer's present size. During a fade-out gallery_ is null and the last mask stays.
    if (gallery_) {
        gallery_->resize(layer_.size());
        layer_.setMask(gallery_->panelRectWithShadow());
    }
}

bool WelcomeGalleryLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &layer_ && event->type() == QEvent::Resize) {
        followLayerSize();
    }
    return QObject::eventFilter(watched, event);
}

WelcomeGalleryContent WelcomeGalleryLayer::content() {
    EditorSession& session = surroundings_.session;
    WelcomeGalleryContent content{
        .items = session.exampleGalleryItems(),
        .recentItems = session.recentItems(),
        .errorMessage = surroundings_.startupOpener.welcomeMessage(),
        .currentTitle = session.title(),
        .cliStatus = session.cliStatus(),
        .theme = surroundings_.colorScheme.theme(),
        .onOpen =
            [this](const CanonicalText& id) { attempt([&] { surroundings_.session.openExample(id); }); },
        .onCreateProject =
            [this](const std::string& name, const std::filesystem::path& parentPath) {
                attempt([&] { surroundings_.session.createWorkspaceProject(name, parentPath); });
            },
        .onOpenWorkspace =
            [this](const std::filesystem::path& folderPath) {
                attempt([&] { surroundings_.startupOpener.openStartupURL(folderPath); });
            },
        .onOpenFile =
            [this](const std::filesystem::path& filePath) {
                attempt([&] { surroundings_.startupOpener.openDocument(filePath); });
            },
        .onOpenRecent = [this](const ZentikRecentItem& item) { openRecent(item); },
        .onClose = {},
        .onReload = [this] { surroundings_.session.reloadExampleGallery(); },
        .onInstallCLI =
            [this] {
                // Not run through attempt, because a failed install also has to refresh the CLI
                // status.
                try {
                    surroundings_.session.installCLIForCurrentUser();
                    surroundings_.startupOpener.setWelcomeMessage(std::nullopt);
                } catch (const Error& error) {
                    surroundings_.startupOpener.setWelcomeMessage(error.message());
                    surroundings_.session.refreshCLIStatus();
                }
            },
    };
    // onClose stays empty without a workspace. The message is cleared before hiding, so an old
    // failure does not greet the next presentation.
    if (session.workspace()) {
        content.onClose = [this] {
            surroundings_.startupOpener.setWelcomeMessage(std::nullopt);
            surroundings_.session.hideWelcomeGallery();
        };
    }
    return content;
}

// The message is cleared only after the operation has returned. Exceptions other than Error pass
// through and leave the message as it was.
template <typename Operation> void WelcomeGalleryLayer::attempt(Operation&& operation) {
    try {
        operation();
        surroundings_.startupOpener.setWelcomeMessage(std::nullopt);
    } catch (const Error& error) {
        surroundings_.startupOpener.setWelcomeMessage(error.message());
    }
}

void WelcomeGalleryLayer::openRecent(const ZentikRecentItem& item) {
    // The missing-item text only where nothing is left to open or recover; any other failure (a corrupt or
    // unsupported file, a Git error) says what it was.
    if (!startupItemExists(item.url) && !canAttemptStartupRecovery(item.url)) {
        surroundings_.startupOpener.setWelcomeMessage(startupMissingMessage(item.url));
        return;
    }
    // Also reached by an item that fails the existence test but may still be recovered.
    attempt([&] { surroundings_.startupOpener.openStartupURL(item.url); });
}

WelcomeGalleryLayer* welcomeGalleryLayer(const QWidget& rootView) {
    return rootView.findChild<WelcomeGalleryLayer*>(QStringLiteral("welcomeGalleryLayer"),
                                                    Qt::FindDirectChildrenOnly);
}

} // namespace zentik
