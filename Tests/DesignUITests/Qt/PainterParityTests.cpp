/*
 * Draws the same page through the canvas painter and through the PNG exporter and checks that the
 * pictures agree pixel by pixel and break their text lines at the same rows. ParityPage supplies
 * the document, a layout set by hand and the render commands made from both, so layout cannot be
 * the source of a difference. canvasPicture() and exportedPicture() turn it into images of equal
 * scale, which agreement() and lineStarts() then compare. A second test draws a gallery of shapes,
 * images and texts at several scales and saves it as a screenshot without judging its pixels.
 */
#include "DesignExporting/ZentikExporter.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RenderTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <utility>
#include <vector>

namespace zentik {

using test_support::RenderSetup;

namespace {

// Pictures side by side, each under its caption, for the person's check.
class PictureBoard final : public QWidget {
  public:
    // Each picture takes its width plus a gap of 16, after a first margin of 16. Two pictures 720
    // wide make 16 + 736 + 736 = 1488.
    explicit PictureBoard(std::vector<std::pair<QString, QImage>> pictures) : pictures_(std::move(pictures)) {
        int width = 16;
        int height = 0;
        for (const auto& [caption, picture] : pictures_) {
            // The device-independent size counts points and not pixels, so a picture drawn at
            // device scale 2 takes the same room as its plain counterpart.
            const QSizeF size = picture.deviceIndependentSize();
            width += static_cast<int>(size.width()) + 16;
            height = std::max(height, static_cast<int>(size.height()));
        }
        // The extra 48 are the 32 above the pictures, where the captions go, and a margin of 16
        // below.
        resize(width, height + 48);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x86, 0x90));
        painter.setPen(Qt::white);
        // Start and step must match the sums in the constructor, or the last picture runs out of
        // the window.
        int x = 16;
        for (const auto& [caption, picture] : pictures_) {
            painter.drawText(QPointF(x, 20), caption);
            painter.drawImage(QPointF(x, 32), picture);
            x += static_cast<int>(picture.deviceIndependentSize().width()) + 16;
        }
    }

  private:
    std::vector<std::pair<QString, QImage>> pictures_;
};

// A page of solid shapes and opaque text, the drawing the canvas and the PNG export must agree on, with a
// hand-made layout on whole points, and a PNG the export reads from the workspace.
class ParityPage {
  public:
    explicit ParityPage(const std::filesystem::path& workspace) {
        document_ = DesignDocument::empty("0.1");
        // The page has to exist before the first add(), which attaches its node under the id
        // "page".
        test_support::addRootPage(document_, test_support::makePage("page", 360, 300));
        place("page", {0, 0, 360, 300});
        const char* colours[] = {"#EF4444", "#F59E0B", "#10B981", "#3B82F6", "#8B5CF6", "#EC4899"};
        // Two rows of six shapes. The column is index % 6 and the row index / 6 in whole numbers,
        // so shape 7 lands in column 1 of row 1, at (68, 68).
        for (int index = 0; index < 12; ++index) {
            const bool ellipse = index % 3 == 2;
            DesignNode node = test_support::makeNode("shape" + std::to_string(index),
                                                     ellipse ? NodeType::ellipse : NodeType::rect);
            node.authored.style.fill = Paint(colours[index % 6]);
            // Shape 9 gets a radius of 500 on a side of 44, so both painters have to limit it in
            // the same way. Shapes 1 and 5 get 8, but 5 is an ellipse.
            node.authored.style.cornerRadius = index % 4 == 1 ? (index == 9 ? 500 : 8) : 0;
            // Shapes 3, 7 and 11 get a stroke. Number 7 has a stroke paint with width 0, so both
            // painters must agree on what a stroke without width looks like.
            if (index % 4 == 3) {
                node.authored.style.stroke = Paint("#111827");
                node.authored.style.strokeWidth = index == 7 ? 0 : 3;
            }
            add(node, {12.0 + (index % 6) * 56, 12.0 + (index / 6) * 56, 44, 44});
        }
        for (int index = 0; index < 8; ++index) {
            DesignNode node = test_support::makeNode("dot" + std::to_string(index),
                                                     index % 2 == 0 ? NodeType::ellipse : NodeType::rect);
            node.authored.style.fill = Paint(colours[(index + 2) % 6]);
            node.authored.style.stroke = Paint("#0F172A");
            // Even dots are ellipses with stroke width 0 and odd ones are rectangles with width 1,
            // so thin outlines are covered on straight edges.
            node.authored.style.strokeWidth = index % 2;
            add(node, {12.0 + index * 42, 128, 30, 18});
        }
        // Without a fixed width this text is not bound to its 40 point frame and may run past it.
        // The other three have fixed widths, and between them they cover the weights 400, 600 and
        // 700.
        addText("hugging", "Continue", 400, std::nullopt, {12, 160, 40, 24});
        addText("semibold", "Semibold words wrap between them", 600, 120, {80, 160, 120, 60});
        addText("bold", "Bold text", 700, 110, {220, 160, 110, 24});
        addText("regular", "Regular text on two lines", 400, 100, {220, 196, 100, 50});
        const QByteArray png = test_support::pngBytes(quadrants());
        // QFile does not create folders, so the directory has to be there before the file is
        // opened.
        std::filesystem::create_directories(workspace / "Assets");
        QFile file(QString::fromStdString((workspace / "Assets" / "quadrants.png").string()));
        file.open(QIODevice::WriteOnly);
        file.write(png);
        // Closing flushes the file, so the bytes are on disk before either painter reads them.
        file.close();
        // The path is relative to the workspace, which is why both drawing functions need the
        // workspace folder as well as the page.
        document_.assets.insert(
            ImageAsset{AssetID("quadrants"), "quadrants", AssetSource::localPath("Assets/quadrants.png")});
        DesignNode image = test_support::makeNode("picture", NodeType::image);
        image.authored.imageAssetId = AssetID("quadrants");
        image.authored.imageContentMode = ImageContentMode::stretch;
        // The frame is 96 by 48 and the picture 32 by 16, so stretching enlarges both directions
        // by exactly 3 and keeps the colour borders on whole points.
        add(image, {12, 230, 96, 48});
    }

