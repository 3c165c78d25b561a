#pragma once

#include "DesignUI/Inspector/InspectorPanelSection.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QToolButton;

namespace zentik {

class EditorSession;
class InspectorReadOnlyRow;
class SessionBridge;

// The name a definition id shows: the first summary's with that id, else the id itself.
QString definitionName(const std::vector<EditorComponentSummary>& summaries, const std::string& definitionId);

// "Components": whether the primary node belongs to a component definition or instance, "Detach Instance" for
// an instance, else "Create Component" (for exactly one selected node that is not a page), and the "Insert
// Component" menu, one entry per definition, while the project has any. Follows the component store as well
// as the node; the session's refusals are dropped.
class InspectorComponentSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    explicit InspectorComponentSection(SessionBridge& bridge, QWidget* parent = nullptr);

    InspectorReadOnlyRow& definitionRow() const noexcept { return *definition_; }
    InspectorReadOnlyRow& instanceRow() const noexcept { return *instance_; }
    QPushButton& detachButton() const noexcept { return *detach_; }
    QPushButton& createButton() const noexcept { return *create_; }
    QToolButton& insertButton() const noexcept { return *insert_; }
    QMenu& insertMenu() const noexcept { return *insertMenu_; }

  protected:
    void arrangeRows(const DesignNode& node) override;
    void changeEvent(QEvent* event) override;

  private:
    void showComponents();
    void fillInsertMenu(const std::vector<EditorComponentSummary>& summaries);
    void applyIcons();

    EditorSession& session_;
    InspectorReadOnlyRow* definition_;
    InspectorReadOnlyRow* instance_;
    QPushButton* detach_;
    QPushButton* create_;
    QToolButton* insert_;
    QMenu* insertMenu_;
    // The entries the menu shows, so an unchanged store keeps the menu as it is.
    std::vector<EditorComponentSummary> menuSummaries_;
};

} // namespace zentik
