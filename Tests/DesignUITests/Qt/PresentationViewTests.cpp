/*
 * Drives the presentation view and its slide stage the way Qt would, with clicks, key presses,
 * ticks and resizes, and checks labels, button states, recorded callbacks and drawn pixels. The
 * view tests go through a fixture that owns a session and a view: a callback records its name,
 * runs the session's operation and hands the new runtime back to the view. A test that moves the
 * session directly has to do that last step itself with follow(). The drawing tests build a bare
 * stage instead, give it a slide and a place, and compare the image it renders.
 */
#include "DesignUI/Canvas/ImagePlaceholderLook.hpp"
#include "DesignUI/Canvas/PlayerButton.hpp"
#include "DesignUI/Canvas/PlayerFit.hpp"
#include "DesignUI/Canvas/PresentationSlideStage.hpp"
#include "DesignUI/Canvas/PresentationView.hpp"
#include "DesignUI/Canvas/RenderCommandView.hpp"
#include "DesignUI/Controls/FrameTicker.hpp"
#include "DesignUITests/Qt/PlayerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"

#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace zentik {

namespace {

// What the fake window went through.
struct FakeWindowState {
    // Tests also write this directly, to stand for a window that starts in full screen or a user
    // who leaves it; the two counters rise only through the view's own calls.
    bool isFullScreen = false;
    int entered = 0;
    int left = 0;
};

// The view owns this object and destroys it with itself, so the state is shared with the fixture,
// where the counts can still be read once the view is gone.
class FakePresentationWindow final : public PresentationWindow {
  public:
    explicit FakePresentationWindow(std::shared_ptr<FakeWindowState> state) : state_(std::move(state)) {}

    bool isFullScreen() const override { return state_->isFullScreen; }
    void enterFullScreen() override {
        ++state_->entered;
        state_->isFullScreen = true;
    }
    void leaveFullScreen() override {
        ++state_->left;
        state_->isFullScreen = false;
    }

  private:
    std::shared_ptr<FakeWindowState> state_;
};

// A presentation of the session's document, its callbacks wired to the session's operations and recorded,
// and each change of the runtime handed to the view as the window's view provider does.
class PlayedPresentation {
  public:
    explicit PlayedPresentation(std::unique_ptr<EditorSession> session, QWidget* parent = nullptr)
        : session_(std::move(session)) {
        // The presentation has to be running before the view is built, because the runtime is
        // dereferenced for the view's constructor.
        session_->startPresentation();
        // The callbacks capture this, so the fixture has to stay where it was constructed for as
        // long as the view lives.
        PresentationViewCallbacks callbacks{
            .onPrevious =
                [this] { record("previous", [this] { session_->showPreviousPresentationSlide(); }); },
            .onNext = [this] { record("next", [this] { session_->showNextPresentationSlide(); }); },
            .onRestart = [this] { record("restart", [this] { session_->restartPresentation(); }); },
            .onTick =
                [this](double seconds) {
                    // Unlike the moves, a tick records its seconds and not a name, and it does not
                    // hand the new runtime to the view, which keeps the one it had.
                    ticks.push_back(seconds);
                    session_->advancePresentation(seconds);
                },
            .onExit = [this] { calls.push_back("exit"); },
        };
        view_ = std::make_unique<PresentationView>(
            *session_->presentationRuntime(), session_->document(), std::nullopt, std::move(callbacks),
            ticker, DesignEditorTheme{ColorScheme::dark}, std::make_unique<FakePresentationWindow>(window),
            nullptr, parent);
    }

    EditorSession& session() { return *session_; }
    PresentationView& view() { return *view_; }
    // Destroys the view ahead of the fixture, to observe what its removal does; view(), button(),
    // counter() and follow() must not be used afterwards.
    void removeView() { view_.reset(); }

    // What the provider does when the session reports a new runtime.
    void follow() { view_->setRuntime(*session_->presentationRuntime(), session_->document()); }

