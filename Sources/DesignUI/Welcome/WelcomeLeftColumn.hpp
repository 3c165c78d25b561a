#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QSpacerItem;
class QVBoxLayout;

namespace zentik {

class WelcomeActionButton;
class WelcomeCLINotice;
class WelcomeErrorMessage;

// The three actions of the welcome views' action rows.
struct WelcomeActions {
    std::function<void()> createProject;
    std::function<void()> openWorkspace;
    std::function<void()> openFile;
};

// The left column of the welcome window and the welcome gallery, 460 wide: the application mark, the title
// block, the three action rows, the red message while there is one, and at the bottom the CLI notice while
// it is shown and an optional footer.
//
// Its measures are the design's; when the window is too short for all of them (the notice and a message
// shown together), the top spacer, the action rows' top padding, the column's top and bottom padding, the
// spacing between the blocks and then the mark give up height, so nothing is clipped.
class WelcomeLeftColumn final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int columnWidth = 460;

    WelcomeLeftColumn(WelcomeActions actions, std::function<void()> onRetryCLI, QWidget* parent = nullptr);

    void setErrorMessage(const std::optional<std::string>& message, const DesignEditorTheme& theme);
    // Shown while the tool is missing or being installed.
    void setCLINotice(bool isShown, bool isInstalling);
    // Below the notice, last in the column.
    void setFooter(QWidget* footer);

    // The three rows in order: create, open folder, open file.
    const std::array<WelcomeActionButton*, 3>& actionButtons() const noexcept { return actionButtons_; }
    // None while no message is shown.
    WelcomeErrorMessage* errorMessage() const noexcept { return errorMessage_; }
    WelcomeCLINotice& cliNotice() const noexcept { return *cliNotice_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The design's measures, then as much less of the yielding ones as the column's height asks.
    struct YieldingMeasures {
        int padding;
        int topSpacer;
        int actionTopPadding;
        int spacing;
        int markSide;
    };

    void fitToHeight();
    void applyYieldingMeasures(const YieldingMeasures& measures);
    int preferredHeight() const;
    int gapCount() const;

    QVBoxLayout* layout_;
    QSpacerItem* topPadding_;
    QSpacerItem* topSpacer_;
    QSpacerItem* actionTopPadding_;
    QSpacerItem* bottomPadding_;
    QWidget* mark_;
    std::array<WelcomeActionButton*, 3> actionButtons_{};
    WelcomeErrorMessage* errorMessage_ = nullptr;
    QWidget* errorSlot_;
    WelcomeCLINotice* cliNotice_;
};

} // namespace zentik
