#include "DesignUI/Inspector/ContentUnavailablePlacard.hpp"
#include "DesignUI/Panels/FileExplorerSection.hpp"
#include "DesignUI/Panels/FileTreeRows.hpp"
#include "DesignUI/Panels/LeftSidebar.hpp"
#include "DesignUI/Panels/LeftSidebarFilterField.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace zentik {
namespace {

// The files tab of a real session on the panel workspace, with "Brand/logo.png" and "Brand/notes.txt" added.
struct FilesTab {
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    std::unique_ptr<FileExplorerSection> section;

    explicit FilesTab(bool opened = true) {
        if (opened) {
            std::filesystem::create_directories(workspace.root() / "Brand");
            QImage logo(6, 6, QImage::Format_RGB32);
            logo.fill(Qt::red);
            logo.save(path("Brand/logo.png"), "PNG");
            QFile notes(path("Brand/notes.txt"));
            (void)notes.open(QIODevice::WriteOnly);
            panel.open(workspace);
        }
        session().setProjectPanelTab(EditorProjectPanelTab::files);
        section = std::make_unique<FileExplorerSection>(panel.bridge(), DesignEditorTheme{});
        section->resize(280, 700);
        section->show();
        QCoreApplication::processEvents();
    }

    EditorSession& session() { return panel.session(); }
    FileTreeRows& tree() { return section->tree(); }
    QString path(const char* relative) {
        return QString::fromStdString((workspace.root() / relative).native());
    }
    void type(const QString& text) {
        section->filterField().lineEdit().clear();
        QTest::keyClicks(&section->filterField().lineEdit(), text);
    }
    // The shown rows' paths, one space apart.
    QString rowPaths() {
        QStringList paths;
        for (int row = 0; row < tree().rowsModel().rowCount(); ++row) {
            paths.push_back(QString::fromStdString(tree().rowsModel().row(row).relativePath));
        }
        return paths.join(QLatin1Char(' '));
    }
    int row(const char* relative) { return *tree().rowOf(relative); }
    void click(const char* relative) {
        const QRect rect = tree().visualRect(tree().rowsModel().index(row(relative)));
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    std::optional<std::string> error() { return section->fileActionError(); }
};

} // namespace

class FilesTabTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    void withoutWorkspaceOnlyTheNoProjectPanel() {
        FilesTab tab(false);
        QCOMPARE(tab.section->header().title(), QStringLiteral("Files"));
        QVERIFY(tab.section->noProject().isVisible());
        QCOMPARE(tab.section->noProject().title(), QStringLiteral("No Project Open"));
        QCOMPARE(tab.section->noProject().description(),
                 QStringLiteral("Open or create a project from the welcome screen."));
        QCOMPARE(tab.section->noProject().symbolName(), std::string("folder"));
        QVERIFY(!tab.section->filterField().isVisible());
        QVERIFY(!tab.tree().isVisible());
        QVERIFY(!tab.section->noFiles().isVisible());
    }

    void theHeaderNamesTheFolderAndTheTreeIsExpanded() {
        FilesTab tab;
        QCOMPARE(tab.section->header().title(),
                 QString::fromStdString(tab.workspace.root().filename().string()));
        QVERIFY(!tab.section->noProject().isVisible());
        QCOMPARE(tab.section->filterField().lineEdit().placeholderText(), QStringLiteral("Filter files..."));
        QVERIFY(!tab.section->errorLine().isVisible());
        const FileTreeRowsModel& model = tab.tree().rowsModel();
        const int logo = tab.row("Assets/Icons/logo.svg");
        QCOMPARE(model.row(logo).depth, 2);
        QCOMPARE(tab.tree().iconRect(logo).left(), 46);
        QCOMPARE(tab.tree().iconRect(tab.row("Assets")).left(), 14);
        QCOMPARE(tab.tree().visualRect(model.index(logo)).height(), 27); // 26 and the 1 between rows
        QVERIFY(!model.flags(model.index(tab.row("Assets"))).testFlag(Qt::ItemIsEnabled));
        QVERIFY(model.flags(model.index(tab.row("Brand/notes.txt"))).testFlag(Qt::ItemIsEnabled));
    }

    void theFilterKeepsMatchesWithTheirFolders() {
        FilesTab tab;
        const QString all = tab.rowPaths();
        tab.type(QStringLiteral("   "));
        QCOMPARE(tab.rowPaths(), all);
        tab.type(QStringLiteral("logo"));
        QCOMPARE(tab.rowPaths(),
                 QStringLiteral("Assets Assets/Icons Assets/Icons/logo.svg Brand Brand/logo.png"));
        tab.type(QStringLiteral("icons"));
        QCOMPARE(tab.rowPaths(),
                 QStringLiteral("Assets Assets/Icons Assets/Icons/Small Assets/Icons/logo.svg"));
        QTest::keyClick(&tab.section->filterField().lineEdit(), Qt::Key_Return); // does nothing
        QVERIFY(!tab.error());
        tab.type(QStringLiteral("zebra"));
        QVERIFY(!tab.tree().isVisible());
        QVERIFY(tab.section->noFiles().isVisible());
        QCOMPARE(tab.section->noFiles().text(), QStringLiteral("No files"));
    }

    void aProjectFileClickSwitchesTheDocument() {
        FilesTab tab;
        tab.click("Drafts/second.zentik");
        QVERIFY(!tab.error());
        QCOMPARE(tab.session().workspace()->activeDocumentURL,
                 std::optional<std::filesystem::path>(tab.workspace.root() / "Drafts" / "second.zentik"));
    }

