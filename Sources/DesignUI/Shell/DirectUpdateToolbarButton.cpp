/*
 * Shows the state of a software update in one tool button, as an icon, a spinner or a percentage.
 * Each broadcast status is parsed into status_, and refresh then derives the whole look from that
 * one field, so it can be run again at any time, as it is after a palette change. Clicks travel
 * the other way, straight to the notifications object as an install request.
 */
#include "DesignUI/Shell/DirectUpdateToolbarButton.hpp"

#include "DesignUI/Services/DirectUpdateNotifications.hpp"
#include "DesignUI/Shell/BusyIndicator.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QHBoxLayout>

#include <cmath>

namespace zentik {

namespace {

constexpr int updateSymbolSize = 16;
constexpr int percentMinimumWidth = 28;

// These states disable the button. Both "available" and "failed" stay out of the list, so a click
// after a failure asks for the install again.
bool isBusy(const QString& state) {
    return state == QStringLiteral("checking") || state == QStringLiteral("downloading") ||
           state == QStringLiteral("installing");
}

} // namespace

DirectUpdateToolbarButton::DirectUpdateToolbarButton(QWidget* parent)
    : DirectUpdateToolbarButton(DirectUpdateNotifications::shared(), parent) {}

// The spinner is a child of the button, so Qt deletes the two together.
DirectUpdateToolbarButton::DirectUpdateToolbarButton(DirectUpdateNotifications& notifications,
                                                     QWidget* parent)
    : QToolButton(parent), progressIndicator_(new BusyIndicator(updateSymbolSize, this)) {
    setAutoRaise(true);
    setIconSize(QSize(updateSymbolSize, updateSymbolSize));
    setFont(EditorDesignSystem::Typography::monospaced(11, QFont::DemiBold));
    // The layout holds nothing but the spinner, which keeps it centred on the button while the
    // icon and text are blank.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progressIndicator_, 0, Qt::AlignCenter);
    connect(&notifications, &DirectUpdateNotifications::statusChanged, this,
            &DirectUpdateToolbarButton::applyStatus);
    // A disabled button emits no clicked signal, so no request goes out through here during a busy
    // state.
    connect(this, &QToolButton::clicked, &notifications, &DirectUpdateNotifications::installRequested);
    // Draws the default status, so the button has a defined look before the first broadcast
    // arrives.
    refresh();
}

void DirectUpdateToolbarButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    // The accent colour of the icon comes from the palette, so the icon has to be made anew.
    if (event->type() == QEvent::PaletteChange) {
        refresh();
    }
}

void DirectUpdateToolbarButton::applyStatus(const QVariantMap& userInfo) {
    status_ = DirectUpdateStatus::fromVariantMap(userInfo);
    refresh();
}

void DirectUpdateToolbarButton::refresh() {
    const QString& state = status_.state;
    // A download without a progress value falls back to the spinner.
    const bool showsPercent = state == QStringLiteral("downloading") && status_.progress.has_value();
    const bool showsIndicator = state == QStringLiteral("checking") ||
                                state == QStringLiteral("installing") ||
                                (state == QStringLiteral("downloading") && !showsPercent);
    progressIndicator_->setVisible(showsIndicator);
    if (showsPercent) {
        setIcon(QIcon());
        // Truncated rather than rounded: 0.996 gives 99.6 and shows "99%", so "100%" does not
        // appear before progress reaches 1.
        setText(QString::number(static_cast<long long>(std::trunc(*status_.progress * 100))) +
                QLatin1Char('%'));
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setMinimumWidth(percentMinimumWidth);
    } else {
        setText(QString());
        // Undoes the percentage's minimum width, which would otherwise stay on the icon-only
        // button.
        setMinimumWidth(0);
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        if (showsIndicator) {
            setIcon(QIcon());
        } else if (state == QStringLiteral("failed")) {
            setIcon(SymbolIcons::icon("exclamationmark.triangle.fill", toQColor(named_colors::orange)));
        } else {
            setIcon(SymbolIcons::icon("arrow.down.circle.fill", toQColor(paletteTheme(palette()).accent())));
        }
    }
    setToolTip(helpText());
    setEnabled(!isBusy(state));
    setVisible(state != QStringLiteral("idle"));
}

QString DirectUpdateToolbarButton::helpText() const {
    const QString& state = status_.state;
    if (state == QStringLiteral("available")) {
        return status_.version ? QStringLiteral("Install update ") + *status_.version
                               : QStringLiteral("Install update");
    }
    if (state == QStringLiteral("downloading")) {
        return QStringLiteral("Downloading update");
    }
    if (state == QStringLiteral("installing")) {
        return QStringLiteral("Installing and relaunching");
    }
    if (state == QStringLiteral("failed")) {
        return status_.message.value_or(QStringLiteral("Update failed"));
    }
    // Also reached for "idle", when the button is hidden and the text goes unseen.
    return QStringLiteral("Checking for updates");
}

} // namespace zentik
