/*
 * Builds the root widget of an editor window: a stack of overlapping layers above one session,
 * with helper objects for preferences, start-up, export, players and closing. The constructor
 * creates the session and the helpers, wires them together and puts the shell into the base layer;
 * the first show starts the document sync and the animation ticker and runs the start-up task.
 * Session changes arrive through watches on bridge_, while changes in the helpers go out as
 * windowStateChanged and a new theme as themeChanged. Many public methods only forward to the
 * helper that does the work. The helpers hold on to earlier members, so the members' declaration
 * order matters.
 */
#include "DesignUI/Shell/EditorRootView.hpp"

#include "DesignUI/Controls/FrameTickCadence.hpp"
#include "DesignUI/Shell/ClipboardPaste.hpp"
#include "DesignUI/Shell/EditorCommandMenus.hpp"
#include "DesignUI/Shell/EditorSplitShell.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"
#include "DesignUI/Shell/StatusBanners.hpp"
#include "DesignUI/Shell/WelcomeGalleryLayer.hpp"
#include "DesignUI/Shell/WorkspaceBanners.hpp"

#include <QKeyEvent>
#include <QMetaObject>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

// Turns an empty path into "no examples root", so the session never gets an empty path to work
// with. Any other path is passed on unchanged, without a check that it exists.
std::optional<std::filesystem::path> examplesRoot(const std::filesystem::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

// Paired with EditorRootLayer by index: entry 5 is "welcomeGalleryLayer" and welcomeGallery is
// enumerator 5. A layer added or moved in the enum needs the same change here and in the array
// sizes, or the object names end up on the wrong layers.
constexpr std::array<const char*, 8> layerNames{
    "baseShellLayer",    "workspaceBannersLayer", "presentationErrorLayer", "prototypePreviewErrorLayer",
    "exportResultLayer", "welcomeGalleryLayer",   "prototypePlayerLayer",   "presentationPlayerLayer",
};

// Creates the layers as children of the root view, which therefore deletes them. It runs in the
// constructor's initializer list, before players_ asks for two of the layers. The layers get their
// size later, from resizeEvent or the first show.
std::array<QWidget*, 8> makeLayers(QWidget& rootView) {
    std::array<QWidget*, 8> layers{};
    for (std::size_t index = 0; index < layers.size(); ++index) {
        auto* layer = new QWidget(&rootView);
        layer->setObjectName(QString::fromLatin1(layerNames[index]));
        // Hiding the upper layers explicitly matters: Qt shows a child along with its parent
        // unless the child was hidden on purpose.
        layer->setVisible(index == static_cast<std::size_t>(EditorRootLayer::baseShell));
        layers[index] = layer;
    }
    // Made in stacking order, so each already lies over the ones before; raised again to state the order.
    for (QWidget* layer : layers) {
        layer->raise();
    }
    return layers;
}

// A provider that comes with the services wins; otherwise a plain one is built from the choosers
// and fonts in the same services. The shell and the players receive it by reference, so
// viewProvider_ has to keep it alive for them.
std::shared_ptr<const EditorViewProvider> viewProviderOf(const EditorServices& services) {
    if (services.viewProvider) {
        return services.viewProvider;
    }
    return std::make_shared<PlainEditorViewProvider>(TerminalPTYRegistry::shared(), services.fileChooser,
                                                     services.colorChooser, services.textSpriteFonts);
}

// Text fields ignore Escape so that it can reach their dialog; in the window it still belongs to the field.
bool isTypingIntoText(const QWidget* focused) {
    // Input method support serves as the mark of a widget that takes text. With no focused widget
    // the answer is false, so Escape still switches the tool.
    return focused != nullptr && focused->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

// Members are initialized in the order the class declares them. The services are moved into
// services_ first, so everything after that reads services_ and not the emptied parameter. Helpers
// that take session_, bridge_ or a layer must stay declared after them.
EditorRootView::EditorRootView(EditorBootstrapState bootstrap,
                               std::optional<std::filesystem::path> initialPath, EditorServices services,
                               QWidget* parent)
    : QWidget(parent), services_(std::move(services)),
      session_(std::move(bootstrap), examplesRoot(services_.examplesRootPath), services_.workspaceService,
               services_.recentStore, services_.cliInstaller),
      bridge_(session_), colorScheme_(services_.colorSchemeSource), layers_(makeLayers(*this)),
      viewProvider_(viewProviderOf(services_)), preferenceSync_(services_.defaults, session_, bridge_),
      cliInstallCheck_(session_, [this] { reportWindowStateChanged(); }),
      startupOpener_(
          {session_, bridge_, preferenceSync_, services_.recentStore, *this}, std::move(initialPath),
          [this] { reportWindowStateChanged(); }, services_.programThreads),
      exportFlow_(session_, bridge_, services_.fileChooser, colorScheme_, *this,
                  [this] { reportWindowStateChanged(); }),
      players_(session_, bridge_, colorScheme_, *viewProvider_,
               {layer(EditorRootLayer::presentationPlayer), layer(EditorRootLayer::prototypePlayer)},
               [this] { reportWindowStateChanged(); }),
      actionDispatch_(session_, bridge_, players_, exportFlow_, [this] { pasteFromClipboard(); }),
      documentFileSync_(session_), closingSave_(
                                       session_, services_.fileChooser, *this,
                                       [this] {
                                           // Queued, so the window closes from the event loop and
                                           // not from inside closingSave_'s own call. With this as
                                           // the context, Qt drops the call if the view is
                                           // destroyed first; window() is looked up only when it
                                           // runs, since the view may have moved into a main
                                           // window by then.
                                           QMetaObject::invokeMethod(
                                               this, [this] { window()->close(); }, Qt::QueuedConnection);
                                       },
                                       [this] { reportWindowStateChanged(); }) {
    setAutoFillBackground(true);
    if (services_.documentWriter) {
        // The writer's notice crosses to this window's thread, where the session takes the results.
        session_.useDocumentWriter(services_.documentWriter([this] {
            // The queued call returns to the writer at once; the session applies the results when
            // this thread's event loop reaches it.
            QMetaObject::invokeMethod(
                this, [this] { session_.applyFinishedDocumentWrites(); }, Qt::QueuedConnection);
        }));
    }
    // The layers follow the session's fields themselves; the window's own state and theme they learn here.
    const auto followWindow = [this](auto* receiver, auto refresh) {
        // The receiver is also the connection's context, so the connection ends with it. One
        // refresh serves both signals: it takes no arguments, and Qt leaves out the theme that
        // themeChanged carries.
        connect(this, &EditorRootView::windowStateChanged, receiver, refresh);
        connect(this, &EditorRootView::themeChanged, receiver, refresh);
    };
    // The lambda below keeps its own copy, because this local ends with the constructor while the
    // connection lasts as long as the view.
    const TransientBannerSources transientBanners{layer(EditorRootLayer::presentationError),
                                                  layer(EditorRootLayer::prototypePreviewError),
                                                  layer(EditorRootLayer::exportResult),
                                                  players_,
                                                  exportFlow_,
                                                  colorScheme_,
                                                  services_.fileRevealer};
    followWindow(this, [transientBanners] { refreshTransientBanners(transientBanners); });
    followWindow(new WorkspaceBannerStack(
                     layer(EditorRootLayer::workspaceBanners),
                     {session_, bridge_, colorScheme_, cliInstallCheck_, documentFileSync_, closingSave_}),
                 &WorkspaceBannerStack::refresh);
    // A window opened on a path shows the gallery only when that opening fails, and then asks for it itself.
    if (startupOpener_.initialPath()) {
        session_.hideWelcomeGallery();
    }
    followWindow(
        new WelcomeGalleryLayer(*this, layer(EditorRootLayer::welcomeGallery),
                                {session_, bridge_, colorScheme_, startupOpener_, services_.fileChooser}),
        &WelcomeGalleryLayer::refresh);

    // The order counts here. The scheme takes the session's preference before the shell is built,
    // because the shell is created with theme(). schemeChanged is connected only after the
    // explicit applyTheme, so the initial theme is applied once, and by then the shell already
    // listens to themeChanged.
    colorScheme_.setThemePreference(session_.themePreference());
    buildShell();
    applyTheme();
    connect(&colorScheme_, &WindowColorScheme::schemeChanged, this, &EditorRootView::applyTheme);
    bridge_.watch({EditorSessionField::themePreference}, this, &EditorRootView::followThemePreference);
    bridge_.watch({EditorSessionField::title}, this, &EditorRootView::showTitleInWindow);
    showTitleInWindow();
    bridge_.watch({EditorSessionField::presentationRuntime}, this,
                  [this] { players_.followPresentationRuntime(); });
    bridge_.watch({EditorSessionField::prototypePreviewRuntime}, this,
                  [this] { players_.followPrototypePreviewRuntime(); });
}

// Members are destroyed before QWidget deletes the child widgets, so a shell left to Qt would
// outlive session_. Deleting it here also takes it out of the base layer's children, so it isn't
// deleted twice.
EditorRootView::~EditorRootView() {
    // The canvas writes a text edit still running as it goes, through the session: the shell goes while the
    // session lives.
    delete shell_;
}

// Chrome actions go through performChromeAction; the other callbacks call the session directly. A
// theme picked in the title bar returns by a longer way: the session stores the preference, the
// bridge calls followThemePreference, colorScheme_ reports a changed scheme, and applyTheme emits
// themeChanged, which reaches the shell's setTheme.
void EditorRootView::buildShell() {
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
    // A layout has margins by default, which would leave a strip of the base layer visible around
    // the shell.
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(shell_);
    connect(this, &EditorRootView::themeChanged, shell_, &EditorSplitShell::setTheme);
}

// The layers overlap, so no layout can place them; each gets the full rectangle by hand. In a view
// of 1200 by 800 every layer sits at 0, 0 with that same size.
void EditorRootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* layer : layers_) {
        layer->setGeometry(rect());
    }
}