    void anImageClickInsertsASelectedImage() {
        FilesTab tab;
        tab.click("Assets/photo.png");
        const std::optional<NodeID> first = tab.session().selection().primaryNodeId();
        QVERIFY(first.has_value());
        QCOMPARE(tab.session().document().find(*first)->type, NodeType::image);
        // With the image selected a click would swap its picture; from a text, it inserts another.
        tab.session().select(NodeID("caption"));
        const std::size_t nodes = tab.session().document().nodesById.size();
        tab.click("Assets/photo.png");
        QCOMPARE(tab.error(), std::optional<std::string>());
        QCOMPARE(tab.session().document().nodesById.size(), nodes + 1);
        QVERIFY(tab.session().selection().primaryNodeId() != first);
    }

    void failuresShowInTheErrorLineUntilDismissed() {
        FilesTab tab;
        std::filesystem::remove(tab.workspace.root() / "Brand" / "logo.png");
        tab.click("Brand/logo.png");
        QCOMPARE(tab.error(), std::optional<std::string>("File 'logo.png' is not a supported image."));
        QVERIFY(tab.section->errorLine().isVisible());
        QCOMPARE(tab.section->errorText().text(),
                 QStringLiteral("File 'logo.png' is not a supported image."));
        QVERIFY(tab.tree().rowOf("Brand/logo.png").has_value()); // the tree stays
        tab.click("Brand/notes.txt");
        QVERIFY(tab.error().has_value());
        QCOMPARE(tab.section->dismissButton().toolTip(), QStringLiteral("Dismiss"));
        tab.section->dismissButton().click();
        QVERIFY(!tab.error());
        QVERIFY(!tab.section->errorLine().isVisible());
    }

    void unreadableImagesShowThePhotoSymbol() {
        FilesTab tab;
        QVERIFY(tab.tree().thumbnail(tab.row("Assets/photo.png")).has_value());
        QVERIFY(tab.tree().thumbnail(tab.row("Assets/cover.jpg")).has_value());
        QVERIFY(!tab.tree().thumbnail(tab.row("Assets/broken.png")).has_value());
        QCOMPARE(fileTreeSymbol(ZentikWorkspaceFileKind::image), std::string_view("photo"));
        // The cache decodes each file once while it stays the same.
        const int decoded = tab.tree().thumbnails().decodeCount();
        tab.tree().thumbnail(tab.row("Assets/broken.png"));
        tab.tree().thumbnail(tab.row("Assets/photo.png"));
        QCOMPARE(tab.tree().thumbnails().decodeCount(), decoded);
        // The broken file still imports, at the default size.
        tab.click("Assets/broken.png");
        QVERIFY(!tab.error());
    }

    void dragsCarryTheFileOrTheName() {
        FilesTab tab;
        const std::unique_ptr<QMimeData> image = tab.tree().dragData(tab.row("Assets/photo.png"));
        QCOMPARE(image->urls(), QList<QUrl>{QUrl::fromLocalFile(tab.path("Assets/photo.png"))});
        QVERIFY(image->hasFormat(QStringLiteral("text/uri-list")));
        const std::unique_ptr<QMimeData> folder = tab.tree().dragData(tab.row("Assets"));
        QCOMPARE(folder->text(), QStringLiteral("Assets"));
        QVERIFY(!folder->hasUrls());
        const std::unique_ptr<QMimeData> project = tab.tree().dragData(tab.row("Drafts/second.zentik"));
        QCOMPARE(project->text(), QStringLiteral("second.zentik"));
        QVERIFY(!project->hasUrls());
        std::filesystem::remove(tab.workspace.root() / "Brand" / "logo.png");
        const std::unique_ptr<QMimeData> gone = tab.tree().dragData(tab.row("Brand/logo.png"));
        QCOMPARE(gone->text(), QStringLiteral("logo.png"));
        QVERIFY(!gone->hasUrls());
    }

    void switchingTabsResetsFilterAndError() {
        FilesTab tab;
        LeftSidebar sidebar(tab.panel.bridge(), DesignEditorTheme{});
        auto* files = qobject_cast<FileExplorerSection*>(sidebar.section());
        QVERIFY(files != nullptr);
        QTest::keyClicks(&files->filterField().lineEdit(), QStringLiteral("Brand"));
        std::filesystem::remove(tab.workspace.root() / "Brand" / "logo.png");
        FileTreeRow logo{"logo.png", "Brand/logo.png", ZentikWorkspaceFileKind::image, 1};
        files->open(logo);
        QVERIFY(files->fileActionError().has_value());
        tab.session().setProjectPanelTab(EditorProjectPanelTab::layers);
        QCoreApplication::processEvents();
        tab.session().setProjectPanelTab(EditorProjectPanelTab::files);
        QCoreApplication::processEvents();
        files = qobject_cast<FileExplorerSection*>(sidebar.section());
        QVERIFY(files != nullptr);
        QVERIFY(files->filterField().lineEdit().text().isEmpty());
        QVERIFY(!files->fileActionError());
    }

    void picture() {
        FilesTab tab;
        tab.section->open(
            FileTreeRow{"missing.png", "Assets/missing.png", ZentikWorkspaceFileKind::image, 1});
        QVERIFY(tab.error().has_value());
        QVERIFY(test_support::saveScreenshot(*tab.section, QStringLiteral("files-tab")));
    }
};

ZENTIK_QT_TEST(FilesTabTests)

} // namespace zentik

#include "FilesTabTests.moc"
