/*
 * Checks the prototype preview on a small document of two linked screens, from taps and keys down
 * to single pixels. The fixture starts the preview in a session, shows the view at a given window
 * size, and turns each callback except exit into a recorded name, a session operation and a new
 * runtime for the view. The window size matters to the drawing tests because it sets the scale at
 * which the page is fitted.
 */
#include "DesignUI/Canvas/PlayerButton.hpp"
#include "DesignUI/Canvas/PrototypeHotspotButton.hpp"
#include "DesignUI/Canvas/PrototypePreviewStage.hpp"
#include "DesignUI/Canvas/PrototypePreviewView.hpp"
#include "DesignUITests/Qt/PlayerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QLabel>
#include <QTest>

#include <cmath>
#include <functional>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {

namespace {

// Two 1000 x 1336 screens, "Home" and "Details". Home holds the 4 x 4 "button" named "Button" at (100, 100)
// and "cta" (100, 1000, 400, 120), both linked to Details; "rounded", filled blue with a 24-point radius, at
// (100, 600, 200, 200); and "outline", stroked red 2 points wide without fill, at (400, 600, 200, 200).
DesignDocument twoScreens() {
    DesignDocument document = test_support::namedPages({"Home", "Details"}, {1000, 1336});
    // Smaller than the least size of a hotspot, so that its growth can be tested.
    test_support::attach(document, NodeID("p1"),
                         test_support::placedOnPage("button", NodeType::rect, "Button", {100, 100, 4, 4}));
    DesignNode rounded =
        test_support::placedOnPage("rounded", NodeType::rect, "Rounded", {100, 600, 200, 200});
    rounded.authored.style.fill = Paint(ColorValue("#0000FF"));
    rounded.authored.style.cornerRadius = 24;
    test_support::attach(document, NodeID("p1"), std::move(rounded));
    DesignNode outline =
        test_support::placedOnPage("outline", NodeType::rect, "Outline", {400, 600, 200, 200});
    outline.authored.style.stroke = Paint(ColorValue("#FF0000"));
    outline.authored.style.strokeWidth = 2;
    test_support::attach(document, NodeID("p1"), std::move(outline));
    DesignNode action =
        test_support::placedOnPage("cta", NodeType::rect, "Call to action", {100, 1000, 400, 120});
    action.authored.style.fill = Paint(ColorValue("#0F172A"));
    action.authored.style.cornerRadius = 16;
    test_support::attach(document, NodeID("p1"), std::move(action));
    return document;
}

// A preview of twoScreens(), its callbacks wired to the session's operations and recorded, each change of the
// runtime handed to the view as the window's view provider does.
class PreviewedPrototype {
  public:
    explicit PreviewedPrototype(QSize windowSize)
        : session_(test_support::sessionPlaying(twoScreens(), {},
                                                test_support::flowOf({{"button", "p2"}, {"cta", "p2"}}))) {
        // Has to come before the runtime is dereferenced for the view below.
        session_->startPrototypePreview();
        PrototypePreviewCallbacks callbacks{
            .onBack = [this] { record("back", [this] { session_->goBackInPrototypePreview(); }); },
            .onRestart = [this] { record("restart", [this] { session_->restartPrototypePreview(); }); },
            .onTap =
                [this](const NodeID& nodeId) {
                    // The node's id becomes part of the record, so a tap on "button" reads "tap
                    // button".
                    record("tap " + nodeId.rawValue(),
                           [this, nodeId] { session_->tapPrototypePreview(nodeId); });
                },
            .onExit = [this] { calls.push_back("exit"); },
        };
        view_ = std::make_unique<PrototypePreviewView>(
            *session_->prototypePreviewRuntime(), session_->document(), std::nullopt, std::move(callbacks),
            DesignEditorTheme{ColorScheme::light}, nullptr);
        // Sized before it is shown, so the tests start from a page fitted to the wanted window.
        view_->resize(windowSize);
        view_->show();
    }

    EditorSession& session() { return *session_; }
    PrototypePreviewView& view() { return *view_; }
    PrototypePreviewStage& stage() {
        return *view_->findChild<PrototypePreviewStage*>(QStringLiteral("prototypeStage"));
    }
    std::vector<PrototypeHotspotButton*> hotspots() {
        const QList<PrototypeHotspotButton*> found = view_->findChildren<PrototypeHotspotButton*>();
        return {found.begin(), found.end()};
    }
    PlayerButton& button(const QString& name) {
        for (PlayerButton* button : view_->findChildren<PlayerButton*>()) {
            if (button->accessibleName() == name) {
                return *button;
            }
        }
        throw std::runtime_error("no button " + name.toStdString());
    }
    QString label(const char* name) { return view_->findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    std::vector<std::string> calls;

  private:
    // Records first, then acts, then updates the view, so labels and hotspots are current as soon
    // as a click returns.
    void record(const std::string& name, const std::function<void()>& operation) {
        calls.push_back(name);
        operation();
        view_->setRuntime(*session_->prototypePreviewRuntime(), session_->document());
    }

    std::unique_ptr<EditorSession> session_;
    std::unique_ptr<PrototypePreviewView> view_;
};

} // namespace

class PrototypePreviewViewTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void aHotspotTapMovesOnAndBackAndRestartReturn() {
        PreviewedPrototype preview(QSize(1280, 800));
        QVERIFY(!preview.button("Back").isEnabled());
        QCOMPARE(preview.label("prototypePageName"), QStringLiteral("Home"));
        QCOMPARE(preview.label("prototypePosition"), QStringLiteral("1 / 2"));
        QCOMPARE(preview.hotspots().size(), std::size_t{2});
        PrototypeHotspotButton* hotspot = preview.hotspots().front();
        QCOMPARE(hotspot->toolTip(), QStringLiteral("Button -> Details"));
        QCOMPARE(preview.hotspots().back()->toolTip(), QStringLiteral("Call to action -> Details"));

