/*
 * Plays a presentation as a black widget with the slide's stage at the back and a badge, an exit
 * button and a controls bar above it. The view does not step through the slides itself: buttons,
 * keys and ticks go out through the callbacks, and the resulting state comes in through
 * setRuntime. From there showRuntime refreshes the chrome and placeSlide fits and hands over the
 * slide. Key actions and window work are queued for a later turn of the event loop, and full
 * screen entered here is left again by the destructor.
 */
#include "DesignUI/Canvas/PresentationView.hpp"

#include "DesignUI/Canvas/PlayerButton.hpp"
#include "DesignUI/Canvas/PlayerFit.hpp"
#include "DesignUI/Canvas/PlayerMaterial.hpp"
#include "DesignUI/Canvas/PresentationSlideStage.hpp"
#include "DesignUI/Controls/FrameTicker.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace zentik {

namespace {

enum class PresentationKeyAction { previous, next, restart, exit };

// The one binding of each key; modifiers do not matter.
std::optional<PresentationKeyAction> keyAction(int key) {
    // Both event and keyPressEvent ask this function, so the keys claimed from shortcuts are
    // exactly the keys that act.
    switch (key) {
    case Qt::Key_Left:
        return PresentationKeyAction::previous;
    case Qt::Key_Right:
    case Qt::Key_Space:
    case Qt::Key_Return:
        return PresentationKeyAction::next;
    case Qt::Key_Home:
        return PresentationKeyAction::restart;
    case Qt::Key_Escape:
        return PresentationKeyAction::exit;
    default:
        return std::nullopt;
    }
}

// "3.1 / 8" on a slide with reveals, else "3 / 8"; whole numbers without grouping.
QString counterText(const PresentationRuntime& runtime) {
    const PresentationSlide& slide = runtime.currentSlide();
    // Room for the longest case: three 64-bit numbers of up to 20 characters, four characters
    // between them and the terminator make 65.
    char text[96];
    if (!runtime.revealAnimations().empty()) {
        // The slide's index counts from 0 and is shown from 1, while the reveal step is shown as
        // it is.
        std::snprintf(text, sizeof text, "%" PRId64 ".%" PRId64 " / %" PRId64, slide.index + 1,
                      runtime.revealStep, slide.total);
    } else {
        std::snprintf(text, sizeof text, "%" PRId64 " / %" PRId64, slide.index + 1, slide.total);
    }
    return QString::fromLatin1(text);
}

QString slideAccessibleName(const PresentationSlide& slide) {
    // The page name is filled in last, so a "%1" within it is not taken for a placeholder.
    return QStringLiteral("Slide %1 of %2: %3")
        .arg(slide.index + 1)
        .arg(slide.total)
        .arg(QString::fromStdString(slide.pageName));
}

QColor whiteAt(double opacity) {
    QColor color(Qt::white);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// The players' chrome lies on black, whatever the window's scheme.
PlayerButtonLook borderedLook() {
    return {whiteAt(0.16), Qt::white};
}
PlayerButtonLook prominentLook(const DesignEditorTheme& theme) {
    return {toQColor(theme.accent()), Qt::white};
}
PlayerMaterial* ultraThinCapsule(QWidget* parent) {
    return new PlayerMaterial(whiteAt(0.12), whiteAt(0.16), std::nullopt, parent);
}

QFont captionFont() {
    return EditorDesignSystem::Typography::interfaceFont(11, QFont::DemiBold);
}

QLabel* captionLabel(const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(captionFont());
    QPalette palette = label->palette();
    // QLabel draws plain text in the WindowText colour, so setting this role is enough to colour
    // it.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

constexpr int chromeInset = 24;

} // namespace

PresentationView::PresentationView(PresentationRuntime runtime, DesignDocument document,
                                   std::optional<std::filesystem::path> workspaceRoot,
                                   PresentationViewCallbacks callbacks, FrameTicker& timer,
                                   const DesignEditorTheme& theme, std::unique_ptr<PresentationWindow> window,
                                   std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent)
    : QWidget(parent), runtime_(std::move(runtime)), callbacks_(std::move(callbacks)), theme_(theme),
      window_(std::move(window)),
      stage_(new PresentationSlideStage(std::move(document), std::move(workspaceRoot), std::move(fetcher),
                                        this)) {
    // The view itself must be able to hold the focus, since its buttons refuse it and the keys are
    // handled here.
    setFocusPolicy(Qt::StrongFocus);
    stage_->setObjectName(QStringLiteral("presentationStage"));

    // Like the buttons of the controls bar, this one calls its callback without testing it, so
    // onExit, onPrevious, onRestart and onNext must be set.
    exitButton_ = new PlayerButton(
        "xmark", QStringLiteral("Exit"), true, prominentLook(theme_), [this] { callbacks_.onExit(); }, this);
    badge_ = makeBadge();
    controlsBar_ = makeControlsBar();
    auto* topRow = new QHBoxLayout;
    topRow->addWidget(badge_, 0, Qt::AlignVCenter);
    topRow->addStretch(1);
    topRow->addWidget(exitButton_, 0, Qt::AlignVCenter);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addStretch(1);
    bottomRow->addWidget(controlsBar_);
    bottomRow->addStretch(1);
    auto* chrome = new QVBoxLayout(this);
    chrome->setContentsMargins(chromeInset, chromeInset, chromeInset, chromeInset);
    chrome->addLayout(topRow);
    chrome->addStretch(1);
    chrome->addLayout(bottomRow);

    // The view is the receiver, so Qt drops the connection when the view is destroyed and the
    // ticker may live on.
    connect(&timer, &FrameTicker::ticked, this, &PresentationView::tick);
    // Comes last because it writes to the labels, buttons and stage created above.
    showRuntime();
}

PresentationView::~PresentationView() {
    // Full screen is left only if this view entered it and the window is still in it, so a window
    // the user has already taken out is not touched.
    if (enteredFullScreen_ && window_ && window_->isFullScreen()) {
        window_->leaveFullScreen();
    }
}

QWidget* PresentationView::makeBadge() {
    PlayerMaterial* badge = ultraThinCapsule(this);
    badge->setObjectName(QStringLiteral("presentationBadge"));
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto* icon = new QLabel(badge);
    const QPixmap symbol = SymbolIcons::pixmap("rectangle.inset.filled.and.person.filled", 14, whiteAt(0.9),
                                               SymbolVariant::plain, devicePixelRatioF());
    icon->setPixmap(symbol);
    badgeTitle_ = captionLabel(whiteAt(0.9), badge);
    badgePageName_ = captionLabel(whiteAt(0.65), badge);
    row->addWidget(icon);
    row->addWidget(badgeTitle_);
    row->addWidget(badgePageName_);
    return badge;
}

QWidget* PresentationView::makeControlsBar() {
    PlayerMaterial* bar = ultraThinCapsule(this);
    bar->setObjectName(QStringLiteral("presentationControls"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    previousButton_ = new PlayerButton(
        "chevron.left", QStringLiteral("Previous"), false, borderedLook(),
        [this] { callbacks_.onPrevious(); }, bar);
    restartButton_ = new PlayerButton(
        "backward.end.fill", QStringLiteral("Restart"), false, borderedLook(),
        [this] { callbacks_.onRestart(); }, bar);
    counter_ = captionLabel(whiteAt(0.82), bar);
    counter_->setObjectName(QStringLiteral("presentationCounter"));
    // Equal-width digits, so the bar keeps its size as the count moves on.
    counter_->setFont(EditorDesignSystem::Typography::monospaced(11, QFont::DemiBold));
    counter_->setMinimumWidth(56);
    counter_->setAlignment(Qt::AlignCenter);
    nextButton_ = new PlayerButton(
        "chevron.right", QStringLiteral("Next"), false, prominentLook(theme_),
        [this] { callbacks_.onNext(); }, bar);
    // The casts give the list one element type, as it mixes buttons with a label. Its order is the
    // order on the bar.
    for (QWidget* item : {static_cast<QWidget*>(previousButton_), static_cast<QWidget*>(restartButton_),
                          static_cast<QWidget*>(counter_), static_cast<QWidget*>(nextButton_)}) {
        row->addWidget(item, 0, Qt::AlignVCenter);
    }
    return bar;
}

void PresentationView::setRuntime(PresentationRuntime runtime, DesignDocument document) {
    runtime_ = std::move(runtime);
    // The stage gets the document before showRuntime hands it commands, so the new commands are
    // never paired with the old document.
    stage_->setDocument(std::move(document));
    showRuntime();
    scheduleWindowFollowUp();
}

void PresentationView::showRuntime() {
    const PresentationSlide& slide = runtime_.currentSlide();
    badgeTitle_->setText(QString::fromStdString(runtime_.title));
    badgePageName_->setText(QString::fromStdString(slide.pageName));
    // Disabling stops only clicks. The keys do not look at the buttons, so the callbacks can still
    // be asked to go back from the first slide or on from the last.
    previousButton_->setEnabled(runtime_.currentIndex > 0);
    restartButton_->setEnabled(slide.index != 0);
    nextButton_->setEnabled(runtime_.canGoNext());
    counter_->setText(counterText(runtime_));
    stage_->setAccessibleName(slideAccessibleName(slide));
    placeSlide();
}

// Runs after each change of the runtime and each resize, since the fit depends on both the page
// and the view's size.
void PresentationView::placeSlide() {
    const PresentationSlide& slide = runtime_.currentSlide();
    // Size hints, not geometries: the chrome's layout may not have run yet for this size.
    const int topRowHeight = std::max(badge_->sizeHint().height(), exitButton_->sizeHint().height());
    // In a view 900 high with a top row of 36 and a bar of 48, the free band runs from 24 + 36 =
    // 60 to 900 - 24 - 48 = 828.
    const FittedSlide fitted =
        presentationSlide(slide.pageSize, {double(width()), double(height())}, chromeInset + topRowHeight,
                          height() - chromeInset - controlsBar_->sizeHint().height());
    // Scale and frame come from the same fit and must be passed on together, or the drawn page
    // would not match its frame. The stage keeps its pixels when commands, page size and scale are
    // unchanged.
    stage_->setSlide(runtime_.currentAnimatedCommands(), slide.pageSize, fitted.scale);
    stage_->placeSlide(QRectF(fitted.frame.x, fitted.frame.y, fitted.frame.width, fitted.frame.height));
    // The stage is larger than the slide by the shadow's reach and can overlap the chrome, so it
    // is kept at the bottom of its siblings.
    stage_->lower();
}

void PresentationView::tick() {
    // A slide at rest sends no ticks on, so the callback runs only while there is an animation to
    // advance.
    if (runtime_.isAnimating() && callbacks_.onTick) {
        callbacks_.onTick(tickSeconds);
    }
}

bool PresentationView::event(QEvent* event) {
    // Qt asks with ShortcutOverride before it triggers a shortcut. Accepting makes it deliver an
    // ordinary key press instead, so a shortcut on Space or Escape cannot take the key from the
    // player. Other keys pass through and keep their shortcuts.
    if (event->type() == QEvent::ShortcutOverride &&
        keyAction(static_cast<QKeyEvent*>(event)->key()).has_value()) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PresentationView::keyPressEvent(QKeyEvent* event) {
    const std::optional<PresentationKeyAction> action = keyAction(event->key());
    if (!action) {
        // The base class leaves an unbound key unaccepted, so it can travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // On a later turn, as a key handler must not change the session under the event it handles.
    QMetaObject::invokeMethod(
        this,
        [this, action = *action] {
            // The view is the context of the queued call, so Qt discards the call if the view is
            // destroyed first. The switch covers each action, so the pointer is set before it is
            // read, and an empty callback is skipped.
            const std::function<void()>* callback = nullptr;
            switch (action) {
            case PresentationKeyAction::previous:
                callback = &callbacks_.onPrevious;
                break;
            case PresentationKeyAction::next:
                callback = &callbacks_.onNext;
                break;
            case PresentationKeyAction::restart:
                callback = &callbacks_.onRestart;
                break;
            case PresentationKeyAction::exit:
                callback = &callbacks_.onExit;
                break;
            }
            if (*callback) {
                (*callback)();
            }
        },
        Qt::QueuedConnection);
}

void PresentationView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The chrome's plates are translucent white and need this black behind them to be readable.
    painter.fillRect(rect(), Qt::black);
}

void PresentationView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSlide();
}

void PresentationView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event arrives before the widget is on screen, so focus and full screen wait for a
    // later turn.
    scheduleWindowFollowUp();
}

void PresentationView::scheduleWindowFollowUp() {
    // Several follow-ups may be queued at once, which does no harm: each takes the focus again,
    // but only the first visible one with a window gets as far as full screen.
    QMetaObject::invokeMethod(this, &PresentationView::followUpWindow, Qt::QueuedConnection);
}

// Full screen is entered at most once, and only over a window that was not in it: a window already in full
// screen stays there afterwards, and one the user took out is left alone.
void PresentationView::followUpWindow() {
    // The view may have been hidden again while the call waited. Returning before
    // checkedFullScreen_ is set leaves the full screen step for the next show.
    if (!isVisible()) {
        return;
    }
    // Taken on each follow-up, so the keys work again after a new runtime has been set.
    setFocus(Qt::OtherFocusReason);
    if (checkedFullScreen_ || !window_) {
        return;
    }
    // Set before the window is touched, so a follow-up that runs during the change stops at the
    // test above.
    checkedFullScreen_ = true;
    if (!window_->isFullScreen()) {
        // The destructor relies on this flag to know that full screen is this view's to undo.
        enteredFullScreen_ = true;
        window_->enterFullScreen();
    }
}

} // namespace zentik