    // Finds a button by its accessible name, and throws when there is none, so that a renamed
    // button fails with its name instead of a null dereference.
    PlayerButton& button(const QString& name) {
        for (PlayerButton* button : view_->findChildren<PlayerButton*>()) {
            if (button->accessibleName() == name) {
                return *button;
            }
        }
        throw std::runtime_error("no button " + name.toStdString());
    }
    QString counter() { return view_->findChild<QLabel*>(QStringLiteral("presentationCounter"))->text(); }

    // Declared before view_, and so destroyed after it: the view is built on this ticker.
    FrameTicker ticker;
    std::shared_ptr<FakeWindowState> window = std::make_shared<FakeWindowState>();
    std::vector<std::string> calls;
    std::vector<double> ticks;

  private:
    // The name is recorded before the operation runs, so a call counts even when the session has
    // nowhere to go, such as "previous" on the first slide. The view is updated last, when the
    // session holds its new state.
    void record(const char* name, const std::function<void()>& operation) {
        calls.push_back(name);
        operation();
        follow();
    }

    std::unique_ptr<EditorSession> session_;
    // Declared after session_, so the view goes first and its callbacks cannot meet a destroyed
    // session.
    std::unique_ptr<PresentationView> view_;
};

// The names count from 1: pageNames(3) gives "Page 1", "Page 2" and "Page 3", while the runtime's
// index counts from 0.
std::vector<std::string> pageNames(int count) {
    std::vector<std::string> names;
    for (int index = 1; index <= count; ++index) {
        names.push_back("Page " + std::to_string(index));
    }
    return names;
}

// The bounds leave room for colours blended at an edge; alpha is not looked at.
bool isMostlyRed(const QColor& color) {
    return color.red() > 200 && color.green() < 60 && color.blue() < 60;
}

} // namespace

// Qt Test runs each private slot as a test case, and a slot ending in _data supplies the rows for
// its namesake, so plain helpers belong outside the slots section. Q_OBJECT in a .cpp file also
// needs the .moc include at the end.
class PresentationViewTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void theCounterShowsTheRevealStepOnlyOnSlidesWithReveals() {
        PlayedPresentation withReveal(
            test_support::sessionPlaying(test_support::namedPages(pageNames(8)),
                                         {test_support::fadeOf("reveal", "r3", AnimationTrigger::onClick)}));
        // Two moves from the first of eight slides reach the third, the one holding the click
        // reveal. The session is moved directly here, so the view learns of it only through
        // follow().
        withReveal.session().showNextPresentationSlide();
        withReveal.session().showNextPresentationSlide();
        withReveal.follow();
        QCOMPARE(withReveal.counter(), QStringLiteral("3.0 / 8"));
        // This move starts the reveal instead of leaving the slide. The counter still reads 3.0
        // until time has passed, and 3.1 after a second.
        withReveal.session().showNextPresentationSlide();
        withReveal.follow();
        QCOMPARE(withReveal.counter(), QStringLiteral("3.0 / 8"));
        withReveal.session().advancePresentation(1);
        withReveal.follow();
        QCOMPARE(withReveal.counter(), QStringLiteral("3.1 / 8"));

