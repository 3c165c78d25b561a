/*
 * Tests the files tab on a real session, from its tree, filter, clicks, drags and error line to
 * the thumbnails its rows show. FilesTab writes some files, opens the workspace and shows the
 * section, which the tests then drive with simulated keys and clicks. Other helpers write pictures
 * with chosen sizes, headers or byte counts, which are handed straight to decodedThumbnail.
 * DecodeGate holds decodes inside FileExplorerSectionThumbnails, so that a test can change files,
 * forget requests or destroy the owner while one is running.
 */
#include "DesignExporting/WorkspaceFiles.hpp"
#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"
#include "DesignUI/Panels/FileExplorerSection.hpp"
#include "DesignUI/Panels/FileTreeRows.hpp"
#include "DesignUI/Panels/LeftSidebar.hpp"
#include "DesignUI/Panels/LeftSidebarFilterField.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Services/ProgramEndThreads.hpp"
#include "DesignUITests/Qt/PanelWorkspace.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zentik {
namespace {

// The files tab of a real session on the panel workspace, with "Brand/logo.png" and "Brand/notes.txt" added.
struct FilesTab {
    // Members are destroyed in reverse order: the section goes before the session it shows, and
    // the session before the workspace it was opened on.
    test_support::PanelWorkspace workspace;
    test_support::PanelSession panel;
    std::unique_ptr<FileExplorerSection> section;

    // With `opened` false the section is built on a session that has no workspace, and no files
    // are written.
    explicit FilesTab(bool opened = true) {
        if (opened) {
            // The files are written before the workspace opens, so they are already there when the
            // tree is first built.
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
        // Lets pending show and layout events run, because the tests read visibility and row
        // rectangles right after construction.
        QCoreApplication::processEvents();
    }

    EditorSession& session() { return panel.session(); }
    FileTreeRows& tree() { return section->tree(); }
    QString path(const char* relative) {
        return QString::fromStdString((workspace.root() / relative).native());
    }
    // Replaces the filter instead of adding to it; an empty text just clears it. The keys go in
    // one at a time, so the filter also passes through each prefix of the text.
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
    // The path must have a row at this moment. One that the filter hides has none, and the result
    // is dereferenced without a check.
    int row(const char* relative) { return *tree().rowOf(relative); }
    // The row's thumbnail once its decode, asked for by this call, has finished.
    std::optional<QImage> shownThumbnail(const char* relative) {
        // The first call starts the decode, the wait lets it finish, and the second call reads
        // what was cached. An empty result therefore means that the file has no thumbnail, not
        // that it is still on its way.
        tree().thumbnail(row(relative));
        tree().thumbnails().waitForDecodes();
        return tree().thumbnail(row(relative));
    }
    void click(const char* relative) {
        // An item view takes its mouse events on the viewport, and visualRect is given in the
        // viewport's coordinates, so the click must go there and not to the tree itself.
        const QRect rect = tree().visualRect(tree().rowsModel().index(row(relative)));
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    std::optional<std::string> error() { return section->fileActionError(); }
};

// `jpeg` with an Exif segment naming `orientation` (1 to 8) right after its start marker: Qt's writer
// stores none.
QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation) {
    // The length is passed along because the literal contains zero bytes, at which a conversion
    // from a plain C string would stop.
    QByteArray exif("Exif\0\0", 6);
    // A little-endian TIFF header and one directory holding one short: the orientation.
    exif += QByteArray("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
    // Low byte first, as the header announces: orientation 6 becomes 06 00.
    exif += char(orientation & 0xFF);
    exif += char(orientation >> 8);
    exif += QByteArray(6, '\0'); // the short's padding and no next directory
    // The segment length counts its own two bytes but not the marker. The payload is 6 + 18 + 2 +
    // 6 = 32 bytes, so the length is 34, written high byte first as 00 22 whatever byte order the
    // TIFF part uses.
    const int length = int(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    // The two bytes of the start marker must stay in front; what the writer produced after them
    // follows the new segment unchanged.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// A picture whose centre square holds four coloured quarters inside grey margins, written as a JPEG that
// names Exif `orientation`.
QString writtenQuarteredJpeg(const QTemporaryDir& folder, QSize size, quint16 orientation) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    const int side = std::min(size.width(), size.height());
    // The part that a centred square crop keeps: for 640 x 480 the side is 480 and the square
    // starts at x = 80, y = 0.
    const QRect square((size.width() - side) / 2, (size.height() - side) / 2, side, side);
    QPainter painter(&picture);
    const int half = side / 2;
    painter.fillRect(square.x(), square.y(), half, half, QColor(220, 40, 40));
    // The right and lower quarters measure side - half, so an odd side would leave no line
    // unpainted.
    painter.fillRect(square.x() + half, square.y(), side - half, half, QColor(40, 180, 60));
    painter.fillRect(square.x(), square.y() + half, half, side - half, QColor(40, 80, 220));
    painter.fillRect(square.x() + half, square.y() + half, side - half, side - half, QColor(240, 220, 40));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);
    // Size and orientation are in the name, as in 640x480-6.jpg, so the cases do not overwrite one
    // another and a failure message that prints the path tells which one it was.
    const QString path =
        folder.filePath(QStringLiteral("%1x%2-%3.jpg").arg(size.width()).arg(size.height()).arg(orientation));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // Orientation 1 means upright, which is also what a reader assumes without Exif, so that
        // file is written as it came from Qt.
        file.write(orientation == 1 ? jpeg : withExifOrientation(jpeg, orientation));
    }
    return path;
}

// A short write counts as a failure too, not just a file that cannot be opened.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 16 x 16 progressive JPEG whose frame header claims `width` x `height`.
QByteArray progressiveJpegClaiming(quint16 width, quint16 height) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(40, 180, 60));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    // The progressive frame's marker, its length and precision, then the height and the width.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
    // Empty when the writer made no progressive frame; the caller checks for that before it uses
    // the bytes.
    if (frame < 0) {
        return {};
    }
    // High byte first: 20000 is 0x4E20, so it is written as 4E 20.
    const char claimed[] = {char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF)};
    // The offset of 5 skips two marker bytes, two length bytes and one precision byte. Four bytes
    // replace four, so the segment lengths and everything after the frame header stay as they
    // were. The scan data still describes 16 x 16 pixels.
    jpeg.replace(frame + 5, 4, QByteArray(claimed, 4));
    return jpeg;
}

