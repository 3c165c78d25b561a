/*
 * Paints and lays out the pieces of an editor window's chrome. The column and title-band surfaces
 * keep a copy of their theme and repaint when setTheme() brings a new one, handing it on to their
 * hairlines; the header group, icon button and menu button read their colours from the palette at
 * every paint instead. Hairlines and title-band content belong to no layout, so the surface that
 * owns them must place them again from its resizeEvent(). The icon and panel buttons run the
 * action they were given on a click but leave their own selected or collapsed state to the caller.
 */
#include "DesignUI/Controls/ChromePrimitives.hpp"

#include "DesignUI/Controls/EditorTitlebarDragBackground.hpp"
#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zentik {

namespace {

// The opacity a column's colour is laid over the window's colour with where the column stands for a
// translucent material (no blur behind widgets on this desktop).
double materialOverlayOpacity(const DesignEditorTheme& theme) {
    return theme.isDark() ? 0.24 : 0.36;
}

// Without material the colour is returned as it is, its own opacity included, so a clear colour
// stays clear. With material the overlay opacity multiplies the colour's own: 0.5 in a dark theme
// becomes 0.5 × 0.24 = 0.12 before it is laid over the window's colour.
QColor chromeSurfaceColor(const DesignEditorTheme& theme, SRGBColor color, bool usesMaterial) {
    if (!usesMaterial) {
        return toQColor(color);
    }
    color.opacity *= materialOverlayOpacity(theme);
    return composited(color, toQColor(theme.rightColumnSurface()));
}

// Leading is the left edge in a left-to-right layout.
bool standsOnRight(SidebarDividerEdge edge, const QWidget& widget) {
    // The comparison flips the side when the layout is mirrored: trailing is right in a
    // left-to-right widget (true != false) and left in a right-to-left one (true != true), and
    // leading is the reverse.
    return (edge == SidebarDividerEdge::trailing) != widget.isRightToLeft();
}

// A 12 square in a 24 × 24 frame starts at (6, 6); a 14 square in a 30 × 28 frame starts at (8,
// 7). The integer division keeps the square on whole points.
QRect centredSquare(const QRect& frame, int side) {
    return QRect(frame.x() + (frame.width() - side) / 2, frame.y() + (frame.height() - side) / 2, side, side);
}

QColor headerGroupFill(ColorScheme scheme) {
    return toQColor(SRGBColor::white(scheme == ColorScheme::dark ? 0.075 : 0.68));
}

QColor panelToggleFill(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.06) : SRGBColor::black(0.045));
}

// A chrome control takes no keyboard focus, so the canvas keeps the keys after a click in the title band.
void makeChromeControl(QAbstractButton& button, const QString& label, std::function<void()> action) {
    button.setFocusPolicy(Qt::NoFocus);
    button.setToolTip(label);
    button.setAccessibleName(label);
    // Calling an empty std::function throws, so a control without an action gets no connection at
    // all.
    if (action) {
        // The button is also the connection's context, so the connection and the action it holds
        // end with the button.
        QObject::connect(&button, &QAbstractButton::clicked, &button,
                         [action = std::move(action)] { action(); });
    }
}

} // namespace

// The parent must not be null, because place() reads its size at once. A parent still under
// construction has no final size yet, so it has to call place() again when it is resized.
ChromeEdgeHairline::ChromeEdgeHairline(SidebarDividerEdge edge, const DesignEditorTheme& theme,
                                       QWidget* parent)
    : QWidget(parent), edge_(edge), theme_(theme) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void ChromeEdgeHairline::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    update();
}

void ChromeEdgeHairline::place() {
    const QWidget* host = parentWidget();
    // On the right the line takes the last column inside the parent: x is 199 for a parent 200
    // wide.
    const int x = standsOnRight(edge_, *host) ? host->width() - 1 : 0;
    setGeometry(x, 0, 1, host->height());
    // Siblings created or raised since the last call would otherwise cover the line.
    raise();
}

