/*
 * Shows a toolbar and the current prototype screen as a centred column over a dimmed backdrop. The
 * view never advances the runtime itself: button presses, hotspot taps and Escape go out through
 * the callbacks, and a new state comes back through setRuntime. Construction, a new runtime and a
 * new theme all pass through showRuntime, which refreshes the toolbar and then the column. A
 * resize goes straight to placeColumn, which hands the stage its screen again and so rebuilds the
 * hotspots.
 */
#include "DesignUI/Canvas/PrototypePreviewView.hpp"

#include "DesignUI/Canvas/CanvasMaterial.hpp"
#include "DesignUI/Canvas/PlayerButton.hpp"
#include "DesignUI/Canvas/PlayerFit.hpp"
#include "DesignUI/Canvas/PlayerMaterial.hpp"
#include "DesignUI/Canvas/PrototypePreviewStage.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

constexpr int toolbarMaximumWidth = 520;
constexpr int toolbarPadding = 10;
constexpr double toolbarRadius = 12;
constexpr int columnSpacing = 14;
constexpr int titleBlockMinimumWidth = 140;

// The black is denser in a dark theme, 0.72 against 0.34.
QColor backdropColor(const DesignEditorTheme& theme) {
    QColor color(Qt::black);
    color.setAlphaF(theme.isDark() ? 0.72f : 0.34f);
    return color;
}

PlayerButtonLook borderedLook(const DesignEditorTheme& theme) {
    QColor fill = toQColor(theme.strongForeground());
    fill.setAlphaF(0.08f);
    return {fill, toQColor(theme.strongForeground())};
}

void setTextColor(QLabel& label, const QColor& color) {
    // Working on a copy of the label's own palette leaves its other colours as they were.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

// "2 / 5" on the second of five screens.
QString positionText(const PrototypeScreen& screen) {
    return QStringLiteral("%1 / %2").arg(screen.index + 1).arg(screen.total);
}

} // namespace

// The stage takes onTap from the member, because the parameter has been moved from by then. This
// relies on callbacks_ being declared before stage_ in the class.
PrototypePreviewView::PrototypePreviewView(PrototypeRuntime runtime, DesignDocument document,
                                           std::optional<std::filesystem::path> workspaceRoot,
                                           PrototypePreviewCallbacks callbacks,
                                           const DesignEditorTheme& theme,
                                           std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent)
    : QWidget(parent), runtime_(std::move(runtime)), callbacks_(std::move(callbacks)), theme_(theme),
      stage_(new PrototypePreviewStage(std::move(document), std::move(workspaceRoot), callbacks_.onTap,
                                       std::move(fetcher), this)) {
    setFocusPolicy(Qt::StrongFocus);
    stage_->setObjectName(QStringLiteral("prototypeStage"));
    // The toolbar must exist first, since showRuntime fills its labels and sets the Back button's
    // state.
    buildToolbar();
    showRuntime();
}

void PrototypePreviewView::buildToolbar() {
    toolbar_ =
        new PlayerMaterial(canvasMaterialColor(theme_), toQColor(theme_.hairline()), toolbarRadius, this);
    toolbar_->setObjectName(QStringLiteral("prototypeToolbar"));
    auto* row = new QHBoxLayout(toolbar_);
    row->setContentsMargins(toolbarPadding, toolbarPadding, toolbarPadding, toolbarPadding);
    row->setSpacing(8);
    backButton_ = new PlayerButton(
        "chevron.left", QStringLiteral("Back"), false, borderedLook(theme_), [this] { callbacks_.onBack(); },
        toolbar_);
    backButton_->setToolTip(QStringLiteral("Back"));
    auto* restartButton = new PlayerButton(
        "backward.end.fill", QStringLiteral("Restart"), false, borderedLook(theme_),
        [this] { callbacks_.onRestart(); }, toolbar_);
    restartButton->setToolTip(QStringLiteral("Restart"));

    auto* titleBlock = new QWidget(toolbar_);
    titleBlock->setMinimumWidth(titleBlockMinimumWidth);
    auto* lines = new QVBoxLayout(titleBlock);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    pageName_ = new QLabel(titleBlock);
    pageName_->setObjectName(QStringLiteral("prototypePageName"));
    // Page names come from the document, so a name such as "<b>Home</b>" must appear as typed and
    // not as markup.
    pageName_->setTextFormat(Qt::PlainText);
    pageName_->setFont(EditorDesignSystem::Typography::interfaceFont(13, QFont::DemiBold));
    setTextColor(*pageName_, toQColor(theme_.strongForeground()));
    position_ = new QLabel(titleBlock);
    position_->setObjectName(QStringLiteral("prototypePosition"));
    position_->setFont(EditorDesignSystem::Typography::monospaced(11, QFont::Medium));
    setTextColor(*position_, toQColor(theme_.secondaryText()));
    lines->addWidget(pageName_);
    lines->addWidget(position_);

    auto* closeButton = new PlayerButton(
        "xmark", QStringLiteral("Close preview"), false, {toQColor(theme_.accent()), Qt::white},
        [this] { callbacks_.onExit(); }, toolbar_);
    closeButton->setToolTip(QStringLiteral("Close preview"));

    row->addWidget(backButton_, 0, Qt::AlignVCenter);
    row->addWidget(restartButton, 0, Qt::AlignVCenter);
    row->addWidget(titleBlock, 0, Qt::AlignVCenter);
    // The fixed 12 keeps the close button apart from the title even when the stretch has no spare
    // width to take.
    row->addSpacing(12);
    row->addStretch(1);
    row->addWidget(closeButton, 0, Qt::AlignVCenter);
}

