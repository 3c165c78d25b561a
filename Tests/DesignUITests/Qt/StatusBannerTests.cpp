#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUI/Shell/StatusBanners.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>

namespace zentik {

class StatusBannerTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { Motion::setInstant(true); }

    void init() {
        test_support::resetUserDefaults();
        rootView_ = test_support::makeRootView();
        rootView_->resize(1100, 720);
        rootView_->show();
    }

    void cleanup() { rootView_.reset(); }

    void aPresentationErrorShowsTheTriangleWithoutAction() {
        rootView_->setPresentationErrorMessage("Nothing to present.");
        QWidget& layer = rootView_->layer(EditorRootLayer::presentationError);
        EditorTransientBanner* banner = transientBanner(layer);
        QVERIFY(banner && layer.isVisible());
        QCOMPARE(banner->systemImageName(), std::string("exclamationmark.triangle.fill"));
        QCOMPARE(banner->messageLabel().text(), QStringLiteral("Nothing to present."));
        QVERIFY(banner->actionButton().isHidden());
        QCOMPARE(banner->dismissButton().accessibleName(), QStringLiteral("Dismiss"));

        banner->dismissButton().click();
        QCOMPARE(rootView_->presentationErrorMessage(), std::nullopt);
        QVERIFY(!layer.isVisible());
    }

    void aPreviewErrorIsDismissedOnItsOwn() {
        rootView_->setPrototypePreviewErrorMessage("No flow.");
        rootView_->setPresentationErrorMessage("Nothing to present.");
        transientBanner(rootView_->layer(EditorRootLayer::prototypePreviewError))->dismissButton().click();
        QCOMPARE(rootView_->prototypePreviewErrorMessage(), std::nullopt);
        QCOMPARE(rootView_->presentationErrorMessage(), std::optional<std::string>("Nothing to present."));
    }

    void anExportSuccessOffersOpenWhichRevealsTheFile() {
        const std::filesystem::path file("/tmp/exports/x.svg");
        rootView_->setExportMessage(EditorExportMessage{"Exported x.svg (1 warning).", false, file});
        EditorTransientBanner* banner = transientBanner(rootView_->layer(EditorRootLayer::exportResult));
        QVERIFY(banner);
        QCOMPARE(banner->systemImageName(), std::string("checkmark.circle.fill"));
        QCOMPARE(banner->actionButton().text(), QStringLiteral("Open"));
        QVERIFY(!banner->actionButton().isHidden());
        banner->actionButton().click();
        auto& revealer = static_cast<test_support::FakeFileRevealer&>(*rootView_->services().fileRevealer);
        QCOMPARE(revealer.revealed, std::vector<std::filesystem::path>{file});

        rootView_->setExportMessage(EditorExportMessage{"Could not encode PNG export.", true, std::nullopt});
        QCOMPARE(banner->systemImageName(), std::string("exclamationmark.triangle.fill"));
        QVERIFY(banner->actionButton().isHidden());
        banner->dismissButton().click();
        QCOMPARE(rootView_->exportMessage(), std::nullopt);
    }

    void transientBannersLieAtOnePlaceWithTheExportResultOnTop() {
        rootView_->setPresentationErrorMessage("Nothing to present.");
        rootView_->setExportMessage(EditorExportMessage{"Exported x.png.", false, std::nullopt});
        EditorTransientBanner* error = transientBanner(rootView_->layer(EditorRootLayer::presentationError));
        EditorTransientBanner* result = transientBanner(rootView_->layer(EditorRootLayer::exportResult));
        const QRect errorCapsule = error->capsuleRect().translated(error->mapTo(rootView_.get(), QPoint()));
        const QRect resultCapsule =
            result->capsuleRect().translated(result->mapTo(rootView_.get(), QPoint()));
        QCOMPARE(errorCapsule.top(), 38);
        QCOMPARE(resultCapsule.top(), 38);
        QCOMPARE(errorCapsule.center().x(), resultCapsule.center().x());
        QVERIFY(result->isAncestorOf(rootView_->childAt(resultCapsule.center())) ||
                rootView_->childAt(resultCapsule.center()) == result);
    }

  private:
    std::unique_ptr<EditorRootView> rootView_;
};

ZENTIK_QT_TEST(StatusBannerTests)

} // namespace zentik

#include "StatusBannerTests.moc"
