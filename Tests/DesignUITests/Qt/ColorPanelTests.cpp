/*
 * Drives an inline colour panel as a user would and checks both what it shows and what it writes.
 * Each test hosts a panel on a recorded colour value: the panel reads the text through a binding,
 * and edits through swatches, sliders or the hex field come back as entries in the list of writes.
 * The tests pin down when a write must not happen: on opening, on refreshing, on blank input and
 * on a slider step too small to change the text.
 */
#include "DesignUI/Inspector/ColorHexField.hpp"
#include "DesignUI/Inspector/ColorSlider.hpp"
#include "DesignUI/Inspector/ColorSwatchButton.hpp"
#include "DesignUI/Inspector/InlineColorPanel.hpp"
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUITests/Qt/InspectorColorTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QSlider>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

namespace zentik {
namespace {

using ColorWrites = std::vector<std::string>;

// The recorded colour is declared first and so destroyed last, after the host has deleted the
// panel that is bound to it.
struct HostedColorPanel {
    test_support::RecordedColor color;
    QWidget host;
    InlineColorPanel* panel;

    // The colour text is set before the panel is built, so the panel opens on it. No layout is
    // used, hence the same size for host and panel.
    explicit HostedColorPanel(const char* text) {
        color.value = ColorValue(text);
        panel = new InlineColorPanel(color.binding(), &host);
        host.resize(300, 140);
        panel->resize(300, 140);
        host.show();
    }

    // Matches the exact text, case included: "#ffffff" would not find the "#FFFFFF" swatch. A miss
    // aborts the run through qFatal, so no value is returned after the loop.
    ColorSwatchButton& swatch(const char* text) {
        for (ColorSwatchButton* swatch : panel->swatches()) {
            if (swatch->color().rawValue() == text) {
                return *swatch;
            }
        }
        qFatal("no swatch %s", text);
    }
    QSlider& slider(ColorChannel channel) { return panel->slider(channel).slider(); }
};

// Rounds to the nearest step, as the expected slider values need: 0x25 is 37, and 37 / 255 * 10000
// = 1450.98 gives step 1451.
int sliderStepsOf(double channel) {
    return static_cast<int>(std::lround(channel * ColorSlider::steps));
}

} // namespace

class ColorPanelTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void openingShowsTheColourAndWritesNothing() {
        HostedColorPanel hosted("#2563eb");
        QCOMPARE(hosted.panel->swatches().size(), std::size_t{16});
        QCOMPARE(hosted.panel->hexField().text(), QStringLiteral("#2563eb"));
        QCOMPARE(hosted.panel->hexField().placeholderText(), QStringLiteral("Hex"));
        QCOMPARE(hosted.slider(ColorChannel::red).value(), sliderStepsOf(0x25 / 255.0));
        QCOMPARE(hosted.slider(ColorChannel::blue).value(), sliderStepsOf(0xEB / 255.0));
        QCOMPARE(hosted.slider(ColorChannel::alpha).value(), ColorSlider::steps);
        // This changes the value behind the panel's back, so refresh() has to be called by hand.
        // Alpha 0x80 is 128 / 255, which is step 5020.
        hosted.color.value = ColorValue("#2563EB80");
        hosted.panel->refresh(false);
        QCOMPARE(hosted.slider(ColorChannel::alpha).value(), sliderStepsOf(128 / 255.0));
        // Covers the refresh as well: moving the sliders to match the value must not come back as
        // writes.
        QCOMPARE(hosted.color.writes, ColorWrites{});
    }

