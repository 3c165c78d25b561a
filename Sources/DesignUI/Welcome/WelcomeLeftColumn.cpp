/*
 * Lays out a column of fixed width with an app mark, a title, action buttons, an optional error,
 * an optional notice and a footer, and squeezes it when the height runs short. Each change of
 * content and each resize ends in fitToHeight, which starts again from the full measures and takes
 * away only what is missing. The spacer items are owned by the layout, while the column keeps
 * pointers to them so that their sizes can be changed later. Hidden blocks stay in the layout but
 * count neither as height nor as spacing.
 */
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DesignUI/Welcome/WelcomeActionButton.hpp"
#include "DesignUI/Welcome/WelcomeCLINotice.hpp"
#include "DesignUI/Welcome/WelcomeErrorMessage.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zentik {

namespace {

constexpr int columnPadding = 30;
constexpr int columnSpacing = 18;
constexpr int actionRowSpacing = 10;
constexpr int actionTopPadding = 26;
constexpr int actionMaximumWidth = 348;
constexpr int markSize = 112;
constexpr int markMinimumSize = 40;
constexpr int topSpacerHeight = 12;
// The least values fitToHeight may shrink to, along with markMinimumSize; the top spacer may go
// down to zero.
constexpr int actionMinimumTopPadding = 8;
constexpr int columnMinimumPadding = 10;
constexpr int columnMinimumSpacing = 8;
constexpr int markSymbolSize = 76;
constexpr qreal markCornerRadius = 28;

// The palette symbol on the regular material, 112 square; smaller only when the column is short of room.
class WelcomeAppMark final : public QWidget {
  public:
    explicit WelcomeAppMark(QWidget* parent) : QWidget(parent) { setFixedSize(markSize, markSize); }

