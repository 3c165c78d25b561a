/*
 * Lays out one layer row and paints it from that layout. layerRowGeometry turns the item
 * rectangle, the entry and the look into frames, working inwards from both sides and giving the
 * name what is left between. paint asks for the row's look, computes the frames and draws into
 * them, while controlAt tests a point against such frames, so clicks match the drawing as long as
 * both start from the same inputs. An empty frame means that the part is neither drawn nor
 * clickable. Drawn symbols are kept between paints until setTheme empties the list.
 */
#include "DesignUI/Panels/LayerRowDelegate.hpp"

#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Panels/LayerRowText.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/ElidedLine.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "Platform/EnumText.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zentik {
namespace {

using M = LayerRowMetrics;

// The opacity replaces whatever alpha the colour brought along; the two are not multiplied.
QColor withOpacity(const SRGBColor& color, double opacity) {
    QColor made = toQColor(color);
    made.setAlphaF(static_cast<float>(opacity));
    return made;
}

// The text is drawn centred, so the extra 8 and 4 leave 4 on the left and right and 2 above and
// below. Measuring must use the font paintBadges draws with, or the text no longer fits its badge.
QSize badgeSize(const QString& text) {
    const QFontMetrics metrics(layerBadgeFont());
    return {metrics.horizontalAdvance(text) + 8, metrics.height() + 4};
}

// The share of its width a layer's name keeps before the badges give way: the whole name when shorter.
constexpr int nameWidthBeforeBadges = 72;
// The trailing controls of a selected layer row: move up, move down, lock and visibility.
constexpr int selectedLayerControlCount = 4;

// The rename field laid over a selected row's name draws its text inside margins of its own.
constexpr int nameFieldMargins = 6;

// The width the whole name would need in the row font, before any eliding.
int nameTextWidth(const LayerTreeItem& item) {
    return QFontMetrics(EditorDesignSystem::Typography::row())
               .horizontalAdvance(QString::fromStdString(item.name)) +
           nameFieldMargins;
}

// The badges a selected layer row shows, the positioning word first to go and then the type, so that a
// narrow row gives its name room before its badges; the controls keep their place and size.
std::vector<QSize> fittingBadgeSizes(const LayerTreeItem& item, int nameLeading, int trailingEdge) {
    std::vector<QSize> sizes;
    for (const QString& text : layerBadgeTexts(item)) {
        sizes.push_back(badgeSize(text));
    }
    // A short name asks only for its own width: one that measures 40 with its margins keeps its
    // badges down to a name frame of 40, not 72.
    const int wantedNameWidth = std::min(nameTextWidth(item), nameWidthBeforeBadges);
    // Repeats the arithmetic by which layerRowGeometry arrives at the name frame, so the two must
    // change together. With the trailing edge at 280 and the name starting at 66, four controls
    // leave 280 - 88 = 192, and without badges the name gets 192 + 6 - 4 - 66 = 128.
    const auto nameWidth = [&] {
        int trailing = trailingEdge - selectedLayerControlCount * (M::controlSize + M::spacing);
        for (const QSize& size : sizes) {
            trailing -= size.width() + M::spacing;
        }
        return trailing + M::spacing - 4 - nameLeading;
    };
    // Continuing that example, badges 30 and 28 wide cost 36 and 34 and leave the name 58. For a
    // long name that is under 72, so the last badge goes, the name has 92 and the first badge
    // stays. With no badge left the loop ends, however narrow the name is.
    while (!sizes.empty() && nameWidth() < wantedNameWidth) {
        sizes.pop_back();
    }
    return sizes;
}

// Places a control of `width` at the trailing edge and moves the edge past it and the spacing.
QRect takeTrailing(int& trailing, int width, int height, int centreY) {
    // `trailing` is exclusive, the first x past the control: from 280 a control of 16 covers 264
    // to 279, and the next one ends before 258.
    const QRect frame(trailing - width, centreY - height / 2, width, height);
    trailing -= width + M::spacing;
    return frame;
}

} // namespace

