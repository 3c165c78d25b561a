/*
 * Runs the welcome window: the left column's actions and the recent list's clicks come in as
 * callbacks, and a chosen path goes out through openEditorWindow_. Recent items, the error message
 * and the tool's status are kept as members, and their setters store a value and then push it to
 * the child widgets. The actions that go through the workspace service stop at a failure, before
 * anything is added to the recent items or opened. Work that reads the store or installs the tool
 * waits until the window has been shown.
 */
#include "DesignUI/Welcome/ZentikWelcomeWindowView.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/RecentProjectList.hpp"
#include "DesignUI/Welcome/RecentSearchField.hpp"
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"
#include "DesignUI/Welcome/WelcomePanels.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentSearch.hpp"
#include "Platform/Error.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

constexpr int rightColumnMinimumWidth = 280;

QWidget* verticalDivider(QWidget* parent) {
    auto* divider = new QWidget(parent);
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    divider->setBackgroundRole(QPalette::Mid);
    return divider;
}

} // namespace

// The theme is applied before any child exists, and applyTheme skips the child updates while
// leftColumn_ is null. Both columns must be built before setCLIState and showFilteredItems run,
// because those write straight into the child widgets. The recent list starts out empty; the
// stored items are loaded on the first show.
ZentikWelcomeWindowView::ZentikWelcomeWindowView(EditorServices& services, OpenEditorWindow openEditorWindow,
                                                 QWidget* parent)
    : QWidget(parent), services_(services), openEditorWindow_(std::move(openEditorWindow)),
      colorScheme_(services.colorSchemeSource), cliStatus_(services.cliInstaller.status()) {
    setFixedSize(windowWidth, windowHeight);
    applyTheme();
    connect(&colorScheme_, &WindowColorScheme::schemeChanged, this, &ZentikWelcomeWindowView::applyTheme);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    leftColumn_ = new WelcomeLeftColumn(
        WelcomeActions{
            .createProject = [this] { openCreateProjectPanel(); },
            .openWorkspace = [this] { openWorkspacePanel(); },
            .openFile = [this] { openZentikFilePanel(); },
        },
        [this] { retryCLISetup(); }, this);
    columns->addWidget(leftColumn_);
    columns->addWidget(verticalDivider(this));
    // The stretch gives this column whatever is left: 760 less 460 for the left column and 1 for
    // the divider is 299, just above its minimum of 280.
    columns->addWidget(buildRightColumn(), 1);

    setCLIState(cliStatus_, false);
    showFilteredItems();
}

ZentikWelcomeWindowView::~ZentikWelcomeWindowView() = default;

QWidget* ZentikWelcomeWindowView::buildRightColumn() {
    auto* column = new QWidget(this);
    column->setMinimumWidth(rightColumnMinimumWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(welcome_look::recentProjectsHeading(column));

    auto* search = new RecentSearchField(column);
    auto* searchPadding = new QHBoxLayout;
    searchPadding->setContentsMargins(16, 0, 16, 0);
    searchPadding->addWidget(search);
    stack->addLayout(searchPadding);
    searchField_ = &search->lineEdit();
    // showFilteredItems uses recentList_, which is created only below. That works because
    // textChanged fires on later edits, not on connecting.
    connect(searchField_, &QLineEdit::textChanged, this, &ZentikWelcomeWindowView::showFilteredItems);

    recentList_ =
        new RecentProjectList([this](const ZentikRecentItem& item) { openRecentItem(item); }, column);
    stack->addWidget(recentList_, 1);
    return column;
}

void ZentikWelcomeWindowView::applyTheme() {
    applyEditorTheme(*this, colorScheme_.theme());
    // The symbols and the red row are drawn in the scheme they were made in.
    if (leftColumn_) {
        // Passes the stored message back through its own setter, so the left column receives it
        // again with the new theme.
        setErrorMessage(errorMessage_);
        showFilteredItems();
    }
    update();
}

void ZentikWelcomeWindowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), welcome_look::ultraThinMaterial(colorScheme_.theme()));
}

// Every show queues the task again, so coming back to the window refreshes the recent items and
// the tool's status.
void ZentikWelcomeWindowView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once the event loop is back, so the window is on screen before an installation blocks it.
    QTimer::singleShot(0, this, &ZentikWelcomeWindowView::runAppearanceTask);
}

// The status has to be read before ensureCLIInstalled, which decides from cliStatus_ alone and
// does not ask the installer again. The installing flag is passed on unchanged.
void ZentikWelcomeWindowView::runAppearanceTask() {
    setRecentItems(services_.recentStore.load());
    setCLIState(services_.cliInstaller.status(), isInstallingCLI_);
    ensureCLIInstalled();
}

// Makes at most one attempt until retryCLISetup clears the flag. The flag is set before the status
// is looked at, so finding the tool already present uses up the attempt as well.
void ZentikWelcomeWindowView::ensureCLIInstalled() {
    if (didEnsureCLI_) {
        return;
    }
    didEnsureCLI_ = true;
    if (cliStatus_.state != ZentikCLIStatus::State::missing) {
        return;
    }
    setCLIState(cliStatus_, true);
    // The installation blocks the event loop: paint the installing state before it starts.
    repaint();
    try {
        const ZentikCLIStatus installed = services_.cliInstaller.installForCurrentUser();
        // A successful installation clears the red message, whichever action had set it.
        setErrorMessage(std::nullopt);
        setCLIState(installed, false);
    } catch (const Error& error) {
        setErrorMessage(error.message());
        // The status is read afresh rather than assumed, since the failed attempt returned none;
        // passing false ends the installing state.
        setCLIState(services_.cliInstaller.status(), false);
    }
}

