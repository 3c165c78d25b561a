#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"

#include <QWidget>

#include <functional>

class QToolButton;

namespace zentik {

// One terminal tab in the tab bar: its title button, which makes the tab active, and its close button, on
// a rounded plate filled with the accent while the tab is the active one.
class TerminalTabChip final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int chipHeight = 26;

    TerminalTabChip(const EditorTerminalTab& tab, bool isActive, const DesignEditorTheme& theme,
                    std::function<void()> onFocus, std::function<void()> onClose, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    bool isActive() const noexcept { return isActive_; }
    QToolButton& titleButton() const { return *titleButton_; }
    QToolButton& closeButton() const { return *closeButton_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool isActive_;
    DesignEditorTheme theme_;
    QToolButton* titleButton_;
    QToolButton* closeButton_;
};

} // namespace zentik
