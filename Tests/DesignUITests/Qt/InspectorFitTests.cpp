/*
 * Fills the inspector with overlong names, texts and files and checks that nothing reaches past
 * the right edge of its scroll column. One test drives a single session through a frame, a text,
 * an image, a component instance and the animate workspace, editing the selected node each time.
 * After each step a shared check measures the widgets in the light and the dark scheme and saves a
 * picture of each. The steps build on one another, so the session keeps the long names and the
 * longer file as it goes on.
 */
#include "DesignUI/Inspector/InspectorImageSection.hpp"
#include "DesignUI/Inspector/InspectorSlots.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QScrollArea>
#include <QTest>

#include <filesystem>
#include <string>

namespace zentik {

namespace {

const std::string longName = "Quarterly results overview with every regional breakdown and appendix";

// The widgets shown in the inspector whose right edge passes the column's, by class.
QStringList widgetsPastTheColumn(const RightInspector& inspector) {
    const QWidget& content = *inspector.scrollArea().widget();
    const int column = inspector.scrollArea().viewport()->width();
    QStringList past;
    // The content widget is measured by itself first, because it can be wider than the viewport
    // while each child still ends inside the column.
    if (content.width() > column) {
        past.append(QStringLiteral("the content"));
    }
    for (const QWidget* widget : content.findChildren<QWidget*>()) {
        // Visibility is asked relative to the content, so hidden sections are skipped whatever the
        // state of the window. The right edge is mapped into content coordinates and may touch the
        // column: at a column of 300, a widget at 200 with width 100 fits, and one with width 101
        // is listed.
        if (widget->isVisibleTo(&content) &&
            widget->mapTo(&content, QPoint(widget->width(), 0)).x() > column) {
            past.append(QString::fromLatin1(widget->metaObject()->className()));
        }
    }
    return past;
}

} // namespace

class InspectorFitTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test slot, so settings stored by an earlier test do not carry
    // over.
    void init() { test_support::resetUserDefaults(); }

    // Long names, a long colour text and the longest duration fit the 300 wide column: labels end in an
    // ellipsis and fields scroll their text, in both schemes.
    void longTextsStayInsideTheColumn() {
        test_support::InspectorOnPanelWorkspace fixture;
        auto chooser = std::make_shared<test_support::FakeFileChooser>();
        // The chooser is captured by value to share its ownership with the maker, while the
        // fixture is captured by reference and has to outlive it.
        fixture.inspector->setSectionMaker(InspectorSlot::image, [&fixture, chooser] {
            return new InspectorImageSection(fixture.session(), chooser);
        });
        EditorSession& session = fixture.session();
        // Tall enough for the pictures to show every section.
        fixture.host.resize(300, 1500);
        QVERIFY(fixture.host.showActive());
        fixture.host.elsewhere->hide();

        const auto check = [&](const QString& picture) {
            test_support::settle();
            for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
                applyEditorTheme(fixture.host, DesignEditorTheme{scheme});
                test_support::settle();
                const QStringList past = widgetsPastTheColumn(*fixture.inspector);
                // A failure returns from the lambda only, so the steps after it still run and
                // report their own widgets.
                QVERIFY2(past.isEmpty(), qPrintable(picture + ": " + past.join(", ")));
                test_support::saveScreenshot(fixture.host,
                                             picture + (scheme == ColorScheme::dark ? "-dark" : "-light"));
            }
        };

        fixture.select({"badge"});
        session.renameSelectedNode(longName);
        // The style is copied from the node and only its fill replaced, so the update keeps the
        // other authored properties.
        StyleProperties style = fixture.node("badge").authored.style;
        style.fill = Paint("#2563EB and a colour text far longer than any column of the window");
        session.updateSelectedStyle(style);
        check("inspector-fit-frame");

        fixture.select({"title"});
        session.renameSelectedNode(longName);
        session.updateSelectedText(longName);
        check("inspector-fit-text");

        const std::filesystem::path longFile =
            fixture.workspace.root() / "Assets" / (longName + " final approved version.png");
        // The import needs a real image under a long name, so the workspace's own photo is copied
        // instead of writing an empty file.
        std::filesystem::copy_file(fixture.workspace.root() / "Assets" / "photo.png", longFile);
        fixture.select({"photo"});
        session.importImageFile(longFile);
        check("inspector-fit-image");

        fixture.select({"badge"});
        const std::optional<EditorComponentSummary> component =
            session.createComponentFromSelection(longName);
        // The id is read from the optional on the next line, so the test has to stop here when no
        // component was made.
        QVERIFY(component);
        QVERIFY(session.insertComponentInstance(component->id));
        check("inspector-fit-instance");

        session.switchWorkspace(EditorWorkspaceMode::animate);
        fixture.select({"title"});
        session.updateSelectedAnimationTiming(10, 3600);
        check("inspector-fit-animation");
    }
};

ZENTIK_QT_TEST(InspectorFitTests)

} // namespace zentik

#include "InspectorFitTests.moc"
