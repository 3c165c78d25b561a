#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <QAbstractButton>

#include <functional>

namespace zentik {

// One square tool button of the dock: the accent fill when its tool is active, the tool's symbol, and a dot
// in the corner when the tool stays active after each creation. A click runs `action`; a double click runs
// `action` again (the platform presses the button a second time) and then `onDoubleClick`.
class ToolModeButton final : public QAbstractButton {
    Q_OBJECT

  public:
    static constexpr int side = 36;

    ToolModeButton(EditorToolDefinition definition, std::function<void()> action,
                   std::function<void()> onDoubleClick, QWidget* parent = nullptr);

    const EditorToolDefinition& definition() const noexcept { return definition_; }
    bool isSelected() const noexcept { return isSelected_; }
    bool isSticky() const noexcept { return isSticky_; }
    void setLook(bool isSelected, bool isSticky, const DesignEditorTheme& theme);

    // The colour of the sticky dot, none without one.
    std::optional<QColor> stickyDotColor() const;

    QSize sizeHint() const override { return {side, side}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    EditorToolDefinition definition_;
    std::function<void()> onDoubleClick_;
    bool isSelected_ = false;
    bool isSticky_ = false;
    DesignEditorTheme theme_;
};

} // namespace zentik