  protected:
    void paintEvent(QPaintEvent*) override {
        const DesignEditorTheme theme = paletteTheme(palette());
        const int side = std::min({width(), height(), markSize});
        // Radius and symbol shrink with the tile: a side of 56 gives a scale of 0.5, a radius of
        // 14 and a symbol of 38.
        const qreal scale = static_cast<qreal>(side) / markSize;
        const QRectF tile((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(tile, markCornerRadius * scale, markCornerRadius * scale);
        painter.fillPath(path, welcome_look::regularMaterial(theme));
        const int symbolSide = static_cast<int>(markSymbolSize * scale);
        const QPixmap symbol = SymbolIcons::pixmap("paintpalette.fill", symbolSide, toQColor(theme.accent()),
                                                   SymbolVariant::plain, devicePixelRatioF());
        const QPointF corner = tile.center() - QPointF(symbolSide / 2.0, symbolSide / 2.0);
        painter.drawPixmap(QRectF(corner, QSizeF(symbolSide, symbolSide)).toRect(), symbol);
    }
};

QWidget* titleBlock(QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("Zentik"), block);
    title->setFont(welcome_look::systemFont(40, QFont::Bold));
    auto* subtitle = new QLabel(QStringLiteral("Design workspace"), block);
    subtitle->setFont(welcome_look::calloutFont());
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    for (QLabel* label : {title, subtitle}) {
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
    return block;
}

QSpacerItem* fixedGap(int height) {
    return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

// Gives up as much of the excess as `measure` has above `floor`; returns what is left of it.
int yielded(int measure, int floor, int& excess) {
    // With a measure of 26, a floor of 8 and an excess of 25 it gives 18, returns 8 and leaves 7
    // for the next measure. An excess of zero or less takes nothing. The floor must not be above
    // the measure, or the clamp's bounds would be reversed.
    const int given = std::clamp(excess, 0, measure - floor);
    excess -= given;
    return measure - given;
}

} // namespace

WelcomeLeftColumn::WelcomeLeftColumn(WelcomeActions actions, std::function<void()> onRetryCLI,
                                     QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)), topPadding_(fixedGap(columnPadding)),
      topSpacer_(new QSpacerItem(0, topSpacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding)),
      actionTopPadding_(fixedGap(actionTopPadding)), bottomPadding_(fixedGap(columnPadding)),
      mark_(new WelcomeAppMark(this)), errorSlot_(new QWidget(this)),
      cliNotice_(new WelcomeCLINotice(std::move(onRetryCLI), this)) {
    setFixedWidth(columnWidth);
    // Top and bottom padding are gaps of their own, so they can yield; the spacing skips gaps.
    layout_->setContentsMargins(columnPadding, 0, columnPadding, 0);
    layout_->setSpacing(columnSpacing);
    layout_->addItem(topPadding_);
    layout_->addItem(topSpacer_);
    layout_->addWidget(mark_, 0, Qt::AlignHCenter);
    layout_->addWidget(titleBlock(this));
    layout_->addItem(actionTopPadding_);

    auto* actionBlock = new QWidget(this);
    actionBlock->setMaximumWidth(actionMaximumWidth);
    auto* rows = new QVBoxLayout(actionBlock);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(actionRowSpacing);
    actionButtons_ = {
        new WelcomeActionButton("plus.square", QStringLiteral("Create New Project..."),
                                std::move(actions.createProject), actionBlock),
        new WelcomeActionButton("folder", QStringLiteral("Open Existing Project..."),
                                std::move(actions.openWorkspace), actionBlock),
        new WelcomeActionButton("doc", QStringLiteral("Open Zentik File..."), std::move(actions.openFile),
                                actionBlock),
    };
    for (WelcomeActionButton* button : actionButtons_) {
        rows->addWidget(button);
    }
    layout_->addWidget(actionBlock, 0, Qt::AlignHCenter);
    // Minimum and maximum are now both 348, so the centred block keeps that width instead of
    // shrinking to its longest title.
    actionBlock->setMinimumWidth(actionMaximumWidth);

    auto* errorPadding = new QVBoxLayout(errorSlot_);
    errorPadding->setContentsMargins(6, 0, 6, 0);
    // The slot's side margins would take up a block of their own if it were left visible without a
    // message.
    errorSlot_->hide();
    layout_->addWidget(errorSlot_);
    // Takes up spare height together with the top spacer, which pushes the notice and the footer
    // to the bottom.
    layout_->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout_->addWidget(cliNotice_);
    cliNotice_->hide();
    layout_->addItem(bottomPadding_);
}

void WelcomeLeftColumn::setErrorMessage(const std::optional<std::string>& message,
                                        const DesignEditorTheme& theme) {
    if (errorMessage_) {
        // deleteLater runs only once control is back in the event loop. Hiding the old message
        // first keeps it from being counted in the fit below.
        errorMessage_->hide();
        errorMessage_->deleteLater();
        errorMessage_ = nullptr;
    }
    errorSlot_->setVisible(message.has_value());
    if (message) {
        errorMessage_ = new WelcomeErrorMessage(*message, theme, errorSlot_);
        errorSlot_->layout()->addWidget(errorMessage_);
        // Shown now, not when the event loop is back, so the fit below counts it.
        errorMessage_->show();
    }
    fitToHeight();
}

void WelcomeLeftColumn::setCLINotice(bool isShown, bool isInstalling) {
    cliNotice_->setInstalling(isInstalling);
    cliNotice_->setVisible(isShown);
    fitToHeight();
}

void WelcomeLeftColumn::setFooter(QWidget* footer) {
    // Qt hides a widget when its parent is set, hence the explicit show before the fit. The footer
    // passes to this column, and a second call adds another one instead of replacing the first.
    footer->setParent(this);
    // Before the bottom padding.
    layout_->insertWidget(layout_->count() - 1, footer);
    footer->show();
    fitToHeight();
}

void WelcomeLeftColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitToHeight();
}

void WelcomeLeftColumn::fitToHeight() {
    YieldingMeasures measures{columnPadding, topSpacerHeight, actionTopPadding, columnSpacing, markSize};
    // Restored before measuring, so that the column grows back to full size when there is room
    // again.
    applyYieldingMeasures(measures);
    int excess = preferredHeight() - height();
    if (excess <= 0) {
        return;
    }
    // The order decides what gives way first: the top spacer, the gap above the actions, the outer
    // padding, the spacing and last the mark. An excess of 50 takes 12, then 18, then 20 from the
    // padding, which drops from 30 to 20; spacing and mark stay whole.
    measures.topSpacer = yielded(measures.topSpacer, 0, excess);
    measures.actionTopPadding = yielded(measures.actionTopPadding, actionMinimumTopPadding, excess);
    while (excess > 0 && measures.padding > columnMinimumPadding) {
        --measures.padding;
        // One step shortens both the top and the bottom padding. An odd excess therefore ends at
        // -1, which the later steps treat as nothing left to take.
        excess -= 2;
    }
    const int gaps = gapCount();
    while (excess > 0 && measures.spacing > columnMinimumSpacing) {
        --measures.spacing;
        // Each step frees one pixel per gap. With no gaps the excess would not change, but the
        // loop still ends at the spacing's floor.
        excess -= gaps;
    }
    measures.markSide = yielded(measures.markSide, markMinimumSize, excess);
    applyYieldingMeasures(measures);
}

int WelcomeLeftColumn::preferredHeight() const {
    // Wrapped text gets taller as the width shrinks, so the plain size hint is used only when no
    // item's height depends on the width.
    return layout_->hasHeightForWidth() ? layout_->totalHeightForWidth(width())
                                        : layout_->totalSizeHint().height();
}

// The spacing stands between the shown blocks only, never beside a gap.
int WelcomeLeftColumn::gapCount() const {
    int blocks = 0;
    for (int index = 0; index < layout_->count(); ++index) {
        // Spacer items and hidden widgets report themselves as empty. Mark, title, actions and
        // footer make four blocks and three gaps; a shown error makes it four gaps.
        if (!layout_->itemAt(index)->isEmpty()) {
            ++blocks;
        }
    }
    return std::max(blocks - 1, 0);
}

void WelcomeLeftColumn::applyYieldingMeasures(const YieldingMeasures& measures) {
    topPadding_->changeSize(0, measures.padding, QSizePolicy::Minimum, QSizePolicy::Fixed);
    bottomPadding_->changeSize(0, measures.padding, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize also resets the policies, so the expanding one has to be passed again or the
    // spacer would stop taking up spare height.
    topSpacer_->changeSize(0, measures.topSpacer, QSizePolicy::Minimum, QSizePolicy::Expanding);
    actionTopPadding_->changeSize(0, measures.actionTopPadding, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout_->setSpacing(measures.spacing);
    mark_->setFixedSize(measures.markSide, measures.markSide);
    // Changing a spacer's size does not tell the layout, which would otherwise go on using its
    // cached sizes, also in preferredHeight.
    layout_->invalidate();
}

} // namespace zentik
