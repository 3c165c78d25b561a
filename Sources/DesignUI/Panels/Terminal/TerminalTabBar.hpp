#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <vector>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace zentik {

class CanonicalText;
class SessionBridge;
class TerminalPTYRegistry;
class TerminalTabChip;

// The strip over the terminal: a chip per terminal tab of the session, in their order, scrolling sideways
// when they do not fit, and the button that adds a tab at the workspace root (disabled without a
// workspace).
class TerminalTabBar final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int barHeight = 38;

    TerminalTabBar(SessionBridge& bridge, TerminalPTYRegistry& terminals, const DesignEditorTheme& theme,
                   QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    const std::vector<TerminalTabChip*>& chips() const noexcept { return chips_; }
    QToolButton& addButton() const { return *addButton_; }
    QScrollArea& chipScrollArea() const { return *scrollArea_; }

  protected:
    // The mouse wheel scrolls the chips sideways.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showTabs();
    void closeTab(const CanonicalText& id);

    SessionBridge& bridge_;
    TerminalPTYRegistry& terminals_;
    DesignEditorTheme theme_;
    QScrollArea* scrollArea_;
    QHBoxLayout* chipRow_;
    std::vector<TerminalTabChip*> chips_;
    QToolButton* addButton_;
};

} // namespace zentik
