#include "DesignUI/Shell/WorkspaceBanners.hpp"

#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "Platform/Error.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

constexpr int bannerSpacing = 8;

using Typography = EditorDesignSystem::Typography;

QLabel* makeLine(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setMaximumWidth(460);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void setTextColor(QLabel& label, const QColor& color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

// A wrapping line is as wide as its text up to a reading width, so a short text does not wrap.
void setWrappingText(QLabel& label, const QString& text) {
    label.setText(text);
    const int textWidth =
        label.fontMetrics().horizontalAdvance(QTextDocumentFragment::fromHtml(text).toPlainText());
    label.setMinimumWidth(std::min(textWidth + 2, 340));
}

QString gitTitle(ZentikGitTrackingIssue::Kind kind) {
    switch (kind) {
    case ZentikGitTrackingIssue::Kind::gitUnavailable:
        return QStringLiteral("Git unavailable");
    case ZentikGitTrackingIssue::Kind::repositoryMissing:
        return QStringLiteral("Git tracking missing");
    case ZentikGitTrackingIssue::Kind::repositoryBroken:
        return QStringLiteral("Git tracking broken");
    case ZentikGitTrackingIssue::Kind::initializationFailed:
        break;
    }
    return QStringLiteral("Git setup failed");
}

// Runs a banner action; its failure's text, or none on success.
template <class Action> std::optional<std::string> failureOf(Action&& action) {
    try {
        std::forward<Action>(action)();
        return std::nullopt;
    } catch (const Error& error) {
        return std::string(error.what());
    }
}

} // namespace

QString inlineCodeHTML(const std::string& text) {
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('`'));
    QString html;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString escaped = parts[index].toHtmlEscaped();
        html += index % 2 == 1 ? QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
                                     .arg(QString::fromLatin1(EditorDesignSystem::monospacedFamily), escaped)
                               : escaped;
    }
    return html;
}

WorkspaceBanner::WorkspaceBanner(QWidget* parent)
    : BannerCapsule(parent), icon_(new QLabel(this)),
      title_(makeLine(this, Typography::interfaceFont(12, QFont::DemiBold),
                      palette().color(QPalette::WindowText))),
      detail_(makeLine(this, Typography::interfaceFont(11, QFont::Medium),
                       palette().color(QPalette::PlaceholderText))),
      progress_(new QProgressBar(this)), buttonRow_(new QHBoxLayout()),
      note_(makeLine(this, Typography::interfaceFont(11, QFont::Medium),
                     palette().color(QPalette::PlaceholderText))),
      error_(makeLine(this, Typography::interfaceFont(11, QFont::Medium), QColor(Qt::red))) {
    auto* column = new QVBoxLayout(this);
    const QMargins shadow = shadowMargins();
    column->setContentsMargins(shadow.left() + 12, shadow.top() + 8, shadow.right() + 10,
                               shadow.bottom() + 8);
    column->setSpacing(6);
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    header->addWidget(icon_);
    header->addWidget(title_);
    header->addWidget(detail_);
    auto* indicator = static_cast<QProgressBar*>(progress_);
    indicator->setRange(0, 0);
    indicator->setTextVisible(false);
    indicator->setFixedSize(16, 16);
    header->addWidget(progress_);
    buttonRow_->setSpacing(6);
    header->addLayout(buttonRow_);
    column->addLayout(header);
    note_->setTextFormat(Qt::RichText);
    column->addWidget(note_);
    column->addWidget(error_);
}

QPushButton* WorkspaceBanner::button(const QString& title) const {
    for (QPushButton* button : buttons_) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

void WorkspaceBanner::present(const std::string& systemImageName, const QString& title, const QString& detail,
                              std::vector<Button> buttons, const QString& note,
                              const std::optional<std::string>& error, int errorLineLimit,
                              bool showsProgress) {
    systemImageName_ = systemImageName;
    const QColor tint = isDark() ? QColor(Qt::white) : QColor(Qt::black);
    icon_->setPixmap(
        SymbolIcons::pixmap(systemImageName, 12, tint, SymbolVariant::plain, devicePixelRatioF()));
    const QColor secondary = isDark() ? QColor::fromRgbF(1, 1, 1, 0.6f) : QColor::fromRgbF(0, 0, 0, 0.55f);
    setTextColor(*title_, tint);
    setTextColor(*detail_, secondary);
    setTextColor(*note_, secondary);
    title_->setWordWrap(false);
    title_->setText(title);
    setWrappingText(*detail_, detail);
    detail_->setVisible(!detail.isEmpty());
    detail_->setMaximumHeight(2 * detail_->fontMetrics().lineSpacing());
    progress_->setVisible(showsProgress);
    for (QPushButton* old : buttons_) {
        delete old;
    }
    buttons_.clear();
    for (Button& spec : buttons) {
        auto* button = new QPushButton(spec.title, this);
        button->setDefault(spec.isPrimary);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, std::move(spec.action), Qt::QueuedConnection);
        buttonRow_->addWidget(button);
        buttons_.push_back(button);
    }
    setWrappingText(*note_, note);
    note_->setVisible(!note.isEmpty());
    error_->setVisible(error.has_value());
    setWrappingText(*error_, error ? QString::fromStdString(*error).toHtmlEscaped() : QString());
    error_->setMaximumHeight(errorLineLimit * error_->fontMetrics().lineSpacing());
    adjustSize();
}

WorkspaceBannerStack::WorkspaceBannerStack(EditorRootView& rootView)
    : QWidget(&rootView.layer(EditorRootLayer::workspaceBanners)), rootView_(rootView) {
    for (WorkspaceBanner*& banner : banners_) {
        banner = new WorkspaceBanner(parentWidget());
        banner->hide();
    }
    hide();
    parentWidget()->installEventFilter(this);
    rootView.bridge().watch({EditorSessionField::activeDocumentFileState,
                             EditorSessionField::activeDocumentReloadError,
                             EditorSessionField::hasUnpersistedDocumentChanges, EditorSessionField::cliStatus,
                             EditorSessionField::lastDocumentRecovery, EditorSessionField::gitTrackingIssue,
                             EditorSessionField::pendingAgentGuidanceUpdate},
                            this, &WorkspaceBannerStack::refresh);
    connect(&rootView, &EditorRootView::windowStateChanged, this, &WorkspaceBannerStack::refresh);
    connect(&rootView, &EditorRootView::themeChanged, this, &WorkspaceBannerStack::refresh);
}

bool WorkspaceBannerStack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        layOut();
    }
    return QWidget::eventFilter(watched, event);
}

void WorkspaceBannerStack::refresh() {
    for (WorkspaceBanner* banner : banners_) {
        banner->setDark(rootView_.theme().isDark());
    }
    refreshExternalChange();
    refreshCLI();
    refreshRecovery();
    refreshGit();
    refreshGuidance();
    layOut();
}

void WorkspaceBannerStack::refreshExternalChange() {
    EditorSession& session = rootView_.session();
    const auto& fileState = session.activeDocumentFileState();
    const bool shows =
        (fileState && fileState->hasExternalChanges) || session.activeDocumentReloadError().has_value();
    banners_[externalChange]->setVisible(shows);
    if (!shows) {
        return;
    }
    const auto reload = [&session](bool discarding) {
        // The session records a failure in activeDocumentReloadError itself.
        (void)failureOf(
            [&session, discarding] { session.reloadActiveWorkspaceDocumentIfNeeded(discarding); });
    };
    std::vector<WorkspaceBanner::Button> buttons{
        {QStringLiteral("Reload"), true, [reload] { reload(false); }}};
    if (session.hasUnpersistedDocumentChanges()) {
        buttons.push_back({QStringLiteral("Discard & Reload"), false, [reload] { reload(true); }});
    }
    const auto& reloadError = session.activeDocumentReloadError();
    banners_[externalChange]->present(
        "arrow.triangle.2.circlepath", QStringLiteral("File changed on disk"), QString(), std::move(buttons),
        QString(), reloadError ? std::optional("Could not reload: " + *reloadError) : std::nullopt, 2);
}

