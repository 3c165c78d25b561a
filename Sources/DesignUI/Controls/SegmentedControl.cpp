/*
 * Lays exclusive buttons in a row on a painted track and divides the width among them. Changes to
 * symbols pass through setShowsSymbols, which updates each segment and then calls shareWidth, as a
 * resize does. shareWidth measures the segments with full and with least padding and writes the
 * result as layout stretches. Clicks travel from the button group, whose ids are the segment
 * indices, to the selected signal. Segments and track take their colours from the palette at each
 * paint.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"

#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/ElidedLine.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <optional>
#include <utility>

namespace zentik {

namespace {

constexpr int segmentTrackInset = 2;
constexpr qreal segmentTrackRadius = 7;
// The track's radius less its inset, 7 - 2 = 5, so plate and track corners run parallel.
constexpr qreal segmentPlateRadius = 5;
// Counts both sides together, so a centred title has 8 on each; segmentTitleMargin counts the same
// way.
constexpr int segmentTitlePadding = 16;
constexpr int segmentTitleMargin = SegmentedControl::titleMargin;
constexpr int segmentSymbolSize = 13;
constexpr int segmentSymbolPadding = 14;
constexpr int segmentSymbolGap = 5;

QColor segmentTrackFill(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.07) : SRGBColor::black(0.06));
}

QColor segmentPlateFill(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.16) : SRGBColor::white(1));
}

// One segment: its title (or symbol) on a plate while chosen, in the secondary text colour otherwise.
class SegmentButton final : public QAbstractButton {
  public:
    SegmentButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        setAccessibleName(title);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Medium));
        // Ignored makes the layout disregard the size hint, so the stretches set by shareWidth
        // alone decide the widths and a long title cannot force the picker wider.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }

    // The symbol shown in place of the title, or before it when `besideTitle`; empty shows the title.
    void setSymbol(std::string name, bool besideTitle) {
        symbol_ = std::move(name);
        // Stays false without a symbol, so paintEvent reserves no symbol room and centres the
        // title alone.
        besideTitle_ = besideTitle && !symbol_.empty();
        setToolTip(symbol_.empty() || besideTitle_ ? QString() : text());
        update();
    }

    // With `titlePadding` beside a title shown; a symbol alone keeps its padding.
    int widthShowing(bool withSymbol, bool besideTitle, int titlePadding = segmentTitlePadding) const {
        // A title 40 wide needs 40 + 16 = 56 alone and 56 + 13 + 5 = 74 beside a symbol; a symbol
        // alone needs 13 + 14 = 27 whatever the title.
        const int titleWidth = measuredTitleWidth() + titlePadding;
        if (!withSymbol) {
            return titleWidth;
        }
        return besideTitle ? titleWidth + segmentSymbolSize + segmentSymbolGap
                           : segmentSymbolSize + segmentSymbolPadding;
    }

    QSize sizeHint() const override {
        return QSize(widthShowing(!symbol_.empty(), besideTitle_), SegmentedControl::controlHeight);
    }

  protected:
    void changeEvent(QEvent* event) override {
        QAbstractButton::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            title_.reset();
        }
    }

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
            // Half a unit in from each side, so the outline, 1 wide, stays inside the widget
            // instead of being clipped at its edge.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), segmentPlateRadius,
                                    segmentPlateRadius);
        }
        const QColor ink = toQColor(isChecked() ? theme.strongForeground() : theme.secondaryText());
        if (!symbol_.empty() && !besideTitle_) {
            const QRect square(rect().center().x() - segmentSymbolSize / 2,
                               rect().center().y() - segmentSymbolSize / 2, segmentSymbolSize,
                               segmentSymbolSize);
            SymbolIcons::icon(symbol_, ink).paint(&painter, square);
            return;
        }
        painter.setPen(ink);
        const int symbolRoom = besideTitle_ ? segmentSymbolSize + segmentSymbolGap : 0;
        const int room = width() - segmentTitleMargin - symbolRoom;
        if (symbolRoom == 0) {
            shapedTitle().draw(painter, rect(), Qt::AlignCenter | Qt::TextSingleLine, room);
            return;
        }
        // Symbol and title centred together as one group.
        const int titleWidth =
            shapedTitle().width() <= room
                ? measuredTitleWidth()
                : fontMetrics().horizontalAdvance(fontMetrics().elidedText(text(), Qt::ElideRight, room));
        // Uses the cut title's real width, not the room, so the group stays centred. At width 80
        // with a title of 40, the group is 18 + 40 = 58, the symbol starts at 11 and the title at
        // 29.
        const int groupWidth = symbolRoom + titleWidth;
        const int left = (width() - groupWidth) / 2;
        SymbolIcons::icon(symbol_, ink)
            .paint(&painter, QRect(left, rect().center().y() - segmentSymbolSize / 2, segmentSymbolSize,
                                   segmentSymbolSize));
        shapedTitle().draw(painter, QRect(left + symbolRoom, 0, width() - left - symbolRoom, height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, room);
    }

  private:
    // The picker asks for the widths at every resize and symbol change, and each paint draws the title: it is
    // shaped once per text and font.
    const ShapedLine& shapedTitle() const {
        // Comparing text and font here catches a changed title without any event; the reference
        // returned holds until the next reshaping.
        if (!title_ || title_->text() != text() || title_->font() != font()) {
            title_.emplace(text(), font());
        }
        return *title_;
    }

    int measuredTitleWidth() const { return qRound(shapedTitle().width()); }

    std::string symbol_;
    bool besideTitle_ = false;
    mutable std::optional<ShapedLine> title_;
};

} // namespace

SegmentedControl::SegmentedControl(const QString& label, const QStringList& titles, QWidget* parent)
    : QFrame(parent), row_(new QHBoxLayout(this)), group_(new QButtonGroup(this)) {
    setAccessibleName(label);
    setFixedHeight(controlHeight);
    row_->setContentsMargins(segmentTrackInset, segmentTrackInset, segmentTrackInset, segmentTrackInset);
    row_->setSpacing(0);
    group_->setExclusive(true);
    for (const QString& title : titles) {
        auto* segment = new SegmentButton(title, this);
        // count() is read before the push_back below, so ids run 0, 1, 2 and match the positions
        // in segments_.
        group_->addButton(segment, count());
        segments_.push_back(segment);
        row_->addWidget(segment, 1);
    }
    // idClicked follows clicks and not setChecked, which keeps setSelectedIndex silent. Clicking
    // the segment already chosen reports it again.
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedControl::selected);
}

QString SegmentedControl::title(int index) const {
    const QAbstractButton* button = segment(index);
    return button != nullptr ? button->text() : QString();
}

QAbstractButton* SegmentedControl::segment(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return segments_[static_cast<std::size_t>(index)];
}

void SegmentedControl::setSymbolNames(std::vector<std::string> names) {
    symbolNames_ = std::move(names);
    // Applies the present setting again, so new names reach the segments and a count that no
    // longer matches turns symbols off.
    setShowsSymbols(showsSymbols_);
}

void SegmentedControl::setShowsSymbols(bool showsSymbols) {
    // Keeps the outcome, not the request: with three segments and two names this becomes false,
    // and a third name supplied later does not turn it on. Names must be set before symbols are
    // asked for.
    showsSymbols_ = showsSymbols && symbolNames_.size() == segments_.size();
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        // The cast holds because the constructor puts nothing but SegmentButton objects into
        // segments_.
        static_cast<SegmentButton*>(segments_[index])
            ->setSymbol(showsSymbols_ ? symbolNames_[index] : std::string(), symbolsBesideTitles_);
    }
    shareWidth();
}

void SegmentedControl::setSymbolsBesideTitles(bool besideTitles) {
    symbolsBesideTitles_ = besideTitles;
    setShowsSymbols(showsSymbols_);
}

int SegmentedControl::fittingWidth(bool withSymbols) const {
    // Measures the state asked about, not the one shown, so a caller can test a width before
    // switching. Without a name for each segment the titles are measured.
    const bool symbols = withSymbols && symbolNames_.size() == segments_.size();
    // The segments share the width equally, so each gets the widest one's share.
    int widest = 0;
    for (const QAbstractButton* segment : segments_) {
        widest = std::max(
            widest, static_cast<const SegmentButton*>(segment)->widthShowing(symbols, symbolsBesideTitles_));
    }
    // Three segments whose widest needs 60 give 3 * 60 + 4 = 184, even if the other two are
    // narrower.
    return count() * widest + 2 * segmentTrackInset;
}

int SegmentedControl::selectedIndex() const {
    return group_->checkedId();
}

void SegmentedControl::setSelectedIndex(int index) {
    QAbstractButton* chosen = segment(index);
    if (chosen != nullptr) {
        // The exclusive group unchecks the previous segment itself.
        chosen->setChecked(true);
        return;
    }
    // An exclusive group keeps one segment checked; lifting the rule a moment lets it hold none.
    group_->setExclusive(false);
    for (QAbstractButton* button : segments_) {
        button->setChecked(false);
    }
    group_->setExclusive(true);
}

void SegmentedControl::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    shareWidth();
}

void SegmentedControl::shareWidth() {
    // Titles of 30 and 80 in a width of 160: equal shares would need 2 * 96 + 4 = 196, so they do
    // not fit. The least widths are 36 and 86, the spare is 156 - 122 = 34, and each segment adds
    // 17, giving stretches of 53 and 103 that fill the 156 inside the insets.
    const bool equalSharesFit = width() >= fittingWidth(showsSymbols_);
    // Short of room, the paddings shrink before any title is cut: each segment keeps its title with the
    // least margin, and what is left is shared equally.
    std::vector<int> leastWidths;
    int spare = width() - 2 * segmentTrackInset;
    for (const QAbstractButton* segment : segments_) {
        leastWidths.push_back(static_cast<const SegmentButton*>(segment)->widthShowing(
            showsSymbols_, symbolsBesideTitles_, segmentTitleMargin));
        spare -= leastWidths.back();
    }
    // A negative spare counts as 0, so the stretches are then the least widths and the segments
    // shrink in proportion to them. The count check avoids dividing by zero in a picker without
    // titles.
    const int spareShare = count() > 0 ? std::max(spare, 0) / count() : 0;
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        row_->setStretch(static_cast<int>(index), equalSharesFit ? 1 : leastWidths[index] + spareShare);
    }
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    const DesignEditorTheme theme = paletteTheme(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(theme.hairline()), 1));
    painter.setBrush(segmentTrackFill(theme));
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The track's fill is translucent, so it is drawn in bands. At a device scale of 1 its 22 rows
    // exceed one band of 16, so the lambda runs more than once and must draw the same thing each
    // time.
    drawInRowBands(painter, QRectF(rect()),
                   [&] { painter.drawRoundedRect(track, segmentTrackRadius, segmentTrackRadius); });
}

} // namespace zentik
