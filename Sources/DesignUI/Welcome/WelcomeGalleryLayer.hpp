#pragma once

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <string>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QWidget;

namespace zentik {

class EditorRootView;
class WelcomeGalleryView;
struct WelcomeGalleryContent;
struct ZentikRecentItem;

// Fills the root view's gallery layer while the session presents the welcome gallery, fading it in and out,
// and routes the gallery's callbacks to the session: a success clears the window's welcome message, a
// failure sets it to the error's text (the missing-item text for a recent item of which nothing is left).
class WelcomeGalleryLayer final : public QObject {
    Q_OBJECT

  public:
    explicit WelcomeGalleryLayer(EditorRootView& rootView);

    // The gallery shown now; none while it is not presented.
    WelcomeGalleryView* gallery() const noexcept { return gallery_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();
    void present();
    void dismiss();
    WelcomeGalleryContent content();
    void openRecent(const ZentikRecentItem& item);
    void fadeTo(double opacity, std::function<void()> finished);
    void removeGalleriesBut(const WelcomeGalleryView* kept);
    void followLayerSize();
    // Runs the session operation; its zentik::Error becomes the welcome message, success clears it.
    template <typename Operation> void attempt(Operation&& operation);

    EditorRootView& rootView_;
    QWidget& layer_;
    QGraphicsOpacityEffect* fade_;
    WelcomeGalleryView* gallery_ = nullptr;
    QPointer<QPropertyAnimation> fadeAnimation_;
};

// The gallery layer's filler, made with the root view.
WelcomeGalleryLayer* welcomeGalleryLayer(const EditorRootView& rootView);

} // namespace zentik
