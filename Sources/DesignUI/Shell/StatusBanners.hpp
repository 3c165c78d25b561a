#pragma once

#include "DesignUI/Controls/BannerContentLayout.hpp"

#include <QAbstractAnimation>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QLabel;
class QPushButton;
class QToolButton;

namespace zentik {

class EditorExportFlow;
class EditorPlayers;
class FileRevealer;
class WindowColorScheme;

// The look every banner shares: a capsule of the window's material with a hairline outline and a shadow it
// paints itself, its content inset 12 (leading), 10 (trailing) and 8 (above and below). The widget is larger
// than the capsule by the shadow's reach; capsuleRect is where the capsule lies. A banner is as wide as its
// content up to the room of its layer, its texts wrapping within that room, and as tall as they need. The
// room is the canvas column's, where the window has one: a banner floats over the canvas, never over the
// side columns.
// Banners come and go sliding from the layer's top edge while they fade, and the layer takes the pointer
// only where its banners and their shadows are.
class BannerCapsule : public QWidget {
    Q_OBJECT

  public:
    // Where the first capsule's top lies below the window's top.
    static constexpr int topInset = 38;
    static constexpr int shadowBlur = 12;
    static constexpr int shadowOffsetY = 4;
    // The widest a capsule grows, so that long lines wrap at a reading width, and its least distance from
    // the sides of a narrower layer.
    static constexpr int widestCapsule = 640;
    static constexpr int sideMargin = 24;
    static constexpr int transitionMilliseconds = 240;
    // The side of a banner's symbols.
    static constexpr int iconSize = 12;

    explicit BannerCapsule(QWidget* parent = nullptr);
    ~BannerCapsule() override;

    void setDark(bool isDark);
    bool isDark() const noexcept { return isDark_; }
    QRect capsuleRect() const;
    // The room around the capsule for the shadow.
    static QMargins shadowMargins();
    // The insets of the content inside the capsule.
    static QMargins contentInsets();

    // The banner's geometry in its layer with the capsule's top at `capsuleTop`, centred across.
    QRect geometryInLayer(int capsuleTop) const;
    // The span across `layer` in which its banners are centred: the layer's own, or within a canvas column
    // as much of it as lies on both sides of the layer's centre, or the whole column when the centre lies
    // near or past its edge.
    static std::pair<int, int> roomInLayer(const QWidget& layer);
    // Has `filter` see the changes of that room: the layer's resizes and the canvas column's moves and
    // resizes (once the column exists; calling again is harmless).
    static void watchRoom(QWidget& layer, QObject& filter);
    static bool changesRoom(const QWidget& layer, const QObject* watched, const QEvent* event);

    // Shows the banner at `geometry`: one not shown slides down from above the layer's top edge while it
    // fades in; one shown (or leaving) moves there. In a window not yet on screen it is there at once: it is
    // part of the window's first frame, not an entrance.
    void present(const QRect& geometry);
    // Slides the banner up past the layer's top edge while it fades out, then hides it; at once in a window
    // not on screen.
    void withdraw();
    // At `geometry` at once, as when the window is resized; a banner not shown comes in, a leaving one
    // goes on leaving.
    void placeAt(const QRect& geometry);
    // Shown and not leaving.
    bool isPresented() const noexcept { return !isHidden() && !isLeaving_; }
    // The shadow as last painted; null before the first paint.
    const QImage& shadowImage() const noexcept { return shadow_; }

  protected:
    // The content laid out inside the insets; the banner takes its size from it.
    void setContent(std::unique_ptr<BannerItem> content);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    QSize sizeForCapsuleWidth(int widest) const;
    void placeContent();
    void placeContentIfReplaced();
    // At `geometry` at once, shown, without a transition.
    void showInPlace(const QRect& geometry);
    void stopTransition();
    void animateTo(const QRect& geometry, qreal opacity, bool hidesAtEnd);
    void maskLayer() const;
    const QImage& keptShadow(double devicePixelRatio);

    bool isDark_ = false;
    bool isLeaving_ = false;
    std::unique_ptr<BannerItem> content_;
    bool isContentPlaced_ = false;
    QPointer<QAbstractAnimation> transition_;
    QRect transitionEnd_;
    // The shadow's dozen translucent rings, painted once per size, scheme and pixel ratio: a fading banner
    // is painted again for every step of its fade.
    QImage shadow_;
    bool isShadowDark_ = false;
};

// One row: icon, message of at most two lines, an optional borderless action and a close button.
class EditorTransientBanner final : public BannerCapsule {
    Q_OBJECT

  public:
    EditorTransientBanner(std::string systemImageName, QWidget* parent = nullptr);

    // The icon, the message and the action; no title or no callback leaves the action out.
    void showMessage(const std::string& systemImageName, const std::string& message,
                     std::optional<QString> actionTitle, std::function<void()> onAction);

    QLabel& messageLabel() const noexcept { return *message_; }
    QPushButton& actionButton() const noexcept { return *action_; }
    QToolButton& dismissButton() const noexcept { return *dismiss_; }
    const std::string& systemImageName() const noexcept { return systemImageName_; }

  Q_SIGNALS:
    void dismissed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string systemImageName_;
    std::function<void()> onAction_;
    QLabel* icon_;
    QLabel* message_;
    QPushButton* action_;
    QToolButton* dismiss_;
};

// Sizes a banner's button as a small control: as wide as its title with `padding` on each side, 22 high.
void fitSmallButton(QPushButton& button, int padding);

// The window's three transient layers and the messages they show: the players' start errors and the
// export's outcome, whose file the export banner's action reveals.
struct TransientBannerSources {
    QWidget& presentationErrorLayer;
    QWidget& prototypePreviewErrorLayer;
    QWidget& exportResultLayer;
    EditorPlayers& players;
    EditorExportFlow& exportFlow;
    const WindowColorScheme& colorScheme;
    std::shared_ptr<FileRevealer> fileRevealer;
};

// Fills the three transient layers (presentation error, prototype-preview error, export result) with the
// window's messages as they are now; the window calls it after each change of its state or theme.
void refreshTransientBanners(const TransientBannerSources& sources);

// The banner of a transient layer; null while the layer has never been filled.
EditorTransientBanner* transientBanner(const QWidget& layer);

} // namespace zentik