void ChromeEdgeHairline::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Translucent and as tall as the window: Qt blends a fill of more than about 96 rows in its thread pool,
    // so the line is filled in runs of fewer device rows, each blended on this thread. One span a row needs
    // no clipping to bands.
    constexpr double runDeviceRows = 64;
    // At a pixel ratio of 1.5 this is 64 / 1.5, cut to 42 rows, or 63 device rows. The lower limit
    // of 1 keeps the loop below advancing at very large ratios.
    const int runRows = std::max(1, static_cast<int>(runDeviceRows / devicePixelRatioF()));
    const QColor hairline = toQColor(theme_.hairline());
    const QRect dirty = event->rect();
    for (int top = dirty.top(); top <= dirty.bottom(); top += runRows) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With runs of 64,
        // dirty rows 0 to 99 are filled as 64 and then 36. The runs must not overlap, as a
        // translucent colour blended twice would show as a darker or lighter row.
        painter.fillRect(QRect(0, top, width(), std::min(runRows, dirty.bottom() + 1 - top)), hairline);
    }
}

SidebarColumnSurface::SidebarColumnSurface(const DesignEditorTheme& theme, SidebarDividerEdge dividerEdge,
                                           SRGBColor background, bool usesMaterial, QWidget* content,
                                           QWidget* parent)
    : QWidget(parent), theme_(theme), background_(background), usesMaterial_(usesMaterial) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content != nullptr) {
        // Adding the content makes it a child of this column, which then deletes it. Its stretch
        // of 1 against the spacer's 0 gives it the whole height, up to its own maximum.
        layout->addWidget(content, 1);
    }
    // Takes what content of a limited height leaves below it, so such content sits at the top.
    layout->addStretch(0);
    divider_ = new ChromeEdgeHairline(dividerEdge, theme_, this);
}

void SidebarColumnSurface::setTheme(const DesignEditorTheme& theme, SRGBColor background) {
    theme_ = theme;
    background_ = background;
    // The hairline paints from its own copy of the theme, so it would keep the old colour without
    // this call.
    divider_->setTheme(theme);
    update();
}

void SidebarColumnSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), chromeSurfaceColor(theme_, background_, usesMaterial_));
}

void SidebarColumnSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The divider is not in the layout, so nothing else moves it when the column changes size.
    divider_->place();
}

TitlebarSegmentBackground::TitlebarSegmentBackground(const DesignEditorTheme& theme,
                                                     std::optional<SRGBColor> background, bool usesMaterial,
                                                     bool leadingDivider, bool trailingDivider,
                                                     QWidget* content, QWidget* parent)
    : QWidget(parent), theme_(theme), background_(background), usesMaterial_(usesMaterial) {
    setFixedHeight(bandHeight);
    // The content is a child of the drag background, so that presses on its empty parts reach the drag
    // background as their parent.
    dragBackground_ = new EditorTitlebarDragBackground(this);
    if (content != nullptr) {
        content_ = content;
        content_->setParent(dragBackground_);
        content_->setFixedHeight(bandHeight);
        // No layout of this widget manages the content, so the filter is how a change in the
        // content's least width leads to a new placement without a resize.
        content_->installEventFilter(this);
    }
    if (leadingDivider) {
        leadingDivider_ = new ChromeEdgeHairline(SidebarDividerEdge::leading, theme_, this);
    }
    if (trailingDivider) {
        trailingDivider_ = new ChromeEdgeHairline(SidebarDividerEdge::trailing, theme_, this);
    }
}

void TitlebarSegmentBackground::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    // A divider that was not asked for stays null, so both loops over this pair must check each
    // pointer.
    for (ChromeEdgeHairline* divider : {leadingDivider_, trailingDivider_}) {
        if (divider != nullptr) {
            divider->setTheme(theme);
        }
    }
    update();
}

// A background given at construction survives setTheme(). The new theme then changes only what a
// material is laid over and how strongly; without a background, the fallback colour follows the
// theme too.
void TitlebarSegmentBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(
        rect(), chromeSurfaceColor(theme_, background_.value_or(theme_.titlebarSurface()), usesMaterial_));
}

bool TitlebarSegmentBackground::eventFilter(QObject* watched, QEvent* event) {
    // The content's layout asks again after its items or margins changed: its least width may have too.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        placeContent();
    }
    // The base implementation returns false, so the content still receives the request and can lay
    // out its items within the geometry just set.
    return QWidget::eventFilter(watched, event);
}

