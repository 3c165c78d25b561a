#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;

namespace zentik {

class EditorRootView;

// The look every banner shares: a capsule of the window's material with a hairline outline and a shadow it
// paints itself, its content inset 12 (leading), 10 (trailing) and 8 (above and below). The widget is larger
// than the capsule by the shadow's reach; capsuleRect is where the capsule lies.
class BannerCapsule : public QWidget {
    Q_OBJECT

  public:
    // Where the first capsule's top lies below the window's top.
    static constexpr int topInset = 38;
    static constexpr int shadowBlur = 12;
    static constexpr int shadowOffsetY = 4;

    explicit BannerCapsule(QWidget* parent = nullptr);

    void setDark(bool isDark);
    bool isDark() const noexcept { return isDark_; }
    QRect capsuleRect() const;
    // The size the banner needs: at least its minimum, as tall as its wrapped lines ask at that width.
    QSize neededSize() const;
    // The room left around the capsule for the shadow.
    static QMargins shadowMargins();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool isDark_ = false;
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

    // Top-centred in the layer, which takes the pointer only where the capsule is.
    void placeInLayer();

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

// Fills the root view's three transient layers (presentation error, prototype-preview error, export
// result) and keeps them in step with the window's messages.
void installTransientBanners(EditorRootView& rootView);

// The banner of a transient layer; null while the layer has never been filled.
EditorTransientBanner* transientBanner(const QWidget& layer);

} // namespace zentik
