/*
 * Checks the stacking of the root view's layers and how Escape takes the players down again. Two
 * questions are asked of the view: layerAt() tells which layer the pointer meets at a point, and
 * isDrawnAbove() compares the order of two layers among the view's children. init() opens a
 * workspace of one page, so that preview and present have something to start with. The layer tests
 * rely on the values of EditorRootLayer running from the lowest layer to presentationPlayer.
 */
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>

namespace zentik {

// The tests bring layers up one after another without removing the earlier ones, so each check
// also proves that the new layer wins over those already there.
class RootLayerStackTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:

    void init() {
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        rootView_ = test_support::makeRootView();
        QVERIFY(test_support::showAndStart(*rootView_));
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / "stack";
        // The page has to exist before the workspace is opened: a document without pages can start
        // neither player.
        test_support::writeProject(root / "a.zentik", "page-1");
        session().openWorkspace(root);
        test_support::settle();
    }

    void cleanup() { rootView_.reset(); }

    void eachLayerCoversTheOnesBelowIt() {
        QCOMPARE(layerAt(centre()), std::optional(EditorRootLayer::baseShell));

        EditorSessionTestAccess::setGitTrackingIssue(session(), ZentikGitTrackingIssue::gitUnavailable("/w"));
        test_support::settle();
        QCOMPARE(layerAt(bannerPoint()), std::optional(EditorRootLayer::workspaceBanners));

        // The three messages are set on the view itself and show at once, so no settle() is needed
        // between them. All are tested at the same point, where each has to cover the one before.
        rootView_->setPresentationErrorMessage("This document has no pages to present.");
        QCOMPARE(layerAt(bannerPoint()), std::optional(EditorRootLayer::presentationError));
        rootView_->setPrototypePreviewErrorMessage("This document has no screens to preview.");
        QCOMPARE(layerAt(bannerPoint()), std::optional(EditorRootLayer::prototypePreviewError));
        rootView_->setExportMessage(EditorExportMessage{"Exported x.png.", false, std::nullopt});
        QCOMPARE(layerAt(bannerPoint()), std::optional(EditorRootLayer::exportResult));

        session().showWelcomeGallery();
        test_support::settle();
        QCOMPARE(layerAt(centre()), std::optional(EditorRootLayer::welcomeGallery));
        // The drawing order is compared here because the pointer test at the centre cannot show
        // how the gallery lies relative to a message near the top.
        QVERIFY(isDrawnAbove(EditorRootLayer::welcomeGallery, EditorRootLayer::exportResult));

        rootView_->performEditorAction(EditorActionID::preview);
        test_support::settle();
        QCOMPARE(layerAt(centre()), std::optional(EditorRootLayer::prototypePlayer));
        // Tested at both points, as the player has to cover the whole window, including the strip
        // where the messages lie.
        QCOMPARE(layerAt(bannerPoint()), std::optional(EditorRootLayer::prototypePlayer));

        rootView_->performEditorAction(EditorActionID::present);
        test_support::settle();
        QCOMPARE(layerAt(centre()), std::optional(EditorRootLayer::presentationPlayer));
        QVERIFY(rootView_->presentationTicker());
    }

    void escapeLeavesEachPlayerUntilTheWindowIsBack() {
        // Keyboard focus depends on the window being active, and the key presses below are sent to
        // whichever widget holds that focus.
        rootView_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rootView_.get()));
        rootView_->performEditorAction(EditorActionID::preview);
        rootView_->performEditorAction(EditorActionID::present);
        test_support::settle();

        // Both players are running, with the presentation on top. The first Escape must end only
        // that one; the second reaches the prototype player. The focus widget is looked up again
        // each time, after settle() has let the focus move on.
        QTest::keyClick(rootView_->focusWidget(), Qt::Key_Escape);
        test_support::settle();
        QVERIFY(!session().presentationRuntime());
        QVERIFY(!rootView_->presentationTicker());
        QCOMPARE(layerAt(centre()), std::optional(EditorRootLayer::prototypePlayer));

        QTest::keyClick(rootView_->focusWidget(), Qt::Key_Escape);
        test_support::settle();
        QVERIFY(!session().prototypePreviewRuntime());
        QCOMPARE(layerAt(centre()), std::optional(EditorRootLayer::baseShell));
    }

    // The gallery takes the pointer over its panel only, so the banners stay usable beside it; where both
    // lie, the gallery is drawn over them.
    void theGalleryCoversAGitBanner() {
        EditorSessionTestAccess::setGitTrackingIssue(session(), ZentikGitTrackingIssue::gitUnavailable("/w"));
        session().showWelcomeGallery();
        test_support::settle();
        // Compares neighbours only, which is enough to prove the whole order. The loop stops
        // before presentationPlayer, so index + 1 never goes past the last layer.
        for (int index = 0; index < static_cast<int>(EditorRootLayer::presentationPlayer); ++index) {
            const auto lower = static_cast<EditorRootLayer>(index);
            QVERIFY(isDrawnAbove(static_cast<EditorRootLayer>(index + 1), lower));
        }
        QVERIFY(test_support::saveScreenshot(*rootView_, "g7-stack"));
    }

  private:
    EditorSession& session() { return rootView_->session(); }

    QPoint centre() const { return rootView_->rect().center(); }
    // Inside the top banner's capsule, 38 points below the top edge.
    QPoint bannerPoint() const { return QPoint(rootView_->width() / 2, 50); }

    bool isDrawnAbove(EditorRootLayer upper, EditorRootLayer lower) const {
        // Qt keeps sibling widgets in stacking order in the list of children, so a later position
        // means drawn on top. This also holds where the layers do not overlap or let the pointer
        // through.
        const QObjectList& siblings = rootView_->children();
        return siblings.indexOf(&rootView_->layer(upper)) > siblings.indexOf(&rootView_->layer(lower));
    }

    // The layer holding the widget the pointer meets at the point.
    std::optional<EditorRootLayer> layerAt(QPoint point) const {
        // childAt() returns the innermost visible child, often a label or button deep inside a
        // layer, so the loop accepts a layer that is the hit widget or an ancestor of it. Where
        // there is no child at the point, no layer matches and the result is empty.
        QWidget* hit = rootView_->childAt(point);
        for (int index = 0; index <= static_cast<int>(EditorRootLayer::presentationPlayer); ++index) {
            const auto layer = static_cast<EditorRootLayer>(index);
            QWidget& candidate = rootView_->layer(layer);
            if (hit == &candidate || candidate.isAncestorOf(hit)) {
                return layer;
            }
        }
        return std::nullopt;
    }

    QTemporaryDir folder_;
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(RootLayerStackTests)

} // namespace zentik

#include "RootLayerStackTests.moc"
