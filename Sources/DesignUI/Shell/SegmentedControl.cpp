/*
 * Lays checkable buttons side by side in an exclusive group and paints the track beneath them. A
 * click goes through the group, which moves the check and reports the button's id; that id is also
 * the segment's index in the vector. A choice set from code checks the button directly, which the
 * group does not report as a click, so callers can mirror outside state without an echo. Colours
 * are read from the palette at each paint, so no theme is stored here.
 */
#include "DesignUI/Shell/SegmentedControl.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

namespace zentik {

namespace {

constexpr int segmentTrackInset = 2;
constexpr qreal segmentTrackRadius = 7;
// The track's radius less its inset, 7 - 2 = 5, so the plate's corners run parallel to the
// track's.
constexpr qreal segmentPlateRadius = 5;

QColor segmentTrackFill(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.07) : SRGBColor::black(0.06));
}

QColor segmentPlateFill(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.16) : SRGBColor::white(1));
}

// One segment: its title on a plate while chosen, in the secondary text colour otherwise.
class SegmentButton final : public QAbstractButton {
  public:
    SegmentButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setAccessibleName(title);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Medium));
        // Ignored keeps a long title from widening its segment; together with the equal stretch in
        // the row this gives equal widths.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override {
        // A title 40 wide asks for 56. Painting elides at the width less 8, so a segment at this
        // width shows its title whole.
        return QSize(fontMetrics().horizontalAdvance(text()) + 16, SegmentedControl::controlHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const DesignEditorTheme theme = paletteTheme(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) {
            painter.setOpacity(SymbolIcons::disabledOpacity);
        }
        if (isChecked()) {
            painter.setPen(QPen(toQColor(theme.hairline()), 1));
            painter.setBrush(segmentPlateFill(theme));
            // Half a unit in on each side keeps the 1-wide outline inside the widget, where it is
            // not clipped.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), segmentPlateRadius,
                                    segmentPlateRadius);
        }
        painter.setPen(toQColor(isChecked() ? theme.strongForeground() : theme.secondaryText()));
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
};

} // namespace

SegmentedControl::SegmentedControl(const QString& label, const QStringList& titles, QWidget* parent)
    : QFrame(parent), group_(new QButtonGroup(this)) {
    setAccessibleName(label);
    setFixedHeight(controlHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(segmentTrackInset, segmentTrackInset, segmentTrackInset, segmentTrackInset);
    row->setSpacing(0);
    group_->setExclusive(true);
    for (const QString& title : titles) {
        auto* segment = new SegmentButton(title, this);
        // The id is the count before the segment is stored, so the first gets 0. Storing first
        // would shift each id by one against the vector.
        group_->addButton(segment, count());
        segments_.push_back(segment);
        row->addWidget(segment, 1);
    }
    // Clicking the segment that is already chosen is reported too.
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedControl::selected);
}

QString SegmentedControl::title(int index) const {
    const QAbstractButton* button = segment(index);
    return button != nullptr ? button->text() : QString();
}

QAbstractButton* SegmentedControl::segment(int index) const {
    // Callers may pass any index, -1 included, and must expect null.
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return segments_[static_cast<std::size_t>(index)];
}

int SegmentedControl::selectedIndex() const {
    return group_->checkedId();
}

void SegmentedControl::setSelectedIndex(int index) {
    QAbstractButton* chosen = segment(index);
    if (chosen != nullptr) {
        // The exclusive group unchecks the previous segment.
        chosen->setChecked(true);
        return;
    }
    // An exclusive group keeps one segment checked; lifting the rule a moment lets it hold none.
    group_->setExclusive(false);
    for (QAbstractButton* button : segments_) {
        button->setChecked(false);
    }
    // Restored only once all are unchecked, since an exclusive group refuses to uncheck its chosen
    // button.
    group_->setExclusive(true);
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(theme.hairline()), 1));
    painter.setBrush(segmentTrackFill(theme));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), segmentTrackRadius,
                            segmentTrackRadius);
}

} // namespace zentik