// Only lifts the one-attempt limit. The tool is still installed only if the last status read was
// missing.
void ZentikWelcomeWindowView::retryCLISetup() {
    didEnsureCLI_ = false;
    ensureCLIInstalled();
}

// Cancelling the dialog changes nothing, not even an error message already on show. The path is
// split into name and parent because the service takes them separately. A failure returns before
// the recent items are touched; success records both the document and its folder, then opens the
// document.
void ZentikWelcomeWindowView::openCreateProjectPanel() {
    const auto chosen = services_.fileChooser->chooseSaveFile(welcome_panels::createProjectRequest(), this);
    if (!chosen) {
        return;
    }
    const welcome_panels::NewProjectLocation location = welcome_panels::newProjectLocation(*chosen);
    std::optional<CreatedZentikWorkspace> created;
    try {
        created = services_.workspaceService.createProject(location.name, location.parent);
    } catch (const Error& error) {
        setErrorMessage(error.message());
        return;
    }
    // The document first, so the folder ends up first in the list.
    addRecentDocument(created->documentURL);
    addRecentWorkspace(created->workspace.rootURL);
    openEditorWindow_(created->documentURL);
}

void ZentikWelcomeWindowView::openWorkspacePanel() {
    const auto chosen = services_.fileChooser->chooseFolder(welcome_panels::openWorkspaceRequest(), this);
    if (!chosen) {
        return;
    }
    // Only for its checks and agent files; the editor window opens it again and starts Git tracking once it
    // has painted the document.
    try {
        services_.workspaceService.openWorkspaceFolder(*chosen);
    } catch (const Error& error) {
        setErrorMessage(error.message());
        return;
    }
    addRecentWorkspace(*chosen);
    openEditorWindow_(*chosen);
}

void ZentikWelcomeWindowView::openZentikFilePanel() {
    const auto chosen = services_.fileChooser->chooseOpenFile(welcome_panels::openFileRequest(), this);
    if (!chosen) {
        return;
    }
    // Not read here: the editor window reads it and reports what is wrong with it.
    addRecentDocument(*chosen);
    openEditorWindow_(*chosen);
}

// Adding the item to the store again records this use of it; the list is then redrawn from what
// the store returns.
void ZentikWelcomeWindowView::openRecentItem(const ZentikRecentItem& item) {
    setRecentItems(services_.recentStore.add(item));
    setErrorMessage(std::nullopt);
    openEditorWindow_(item.url);
}

void ZentikWelcomeWindowView::addRecentDocument(const std::filesystem::path& path) {
    setRecentItems(services_.recentStore.add(ZentikRecentItem::document(path)));
    setErrorMessage(std::nullopt);
}

void ZentikWelcomeWindowView::addRecentWorkspace(const std::filesystem::path& path) {
    setRecentItems(services_.recentStore.add(ZentikRecentItem::workspace(path)));
    setErrorMessage(std::nullopt);
}

// Keeps the full list and leaves the narrowing to showFilteredItems, so clearing the search brings
// every item back without reading the store.
void ZentikWelcomeWindowView::setRecentItems(std::vector<ZentikRecentItem> items) {
    recentItems_ = std::move(items);
    showFilteredItems();
}

// The message is taken by value, so applyTheme can pass errorMessage_ itself: a copy is made first
// and then moved back into the member. An empty optional removes the message.
void ZentikWelcomeWindowView::setErrorMessage(std::optional<std::string> message) {
    errorMessage_ = std::move(message);
    leftColumn_->setErrorMessage(errorMessage_, colorScheme_.theme());
}

// The notice depends on both values: missing and not installing shows it idle, installing shows it
// busy whatever the state says, and any other state without an installation hides it.
void ZentikWelcomeWindowView::setCLIState(ZentikCLIStatus status, bool isInstalling) {
    cliStatus_ = std::move(status);
    isInstallingCLI_ = isInstalling;
    leftColumn_->setCLINotice(cliStatus_.state == ZentikCLIStatus::State::missing || isInstallingCLI_,
                              isInstallingCLI_);
}

// Runs after each change of the items, the search text or the theme. The placeholder's reason
// comes from the unfiltered list: three stored items and a search that matches none give noMatch,
// while an empty store gives emptyStore even when text has been typed.
void ZentikWelcomeWindowView::showFilteredItems() {
    const std::vector<ZentikRecentItem> filtered =
        ZentikRecentSearch::filter(recentItems_, searchField_->text().toStdString());
    recentList_->showItems(filtered, recentItems_.empty() ? RecentItemsPlaceholder::Reason::emptyStore
                                                          : RecentItemsPlaceholder::Reason::noMatch);
}

std::unique_ptr<QWidget> makeWelcomeWindow(EditorServices& services,
                                           ZentikWelcomeWindowView::OpenEditorWindow openEditorWindow) {
    auto window = std::make_unique<ZentikWelcomeWindowView>(services, std::move(openEditorWindow));
    window->setWindowTitle(QStringLiteral("Zentik"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The constructor has already fixed the size, so rect() is final before the first show. On
        // an available area of 1920 by 1080 at the origin, the centres (959, 539) and (379, 228)
        // put the window at (580, 311). Without a primary screen the position is left alone.
        window->move(available.center() - window->rect().center());
    }
    return window;
}

} // namespace zentik
