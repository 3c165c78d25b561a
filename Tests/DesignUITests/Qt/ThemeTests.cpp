/*
 * Checks how theme colours, fonts and a window's colour scheme come out on the Qt side. The
 * palette and font tests build their objects directly and compare them with literal values or with
 * the theme's own colours. The scheme tests put a fake desktop behind a window's scheme, change
 * the desktop or the preference, and look at both the resulting scheme and the number of change
 * signals. A slot ending in _data fills the rows with which Qt Test runs the slot of the same
 * name.
 */
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"

#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace zentik {

class ThemeTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void paletteHighlightIsTheAccentInBothSchemes() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const DesignEditorTheme theme{scheme};
            const QPalette palette = editorPalette(theme);
            QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight),
                     QColor::fromRgbF(0.965f, 0.392f, 0.055f));
            // QPalette stores its colours per group, so a highlight set for active windows alone
            // would fail here. The literal above fixes the accent's value, and this line ties it
            // to the theme, in both schemes.
            QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), toQColor(theme.accent()));
            QCOMPARE(palette.color(QPalette::Window), toQColor(theme.rightColumnSurface()));
            QCOMPARE(palette.color(QPalette::WindowText), toQColor(theme.strongForeground()));
        }
    }

    void translucentRolesAreCompositedOverTheirBackground() {
        // Half of black plus half of white: 0 * 0.5 + 1 * 0.5 = 0.5 in each channel.
        QCOMPARE(composited(SRGBColor::black(0.5), Qt::white), QColor::fromRgbF(0.5f, 0.5f, 0.5f));
        // Over black, what remains of a channel is its value times the opacity, here 0.115.
        QCOMPARE(composited(DesignEditorTheme{ColorScheme::dark}.hairline(), Qt::black),
                 QColor::fromRgbF(0.115f, 0.115f, 0.115f));
        // Unlike composited, toQColor does no blending and hands the opacity on as alpha.
        QCOMPARE(toQColor(SRGBColor::white(0.62)).alphaF(), 0.62f);
    }

    void appliedThemeReachesChildWidgets() {
        QWidget window;
        // The child exists before the theme is applied and sets no palette of its own, so its
        // colour can only come from the window.
        QWidget child(&window);
        applyEditorTheme(window, DesignEditorTheme{ColorScheme::dark});
        QCOMPARE(child.palette().color(QPalette::Window),
                 toQColor(DesignEditorTheme{ColorScheme::dark}.rightColumnSurface()));
    }

    void fontsHaveTheirPixelSizesAndWeights_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        using Typography = EditorDesignSystem::Typography;
        QTest::newRow("sectionTitle") << Typography::sectionTitle() << 12 << int(QFont::DemiBold);
        QTest::newRow("control") << Typography::control() << 13 << int(QFont::Medium);
        QTest::newRow("row") << Typography::row() << 13 << int(QFont::Normal);
        QTest::newRow("badge") << Typography::badge() << 10 << int(QFont::DemiBold);
    }

    void fontsHaveTheirPixelSizesAndWeights() {
        QFETCH(QFont, font);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        // QFont::pixelSize is -1 for a font sized in points, so this also requires that the size
        // was set in pixels.
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(int(font.weight()), weight);
        QCOMPARE(font.family(), QStringLiteral("Inter"));
        // The family is installed: the font the system matches is Inter itself, not a fallback.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
    }

    // Compares addresses, so each function must return a reference to one lasting font. Returning
    // by value would not even compile here.
    void fontsAreBuiltOnce() {
        using Typography = EditorDesignSystem::Typography;
        QCOMPARE(&Typography::sectionTitle(), &Typography::sectionTitle());
        QCOMPARE(&Typography::control(), &Typography::control());
        QCOMPARE(&Typography::row(), &Typography::row());
        QCOMPARE(&Typography::badge(), &Typography::badge());
    }

    void monospacedFontIsDejaVuSansMono() {
        const QFont font = EditorDesignSystem::Typography::monospaced(11, QFont::Medium);
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(font.weight(), QFont::Medium);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Mono"));
        QVERIFY(QFontInfo(font).fixedPitch());
    }

    // The desktop starts light and turns dark in each row. A custom preference follows it just as
    // system does, while light and dark stay put.
    void windowFollowsTheDesktopUnlessItsSchemeIsForced_data() {
        QTest::addColumn<EditorThemePreference>("preference");
        QTest::addColumn<ColorScheme>("shownOnDarkDesktop");
        QTest::newRow("system") << EditorThemePreference::system << ColorScheme::dark;
        QTest::newRow("light") << EditorThemePreference::light << ColorScheme::light;
        QTest::newRow("dark") << EditorThemePreference::dark << ColorScheme::dark;
        QTest::newRow("custom") << EditorThemePreference::custom << ColorScheme::dark;
    }

    void windowFollowsTheDesktopUnlessItsSchemeIsForced() {
        QFETCH(EditorThemePreference, preference);
        QFETCH(ColorScheme, shownOnDarkDesktop);
        auto desktop = std::make_shared<test_support::FakeColorSchemeSource>(ColorScheme::light);
        WindowColorScheme window(desktop);
        window.setThemePreference(preference);
        const ColorScheme shownBefore = window.scheme();
        // The spy starts after the preference is set, so a change made by the preference itself is
        // not counted.
        QSignalSpy changes(&window, &WindowColorScheme::schemeChanged);

        desktop->signal(ColorScheme::dark);

        // Read without running the event loop, so the desktop's signal must take effect within the
        // call.
        QCOMPARE(window.scheme(), shownOnDarkDesktop);
        QCOMPARE(window.theme(), DesignEditorTheme{shownOnDarkDesktop});
        // The system row goes from light to dark and counts 1. The light row stays light, and the
        // dark row was dark before the desktop changed, so both count 0.
        QCOMPARE(changes.size(), shownOnDarkDesktop == shownBefore ? 0 : 1);
        // The same scheme again is no change.
        desktop->signal(ColorScheme::dark);
        QCOMPARE(changes.size(), shownOnDarkDesktop == shownBefore ? 0 : 1);
    }

    void liftingAForcedSchemeShowsTheDesktopsAtOnce() {
        auto desktop = std::make_shared<test_support::FakeColorSchemeSource>(ColorScheme::dark);
        WindowColorScheme window(desktop);
        window.setThemePreference(EditorThemePreference::light);
        // The desktop is dark from the start, so light can only come from the preference.
        QCOMPARE(window.scheme(), ColorScheme::light);
        QSignalSpy changes(&window, &WindowColorScheme::schemeChanged);
        window.setThemePreference(EditorThemePreference::custom);
        QCOMPARE(window.scheme(), ColorScheme::dark);
        QCOMPARE(changes.size(), 1);
    }
};

ZENTIK_QT_TEST(ThemeTests)

} // namespace zentik

#include "ThemeTests.moc"
