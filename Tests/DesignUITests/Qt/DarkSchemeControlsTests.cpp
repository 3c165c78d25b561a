/*
 * Measures whether text, symbols and edges stay readable when editor controls are shown in the
 * dark scheme, by comparing the lightness of grabbed pixels with that of their background. Most
 * tests show the controls first and apply the dark theme afterwards, so a colour kept from the
 * light scheme would be caught. The helpers grab a control out of its window, take one background
 * pixel and look for the greatest difference within an area. Layout has to settle after a switch
 * before anything is grabbed.
 */
#include "DesignUI/Canvas/CanvasViewportControls.hpp"
#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/EasingInspectorSection.hpp"
#include "DesignUI/Inspector/InspectorAppearanceSection.hpp"
#include "DesignUI/Inspector/InspectorComponentSection.hpp"
#include "DesignUI/Inspector/PaintEditorRow.hpp"
#include "DesignUI/Inspector/ShadowEditorRow.hpp"
#include "DesignUI/Panels/WorkPanelTitlebar.hpp"
#include "DesignUITests/Qt/AppearanceTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Platform/EnumText.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace zentik {

namespace {

const DesignEditorTheme darkTheme{ColorScheme::dark};
const DesignEditorTheme lightTheme{ColorScheme::light};

// The greatest lightness difference between any pixel of `area` and `background`: how well what is drawn
// there stands out from it.
int contrastAgainst(const QImage& image, const QRect& area, const QColor& background) {
    // Stays 0 if the area is empty or lies outside the image, so a control with nothing to measure
    // fails its test. With a background of 50, pixels of 60 and 200 give 150.
    int most = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Mostly transparent pixels are left out. An icon's empty parts often read as black
            // and would count as strong contrast on a light menu.
            if (pixel.alpha() > 128) {
                most = std::max(most, std::abs(pixel.lightness() - background.lightness()));
            }
        }
    }
    return most;
}

// The control as the window shows it, whatever it paints itself and whatever shows through it.
QImage grabbed(QWidget& widget) {
    QWidget& window = *widget.window();
    // On a screen with a ratio of 2, a control of 80 by 24 is grabbed as 160 by 48. Scaling it
    // back lets rectangles in the control's own coordinates address the image directly.
    return window.grab(QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()))
        .toImage()
        .scaled(widget.size());
}

// A shown control's own face: its text and symbols stand out from its background, which is dark.
void verifyReadableOnDark(QWidget& control, const QRect& content, const char* name) {
    const QImage image = grabbed(control);
    // One pixel in from the left edge at half height, where the face should show without text or
    // border.
    const QColor background = image.pixelColor(1, image.height() / 2);
    // A failed check returns from this helper, not from the test that called it, so the test goes
    // on to its next control.
    QVERIFY2(
        background.lightness() < 90,
        qPrintable(QStringLiteral("%1: a light face, lightness %2").arg(name).arg(background.lightness())));
    const int contrast = contrastAgainst(image, content, background);
    // Lightness runs from 0 to 255. As the background is below 90, a difference above 110 can come
    // only from something lighter, so dark text on a dark face can't pass.
    QVERIFY2(contrast > 110, qPrintable(QStringLiteral("%1: contrast %2").arg(name).arg(contrast)));
}

// The symbol of a menu entry stands out from the surface the menu draws it on.
int iconContrast(const QAction& action, const QMenu& menu) {
    // The icon is measured by itself, without the menu's drawing, against the window colour of the
    // menu's palette.
    const QImage icon = action.icon().pixmap(16, 16).toImage();
    return contrastAgainst(icon, icon.rect(), menu.palette().color(QPalette::Window));
}

} // namespace

class DarkSchemeControlsTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { test_support::resetUserDefaults(); }

    // The window starts light and switches to dark, as the desktop's setting can at any time.
    void inspectorControlsReadOnTheDarkSchemeAfterASwitch() {
        test_support::AppearanceOnPanelWorkspace fixture("badge");
        QVERIFY(fixture.host.showActive());
        // Applied once the host is on screen, so that the controls have to restyle themselves
        // while shown.
        applyEditorTheme(fixture.host, darkTheme);
        test_support::settle();

        auto& components =
            static_cast<InspectorComponentSection&>(*fixture.inspector->section(InspectorSlot::components));
        QToolButton& insert = components.insertButton();
        verifyReadableOnDark(insert, insert.rect(), "Insert Component");

        PaintEditorRow& fill = fixture.section().fillRow();
        QToolButton& kind = fill.kindMenuButton();
        // Relies on the order of the button's child labels, the title first and the chevron
        // second. Another label added before them would shift the area measured.
        const QRect chevron = kind.findChildren<QLabel*>().at(1)->geometry();
        verifyReadableOnDark(kind, chevron, "paint kind chevron");
        verifyReadableOnDark(kind, kind.findChildren<QLabel*>().at(0)->geometry(), "paint kind title");

        // The check box's square has an edge that shows against the dark field behind it.
        QCheckBox& shadow = fixture.section().shadowRow().toggle();
        // The style decides where the square goes, so its rectangle is asked for with an option
        // filled in from the check box itself.
        QStyleOptionButton option;
        option.initFrom(&shadow);
        const QRect square = shadow.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &shadow);
        const QImage box = grabbed(shadow);
        const QColor inside = box.pixelColor(square.center());
        // A single pixel at the middle of the left edge, compared with the inside of the square. A
        // thin outline needs less contrast than text, hence the lower limit of 40.
        const int edge = contrastAgainst(box, QRect(square.left(), square.center().y(), 1, 1), inside);
        QVERIFY2(edge > 40, qPrintable(QStringLiteral("shadow check box edge contrast %1").arg(edge)));
        test_support::saveScreenshot(fixture.host, QStringLiteral("inspector-dark"));
    }

    // The window's other menu buttons with the arrow's style sheet: their title or symbol reads on the dark
    // scheme as the inspector's do.
    void menuButtonsBesideTheInspectorReadOnTheDarkScheme() {
        test_support::InspectorHost host;
        test_support::PanelWorkspace workspace;
        test_support::PanelSession panel;
        panel.open(workspace);
        auto* controls = host.add(new CanvasViewportControls({}));
        // Built with the light theme on purpose, so that its dark look can come only from the
        // switch below.
        auto* titlebar = host.add(new WorkPanelTitlebar(panel.bridge(), lightTheme));
        QVERIFY(host.showActive());
        applyEditorTheme(host, darkTheme);
        // These controls are also given the theme along with their state, in addition to the one
        // applied to the host.
        controls->setState({}, darkTheme);
        test_support::settle();
        test_support::saveScreenshot(host, QStringLiteral("menu-buttons-dark"));

        struct Shown {
            QToolButton& button;
            const char* name;
        };
        for (const Shown& shown : {Shown{controls->zoomMenuButton(), "zoom menu"},
                                   Shown{titlebar->newWorkTabButton(), "new work tab"}}) {
            // Two pixels are taken off each side, so that a bright border can't pass for a
            // readable symbol.
            verifyReadableOnDark(shown.button, shown.button.rect().adjusted(2, 2, -2, -2), shown.name);
        }
    }

    void theEasingDisclosureReadsOnTheDarkScheme() {
        test_support::InspectorHost host;
        // The callbacks do nothing, since this test looks at the drawing and changes no easing.
        auto* easing = host.add(new EasingInspectorSection({[](AnimationEasingPreset) {},
                                                            [](const std::optional<AnimationEasing>&) {},
                                                            [](const AnimationEasing&) {}}));
        host.resize(300, 640);
        QVERIFY(host.showActive());
        applyEditorTheme(host, darkTheme);
        test_support::settle();
        QToolButton& advanced = easing->advancedToggle();
        QCOMPARE(advanced.text(), QStringLiteral("Advanced"));
        // The title alone, past the chevron.
        const QRect title = advanced.rect().adjusted(advanced.iconSize().width() + 4, 0, 0, 0);
        verifyReadableOnDark(advanced, title, "Advanced");
    }

    void effectMenuSymbolsStandOutFromTheMenuInBothSchemes() {
        // A new host for each scheme, so nothing styled for the light one is left when the dark
        // one is measured.
        for (const DesignEditorTheme& theme : {lightTheme, darkTheme}) {
            test_support::InspectorHost host;
            applyEditorTheme(host, theme);
            auto* menu = host.add(new AddAnimationEffectMenu(
                {[] { return AnimationEffectPlacement::sequence; }, [](const AnimationEffectPlacement&) {}},
                [](AnimationEffectKind, AnimationEffectPlacement) {}));
            menu->setStyleSheet(prominentButtonStyleSheet(theme));
            menu->setSelectedCount(1);
            QVERIFY(host.showActive());
            // popup() returns at once, whereas exec() would block the test until the menu was
            // closed.
            menu->effectMenu().popup(menu->mapToGlobal(QPoint(0, menu->height())));
            QVERIFY(QTest::qWaitForWindowExposed(&menu->effectMenu()));
            // Goes through the enum's cases instead of a fixed list, so a new effect kind is
            // measured without a change here.
            for (const AnimationEffectKind kind : allCases<AnimationEffectKind>()) {
                const int contrast = iconContrast(menu->effectAction(kind), menu->effectMenu());
                QVERIFY2(contrast > 110, qPrintable(QStringLiteral("symbol contrast %1").arg(contrast)));
            }
            // Closed before the host goes out of scope at the end of the pass, so that no open
            // popup is left in the way of the next one.
            menu->effectMenu().hide();
        }
    }
};

ZENTIK_QT_TEST(DarkSchemeControlsTests)

} // namespace zentik

#include "DarkSchemeControlsTests.moc"