    const DesignDocument& document() const { return document_; }
    const ResolvedLayout& layout() const { return layout_; }
    // Built anew on each call from a document and layout that no longer change, so both painters
    // get equal lists.
    std::vector<RenderCommand> commands() const {
        return RenderCommandBuilder().buildCommands(document_, layout_);
    }

  private:
    // Four different colours, one per quarter, so a picture that is flipped or has its colour
    // channels swapped cannot pass for the right one.
    static QImage quadrants() {
        QImage image(32, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                image.setPixelColor(x, y,
                                    y < 8 ? (x < 16 ? test_support::red : test_support::blue)
                                          : (x < 16 ? QColor(0, 0xAA, 0) : QColor(0xFF, 0xDD, 0)));
            }
        }
        return image;
    }

    // The same rectangle fills both frame fields and the transform is the identity, so nodes are
    // neither rotated nor shifted. Coordinates are those of the page.
    void place(const std::string& id, Rect frame) {
        layout_.nodesById[NodeID(id)] = ResolvedNodeLayout{NodeID(id), frame, frame, Transform2D::identity};
    }
    void add(DesignNode node, Rect frame) {
        // Must run before the next line, which moves the node and its id away.
        place(node.id.rawValue(), frame);
        test_support::attach(document_, NodeID("page"), std::move(node));
    }
    void addText(const std::string& id, const std::string& text, std::int64_t weight,
                 std::optional<double> fixedWidth, Rect frame) {
        DesignNode node = test_support::makeNode(id, NodeType::text);
        node.authored.text = text;
        node.authored.style.fill = Paint("#111827");
        node.authored.style.fontSize = 15;
        node.authored.style.fontWeight = weight;
        if (fixedWidth) {
            node.authored.layout.width = Dimension::fixed(*fixedWidth);
        }
        add(std::move(node), frame);
    }

    DesignDocument document_;
    ResolvedLayout layout_;
};

// Shared by both pictures, since they can only be compared at equal size. The page of 360 by 300
// becomes 720 by 600, the size written out in canvasPicture(), so the two change together.
constexpr double parityScale = 2;

QImage canvasPicture(const ParityPage& page, const std::filesystem::path& workspace) {
    RenderSetup setup;
    setup.document = page.document();
    // Lets the canvas find the image file that the document names by a relative path.
    setup.workspaceRoot = workspace;
    // The enlargement comes from a zoom of 2 at device scale 1, so the result has as many pixels
    // as the export at scale 2.
    return setup.render(page.commands(), {720, 600}, 1, parityScale);
}

