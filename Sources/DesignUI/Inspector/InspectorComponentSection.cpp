/*
 * Shows the component definition and instance the selected node belongs to, and offers detaching,
 * creating and inserting. showComponents() reads the state afresh from the session and sets the
 * rows from it. It is reached from arrangeRows() for a node and from the bridge's watch on the
 * components field. The button and menu handlers call the session inside runDroppingError() and
 * touch no widget themselves, so what they change becomes visible through those two paths.
 */
#include "DesignUI/Inspector/InspectorComponentSection.hpp"

#include "DesignUI/Inspector/InspectorReadOnlyRow.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/MenuButtonArrow.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace zentik {
namespace {

constexpr const char* detachSymbolName = "link.badge.minus";
constexpr const char* createSymbolName = "square.stack.3d.up";
constexpr const char* insertSymbolName = "plus.square.on.square";

// The button is made without a parent; addRow() later gives it to the section.
QPushButton* componentActionButton(const QString& title) {
    auto* button = new QPushButton(title);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

QString definitionName(const std::vector<EditorComponentSummary>& summaries,
                       const std::string& definitionId) {
    // The search is linear and compares the id as CanonicalText. With one summary of id "a" named
    // "Card", "a" gives "Card" and "b" gives "b".
    const auto found =
        std::find_if(summaries.begin(), summaries.end(), [&](const EditorComponentSummary& summary) {
            return summary.id == CanonicalText(definitionId);
        });
    return QString::fromStdString(found == summaries.end() ? definitionId : found->name);
}

// Members are initialised in the order the class declares them, so insert_ must stay declared
// before insertMenu_, which takes it as its parent.
InspectorComponentSection::InspectorComponentSection(SessionBridge& bridge, QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Components"), parent), session_(bridge.session()),
      definition_(new InspectorReadOnlyRow(QStringLiteral("Definition"), QString())),
      instance_(new InspectorReadOnlyRow(QStringLiteral("Instance"), QString())),
      detach_(componentActionButton(QStringLiteral("Detach Instance"))),
      create_(componentActionButton(QStringLiteral("Create Component"))), insert_(new QToolButton),
      insertMenu_(new QMenu(insert_)) {
    insert_->setText(QStringLiteral("Insert Component"));
    insert_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // With InstantPopup a press opens the menu at once and the button triggers no action of its
    // own, so only the menu's entries are connected.
    insert_->setPopupMode(QToolButton::InstantPopup);
    insert_->setAutoRaise(true);
    insert_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // setMenu() does not take ownership; the menu is deleted with the button because the button is
    // its parent.
    insert_->setMenu(insertMenu_);
    centreMenuArrow(*insert_);
    addRow(definition_);
    addRow(instance_);
    addRow(detach_);
    addRow(create_);
    addRow(insert_);
    connect(detach_, &QPushButton::clicked, this, [this] {
        runDroppingError("Detaching the component instance",
                         [&] { session_.detachSelectedComponentInstance(); });
    });
    connect(create_, &QPushButton::clicked, this, [this] {
        runDroppingError("Creating a component", [&] { session_.createComponentFromSelection(); });
    });
    // A new or undone definition changes no node, so the store is followed apart from the frame's refresh.
    bridge.watch({EditorSessionField::components}, this, [this] {
        // isHidden() asks about this widget's own flag, not its ancestors': the section still
        // updates inside a hidden parent, and is skipped when hidden itself.
        if (!isHidden()) {
            showComponents();
        }
    });
    // changeEvent() reports later palette changes only, so the first icons are set here.
    applyIcons();
}

// The node is not used because the watch callback has none to pass; both paths read the selection
// from the session instead.
void InspectorComponentSection::arrangeRows(const DesignNode& /*node*/) {
    showComponents();
}

void InspectorComponentSection::changeEvent(QEvent* event) {
    InspectorPanelSection::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyIcons();
    }
}

// The definition row and the instance row are shown independently of each other, while Detach and
// Create exclude each other: exactly one is visible, depending on whether there is an instance id.
// A row's value is set only when its id exists, so a hidden row may still hold an earlier text.
void InspectorComponentSection::showComponents() {
    const std::vector<EditorComponentSummary> summaries = session_.componentSummaries();
    const std::optional<std::string> definitionId = session_.selectedComponentDefinitionId();
    const std::optional<std::string> instanceId = session_.selectedComponentInstanceId();
    definition_->setVisible(definitionId.has_value());
    if (definitionId) {
        definition_->setValue(definitionName(summaries, *definitionId));
    }
    instance_->setVisible(instanceId.has_value());
    detach_->setVisible(instanceId.has_value());
    create_->setVisible(!instanceId.has_value());
    if (instanceId) {
        instance_->setValue(QString::fromStdString(*instanceId));
    }
    const std::optional<DesignNode> node = session_.selectedNode();
    // Create is disabled, not hidden, when the selection does not suit: with two nodes selected
    // and no instance id it stays visible but grey. The test of node must come before node->type,
    // as there may be no selected node.
    create_->setEnabled(session_.selection().selectedNodeIds().size() == 1 && node &&
                        node->type != NodeType::page);
    insert_->setVisible(!summaries.empty());
    // Called for an empty list too, so that entries of removed definitions leave the menu.
    fillInsertMenu(summaries);
}

// One entry per definition, titled with its name and keyed by its id: equal names insert their own.
void InspectorComponentSection::fillInsertMenu(const std::vector<EditorComponentSummary>& summaries) {
    if (summaries == menuSummaries_) {
        return;
    }
    menuSummaries_ = summaries;
    // clear() deletes the actions the menu owns and their connections with them, so handlers of
    // earlier entries do not pile up.
    insertMenu_->clear();
    for (const EditorComponentSummary& summary : summaries) {
        QAction* entry = insertMenu_->addAction(QString::fromStdString(summary.name));
        // The id is captured by value: the summary is a reference into a list that may be gone
        // when the entry is triggered.
        connect(entry, &QAction::triggered, this, [this, id = summary.id] {
            runDroppingError("Inserting a component", [&] { session_.insertComponentInstance(id); });
        });
    }
}

// The symbols take the buttons' text colour of the window's scheme.
void InspectorComponentSection::applyIcons() {
    // The tint is handed over when an icon is made, so a new palette needs new icons.
    const QColor tint = palette().color(QPalette::ButtonText);
    detach_->setIcon(SymbolIcons::icon(detachSymbolName, tint));
    create_->setIcon(SymbolIcons::icon(createSymbolName, tint));
    insert_->setIcon(SymbolIcons::icon(insertSymbolName, tint));
}

} // namespace zentik
