/*
 * Keeps a scrolling column of sections in step with the selection. The constructor registers
 * section makers and a bridge watch on the document, selection and workspace mode; each
 * notification, like each change of a section or maker, leads to `showSelection`, which reads the
 * session, stores the slots to show and walks them in index order. `sections_` and `makers_` are
 * parallel arrays indexed by the slot's value, and a maker is used up when its section is placed.
 * The position in the column follows from the slot's index, not from the order in which sections
 * are made.
 */
#include "DesignUI/Inspector/RightInspector.hpp"

#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"
#include "DesignUI/Inspector/FocusedWheelGuard.hpp"
#include "DesignUI/Inspector/InspectorAlignmentSection.hpp"
#include "DesignUI/Inspector/InspectorAnimationSection.hpp"
#include "DesignUI/Inspector/InspectorAppearanceSection.hpp"
#include "DesignUI/Inspector/InspectorComponentSection.hpp"
#include "DesignUI/Inspector/InspectorIdentitySection.hpp"
#include "DesignUI/Inspector/InspectorLayoutSection.hpp"
#include "DesignUI/Inspector/InspectorPrototypeSection.hpp"
#include "DesignUI/Inspector/InspectorSection.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zentik {

RightInspector::RightInspector(SessionBridge& bridge, std::shared_ptr<ColorChooser> colorChooser,
                               QWidget* parent)
    : QWidget(parent), bridge_(bridge), scroll_(new QScrollArea), stack_(new QVBoxLayout),
      placard_(new ContentUnavailablePlacard("cursorarrow", QStringLiteral("No selection"),
                                             QStringLiteral("Select a layer on the canvas."),
                                             placardMinimumHeight)),
      export_(new InspectorSection(QStringLiteral("Export"),
                                   {QStringLiteral("Format SVG"), QStringLiteral("Scale 1x")})) {
    // The placard and the export summary are made without a parent; adding them to the stack once
    // it is the layout of `content` hands them to that widget, which the scroll area then owns.
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    content->setLayout(stack_);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->setSpacing(0);
    stack_->addWidget(placard_);
    stack_->addWidget(export_);
    // The stretch takes the leftover height, so a short column stays at the top instead of
    // spreading out.
    stack_->addStretch(1);

    // The layout has to be on `content` before this call; a layout given later would leave the
    // content invisible.
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drawScrollBarsInBands(*scroll_);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(scroll_);

    // A section is made the first time the selection shows its slot: most windows open with nothing selected.
    EditorSession& session = bridge_.session();
    // The makers keep a reference to the session, which must therefore outlive the inspector. Each
    // registration runs `showSelection`, so with a node already selected a shown section is made
    // here rather than later.
    setSectionMaker(InspectorSlot::arrange, [&session] { return new InspectorAlignmentSection(session); });
    setSectionMaker(InspectorSlot::node, [&session] { return new InspectorIdentitySection(session); });
    setSectionMaker(InspectorSlot::components, [this] { return new InspectorComponentSection(bridge_); });
    setSectionMaker(InspectorSlot::layout, [&session] { return new InspectorLayoutSection(session); });
    setSectionMaker(InspectorSlot::animation, [this] { return new InspectorAnimationSection(bridge_); });
    setSectionMaker(InspectorSlot::appearance, [&session, colorChooser = std::move(colorChooser)] {
        return new InspectorAppearanceSection(session, colorChooser);
    });
    setSectionMaker(InspectorSlot::prototype, [this] { return new InspectorPrototypeSection(bridge_); });
    bridge_.watch(
        {EditorSessionField::document, EditorSessionField::selection, EditorSessionField::workspaceMode},
        this, &RightInspector::showSelection);
    FocusedWheelGuard::install(*this);
}

// Only looks the section up: it never runs a maker, and `at` throws for a slot outside the array.
InspectorPanelSection* RightInspector::section(InspectorSlot slot) const {
    return sections_.at(static_cast<std::size_t>(slot));
}

// Dropping the maker first keeps it from replacing or following the given section later. `section`
// must not be null, since `place` hides it at once.
void RightInspector::setSection(InspectorSlot slot, InspectorPanelSection* section) {
    makers_.at(static_cast<std::size_t>(slot)) = nullptr;
    place(slot, section);
    showSelection();
}

// The old section's pointer is cleared before `showSelection` runs, which would otherwise use a
// deleted widget. If the slot is shown at that moment, the new maker runs straight away; an empty
// `make` leaves the slot without a section.
void RightInspector::setSectionMaker(InspectorSlot slot, SectionMaker make) {
    const auto index = static_cast<std::size_t>(slot);
    delete sections_.at(index);
    sections_[index] = nullptr;
    makers_[index] = std::move(make);
    showSelection();
}

InspectorPanelSection* RightInspector::madeSection(InspectorSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (sections_[index] == nullptr && makers_[index]) {
        // The maker is taken out of the array before it is called, so it runs once even if making
        // the section leads back here. It must return a section, not null.
        place(slot, std::exchange(makers_[index], nullptr)());
    }
    return sections_[index];
}

// Counts only slots that hold a section, because empty ones have no widget in the stack. With
// sections in slots 0 and 3, placing slot 2 finds one above it and inserts at 0 + 1 + 1 = 2, just
// before slot 3's section.
void RightInspector::place(InspectorSlot slot, InspectorPanelSection* section) {
    const auto index = static_cast<std::size_t>(slot);
    delete sections_.at(index);
    sections_[index] = section;
    // After the placard and the sections of the slots above this one.
    const auto sectionsAbove =
        std::count_if(sections_.begin(), sections_.begin() + static_cast<std::ptrdiff_t>(index),
                      [](const InspectorPanelSection* other) { return other != nullptr; });
    // Hidden until `showSelection` has given it a node, so an unfilled section is not seen.
    section->hide();
    stack_->insertWidget(stack_->indexOf(placard_) + 1 + static_cast<int>(sectionsAbove), section);
}

// Without a selected node the slot list is empty, so the loop below hides whatever is still
// showing. Safe to call repeatedly: a section already on screen is given the node again, not made
// anew.
void RightInspector::showSelection() {
    const EditorSession& session = bridge_.session();
    const std::optional<DesignNode> node = session.selectedNode();
    shownSlots_ = node ? shownInspectorSlots(session.selection().selectedNodeIds().size(), node->type,
                                             session.workspaceMode())
                       : std::vector<InspectorSlot>{};
    placard_->setVisible(!node);
    for (std::size_t index = 0; index < sections_.size(); ++index) {
        const auto slot = static_cast<InspectorSlot>(index);
        const bool shows = std::find(shownSlots_.begin(), shownSlots_.end(), slot) != shownSlots_.end();
        if (shows) {
            if (InspectorPanelSection* section = madeSection(slot)) {
                section->showNode(*node);
                section->show();
            }
        } else if (sections_[index] != nullptr && !sections_[index]->isHidden()) {
            // `isHidden` asks for the section's own flag, not whether its window is on screen, so
            // a section is reset once each time it leaves the shown slots, even while the window
            // is closed.
            hideSection(*sections_[index]);
        }
    }
}

void RightInspector::hideSection(InspectorPanelSection& section) {
    section.leaveScreen();
    section.hide();
}

} // namespace zentik
