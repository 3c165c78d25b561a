/*
 * A floating dock widget shows tool buttons in one or two groups, and its drop shadow is painted
 * by a separate sibling widget. New state comes in through setState, which rebuilds the groups
 * only when the workspace mode differs, then refreshes the look of each button, the divider and
 * the shadow. Clicks go out through the two callbacks, and no tool becomes active here until the
 * next setState. Changes to the dock's own geometry, visibility, parent or stacking reach the
 * shadow through event(), so placeShadow has to work at any moment, even before the first state.
 */
#include "DesignUI/Canvas/BottomToolDock.hpp"

#include "DesignUI/Canvas/CanvasMaterial.hpp"
#include "DesignUI/Canvas/RoundedRectShadow.hpp"
#include "DesignUI/Canvas/ToolDockRules.hpp"
#include "DesignUI/Canvas/ToolModeButton.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace zentik {

namespace {

constexpr int dockInnerMargin = 7;
constexpr int dockChildSpacing = 12;
constexpr int dockButtonSpacing = 1;
constexpr double dockCornerRadius = 12;
constexpr int dockDividerMargin = 8;
constexpr int dockDividerHeight = 28;
// The shadow fades out about 17 points beyond the dock's edge, 10 points down.
constexpr double dockShadowBlur = 11;
constexpr QPointF dockShadowOffset(0, 10);

// The 1-point line between the groups, with its clear space on either side.
class ToolDockDivider final : public QWidget {
  public:
    explicit ToolDockDivider(QWidget* parent) : QWidget(parent) {
        // With the margins above this is 17 by 28 points: 8 clear, the 1-point line at x = 8, and
        // 8 clear.
        setFixedSize(dockDividerMargin * 2 + 1, dockDividerHeight);
    }
    void setTheme(const DesignEditorTheme& theme) {
        theme_ = theme;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(QRect(dockDividerMargin, 0, 1, dockDividerHeight), toQColor(theme_.hairline()));
    }

  private:
    DesignEditorTheme theme_;
};

// Copies a range of tools into the vector handed to dockToolDefinitions, in the same order.
std::vector<EditorTool> dockListOf(const auto& tools) {
    return {tools.begin(), tools.end()};
}

} // namespace

// The dock's shadow on the canvas: a widget of its own, stacked just under the dock, because a widget paints
// nothing beyond its own rectangle. It takes no clicks or drops.
class ToolDockShadow final : public QWidget {
  public:
    explicit ToolDockShadow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Covers the shadow of a dock at `dock`, in the parent's points.
    void follow(const QRect& dock, const RoundedShadowLook& look) {
        // A theme change may alter only the tint and leave the geometry as it was, and then
        // nothing but this update would cause a repaint.
        if (look != look_) {
            look_ = look;
            update();
        }
        // The geometry must be set before shape_ is worked out, because pos() has to be the new
        // position. With the dock at (100, 500) and the area starting at (80, 490), shape_ starts
        // at (20, 10) in this widget's own points.
        setGeometry(RoundedRectShadow::area(QRectF(dock), look).toAlignedRect());
        shape_ = QRectF(dock).translated(-pos());
    }

    const QImage& image() const noexcept { return shadow_.image(); }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        shadow_.paint(painter, shape_, look_);
    }

  private:
    RoundedShadowLook look_;
    QRectF shape_;
    RoundedRectShadow shadow_;
};

BottomToolDock::BottomToolDock(std::function<void(EditorTool)> onSelect,
                               std::function<void(EditorTool)> onSticky, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)), onSticky_(std::move(onSticky)),
      row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(dockInnerMargin, dockInnerMargin, dockInnerMargin, dockInnerMargin);
    row_->setSpacing(dockChildSpacing);
    // Ties the dock's size to the layout's size hint, so it grows and shrinks with its buttons and
    // cannot be resized from outside.
    row_->setSizeConstraint(QLayout::SetFixedSize);
    setAttribute(Qt::WA_TranslucentBackground);
    placeShadow();
}

BottomToolDock::~BottomToolDock() {
    // The shadow is a child of the dock's parent, so Qt does not delete it along with the dock. If
    // the parent has already destroyed it, the QPointer is null and the delete does nothing.
    delete shadow_.data();
}