void PrototypePreviewView::setRuntime(PrototypeRuntime runtime, DesignDocument document) {
    runtime_ = std::move(runtime);
    // The stage gets the document before the screen that belongs to it, and both are in place
    // before the next scheduled repaint.
    stage_->setDocument(std::move(document));
    showRuntime();
}

void PrototypePreviewView::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    toolbar_->setColors(canvasMaterialColor(theme_), toQColor(theme_.hairline()));
    setTextColor(*pageName_, toQColor(theme_.strongForeground()));
    setTextColor(*position_, toQColor(theme_.secondaryText()));
    // The card's colour reaches the stage only by this route, through placeColumn; the update
    // after it repaints the backdrop.
    showRuntime();
    update();
}

void PrototypePreviewView::showRuntime() {
    const PrototypeScreen& screen = runtime_.currentScreen();
    backButton_->setEnabled(runtime_.canGoBack());
    pageName_->setText(QString::fromStdString(screen.pageName));
    position_->setText(positionText(screen));
    placeColumn();
}

// The toolbar above the card, 14 apart, the pair centred in the window.
void PrototypePreviewView::placeColumn() {
    const PrototypeScreen& screen = runtime_.currentScreen();
    const double scale = prototypeFitScale(screen.pageSize, {double(width()), double(height())});
    // A 400 x 800 page at scale 0.5 is drawn 200 x 400, and the padding on both sides makes the
    // card 220 x 420.
    const QSizeF card(screen.pageSize.width * scale + 2 * PrototypePreviewStage::cardPadding,
                      screen.pageSize.height * scale + 2 * PrototypePreviewStage::cardPadding);
    // In a view narrower than 520 the toolbar takes the full width.
    const int toolbarWidth = std::min(toolbarMaximumWidth, width());
    const int toolbarHeight = toolbar_->sizeHint().height();
    const double columnHeight = toolbarHeight + columnSpacing + card.height();
    // With a view 700 high, a toolbar of 56 and a card of 420, the column is 490 high, so the
    // toolbar starts at 105 and the card at 175. A column taller than the view gives a negative
    // top and sticks out equally at both ends.
    const double top = (height() - columnHeight) / 2;
    toolbar_->setGeometry((width() - toolbarWidth) / 2, static_cast<int>(std::lround(top)), toolbarWidth,
                          toolbarHeight);
    // The screen and scale go in before the card is placed, because placing builds the hotspots
    // from them.
    stage_->setScreen(screen, scale, toQColor(theme_.canvasBackground()));
    stage_->placeCard(
        QRectF(QPointF((width() - card.width()) / 2, top + toolbarHeight + columnSpacing), card));
    // The stage's shadow margin of 64 is wider than the gap of 14, so the two widgets overlap.
    // Keeping the stage underneath leaves the toolbar visible and its buttons clickable.
    stage_->lower();
}

void PrototypePreviewView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && callbacks_.onExit) {
        // The event is accepted first, so that neither it nor the view is touched here after the
        // callback, which may close the preview.
        event->accept();
        callbacks_.onExit();
        return;
    }
    // Other keys, and Escape when there is no exit callback, get the default handling, which lets
    // them travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

void PrototypePreviewView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The fill is translucent, so what lies behind the view shows through; the toolbar and stage
    // are children and paint over it.
    painter.fillRect(rect(), backdropColor(theme_));
}

void PrototypePreviewView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both the fit scale and the centring depend on the view's size.
    placeColumn();
}

} // namespace zentik