void TitlebarSegmentBackground::placeContent() {
    if (content_ == nullptr) {
        return;
    }
    // Content that does not fit keeps its least width, from the leading edge, and is cut at the trailing
    // edge instead of having its controls pushed over each other.
    const int contentWidth =
        std::max({width(), content_->minimumSizeHint().width(), content_->minimumWidth()});
    // With a width of 200 and a least width of 260, the content starts at 0 in a left-to-right
    // layout and loses 60 on the right. Mirrored, it starts at 200 - 260 = -60, so the right edges
    // meet and the left is cut.
    const int x = isRightToLeft() ? width() - contentWidth : 0;
    content_->setGeometry(x, (height() - bandHeight) / 2, contentWidth, bandHeight);
}

void TitlebarSegmentBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The drag background covers this widget exactly, which is why placeContent() can use this
    // widget's width and height for a child of the drag background. Its rectangle is also what
    // cuts off content that is too wide.
    dragBackground_->setGeometry(rect());
    placeContent();
    for (ChromeEdgeHairline* divider : {leadingDivider_, trailingDivider_}) {
        if (divider != nullptr) {
            divider->place();
        }
    }
}

// The fixed size policy holds the plate to what its row asks for. Two 24-wide buttons give 3 + 24
// + 2 + 24 + 3 = 53 across and 2 + 24 + 2 = 28 down.
HeaderControlGroup::HeaderControlGroup(QWidget* parent) : QWidget(parent) {
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(3, 2, 3, 2);
    row_->setSpacing(2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The control must already have a parent, since the row is read from it. The height is the size
// hint's, limited by the maximum height, so a control fixed lower than its hint keeps that lower
// height. In a mirrored row 300 wide, x = 10 and width = 24 give a left edge of 300 - 10 - 24 =
// 266.
void placeInTitlebarRow(QWidget& control, int x, int width) {
    const QWidget& row = *control.parentWidget();
    const int height = std::min(control.sizeHint().height(), control.maximumHeight());
    const int left = row.isRightToLeft() ? row.width() - x - width : x;
    control.setGeometry(left, (row.height() - height) / 2, width, height);
}

void HeaderControlGroup::addWidget(QWidget* widget) {
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

void HeaderControlGroup::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    QColor outline = toQColor(theme.hairline());
    // The hairline's opacity is scaled, not replaced, so the outline stays in proportion to the
    // theme: 0.2 becomes 0.13.
    outline.setAlphaF(outline.alphaF() * 0.65f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke's centre runs half a pixel inside, so the whole line stays within the widget.
    painter.setPen(QPen(outline, 1));
    painter.setBrush(headerGroupFill(theme.scheme));
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    drawInRowBands(painter, QRectF(rect()), [&] { painter.drawRoundedRect(plate, 8, 8); });
}

HeaderIconButton::HeaderIconButton(std::string systemName, const QString& label, bool isEnabled,
                                   bool isSelected, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), systemName_(std::move(systemName)), isSelected_(isSelected) {
    setFixedSize(frameSide, frameSide);
    setEnabled(isEnabled);
    makeChromeControl(*this, label, std::move(action));
}

// A click does not call this. Whoever handles the action must set the new state, or the button
// keeps its old look.
void HeaderIconButton::setSelected(bool isSelected) {
    isSelected_ = isSelected;
    update();
}

QSize HeaderIconButton::sizeHint() const {
    return QSize(frameSide, frameSide);
}

void HeaderIconButton::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    // Naming the Active group keeps the accent unchanged in an inactive window or on a disabled
    // button; the disabled look comes from the icon mode passed to paint() below.
    const QColor tint = isSelected_ ? palette().color(QPalette::Active, QPalette::Highlight)
                                    : toQColor(theme.secondaryText());
    const QIcon symbol =
        SymbolIcons::icon(systemName_, tint, isSelected_ ? SymbolVariant::filled : SymbolVariant::plain);
    QPainter painter(this);
    symbol.paint(&painter, centredSquare(rect(), symbolSize), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

HeaderNavigationButtons::HeaderNavigationButtons(ChromeActionHandler onChromeAction, QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(HeaderIconButton::frameSide);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Wraps the handler and one action into a callback for a button. Each callback holds its own
    // copy of the handler, so it outlives this constructor. The wrapper itself is never empty and
    // is therefore connected in every case, which is why the handler is tested at the click.
    const auto report = [onChromeAction](EditorChromeAction action) {
        return [onChromeAction, action] {
            if (onChromeAction) {
                onChromeAction(action);
            }
        };
    };
    row->addWidget(new HeaderIconButton("chevron.left", QStringLiteral("Previous Page"), true, false,
                                        report(EditorChromeAction::previousPage), this));
    row->addWidget(new HeaderIconButton("chevron.right", QStringLiteral("Next Page"), true, false,
                                        report(EditorChromeAction::nextPage), this));
}

QPainterPath panelToggleIconPath(const PanelToggleIcon& icon, const QRectF& rect) {
    const PanelToggleIconGeometry geometry = icon.geometry(Size{rect.width(), rect.height()});
    QPainterPath path;
    path.addRoundedRect(QRectF(geometry.box.x, geometry.box.y, geometry.box.width, geometry.box.height),
                        geometry.cornerRadius, geometry.cornerRadius);
    // moveTo() starts a separate subpath, so the divider is not joined to the box by a stray line.
    path.moveTo(geometry.dividerTop.x, geometry.dividerTop.y);
    path.lineTo(geometry.dividerBottom.x, geometry.dividerBottom.y);
    // The geometry is computed for a size alone, with its origin at zero; the shift brings it to
    // the place of `rect`.
    return path.translated(rect.topLeft());
}

PanelToggleButton::PanelToggleButton(PanelToggleSide panelSide, bool isCollapsed,
                                     const DesignEditorTheme& theme, std::function<void()> action,
                                     QWidget* parent)
    : QAbstractButton(parent), panelSide_(panelSide), isCollapsed_(isCollapsed), theme_(theme) {
    setFixedSize(frameSide, frameSide);
    // The label is empty here because it depends on the side and state, which updateLabel() turns
    // into text next.
    makeChromeControl(*this, QString(), std::move(action));
    updateLabel();
}

void PanelToggleButton::setCollapsed(bool isCollapsed) {
    isCollapsed_ = isCollapsed;
    updateLabel();
    update();
}

void PanelToggleButton::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    update();
}

QSize PanelToggleButton::sizeHint() const {
    return QSize(frameSide, frameSide);
}

// The label names what the next press will do, not the present state, so it must be renewed
// whenever isCollapsed_ changes. A collapsed left panel reads "Show Sidebar".
void PanelToggleButton::updateLabel() {
    QString label;
    if (panelSide_ == PanelToggleSide::left) {
        label = isCollapsed_ ? QStringLiteral("Show Sidebar") : QStringLiteral("Hide Sidebar");
    } else {
        label = isCollapsed_ ? QStringLiteral("Show Inspector") : QStringLiteral("Hide Inspector");
    }
    setToolTip(label);
    setAccessibleName(label);
}

void PanelToggleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isCollapsed_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(panelToggleFill(theme_));
        painter.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    QPen stroke(toQColor(isCollapsed_ ? theme_.secondaryText() : theme_.accent()), 1.45, Qt::SolidLine,
                Qt::FlatCap, Qt::MiterJoin);
    stroke.setMiterLimit(10);
    painter.setPen(stroke);
    // Drops the plate's brush, which would otherwise fill the icon's box while the panel is open.
    painter.setBrush(Qt::NoBrush);
    // (24 - 14) / 2.0 leaves 5 points on each side of the icon.
    const qreal inset = (frameSide - iconSide) / 2.0;
    painter.drawPath(panelToggleIconPath(PanelToggleIcon{panelSide_, isCollapsed_},
                                         QRectF(inset, inset, iconSide, iconSide)));
}

HeaderMenuButton::HeaderMenuButton(std::string systemName, const QString& helpText, QWidget* parent)
    : QToolButton(parent), systemName_(std::move(systemName)) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolTip(helpText);
    setAccessibleName(helpText);
    // QToolButton::setMenu() does not take ownership, so the button is made the menu's parent to
    // have it deleted along. The menu starts empty and is filled through menu().
    auto* menu = new QMenu(this);
    // A menu is a window of its own: it takes the button's palette only when asked to.
    menu->setAttribute(Qt::WA_WindowPropagation);
    setMenu(menu);
}

QSize HeaderMenuButton::sizeHint() const {
    return QSize(30, 28);
}

// Draws the symbol alone and does not call the base class, so neither the tool button's frame nor
// its menu arrow appears.
void HeaderMenuButton::paintEvent(QPaintEvent*) {
    const QIcon symbol =
        SymbolIcons::icon(systemName_, palette().color(QPalette::Active, QPalette::WindowText));
    QPainter painter(this);
    symbol.paint(&painter, centredSquare(rect(), symbolSize), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace zentik