        QTest::mouseClick(hotspot, Qt::LeftButton);
        QCOMPARE(preview.calls, (std::vector<std::string>{"tap button"}));
        QCOMPARE(preview.label("prototypePageName"), QStringLiteral("Details"));
        QCOMPARE(preview.label("prototypePosition"), QStringLiteral("2 / 2"));
        QVERIFY(preview.button("Back").isEnabled());
        // Details links nowhere, so its hotspots are gone; the pointer taken on Home must not be
        // used after the tap.
        QVERIFY(preview.hotspots().empty());

        // Restart also forgets the way here, which is why Back is off again on Home.
        QTest::mouseClick(&preview.button("Restart"), Qt::LeftButton);
        QVERIFY(!preview.button("Back").isEnabled());
        QCOMPARE(preview.label("prototypePageName"), QStringLiteral("Home"));
        // The exit callback only records, so the view stays open and Escape can be tried after the
        // button; both must give "exit".
        QTest::mouseClick(&preview.button("Close preview"), Qt::LeftButton);
        QTest::keyClick(&preview.view(), Qt::Key_Escape);
        QCOMPARE(preview.calls, (std::vector<std::string>{"tap button", "restart", "exit", "exit"}));
    }

    void aClickBesideTheHotspotsDoesNothing() {
        PreviewedPrototype preview(QSize(1280, 800));
        // At fit 0.5 this is the page's point (700, 200), clear of the button at 100 and of the
        // call to action, which starts at 1000 down the page.
        const QPointF pagePoint = preview.stage().pageFrame().topLeft() + QPointF(350, 100);
        QTest::mouseClick(&preview.stage(), Qt::LeftButton, Qt::NoModifier, pagePoint.toPoint());
        QVERIFY(preview.calls.empty());
        QCOMPARE(preview.session().prototypePreviewRuntime()->currentIndex, std::int64_t{0});
    }

    // At fit 1 (1336 high in 1468), the 4 x 4 button grows to 8 x 8 about its centre (102, 102).
    void aSmallHotspotIsEightSquareAboutItsCentre() {
        PreviewedPrototype preview(QSize(1200, 1468));
        const QRectF hotspot(preview.hotspots().front()->geometry());
        const QPointF centre = hotspot.center() - preview.stage().pageFrame().topLeft();
        QCOMPARE(hotspot.size(), QSizeF(8, 8));
        // A widget's geometry is in whole pixels while the page may start between two, hence the
        // half pixel of tolerance.
        QVERIFY(std::abs(centre.x() - 102) <= 0.5 && std::abs(centre.y() - 102) <= 0.5);
    }

    // At fit 0.5 (1336 high in 800) the design shows as it is, only smaller: the 24-point radius is 12 pixels
    // and the 2-point stroke 1 pixel.
    void strokesAndRadiiFollowTheFit() {
        // The fit leaves 132 pixels of the height free: 800 - 132 is 668, half of 1336.
        PreviewedPrototype preview(QSize(1280, 800));
        const QImage image = test_support::drawnOnClear(preview.stage());
        const QPointF page = preview.stage().pageFrame().topLeft();
        const auto pixel = [&image, &page](double x, double y) {
            return image.pixelColor((page + QPointF(x, y)).toPoint());
        };
        // The rounded rectangle's corner at (50, 300): 5 pixels in lies inside a 12-pixel corner, 1 pixel in
        // outside it; a 24-pixel corner would leave both outside.
        QCOMPARE(pixel(55.5, 305.5).name(), QStringLiteral("#0000ff"));
        // A 12-pixel corner has its centre at (62, 312): the first point is about 9.2 away and
        // inside, this one about 15.6 and outside. With 24 pixels the centre is (74, 324) and the
        // first point, 26.2 away, would be outside too.
        QVERIFY(pixel(51, 301).name() != QStringLiteral("#0000ff"));

        // Across the outline's left edge at x 200, on white: the red's coverage adds up to its width.
        double coverage = 0;
        // White has a green of 255 and red has 0, so a pixel half covered adds 0.5. The sum comes
        // to about 1 even if the line is spread over two pixels, and to about 2 if the stroke were
        // not scaled.
        for (int x = 194; x <= 206; ++x) {
            coverage += (255 - pixel(x + 0.5, 350.5).green()) / 255.0;
        }
        QVERIFY2(coverage > 0.7 && coverage < 1.3, qPrintable(QString::number(coverage)));
    }

    void theBackdropDimsTheWindowMoreInTheDarkScheme() {
        PreviewedPrototype preview(QSize(1280, 800));
        // This point lies outside the fitted page, so only the backdrop covers it: an alpha of 87
        // in 255 is about 34 percent, and the 184 below about 72.
        QCOMPARE(qAlpha(test_support::drawnOnClear(preview.view()).pixel(5, 5)), 87);
        // The theme changes on the live view, which must repaint with it without being built
        // again.
        preview.view().setTheme(DesignEditorTheme{ColorScheme::dark});
        QCOMPARE(qAlpha(test_support::drawnOnClear(preview.view()).pixel(5, 5)), 184);
    }

    void savesATwoScreenPrototype() {
        PreviewedPrototype preview(QSize(1280, 800));
        // The window has to be on screen before its picture is taken.
        QVERIFY(QTest::qWaitForWindowExposed(&preview.view()));
        QVERIFY(test_support::saveScreenshot(preview.view(), QStringLiteral("prototype")));
    }
};

ZENTIK_QT_TEST(PrototypePreviewViewTests)

} // namespace zentik

#include "PrototypePreviewViewTests.moc"
