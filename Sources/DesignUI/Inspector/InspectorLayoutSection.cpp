/*
 * Builds the rows of layout controls and joins each to the session through a pair of lambdas, one
 * reading and one writing. A read goes through layout(), which asks the session for the selected
 * node each time, so no layout is kept here between calls. A write goes through updateLayout,
 * which changes one thing in a fresh copy and sends the whole, or through updateConstraints, which
 * sends both constraints. arrangeRows only decides which pickers are visible and leaves the values
 * alone.
 */
#include "DesignUI/Inspector/InspectorLayoutSection.hpp"

#include "DesignUI/Inspector/DimensionText.hpp"
#include "DesignUI/Inspector/InspectorFieldPair.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {
namespace {

std::vector<InspectorSegment<LayoutAlignment>> alignItemsSegments() {
    return {{QStringLiteral("Start"), LayoutAlignment::start},
            {QStringLiteral("Center"), LayoutAlignment::center},
            {QStringLiteral("End"), LayoutAlignment::end}};
}

std::vector<InspectorSegment<LayoutDistribution>> justifyContentSegments() {
    return {{QStringLiteral("Start"), LayoutDistribution::start},
            {QStringLiteral("Center"), LayoutDistribution::center},
            {QStringLiteral("End"), LayoutDistribution::end},
            {QStringLiteral("Between"), LayoutDistribution::spaceBetween}};
}

std::vector<InspectorSegment<HorizontalConstraint>> horizontalConstraintSegments() {
    return {{QStringLiteral("Left"), HorizontalConstraint::left},
            {QStringLiteral("Right"), HorizontalConstraint::right},
            {QStringLiteral("Center"), HorizontalConstraint::center},
            {QStringLiteral("Scale"), HorizontalConstraint::scale}};
}

std::vector<InspectorSegment<VerticalConstraint>> verticalConstraintSegments() {
    return {{QStringLiteral("Top"), VerticalConstraint::top},
            {QStringLiteral("Bottom"), VerticalConstraint::bottom},
            {QStringLiteral("Center"), VerticalConstraint::center},
            {QStringLiteral("Scale"), VerticalConstraint::scale}};
}

std::vector<InspectorSegment<PositioningMode>> positioningSegments() {
    return {{QStringLiteral("Flow"), PositioningMode::inFlow},
            {QStringLiteral("Absolute"), PositioningMode::absolute},
            {QStringLiteral("Overlay"), PositioningMode::overlay}};
}

// For a direction other than these two, arrangeRows hides Align and Justify.
bool arrangesChildren(LayoutDirection direction) {
    return direction == LayoutDirection::row || direction == LayoutDirection::column;
}

} // namespace