    void aSwatchIsOutlinedOnlyForItsExactTextAndAClickWritesIt() {
        HostedColorPanel hosted("#ffffff");
        // The colour is the same, but the lower-case text it is stored as differs from the
        // swatch's, so no mark is shown.
        ColorSwatchButton& white = hosted.swatch("#FFFFFF");
        QVERIFY(!white.isMarked());
        const QRgb accent = toQColor(paletteTheme(white.palette()).accent()).rgba();
        // The sampled pixel lies at the swatch's left edge, where the accent outline appears once
        // it is marked.
        QVERIFY(test_support::pixelAt(white, {1, 11}) != accent);
        QTest::mouseClick(&white, Qt::LeftButton);
        QCOMPARE(hosted.color.writes, ColorWrites{"#FFFFFF"});
        QVERIFY(white.isMarked());
        QCOMPARE(test_support::pixelAt(white, {1, 11}), accent);
        QCOMPARE(hosted.panel->hexField().text(), QStringLiteral("#FFFFFF"));
    }

    void aSliderMoveWritesTheCanonicalTextOnlyWhenItChanges() {
        HostedColorPanel hosted("#2563eb");
        // Half of the range is 0.5 * 255 = 127.5, which rounds to 128, or 80 in hex. The whole
        // text is rewritten in upper case, not just the red digits.
        hosted.slider(ColorChannel::red).setSliderPosition(5000);
        QCOMPARE(hosted.color.writes, ColorWrites{"#8063EB"});
        // One step of 1/10000 keeps the byte: the text does not change, so nothing is written.
        QTest::keyClick(&hosted.slider(ColorChannel::green), Qt::Key_Right);
        // Green 0x63 is 99 / 255, step 3882. One step up gives 0.3883 * 255 = 99.02, which is byte
        // 99 again.
        QCOMPARE(hosted.color.writes, ColorWrites{"#8063EB"});
        // Alpha digits are appended only once the colour is no longer opaque.
        hosted.slider(ColorChannel::alpha).setSliderPosition(0);
        QCOMPARE(hosted.color.writes, (ColorWrites{"#8063EB", "#8063EB00"}));
        // Red now stands on the step of the written byte, 5020, and not on the 5000 it was moved
        // to.
        QCOMPARE(hosted.slider(ColorChannel::red).value(), sliderStepsOf(0x80 / 255.0));
    }

    void aSliderMoveOnAnUnreadableTextStartsFromOpaqueBlack() {
        HostedColorPanel hosted("red");
        QCOMPARE(hosted.slider(ColorChannel::red).value(), 0);
        QCOMPARE(hosted.slider(ColorChannel::alpha).value(), ColorSlider::steps);
        hosted.slider(ColorChannel::green).setSliderPosition(5000);
        QCOMPARE(hosted.color.writes, ColorWrites{"#008000"});
    }

    void theHexFieldWritesTrimmedTextAsTypedAndBlankWritesNothing() {
        HostedColorPanel hosted("#2563EB");
        ColorHexField& field = hosted.panel->hexField();
        hosted.host.activateWindow();
        // Without an active window the field could not take the keyboard focus checked below.
        QVERIFY(QTest::qWaitForWindowActive(&hosted.host));
        field.setFocus();
        QVERIFY(field.hasFocus());
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, "  ");
        QCOMPARE(hosted.color.writes, ColorWrites{});
        // Clearing the field passes through empty text and then two spaces; neither replaces the
        // stored colour.
        QCOMPARE(hosted.color.value, ColorValue("#2563EB"));
        QTest::keyClicks(&field, "red");
        // Each keystroke writes the trimmed text, even when it is no readable colour yet.
        QCOMPARE(hosted.color.writes, (ColorWrites{"r", "re", "red"}));
        // The field keeps its leading spaces although the stored value has none, so a write must
        // not reset the text being typed.
        QCOMPARE(field.text(), QStringLiteral("  red"));
        // An unreadable text shows transparent in previews and as opaque black in the sliders.
        QWidget host;
        PaintPreviewSwatch preview(Paint(hosted.color.value), 32, 28, &host);
        QCOMPARE(qAlpha(test_support::pixelAt(preview, {16, 14})), 0);
        QCOMPARE(hosted.slider(ColorChannel::blue).value(), 0);
        QCOMPARE(hosted.slider(ColorChannel::alpha).value(), ColorSlider::steps);
    }
};

ZENTIK_QT_TEST(ColorPanelTests)

} // namespace zentik

#include "ColorPanelTests.moc"