QImage exportedPicture(const ParityPage& page, const std::filesystem::path& workspace) {
    ZentikExportOptions options;
    options.scale = parityScale;
    const ZentikExportResult result =
        ZentikExporter().exportDocument(page.document(), page.layout(), page.commands(),
                                        ZentikExportScope::page(NodeID("page")), options, workspace);
    // The conversion makes pixel() return premultiplied values. Data that does not decode gives a
    // null image, which the size comparison in the test catches.
    return QImage::fromData(result.data.data(), static_cast<int>(result.data.size()), "PNG")
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The tolerance holds for each channel by itself: with 3, a difference of 3 in all four passes,
// while a single 4 fails.
bool isWithin(QRgb lhs, QRgb rhs, int tolerance) {
    return std::abs(qRed(lhs) - qRed(rhs)) <= tolerance && std::abs(qGreen(lhs) - qGreen(rhs)) <= tolerance &&
           std::abs(qBlue(lhs) - qBlue(rhs)) <= tolerance && std::abs(qAlpha(lhs) - qAlpha(rhs)) <= tolerance;
}

// The share of pixels whose premultiplied channels differ by at most `tolerance`.
double agreement(const QImage& lhs, const QImage& rhs, int tolerance) {
    // Coordinates come from `lhs` and are used for both images, so the sizes must match. The
    // images must not be empty either, because the share divides by the pixel count.
    long agreeing = 0;
    for (int y = 0; y < lhs.height(); ++y) {
        for (int x = 0; x < lhs.width(); ++x) {
            agreeing += isWithin(lhs.pixel(x, y), rhs.pixel(x, y), tolerance) ? 1 : 0;
        }
    }
    return double(agreeing) / (double(lhs.width()) * lhs.height());
}

// The first pixel rows of each line of text in the area: a line starts where a row holding dark ink follows
// one without.
std::vector<int> lineStarts(const QImage& image, const QRect& area) {
    std::vector<int> starts;
    // Starting from false makes a line that begins in the very first row count. With ink in rows
    // 11, 12 and 14 of an area from 10 to 14, the result is 11 and 14.
    bool previousInked = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inked = false;
        for (int x = area.left(); x <= area.right() && !inked; ++x) {
            // Half grey is the limit, so the faint edge pixels of smoothed letters, where two
            // painters differ most easily, do not move the start of a line.
            inked = qGray(image.pixel(x, y)) < 128;
        }
        if (inked && !previousInked) {
            starts.push_back(y);
        }
        previousInked = inked;
    }
    return starts;
}

} // namespace

class PainterParityTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theCanvasDrawsTheParityPageAsTheExportDoes() {
        // The folder is deleted at the end of the test, and both pictures have to be made before
        // that because each reads the image file.
        QTemporaryDir folder;
        const std::filesystem::path workspace = folder.path().toStdString();
        const ParityPage page(workspace);
        const QImage canvas = canvasPicture(page, workspace);
        const QImage exported = exportedPicture(page, workspace);
        // Has to come first: agreement() reads the second image at the coordinates of the first.
        QCOMPARE(exported.size(), canvas.size());
        // Of 720 by 600 pixels, 432000 in all, up to 2160 may differ by more than 3 in some
        // channel. That leaves room for smoothed edges, but not for a shape in the wrong place.
        const double share = agreement(canvas, exported, 3);
        QVERIFY2(share >= 0.995, qPrintable(QStringLiteral("%1 of the pixels agree").arg(share)));
        for (const RenderCommand& command : page.commands()) {
            if (const auto* text = std::get_if<RenderText>(&command)) {
                const Rect& frame = text->frame;
                // Single lines pass the frame's right edge: look across the page's width.
                const QRect area(static_cast<int>(frame.x * parityScale),
                                 static_cast<int>(frame.y * parityScale),
                                 static_cast<int>(canvas.width() - frame.x * parityScale),
                                 static_cast<int>(frame.height * parityScale));
                // The area spans the rest of the page, so for "hugging" it also takes in the
                // semibold and bold texts beside it. That does not matter here, since both
                // pictures are searched in the same area.
                const std::vector<int> drawn = lineStarts(canvas, area);
                // Two empty lists would be equal, so a text that neither painter draws would pass
                // without this check.
                QVERIFY2(!drawn.empty(), text->nodeId.rawValue().c_str());
                QCOMPARE(drawn, lineStarts(exported, area));
            }
        }
        PictureBoard board({{QStringLiteral("Canvas"), canvas}, {QStringLiteral("PNG export"), exported}});
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(test_support::saveScreenshot(board, QStringLiteral("painter-parity")));
    }

    void theGalleryShowsEveryKindAtOneAndTwoTimes() {
        RenderSetup setup;
        // The bytes are embedded in the document, so this setup needs no workspace folder.
        setup.document.assets.insert(ImageAsset{AssetID("pic"), "pic", AssetSource::embeddedData([] {
                                                    const QByteArray bytes =
                                                        test_support::pngBytes(galleryImage());
                                                    return AssetSource::Bytes(bytes.begin(), bytes.end());
                                                }())});
        const std::vector<RenderCommand> commands = galleryCommands();
        // The first two pictures cover the same 300 by 260 points, the second with twice the pixel
        // density. The third gets its size from the zoom, so its canvas has to be 600 by 520 to
        // hold the same content.
        PictureBoard board({{QStringLiteral("1x"), setup.render(commands, {300, 260}, 1)},
                            {QStringLiteral("2x (device scale 2)"), setup.render(commands, {300, 260}, 2)},
                            {QStringLiteral("zoom 2"), setup.render(commands, {600, 520}, 1, 2)}});
        board.show();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(test_support::saveScreenshot(board, QStringLiteral("painter-gallery")));
    }

  private:
    static QImage galleryImage() {
        QImage image(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The largest values are 39 * 6 = 234 and 19 * 12 = 228, so every colour stays
                // within 255. The slopes along x and y make cropping and scaling easy to see.
                image.setPixelColor(x, y, QColor(x * 6, y * 12, 160));
            }
        }
        return image;
    }

    static std::vector<RenderCommand> galleryCommands() {
        RenderStyle solid;
        solid.fill = Paint("#3B82F6");
        solid.cornerRadius = 10;
        RenderStyle stroked;
        stroked.fill = Paint("#FDE68A");
        stroked.stroke = Paint("#B45309");
        stroked.strokeWidth = 3;
        RenderStyle linear;
        linear.fill = Paint::linearGradient({{"#F43F5E", 0}, {"#6366F1", 1}}, {0, 0}, {1, 1});
        RenderStyle radial;
        radial.fill = Paint::radialGradient({{"#FFFFFF", 0}, {"#0EA5E9", 1}}, {0.5, 0.5}, 30);
        RenderStyle shadowed;
        shadowed.fill = Paint("#FFFFFF");
        shadowed.cornerRadius = 8;
        shadowed.effects = {StyleEffect{StyleEffect::Kind::shadow, "#000000", 0, 4, 10, 0.35}};
        RenderStyle ring;
        // A fill with zero alpha, so the stroke and the shadow are seen without a body between
        // them.
        ring.fill = Paint("#00000000");
        ring.stroke = Paint("#10B981");
        ring.strokeWidth = 4;
        ring.effects = {StyleEffect{StyleEffect::Kind::shadow, "#065F46", 3, 3, 2, 0.8}};
        RenderStyle translucent;
        translucent.fill = Paint("#EF4444");
        translucent.stroke = Paint("#1F2937");
        translucent.strokeWidth = 6;
        // Opacity sits on the style while both colours are opaque, so the picture shows how the
        // wide stroke and the fill beneath it fade.
        translucent.opacity = 0.5;
        // The shapes stand in columns 70 apart. The list also holds cases that cannot be drawn
        // normally: an image whose asset "none" is not in the document, and a text whose colour
        // has a space in it.
        return {
            RenderRect{"solid", {10, 10, 60, 40}, solid},
            RenderRect{"stroked", {80, 10, 60, 40}, stroked},
            RenderEllipse{"linear", {150, 10, 60, 40}, linear},
            RenderRect{"radial", {220, 10, 60, 40}, radial},
            RenderRect{"shadowed", {10, 65, 60, 40}, shadowed},
            RenderEllipse{"ring", {80, 65, 60, 40}, ring},
            RenderRect{"translucent", {150, 65, 60, 40}, translucent},
            RenderImage{"fit", "pic", {220, 65, 60, 40}, ImageContentMode::fit, {}, 1},
            RenderImage{"crop", "pic", {10, 120, 60, 40}, ImageContentMode::fill, {6, 0, 1.5}, 1},
            RenderImage{"missing", "none", {80, 120, 60, 40}, ImageContentMode::fit, {}, 1},
            RenderText{"hug", {150, 120, 40, 20}, "Continue", "#111827", 14, 600},
            RenderText{"fixed", {150, 145, 130, 40}, "Words wrap between them only", "#111827", 13},
            RenderText{"fixed", {10, 175, 130, 30}, "Half red 900", "#FF000080", 18, 900},
            RenderText{"fixed", {150, 190, 130, 30}, "Bad colour", "#12 3456", 14},
        };
    }
};

ZENTIK_QT_TEST(PainterParityTests)

} // namespace zentik

#include "PainterParityTests.moc"