// session_ has to be initialised before the controls: a number field reads its binding inside its
// own constructor to show the first text, and that read goes through layout() to session_. Members
// are initialised in the order the class declares them, so session_ must stay declared above the
// controls.
InspectorLayoutSection::InspectorLayoutSection(EditorSession& session, QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Layout"), parent), session_(session),
      x_(positionField(QStringLiteral("X"), &LayoutProperties::x)),
      y_(positionField(QStringLiteral("Y"), &LayoutProperties::y)),
      width_(dimensionField(QStringLiteral("W"), &LayoutProperties::width)),
      height_(dimensionField(QStringLiteral("H"), &LayoutProperties::height)),
      gap_(new InspectorNumberField(
          QStringLiteral("Gap"), {[this] { return layout().gap; },
                                  [this](const double& gap) {
                                      updateLayout([gap](LayoutProperties& changed) { changed.gap = gap; });
                                  }})),
      // One number for all four sides: the top one shows, an edit makes all four equal.
      padding_(new InspectorNumberField(QStringLiteral("Pad"), {[this] { return layout().padding.top; },
                                                                [this](const double& padding) {
                                                                    updateLayout(
                                                                        [padding](LayoutProperties& changed) {
                                                                            // With 4 at the top and 8 on the left the field
                                                                            // shows 4; committing 6 stores 6 on all four sides,
                                                                            // and the 8 is gone.
                                                                            changed.padding = Insets(padding);
                                                                        });
                                                                }})),
      alignItems_(new InspectorSegmentedPicker(
          QStringLiteral("Align"),
          InspectorBinding<LayoutAlignment>{[this] { return layout().alignItems; },
                                            [this](const LayoutAlignment& alignment) {
                                                updateLayout([alignment](LayoutProperties& changed) {
                                                    changed.alignItems = alignment;
                                                });
                                            }},
          alignItemsSegments())),
      justifyContent_(new InspectorSegmentedPicker(
          QStringLiteral("Justify"),
          InspectorBinding<LayoutDistribution>{[this] { return layout().justifyContent; },
                                               [this](const LayoutDistribution& distribution) {
                                                   updateLayout([distribution](LayoutProperties& changed) {
                                                       changed.justifyContent = distribution;
                                                   });
                                               }},
          justifyContentSegments())),
      horizontalConstraint_(new InspectorSegmentedPicker(
          QStringLiteral("X Constraint"),
          InspectorBinding<HorizontalConstraint>{[this] { return layout().constraints.horizontal; },
                                                 [this](const HorizontalConstraint& horizontal) {
                                                     // The session call takes both axes, so the one this
                                                     // picker does not edit is read from the stored
                                                     // layout at the moment of the edit and sent back as
                                                     // it was. The Y picker does the same the other way
                                                     // round.
                                                     updateConstraints(horizontal,
                                                                       layout().constraints.vertical);
                                                 }},
          horizontalConstraintSegments())),
      verticalConstraint_(new InspectorSegmentedPicker(
          QStringLiteral("Y Constraint"),
          InspectorBinding<VerticalConstraint>{[this] { return layout().constraints.vertical; },
                                               [this](const VerticalConstraint& vertical) {
                                                   updateConstraints(layout().constraints.horizontal,
                                                                     vertical);
                                               }},
          verticalConstraintSegments())),
      positioning_(new InspectorSegmentedPicker(
          QStringLiteral("Positioning"),
          InspectorBinding<PositioningMode>{[this] { return layout().positioning; },
                                            [this](const PositioningMode& positioning) {
                                                updateLayout([positioning](LayoutProperties& changed) {
                                                    changed.positioning = positioning;
                                                    // In the flow the parent places the node.
                                                    if (positioning == PositioningMode::inFlow) {
                                                        // Cleared in the same change as the mode, so the
                                                        // session gets one update and not three. A node at
                                                        // 40, 12 switched to Flow has neither coordinate,
                                                        // and its X and Y fields read 0; switching it on to
                                                        // Absolute does not bring 40, 12 back. The other two
                                                        // modes leave x and y as they are.
                                                        changed.x.reset();
                                                        changed.y.reset();
                                                    }
                                                });
                                            }},
          positioningSegments())) {
    // The order of these calls is the order in which the rows are added; arrangeRows later hides
    // rows in place and does not remove them.
    addRow(new InspectorFieldPair(x_, y_));
    addRow(new InspectorFieldPair(width_, height_));
    addRow(new InspectorFieldPair(gap_, padding_));
    addRow(alignItems_);
    addRow(justifyContent_);
    addRow(horizontalConstraint_);
    addRow(verticalConstraint_);
    addRow(positioning_);
}

// Works from the node it is handed, not from layout(). Both conditions are set on each call, so
// rows hidden for one node come back for the next that needs them.
void InspectorLayoutSection::arrangeRows(const DesignNode& node) {
    const bool arranges = arrangesChildren(node.authored.layout.direction);
    alignItems_->setVisible(arranges);
    justifyContent_->setVisible(arranges);
    // A node without a parent has nothing to be pinned to.
    const bool pinned = node.parentId.has_value();
    horizontalConstraint_->setVisible(pinned);
    verticalConstraint_->setVisible(pinned);
}

// Returns a copy, so changing the result has no effect until it is sent to the session. The
// default layout lets the bindings answer while nothing is selected.
LayoutProperties InspectorLayoutSection::layout() const {
    const std::optional<DesignNode> node = session_.selectedNode();
    return node ? node->authored.layout : LayoutProperties{};
}

// Starts from the layout as stored now, so an edit made through another control a moment earlier
// is kept and not overwritten. `change` runs before this returns, which is why a caller may
// capture its own locals by reference.
void InspectorLayoutSection::updateLayout(const std::function<void(LayoutProperties&)>& change) {
    LayoutProperties changed = layout();
    change(changed);
    runDroppingError("Editing the layout", [&] { session_.updateSelectedLayout(changed); });
}

// Does not pass through updateLayout: the session has a call of its own for the two constraints.
void InspectorLayoutSection::updateConstraints(HorizontalConstraint horizontal, VerticalConstraint vertical) {
    runDroppingError("Editing the constraints",
                     [&] { session_.updateSelectedConstraints(horizontal, vertical); });
}

// Shows 0 while the node has no position on that axis; a commit always stores a number.
InspectorNumberField* InspectorLayoutSection::positionField(const QString& label,
                                                            std::optional<double> LayoutProperties::*axis) {
    // `axis` is a pointer to a member of LayoutProperties, captured by value, so the same two
    // lambdas serve X and Y and stay valid after this function returns.
    return new InspectorNumberField(
        label, {[this, axis] { return (layout().*axis).value_or(0); },
                [this, axis](const double& position) {
                    // Only the edited axis gains a number: with both absent, committing 25 in X
                    // stores x as 25 and leaves y absent.
                    updateLayout([axis, position](LayoutProperties& changed) { changed.*axis = position; });
                }});
}

// Writes at every keystroke whose whole text reads as a size rule; any other text writes nothing.
InspectorDimensionField* InspectorLayoutSection::dimensionField(const QString& label,
                                                                Dimension LayoutProperties::*axis) {
    return new InspectorDimensionField(
        label, {[this, axis] { return DimensionText::format(layout().*axis); },
                [this, axis](const QString& text) {
                    // Parsing comes before any change, so a half-typed rule sends nothing to the
                    // session and the stored dimension stays.
                    const std::optional<Dimension> parsed = DimensionText::parse(text);
                    if (parsed) {
                        // `parsed` is captured by reference, which holds because updateLayout
                        // calls the lambda before this block ends.
                        updateLayout([axis, &parsed](LayoutProperties& changed) { changed.*axis = *parsed; });
                    }
                }});
}

} // namespace zentik