// Qt sends a show event each time the view is shown again, so the flag limits start-up to the
// first. It is set before the call, so a show event arriving during start-up can't begin it a
// second time.
void EditorRootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!wasShown_) {
        wasShown_ = true;
        startOnFirstShow();
    }
}

// While the view has no parent, window() is the view itself and there is nothing to pass on. Once
// it sits inside another window, that window needs the palette and the title that the constructor
// could only give to the view.
bool EditorRootView::event(QEvent* event) {
    // Made before the program puts it into its main window: the window's own chrome takes the scheme then.
    if (event->type() == QEvent::ParentChange && window() != this) {
        applyEditorTheme(*window(), theme());
        showTitleInWindow();
    }
    return QWidget::event(event);
}

// Runs inside the first show event. The layers are sized and the preference watch and document
// sync are in place before the start-up task opens anything. The ticker is made here too, so it
// sends no tick before the window is first shown.
void EditorRootView::startOnFirstShow() {
    for (QWidget* layer : layers_) {
        layer->setGeometry(rect());
    }
    preferenceSync_.watchPreferenceChanges(*this);
    documentFileSync_.start();
    animationPreviewTicker_ = std::make_unique<FrameTicker>();
    connect(animationPreviewTicker_.get(), &FrameTicker::ticked, this,
            &EditorRootView::advanceAnimationPreviewTick);
    // Before the window's first paint is queued, so that what the opening posts (layouts, updates of shown
    // panels) is handled before that paint: the window paints once, with the opened document. Git's work
    // waits for that paint.
    runStartupTask();
}