// The point must be in the coordinates of the item rectangle the geometry was made from. Icon,
// name and badges are no controls and give none. Should frames overlap on a very narrow row, the
// earlier entry of the list wins.
LayerRowControl LayerRowGeometry::controlAt(const QPoint& point) const {
    const std::pair<const QRect*, LayerRowControl> controls[] = {
        {&disclosure, LayerRowControl::disclosure},
        {&moveUp, LayerRowControl::moveUp},
        {&moveDown, LayerRowControl::moveDown},
        {&dragHandle, LayerRowControl::dragHandle},
        {&lock, LayerRowControl::lock},
        {&eye, LayerRowControl::eye},
    };
    for (const auto& [frame, control] : controls) {
        if (!frame->isEmpty() && frame->contains(point)) {
            return control;
        }
    }
    return LayerRowControl::none;
}

// The order carries meaning: fittingBadgeSizes drops from the back, and paintBadges pairs texts
// with frames by index.
std::vector<QString> layerBadgeTexts(const LayerTreeItem& item) {
    return {QString::fromUtf8(toText(item.type)), QString::fromUtf8(positioningBadgeText(item.positioning))};
}

QFont layerBadgeFont() {
    QFont font = EditorDesignSystem::Typography::row();
    font.setPixelSize(9);
    font.setWeight(QFont::DemiBold);
    return font;
}

// `entry.item` must not be null. For an unselected layer row 300 wide at x 0 and depth 0, the
// background spans 12 to 287, the icon starts at 44 and the name at 66; the eye takes 264, the
// lock 242, and the name is 172 wide.
LayerRowGeometry layerRowGeometry(const QRect& itemRect, const LayerRowEntry& entry,
                                  const LayerRowLook& look) {
    LayerRowGeometry geometry;
    // The background is rowHeight tall while sizeHint asks for rowSpacing more, which leaves the
    // gap below the row.
    geometry.background = QRect(itemRect.left() + M::outerPadding, itemRect.top(),
                                std::max(0, itemRect.width() - 2 * M::outerPadding), M::rowHeight);
    const QRect& background = geometry.background;
    const int centreY = background.top() + M::rowHeight / 2;
    int leading = background.left() + entry.depth * M::indentPerLevel + M::leadingPadding;
    geometry.contentLeading = leading;
    if (!look.isPageSummary && !entry.item->children.empty()) {
        geometry.disclosure = QRect(leading, centreY - 9, 14, 18);
    }
    // The disclosure's width is skipped even when there is none, so the icons of rows at one depth
    // line up.
    leading += 14 + M::spacing;
    geometry.icon = QRect(leading, centreY - 8, 16, 16);
    leading += 16 + M::spacing;

    // QRect::right() is the last x inside the rectangle, hence the 1 added to get an exclusive
    // edge.
    int trailing = background.right() + 1 - M::trailingPadding;
    if (look.isSelected && !look.isPageSummary) {
        const std::vector<QSize> sizes = fittingBadgeSizes(*entry.item, leading, trailing);
        geometry.badges.resize(sizes.size());
        // Frames are handed out from the right, so the badges are placed last to first and the
        // type ends up left of the positioning word.
        for (std::size_t index = sizes.size(); index-- > 0;) {
            geometry.badges[index] =
                takeTrailing(trailing, sizes[index].width(), sizes[index].height(), centreY);
        }
    }
    if (!look.isPageSummary) {
        geometry.eye = takeTrailing(trailing, M::controlSize, M::controlSize, centreY);
        geometry.lock = takeTrailing(trailing, M::controlSize, M::controlSize, centreY);
    } else {
        geometry.dragHandle = takeTrailing(trailing, M::controlSize, M::controlSize, centreY);
    }
    // Down is placed before up for the same reason: up then stands to its left. These two and the
    // pair above are the four controls that selectedLayerControlCount reckons with.
    if (look.isSelected && !look.isPageSummary) {
        geometry.moveDown = takeTrailing(trailing, M::controlSize, M::controlSize, centreY);
        geometry.moveUp = takeTrailing(trailing, M::controlSize, M::controlSize, centreY);
    }
    // The spacer keeps at least 4 between the name and the first trailing control.
    const int nameEnd = trailing + M::spacing - 4;
    // `trailing` already lies a spacing past the last control, so nameEnd adds the spacing back
    // before keeping its gap. A row too narrow for everything gets a name of width 0, not a
    // negative one.
    geometry.name = QRect(leading, background.top() + 4, std::max(0, nameEnd - leading), M::rowHeight - 8);
    return geometry;
}

