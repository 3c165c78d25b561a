/*
 * Offers six buttons that align the selection and two that distribute it, each passing its edge or
 * axis straight to the editor session. Two tables drive the section: the constructor makes the
 * buttons from them in order, and applyIcons later walks the same tables to give each button its
 * symbol. arrangeRows sets which buttons can be used from the session's selection, and a palette
 * change has the icons made again in the new text colour.
 */
#include "DesignUI/Inspector/InspectorAlignmentSection.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace zentik {
namespace {

struct AlignmentButtonRow {
    const char* symbolName;
    const char* helpText;
    AlignEdge edge;
};

// The order is the order in the grid, three to a line: horizontal edges first, vertical ones
// below. A button and its row share an index, in the constructor and in applyIcons.
constexpr std::array<AlignmentButtonRow, 6> alignmentButtonRows{{
    {"align.horizontal.left", "Left", AlignEdge::leading},
    {"align.horizontal.center", "Center", AlignEdge::centerX},
    {"align.horizontal.right", "Right", AlignEdge::trailing},
    {"align.vertical.top", "Top", AlignEdge::top},
    {"align.vertical.center", "Middle", AlignEdge::centerY},
    {"align.vertical.bottom", "Bottom", AlignEdge::bottom},
}};

struct DistributeButtonRow {
    const char* title;
    const char* symbolName;
    DistributeAxis axis;
};

// The rows must stand in the order of the DistributeAxis values: buttons are stored by row number,
// but distributeButton looks them up by the value of the axis.
constexpr std::array<DistributeButtonRow, 2> distributeButtonRows{{
    {"Distribute X", "arrow.left.and.right", DistributeAxis::horizontal},
    {"Distribute Y", "arrow.up.and.down", DistributeAxis::vertical},
}};

constexpr int gridColumns = 3;
constexpr int minimumColumnWidth = 10;
constexpr int distributeSpacing = 8;
// Distributing evens out the gaps between nodes, and two nodes have only one gap.
constexpr std::size_t distributeMinimumIds = 3;

} // namespace

InspectorAlignmentSection::InspectorAlignmentSection(EditorSession& session, QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Arrange"), parent), session_(session) {
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setVerticalSpacing(lineSpacing);
    for (int column = 0; column < gridColumns; ++column) {
        // Equal stretch on all columns keeps the buttons the same width however wide the section
        // gets.
        gridLayout->setColumnStretch(column, 1);
        gridLayout->setColumnMinimumWidth(column, minimumColumnWidth);
    }
    for (std::size_t index = 0; index < alignmentButtonRows.size(); ++index) {
        const AlignmentButtonRow& row = alignmentButtonRows[index];
        alignmentButtons_[index] = alignmentButton(QString::fromUtf8(row.helpText), row.edge);
        gridLayout->addWidget(alignmentButtons_[index], static_cast<int>(index) / gridColumns,
                              static_cast<int>(index) % gridColumns);
    }
    addRow(grid);

    auto* distribute = new QWidget;
    auto* distributeLayout = new QHBoxLayout(distribute);
    distributeLayout->setContentsMargins(0, 0, 0, 0);
    distributeLayout->setSpacing(distributeSpacing);
    for (std::size_t index = 0; index < distributeButtonRows.size(); ++index) {
        const DistributeButtonRow& row = distributeButtonRows[index];
        distributeButtons_[index] = distributeButton(QString::fromUtf8(row.title), row.axis);
        distributeLayout->addWidget(distributeButtons_[index], 1);
    }
    addRow(distribute);
    // Runs last because it dereferences the buttons of both arrays.
    applyIcons();
}

QPushButton& InspectorAlignmentSection::distributeButton(DistributeAxis axis) const {
    // at() throws for an axis value beyond the array instead of reading past its end.
    return *distributeButtons_.at(static_cast<std::size_t>(axis));
}

// The node is ignored, since the number of selected ids decides. With two selected both distribute
// buttons are off, with three they are on; the alignment buttons are not touched here.
void InspectorAlignmentSection::arrangeRows(const DesignNode& /*node*/) {
    const bool canDistribute = session_.selection().selectedNodeIds().size() >= distributeMinimumIds;
    for (QPushButton* button : distributeButtons_) {
        button->setEnabled(canDistribute);
    }
}

void InspectorAlignmentSection::changeEvent(QEvent* event) {
    InspectorPanelSection::changeEvent(event);
    // An icon keeps the tint it was made with, so without this the symbols would stay in the old
    // colour after a switch between light and dark.
    if (event->type() == QEvent::PaletteChange) {
        applyIcons();
    }
}

// The button shows only a symbol, so the help text serves both as tooltip and as the name for
// assistive tools. The symbol itself comes from applyIcons.
QPushButton* InspectorAlignmentSection::alignmentButton(const QString& helpText, AlignEdge edge) {
    auto* button = new QPushButton;
    button->setToolTip(helpText);
    button->setAccessibleName(helpText);
    button->setMinimumHeight(buttonMinimumHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The edge is copied into the handler because the click comes long after this method has
    // returned.
    connect(button, &QPushButton::clicked, this, [this, edge] {
        runDroppingError("Aligning the selection", [&] { session_.alignSelection(edge); });
    });
    return button;
}

// Carries a visible title, so unlike alignmentButton it sets no tooltip or accessible name; Qt
// takes the accessible name from the button's text.
QPushButton* InspectorAlignmentSection::distributeButton(const QString& title, DistributeAxis axis) {
    auto* button = new QPushButton(title);
    button->setMinimumHeight(buttonMinimumHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, [this, axis] {
        runDroppingError("Distributing the selection", [&] { session_.distributeSelection(axis); });
    });
    return button;
}

// The symbols take the buttons' text colour of the window's scheme.
void InspectorAlignmentSection::applyIcons() {
    // Taken from the section's own palette and shared by all the buttons, so one call leaves every
    // symbol in the same colour.
    const QColor tint = palette().color(QPalette::ButtonText);
    for (std::size_t index = 0; index < alignmentButtonRows.size(); ++index) {
        alignmentButtons_[index]->setIcon(SymbolIcons::icon(alignmentButtonRows[index].symbolName, tint));
    }
    for (std::size_t index = 0; index < distributeButtonRows.size(); ++index) {
        distributeButtons_[index]->setIcon(SymbolIcons::icon(distributeButtonRows[index].symbolName, tint));
    }
}

} // namespace zentik
