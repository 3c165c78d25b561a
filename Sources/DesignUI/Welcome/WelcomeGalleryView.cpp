/*
 * Assembles a fixed-size panel from a left column of actions and a right column of recent items
 * and examples, centres it in the view and paints its shadow, fill and outline. The content is
 * moved in once, and every control reads its callback from that stored copy when it is used. The
 * three project and file actions first ask the file chooser for a path and go on only if one was
 * chosen. The child widgets draw over the background painted by the view, so both take their
 * position from panelRect.
 */
#include "DesignUI/Welcome/WelcomeGalleryView.hpp"

#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/RecentProjectList.hpp"
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"
#include "DesignUI/Welcome/WelcomeLook.hpp"
#include "DesignUI/Welcome/WelcomePanels.hpp"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

namespace {

constexpr int galleryRightColumnMinimumWidth = 280;

QPainterPath panelPath(const QRectF& rect) {
    QPainterPath path;
    path.addRoundedRect(rect, WelcomeGalleryView::cornerRadius, WelcomeGalleryView::cornerRadius);
    return path;
}

// A blur approximated by nested rounded rectangles whose opacities add up to the shadow's.
void paintPanelShadow(QPainter& painter, const QRectF& panel, bool isDark) {
    const QRectF shadow = panel.translated(0, WelcomeGalleryView::shadowOffsetY);
    const int steps = WelcomeGalleryView::shadowBlur;
    const double opacity = isDark ? 0.36 : 0.16;
    // Goes from the largest rectangle to the smallest. With a blur of 34 the spread runs from 17
    // down to -16, so the outermost edge gets one faint layer and the middle gets all 34, which
    // softens the shadow on both sides of its outline.
    for (int step = steps; step >= 1; --step) {
        const qreal spread = step - steps / 2.0;
        painter.fillPath(panelPath(shadow.adjusted(-spread, -spread, spread, spread)),
                         QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity / steps)));
    }
}

// A hairline painted over the panel, not a filled background: Qt leaves an opaque child out of what it
// repaints around it, and the gallery's fade draws its frames without it, so a filled divider stayed a gap
// onto the window beneath.
class GalleryDivider final : public QWidget {
  public:
    GalleryDivider(QWidget* parent, bool isVertical) : QWidget(parent) {
        if (isVertical) {
            setFixedWidth(1);
        } else {
            setFixedHeight(1);
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Mid));
    }
};

QWidget* galleryDivider(QWidget* parent, bool isVertical) {
    return new GalleryDivider(parent, isVertical);
}

// Borderless, in the caption style and the secondary colour.
QPushButton* footerButton(const QString& title, const DesignEditorTheme& theme, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setFont(welcome_look::captionFont());
    button->setCursor(Qt::PointingHandCursor);
    // HexArgb keeps the colour's alpha in the style sheet; the default name format would drop it.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 4px; color: %1; }")
                              .arg(welcome_look::secondaryText(theme).name(QColor::HexArgb)));
    return button;
}

} // namespace