// The words for lock, eye and disclosure say what a press will do, so a locked layer reads "Unlock
// layer". The switch has no default, which lets the compiler point out an enumerator without a
// label.
QString layerRowControlLabel(LayerRowControl control, const LayerRowEntry& entry, bool isPageSummary) {
    switch (control) {
    case LayerRowControl::disclosure:
        return entry.isExpanded ? QStringLiteral("Collapse layer") : QStringLiteral("Expand layer");
    case LayerRowControl::moveUp:
        return isPageSummary ? QStringLiteral("Move page earlier") : QStringLiteral("Move layer up");
    case LayerRowControl::moveDown:
        return isPageSummary ? QStringLiteral("Move page later") : QStringLiteral("Move layer down");
    case LayerRowControl::dragHandle:
        return QStringLiteral("Drag to reorder pages");
    case LayerRowControl::lock:
        return entry.item->isLocked ? QStringLiteral("Unlock layer") : QStringLiteral("Lock layer");
    case LayerRowControl::eye:
        return entry.item->isHidden ? QStringLiteral("Show layer") : QStringLiteral("Hide layer");
    case LayerRowControl::none:
        return {};
    }
    return {};
}

// Unlike the label, the lock and eye symbols show the present state: a locked layer has the closed
// lock. The views refer to string literals and stay valid.
std::string_view layerRowControlSymbol(LayerRowControl control, const LayerRowEntry& entry) {
    switch (control) {
    case LayerRowControl::disclosure:
        return entry.isExpanded ? "chevron.down" : "chevron.right";
    case LayerRowControl::moveUp:
        return "chevron.up";
    case LayerRowControl::moveDown:
        return "chevron.down";
    case LayerRowControl::dragHandle:
        return "line.3.horizontal";
    case LayerRowControl::lock:
        return entry.item->isLocked ? "lock.fill" : "lock.open";
    case LayerRowControl::eye:
        return entry.item->isHidden ? "eye.slash" : "eye";
    case LayerRowControl::none:
        return {};
    }
    return {};
}

// paint calls `lookOfRow` without testing it, so it must not be empty.
LayerRowDelegate::LayerRowDelegate(LookOfRow lookOfRow, QObject* parent)
    : QStyledItemDelegate(parent), lookOfRow_(std::move(lookOfRow)) {}

// The tint is part of a kept symbol's key, so old entries could not appear in a wrong colour;
// dropping them keeps the list short for its linear search. Nothing here asks for a repaint.
void LayerRowDelegate::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    keptSymbols_.clear();
}

QSize LayerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), M::rowHeight + M::rowSpacing};
}

void LayerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The view must hold the LayerRowsModel itself: with a proxy model in between, the cast gives
    // null and the row stays blank.
    const auto* model = qobject_cast<const LayerRowsModel*>(index.model());
    if (model == nullptr || !index.isValid()) {
        return;
    }
    const LayerRowEntry& entry = model->entry(index.row());
    const LayerRowLook look = lookOfRow_(index.row());
    const LayerRowGeometry geometry = layerRowGeometry(option.rect, entry, look);
    // Opacity, font and pen change below; without save and restore they would carry over into
    // whatever the painter draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(look.isDimmed ? M::dimmedOpacity : 1.0);
    paintBackground(*painter, geometry.background, look);

    const QColor secondary = toQColor(semanticColor(SemanticColor::secondary, theme_));
    const QColor accent = toQColor(theme_.accent());
    const QColor controlTint = look.isSelected ? accent : secondary;
    if (!geometry.disclosure.isEmpty()) {
        paintSymbol(*painter, geometry.disclosure, layerRowControlSymbol(LayerRowControl::disclosure, entry),
                    10, secondary);
    }
    paintSymbol(*painter, geometry.icon, layerIconName(entry.item->type), 12, controlTint);
    // While unfocused with a name in it, the rename field paints only its text, so a name drawn
    // here could show through beneath it.
    if (!look.hostsEditor) {
        painter->setFont(EditorDesignSystem::Typography::row());
        painter->setPen(toQColor(theme_.strongForeground()));
        drawElidedLine(*painter, geometry.name, QString::fromStdString(entry.item->name));
    }
    for (const LayerRowControl control :
         {LayerRowControl::moveUp, LayerRowControl::moveDown, LayerRowControl::lock, LayerRowControl::eye}) {
        const QRect frame = control == LayerRowControl::moveUp     ? geometry.moveUp
                            : control == LayerRowControl::moveDown ? geometry.moveDown
                            : control == LayerRowControl::lock     ? geometry.lock
                                                                   : geometry.eye;
        if (!frame.isEmpty()) {
            paintSymbol(*painter, frame, layerRowControlSymbol(control, entry), 11, controlTint);
        }
    }
    if (!geometry.dragHandle.isEmpty()) {
        paintSymbol(*painter, geometry.dragHandle, layerRowControlSymbol(LayerRowControl::dragHandle, entry),
                    11, secondary);
    }
    paintBadges(*painter, geometry, *entry.item);
    painter->restore();
}

