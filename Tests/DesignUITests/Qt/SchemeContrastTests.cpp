/*
 * Checks that text in an editor window stays readable in the light and the dark scheme, by
 * measuring colours in pictures of the real widgets. A poster project with one layer of each
 * listed type is opened, a component and a fade are added, and only then does a fake desktop
 * source signal the scheme to check. Each surface is a function that brings its part of the window
 * up and returns a picture, null if it is not shown. The pictures are taken one after another from
 * the same window and session, so each function first sets the workspace and selection it needs. A
 * second test checks that the gallery's panel lets no canvas colour through.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Inspector/AddAnimationEffectMenu.hpp"
#include "DesignUI/Inspector/EasingInspectorSection.hpp"
#include "DesignUI/Inspector/InspectorAnimationSection.hpp"
#include "DesignUI/Inspector/InspectorComponentSection.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Welcome/WelcomeGalleryView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/EnumText.hpp"
#include "desktop/EditorWindowRegistry.hpp"
#include "desktop/TolvaneApp.hpp"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// WCAG's relative luminance of an sRGB colour.
double relativeLuminance(const QColor& colour) {
    // Undoes the sRGB transfer curve for one channel in the range 0 to 1: a straight line near
    // black, a power curve above it. For example 0.5 becomes (0.555 / 1.055) ^ 2.4, about 0.214.
    const auto linear = [](double component) {
        return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The order of the arguments does not matter. The result runs from 1 for equal colours to 21 for
// black and white, which is 1.05 / 0.05; the added 0.05 also keeps the divisor above zero.
double contrastRatio(const QColor& one, const QColor& other) {
    const double lighter = std::max(relativeLuminance(one), relativeLuminance(other));
    const double darker = std::min(relativeLuminance(one), relativeLuminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

// What legibility() found in one picture; the contrast is the ratio between the two colours.
struct Legibility {
    QColor background;
    QColor text;
    // Zero lies below every possible ratio, so the first colour compared replaces it.
    double contrast = 0;
};

// As a reader sees it: the background is the colour most of the picture has, the text the colour that
// stands out from it the most.
Legibility legibility(const QImage& grabbed) {
    // RGB32 has no transparency, so pixels are counted by their red, green and blue alone.
    const QImage picture = grabbed.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, qsizetype> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            counts[picture.pixel(x, y)] += 1;
        }
    }
    Legibility found;
    // Background is settled in a pass of its own, because the contrasts below are measured against
    // it. On equal counts the colour with the lower RGB value wins, as the map is sorted and the
    // comparison is strict.
    qsizetype most = 0;
    for (const auto& [rgb, count] : counts) {
        if (count > most) {
            most = count;
            found.background = QColor::fromRgb(rgb);
        }
    }
    // Anti-aliased edge pixels lie between text and background, so the full text colour has the
    // higher contrast and wins. A picture of one colour ends with a contrast of 1, which the test
    // reports as unreadable.
    for (const auto& entry : counts) {
        const double contrast = contrastRatio(QColor::fromRgb(entry.first), found.background);
        if (contrast > found.contrast) {
            found.contrast = contrast;
            found.text = QColor::fromRgb(entry.first);
        }
    }
    return found;
}

// The one of its kind the window shows, if any.
template <class Widget> Widget* shownChild(const QWidget& window) {
    // A hidden child is passed over, and so is one inside a hidden parent, since isVisible() needs
    // the ancestors shown too.
    for (Widget* child : window.findChildren<Widget*>()) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

// The part of its window a shown widget covers, as the window draws it.
QImage grabbedInWindow(QWidget& widget, const QRect& area) {
    // Walks up through all the parents, so that a widget inside nested scroll areas is scrolled
    // into view in each of them.
    for (QWidget* outer = widget.parentWidget(); outer != nullptr; outer = outer->parentWidget()) {
        if (auto* scrolled = qobject_cast<QScrollArea*>(outer)) {
            scrolled->ensureWidgetVisible(&widget);
        }
    }
    // Scrolling moves the widget, so its position in the window is worked out only after the
    // events have been handled.
    test_support::settle();
    QWidget& window = *widget.window();
    // The window is rendered rather than the widget alone, so the picture includes what the
    // ancestors paint behind it. The area is given in the widget's own coordinates and mapped to
    // the window's.
    return window.grab(QRect(widget.mapTo(&window, area.topLeft()), area.size())).toImage();
}

// For the person's check (scripts/screenshot): the window at both sizes a laptop shows it, and back.
void lookAt(QWidget& window, const QString& name) {
    if (!qEnvironmentVariableIsSet("ZENTIK_SCREENSHOT_DIR")) {
        return;
    }
    // The last size equals the one the test gives its window, so surfaces pictured afterwards are
    // laid out the same with or without screenshots.
    for (const QSize size : {QSize(980, 640), QSize(1280, 800)}) {
        window.resize(size);
        test_support::settle();
        test_support::saveScreenshot(
            window, QStringLiteral("%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
    }
}

// Pictures a menu opened just below the given widget. popup() returns at once, where exec() would
// block until the menu closes. A menu that does not appear gives a null picture, which the caller
// reports as not shown.
QImage openedMenu(QMenu& menu, const QWidget& from, const QString& name) {
    menu.popup(from.mapToGlobal(QPoint(0, from.height())));
    if (!QTest::qWaitForWindowExposed(&menu)) {
        return {};
    }
    test_support::saveScreenshot(menu, name);
    QImage picture = menu.grab().toImage();
    // Closed again so that it does not stay open over the surfaces that follow.
    menu.hide();
    return picture;
}

// The title of a tool button that shows a symbol before it and the menu's arrow after it.
QRect titleOfToolButton(const QToolButton& button) {
    // Symbol and arrow are cut off because their colours could otherwise be taken for the text's.
    // A button 100 wide with a 16 wide icon loses 26 on the left and 16 on the right, which leaves
    // 58 for the title.
    return button.rect().adjusted(button.iconSize().width() + 10, 0, -16, 0);
}

// Each kind of layer the object tree lists that needs no asset, one of each on the poster's page.
const std::vector<NodeType> layerTypes{NodeType::frame,  NodeType::row,  NodeType::column,  NodeType::group,
                                       NodeType::text,   NodeType::rect, NodeType::ellipse, NodeType::path,
                                       NodeType::button, NodeType::card, NodeType::icon,    NodeType::svg};

// The one place that forms a layer's id, used both to write the poster and to select its layers,
// so the two always agree.
std::string layerId(NodeType type) {
    return "layer-" + std::string(toText(type));
}

// Saves a project whose page "poster" holds one layer for each entry of layerTypes, creating the
// parent folders first. Returns the path it was given, so the call can stand as an argument of
// openWindow().
std::filesystem::path writePoster(const std::filesystem::path& path) {
    ZentikProject project = test_support::projectWithPage("poster");
    for (const NodeType type : layerTypes) {
        test_support::attach(
            project.document, NodeID("poster"),
            test_support::makeNode(layerId(type), type, "Layer " + std::string(toText(type))));
    }
    std::filesystem::create_directories(path.parent_path());
    ZentikProjectCodec().write(project, path);
    return path;
}

template <class E> QString textOf(E value) {
    const std::string_view text = toText(value);
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Every surface of an editor window shows its text in its window's scheme: when the window starts in it and
// after the desktop switches to it.
class SchemeContrastTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Palette and font belong to the whole application, so they are saved before
    // configureApplication() runs and put back in cleanupTestCase().
    void initTestCase() {
        applicationPalette_ = QApplication::palette();
        applicationFont_ = QApplication::font();
        TolvaneApp::configureApplication();
    }

    void cleanupTestCase() {
        QApplication::setPalette(applicationPalette_);
        QApplication::setFont(applicationFont_);
    }

    // Qt Test calls this before each test function and each data row, so every row starts from
    // reset user defaults.
    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
    }

    // In the first row the signal repeats the scheme the window started with, so the row checks
    // the starting colours; the other two rows check a real switch. The schemes travel as int
    // columns and are cast back in the test.
    void everySurfaceReadsInItsWindowsScheme_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("shown");
        QTest::newRow("started dark") << int(ColorScheme::dark) << int(ColorScheme::dark);
        QTest::newRow("light, then dark") << int(ColorScheme::light) << int(ColorScheme::dark);
        QTest::newRow("dark, then light") << int(ColorScheme::dark) << int(ColorScheme::light);
    }

    void everySurfaceReadsInItsWindowsScheme() {
        QFETCH(int, start);
        QFETCH(int, shown);
        // Shared with the services, so the test can still signal a scheme after the services have
        // moved into the registry.
        const auto desktop =
            std::make_shared<test_support::FakeColorSchemeSource>(static_cast<ColorScheme>(start));
        EditorServices services =
            test_support::testServices(test_support::homeSurroundings().cliInstaller(), desktop);
        services.examplesRootPath = std::filesystem::path(ZENTIK_TEST_DATA_DIR) / ".." / ".." / "Examples";
        EditorWindowRegistry registry(std::move(services));
        // The rows share one temporary folder, so each writes its project below a folder named
        // after its own tag.
        const std::filesystem::path base =
            std::filesystem::path(folder_.path().toStdString()) / QTest::currentDataTag();
        QMainWindow& window = registry.openWindow(writePoster(base / "Poster" / "poster.zentik"));
        window.resize(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Qt palettes keep separate colours for active and inactive windows, so the window has to
        // be active before it is pictured.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        EditorRootView& rootView = EditorWindowRegistry::rootView(window);
        // The project is opened after the window appears; the poster's layers can be selected only
        // once that is done.
        QVERIFY(QTest::qWaitFor([&rootView] { return rootView.didOpenInitialURL(); }));
        EditorSession& session = rootView.session();
        session.setProjectPanelTab(EditorProjectPanelTab::layers);
        session.setWorkPanelTab(EditorWorkPanelTab::design);
        session.select(NodeID(layerId(NodeType::frame)));
        QVERIFY(session.createComponentFromSelection("Badge").has_value());
        session.select(NodeID(layerId(NodeType::rect)));
        const std::optional<EditorAnimationSummary> fade = session.addAnimationEffectToSelection(
            AnimationEffectKind::fade, AnimationEffectPlacement::sequence);
        // The easing surface below selects this animation by its id, so the test cannot go on
        // without it.
        QVERIFY(fade.has_value());
        test_support::settle();
        // Sent after the window is built and settled, so widgets that already exist have to take
        // on the new colours.
        desktop->signal(static_cast<ColorScheme>(shown));
        test_support::settle();
        const QString scheme =
            QStringLiteral("%1-from-%2")
                .arg(textOf(static_cast<ColorScheme>(shown)), textOf(static_cast<ColorScheme>(start)));

        // Each brings its surface on screen and hands back its picture.
        std::vector<std::pair<QString, std::function<QImage()>>> surfaces;
        // The functions run later, in the loop at the end. The layer type is therefore captured by
        // value, as the loop variable is gone by then, while the other captures are locals that
        // outlive the list.
        for (const NodeType type : layerTypes) {
            surfaces.emplace_back(QStringLiteral("selected %1 row of the object tree").arg(textOf(type)),
                                  [&, type] {
                                      session.switchWorkspace(EditorWorkspaceMode::design);
                                      session.select(NodeID(layerId(type)));
                                      test_support::settle();
                                      // The pages list is made of the same rows.
                                      for (auto* rows : window.findChildren<LayerTreeRows*>()) {
                                          LayerNameField* name = rows->renameField();
                                          if (name != nullptr && name->isVisible()) {
                                              // One look at the tree is enough for each data row,
                                              // so only the frame's turn saves it.
                                              if (type == NodeType::frame) {
                                                  lookAt(window, QStringLiteral("contrast-tree-") + scheme);
                                              }
                                              return grabbedInWindow(*name, name->rect());
                                          }
                                      }
                                      return QImage();
                                  });
        }
        // Puts the window into a known state, whatever the surface before it left, and lets the
        // widgets catch up before they are searched.
        const auto inspected = [&](const char* node, EditorWorkspaceMode mode) {
            session.switchWorkspace(mode);
            session.select(NodeID(node));
            test_support::settle();
        };
        surfaces.emplace_back(QStringLiteral("Insert Component with the page selected"), [&] {
            inspected("poster", EditorWorkspaceMode::design);
            auto* components = shownChild<InspectorComponentSection>(window);
            if (components == nullptr || !components->insertButton().isVisible()) {
                return QImage();
            }
            QToolButton& insert = components->insertButton();
            lookAt(window, QStringLiteral("contrast-page-inspector-") + scheme);
            return grabbedInWindow(insert, titleOfToolButton(insert));
        });
        surfaces.emplace_back(QStringLiteral("menu of Insert Component"), [&] {
            inspected("poster", EditorWorkspaceMode::design);
            auto* components = shownChild<InspectorComponentSection>(window);
            return components == nullptr
                       ? QImage()
                       : openedMenu(*components->insertButton().menu(), components->insertButton(),
                                    QStringLiteral("contrast-insert-menu-") + scheme);
        });
        surfaces.emplace_back(QStringLiteral("Advanced of the easing editor"), [&] {
            session.switchWorkspace(EditorWorkspaceMode::animate);
            // The easing editor is reached by selecting the animation itself, not the layer that
            // carries it.
            session.selectAnimation(AnimationID(fade->id.raw()));
            test_support::settle();
            auto* animation = shownChild<InspectorAnimationSection>(window);
            if (animation == nullptr || !animation->easing().isVisible()) {
                return QImage();
            }
            QToolButton& advanced = animation->easing().advancedToggle();
            // Taken before lookAt(), which may resize the window.
            QImage picture =
                grabbedInWindow(advanced, advanced.rect().adjusted(advanced.iconSize().width() + 4, 0, 0, 0));
            lookAt(window, QStringLiteral("contrast-animation-inspector-") + scheme);
            return picture;
        });
        surfaces.emplace_back(QStringLiteral("menu of Add Effect"), [&] {
            // The ellipse was given no effect, unlike the rect. The temporary string lives until
            // the call returns, which covers the use of its pointer.
            inspected(layerId(NodeType::ellipse).c_str(), EditorWorkspaceMode::animate);
            auto* animation = shownChild<InspectorAnimationSection>(window);
            return animation == nullptr || !animation->addMenu().isVisible()
                       ? QImage()
                       : openedMenu(animation->addMenu().effectMenu(), animation->addMenu(),
                                    QStringLiteral("contrast-effect-menu-") + scheme);
        });
        // Placed last, because no step of this test hides the gallery again.
        surfaces.emplace_back(QStringLiteral("Open Example of the welcome gallery"), [&] {
            session.showWelcomeGallery();
            test_support::settle();
            auto* gallery = shownChild<WelcomeGalleryView>(window);
            if (gallery == nullptr || gallery->exampleMenuButton() == nullptr) {
                return QImage();
            }
            lookAt(window, QStringLiteral("contrast-gallery-") + scheme);
            QToolButton& open = *gallery->exampleMenuButton();
            return grabbedInWindow(open, open.rect().adjusted(0, 0, -14, 0));
        });

        // Failures are collected instead of stopping at the first, so one run names every surface
        // that is wrong.
        QStringList unreadable;
        for (const auto& [name, picture] : surfaces) {
            const QImage shownPicture = picture();
            if (shownPicture.isNull()) {
                unreadable << name + QStringLiteral(": not shown");
                continue;
            }
            const Legibility found = legibility(shownPicture);
            // Text can be readable and still be in the wrong scheme, so the background is checked
            // first: its lightness must be below 0.5 exactly when dark is shown. With dark shown,
            // 0.12 passes and 0.9 is reported.
            if ((found.background.lightnessF() < 0.5) != (shown == int(ColorScheme::dark))) {
                unreadable << QStringLiteral("%1: background %2 of the other scheme")
                                  .arg(name, found.background.name());
            } else if (found.contrast < 4.5) {
                // WCAG's AA level asks for at least 4.5 : 1 for normal text. Grey #777777 on white
                // would be reported as 4.48 : 1, while exactly 4.5 passes.
                unreadable << QStringLiteral("%1: %2 on %3, %4 : 1")
                                  .arg(name, found.text.name(), found.background.name())
                                  .arg(found.contrast, 0, 'f', 2);
            }
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }

    // Nothing behind the gallery's panel shows through it: the panel looks the same over any canvas.
    void theGalleryPanelIsOpaqueInBothSchemes() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            QWidget backdrop;
            backdrop.resize(1280, 800);
            backdrop.setAutoFillBackground(true);
            applyEditorTheme(backdrop, DesignEditorTheme{scheme});
            WelcomeGalleryContent content;
            content.theme = DesignEditorTheme{scheme};
            // The backdrop owns the gallery and deletes it at the end of each round.
            auto* gallery =
                new WelcomeGalleryView(content, std::make_shared<test_support::FakeFileChooser>(), &backdrop);
            // Filling the backdrop from its origin makes the gallery's coordinates the backdrop's
            // too, so panelRect() can be used to grab from the backdrop.
            gallery->setGeometry(backdrop.rect());
            backdrop.show();
            QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
            // Recolours the canvas behind the gallery, then grabs the panel's area from the
            // backdrop, so that a canvas colour shining through would be in the picture.
            const auto panelOver = [&](Qt::GlobalColor canvas) {
                QPalette palette = backdrop.palette();
                palette.setColor(QPalette::Window, canvas);
                backdrop.setPalette(palette);
                test_support::settle();
                // The canvas shows outside the rounded corners, so the area shrinks by the corner
                // radius on each side.
                const int inset = static_cast<int>(WelcomeGalleryView::cornerRadius);
                return backdrop.grab(gallery->panelRect().adjusted(inset, inset, -inset, -inset)).toImage();
            };
            // A panel that let a tenth of the canvas through would gain about 26 of 255 in red
            // over one canvas and in green over the other, and the pictures would differ.
            QCOMPARE(panelOver(Qt::red), panelOver(Qt::green));
        }
    }

  private:
    // Holds the projects of all rows and is removed together with the test object.
    QTemporaryDir folder_;
    QPalette applicationPalette_;
    QFont applicationFont_;
};

ZENTIK_QT_TEST(SchemeContrastTests)

} // namespace zentik

#include "SchemeContrastTests.moc"
