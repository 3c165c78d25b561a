#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

class QLabel;

namespace zentik {

struct EditorTerminalTab;
class TerminalPTYRegistry;
class TerminalPTYView;

// The active tab's folder line over its live terminal, on a dark backdrop.
class TerminalRuntimeSurface final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int folderLineHeight = 32;

    TerminalRuntimeSurface(TerminalPTYRegistry& terminals, const DesignEditorTheme& theme,
                           QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    // Shows the tab's folder and its terminal, made the first time a tab is shown; its shell starts once the
    // window has painted it, or, already running, gets the focus.
    void showTerminal(const EditorTerminalTab& tab);

    QLabel& folderLine() const { return *folder_; }
    TerminalPTYView& host() const { return *host_; }

  private:
    TerminalPTYRegistry& terminals_;
    DesignEditorTheme theme_;
    QLabel* folder_;
    QWidget* backdrop_;
    TerminalPTYView* host_;
};

} // namespace zentik
