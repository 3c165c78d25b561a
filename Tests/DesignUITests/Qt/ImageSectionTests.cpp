/*
 * Drives the inspector's image section and checks what reaches the selected node's authored
 * values. Each test builds its own ImageInspector, selects a node and shows the active host before
 * it touches the section, because what the section shows follows the selection. Picks, typed text
 * and clicks mostly go in through the widgets, and results are read back from the session's
 * document or from the section's labels. File choices come from a fake chooser, whose answer has
 * to be set before the import button is clicked.
 */
#include "DesignUI/Controls/SegmentedControl.hpp"
#include "DesignUI/Inspector/InspectorImageSection.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorSegmentedPicker.hpp"
#include "DesignUI/Inspector/InspectorTextField.hpp"
#include "DesignUI/Inspector/LineLimitedLabel.hpp"
#include "DesignUI/Inspector/RightInspector.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "DesignUITests/Qt/InspectorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <cmath>
#include <limits>

namespace zentik {

namespace {

// The inspector on the panel workspace with the Image section in its slot, asking the fake for files.
class ImageInspector {
  public:
    // Both members exist by the time the body runs, so the section is given the same chooser
    // object the tests later steer. No pointer to the section is kept here; section() looks it up
    // by its slot.
    ImageInspector() : chooser(std::make_shared<test_support::FakeFileChooser>()) {
        fixture.inspector->setSection(InspectorSlot::image,
                                      new InspectorImageSection(fixture.session(), chooser));
    }

    // The unchecked cast holds only because the constructor put an InspectorImageSection into this
    // slot. Putting another type there would make every use of the reference undefined.
    InspectorImageSection& section() const {
        return static_cast<InspectorImageSection&>(*fixture.inspector->section(InspectorSlot::image));
    }
    const DesignNode& node(const char* id) { return fixture.node(id); }
    // A file in the workspace folder that no import table takes.
    std::filesystem::path writeBitmap(const std::string& name) const {
        // The name must be the one the test expects in the refusal message, as the file is created
        // directly in the workspace root under exactly that name.
        const std::filesystem::path path = fixture.workspace.root() / name;
        // The QFile closes when the function returns, so the bytes are written out before a caller
        // hands the path to the chooser.
        QFile file(QString::fromStdString(path.native()));
        if (file.open(QIODevice::WriteOnly)) {
            file.write("BM not really");
        }
        return path;
    }
    // The settling is part of the click: callers read the error label and the asset name straight
    // after this returns.
    void clickImport() {
        QTest::mouseClick(&section().importButton(), Qt::LeftButton);
        test_support::settle();
    }

    // Declared before the chooser, so it is built first and destroyed last.
    test_support::InspectorOnPanelWorkspace fixture;
    // A test sets answer to the file the next import gets, or resets it to stand for a dialog
    // closed without a choice. The requests record what the dialog was asked to offer.
    std::shared_ptr<test_support::FakeFileChooser> chooser;
};

// The message quotes the file name, so it matches only imports of a file written as picture.bmp.
const QString bitmapRefusal = QStringLiteral("File 'picture.bmp' is not a supported image.");

} // namespace

// Qt Test runs the private slots as test functions, so a new test only needs to be declared among
// them. The moc include at the end of the file is needed because a Q_OBJECT class is defined in a
// source file.
class ImageSectionTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls init() before each test function, so a preference stored by one test can't
    // change the outcome of the next.
    void init() { test_support::resetUserDefaults(); }