// Sets the title on whichever top-level widget holds the view now, so it has to run again after a
// change of parent as well as after a change of title.
void EditorRootView::showTitleInWindow() {
    window()->setWindowTitle(editorWindowTitle(session_.title()));
}

void EditorRootView::followThemePreference() {
    colorScheme_.setThemePreference(session_.themePreference());
}

// themeChanged goes out last, so its receivers find the palettes already updated. The window is
// themed separately only when it isn't the view itself, which would otherwise be done twice.
void EditorRootView::applyTheme() {
    // The view's own palette first: once set, it hides whatever its window later gets.
    applyEditorTheme(*this, theme());
    if (window() != this) {
        applyEditorTheme(*window(), theme());
    }
    Q_EMIT themeChanged(theme());
}

// Handed as a callback to the install check, the opener, the export flow, the players and the
// closing save, whose state lies outside the session's watched fields.
void EditorRootView::reportWindowStateChanged() {
    Q_EMIT windowStateChanged();
}

void EditorRootView::setWelcomeMessage(std::optional<std::string> message) {
    startupOpener_.setWelcomeMessage(std::move(message));
}

void EditorRootView::setPresentationErrorMessage(std::optional<std::string> message) {
    players_.setPresentationErrorMessage(std::move(message));
}

void EditorRootView::setPrototypePreviewErrorMessage(std::optional<std::string> message) {
    players_.setPrototypePreviewErrorMessage(std::move(message));
}

