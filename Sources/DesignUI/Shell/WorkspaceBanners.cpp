/*
 * Shows up to six notices about the open document and workspace as capsules stacked down from the
 * top of a layer. On refresh, each fill function of WorkspaceBannerStack reads the session and its
 * helpers, decides whether its notice applies and, if so, hands a Content to its WorkspaceBanner;
 * layOut then places those that apply and withdraws the others. WorkspaceBanner::fill compares the
 * new content with what it last showed and lays itself out again only when something visible
 * differs, otherwise replacing just the button actions. Banners are made on first use and kept.
 * Button actions run queued, after the click has been handled, because they may lead back into
 * refresh.
 */
#include "DesignUI/Shell/WorkspaceBanners.hpp"

#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/CLIInstallCheck.hpp"
#include "DesignUI/Shell/ClosingSave.hpp"
#include "DesignUI/Shell/DocumentFileSync.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// The gap between the bottom edge of one capsule and the top of the next, measured without their
// shadows.
constexpr int bannerSpacing = 8;

using Typography = EditorDesignSystem::Typography;

// Plain text is forced because these labels take file names and error messages, which QLabel would
// otherwise show as rich text whenever they look like markup. The colour is a palette role rather
// than a fixed colour, so it follows palette changes.
QLabel* makeLine(QWidget* parent, const QFont& font, QPalette::ColorRole role) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(role);
    return label;
}

// A small bordered button; the primary one is filled with the window's tint.
QPushButton* makeButton(const QString& title, bool isPrimary, QWidget* parent) {
    // A title's "&" is shown, not taken as a shortcut mark.
    auto* button = new QPushButton(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setFont(Typography::interfaceFont(11, QFont::Medium));
    button->setAutoDefault(false);
    fitSmallButton(*button, 10);
    // Copies the parent's highlight colours as they are now. A button kept by rewireButtons keeps
    // these colours; only a rebuilt one takes them afresh.
    if (isPrimary) {
        QPalette palette = parent->palette();
        palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
        palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
        button->setPalette(palette);
    }
    return button;
}

std::unique_ptr<BannerItem> widgetItem(QWidget& widget) {
    return std::make_unique<BannerWidgetItem>(widget);
}

std::unique_ptr<BannerItem> plainText(QLabel& label, const QString& text, int lineLimit) {
    return std::make_unique<BannerTextItem>(label, text, BannerTextItem::Format::plain, lineLimit);
}

QString gitTitle(ZentikGitTrackingIssue::Kind kind) {
    // There is no default case, so compilers that check enum switches can point out a new kind.
    // initializationFailed leaves the switch and shares the title after it.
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

// Splitting at backticks leaves code in the parts with odd indexes: "run `a` in `b`" gives "run ",
// "a", " in ", "b", and parts 1 and 3 get the monospaced span. A backtick without a partner turns
// the rest of the text into code. Each part is escaped on its own, so markup in a path shows as
// text. The two-argument arg() fills both places in one pass, so a "%1" inside the text is left
// alone.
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
      title_(makeLine(this, Typography::interfaceFont(12, QFont::DemiBold), QPalette::WindowText)),
      detail_(makeLine(this, Typography::interfaceFont(11, QFont::Medium), QPalette::PlaceholderText)),
      note_(makeLine(this, Typography::interfaceFont(11, QFont::Medium), QPalette::PlaceholderText)),
      error_(makeLine(this, Typography::interfaceFont(11, QFont::Medium), QPalette::WindowText)) {
    // Red is set on the label's own palette, so a later change of the banner's text colour does
    // not replace it.
    QPalette errorPalette = error_->palette();
    errorPalette.setColor(QPalette::WindowText, toQColor(named_colors::red));
    error_->setPalette(errorPalette);
}

// Made at the first request, since a banner may never show progress, and hidden until headerRow
// sets its visibility. Once made it stays, so both row builders have to deal with one left from
// earlier content.
BusyIndicator& WorkspaceBanner::progress() {
    if (progress_ == nullptr) {
        progress_ = new BusyIndicator(16, this);
        progress_->hide();
    }
    return *progress_;
}

QPushButton* WorkspaceBanner::button(const QString& title) const {
    for (QPushButton* button : buttons_) {
        // Undoes the doubling from makeButton, so callers pass the title as it reads: "Discard &
        // Reload" finds the button whose text is "Discard && Reload". Buttons already replaced are
        // no longer in the list.
        if (button->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == title) {
            return button;
        }
    }
    return nullptr;
}

// Decides whether fill may skip the layout, so a visible field added to Content must be compared
// here too, or a change to it would not appear. Button actions are left out because std::function
// objects cannot be compared; rewireButtons brings those up to date. The four-iterator std::equal
// also reports lists of different lengths as unequal.
bool WorkspaceBanner::Appearance::operator==(const Appearance& other) const {
    const auto sameButton = [](const Button& left, const Button& right) {
        return left.title == right.title && left.isPrimary == right.isPrimary;
    };
    const Content& mine = content;
    const Content& theirs = other.content;
    return tint == other.tint && devicePixelRatio == other.devicePixelRatio &&
           mine.systemImageName == theirs.systemImageName && mine.title == theirs.title &&
           mine.detail == theirs.detail && mine.detailLineLimit == theirs.detailLineLimit &&
           mine.detailUnderTitle == theirs.detailUnderTitle && mine.showsProgress == theirs.showsProgress &&
           std::equal(mine.buttons.begin(), mine.buttons.end(), theirs.buttons.begin(), theirs.buttons.end(),
                      sameButton) &&
           mine.note == theirs.note && mine.error == theirs.error &&
           mine.errorLineLimit == theirs.errorLineLimit && mine.errorFolder == theirs.errorFolder;
}

void WorkspaceBanner::rebuildButtons(std::vector<Button> buttons) {
    // Gone from sight at once; deleted once the contents that lay them out have been replaced.
    for (QPushButton* old : buttons_) {
        old->hide();
        old->deleteLater();
    }
    buttons_.clear();
    for (Button& spec : buttons) {
        QPushButton* button = makeButton(spec.title, spec.isPrimary, this);
        // Queued: an action may refresh the banner, which replaces this button.
        connect(button, &QPushButton::clicked, this, std::move(spec.action), Qt::QueuedConnection);
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        buttons_.push_back(button);
    }
}

// The same buttons in the same order; only what they do is replaced.
void WorkspaceBanner::rewireButtons(std::vector<Button> buttons) {
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // Removes the earlier clicked connections to this banner; without this a click would run
        // the old action as well as the new one.
        disconnect(buttons_[index], &QPushButton::clicked, this, nullptr);
        connect(buttons_[index], &QPushButton::clicked, this, std::move(buttons[index].action),
                Qt::QueuedConnection);
    }
}

std::unique_ptr<BannerItem> WorkspaceBanner::headerRow(const Content& content) {
    std::vector<std::unique_ptr<BannerItem>> row;
    row.push_back(widgetItem(*icon_));
    // The title goes in as a bare widget here, so its text and visibility are set by hand.
    // titleOverDetailRow hands the text to a BannerTextItem instead.
    title_->setText(content.title);
    title_->show();
    row.push_back(widgetItem(*title_));
    row.push_back(plainText(*detail_, content.detail, content.detailLineLimit));
    // An existing indicator is handled even when no progress is wanted, so that setVisible(false)
    // hides one left by earlier content. A banner that has never shown progress does not create
    // one.
    if (content.showsProgress || progress_ != nullptr) {
        progress().setVisible(content.showsProgress);
        row.push_back(widgetItem(progress()));
    }
    for (QPushButton* button : buttons_) {
        row.push_back(widgetItem(*button));
    }
    return std::make_unique<BannerRow>(10, std::move(row));
}

// Stacks the title above the detail, beside the icon, where headerRow sets them side by side. This
// form has no place for the progress indicator, so one made earlier is hidden rather than left
// where it last stood.
std::unique_ptr<BannerItem> WorkspaceBanner::titleOverDetailRow(const Content& content) {
    std::vector<std::unique_ptr<BannerItem>> texts;
    texts.push_back(plainText(*title_, content.title, 1));
    texts.push_back(plainText(*detail_, content.detail, content.detailLineLimit));
    std::vector<std::unique_ptr<BannerItem>> row;
    row.push_back(widgetItem(*icon_));
    row.push_back(std::make_unique<BannerColumn>(2, std::move(texts)));
    if (progress_ != nullptr) {
        progress_->hide();
    }
    for (QPushButton* button : buttons_) {
        row.push_back(widgetItem(*button));
    }
    return std::make_unique<BannerRow>(10, std::move(row));
}

void WorkspaceBanner::fill(Content content) {
    // The tint is part of the appearance, so a new palette colour redraws the icon even if the
    // words are the same. The device pixel ratio is there too, because the pixmap is drawn for one
    // ratio and has to be redrawn when the window moves to a screen with another.
    const QColor tint =
        palette().color(content.detailUnderTitle ? QPalette::Highlight : QPalette::WindowText);
    // Laying a banner's texts out again is most of a refresh, and most refreshes change nothing it shows.
    Appearance appearance{content, tint.rgba(), devicePixelRatioF()};
    // Only the stored copy loses its actions, so shown_ does not keep their captures alive. The
    // originals in content are still needed by whichever button step follows.
    for (Button& button : appearance.content.buttons) {
        button.action = nullptr;
    }
    if (shown_ == appearance) {
        rewireButtons(std::move(content.buttons));
        return;
    }
    shown_ = std::move(appearance);
    systemImageName_ = content.systemImageName;
    icon_->setPixmap(SymbolIcons::pixmap(systemImageName_, BannerCapsule::iconSize, tint,
                                         SymbolVariant::plain, devicePixelRatioF()));
    // Comes before the rows are built, because they take their buttons from buttons_. It moves
    // only the button list out of content; the other fields are still read below.
    rebuildButtons(std::move(content.buttons));
    std::vector<std::unique_ptr<BannerItem>> column;
    column.push_back(content.detailUnderTitle ? titleOverDetailRow(content) : headerRow(content));
    // The note and the error take their places even when there is none, as empty text. The note is
    // passed as rich text because it can come from inlineCodeHTML; the error stays plain, so
    // markup in a message is not interpreted.
    column.push_back(std::make_unique<BannerTextItem>(*note_, content.note, BannerTextItem::Format::rich, 0));
    column.push_back(std::make_unique<BannerTextItem>(
        *error_, content.error ? QString::fromStdString(*content.error) : QString(),
        BannerTextItem::Format::plain, content.errorLineLimit, content.errorFolder));
    // Replaces the contents that still refer to the old buttons, before the event loop gets to
    // their deferred deletion.
    setContent(std::make_unique<BannerColumn>(6, std::move(column)));
}

// The stack itself stays hidden and only coordinates: the banners are children of the layer, not
// of this widget. The closing stage, the CLI install check and the theme are read by refresh but
// are not among the watched fields, so changes in them show at the next refresh, whatever causes
// it.
WorkspaceBannerStack::WorkspaceBannerStack(QWidget& layer, Surroundings surroundings)
    : QWidget(&layer), surroundings_(surroundings) {
    hide();
    parentWidget()->installEventFilter(this);
    surroundings_.bridge.watch(
        {EditorSessionField::activeDocumentFileState, EditorSessionField::activeDocumentReloadError,
         EditorSessionField::hasUnpersistedDocumentChanges, EditorSessionField::activeDocumentSaveError,
         EditorSessionField::cliStatus, EditorSessionField::lastDocumentRecovery,
         EditorSessionField::gitTrackingIssue, EditorSessionField::pendingAgentGuidanceUpdate},
        this, &WorkspaceBannerStack::refresh);
}

WorkspaceBanner& WorkspaceBannerStack::banner(Banner which) {
    // A reference to the slot, so the new banner is stored for later calls. The theme is applied
    // here as well because the loop in refresh passes over banners that do not exist yet.
    WorkspaceBanner*& made = banners_[which];
    if (made == nullptr) {
        made = new WorkspaceBanner(parentWidget());
        made->hide();
        made->setDark(surroundings_.colorScheme.theme().isDark());
    }
    return *made;
}

bool WorkspaceBannerStack::eventFilter(QObject* watched, QEvent* event) {
    if (BannerCapsule::changesRoom(*parentWidget(), watched, event)) {
        // Follows a change of room at once, without animation, and reuses the last answers in
        // applies_ instead of asking the session again.
        layOut(false);
    }
    return QWidget::eventFilter(watched, event);
}

void WorkspaceBannerStack::refresh() {
    // Done before the fills, which take their tint from the banner's palette.
    for (WorkspaceBanner* banner : banners_) {
        if (banner != nullptr) {
            banner->setDark(surroundings_.colorScheme.theme().isDark());
        }
    }
    // layOut uses one index for both applies_ and banners_, so this order must match the Banner
    // values. It is also the order from top to bottom. A fill function that returns true has made
    // its banner through banner(), which is why layOut can dereference it.
    applies_ = {fillExternalChange(), fillSaveFailure(), fillCLI(),
                fillRecovery(),       fillGit(),         fillGuidance()};
    layOut(true);
}

bool WorkspaceBannerStack::fillExternalChange() {
    EditorSession& session = surroundings_.session;
    const auto& fileState = session.activeDocumentFileState();
    const auto& reloadError = session.activeDocumentReloadError();
    // A reload error alone keeps the banner up, so the reason stays readable even when no external
    // change is reported.
    if (!(fileState && fileState->hasExternalChanges) && !reloadError) {
        return false;
    }
    const auto reload = [this](bool discarding) { surroundings_.documentFileSync.reload(discarding); };
    WorkspaceBanner::Content content{"arrow.triangle.2.circlepath", QStringLiteral("File changed on disk")};
    content.buttons.push_back({QStringLiteral("Reload"), true, [reload] { reload(false); }});
    // Discarding is a separate, secondary button, offered only while there are unsaved edits to
    // lose. The plain Reload passes false and leaves the handling of such edits to
    // DocumentFileSync.
    if (session.hasUnpersistedDocumentChanges()) {
        content.buttons.push_back({QStringLiteral("Discard & Reload"), false, [reload] { reload(true); }});
    }
    if (reloadError) {
        content.error = "Could not reload: " + *reloadError;
    }
    content.errorLineLimit = 2;
    banner(externalChange).fill(std::move(content));
    return true;
}

// The file the failed save was for, and the save's own text; the edits stay unsaved until a save succeeds.
// While the window closes: that it waits for the save, or why it stays open and what the person can do.
bool WorkspaceBannerStack::fillSaveFailure() {
    EditorSession& session = surroundings_.session;
    const auto& saveError = session.activeDocumentSaveError();
    const std::optional<ZentikWorkspace>& workspace = session.workspace();
    ClosingSave& closing = surroundings_.closingSave;
    const bool isClosing = closing.stage() != ClosingSave::Stage::open;
    // Without an active document there is no file name for the title, so nothing is shown, even
    // while the window is closing.
    if ((!saveError && !isClosing) || !workspace || !workspace->activeDocumentURL) {
        return false;
    }
    WorkspaceBanner::Content content{
        "exclamationmark.triangle.fill",
        QString::fromStdString(workspace->activeDocumentURL->filename().string())};
    content.error = saveError;
    content.errorLineLimit = 3;
    if (closing.stage() == ClosingSave::Stage::saving) {
        content.detail = QStringLiteral("Waiting to save before the window closes…");
        content.showsProgress = true;
    } else if (closing.stage() == ClosingSave::Stage::stuck) {
        content.detail = QStringLiteral("Not saved, and no copy could be kept: the window stays open. Free "
                                        "some space and close again, or keep a copy elsewhere.");
        // The closing failure takes the place of the save error set above and gets one more line.
        // This stage is also the only one with a button.
        content.error = closing.failure();
        content.errorLineLimit = 4;
        content.buttons.push_back(
            {QStringLiteral("Keep a Copy…"), true, [&closing] { closing.keepCopyElsewhere(); }});
    }
    banner(saveFailure).fill(std::move(content));
    return true;
}

bool WorkspaceBannerStack::fillCLI() {
    EditorSession& session = surroundings_.session;
    const bool installing = surroundings_.cliInstallCheck.isInstallingCLI();
    const auto& installError = surroundings_.cliInstallCheck.cliInstallError();
    // Any one reason is enough: an install error keeps the banner up even if the status no longer
    // says missing.
    if (session.cliStatus().state != ZentikCLIStatus::State::missing && !installing && !installError) {
        return false;
    }
    WorkspaceBanner::Content content{"terminal", installing ? QStringLiteral("Installing Zentik CLI")
                                                            : QStringLiteral("Zentik CLI setup")};
    content.detail = installing ? QStringLiteral("Installing local command-line tools for AI patches.")
                                : QStringLiteral("Agents need it to apply patches and create checkpoints.");
    content.showsProgress = installing;
    // Retry is held back during an install, so the banner cannot start a second one. Check stays,
    // as it only refreshes the status.
    if (!installing) {
        content.buttons.push_back({QStringLiteral("Retry"), true,
                                   [this] { surroundings_.cliInstallCheck.ensureCLIInstalled(true); }});
    }
    content.buttons.push_back({QStringLiteral("Check"), false, [&session] { session.refreshCLIStatus(); }});
    content.note = inlineCodeHTML("Zentik installs `zentik` at `" + session.cliStatus().installURL.string() +
                                  "` so project wrappers can find it.");
    if (installError) {
        content.error = "Could not install CLI: " + *installError;
    }
    content.errorLineLimit = 3;
    banner(cli).fill(std::move(content));
    return true;
}

bool WorkspaceBannerStack::fillRecovery() {
    EditorSession& session = surroundings_.session;
    const auto& lastRecovery = session.lastDocumentRecovery();
    if (!lastRecovery) {
        return false;
    }
    // The last two values allow the detail two lines and put it under the title, which also gives
    // the icon the highlight tint. No other banner here uses this form.
    WorkspaceBanner::Content content{"checkmark.shield.fill", QStringLiteral("Recovered from Git checkpoint"),
                                     QString::fromStdString(lastRecovery->message), 2, true};
    content.buttons.push_back(
        {QStringLiteral("Dismiss"), false, [&session] { session.dismissDocumentRecoveryMessage(); }});
    banner(recovery).fill(std::move(content));
    return true;
}

bool WorkspaceBannerStack::fillGit() {
    EditorSession& session = surroundings_.session;
    const auto& issue = session.gitTrackingIssue();
    if (!issue) {
        return false;
    }
    WorkspaceBanner::Content content{"arrow.triangle.branch", gitTitle(issue->kind),
                                     QString::fromStdString(issue->message), 2};
    if (issue->canRepair) {
        content.buttons.push_back({QStringLiteral("Reinitialize Git"), true, [this, &session] {
                                       // The failure is kept on the stack because it is not a
                                       // session field. For the same reason refresh is called by
                                       // hand: the session watch would not notice that this text
                                       // had changed, and a refresh set off during the repair
                                       // would still read the old one.
                                       gitRepairError_ =
                                           failureOf([&session] { session.repairGitTracking(); });
                                       refresh();
                                   }});
    }
    content.buttons.push_back(
        {QStringLiteral("Dismiss"), false, [&session] { session.dismissGitTrackingIssue(); }});
    content.note = QStringLiteral("Zentik uses Git checkpoints for AI patches and recovery. Reinitializing "
                                  "creates a fresh local history for this workspace.");
    if (gitRepairError_) {
        content.error = "Could not repair Git tracking: " + *gitRepairError_;
    }
    content.errorLineLimit = 3;
    banner(git).fill(std::move(content));
    return true;
}

bool WorkspaceBannerStack::fillGuidance() {
    EditorSession& session = surroundings_.session;
    const auto& update = session.pendingAgentGuidanceUpdate();
    if (!update) {
        return false;
    }
    WorkspaceBanner::Content content{"sparkles", QStringLiteral("AI guidance update available"),
                                     QString::fromStdString(update->summary())};
    if (update->refusal) {
        // Updating would be refused every time: the banner says why instead of offering it.
        content.buttons.push_back(
            {QStringLiteral("Dismiss"), false, [&session] { session.dismissPendingAgentGuidanceUpdate(); }});
    } else {
        content.buttons.push_back({QStringLiteral("Update"), true, [this, &session] {
                                       // Stored and followed by a refresh for the same reason as
                                       // the Git repair error.
                                       guidanceUpdateError_ = failureOf(
                                           [&session] { session.applyPendingAgentGuidanceUpdate(); });
                                       refresh();
                                   }});
        content.buttons.push_back(
            {QStringLiteral("Later"), false, [&session] { session.dismissPendingAgentGuidanceUpdate(); }});
        content.note = inlineCodeHTML(
            "Zentik will preserve the previous guidance in `.zentik/guidance-backups` before updating.");
    }
    // A refusal that comes with the update outranks the failure of an earlier attempt. Either one
    // gets the same "Could not update guidance: " prefix.
    const std::optional<std::string>& failure = update->refusal ? update->refusal : guidanceUpdateError_;
    if (failure) {
        content.error = "Could not update guidance: " + *failure;
    }
    content.errorLineLimit = 2;
    if (const std::optional<ZentikWorkspace>& workspace = session.workspace()) {
        content.errorFolder = QString::fromStdString(workspace->rootURL.string());
    }
    banner(guidance).fill(std::move(content));
    return true;
}

void WorkspaceBannerStack::layOut(bool animated) {
    // The stack is made before the window's canvas column, so it starts to follow the column here.
    BannerCapsule::watchRoom(*parentWidget(), *this);
    int capsuleTop = BannerCapsule::topInset;
    for (std::size_t index = 0; index < banners_.size(); ++index) {
        // A banner that does not apply takes no room, so those below it move up. One never made
        // has nothing to withdraw.
        if (!applies_[index]) {
            if (banners_[index] != nullptr) {
                banners_[index]->withdraw();
            }
            continue;
        }
        WorkspaceBanner& shown = *banners_[index];
        const QRect geometry = shown.geometryInLayer(capsuleTop);
        if (animated) {
            shown.present(geometry);
        } else {
            shown.placeAt(geometry);
        }
        // The geometry includes the shadow, so the margins are removed to find the capsule's own
        // edge. QRect::bottom() is the last row inside the rectangle, hence the 1: a capsule with
        // top 20 and height 40 has bottom 59, and the next one starts at 59 + 1 + 8 = 68.
        capsuleTop = geometry.marginsRemoved(BannerCapsule::shadowMargins()).bottom() + 1 + bannerSpacing;
    }
}

} // namespace zentik