        // The same position without a reveal: the counter drops the step and reads "3 / 8", not
        // "3.0 / 8".
        PlayedPresentation plain(test_support::sessionPlaying(test_support::namedPages(pageNames(8))));
        plain.session().showNextPresentationSlide();
        plain.session().showNextPresentationSlide();
        plain.follow();
        QCOMPARE(plain.counter(), QStringLiteral("3 / 8"));
    }

    void theStageIsNamedForTheSlideAndTheButtonsFollowTheRuntime() {
        PlayedPresentation played(test_support::sessionPlaying(
            test_support::namedPages({"Cover", "Intro", "Plan", "Team", "End"})));
        played.view().show();
        // On the first slide there is nothing to go back to, so Previous and Restart are both off;
        // the one move below turns both on.
        QVERIFY(!played.button("Previous").isEnabled());
        QVERIFY(!played.button("Restart").isEnabled());
        QVERIFY(played.button("Next").isEnabled());
        QVERIFY(played.button("Exit").isEnabled());

        QTest::mouseClick(&played.button("Next"), Qt::LeftButton);
        // A button's callback has run by the time mouseClick returns, so no turn of the event loop
        // is needed here, unlike after a key.
        QCOMPARE(played.calls, (std::vector<std::string>{"next"}));
        auto* stage = played.view().findChild<PresentationSlideStage*>(QStringLiteral("presentationStage"));
        QCOMPARE(stage->accessibleName(), QStringLiteral("Slide 2 of 5: Intro"));
        QVERIFY(played.button("Previous").isEnabled());
        QVERIFY(played.button("Restart").isEnabled());
        // The exit callback only records the call; ending the presentation is left to whoever
        // supplied it, so the view is still there afterwards.
        QTest::mouseClick(&played.button("Exit"), Qt::LeftButton);
        QCOMPARE(played.calls, (std::vector<std::string>{"next", "exit"}));
    }

    // One path per key, whatever the buttons' states and the modifiers; other keys pass on.
    void keysActWhateverTheButtonsStates() {
        PlayedPresentation played(test_support::sessionPlaying(test_support::namedPages(pageNames(2))));
        played.view().show();
        QVERIFY(!played.button("Previous").isEnabled());
        QTest::keyClick(&played.view(), Qt::Key_Left);
        QTest::keyClick(&played.view(), Qt::Key_Home);
        // Tab is not one of the player's keys, so it must leave no entry between or after the two
        // calls.
        QTest::keyClick(&played.view(), Qt::Key_Tab);
        test_support::turnEventLoop();
        QCOMPARE(played.calls, (std::vector<std::string>{"previous", "restart"}));

        // With two slides a single move reaches the last one, which turns Next off; the keys for
        // it must still call back.
        played.session().showNextPresentationSlide();
        played.follow();
        QVERIFY(!played.button("Next").isEnabled());
        played.calls.clear();
        // All three keys mean "next". The session is already on the last slide, yet each press is
        // recorded, since the name is noted before the session is asked to move.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Return}) {
            QTest::keyClick(&played.view(), key);
        }
        // Control and Shift change nothing: these count as plain Left and Escape.
        QTest::keyClick(&played.view(), Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(&played.view(), Qt::Key_Escape, Qt::ShiftModifier);
        test_support::turnEventLoop();
        QCOMPARE(played.calls, (std::vector<std::string>{"next", "next", "next", "previous", "exit"}));
    }

    // A key's callback is put off until the event loop turns, so the list is still empty right
    // after the press. Tests that press keys on this view therefore turn the loop before they look
    // at the calls.
    void aKeyCallsBackAfterTheEventLoopTurns() {
        PlayedPresentation played(test_support::sessionPlaying(test_support::namedPages(pageNames(3))));
        played.view().show();
        QTest::keyClick(&played.view(), Qt::Key_Right);
        QVERIFY(played.calls.empty());
        test_support::turnEventLoop();
        QCOMPARE(played.calls, (std::vector<std::string>{"next"}));
        QCOMPARE(played.session().presentationRuntime()->currentIndex, std::int64_t{1});
    }

    // The player's keys reach it before the window's shortcuts; other shortcuts still work.
    void aWindowShortcutOnSpaceDoesNotFireWhilePresenting() {
        // Declared before the presentation, so that the view, a child of this window, is destroyed
        // first.
        QWidget window;
        window.resize(800, 600);
        int spaceShortcuts = 0;
        int otherShortcuts = 0;
        auto* space = new QShortcut(QKeySequence(Qt::Key_Space), &window);
        connect(space, &QShortcut::activated, &window, [&spaceShortcuts] { ++spaceShortcuts; });
        auto* other = new QShortcut(QKeySequence(Qt::Key_F5), &window);
        connect(other, &QShortcut::activated, &window, [&otherShortcuts] { ++otherShortcuts; });
        // With the window as its parent, the view lies within reach of both shortcuts, which by
        // default apply to the whole window they belong to.
        PlayedPresentation played(test_support::sessionPlaying(test_support::namedPages(pageNames(3))),
                                  &window);
        // The window has no layout to size its children, so the view is given the window's size by
        // hand. It needs no show() of its own: a child made before its window is shown appears
        // with it.
        played.view().resize(window.size());
        window.show();
        window.activateWindow();
        // Window shortcuts fire only in the active window. Without this wait and the one for
        // focus, Space could fail to fire for the wrong reason and the check would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(QApplication::focusWidget(), &played.view());

        QTest::keyClick(&played.view(), Qt::Key_Space);
        QTest::keyClick(&played.view(), Qt::Key_F5);
        test_support::turnEventLoop();
        QCOMPARE(spaceShortcuts, 0);
        // The F5 count shows that shortcuts do work in this window, so the zero for Space comes
        // from the view taking the key.
        QCOMPARE(otherShortcuts, 1);
        QCOMPARE(played.calls, (std::vector<std::string>{"next"}));
        // Deleting the view takes it off the window's list of children, so the window's destructor
        // does not delete it a second time.
        played.removeView();
    }

    void eachFiringTicksOneSixtiethOnlyWhileTheSlideAnimates() {
        // The enter animation lasts 2 seconds and ten firings make only 1/6 of a second, so the
        // slide is still animating at the last one.
        PlayedPresentation animating(test_support::sessionPlaying(
            test_support::namedPages(pageNames(2)),
            {test_support::fadeOf("enter", "r1", AnimationTrigger::onPageEnter, 2)}));
        QVERIFY(animating.view().runtime().isAnimating());
        for (int firing = 0; firing < 10; ++firing) {
            // The signal is emitted by hand, so the number of firings does not depend on a clock.
            Q_EMIT animating.ticker.ticked();
        }
        QCOMPARE(animating.ticks, std::vector<double>(10, 1.0 / 60));

        // A slide without animations: the same ten firings must not reach the callback at all.
        PlayedPresentation resting(test_support::sessionPlaying(test_support::namedPages(pageNames(2))));
        for (int firing = 0; firing < 10; ++firing) {
            Q_EMIT resting.ticker.ticked();
        }
        QVERIFY(resting.ticks.empty());
    }

    void fullScreenIsEnteredOnceAndLeftOnlyIfEnteredHere_data() {
        QTest::addColumn<bool>("fullAtStart");
        QTest::addColumn<bool>("userLeavesMidway");
        QTest::addColumn<int>("entered");
        // The last two columns are the expected numbers of calls to the window, not states.
        QTest::addColumn<int>("left");
        QTest::newRow("not full: entered once, left on removal") << false << false << 1 << 1;
        QTest::newRow("already full: never toggled") << true << false << 0 << 0;
        // The view entered full screen once, but on removal the window is no longer full, so there
        // is nothing to undo and the count of leaving stays 0.
        QTest::newRow("left by the user: not entered again, not toggled") << false << true << 1 << 0;
    }
    void fullScreenIsEnteredOnceAndLeftOnlyIfEnteredHere() {
        QFETCH(bool, fullAtStart);
        QFETCH(bool, userLeavesMidway);
        QFETCH(int, entered);
        QFETCH(int, left);
        PlayedPresentation played(test_support::sessionPlaying(test_support::namedPages(pageNames(3))));
        // Set after the view is built and before it is shown: the "already full" row holds only if
        // the view has not entered full screen while being constructed.
        played.window->isFullScreen = fullAtStart;
        played.view().show();
        test_support::turnEventLoop();
        if (userLeavesMidway) {
            played.window->isFullScreen = false;
        }
        // Each new runtime is a chance to enter full screen again by mistake, above all after the
        // user has left it; the count must not move.
        for (int update = 0; update < 3; ++update) {
            played.session().showNextPresentationSlide();
            played.follow();
            test_support::turnEventLoop();
        }
        QCOMPARE(played.window->entered, entered);
        // Leaving belongs to the view's destruction, so it is counted only after this; entering
        // must not be triggered by it.
        played.removeView();
        QCOMPARE(played.window->entered, entered);
        QCOMPARE(played.window->left, left);
    }

    // The zoom and the turn pivot on the node's own centre, and a shift is one page length, scaled once.
    void previewsActOnTheNodeAboutItsOwnCentre() {
        // A 100-unit square at the slide's corner. At the scale of 0.5 used below it covers 0 to
        // 50 pixels each way, with its centre at 25.
        const RenderCommand corner =
            RenderRect{NodeID("corner"), Rect{0, 0, 100, 100}, {.fill = Paint(ColorValue("#FF0000"))}};
        // Draws the square under one preview on a new stage and returns a reader for pixels,
        // measured from the slide's corner.
        const auto drawn = [&corner](EditorResolvedAnimationPreview preview) {
            PresentationSlideStage stage(DesignDocument::empty("0.1"), std::nullopt, nullptr);
            stage.setSlide({PresentationRenderCommand{corner, preview}}, Size{1000, 1000}, 0.5);
            stage.placeSlide(QRectF(100, 100, 500, 500));
            const QImage image = test_support::drawnOnClear(stage);
            // The corner is asked of the stage instead of assumed to be at (100, 100), so the
            // sample points follow wherever the slide is really drawn.
            const QPointF origin = stage.slideFrame().topLeft();
            // Image and origin are captured by value because the stage and both locals are gone
            // when the reader is used.
            return [image, origin](double x, double y) {
                return image.pixelColor((origin + QPointF(x, y)).toPoint());
            };
        };
        // Halved about its own centre the square covers 12.5 to 37.5, so 14 is inside while 8 and
        // 42 are outside. Halved about the slide's corner it would cover 0 to 25, and the check at
        // 8 would fail.
        const auto halfSize = drawn({.scale = 0.5});
        QVERIFY(isMostlyRed(halfSize(25, 25)));
        QVERIFY(isMostlyRed(halfSize(14, 14)));
        QVERIFY(!isMostlyRed(halfSize(8, 8)));
        QVERIFY(!isMostlyRed(halfSize(42, 25)));

        // Ten page units are 5 pixels at this scale, so the square covers 5 to 55. Scaled twice,
        // the shift would be 2.5 and the point at 3 would be red; not scaled, it would be 10 and
        // the point at 7 would not.
        const auto shifted = drawn({.transformX = 10});
        QVERIFY(!isMostlyRed(shifted(3, 25)));
        QVERIFY(isMostlyRed(shifted(7, 25)));
        QVERIFY(isMostlyRed(shifted(53, 25)));
        QVERIFY(!isMostlyRed(shifted(57, 25)));
    }

    // Still texts are kept as pixels between frames; they must be the pixels the texts draw on the slide: one
    // cut at its box, one whose lines run below its box, and one line running past the slide's right edge.
    void aKeptTextLeavesThePixelsItWouldDraw() {
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage("slide"));
        DesignNode column = test_support::makeNode("column", NodeType::text);
        // The fixed width makes this text wrap within 120 units; "line" keeps the default layout,
        // and "title" has no node in the document.
        column.authored.layout.width = Dimension::fixed(120);
        test_support::attach(document, NodeID("slide"), std::move(column));
        test_support::attach(document, NodeID("slide"), test_support::makeNode("line", NodeType::text));
        // In the order named above: cut, running below, running past the edge. The positions are
        // fractional on purpose for the comparison: 20.7 becomes 15.525 pixels at 0.75, so a kept
        // text put back on a whole pixel would differ.
        const std::vector<RenderCommand> texts{
            RenderText{NodeID("title"), Rect{13.3, 20.7, 300, 40}, "Kept text", ColorValue("#112233"), 24},
            RenderText{NodeID("column"), Rect{40.4, 70.2, 120, 20}, "Lines that wrap and run below their box",
                       ColorValue("#AA3300"), 16},
            RenderText{NodeID("line"), Rect{310.6, 150.5, 60, 20}, "One line past the edge",
                       ColorValue("#0044CC"), 18}};
        const auto page = [](const char* fill) {
            return RenderCommand(
                RenderRect{NodeID("page"), Rect{0, 0, 400, 200}, {.fill = Paint(ColorValue(fill))}});
        };
        // One stage serves both rounds, so the second can draw the texts from what the first one
        // kept. The page's colour changes in between, and kept pixels that had taken in the white
        // page would show.
        PresentationSlideStage stage(document, std::nullopt, nullptr);
        stage.placeSlide(QRectF(100, 100, 300, 150));
        for (const char* fill : {"#FFFFFF", "#FFEEDD"}) {
            std::vector<PresentationRenderCommand> slide{{page(fill), std::nullopt}};
            for (const RenderCommand& text : texts) {
                slide.push_back({text, std::nullopt});
            }
            stage.setSlide(slide, Size{400, 200}, 0.75);
            // Cut down to the slide's frame, as the reference below holds the slide alone and
            // nothing drawn around it.
            const QImage shown = test_support::drawnOnClear(stage).copy(stage.slideFrame().toRect());

            // Comparing images takes in size and format as well as pixels: 400 x 200 at 0.75 is
            // 300 x 150.
            QImage direct(QSize(300, 150), QImage::Format_ARGB32_Premultiplied);
            direct.fill(Qt::transparent);
            // New caches for each round keep the reference free of anything the stage has stored.
            RenderCaches caches;
            {
                // The inner block ends the painter before the image is compared.
                QPainter painter(&direct);
                painter.scale(0.75, 0.75);
                // The context is told the same 0.75 that the painter is scaled by; the two have to
                // agree with the scale given to the stage.
                const DrawContext context{document, std::nullopt, 0.75, std::nullopt, 1, caches};
                for (const PresentationRenderCommand& item : slide) {
                    RenderCommandView::draw(painter, item.command, context);
                }
            }
            QCOMPARE(shown, direct);
        }
    }

    // A slide's shadow follows its alpha alone, so an opaque slide's is cast once for its size: after any
    // other slides, opaque or see-through, a stage draws each as a new stage draws it.
    void aStageDrawsEachSlideAsANewStageDoes() {
        const auto slide = [](const char* page, const char* box, double boxX) {
            return std::vector<PresentationRenderCommand>{
                {RenderRect{NodeID("page"), Rect{0, 0, 400, 200}, {.fill = Paint(ColorValue(page))}},
                 std::nullopt},
                {RenderRect{NodeID("box"), Rect{boxX, 40.7, 50, 60}, {.fill = Paint(ColorValue(box))}},
                 std::nullopt}};
        };
        const DesignDocument document = DesignDocument::empty("0.1");
        const QRectF place(100.3, 99.6, 300, 150);
        PresentationSlideStage kept(document, std::nullopt, nullptr);
        kept.placeSlide(place);
        // The order matters: an opaque slide follows another of a different colour, then come two
        // see-through ones that differ in where the box lies, and so in their alpha, and last the
        // first slide again. A shadow kept for the wrong slide would show at one of these steps.
        for (const auto& shown : {slide("#FFFFFF", "#123456", 30.3), slide("#FFEEDD", "#654321", 210.6),
                                  slide("#80FF0000", "#123456", 30.3), slide("#80FF0000", "#00AA00", 120),
                                  slide("#FFFFFF", "#123456", 30.3)}) {
            kept.setSlide(shown, Size{400, 200}, 0.75);
            // This stage has drawn nothing before, so a difference can only come from what the
            // other one kept.
            PresentationSlideStage fresh(document, std::nullopt, nullptr);
            fresh.placeSlide(place);
            fresh.setSlide(shown, Size{400, 200}, 0.75);
            QCOMPARE(test_support::drawnOnClear(kept), test_support::drawnOnClear(fresh));
        }
    }

    void aMissingImageShowsThePlaceholderAndAnEmptySlideNothing() {
        PresentationSlideStage stage(DesignDocument::empty("0.1"), std::nullopt, nullptr);
        // The document is empty, so the asset has nothing behind it.
        const RenderCommand image = RenderImage{NodeID("photo"), AssetID("missing"), Rect{0, 0, 400, 400}};
        stage.setSlide({PresentationRenderCommand{image, std::nullopt}}, Size{400, 400}, 1);
        stage.placeSlide(QRectF(100, 100, 400, 400));
        const QPoint inside = (stage.slideFrame().topLeft() + QPointF(20, 20)).toPoint();
        // QColor::name gives lower-case digits, hence the change of case before the comparison.
        QCOMPARE(test_support::drawnOnClear(stage).pixelColor(inside).name(QColor::HexRgb).toUpper(),
                 QString::fromLatin1(ImagePlaceholderLook::fill.data(), ImagePlaceholderLook::fill.size()));

        // The same stage is emptied, so this also shows that the picture drawn before does not
        // linger.
        stage.setSlide({}, Size{400, 400}, 1);
        QCOMPARE(qAlpha(test_support::drawnOnClear(stage).pixel(inside)), 0);
    }

    // The slide's frame stays between the top row and the controls bar, whatever the window's proportions.
    void theSlideStaysClearOfTheChrome() {
        PlayedPresentation played(test_support::EditorSessionSurroundings(homeFolder()).makeSession());
        played.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&played.view()));
        // Two wide windows and one taller than it is wide, so that the height limits the slide in
        // some and the width in another.
        for (const QSize size : {QSize(1440, 900), QSize(1280, 720), QSize(900, 1200)}) {
            played.view().resize(size);
            test_support::turnEventLoop();
            const auto* stage =
                played.view().findChild<PresentationSlideStage*>(QStringLiteral("presentationStage"));
            // The stage reports the frame in its own coordinates; adding its position makes it
            // comparable with the geometry of the bar and the badge.
            const QRectF slide = stage->slideFrame().translated(stage->pos());
            const QWidget* bar = played.view().findChild<QWidget*>(QStringLiteral("presentationControls"));
            const QWidget* badge = played.view().findChild<QWidget*>(QStringLiteral("presentationBadge"));
            const QString where = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
            QVERIFY2(slide.bottom() <= bar->geometry().top(), qPrintable(where));
            // QRect::bottom() is the last row inside, one less than the edge: a badge at 10 with
            // height 30 gives 39, and its edge is 40. The slide's QRectF needs no such correction.
            QVERIFY2(slide.top() >= badge->geometry().bottom() + 1, qPrintable(where));
            // Made smaller only by what the chrome takes beyond the fit's free 120 points.
            const Size page = played.view().runtime().currentSlide().pageSize;
            const double fitted =
                page.height * presentationFitScale(page, {double(size.width()), double(size.height())});
            // Allows the slide to be at most 5 percent lower than the plain fit: for a fitted
            // height of 800, at least 760.
            QVERIFY2(slide.height() >= 0.95 * fitted, qPrintable(where));
        }
    }

    void savesTheSampleDocumentPresented() {
        PlayedPresentation played(test_support::EditorSessionSurroundings(homeFolder()).makeSession());
        played.view().resize(1440, 900);
        played.view().show();
        QVERIFY(QTest::qWaitForWindowExposed(&played.view()));
        // Moves time well on, so that the picture does not catch the slide's enter animations at
        // their start; follow() then brings the view up to date before it is saved.
        played.session().advancePresentation(30);
        played.follow();
        test_support::turnEventLoop();
        QVERIFY(test_support::saveScreenshot(played.view(), QStringLiteral("presentation")));
    }
};

ZENTIK_QT_TEST(PresentationViewTests)

} // namespace zentik

#include "PresentationViewTests.moc"
