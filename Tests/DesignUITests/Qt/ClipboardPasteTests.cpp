/*
 * Checks where a paste ends up: in the shown terminal, in the design as a text node or an imported
 * image, or nowhere. Each test fills the clipboard, calls `pasteFromClipboard` on the root view,
 * and then looks at the recorded terminal pastes, the document or the workspace's Assets folder.
 * The root view and the recording target are new for each test, while the temporary folder is
 * shared, so workspaces in it need distinct names. Opening a workspace switches to the design
 * panel, so a test that wants the terminal asks for it afterwards.
 */
#include "DesignUI/Services/TerminalPasteTarget.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

struct TerminalPaste {
    std::string id;
    std::string title;
    std::filesystem::path folder;
    std::string text;

    // Compares all four fields, so a test can check a whole paste against one expected value.
    friend bool operator==(const TerminalPaste&, const TerminalPaste&) = default;
};

class RecordingTerminalTarget final : public TerminalPasteTarget {
  public:
    void paste(const std::string& id, const std::string& title, const std::filesystem::path& folder,
               std::string_view text) override {
        // The text arrives as a view that need not outlive the call, so it is copied into a string
        // before it is kept.
        pastes.push_back(TerminalPaste{id, title, folder, std::string(text)});
    }

    std::vector<TerminalPaste> pastes;
};

QByteArray pngBytes() {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into `bytes`, which must therefore be declared first and outlive
    // it. The result is a genuine PNG of 4 by 3 pixels.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Hands the clipboard what the data holds; the offscreen platform keeps it in this process.
void setClipboard(QMimeData* data) {
    // The clipboard takes ownership of the data, so callers allocate it with `new` and must
    // neither delete nor reuse it.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

class ClipboardPasteTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        // The test keeps its own share of the target, because the services are moved into the root
        // view below and cannot be asked for it afterwards.
        target_ = std::make_shared<RecordingTerminalTarget>();
        EditorServices services = test_support::testServices(test_support::homeSurroundings().cliInstaller());
        services.terminalPasteTarget = target_;
        rootView_ = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt, std::move(services));
        // The clipboard belongs to the application and outlives a test, so it is emptied here for
        // tests that expect it empty.
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() {
        rootView_.reset();
        QGuiApplication::clipboard()->clear();
    }

    void textGoesToTheShownTerminalAndNotIntoTheDesign() {
        const std::filesystem::path root = openWorkspace("terminal");
        const EditorTerminalTab tab = session().createTerminalTab();
        // Taken after the terminal tab exists, so that the comparison at the end covers the paste
        // alone.
        const DesignDocument before = session().document();
        QGuiApplication::clipboard()->setText("ls -la");

        rootView_->pasteFromClipboard();

        QCOMPARE(target_->pastes.size(), std::size_t(1));
        QVERIFY(target_->pastes.front() == (TerminalPaste{tab.id.raw(), tab.title, tab.cwdURL, "ls -la"}));
        QCOMPARE(tab.cwdURL, root);
        QVERIFY(session().document() == before);
    }

    void anImageWithoutTextGoesIntoTheDesignEvenWithATerminalShown() {
        const std::filesystem::path root = openWorkspace("terminal-image");
        session().createTerminalTab();
        auto* data = new QMimeData;
        data->setData("image/png", pngBytes());
        setClipboard(data);

        rootView_->pasteFromClipboard();

        QVERIFY(target_->pastes.empty());
        QVERIFY(std::filesystem::exists(root / "Assets" / "pasted-image.png"));
    }

    void withoutAnActiveTerminalTextBecomesATextNode() {
        openWorkspace("no-terminal");
        session().setWorkPanelTab(EditorWorkPanelTab::terminal);
        // The terminal panel is showing but no terminal is active. The panel alone must not
        // attract the text: it becomes one new node in the design.
        EditorSessionTestAccess::setActiveTerminalTabId(session(), std::nullopt);
        const std::size_t nodes = session().document().nodesById.size();
        QGuiApplication::clipboard()->setText("Hello");

        rootView_->pasteFromClipboard();

        QVERIFY(target_->pastes.empty());
        QCOMPARE(session().document().nodesById.size(), nodes + 1);
    }

    void anActiveIdWithoutItsTabGetsTheDefaultTitleAndFolder() {
        QGuiApplication::clipboard()->setText("pwd");
        session().setWorkPanelTab(EditorWorkPanelTab::terminal);
        // No tab has this id, so title and folder cannot come from a tab. Without an opened
        // workspace the folder falls back to the process's current directory; in the second half,
        // with one open, it is the workspace root.
        EditorSessionTestAccess::setActiveTerminalTabId(session(), CanonicalText("gone"));
        rootView_->pasteFromClipboard();
        QCOMPARE(target_->pastes.size(), std::size_t(1));
        QVERIFY(target_->pastes.back() ==
                (TerminalPaste{"gone", "Terminal", std::filesystem::current_path(), "pwd"}));

        const std::filesystem::path root = openWorkspace("unknown-id");
        session().createTerminalTab();
        EditorSessionTestAccess::setActiveTerminalTabId(session(), CanonicalText("gone"));
        rootView_->pasteFromClipboard();
        // The target goes on recording across both halves, so the second paste makes two. The
        // clipboard still holds the text set at the start.
        QCOMPARE(target_->pastes.size(), std::size_t(2));
        QVERIFY(target_->pastes.back() == (TerminalPaste{"gone", "Terminal", root, "pwd"}));
    }

    void aFileThatIsNoImageStopsThePaste() {
        const std::filesystem::path root = openWorkspace("not-an-image");
        std::ofstream(root / "notes.txt") << "notes";
        const DesignDocument before = session().document();
        auto* data = new QMimeData;
        // The clipboard offers a file and a text together. The file decides: it is no image, and
        // the text must not be pasted in its place.
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString((root / "notes.txt").string()))});
        data->setText("Some text");
        setClipboard(data);

        rootView_->pasteFromClipboard();

        QVERIFY(session().document() == before);
    }

    void theFirstNonEmptyImageTypeIsImported() {
        struct Row {
            const char* name;
            std::vector<std::pair<QString, QByteArray>> data;
            const char* file;
        };
        const std::vector<Row> rows{
            {"empty PNG, then TIFF", {{"image/png", {}}, {"image/tiff", "TIFF"}}, "pasted-image.tiff"},
            {"WebP alone", {{"image/webp", "WEBP"}}, "pasted-image.webp"},
            {"PNG and text", {{"image/png", pngBytes()}, {"text/plain", "Hello"}}, "pasted-image.png"},
        };
        int index = 0;
        for (const Row& row : rows) {
            // Each row gets a workspace of its own, image-0 to image-2. In a shared one, a file
            // left by an earlier row could satisfy the check for a later one.
            const std::filesystem::path root = openWorkspace("image-" + std::to_string(index++));
            auto* data = new QMimeData;
            for (const auto& [type, bytes] : row.data) {
                data->setData(type, bytes);
            }
            setClipboard(data);
            // Counted after the workspace is opened, since opening it changes the session's
            // document.
            const std::size_t nodes = session().document().nodesById.size();
            rootView_->pasteFromClipboard();
            QVERIFY2(std::filesystem::exists(root / "Assets" / row.file), row.name);
            // The image node alone; text on the clipboard is not pasted as well.
            QVERIFY2(session().document().nodesById.size() == nodes + 1, row.name);
        }
    }

    void anEmptyClipboardDoesNothing() {
        openWorkspace("empty");
        const DesignDocument before = session().document();
        rootView_->pasteFromClipboard();
        QVERIFY(session().document() == before);
        QVERIFY(target_->pastes.empty());
    }

  private:
    EditorSession& session() { return rootView_->session(); }

    // Creates a project in a subfolder of the shared temporary folder and opens it. The returned
    // root is what tests expect as a terminal's folder and as the parent of Assets.
    std::filesystem::path openWorkspace(const std::string& name) {
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / name;
        test_support::writeProject(root / "a.zentik", "page-1");
        session().openWorkspace(root);
        // A workspace may open on its terminal; the design shows until a test asks for the terminal.
        session().setWorkPanelTab(EditorWorkPanelTab::design);
        return root;
    }

    // Lives as long as the test object and is removed with its contents when that is destroyed,
    // not between tests.
    QTemporaryDir folder_;
    std::shared_ptr<RecordingTerminalTarget> target_;
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(ClipboardPasteTests)

} // namespace zentik

#include "ClipboardPasteTests.moc"
