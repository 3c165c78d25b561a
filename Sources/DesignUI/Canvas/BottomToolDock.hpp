#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class QHBoxLayout;
class QImage;

namespace zentik {

class ToolDockShadow;
class ToolModeButton;

// What the dock shows, read from the session.
struct ToolDockState {
    EditorTool activeTool = EditorTool::select;
    EditorWorkspaceMode workspaceMode = EditorWorkspaceMode::design;
    std::set<EditorTool> stickyCreationTools;

    friend bool operator==(const ToolDockState&, const ToolDockState&) = default;
};

// The floating tool palette over the canvas's bottom edge: the tools that stay active, then, after a divider,
// the tools that create one node. It keeps nothing of its own: a click reports the tool through `onSelect`,
// a double click through `onSticky` as well. The tools' letter keys are the Tools menu's; the dock only
// names them in its tooltips.
class BottomToolDock final : public QWidget {
    Q_OBJECT

  public:
    // The clear space the dock keeps under itself.
    static constexpr int bottomMargin = 20;

    BottomToolDock(std::function<void(EditorTool)> onSelect, std::function<void(EditorTool)> onSticky,
                   QWidget* parent = nullptr);
    ~BottomToolDock() override;

    void setState(const ToolDockState& state, const DesignEditorTheme& theme);

    // The buttons in the order shown.
    std::vector<ToolModeButton*> buttons() const;
    // The divider between the groups, none without the creation group.
    QWidget* divider() const noexcept { return divider_; }
    // The image of the shadow under the dock as last painted; null before its first paint.
    QImage shadowImage() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild(EditorWorkspaceMode mode);
    QWidget* toolGroup(const std::vector<EditorToolDefinition>& definitions);
    // The shadow lies on the parent, under the dock, and follows its place, visibility and theme.
    void placeShadow();

    std::function<void(EditorTool)> onSelect_;
    std::function<void(EditorTool)> onSticky_;
    std::optional<ToolDockState> state_;
    DesignEditorTheme theme_;
    QHBoxLayout* row_;
    std::vector<QWidget*> groups_;
    QWidget* divider_ = nullptr;
    QPointer<ToolDockShadow> shadow_;
};

} // namespace zentik
