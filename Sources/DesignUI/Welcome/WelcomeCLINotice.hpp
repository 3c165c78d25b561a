#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zentik {

// Says that the command-line tool is missing and offers "Retry CLI setup"; while an installation runs it says
// so over a small busy indicator instead.
class WelcomeCLINotice final : public QWidget {
    Q_OBJECT

  public:
    explicit WelcomeCLINotice(std::function<void()> onRetry, QWidget* parent = nullptr);

    void setInstalling(bool isInstalling);
    bool isInstalling() const noexcept { return isInstalling_; }

    QLabel& messageLabel() const noexcept { return *message_; }
    QPushButton& retryButton() const noexcept { return *retry_; }
    QProgressBar& progressIndicator() const noexcept { return *progress_; }

  private:
    bool isInstalling_ = false;
    std::function<void()> onRetry_;
    QLabel* message_;
    QPushButton* retry_;
    QProgressBar* progress_;
};

} // namespace zentik