void EditorRootView::setExportMessage(std::optional<EditorExportMessage> message) {
    exportFlow_.setMessage(std::move(message));
}

void EditorRootView::applyPersistedPreferencesIfNeeded() {
    preferenceSync_.applyPersistedPreferencesIfNeeded();
}

// Stored preferences are applied before anything is opened, and the tool's status is read before
// the install check. The flush comes last so that it also carries what the opening changed; false
// keeps the install check to its once-per-window rule.
void EditorRootView::runStartupTask() {
    preferenceSync_.applyPersistedPreferencesIfNeeded();
    session_.refreshCLIStatus();
    cliInstallCheck_.ensureCLIInstalled(false);
    startupOpener_.openInitialURLIfNeeded();
    // The bridge's end-of-turn timer would fire after the window's first paint: the panels show the opened
    // document in that paint, not the bootstrap's, and no second pass repaints them.
    bridge_.reportCollectedNow();
}

void EditorRootView::ensureCLIInstalled(bool force) {
    cliInstallCheck_.ensureCLIInstalled(force);
}

void EditorRootView::openInitialURLIfNeeded() {
    startupOpener_.openInitialURLIfNeeded();
}

void EditorRootView::openStartupURLOrShowWelcome(const std::filesystem::path& path) {
    startupOpener_.openStartupURLOrShowWelcome(path);
}

bool EditorRootView::openStartupURLIfAvailable(const std::filesystem::path& path) {
    return startupOpener_.openStartupURLIfAvailable(path);
}

void EditorRootView::openStartupURL(const std::filesystem::path& path) {
    startupOpener_.openStartupURL(path);
}

void EditorRootView::completeGitTracking() {
    startupOpener_.completeGitTracking();
}

void EditorRootView::presentExportSheet(ZentikExportFormat format) {
    exportFlow_.presentSheet(format);
}

void EditorRootView::exportCurrentDesign(const EditorExportDraft& draft) {
    exportFlow_.exportCurrentDesign(draft);
}

void EditorRootView::performChromeAction(EditorChromeAction action) {
    actionDispatch_.performChromeAction(action);
}

void EditorRootView::performEditorAction(EditorActionID action) {
    actionDispatch_.performEditorAction(action);
}

void EditorRootView::startPresentation() {
    players_.startPresentation();
}

void EditorRootView::startPrototypePreview() {
    players_.startPrototypePreview();
}

EditorCommandActions EditorRootView::editorCommandActions() {
    return actionDispatch_.editorCommandActions();
}

EditorCommandMenus& EditorRootView::attachCommandMenus(QMenuBar& menuBar) {
    return actionDispatch_.attachCommandMenus(menuBar);
}

// Also given to actionDispatch_ as a callback, so a paste started there takes this same path. The
// terminal target is only lent for the call; services_ keeps it.
void EditorRootView::pasteFromClipboard() {
    pasteClipboard(session_, services_.terminalPasteTarget.get());
}

bool EditorRootView::keepUnsavedEditsBeforeClosing() {
    return documentFileSync_.keepUnsavedEditsBeforeClosing();
}

void EditorRootView::pollExternalDocumentChange() {
    documentFileSync_.pollExternalDocumentChange();
}

// Advances by a fixed step, not by the time that really passed: 60 ticks make one second of
// animation, and late ticks slow the preview down instead of making it jump.
void EditorRootView::advanceAnimationPreviewTick() {
    session_.advanceAnimationPreview(frameTickSeconds);
}

// Only a plain Escape counts; Shift+Escape, for example, goes on to QWidget. Accepting the event
// keeps it from travelling on to the parent widgets.
void EditorRootView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !isTypingIntoText(focusWidget())) {
        session_.switchTool(EditorTool::select);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentik
