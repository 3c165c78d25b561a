/*
 * Stacks a header row, a thin divider and the comment list, then keeps the colours and the open
 * count current. Colours go through setTheme, which the constructor calls once and changeEvent
 * calls again when the palette brings another theme. The count is read afresh from the session's
 * document each time the bridge reports that field, so the panel holds no number of its own that
 * could go stale.
 */
#include "DesignUI/Panels/WorkReviewPanel.hpp"

#include "DesignUI/Panels/CommentListSection.hpp"

#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int titlePixelSize = 14;
constexpr int countPixelSize = 11;
constexpr int titleSymbolGap = 6;
constexpr std::string_view reviewSymbol = "bubble.left.and.text.bubble.right";

} // namespace

WorkReviewPanel::WorkReviewPanel(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), symbol_(new QLabel), title_(new QLabel(QStringLiteral("Review"))),
      openCount_(new QLabel), divider_(new QFrame) {
    setObjectName(QStringLiteral("reviewPage"));
    title_->setFont(EditorDesignSystem::Typography::interfaceFont(titlePixelSize, QFont::DemiBold));
    openCount_->setObjectName(QStringLiteral("openCount"));
    openCount_->setFont(EditorDesignSystem::Typography::interfaceFont(countPixelSize, QFont::Medium));
    divider_->setFixedHeight(1);
    // With auto-fill on, the frame paints its palette's Window colour, which is the role setTheme
    // sets; without it the divider would not show that colour.
    divider_->setAutoFillBackground(true);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(headerPadding, headerPadding, headerPadding, headerPadding);
    header->setSpacing(titleSymbolGap);
    header->addWidget(symbol_, 0, Qt::AlignVCenter);
    header->addWidget(title_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(openCount_, 0, Qt::AlignVCenter);

    comments_ = new CommentListSection(bridge_, theme);

    // Installing the layout on the panel makes the parentless widgets above its children, so they
    // are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(divider_);
    column->addWidget(comments_, 1);

    // Has to come after comments_ is created, because setTheme passes the theme on through that
    // pointer, which is null until then.
    setTheme(theme);
    bridge_.watch({EditorSessionField::document}, this, &WorkReviewPanel::showOpenCount);
    // Fills the label at once instead of leaving it to the next document change.
    showOpenCount();
}

void WorkReviewPanel::setTheme(const DesignEditorTheme& theme) {
    // changeEvent hands this copy to changedPaletteTheme, so it must match what the widgets show.
    theme_ = theme;
    // The pixmap has its colour drawn in, so each theme needs a new one.
    symbol_->setPixmap(SymbolIcons::pixmap(reviewSymbol, titlePixelSize, toQColor(theme.strongForeground()),
                                           SymbolVariant::plain, devicePixelRatioF()));
    setWidgetTextColor(*title_, theme.strongForeground());
    setWidgetTextColor(*openCount_, theme.secondaryText());
    QPalette line = divider_->palette();
    line.setColor(QPalette::Window, composited(semanticColor(SemanticColor::separator, theme),
                                               toQColor(theme.rightColumnSurface())));
    divider_->setPalette(line);
    comments_->setTheme(theme);
}

void WorkReviewPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

QString WorkReviewPanel::openCountText() const {
    return openCount_->text();
}

void WorkReviewPanel::showOpenCount() {
    const auto open = static_cast<qlonglong>(bridge_.session().document().comments.open().size());
    openCount_->setText(QStringLiteral("%1 open").arg(open));
}

} // namespace zentik
