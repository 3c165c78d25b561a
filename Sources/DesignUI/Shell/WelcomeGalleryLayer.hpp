#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIStatus.hpp"
#include "DuzaziDurOred/Session/State/ExampleGalleryItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QWidget;

namespace zentik {

class EditorSession;
class FileChooser;
class SessionBridge;
class StartupOpener;
class WelcomeGalleryView;
class WindowColorScheme;
struct WelcomeGalleryContent;

// Fills the window's gallery layer while the session presents the welcome gallery, fading it in and out,
// and routes the gallery's callbacks to the session: a success clears the window's welcome message, a
// failure sets it to the error's text (the missing-item text for a recent item of which nothing is left).
class WelcomeGalleryLayer final : public QObject {
    Q_OBJECT

  public:
    // What the gallery reads and acts on; the start-up opening keeps the welcome message and opens the
    // folders and recent items picked.
    struct Surroundings {
        EditorSession& session;
        SessionBridge& bridge;
        const WindowColorScheme& colorScheme;
        StartupOpener& startupOpener;
        std::shared_ptr<FileChooser> fileChooser;
    };

    // Owned by the window's root widget; fills `layer`. Follows the session's fields itself; the window calls
    // refresh when its own state or theme changes.
    WelcomeGalleryLayer(QWidget& rootView, QWidget& layer, Surroundings surroundings);

    // Shows, rebuilds or dismisses the gallery as the session and the welcome message now say.
    void refresh();

    // The gallery shown now; none while it is not presented.
    WelcomeGalleryView* gallery() const noexcept { return gallery_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the gallery shows; an unchanged one is not built again, so an open menu or a pressed button stays.
    struct Shown {
        std::vector<ExampleGalleryItem> items;
        std::vector<ZentikRecentItem> recentItems;
        std::optional<std::string> errorMessage;
        std::string currentTitle;
        ZentikCLIStatus cliStatus;
        DesignEditorTheme theme;
        bool canClose = false;

        bool operator==(const Shown&) const = default;
    };

    Shown shownNow() const;
    void present();
    void dismiss();
    WelcomeGalleryContent content();
    void openRecent(const ZentikRecentItem& item);
    void fadeTo(double opacity, std::function<void()> finished);
    void removeGalleriesBut(const WelcomeGalleryView* kept);
    void followLayerSize();
    // Runs the session operation; its zentik::Error becomes the welcome message, success clears it.
    template <typename Operation> void attempt(Operation&& operation);

    Surroundings surroundings_;
    QWidget& layer_;
    // Fills the layer and carries the fade: Qt paints a widget that has both a mask and a graphics effect
    // shifted by the mask's corner, so the mask stays on the layer and the effect on this child.
    QWidget* fadingHost_;
    QGraphicsOpacityEffect* fade_;
    WelcomeGalleryView* gallery_ = nullptr;
    QPointer<QPropertyAnimation> fadeAnimation_;
    std::optional<Shown> shown_;
};

// The gallery layer's filler, made with the window's root widget.
WelcomeGalleryLayer* welcomeGalleryLayer(const QWidget& rootView);

} // namespace zentik
