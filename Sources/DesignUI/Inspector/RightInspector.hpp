#pragma once

#include "DesignUI/Inspector/InspectorSlots.hpp"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace zentik {

class ColorChooser;
class ContentUnavailablePlacard;
class InspectorPanelSection;
class InspectorSection;
class SessionBridge;

// The inspector of the selection, the work column's design page: one vertical scroll area holding, with no
// selected node, the placard "No selection", else the sections of the primary node in their slots' fixed
// order, and always last the read-only "Export" summary. It draws no background and writes nothing itself.
//
// A slot's section is made the first time the selection shows that slot, then kept and shown or hidden as
// the document, the selection and the workspace mode change; a section that leaves the screen is reset
// (`InspectorPanelSection::leaveScreen`), one that stays keeps its local state across selection changes. A
// slot without a section takes no space.
class RightInspector final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int placardMinimumHeight = 220;

    // `colorChooser` is the colour dialog of the sections' colour wells.
    RightInspector(SessionBridge& bridge, std::shared_ptr<ColorChooser> colorChooser,
                   QWidget* parent = nullptr);

    using SectionMaker = std::function<InspectorPanelSection*()>;

    // The section in `slot`, none while that slot has none or the selection has not shown it yet.
    InspectorPanelSection* section(InspectorSlot slot) const;
    // Puts `section` in `slot` (the inspector takes it), replacing the one there, and shows the selection.
    void setSection(InspectorSlot slot, InspectorPanelSection* section);
    // Has `make` make the section of `slot` when the selection first shows that slot, replacing the one
    // there.
    void setSectionMaker(InspectorSlot slot, SectionMaker make);

    // The slots the current selection and mode show, in order; empty while no node is selected.
    const std::vector<InspectorSlot>& shownSlots() const noexcept { return shownSlots_; }
    ContentUnavailablePlacard& placard() const noexcept { return *placard_; }
    InspectorSection& exportSection() const noexcept { return *export_; }
    QScrollArea& scrollArea() const noexcept { return *scroll_; }

  private:
    void showSelection();
    // The section in `slot`, made now where its maker has not made it yet.
    InspectorPanelSection* madeSection(InspectorSlot slot);
    void place(InspectorSlot slot, InspectorPanelSection* section);
    void hideSection(InspectorPanelSection& section);

    SessionBridge& bridge_;
    QScrollArea* scroll_;
    QVBoxLayout* stack_;
    ContentUnavailablePlacard* placard_;
    std::array<InspectorPanelSection*, 8> sections_{};
    std::array<SectionMaker, 8> makers_{};
    InspectorSection* export_;
    std::vector<InspectorSlot> shownSlots_;
};

} // namespace zentik
