/*
 * Stacks a message, a retry button and a progress bar in one column and switches between two
 * states. The button and the bar are never both meant to be seen: setInstalling shows one, hides
 * the other and changes the text to match. Whether the notice as a whole is visible is left to its
 * owner.
 */
#include "DesignUI/Welcome/WelcomeCLINotice.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

WelcomeCLINotice::WelcomeCLINotice(std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), onRetry_(std::move(onRetry)), message_(new QLabel(this)),
      retry_(new QPushButton(QStringLiteral("Retry CLI setup"), this)), progress_(new QProgressBar(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    message_->setFont(welcome_look::captionFont());
    message_->setAlignment(Qt::AlignHCenter);
    message_->setWordWrap(true);
    message_->setForegroundRole(QPalette::PlaceholderText);
    retry_->setFont(welcome_look::systemFont(11, QFont::Medium));
    retry_->setStyleSheet(prominentButtonStyleSheet(DesignEditorTheme{}));
    retry_->setCursor(Qt::PointingHandCursor);
    // An equal minimum and maximum of zero makes Qt show a busy animation instead of a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(80, 6);
    column->addWidget(message_);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addWidget(progress_, 0, Qt::AlignHCenter);
    connect(retry_, &QPushButton::clicked, this, [this] {
        if (onRetry_) {
            onRetry_();
        }
    });
    // Gives the label its first text and hides the bar; without this call the notice would start
    // blank with both controls showing.
    setInstalling(false);
}

void WelcomeCLINotice::setInstalling(bool isInstalling) {
    isInstalling_ = isInstalling;
    message_->setText(isInstalling
                          ? QStringLiteral("Installing Zentik CLI tools...")
                          : QStringLiteral("Zentik CLI is required for AI patches and checkpoints."));
    retry_->setVisible(!isInstalling);
    progress_->setVisible(isInstalling);
}

} // namespace zentik
