/*
 * Edits the selected node's name and, for text nodes, its text. Each field has a pair of
 * functions: one reads the value from the session, the other writes it back inside
 * runDroppingError(). No copy of the node is kept here, so a read reflects whatever is selected at
 * that moment.
 */
#include "DesignUI/Inspector/InspectorIdentitySection.hpp"

#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

namespace zentik {

// The field functions capture this and use session_ when they are called, so the session must
// outlive their use.
InspectorIdentitySection::InspectorIdentitySection(EditorSession& session, QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Node"), parent), session_(session),
      name_(new InspectorTextField(QStringLiteral("Name"),
                                   {[this] {
                                        const std::optional<DesignNode> node = session_.selectedNode();
                                        return node ? QString::fromStdString(node->name) : QString();
                                    },
                                    [this](const QString& name) {
                                        runDroppingError("Renaming the node", [&] {
                                            session_.renameSelectedNode(name.toStdString());
                                        });
                                    }})),
      text_(new InspectorTextField(
          QStringLiteral("Text"),
          {[this] {
               const std::optional<DesignNode> node = session_.selectedNode();
               // A node without text reads as an empty string, which keeps the reader valid for
               // other node types too.
               return node ? QString::fromStdString(node->authored.text.value_or(std::string())) : QString();
           },
           [this](const QString& text) {
               runDroppingError("Editing the text", [&] { session_.updateSelectedText(text.toStdString()); });
           }})) {
    addRow(name_);
    addRow(text_);
}

void InspectorIdentitySection::arrangeRows(const DesignNode& node) {
    // Only visibility changes here; the name row is shown for any node type.
    text_->setVisible(node.type == NodeType::text);
}

} // namespace zentik
