/*
 * Shows the pointer's X and Y on a small rounded plate and gives assistive technology the same
 * point in whole numbers. setPoint stores the point, rewrites the two value labels and schedules a
 * repaint; paintEvent draws only the plate, since the labels are child widgets that paint
 * themselves on top. The accessible text is built from the stored point when it is asked for, not
 * from the label text. Labels and plate both take their colours from the stored theme, so it has
 * to be replaced before either is tinted or painted.
 */
#include "DesignUI/Canvas/CanvasCursorCoordinateOverlay.hpp"

#include "DesignUI/Canvas/CanvasMaterial.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zentik {

namespace {

constexpr int readoutHorizontalPadding = 9;
constexpr int readoutVerticalPadding = 6;
constexpr int readoutLabelSpacing = 8;
constexpr int readoutTitleSpacing = 3;
// Short values such as 0.0 and 12.5 share this width, so the plate does not change size between
// them.
constexpr int readoutValueMinimumWidth = 44;
constexpr double readoutCornerRadius = 7;

QString readoutFormatted(const char* format, double value) {
    return QString::asprintf(format, value);
}

// Reads the overlay's value text for assistive technology.
class readoutCoordinateOverlayAccessible final : public QAccessibleWidget {
  public:
    explicit readoutCoordinateOverlayAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            // The cast holds because the factory below creates this interface only for a
            // CanvasCursorCoordinateOverlay.
            return static_cast<const CanvasCursorCoordinateOverlay*>(widget())->accessibleValue();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Qt asks the installed factories in turn, so null for another kind of object lets it go on to the
// next one. Qt takes ownership of the interface returned.
QAccessibleInterface* readoutCoordinateOverlayFactory(const QString& /*className*/, QObject* object) {
    if (auto* overlay = qobject_cast<CanvasCursorCoordinateOverlay*>(object)) {
        return new readoutCoordinateOverlayAccessible(overlay);
    }
    return nullptr;
}

QLabel* readoutLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* text = new QLabel(parent);
    text->setFont(EditorDesignSystem::Typography::monospaced(11, QFont::Medium));
    text->setAlignment(alignment | Qt::AlignVCenter);
    return text;
}

} // namespace

CanvasCursorCoordinateOverlay::CanvasCursorCoordinateOverlay(QWidget* parent)
    : QWidget(parent), xTitle_(readoutLabel(this, Qt::AlignLeft)),
      xValue_(readoutLabel(this, Qt::AlignRight)), yTitle_(readoutLabel(this, Qt::AlignLeft)),
      yValue_(readoutLabel(this, Qt::AlignRight)) {
    // The initialiser of a local static runs once, so the factory is installed with the first
    // overlay and not again for later ones.
    static const bool installed = (QAccessible::installFactory(readoutCoordinateOverlayFactory), true);
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Cursor coordinates"));
    xTitle_->setText(QStringLiteral("X"));
    yTitle_->setText(QStringLiteral("Y"));
    xValue_->setMinimumWidth(readoutValueMinimumWidth);
    yValue_->setMinimumWidth(readoutValueMinimumWidth);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(readoutHorizontalPadding, readoutVerticalPadding, readoutHorizontalPadding,
                            readoutVerticalPadding);
    row->setSpacing(0);
    // The layout holds the widget at its size hint, so the plate widens and narrows with the value
    // text without an explicit resize.
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->addWidget(xTitle_);
    row->addSpacing(readoutTitleSpacing);
    row->addWidget(xValue_);
    row->addSpacing(readoutLabelSpacing);
    row->addWidget(yTitle_);
    row->addSpacing(readoutTitleSpacing);
    row->addWidget(yValue_);
    // Needed here because setPoint tints only when the theme changes, and the call below passes
    // the stored theme itself.
    tintLabels();
    setPoint({}, theme_);
}

void CanvasCursorCoordinateOverlay::setPoint(Point point, const DesignEditorTheme& theme) {
    point_ = point;
    xValue_->setText(readoutFormatted("%.1f", point.x));
    yValue_->setText(readoutFormatted("%.1f", point.y));
    // The labels follow the pointer at every move: they are tinted again only when the theme changes.
    if (theme != theme_) {
        theme_ = theme;
        tintLabels();
    }
    update();
}

void CanvasCursorCoordinateOverlay::tintLabels() {
    // Titles a step quieter than the secondary text, values in the primary colour.
    SRGBColor tertiary = theme_.secondaryText();
    // Scales the theme's own opacity instead of replacing it: 0.5 would become 0.35.
    tertiary.opacity *= 0.7;
    for (QLabel* title : {xTitle_, yTitle_}) {
        setWidgetTextColor(*title, tertiary);
    }
    for (QLabel* value : {xValue_, yValue_}) {
        setWidgetTextColor(*value, theme_.strongForeground());
    }
}

QString CanvasCursorCoordinateOverlay::xText() const {
    return xValue_->text();
}

QString CanvasCursorCoordinateOverlay::yText() const {
    return yValue_->text();
}

QString CanvasCursorCoordinateOverlay::accessibleValue() const {
    return QStringLiteral("X ") + readoutFormatted("%.0f", point_.x) + QStringLiteral(", Y ") +
           readoutFormatted("%.0f", point_.y);
}

void CanvasCursorCoordinateOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen width so the outline stays inside the widget: at a width of 100 the
    // frame runs from 0.5 to 99.5, and its stroke covers 0 to 1 and 99 to 100.
    const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    SRGBColor outline = theme_.strongForeground();
    outline.opacity = 0.08;
    painter.setPen(QPen(toQColor(outline), 1));
    painter.setBrush(canvasMaterialColor(theme_));
    painter.drawRoundedRect(inside, readoutCornerRadius, readoutCornerRadius);
}

} // namespace zentik
