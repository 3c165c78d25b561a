#pragma once

#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/ScopedDefaultLocale.hpp"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace zentik::test_support {

// A window holding inspector controls over a plain line edit that takes the focus away from them.
class InspectorHost final : public QWidget {
  public:
    InspectorHost() : layout_(new QVBoxLayout(this)), elsewhere(new QLineEdit) {
        applyEditorTheme(*this, DesignEditorTheme{});
        setAutoFillBackground(true);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
        layout_->addWidget(elsewhere);
        resize(280, 400);
    }

    template <class Control> Control* add(Control* control) {
        layout_->insertWidget(layout_->count() - 1, control);
        return control;
    }

    // Shows the window active, so focus moves as it does for the person.
    bool showActive() {
        show();
        activateWindow();
        return QTest::qWaitForWindowExposed(this) && QTest::qWaitForWindowActive(this);
    }

  private:
    QVBoxLayout* layout_;

  public:
    QLineEdit* elsewhere;
};

// The inspector on a real session opened on the panel workspace, in an active window of the editor's
// palette, 300 wide like the work column.
class InspectorOnPanelWorkspace {
  public:
    InspectorOnPanelWorkspace() {
        panel.open(workspace);
        inspector = host.add(new RightInspector(panel.bridge(), colorChooser));
        host.resize(300, 640);
    }

    EditorSession& session() { return panel.session(); }
    // Selects `ids` (the last is the primary one) and lets the inspector follow.
    void select(const std::vector<std::string>& ids) {
        std::vector<NodeID> nodeIds;
        for (const std::string& id : ids) {
            nodeIds.emplace_back(id);
        }
        panel.session().select(nodeIds);
        settle();
    }
    const DesignNode& node(const char* id) { return *panel.session().document().nodesById.find(NodeID(id)); }

    std::shared_ptr<FakeColorChooser> colorChooser = std::make_shared<FakeColorChooser>();
    PanelWorkspace workspace;
    PanelSession panel;
    InspectorHost host;
    RightInspector* inspector = nullptr;
};

// Types `text` into the field as the person would, after taking the focus.
inline void typeInto(QLineEdit& field, const QString& text) {
    field.setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(&field, text);
}

// Types `text` over the field's whole text, key by key (an empty text deletes it all).
inline void typeOver(QLineEdit& field, const QString& text) {
    field.setFocus(Qt::MouseFocusReason);
    field.selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(&field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(&field, text);
    }
}

// Types `text` over the field's whole text and presses Return.
inline void commitTyped(QLineEdit& field, const QString& text) {
    typeOver(field, text);
    QTest::keyClick(&field, Qt::Key_Return);
}

inline const QLocale englishLocale{QLocale::English, QLocale::UnitedStates};
inline const QLocale germanLocale{QLocale::German, QLocale::Germany};

} // namespace zentik::test_support