// A grey PNG, which compresses to a small file whatever its size.
QString writtenGreyPng(const QTemporaryDir& folder, QSize size) {
    QImage picture(size, QImage::Format_Grayscale8);
    picture.fill(QColor(90, 90, 90));
    const QString path =
        folder.filePath(QStringLiteral("grey-%1x%2.png").arg(size.width()).arg(size.height()));
    // Quality 0 asks Qt for the smallest PNG; the format is lossless, so the grey stays exact.
    picture.save(path, "PNG", 0);
    return path;
}

// Writing to a name that exists replaces the file, which is how a test changes a picture while its
// old content is being decoded.
QString writtenColorPng(const QTemporaryDir& folder, const char* name, QColor color, QSize size = {32, 32}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = folder.filePath(QString::fromLatin1(name));
    picture.save(path, "PNG");
    return path;
}

// Holds each decode until opened, and records the threads decodes ran on.
class DecodeGate {
  public:
    // Runs on the decoding thread. It records the thread before it blocks, so waitUntilEntered can
    // return while the decode is still held. After open, later decodes pass straight through,
    // since open_ is not reset.
    void pass() {
        std::unique_lock lock(mutex_);
        threads_.push_back(std::this_thread::get_id());
        // One condition variable serves both directions: this wakes a test in waitUntilEntered,
        // while open wakes the held decodes. With both kinds of waiter on it, notify_one could
        // wake the wrong one.
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void waitUntilEntered(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Counts the decodes that have entered since the gate was made, including those that have
        // already left.
        changed_.wait(lock, [&] { return threads_.size() >= count; });
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool ranOffThread(std::thread::id window) {
        const std::lock_guard lock(mutex_);
        // False while no decode has entered, so a test cannot pass merely because nothing was
        // decoded.
        return !threads_.empty() && std::find(threads_.begin(), threads_.end(), window) == threads_.end();
    }

  private:
    // Guards open_ and threads_, which the test and the decoding threads share.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    // One entry for each decode, so a thread that decodes twice appears twice.
    std::vector<std::thread::id> threads_;
};

// An SVG of `bytes` bytes, a green square followed by spaces up to that size.
QByteArray paddedGreenSvg(qint64 bytes) {
    QByteArray svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                   R"(<rect width="64" height="64" fill="#28b43c"/>)");
    const QByteArray end("</svg>");
    // The filler takes what the tags leave over, so the file comes out at exactly `bytes` bytes,
    // provided that is no less than the tags need. Spaces inside the element draw nothing: they
    // change the size and leave the picture alone.
    svg += QByteArray(bytes - svg.size() - end.size(), ' ');
    return svg + end;
}

// The bytes as a gzip file of one stored deflate block, as `gzip` writes an SVGZ.
QByteArray gzipped(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // One step of the reflected CRC-32 that gzip uses. When the low bit is 1, 0U - 1 is
            // all ones and the polynomial is mixed in; when it is 0, the mask is zero and the
            // value is just shifted.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    crc = ~crc;
    const auto littleEndian = [](quint32 value, int count) {
        QByteArray out;
        for (int index = 0; index < count; ++index) {
            out += char((value >> (8 * index)) & 0xFF);
        }
        return out;
    };
    // A stored block gives its length in 16 bits, followed by the complement, so the input must
    // stay below 65536 bytes. For 1000 bytes that is E8 03 and then 17 FC. The trailer holds the
    // checksum and the uncompressed length, four bytes each.
    const auto length = static_cast<quint32>(bytes.size());
    return QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\xff\x01", 11) + littleEndian(length, 2) +
           littleEndian(~length & 0xFFFF, 2) + bytes + littleEndian(crc, 4) + littleEndian(length, 4);
}

bool nearColor(const QColor& one, const QColor& other) {
    // Per channel, wide enough for JPEG loss and smoothing but too narrow to confuse the test
    // colours: the red 220, 40, 40 and the green 40, 180, 60 lie 180 apart in red alone.
    constexpr int tolerance = 48;
    return std::abs(one.red() - other.red()) <= tolerance &&
           std::abs(one.green() - other.green()) <= tolerance &&
           std::abs(one.blue() - other.blue()) <= tolerance;
}

} // namespace

class FilesTabTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each test, so stored settings do not carry over from one to the next.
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
        // The note for a filter without matches must not appear beside the placard, although there
        // are no rows here either.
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
        // Each level indents by 16: a top-level icon starts at 14, and at depth 2 that gives 14 +
        // 2 * 16 = 46.
        QCOMPARE(tab.tree().iconRect(logo).left(), 46);
        QCOMPARE(tab.tree().iconRect(tab.row("Assets")).left(), 14);
        QCOMPARE(tab.tree().visualRect(model.index(logo)).height(), 27); // 26 and the 1 between rows
        // A folder row is listed but disabled, while a file row stays enabled even when it is
        // neither a picture nor a project.
        QVERIFY(!model.flags(model.index(tab.row("Assets"))).testFlag(Qt::ItemIsEnabled));
        QVERIFY(model.flags(model.index(tab.row("Brand/notes.txt"))).testFlag(Qt::ItemIsEnabled));
    }

    void theFilterKeepsMatchesWithTheirFolders() {
        FilesTab tab;
        const QString all = tab.rowPaths();
        // Blanks alone count as no filter, so the rows stay as they were.
        tab.type(QStringLiteral("   "));
        QCOMPARE(tab.rowPaths(), all);
        tab.type(QStringLiteral("logo"));
        // A match keeps the folders on the way to it. Assets/Icons/Small leads to no match and
        // drops out.
        QCOMPARE(tab.rowPaths(),
                 QStringLiteral("Assets Assets/Icons Assets/Icons/logo.svg Brand Brand/logo.png"));
        tab.type(QStringLiteral("icons"));
        // The folder Icons matches whatever the case, and the rows below it stay as well, though
        // logo.svg does not have the word in its own name.
        QCOMPARE(tab.rowPaths(),
                 QStringLiteral("Assets Assets/Icons Assets/Icons/Small Assets/Icons/logo.svg"));
        QTest::keyClick(&tab.section->filterField().lineEdit(), Qt::Key_Return); // does nothing
        QVERIFY(!tab.error());
        tab.type(QStringLiteral("zebra"));
        // With no match the tree gives way to the note instead of showing an empty list.
        QVERIFY(!tab.tree().isVisible());
        QVERIFY(tab.section->noFiles().isVisible());
        QCOMPARE(tab.section->noFiles().text(), QStringLiteral("No files"));
    }

    void aProjectFileClickSwitchesTheDocument() {
        FilesTab tab;
        // The switch is complete when the click returns; the checks below read the session without
        // waiting for events.
        tab.click("Drafts/second.zentik");
        QVERIFY(!tab.error());
        QCOMPARE(tab.session().workspace()->activeDocumentURL,
                 std::optional<std::filesystem::path>(tab.workspace.root() / "Drafts" / "second.zentik"));
    }

    void anImageClickInsertsASelectedImage() {
        FilesTab tab;
        tab.click("Assets/photo.png");
        // A newly inserted image becomes the primary selection, which is how the test finds a node
        // whose id it cannot know in advance.
        const std::optional<NodeID> first = tab.session().selection().primaryNodeId();
        QVERIFY(first.has_value());
        QCOMPARE(tab.session().document().find(*first)->type, NodeType::image);
        // With the image selected a click would swap its picture; from a text, it inserts another.
        tab.session().select(NodeID("caption"));
        // Counted after the first insertion, so the second click must account for exactly one more
        // node.
        const std::size_t nodes = tab.session().document().nodesById.size();
        tab.click("Assets/photo.png");
        QCOMPARE(tab.error(), std::optional<std::string>());
        QCOMPARE(tab.session().document().nodesById.size(), nodes + 1);
        // The same id here would mean that the first picture had been reused instead of a second
        // one inserted.
        QVERIFY(tab.session().selection().primaryNodeId() != first);
    }

    void failuresShowInTheErrorLineUntilDismissed() {
        FilesTab tab;
        // The file goes after the tree was built, so its row can still be clicked and the failure
        // comes from the click itself.
        std::filesystem::remove(tab.workspace.root() / "Brand" / "logo.png");
        tab.click("Brand/logo.png");
        QCOMPARE(tab.error(), std::optional<std::string>("File 'logo.png' is not a supported image."));
        QVERIFY(tab.section->errorLine().isVisible());
        QCOMPARE(tab.section->errorText().text(),
                 QStringLiteral("File 'logo.png' is not a supported image."));
        QVERIFY(tab.tree().rowOf("Brand/logo.png").has_value()); // the tree stays
        // Clicked without dismissing the first error, so a single dismissal afterwards must leave
        // the line empty.
        tab.click("Brand/notes.txt");
        QVERIFY(tab.error().has_value());
        QCOMPARE(tab.section->dismissButton().toolTip(), QStringLiteral("Dismiss"));
        tab.section->dismissButton().click();
        QVERIFY(!tab.error());
        QVERIFY(!tab.section->errorLine().isVisible());
    }

    void unreadableImagesShowThePhotoSymbol() {
        FilesTab tab;
        QVERIFY(tab.shownThumbnail("Assets/photo.png").has_value());
        QVERIFY(tab.shownThumbnail("Assets/cover.jpg").has_value());
        QVERIFY(!tab.shownThumbnail("Assets/broken.png").has_value());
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

    void jpegThumbnailsShowTheCentreOfTheUprightImage() {
        using T = QImageIOHandler::Transformation;
        // Pairs each Exif orientation with the transformation Qt should report for it, over wide,
        // tall and small pictures. The last one is 12 pixels wide, less than the thumbnail's 22,
        // so it has to be enlarged to fill the square.
        const struct {
            QSize size;
            quint16 orientation;
            QImageIOHandler::Transformations transformation;
        } cases[] = {
            {{640, 320}, 1, T::TransformationNone},      {{320, 640}, 1, T::TransformationNone},
            {{640, 480}, 2, T::TransformationMirror},    {{640, 480}, 3, T::TransformationRotate180},
            {{640, 480}, 4, T::TransformationFlip},      {{640, 480}, 5, T::TransformationFlipAndRotate90},
            {{640, 480}, 6, T::TransformationRotate90},  {{480, 640}, 7, T::TransformationMirrorAndRotate90},
            {{480, 640}, 8, T::TransformationRotate270}, {{30, 60}, 1, T::TransformationNone},
            {{12, 40}, 1, T::TransformationNone},
        };
        const QTemporaryDir folder;
        constexpr int side = 22;
        for (const auto& row : cases) {
            const QString path = writtenQuarteredJpeg(folder, row.size, row.orientation);
            QImageReader reader(path);
            // Proves first that Qt understands the Exif segment written by hand; otherwise the
            // expected picture below would be wrong as well.
            QCOMPARE(reader.transformation(), row.transformation);
            reader.setAutoTransform(true);
            // The expected picture is made the long way: decode everything, turn it upright, scale
            // until the shorter edge is 22 and cut out the middle. 640 x 320 becomes 44 x 22, and
            // the cut starts at x = 11.
            const QImage filled =
                reader.read().scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            const QImage expected =
                filled.copy((filled.width() - side) / 2, (filled.height() - side) / 2, side, side);
            const QImage thumbnail = decodedThumbnail(path, side);
            QVERIFY(!thumbnail.isNull());
            QCOMPARE(thumbnail.size(), QSize(side, side));
            // One point inside each quarter, clear of the borders near 11 where scaling mixes the
            // colours. Any wrong turn or mirroring moves at least two of the quarters, so it shows
            // at one of these points.
            for (const QPoint point : {QPoint(5, 5), QPoint(16, 5), QPoint(5, 16), QPoint(16, 16)}) {
                QVERIFY2(nearColor(thumbnail.pixelColor(point), expected.pixelColor(point)),
                         qPrintable(path));
            }
        }
        // A file that starts like a JPEG but is none has no thumbnail.
        QFile broken(folder.filePath(QStringLiteral("broken.jpg")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\xFF\xD8\xFF\xE0 not really a picture");
        broken.close();
        QVERIFY(decodedThumbnail(broken.fileName(), side).isNull());
    }

    // Sparse files: the size is what counts, and the test neither reads nor stores gigabytes.
    void aFileTooLargeForAThumbnailIsNeverRead() {
        const QTemporaryDir folder;
        constexpr int side = 22;
        // The limit is inclusive: a file of exactly this many bytes still gets its thumbnail, and
        // one byte more loses it.
        const auto limit = static_cast<qint64>(maximumWorkspaceFileBytes);
        const struct {
            const char* name;
            const char* format;
            // Needs 64 bits, since the largest case, 3 << 30, is 3221225472 bytes.
            qint64 size;
            bool shown;
        } cases[] = {
            // Readers stop at the image's end, so the zeros after it do not spoil the picture.
            {"over.png", "PNG", limit + 1, false},       {"over.jpg", "JPEG", limit + 1, false},
            {"huge.png", "PNG", qint64(3) << 30, false}, {"limit.png", "PNG", limit, true},
            {"limit.jpg", "JPEG", limit, true},
        };
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(40, 180, 60));
        for (const auto& row : cases) {
            QFile file(folder.filePath(QString::fromLatin1(row.name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(picture.save(&file, row.format));
            // Grown after the picture is written, so the picture stays intact at the start of the
            // file and the size is the one thing that differs between the cases.
            QVERIFY(file.resize(row.size));
            file.close();
            const QImage thumbnail = decodedThumbnail(file.fileName(), side);
            QVERIFY2(!thumbnail.isNull() == row.shown, row.name);
            if (row.shown) {
                QVERIFY2(nearColor(thumbnail.pixelColor(side / 2, side / 2), QColor(40, 180, 60)), row.name);
            }
        }
    }

    // Headers that claim more pixels than a thumbnail may cost: the generic icon, decided before a pixel is
    // decoded. A full decode of the first would hold over a gigabyte for seconds.
    void picturesBeyondThePixelBudgetGetTheGenericIcon() {
        const QTemporaryDir folder;
        constexpr int side = 22;
        const QString progressive = folder.filePath(QStringLiteral("claims-20000.jpg"));
        const QByteArray claiming = progressiveJpegClaiming(20000, 20000);
        QVERIFY(!claiming.isEmpty());
        QVERIFY(writeFile(progressive, claiming));
        // The file itself is tiny, so a refusal cannot come from the limit on bytes and must rest
        // on the size the header claims.
        QVERIFY(QFileInfo(progressive).size() < 1024);
        // The budget is 6000 x 4000 = 24,000,000 pixels, and a picture of exactly that size still
        // passes. 6001 x 4000 exceeds it by 4,000 and is refused, as is 8000 x 8000 with
        // 64,000,000.
        const struct {
            QString path;
            QColor color; // invalid: no thumbnail
        } cases[] = {
            {progressive, QColor()},
            {writtenGreyPng(folder, QSize(8000, 8000)), QColor()},
            {writtenGreyPng(folder, QSize(6001, 4000)), QColor()},
            // At the budget and below it, pictures keep their thumbnails.
            {writtenGreyPng(folder, QSize(6000, 4000)), QColor(90, 90, 90)},
            {writtenQuarteredJpeg(folder, QSize(640, 480), 1), QColor(240, 220, 40)},
        };
        for (const auto& row : cases) {
            const QImage thumbnail = decodedThumbnail(row.path, side);
            QVERIFY2(thumbnail.isNull() == !row.color.isValid(), qPrintable(row.path));
            if (row.color.isValid()) {
                // Position 18 of 22 lies in the lower right quarter, which is the yellow one in
                // the JPEG; the grey pictures look the same everywhere.
                QVERIFY2(nearColor(thumbnail.pixelColor(side - 4, side - 4), row.color),
                         qPrintable(row.path));
            }
        }
    }

    // An SVG is parsed whole before its size is known, so its bytes are its cost: beyond the budget, or
    // compressed to an unknown size, it keeps the generic icon without a byte of it parsed.
    void svgsBeyondTheByteBudgetGetTheGenericIcon() {
        const QTemporaryDir folder;
        constexpr int side = 22;
        // A file of exactly the budget passes and one byte more does not. The compressed case
        // wraps the same 1000 bytes that pass as small.svg, and its name ends in .svg too, so
        // being gzipped is all that sets it apart.
        const struct {
            const char* name;
            QByteArray bytes;
            bool shown;
        } cases[] = {
            {"at-budget.svg", paddedGreenSvg(thumbnailSvgByteBudget), true},
            {"over-budget.svg", paddedGreenSvg(thumbnailSvgByteBudget + 1), false},
            {"compressed.svg", gzipped(paddedGreenSvg(1000)), false},
            {"small.svg", paddedGreenSvg(1000), true},
        };
        for (const auto& row : cases) {
            const QString path = folder.filePath(QString::fromLatin1(row.name));
            QVERIFY(writeFile(path, row.bytes));
            const QImage thumbnail = decodedThumbnail(path, side);
            QVERIFY2(thumbnail.isNull() == !row.shown, row.name);
            if (row.shown) {
                QVERIFY2(nearColor(thumbnail.pixelColor(side / 2, side / 2), QColor(40, 180, 60)), row.name);
            }
        }
    }

    // A tab that goes while a file decodes (its window closing) does not wait for the decode, which ends on
    // its own and tells nobody.
    void goingNeverWaitsForADecode() {
        const QTemporaryDir folder;
        const QString first = writtenColorPng(folder, "first.png", QColor(220, 40, 40));
        // Shared with the decode, which outlives the thumbnails.
        const auto gate = std::make_shared<DecodeGate>();
        // Counts the notices of finished decodes. It must still be 0 at the end, because the
        // object they would be for is gone by then.
        const auto arrivals = std::make_shared<std::atomic<int>>(0);
        auto thumbnails =
            std::make_unique<FileExplorerSectionThumbnails>([arrivals] { ++*arrivals; },
                                                            [gate](const QString& path, int size) {
                                                                gate->pass();
                                                                return decodedThumbnail(path, size);
                                                            });
        QVERIFY(!thumbnails->thumbnail(first, 22).has_value());
        // Makes sure the decode is running and not just queued before its owner goes; a queued one
        // could simply be dropped and would prove nothing.
        gate->waitUntilEntered(1);
        // Gone on a thread of its own: a wait for the held decode then fails the test instead of hanging it.
        std::future<void> gone = std::async(std::launch::async, [&thumbnails] { thumbnails.reset(); });
        // The thirty seconds bound the failing case; a destructor that does not wait is done long
        // before.
        const bool waited = gone.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
        // Opened before the verdict, because a failing QVERIFY2 returns at once, and the held
        // decode has to be released in either case for its thread to end.
        gate->open();
        gone.wait();
        QVERIFY2(!waited, "the thumbnails waited for the decode that ran");
        // Waits for the decode's thread, so a late notice would already be counted when arrivals
        // is read.
        ProgramEndThreads::shared().joinAll();
        QCOMPARE(arrivals->load(), 0);
    }

    // Asking for a thumbnail never waits for its decode; a decode finished for a file that changed since,
    // or no longer asked for, is dropped.
    void thumbnailsAreDecodedOffTheWindowThread() {
        const QTemporaryDir folder;
        constexpr int side = 22;
        const QString first = writtenColorPng(folder, "first.png", QColor(220, 40, 40));
        const QString second = writtenColorPng(folder, "second.png", QColor(40, 180, 60));
        DecodeGate gate;
        std::atomic<int> arrivals{0};
        FileExplorerSectionThumbnails thumbnails([&arrivals] { ++arrivals; },
                                                 [&gate](const QString& path, int size) {
                                                     gate.pass();
                                                     return decodedThumbnail(path, size);
                                                 });
        QVERIFY(!thumbnails.thumbnail(first, side).has_value());
        gate.waitUntilEntered(1);
        // The first decode is held in the gate, so this request waits behind it and can still be
        // forgotten.
        QVERIFY(!thumbnails.thumbnail(second, side).has_value());
        QVERIFY(!thumbnails.thumbnail(first, side).has_value()); // asked for once
        // Counts the decodes asked for, not those finished. Three requests make two, because the
        // repeated one finds its decode already under way.
        QCOMPARE(thumbnails.decodeCount(), 2);
        // The rows move on before the second starts, and the first file changes while it decodes.
        thumbnails.forgetWaiting();
        // Another size tells the change even where the modification time stays the same.
        writtenColorPng(folder, "first.png", QColor(40, 80, 220), QSize(48, 48));
        // Asks for the changed file while its old content is still being decoded. This is a new
        // decode, the third in the count.
        QVERIFY(!thumbnails.thumbnail(first, side).has_value());
        gate.open();
        thumbnails.waitForDecodes();
        const std::optional<QImage> shown = thumbnails.thumbnail(first, side);
        QVERIFY(shown.has_value());
        QVERIFY(nearColor(shown->pixelColor(side / 2, side / 2), QColor(40, 80, 220)));
        // Both decodes of first.png ended, the outdated one included; the forgotten second.png is
        // not among them.
        QCOMPARE(arrivals.load(), 2);
        QVERIFY(gate.ranOffThread(std::this_thread::get_id()));
        // The forgotten file is asked for again when a row shows it.
        QVERIFY(!thumbnails.thumbnail(second, side).has_value());
        thumbnails.waitForDecodes();
        QVERIFY(thumbnails.thumbnail(second, side).has_value());
        // Two for first.png, before and after the change, and two for second.png, whose forgotten
        // request had been counted when it was made.
        QCOMPARE(thumbnails.decodeCount(), 4);
    }

    // Thumbnails land on the rows of their files whatever the rows became meanwhile, and a tab that goes
    // while they decode takes them with it.
    void lateThumbnailsLandOnTheirOwnFile() {
        FilesTab tab;
        tab.section->grab(); // every row asks
        // The filter moves the two logos to other row numbers while their decodes may still be
        // running, so a result kept by row number would end up on the wrong file.
        tab.type(QStringLiteral("logo"));
        tab.tree().thumbnails().waitForDecodes();
        // Lets whatever the finished decodes posted to this thread run before the rows are painted
        // again.
        QCoreApplication::processEvents();
        tab.section->grab();
        tab.tree().thumbnails().waitForDecodes();
        const std::optional<QImage> png = tab.tree().thumbnail(tab.row("Brand/logo.png"));
        const std::optional<QImage> svg = tab.tree().thumbnail(tab.row("Assets/Icons/logo.svg"));
        QVERIFY(png.has_value() && svg.has_value());
        // The PNG is red and the SVG black, so swapped thumbnails would show here.
        QVERIFY(nearColor(png->pixelColor(11, 11), Qt::red));
        QVERIFY(nearColor(svg->pixelColor(11, 11), Qt::black));

        tab.type(QString());
        // With the cache empty, the next grab asks for the pictures again, and the section can go
        // while those decodes are still under way.
        tab.tree().thumbnails().clear();
        tab.section->grab();
        tab.section.reset();
        // Runs events left over from the decodes after the section is gone; none of them may reach
        // it.
        QCoreApplication::processEvents();
    }

    void dragsCarryTheFileOrTheName() {
        FilesTab tab;
        const std::unique_ptr<QMimeData> image = tab.tree().dragData(tab.row("Assets/photo.png"));
        // An image travels as the URL of its file, whereas folders and projects travel as their
        // bare name in plain text.
        QCOMPARE(image->urls(), QList<QUrl>{QUrl::fromLocalFile(tab.path("Assets/photo.png"))});
        QVERIFY(image->hasFormat(QStringLiteral("text/uri-list")));
        const std::unique_ptr<QMimeData> folder = tab.tree().dragData(tab.row("Assets"));
        QCOMPARE(folder->text(), QStringLiteral("Assets"));
        QVERIFY(!folder->hasUrls());
        const std::unique_ptr<QMimeData> project = tab.tree().dragData(tab.row("Drafts/second.zentik"));
        QCOMPARE(project->text(), QStringLiteral("second.zentik"));
        QVERIFY(!project->hasUrls());
        // An image whose file has vanished still has its row, but its drag falls back to the name,
        // as a URL would point at nothing.
        std::filesystem::remove(tab.workspace.root() / "Brand" / "logo.png");
        const std::unique_ptr<QMimeData> gone = tab.tree().dragData(tab.row("Brand/logo.png"));
        QCOMPARE(gone->text(), QStringLiteral("logo.png"));
        QVERIFY(!gone->hasUrls());
    }

    void switchingTabsResetsFilterAndError() {
        FilesTab tab;
        // The sidebar makes a files section of its own on the same session, and the checks below
        // are about that one, not about tab.section.
        LeftSidebar sidebar(tab.panel.bridge(), DesignEditorTheme{});
        auto* files = qobject_cast<FileExplorerSection*>(sidebar.section());
        QVERIFY(files != nullptr);
        QTest::keyClicks(&files->filterField().lineEdit(), QStringLiteral("Brand"));
        std::filesystem::remove(tab.workspace.root() / "Brand" / "logo.png");
        // Built by hand, since open works from the row's data and needs no click: the name, the
        // path within the workspace, the kind and the depth.
        FileTreeRow logo{"logo.png", "Brand/logo.png", ZentikWorkspaceFileKind::image, 1};
        files->open(logo);
        QVERIFY(files->fileActionError().has_value());
        tab.session().setProjectPanelTab(EditorProjectPanelTab::layers);
        QCoreApplication::processEvents();
        tab.session().setProjectPanelTab(EditorProjectPanelTab::files);
        QCoreApplication::processEvents();
        // Looked up again, because the sidebar may have built a new section on the way back and
        // the old pointer must not be used after that.
        files = qobject_cast<FileExplorerSection*>(sidebar.section());
        QVERIFY(files != nullptr);
        QVERIFY(files->filterField().lineEdit().text().isEmpty());
        QVERIFY(!files->fileActionError());
    }

    void picture() {
        FilesTab tab;
        // No such file exists, so the error line appears and the screenshot shows it together with
        // the tree.
        tab.section->open(
            FileTreeRow{"missing.png", "Assets/missing.png", ZentikWorkspaceFileKind::image, 1});
        QVERIFY(tab.error().has_value());
        // Painting makes the rows ask for their thumbnails, and the wait lets the decodes finish,
        // so the screenshot can show the pictures instead of the symbols that stand in for them.
        tab.section->grab();
        tab.tree().thumbnails().waitForDecodes();
        QVERIFY(test_support::saveScreenshot(*tab.section, QStringLiteral("files-tab")));
    }
};

ZENTIK_QT_TEST(FilesTabTests)

} // namespace zentik

#include "FilesTabTests.moc"