WelcomeGalleryView::WelcomeGalleryView(WelcomeGalleryContent content,
                                       std::shared_ptr<FileChooser> fileChooser, QWidget* parent)
    : QWidget(parent), content_(std::move(content)), fileChooser_(std::move(fileChooser)),
      panel_(new QWidget(this)) {
    // The view covers more than the panel, so what it does not paint has to let the window beneath
    // show through.
    setAttribute(Qt::WA_TranslucentBackground);
    panel_->setFixedSize(panelWidth, panelHeight);
    // The children made below inherit this palette, including the divider, which paints with its
    // Mid colour.
    panel_->setPalette(editorPalette(content_.theme));

    auto* columns = new QHBoxLayout(panel_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    leftColumn_ = new WelcomeLeftColumn(
        WelcomeActions{
            .createProject = [this] { openCreateProjectPanel(); },
            .openWorkspace = [this] { openWorkspacePanel(); },
            .openFile = [this] { openZentikFilePanel(); },
        },
        [this] {
            // Looked up at the click, in the member: the constructor's parameter has already been
            // moved from.
            if (content_.onInstallCLI) {
                content_.onInstallCLI();
            }
        },
        panel_);
    leftColumn_->setErrorMessage(content_.errorMessage, content_.theme);
    // The gallery has no installing state: the notice shows exactly while the tool is missing.
    leftColumn_->setCLINotice(content_.cliStatus.state == ZentikCLIStatus::State::missing, false);
    // The footer is built with panel_ as its parent and is then taken over by the left column.
    leftColumn_->setFooter(buildFooter());
    columns->addWidget(leftColumn_);
    columns->addWidget(galleryDivider(panel_, true));
    columns->addWidget(buildRightColumn(), 1);
}

WelcomeGalleryView::~WelcomeGalleryView() = default;

QWidget* WelcomeGalleryView::buildFooter() {
    auto* footer = new QWidget(panel_);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // This stretch and the one after the buttons share the spare width equally, which centres the
    // buttons.
    row->addStretch(1);
    reloadButton_ = footerButton(QStringLiteral("Reload"), content_.theme, footer);
    connect(reloadButton_, &QPushButton::clicked, this, [this] {
        if (content_.onReload) {
            content_.onReload();
        }
    });
    row->addWidget(reloadButton_);
    // The button exists only with a close callback, so its handler can call onClose without
    // checking it again. Otherwise backButton_ stays null.
    if (content_.onClose) {
        backButton_ = footerButton(QStringLiteral("Back to ") + QString::fromStdString(content_.currentTitle),
                                   content_.theme, footer);
        connect(backButton_, &QPushButton::clicked, this, [this] { content_.onClose(); });
        row->addWidget(backButton_);
    }
    row->addStretch(1);
    return footer;
}

QWidget* WelcomeGalleryView::buildRightColumn() {
    auto* column = new QWidget(panel_);
    column->setMinimumWidth(galleryRightColumnMinimumWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(welcome_look::recentProjectsHeading(column));
    recentList_ = new RecentProjectList(
        [this](const ZentikRecentItem& item) {
            if (content_.onOpenRecent) {
                content_.onOpenRecent(item);
            }
        },
        column);
    recentList_->showItems(content_.recentItems, RecentItemsPlaceholder::Reason::emptyStore);
    // The stretch factor gives the list all the height left over by the heading and the example
    // menu.
    stack->addWidget(recentList_, 1);
    // Without examples the divider and the menu button are never made, and their accessors return
    // null.
    if (content_.items.empty()) {
        return column;
    }

    exampleDivider_ = galleryDivider(column, false);
    stack->addWidget(exampleDivider_);
    exampleMenuButton_ = new QToolButton(column);
    exampleMenuButton_->setText(QStringLiteral("Open Example"));
    exampleMenuButton_->setPopupMode(QToolButton::InstantPopup);
    exampleMenuButton_->setAutoRaise(true);
    exampleMenuButton_->setFont(welcome_look::systemFont(13));
    // Room for the menu's arrow beside the title.
    exampleMenuButton_->setStyleSheet(QStringLiteral("QToolButton { padding-right: 14px; }"));
    // Parented to the button because QToolButton::setMenu does not take ownership of the menu.
    auto* menu = new QMenu(exampleMenuButton_);
    for (const ExampleGalleryItem& item : content_.items) {
        QAction* action = menu->addAction(QString::fromStdString(item.title));
        action->setData(QString::fromStdString(item.id.raw()));
        // The handler keeps its own copy of the id, so it does not depend on the loop's reference.
        const CanonicalText id = item.id;
        connect(action, &QAction::triggered, this, [this, id] {
            if (content_.onOpen) {
                content_.onOpen(id);
            }
        });
    }
    exampleMenuButton_->setMenu(menu);
    auto* menuPadding = new QHBoxLayout;
    menuPadding->setContentsMargins(18, 0, 18, 18);
    menuPadding->addWidget(exampleMenuButton_);
    menuPadding->addStretch(1);
    stack->addLayout(menuPadding);
    return column;
}

QRect WelcomeGalleryView::panelRect() const {
    // A view of 1000 by 700 puts the panel at (120, 121). In a view smaller than the panel the
    // offsets turn negative and the panel is cut off on both sides.
    return {(width() - panelWidth) / 2, (height() - panelHeight) / 2, panelWidth, panelHeight};
}

QRect WelcomeGalleryView::panelRectWithShadow() const {
    // The painted shadow reaches 17 beyond the panel at the sides and 18 + 17 = 35 below it, well
    // within the 34 and 52 reserved here.
    return panelRect().adjusted(-shadowBlur, -shadowBlur, shadowBlur, shadowBlur + shadowOffsetY);
}

void WelcomeGalleryView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel is in no layout of the view, so it has to be moved by hand at each resize to stay
    // on the painted background.
    panel_->move(panelRect().topLeft());
}

void WelcomeGalleryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = panelRect();
    // Painted from back to front: the shadow also lies under the panel, so the material has to
    // cover it before the outline is drawn.
    paintPanelShadow(painter, panel, content_.theme.isDark());
    painter.fillPath(panelPath(panel), welcome_look::ultraThinMaterial(content_.theme));
    welcome_look::strokeRoundedRect(painter, panel, cornerRadius, toQColor(content_.theme.hairline()));
}

void WelcomeGalleryView::openCreateProjectPanel() {
    // The chooser is used without a null check here and in the two methods below, so the view has
    // to be given one.
    const auto chosen = fileChooser_->chooseSaveFile(welcome_panels::createProjectRequest(), this);
    if (!chosen || !content_.onCreateProject) {
        return;
    }
    // The single path from the save dialog is split, because the callback takes the project's name
    // and its parent folder separately.
    const welcome_panels::NewProjectLocation location = welcome_panels::newProjectLocation(*chosen);
    content_.onCreateProject(location.name, location.parent);
}

void WelcomeGalleryView::openWorkspacePanel() {
    const auto chosen = fileChooser_->chooseFolder(welcome_panels::openWorkspaceRequest(), this);
    if (chosen && content_.onOpenWorkspace) {
        content_.onOpenWorkspace(*chosen);
    }
}

void WelcomeGalleryView::openZentikFilePanel() {
    const auto chosen = fileChooser_->chooseOpenFile(welcome_panels::openFileRequest(), this);
    if (chosen && content_.onOpenFile) {
        content_.onOpenFile(*chosen);
    }
}

} // namespace zentik
