#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace zentik {

class EditorSession;
class SessionBridge;

// "Prototype", in the prototype workspace: makes the primary selected layer a hotspot whose tap navigates to
// a page. A page shows only a hint. Otherwise "On tap" with "Navigate" or "No link", the target page picker,
// "Add link" or "Update" (always the instant transition) and the delete button, and "Goes to <page>" while
// the layer has a link. The links live in the session's active flow; its refusals are dropped.
//
// The target is the page picked here, else the link's target, else the suggested page. The pick is the
// section's own state: set to the link's target when the section comes on screen and whenever the selected
// link's id changes, so it stays across layers without a link, and dropped when the link is deleted.
class InspectorPrototypeSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    explicit InspectorPrototypeSection(SessionBridge& bridge, QWidget* parent = nullptr);

    // The page picked in this section; none while nothing is picked.
    const std::optional<NodeID>& selectedTargetPageId() const noexcept { return selectedTargetPageId_; }
    // The page a link made now would go to; none without pages.
    std::optional<NodeID> targetPageId() const;

    QLabel& pageHint() const noexcept { return *pageHint_; }
    QWidget& triggerLine() const noexcept { return *triggerLine_; }
    QLabel& triggerLabel() const noexcept { return *trigger_; }
    QLabel& linkStateLabel() const noexcept { return *linkState_; }
    QComboBox& targetPicker() const noexcept { return *picker_; }
    QWidget& buttonLine() const noexcept { return *buttonLine_; }
    QPushButton& linkButton() const noexcept { return *link_; }
    QPushButton& deleteButton() const noexcept { return *delete_; }
    QLabel& destinationLabel() const noexcept { return *destination_; }

  protected:
    void arrangeRows(const DesignNode& node) override;
    void resetLocalState() override;
    void changeEvent(QEvent* event) override;

  private:
    QWidget* makeTriggerLine();
    QWidget* makeButtonLine();
    void refreshFromSession();
    void followLink(const std::optional<EditorPrototypeConnectionSummary>& link);
    void listPages(const std::vector<LayerTreeItem>& pages);
    void showTarget(const std::optional<NodeID>& target);
    void showLink(const std::optional<EditorPrototypeConnectionSummary>& link,
                  const std::optional<NodeID>& target);
    std::optional<NodeID> targetPageId(const std::optional<EditorPrototypeConnectionSummary>& link,
                                       const std::vector<LayerTreeItem>& pages) const;
    void pickPage(int index);
    void linkToTarget();
    void deleteLink();
    void applyColors();

    EditorSession& session_;
    // The type of the node shown; none while the section is off screen.
    std::optional<NodeType> nodeType_;
    std::optional<NodeID> selectedTargetPageId_;
    // The id of the link drawn last (none: no link); unset until the first drawing on screen.
    std::optional<std::optional<CanonicalText>> drawnLinkId_;
    // The pages the picker lists after "Choose page", so an unchanged page list keeps the picker as it is.
    std::vector<std::pair<NodeID, std::string>> pickerPages_;
    QLabel* pageHint_;
    QWidget* triggerLine_;
    QLabel* trigger_;
    QLabel* linkState_;
    QComboBox* picker_;
    QWidget* buttonLine_;
    QPushButton* link_;
    QPushButton* delete_;
    QLabel* destination_;
};

} // namespace zentik