void WorkspaceBannerStack::refreshCLI() {
    EditorSession& session = rootView_.session();
    const bool installing = rootView_.isInstallingCLI();
    const auto& installError = rootView_.cliInstallError();
    const bool shows =
        session.cliStatus().state == ZentikCLIStatus::State::missing || installing || installError;
    banners_[cli]->setVisible(shows);
    if (!shows) {
        return;
    }
    std::vector<WorkspaceBanner::Button> buttons;
    if (!installing) {
        buttons.push_back({QStringLiteral("Retry"), true, [this] { rootView_.ensureCLIInstalled(true); }});
    }
    buttons.push_back({QStringLiteral("Check"), false, [&session] { session.refreshCLIStatus(); }});
    const std::string note = "Zentik installs `zentik` at `" + session.cliStatus().installURL.string() +
                             "` so project wrappers can find it.";
    banners_[cli]->present(
        "terminal", installing ? QStringLiteral("Installing Zentik CLI") : QStringLiteral("Zentik CLI setup"),
        installing ? QStringLiteral("Installing local command-line tools for AI patches.")
                   : QStringLiteral("Agents need it to apply patches and create checkpoints."),
        std::move(buttons), inlineCodeHTML(note),
        installError ? std::optional("Could not install CLI: " + *installError) : std::nullopt, 3,
        installing);
}

void WorkspaceBannerStack::refreshRecovery() {
    EditorSession& session = rootView_.session();
    const auto& lastRecovery = session.lastDocumentRecovery();
    banners_[recovery]->setVisible(lastRecovery.has_value());
    if (!lastRecovery) {
        return;
    }
    banners_[recovery]->present(
        "checkmark.shield.fill", QStringLiteral("Recovered from Git checkpoint"),
        QString::fromStdString(lastRecovery->message),
        {{QStringLiteral("Dismiss"), false, [&session] { session.dismissDocumentRecoveryMessage(); }}},
        QString(), std::nullopt, 2);
}

void WorkspaceBannerStack::refreshGit() {
    EditorSession& session = rootView_.session();
    const auto& issue = session.gitTrackingIssue();
    banners_[git]->setVisible(issue.has_value());
    if (!issue) {
        return;
    }
    std::vector<WorkspaceBanner::Button> buttons;
    if (issue->canRepair) {
        buttons.push_back({QStringLiteral("Reinitialize Git"), true, [this, &session] {
                               gitRepairError_ = failureOf([&session] { session.repairGitTracking(); });
                               refresh();
                           }});
    }
    buttons.push_back({QStringLiteral("Dismiss"), false, [&session] { session.dismissGitTrackingIssue(); }});
    banners_[git]->present(
        "arrow.triangle.branch", gitTitle(issue->kind), QString::fromStdString(issue->message),
        std::move(buttons),
        QStringLiteral(
            "Zentik uses Git checkpoints for AI patches and recovery. Reinitializing creates a fresh "
            "local history for this workspace."),
        gitRepairError_ ? std::optional("Could not repair Git tracking: " + *gitRepairError_) : std::nullopt,
        3);
}

void WorkspaceBannerStack::refreshGuidance() {
    EditorSession& session = rootView_.session();
    const auto& update = session.pendingAgentGuidanceUpdate();
    banners_[guidance]->setVisible(update.has_value());
    if (!update) {
        return;
    }
    banners_[guidance]->present(
        "sparkles", QStringLiteral("AI guidance update available"), QString::fromStdString(update->summary()),
        {{QStringLiteral("Update"), true,
          [this, &session] {
              guidanceUpdateError_ = failureOf([&session] { session.applyPendingAgentGuidanceUpdate(); });
              refresh();
          }},
         {QStringLiteral("Later"), false, [&session] { session.dismissPendingAgentGuidanceUpdate(); }}},
        inlineCodeHTML(
            "Zentik will preserve the previous guidance in `.zentik/guidance-backups` before updating."),
        guidanceUpdateError_ ? std::optional("Could not update guidance: " + *guidanceUpdateError_)
                             : std::nullopt,
        2);
}

void WorkspaceBannerStack::layOut() {
    QWidget& layer = *parentWidget();
    const QMargins shadow = BannerCapsule::shadowMargins();
    int capsuleTop = BannerCapsule::topInset;
    QRegion mask;
    for (WorkspaceBanner* banner : banners_) {
        if (banner->isHidden()) {
            continue;
        }
        const QSize size = banner->neededSize();
        banner->setGeometry((layer.width() - size.width()) / 2, capsuleTop - shadow.top(), size.width(),
                            size.height());
        const QRect capsule = banner->geometry().marginsRemoved(shadow);
        mask += capsule;
        capsuleTop = capsule.bottom() + 1 + bannerSpacing;
    }
    layer.setMask(mask);
    layer.setVisible(!mask.isEmpty());
}

} // namespace zentik
