#pragma once

#include <QPointer>
#include <QWidget>

namespace zentik {

// The window a presentation plays in, as far as full screen goes; tests pass a fake.
class PresentationWindow {
  public:
    virtual ~PresentationWindow() = default;

    virtual bool isFullScreen() const = 0;
    virtual void enterFullScreen() = 0;
    // Back to the state before full screen: a maximised window stays maximised.
    virtual void leaveFullScreen() = 0;
};

// The top-level window of a widget, looked up when asked, since the widget may be moved between windows.
class TopLevelPresentationWindow final : public PresentationWindow {
  public:
    explicit TopLevelPresentationWindow(QWidget* inside) : inside_(inside) {}

    // A window that is no longer shown (it is closing) counts as not full screen, so it is left alone.
    bool isFullScreen() const override;
    void enterFullScreen() override;
    void leaveFullScreen() override;

  private:
    QWidget* shownWindow() const;

    QPointer<QWidget> inside_;
};

} // namespace zentik