void LayerRowDelegate::paintBackground(QPainter& painter, const QRect& background,
                                       const LayerRowLook& look) const {
    // Most rows draw no background: their shape is not worth making.
    if (!look.dropAllowed.has_value() && !look.isSelected) {
        return;
    }
    QPainterPath shape;
    // The inset of half a unit puts the centre line of the 1 wide outline inside the edge, so the
    // stroke does not spill over the background frame.
    shape.addRoundedRect(QRectF(background).adjusted(0.5, 0.5, -0.5, -0.5), M::cornerRadius, M::cornerRadius);
    // Drop feedback comes before selection: a selected row under a drag shows green or red, not
    // its accent fill.
    if (look.dropAllowed.has_value()) {
        const SRGBColor& tone = *look.dropAllowed ? named_colors::green : named_colors::red;
        fillPathInRowBands(painter, shape, withOpacity(tone, 0.1));
        painter.setPen(QPen(withOpacity(tone, *look.dropAllowed ? 0.65 : 0.7), 1));
        drawInRowBands(painter, QRectF(background), [&] { painter.drawPath(shape); });
    } else if (look.isSelected) {
        fillPathInRowBands(painter, shape, withOpacity(theme_.accent(), M::selectedFillOpacity));
    }
}

void LayerRowDelegate::paintSymbol(QPainter& painter, const QRect& frame, std::string_view name, int size,
                                   const QColor& tint) const {
    // The pixmap's size counts device pixels, so it is divided by the ratio before centring. At
    // ratio 2 a pixmap 24 pixels wide covers 12 units and starts 2 into a frame of 16.
    const QPixmap symbol = symbolPixmap(name, size, tint, painter.device()->devicePixelRatioF());
    const QSizeF drawn = QSizeF(symbol.size()) / symbol.devicePixelRatioF();
    const QPointF origin(frame.left() + (frame.width() - drawn.width()) / 2,
                         frame.top() + (frame.height() - drawn.height()) / 2);
    painter.drawPixmap(origin, symbol);
}

// A symbol is used again only when name, size, tint and pixel ratio all match, so a window on a
// screen with another ratio gets sharp symbols of its own. The entry copies the name, since the
// view passed in need not outlive the call.
QPixmap LayerRowDelegate::symbolPixmap(std::string_view name, int size, const QColor& tint,
                                       qreal devicePixelRatio) const {
    const QRgb rgba = tint.rgba();
    for (const KeptSymbol& kept : keptSymbols_) {
        if (kept.name == name && kept.size == size && kept.tint == rgba &&
            kept.devicePixelRatio == devicePixelRatio) {
            return kept.pixmap;
        }
    }
    QPixmap drawn = SymbolIcons::pixmap(name, size, tint, SymbolVariant::plain, devicePixelRatio);
    keptSymbols_.push_back(KeptSymbol{std::string(name), size, rgba, devicePixelRatio, drawn});
    return drawn;
}

void LayerRowDelegate::paintBadges(QPainter& painter, const LayerRowGeometry& geometry,
                                   const LayerTreeItem& item) const {
    if (geometry.badges.empty()) {
        return;
    }
    const std::vector<QString> texts = layerBadgeTexts(item);
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme_);
    painter.setFont(layerBadgeFont());
    // There may be fewer frames than texts, since narrow rows lose badges from the back; the
    // frames left belong to the first texts.
    for (std::size_t index = 0; index < texts.size() && index < geometry.badges.size(); ++index) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(geometry.badges[index]), 4, 4);
        painter.fillPath(shape, withOpacity(secondary, 0.16));
        painter.setPen(toQColor(secondary));
        painter.drawText(geometry.badges[index], Qt::AlignCenter, texts[index]);
    }
}

} // namespace zentik