    // Showing Fit for an unset mode must not write it: the node still holds nullopt while segment
    // 0 is checked. Only a click stores a value.
    void anAbsentModeShowsFitAndEachPickIsStored() {
        ImageInspector inspector;
        inspector.fixture.select({"photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        QVERIFY(image.isVisible());
        QCOMPARE(image.title(), QString("Image"));
        SegmentedControl& mode = image.modePicker().control();
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE((QStringList{mode.title(0), mode.title(1), mode.title(2)}),
                 (QStringList{"Fit", "Fill", "Stretch"}));
        QCOMPARE(inspector.node("photo").authored.imageContentMode, std::nullopt);
        QVERIFY(mode.segment(0)->isChecked());
        QTest::mouseClick(mode.segment(1), Qt::LeftButton);
        QCOMPARE(inspector.node("photo").authored.imageContentMode, std::optional(ImageContentMode::fill));
        // Going back to Fit stores an explicit fit and does not return the node to nullopt.
        QTest::mouseClick(mode.segment(0), Qt::LeftButton);
        QCOMPARE(inspector.node("photo").authored.imageContentMode, std::optional(ImageContentMode::fit));
    }

    void theAssetFieldSwitchesOnlyToAnExistingTrimmedId() {
        ImageInspector inspector;
        inspector.fixture.select({"missing-photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        QLineEdit& asset = image.assetField().lineEdit();
        QCOMPARE(asset.text(), QString("asset-missing"));
        QVERIFY(image.assetNameLabel().isVisible());
        QCOMPARE(image.assetNameLabel().text(), QString("Missing"));
        // A full copy, so that the comparisons below notice a change anywhere in the document and
        // not just in the asset id.
        const DesignDocument before = inspector.fixture.session().document();

        // Empty text, blanks that trim to nothing and an id without an asset are each refused.
        for (const QString& calledNothing : {QString(), QStringLiteral("   "), QStringLiteral("nope")}) {
            test_support::typeOver(asset, calledNothing);
            QVERIFY(inspector.fixture.session().document() == before);
        }
        // The blanks on both sides are dropped before the lookup, so " asset-photo " finds and
        // stores "asset-photo".
        test_support::typeOver(asset, QStringLiteral(" asset-photo "));
        QCOMPARE(inspector.node("missing-photo").authored.imageAssetId,
                 std::optional<AssetID>("asset-photo"));
        // The node is already changed at this point; the label is read only after the section has
        // had time to catch up.
        test_support::settle();
        QCOMPARE(image.assetNameLabel().text(), QString("Photo"));
    }

    // A document keeps no image node on an unknown asset; a node value shown with one gets no name.
    void noAssetNameForAnIdTheStoreDoesNotHold() {
        ImageInspector inspector;
        inspector.fixture.select({"photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        QVERIFY(image.assetNameLabel().isVisible());
        // Works on a copy, so the document keeps its valid asset id and only the section is shown
        // the unknown one.
        DesignNode unknown = inspector.node("photo");
        unknown.authored.imageAssetId = AssetID("asset-gone");
        image.showNode(unknown);
        QVERIFY(!image.assetNameLabel().isVisible());
    }

    void scaleIsClampedAndTheCropIsNot() {
        ImageInspector inspector;
        inspector.fixture.select({"photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        // Reads the node again on each call, so every comparison sees the value left by the latest
        // edit.
        const auto transform = [&inspector] { return inspector.node("photo").authored.imageTransform; };
        // Zero and a negative scale both end up at the minimum instead of being rejected.
        for (const char* belowMinimum : {"0", "-2"}) {
            test_support::commitTyped(image.scaleField().lineEdit(), belowMinimum);
            QCOMPARE(transform().scale, InspectorImageSection::minimumScale);
        }
        test_support::commitTyped(image.cropXField().lineEdit(), "-15");
        test_support::commitTyped(image.cropYField().lineEdit(), "7");
        // The crop keeps its negative offset, and the scale is still the 0.01 left by the loop
        // above. Editing one field leaves the other two as they were.
        QCOMPARE(transform(), (ImageTransform{-15, 7, 0.01}));
        test_support::commitTyped(image.scaleField().lineEdit(), "1.5");
        QCOMPARE(transform(), (ImageTransform{-15, 7, 1.5}));

        // Not a number fails every comparison with the minimum, so it takes the minimum as well.
        image.imageTransformBinding(&ImageTransform::scale, InspectorImageSection::minimumScale)
            .set(std::numeric_limits<double>::quiet_NaN());
        // The scale drops from 1.5 to 0.01, while the crop offsets stay at -15 and 7.
        QCOMPARE(transform(), (ImageTransform{-15, 7, 0.01}));
        QCOMPARE(clampedToMinimum(std::nan(""), 0.01), 0.01);
        // A value equal to the minimum is kept, and without a minimum even -3 passes through
        // unchanged.
        QCOMPARE(clampedToMinimum(0.01, 0.01), 0.01);
        QCOMPARE(clampedToMinimum(-3, std::nullopt), -3.0);
    }

    void aFailedImportShowsItsMessageUntilAnImportSucceeds() {
        ImageInspector inspector;
        inspector.fixture.select({"photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        QVERIFY(!image.importErrorLabel().isVisible());
        QCOMPARE(image.importButton().text(), QString("Import..."));
        const DesignDocument before = inspector.fixture.session().document();

        inspector.chooser->answer = inspector.writeBitmap("picture.bmp");
        inspector.clickImport();
        QCOMPARE(image.importError(), std::optional<QString>(bitmapRefusal));
        QVERIFY(image.importErrorLabel().isVisible());
        QCOMPARE(image.importErrorLabel().message(), bitmapRefusal);
        // A refused file must leave no trace in the document, neither a new asset nor a changed
        // node.
        QVERIFY(inspector.fixture.session().document() == before);
        // The dialog offers what Qt reads besides what the session imports, so the bitmap could be chosen.
        const QString filter = inspector.chooser->requests.back().nameFilter;
        QVERIFY(filter.contains("*.bmp"));
        QVERIFY(filter.contains("*.heic"));
        QVERIFY(filter.contains("*.tiff"));
        // It opens in the workspace, not wherever the program was started.
        QCOMPARE(inspector.chooser->requests.back().folder,
                 QFile::decodeName(QByteArray::fromStdString(inspector.fixture.workspace.root().native())));

        // With no answer the dialog counts as dismissed. That is neither a success nor a new
        // failure, so the earlier message stays.
        inspector.chooser->answer.reset();
        inspector.clickImport();
        QCOMPARE(image.importError(), std::optional<QString>(bitmapRefusal));

        // A successful import clears the message and gives the node the new asset, whose name is
        // the file name without its extension.
        inspector.chooser->answer = inspector.fixture.workspace.root() / "Assets" / "cover.jpg";
        inspector.clickImport();
        QCOMPARE(image.importError(), std::nullopt);
        QVERIFY(!image.importErrorLabel().isVisible());
        QCOMPARE(image.assetNameLabel().text(), QString("cover"));
    }

    void theMessageStaysFromImageToImageAndGoesWithTheSection() {
        ImageInspector inspector;
        inspector.fixture.select({"photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        inspector.chooser->answer = inspector.writeBitmap("picture.bmp");
        inspector.clickImport();
        // Both nodes are images, so the section stays visible and keeps its message.
        inspector.fixture.select({"missing-photo"});
        QCOMPARE(image.importError(), std::optional<QString>(bitmapRefusal));
        QVERIFY(image.importErrorLabel().isVisible());

        // Selecting "badge" hides the section, and that drops the message: it is gone when "photo"
        // is selected again.
        inspector.fixture.select({"badge"});
        QVERIFY(!image.isVisible());
        inspector.fixture.select({"photo"});
        QCOMPARE(image.importError(), std::nullopt);
        QVERIFY(!image.importErrorLabel().isVisible());
    }

    void aLongMessageTakesTwoLinesAtMost() {
        ImageInspector inspector;
        inspector.fixture.select({"photo"});
        QVERIFY(inspector.fixture.host.showActive());
        InspectorImageSection& image = inspector.section();
        // Long enough to need more than two lines at the section's width, which forces the label
        // to shorten it.
        const std::string longName =
            "photo-from-the-spring-launch-shoot-on-the-roof-of-the-studio-final-final.bmp";
        inspector.chooser->answer = inspector.writeBitmap(longName);
        inspector.clickImport();
        const LineLimitedLabel& message = image.importErrorLabel();
        // message() keeps the full wording, while text() is what is displayed: two lines joined by
        // one line break and ending in an ellipsis.
        QCOMPARE(message.message(),
                 QString::fromStdString("File '" + longName + "' is not a supported image."));
        QCOMPARE(message.text().count('\n'), 1);
        QVERIFY(message.text().endsWith(QChar(0x2026)));
        QVERIFY(message.height() <= 2 * QFontMetrics(message.font()).lineSpacing());
        // The section is scrolled into view and the layout settled before the picture is taken.
        inspector.fixture.inspector->scrollArea().ensureWidgetVisible(&image, 0, 0);
        test_support::settle();
        test_support::saveScreenshot(image, QStringLiteral("inspector-image-error"));
    }
};

ZENTIK_QT_TEST(ImageSectionTests)

} // namespace zentik

#include "ImageSectionTests.moc"
