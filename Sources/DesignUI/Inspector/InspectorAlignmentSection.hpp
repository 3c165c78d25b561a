#pragma once

#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignUI/Inspector/InspectorPanelSection.hpp"

#include <array>

class QPushButton;

namespace zentik {

class EditorSession;

// "Arrange": six buttons that align the selected nodes to a common edge or centre (always enabled; the
// session does nothing below two ids) and two that distribute them evenly, enabled from three selected ids.
// Each click is one undoable edit; refusals are dropped.
class InspectorAlignmentSection final : public InspectorPanelSection {
    Q_OBJECT

  public:
    static constexpr int buttonMinimumHeight = 24;
    static constexpr int lineSpacing = 6;

    explicit InspectorAlignmentSection(EditorSession& session, QWidget* parent = nullptr);

    // In grid order: Left, Center, Right, then Top, Middle, Bottom.
    QPushButton& alignmentButton(int index) const {
        return *alignmentButtons_.at(static_cast<std::size_t>(index));
    }
    QPushButton& distributeButton(DistributeAxis axis) const;

  protected:
    void arrangeRows(const DesignNode& node) override;
    void changeEvent(QEvent* event) override;

  private:
    QPushButton* alignmentButton(const QString& helpText, AlignEdge edge);
    QPushButton* distributeButton(const QString& title, DistributeAxis axis);
    void applyIcons();

    EditorSession& session_;
    std::array<QPushButton*, 6> alignmentButtons_{};
    std::array<QPushButton*, 2> distributeButtons_{};
};

} // namespace zentik
