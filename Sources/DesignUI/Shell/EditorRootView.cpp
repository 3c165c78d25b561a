#include "DesignUI/Shell/EditorRootView.hpp"

#include "DesignUI/Shell/EditorSplitShell.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"
#include "DesignUI/Shell/StatusBanners.hpp"
#include "DesignUI/Shell/WorkspaceBanners.hpp"
#include "DesignUI/Welcome/WelcomeGalleryLayer.hpp"

#include <QMetaObject>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

std::optional<std::filesystem::path> examplesRoot(const std::filesystem::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

constexpr std::array<const char*, 8> layerNames{
    "baseShellLayer",    "workspaceBannersLayer", "presentationErrorLayer", "prototypePreviewErrorLayer",
    "exportResultLayer", "welcomeGalleryLayer",   "prototypePlayerLayer",   "presentationPlayerLayer",
};

} // namespace

EditorRootView::EditorRootView(EditorBootstrapState bootstrap,
                               std::optional<std::filesystem::path> initialPath, EditorServices services,
                               QWidget* parent)
    : QWidget(parent), services_(std::move(services)), preferences_(services_.defaults),
      initialPath_(std::move(initialPath)),
      session_(std::move(bootstrap), examplesRoot(services_.examplesRootPath), services_.workspaceService,
               services_.recentStore, services_.cliInstaller),
      bridge_(session_), colorScheme_(services_.colorSchemeSource),
      seenPreferenceValues_(currentPreferenceValues()) {
    setAutoFillBackground(true);
    if (services_.documentWriter) {
        // The writer's notice crosses to this window's thread, where the session takes the results.
        session_.useDocumentWriter(services_.documentWriter([this] {
            QMetaObject::invokeMethod(
                this, [this] { session_.applyFinishedDocumentWrites(); }, Qt::QueuedConnection);
        }));
    }
    buildLayers();
    installTransientBanners(*this);
    new WorkspaceBannerStack(*this);
    // A window opened on a path shows the gallery only when that opening fails, and then asks for it itself.
    if (initialPath_) {
        session_.hideWelcomeGallery();
    }
    new WelcomeGalleryLayer(*this);

    colorScheme_.setThemePreference(session_.themePreference());
    buildShell();
    applyTheme();
    connect(&colorScheme_, &WindowColorScheme::schemeChanged, this, &EditorRootView::applyTheme);
    bridge_.watch({EditorSessionField::themePreference}, this, &EditorRootView::followThemePreference);
    bridge_.watch({EditorSessionField::title}, this, &EditorRootView::showTitleInWindow);
    showTitleInWindow();
    bridge_.watch({EditorSessionField::presentationRuntime}, this,
                  &EditorRootView::followPresentationRuntime);
    bridge_.watch({EditorSessionField::prototypePreviewRuntime}, this,
                  &EditorRootView::followPrototypePreviewRuntime);

    externalChangePoll_.setTimerType(Qt::PreciseTimer);
    externalChangePoll_.setInterval(std::chrono::seconds(2));
    connect(&externalChangePoll_, &QTimer::timeout, this, &EditorRootView::pollExternalDocumentChange);
}

EditorRootView::~EditorRootView() {
    // The canvas writes a text edit still running as it goes, through the session: the shell goes while the
    // session lives.
    delete shell_;
}

void EditorRootView::buildLayers() {
    for (std::size_t index = 0; index < layers_.size(); ++index) {
        auto* layer = new QWidget(this);
        layer->setObjectName(QString::fromLatin1(layerNames[index]));
        layer->setVisible(index == static_cast<std::size_t>(EditorRootLayer::baseShell));
        layers_[index] = layer;
    }
    // Made in stacking order, so each already lies over the ones before; raised again to state the order.
    for (QWidget* layer : layers_) {
        layer->raise();
    }
}

void EditorRootView::buildShell() {
    viewProvider_ = services_.viewProvider;
    if (!viewProvider_) {
        viewProvider_ = std::make_shared<PlainEditorViewProvider>(
            TerminalPTYRegistry::shared(), services_.fileChooser, services_.colorChooser);
    }
    CenterTitlebarCallbacks callbacks{
        .onChromeAction = [this](EditorChromeAction action) { performChromeAction(action); },
        .onShowExamples = [this] { session_.showWelcomeGallery(); },
        .onWorkspaceChange = [this](EditorWorkspaceMode mode) { session_.switchWorkspace(mode); },
        .onThemeChange =
            [this](EditorThemePreference preference) { session_.setThemePreference(preference); },
    };
    QWidget& base = layer(EditorRootLayer::baseShell);
    shell_ = new EditorSplitShell(bridge_, theme(), std::move(callbacks), *viewProvider_, &base);
    auto* fill = new QVBoxLayout(&base);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(shell_);
    connect(this, &EditorRootView::themeChanged, shell_, &EditorSplitShell::setTheme);
}

void EditorRootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* layer : layers_) {
        layer->setGeometry(rect());
    }
}

void EditorRootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!wasShown_) {
        wasShown_ = true;
        startOnFirstShow();
    }
}

bool EditorRootView::event(QEvent* event) {
    // Made before the program puts it into its main window: the window's own chrome takes the scheme then.
    if (event->type() == QEvent::ParentChange && window() != this) {
        applyEditorTheme(*window(), theme());
        showTitleInWindow();
    }
    return QWidget::event(event);
}

void EditorRootView::startOnFirstShow() {
    for (QWidget* layer : layers_) {
        layer->setGeometry(rect());
    }
    watchPreferenceChanges();
    externalChangePoll_.start();
    animationPreviewTicker_ = std::make_unique<FrameTicker>();
    connect(animationPreviewTicker_.get(), &FrameTicker::ticked, this,
            &EditorRootView::advanceAnimationPreviewTick);
    // Before the window's first paint is queued, so that what the opening posts (layouts, updates of shown
    // panels) is handled before that paint: the window paints once, with the opened document. Git's work
    // waits for that paint.
    runStartupTask();
}

void EditorRootView::showTitleInWindow() {
    window()->setWindowTitle(editorWindowTitle(session_.title()));
}

void EditorRootView::followThemePreference() {
    colorScheme_.setThemePreference(session_.themePreference());
}

void EditorRootView::applyTheme() {
    // The view's own palette first: once set, it hides whatever its window later gets.
    applyEditorTheme(*this, theme());
    if (window() != this) {
        applyEditorTheme(*window(), theme());
    }
    Q_EMIT themeChanged(theme());
}

void EditorRootView::setWelcomeMessage(std::optional<std::string> message) {
    // Every opening clears the message: an unchanged one is no change, and would have every banner and the
    // gallery rebuild what they show.
    if (message == welcomeMessage_) {
        return;
    }
    welcomeMessage_ = std::move(message);
    Q_EMIT windowStateChanged();
}

void EditorRootView::setPresentationErrorMessage(std::optional<std::string> message) {
    presentationErrorMessage_ = std::move(message);
    Q_EMIT windowStateChanged();
}

void EditorRootView::setPrototypePreviewErrorMessage(std::optional<std::string> message) {
    prototypePreviewErrorMessage_ = std::move(message);
    Q_EMIT windowStateChanged();
}

} // namespace zentik