void BottomToolDock::setState(const ToolDockState& state, const DesignEditorTheme& theme) {
    // The mode is compared before state_ is overwritten below. The first call has no state yet and
    // so builds the groups in any case.
    if (!state_ || state_->workspaceMode != state.workspaceMode) {
        rebuild(state.workspaceMode);
    }
    state_ = state;
    theme_ = theme;
    for (ToolModeButton* button : buttons()) {
        const EditorTool tool = button->definition().id;
        button->setLook(tool == state.activeTool, state.stickyCreationTools.contains(tool), theme);
    }
    // Without a creation group divider_ is null, the cast gives null too, and the theme is
    // skipped.
    if (auto* line = dynamic_cast<ToolDockDivider*>(divider_)) {
        line->setTheme(theme);
    }
    placeShadow();
    update();
}

// Follows groups_ from left to right and, within a group, the order in which toolGroup created the
// buttons, since findChildren lists children in that order.
std::vector<ToolModeButton*> BottomToolDock::buttons() const {
    std::vector<ToolModeButton*> all;
    for (QWidget* group : groups_) {
        for (ToolModeButton* button : group->findChildren<ToolModeButton*>(Qt::FindDirectChildrenOnly)) {
            all.push_back(button);
        }
    }
    return all;
}

// Deletes the old groups and divider at once, so pointers got earlier from buttons() or divider()
// do not outlive a change of mode. Deleting a widget also takes it out of row_.
void BottomToolDock::rebuild(EditorWorkspaceMode mode) {
    for (QWidget* group : groups_) {
        delete group;
    }
    groups_.clear();
    delete divider_;
    divider_ = nullptr;

    groups_.push_back(toolGroup(
        dockToolDefinitions(mode, dockListOf(persistentDockTools), EditorToolBehavior::persistentMode)));
    row_->addWidget(groups_.back());
    const std::vector<EditorToolDefinition> creation =
        dockToolDefinitions(mode, dockListOf(creationDockTools), EditorToolBehavior::oneShotCreation);
    // A mode without creation tools ends up with a single group and no divider, so no line is left
    // hanging at the dock's end.
    if (!creation.empty()) {
        divider_ = new ToolDockDivider(this);
        row_->addWidget(divider_);
        groups_.push_back(toolGroup(creation));
        row_->addWidget(groups_.back());
    }
    // Widgets added to a dock on screen stay hidden until shown, and hidden ones take no room.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->show();
    }
    // Lays the row out now instead of at the next layout event, so adjustSize works with the new
    // children. A changed size then moves the shadow through event().
    row_->activate();
    adjustSize();
}

QWidget* BottomToolDock::toolGroup(const std::vector<EditorToolDefinition>& definitions) {
    auto* group = new QWidget(this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(dockButtonSpacing);
    for (const EditorToolDefinition& definition : definitions) {
        const EditorTool tool = definition.id;
        // Each callback captures the tool by value, because the definitions may be gone by the
        // time of a click. The captured dock outlives the buttons, which are its descendants.
        row->addWidget(new ToolModeButton(
            definition,
            [this, tool] {
                if (onSelect_) {
                    onSelect_(tool);
                }
            },
            [this, tool] {
                if (onSticky_) {
                    onSticky_(tool);
                }
            },
            group));
    }
    return group;
}

QImage BottomToolDock::shadowImage() const {
    // A dock without a parent has no shadow, and gives a null image as well.
    return shadow_ ? shadow_->image() : QImage();
}

bool BottomToolDock::event(QEvent* event) {
    // The base class handles the event first, so that placeShadow reads the state the event leaves
    // behind.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        placeShadow();
        break;
    default:
        break;
    }
    return handled;
}

void BottomToolDock::placeShadow() {
    if (parentWidget() == nullptr) {
        delete shadow_.data();
        return;
    }
    // After a change of parent the old shadow is replaced, since stackUnder works only between
    // siblings.
    if (!shadow_ || shadow_->parentWidget() != parentWidget()) {
        delete shadow_.data();
        shadow_ = new ToolDockShadow(parentWidget());
    }
    const QColor tint = QColor::fromRgbF(0, 0, 0, theme_.isDark() ? 0.34F : 0.18F);
    shadow_->follow(geometry(), {dockCornerRadius, dockShadowBlur, dockShadowOffset, tint});
    // Asks about visibility relative to the parent, so a parent that is itself hidden does not
    // cause the shadow to be hidden explicitly.
    shadow_->setVisible(isVisibleTo(parentWidget()));
    // Repeated on each call, because raising or lowering the dock would otherwise leave the shadow
    // behind at its old depth.
    shadow_->stackUnder(this);
}

void BottomToolDock::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintCanvasMaterial(painter, QRectF(rect()), dockCornerRadius, theme_);
}

} // namespace zentik
