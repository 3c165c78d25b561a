/*
 * Drives an export through a real EditorRootView, from the options sheet or a ready draft, through
 * the save dialog, to the written file and the message shown afterwards. Each test gets a new root
 * view from init, and most then open a workspace of their own with openWorkspace. The dialog is a
 * fake: a test sets its answer before exporting and can read the recorded requests later. Outcomes
 * are read from exportMessage and from the disk.
 */
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/ExportOptionsSheet.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Platform/Files.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// The size is fixed at 200 by 100 and the fill is solid, so every layer has something to draw.
DesignNode filledRect(const std::string& id, const std::string& name) {
    DesignNode rect = test_support::makeNode(id, NodeType::rect, name);
    rect.authored.layout.width = Dimension::fixed(200);
    rect.authored.layout.height = Dimension::fixed(100);
    rect.authored.style.fill = Paint(ColorValue("#3366FF"));
    return rect;
}

// Page "page-1" named `pageName` holding a card, a logo and two icons (each icon exports with a warning).
ZentikProject exportProject(const std::string& pageName) {
    ZentikProject project = test_support::projectWithPage("page-1");
    DesignDocument& document = project.document;
    document.nodesById.update(NodeID("page-1"), [&pageName](DesignNode& page) { page.name = pageName; });
    test_support::attach(document, NodeID("page-1"), filledRect("card", "Hero Card / Final"));
    test_support::attach(document, NodeID("page-1"), filledRect("logo", "Logo"));
    DesignNode icon = filledRect("icon", "Icon");
    icon.type = NodeType::icon;
    test_support::attach(document, NodeID("page-1"), icon);
    // The same node goes in again as a second icon. Its id has to change first, because the
    // document keeps its nodes by id.
    icon.id = NodeID("badge");
    icon.name = "Badge";
    test_support::attach(document, NodeID("page-1"), icon);
    return project;
}

// A file that cannot be opened gives an empty vector rather than an error, and a symbolic link is
// read through to its target. The test of refused paths relies on both.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace

// QTest runs the slots on one object, calling init before and cleanup after each test. Whatever
// these two do not renew, such as folder_, carries over from test to test.
class ExportFlowTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Stored defaults are cleared before the view is built, so that nothing an earlier test saved
    // can reach it. If a check fails here, QTest skips the test itself.
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        rootView_ = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView_));
    }

    void cleanup() { rootView_.reset(); }

    // Checks the draft and the controls against each other: PNG is segment 0, the scope is the
    // page, and the selection entry is disabled because nothing is selected. Embedding images can
    // be switched on only once SVG is chosen.
    void aFreshSheetShowsTheDefaultsForItsFormat() {
        openWorkspace("fresh", "Home");
        rootView_->presentExportSheet(ZentikExportFormat::png);
        ExportOptionsSheet* sheet = rootView_->exportSheet();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->width(), 380);
        QCOMPARE(rootView_->exportDraft()->scaleText, std::string("1"));
        QCOMPARE(sheet->scopePicker().currentIndex(), 0);
        QCOMPARE(sheet->scopePicker().itemText(0), QStringLiteral("Home"));
        QCOMPARE(sheet->scopePicker().itemText(1), QStringLiteral("Selection"));
        QVERIFY(!scopeSelectionEnabled(*sheet));
        QCOMPARE(sheet->formatPicker().selectedIndex(), 0);
        QCOMPARE(sheet->scaleField().text(), QStringLiteral("1"));
        QVERIFY(sheet->widthField().text().isEmpty() && sheet->heightField().text().isEmpty());
        QCOMPARE(sheet->backgroundPicker().currentText(), QStringLiteral("Document"));
        QVERIFY(!sheet->embedImagesSwitch().isChecked() && !sheet->embedImagesSwitch().isEnabled());
        QVERIFY(sheet->exportButton().isDefault());

        // A click on the segment, rather than a change to the draft, shows that the control writes
        // its choice into the draft.
        sheet->formatPicker().segment(1)->click();
        QVERIFY(sheet->embedImagesSwitch().isEnabled());
        QCOMPARE(sheet->draft().format, ZentikExportFormat::svg);

        // Cancelling drops both the draft and the sheet, so the sheet pointer must not be used
        // after this.
        sheet->cancelButton().click();
        QCOMPARE(rootView_->exportDraft(), std::nullopt);
        QVERIFY(!rootView_->exportSheet());
    }

    // The selection changes while the sheet is open. The entry's text follows the count, with
    // singular and plural, and the chosen scope survives as long as one layer is left. An empty
    // selection moves the choice back to the page.
    void theSelectionOptionCountsLayersAndFollowsTheSelection() {
        openWorkspace("selection", "Home");
        session().select(std::vector<NodeID>{"card", "logo", "icon"});
        rootView_->presentExportSheet(ZentikExportFormat::svg);
        ExportOptionsSheet* sheet = rootView_->exportSheet();
        QCOMPARE(sheet->scopePicker().itemText(1), QStringLiteral("3 selected layers"));
        QVERIFY(scopeSelectionEnabled(*sheet));
        // QComboBox emits activated only when a user picks an item, not on setCurrentIndex, so the
        // signal is sent by hand.
        sheet->scopePicker().setCurrentIndex(1);
        Q_EMIT sheet->scopePicker().activated(1);
        QCOMPARE(sheet->subtitle().text(), QStringLiteral("3 selected layers"));

        session().select(std::vector<NodeID>{"card"});
        test_support::settle();
        QCOMPARE(sheet->scopePicker().itemText(1), QStringLiteral("1 selected layer"));
        QCOMPARE(sheet->draft().scopeChoice, EditorExportDraft::ScopeChoice::selection);

        session().select(std::vector<NodeID>{});
        test_support::settle();
        QCOMPARE(sheet->draft().scopeChoice, EditorExportDraft::ScopeChoice::page);
        QCOMPARE(sheet->scopePicker().currentIndex(), 0);
        QVERIFY(!scopeSelectionEnabled(*sheet));
    }

    // Every draft asks for the selection. One layer gives its name, an id without a node the id
    // itself, several layers a fixed word, and no layer the page's name or, if that is empty,
    // "export". Letters become lower case, and each space or slash its own hyphen without merging:
    // "Hero Card / Final" turns into "hero-card---final". The é of "Café" stays.
    void theSaveDialogProposesTheSlugOfWhatIsExported() {
        struct Row {
            const char* name;
            std::string pageName;
            std::vector<NodeID> selection;
            ZentikExportFormat format;
            QString presetName;
        };
        const std::vector<Row> rows{
            {"one layer", "Home", {"card"}, ZentikExportFormat::png, "hero-card---final.png"},
            {"an id without node", "Home", {"Gone Node"}, ZentikExportFormat::png, "gone-node.png"},
            {"several layers", "Home", {"card", "logo"}, ZentikExportFormat::svg, "selection.svg"},
            {"nothing selected", "Café", {}, ZentikExportFormat::png, "café.png"},
            {"a page without name", "", {}, ZentikExportFormat::png, "export.png"},
        };
        int index = 0;
        for (const Row& row : rows) {
            // The index gives each row a separate folder: slug-0, slug-1 and so on.
            openWorkspace("slug-" + std::to_string(index++), row.pageName);
            session().select(row.selection);
            EditorExportDraft draft = EditorExportDraft::fresh(row.format);
            draft.scopeChoice = EditorExportDraft::ScopeChoice::selection;
            rootView_->exportCurrentDesign(draft);
            QVERIFY2(!chooser().requests.empty(), row.name);
            // One chooser serves all rows and keeps adding to its list, so the last request is the
            // one this row caused.
            const FileChooserRequest& request = chooser().requests.back();
            QVERIFY2(request.presetName == row.presetName, row.name);
            const QString extension = row.format == ZentikExportFormat::svg ? "svg" : "png";
            QVERIFY2(request.title == "Export " + extension.toUpper(), row.name);
            QVERIFY2(request.prompt == "Export", row.name);
            QVERIFY2(request.defaultSuffix == extension, row.name);
            QVERIFY2(request.nameFilter.contains("*." + extension), row.name);
            // The chooser answered nothing: a cancelled dialog writes nothing and sets no message.
            QVERIFY2(!rootView_->exportMessage(), row.name);
        }
    }

    void noPageMeansNothingToExportAndNoDialog() {
        // Not shown, so that start-up opens nothing over the empty document.
        rootView_ = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::bootstrapOf(DesignDocument::empty("0.1")), std::nullopt,
            test_support::testServices(test_support::homeSurroundings().cliInstaller()));
        // The replaced view brought a new chooser with it, and chooser() looks it up through
        // rootView_, so the empty list below belongs to this view.
        rootView_->exportCurrentDesign(EditorExportDraft::fresh(ZentikExportFormat::png));
        QVERIFY(chooser().requests.empty());
        // The message holds its text, whether it is an error, and the path of the exported file,
        // which stays empty when nothing was written.
        QCOMPARE(rootView_->exportMessage(),
                 std::optional(EditorExportMessage{"Nothing to export.", true, std::nullopt}));
    }

    // The card exports without a warning and each icon adds one, so card and icon give "1
    // warning", and the badge makes it "2 warnings".
    void aSuccessWritesTheExportersBytesAndCountsWarnings() {
        const std::filesystem::path root = openWorkspace("success", "Home");
        session().select(std::vector<NodeID>{"card", "icon"});
        EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::svg);
        draft.scopeChoice = EditorExportDraft::ScopeChoice::selection;
        chooser().answer = root / "x.svg";

        rootView_->exportCurrentDesign(draft);

        QCOMPARE(rootView_->exportMessage(),
                 std::optional(EditorExportMessage{"Exported x.svg (1 warning).", false, root / "x.svg"}));
        // Runs the exporter directly with the same document, layout, nodes and options, so the
        // file must hold exactly its bytes. This has to be compared before the second export,
        // which writes to the same path.
        const ZentikExportResult expected = ZentikExporter().exportDocument(
            session().document(), session().resolvedLayout(), ZentikExportScope::nodes({"card", "icon"}),
            draft.exportOptions(), root);
        QCOMPARE(fileBytes(root / "x.svg"), expected.data);

        // The next outcome replaces the banner.
        session().select(std::vector<NodeID>{"card", "icon", "badge"});
        // The chooser still answers x.svg, which now exists: an ordinary earlier export may be
        // replaced.
        rootView_->exportCurrentDesign(draft);
        QCOMPARE(rootView_->exportMessage()->text, std::string("Exported x.svg (2 warnings)."));
    }

    void aCancelledDialogKeepsTheEarlierResult() {
        openWorkspace("cancel", "Home");
        const EditorExportMessage earlier{"Exported old.png.", false, std::filesystem::path("/tmp/old.png")};
        rootView_->setExportMessage(earlier);
        rootView_->exportCurrentDesign(EditorExportDraft::fresh(ZentikExportFormat::png));
        // One recorded request proves that the dialog was opened and cancelled, and that the old
        // message was not kept merely because the export never got that far.
        QCOMPARE(chooser().requests.size(), std::size_t(1));
        QCOMPARE(rootView_->exportMessage(), std::optional(earlier));
    }

    void badNumbersBecomeTheExportersErrorBanner() {
        struct Row {
            const char* name;
            std::string scale;
            std::string width;
            std::string text;
        };
        // The numbers travel as typed text, and an empty width means none was given. "nan" and
        // "inf" are refused like 0, each with the message for its field. 1e9 is finite and
        // positive, so it passes that check and fails only at encoding.
        const std::vector<Row> rows{
            {"scale nan", "nan", "", "Export scale must be greater than 0; got nan."},
            {"width 0", "1", "0", "Export width and height must be greater than 0."},
            {"width inf", "1", "inf", "Export width and height must be greater than 0."},
            {"a billion pixels wide", "1", "1e9", "Could not encode PNG export."},
        };
        const std::filesystem::path root = openWorkspace("numbers", "Home");
        // With an answer set, a missing file cannot be put down to a cancelled dialog.
        chooser().answer = root / "out.png";
        for (const Row& row : rows) {
            EditorExportDraft draft = EditorExportDraft::fresh(ZentikExportFormat::png);
            draft.scaleText = row.scale;
            draft.widthText = row.width;
            rootView_->exportCurrentDesign(draft);
            QVERIFY2(rootView_->exportMessage() ==
                         std::optional(EditorExportMessage{row.text, true, std::nullopt}),
                     row.name);
            QVERIFY2(!std::filesystem::exists(root / "out.png"), row.name);
        }
    }

    void aFolderInTheWayFailsWithoutTouchingIt() {
        const std::filesystem::path root = openWorkspace("folder", "Home");
        const std::filesystem::path target = root / "taken.png";
        // The folder at the target is not empty, so its content shows whether the failed export
        // removed or replaced it.
        std::filesystem::create_directories(target / "inside");
        chooser().answer = target;

        rootView_->exportCurrentDesign(EditorExportDraft::fresh(ZentikExportFormat::png));

        QVERIFY(rootView_->exportMessage() && rootView_->exportMessage()->isError);
        // Only the presence of a text is checked, not its wording.
        QVERIFY(!rootView_->exportMessage()->text.empty());
        QCOMPARE(rootView_->exportMessage()->exportedURL, std::nullopt);
        QVERIFY(std::filesystem::is_directory(target / "inside"));
        // A failed write must not leave a temporary file beside the target either.
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            QVERIFY2(entry.path().filename().string().find(".tmp-") == std::string::npos,
                     entry.path().c_str());
        }
    }

    // Four targets are refused, each with its own reason and the full path. The open a.zentik also
    // has a project file's name, yet reports being the document read, so that check takes
    // precedence. New.ZENTIK shows that the extension counts in any letter case, even where no
    // file exists yet.
    void theOpenProjectAnotherProjectOrALinkIsNeverExportedOver() {
        const std::filesystem::path root = openWorkspace("over", "Home");
        const std::filesystem::path document = root / "a.zentik";
        ZentikProjectCodec().write(exportProject("Other"), root / "b.zentik");
        writeFileAtomically(root / "kept.png", std::vector<std::uint8_t>{1, 2, 3});
        std::filesystem::create_symlink(root / "kept.png", root / "link.png");
        struct Row {
            std::filesystem::path chosen;
            std::string text;
        };
        const std::string nothingWritten = ". Nothing was written.";
        const std::vector<Row> rows{
            {document, "Output path is the document being read: " + document.native() + nothingWritten},
            {root / "b.zentik", "Output path has the name of a .zentik project file: " +
                                    (root / "b.zentik").native() + nothingWritten},
            {root / "New.ZENTIK", "Output path has the name of a .zentik project file: " +
                                      (root / "New.ZENTIK").native() + nothingWritten},
            {root / "link.png", "Output path is a symbolic link: " + (root / "link.png").native() + " -> " +
                                    (root / "kept.png").native() + nothingWritten},
        };
        for (const Row& row : rows) {
            const std::vector<std::uint8_t> before = fileBytes(row.chosen);
            chooser().answer = row.chosen;

            rootView_->exportCurrentDesign(EditorExportDraft::fresh(ZentikExportFormat::png));

            QCOMPARE(rootView_->exportMessage(),
                     std::optional(EditorExportMessage{row.text, true, std::nullopt}));
            // For link.png this compares the bytes of kept.png, the link's target; the next check
            // shows that the link itself was not replaced by a file.
            QCOMPARE(fileBytes(row.chosen), before);
            QVERIFY(std::filesystem::is_symlink(root / "link.png"));
        }
        // Needed on its own, because fileBytes gives the same empty result for a missing file and
        // an empty one.
        QVERIFY(!std::filesystem::exists(root / "New.ZENTIK"));
    }

    // Puts the sheet in its fullest state, SVG with three selected layers, and checks only that
    // the picture could be saved.
    void exportSheetScreenshot() {
        openWorkspace("screenshot", "Home");
        session().select(std::vector<NodeID>{"card", "logo", "icon"});
        rootView_->presentExportSheet(ZentikExportFormat::svg);
        ExportOptionsSheet* sheet = rootView_->exportSheet();
        sheet->scopePicker().setCurrentIndex(1);
        Q_EMIT sheet->scopePicker().activated(1);
        test_support::settle();
        QVERIFY(test_support::saveScreenshot(*sheet, "g5-export-sheet"));
    }

  private:
    // The reference belongs to the current root view and ends with it, so fetch it again after
    // rootView_ is replaced.
    EditorSession& session() { return rootView_->session(); }
    // The cast is unchecked: the root view must have been built with services that hold a
    // FakeFileChooser.
    test_support::FakeFileChooser& chooser() {
        return static_cast<test_support::FakeFileChooser&>(*rootView_->services().fileChooser);
    }

    // QComboBox has no query for a single entry's state, so it is read from the item model behind
    // it. Entry 0 is the page and entry 1 the selection; a model of another type counts as
    // disabled.
    static bool scopeSelectionEnabled(const ExportOptionsSheet& sheet) {
        auto* model = qobject_cast<QStandardItemModel*>(sheet.scopePicker().model());
        return model && model->item(1)->isEnabled();
    }

    // Writes the project before opening the folder, so that the session finds a.zentik there. The
    // name must be unique among the tests, since they share folder_. The returned root is where
    // callers place their export targets.
    std::filesystem::path openWorkspace(const std::string& name, const std::string& pageName) {
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / name;
        std::filesystem::create_directories(root);
        ZentikProjectCodec().write(exportProject(pageName), root / "a.zentik");
        session().openWorkspace(root);
        test_support::settle();
        return root;
    }

    // Lives as long as the test object and deletes its content at the end. Declared before
    // rootView_, so it also outlasts the view that has files open in it.
    QTemporaryDir folder_;
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(ExportFlowTests)

} // namespace zentik

#include "ExportFlowTests.moc"
