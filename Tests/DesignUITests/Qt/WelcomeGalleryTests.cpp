/*
 * Checks the welcome gallery at two levels: as a bare widget whose callbacks write strings into a
 * shared record, and inside a started root view, where a click has to go through the session and
 * come back as a changed or closed gallery. The bare tests take a recording content, adjust it and
 * compare the record with the expected calls in order. The root view tests feed paths through a
 * fake file chooser and settle the window before they look again. Two tests compare pixels during
 * and after the fade, which they drive by hand.
 */
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Shell/StartupOpening.hpp"
#include "DesignUI/Shell/WelcomeGalleryLayer.hpp"
#include "DesignUI/Welcome/RecentProjectList.hpp"
#include "DesignUI/Welcome/RecentProjectRow.hpp"
#include "DesignUI/Welcome/WelcomeActionButton.hpp"
#include "DesignUI/Welcome/WelcomeCLINotice.hpp"
#include "DesignUI/Welcome/WelcomeErrorMessage.hpp"
#include "DesignUI/Welcome/WelcomeGalleryView.hpp"
#include "DesignUI/Welcome/WelcomeLeftColumn.hpp"
#include "DesignUI/Welcome/WelcomePanels.hpp"
#include "DesignUITests/Qt/CLIInstallerTesting.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"
#include "DesignUITests/Qt/Screenshots.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

namespace {

// Only the id, and the file name made from it, tell two examples apart here: the title is free to
// repeat and the category is the same for each.
ExampleGalleryItem example(const std::string& id, const std::string& title) {
    ZentikExampleManifestItem item;
    item.id = id;
    item.title = title;
    item.category = "Posters";
    item.file = id + ".zentik";
    return ExampleGalleryItem(item);
}

QString galleryText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("<none>");
}

ZentikCLIStatus cliStatus(ZentikCLIStatus::State state) {
    ZentikCLIStatus status;
    status.state = state;
    return status;
}

// What the gallery's callbacks were called with, in order.
struct GalleryCalls {
    // One entry per call, a word for the callback followed by its arguments, such as "open
    // poster-a". A single list for the different callbacks lets a test check their order as well
    // as their number.
    std::vector<std::string> calls;
};

// The baseline is a quiet gallery: no examples, no recents, no error, the tool installed and no
// close callback. Tests switch on just the part they look at. The lambdas hold `record` by
// reference, so it has to outlive the gallery built from this content.
WelcomeGalleryContent recordingContent(GalleryCalls& record) {
    return WelcomeGalleryContent{
        .items = {},
        .recentItems = {},
        .errorMessage = std::nullopt,
        .currentTitle = "Poster",
        .cliStatus = cliStatus(ZentikCLIStatus::State::installed),
        .theme = {},
        .onOpen = [&record](const CanonicalText& id) { record.calls.push_back("open " + id.raw()); },
        .onCreateProject =
            [&record](const std::string& name, const std::filesystem::path& parent) {
                // Name and parent are written separately, so the record shows how the chosen path
                // was split.
                record.calls.push_back("create " + name + " in " + parent.native());
            },
        .onOpenWorkspace =
            [&record](const std::filesystem::path& path) {
                record.calls.push_back("folder " + path.native());
            },
        .onOpenFile =
            [&record](const std::filesystem::path& path) { record.calls.push_back("file " + path.native()); },
        .onOpenRecent =
            [&record](const ZentikRecentItem& item) {
                record.calls.push_back("recent " + item.url.native());
            },
        .onClose = {},
        .onReload = [&record] { record.calls.push_back("reload"); },
        .onInstallCLI = [&record] { record.calls.push_back("install"); },
    };
}

// Whether the picture has one colour around (x, y), so no edge of text or line runs through it: text drawn
// into a fade's transparent picture is smoothed a little differently from text drawn onto the window.
bool isFlatAround(const QImage& picture, int x, int y) {
    const QColor centre = picture.pixelColor(x, y);
    // The eight neighbours are compared with the centre. Clamping makes a pixel on the border
    // compare with itself instead of reading outside the picture, so (0, 0) is judged by its three
    // real neighbours.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor near = picture.pixelColor(std::clamp(x + dx, 0, picture.width() - 1),
                                                   std::clamp(y + dy, 0, picture.height() - 1));
            // A difference of 2 per channel still counts as flat; a single channel beyond that is
            // enough to reject the point.
            if (std::abs(near.red() - centre.red()) > 2 || std::abs(near.green() - centre.green()) > 2 ||
                std::abs(near.blue() - centre.blue()) > 2) {
                return false;
            }
        }
    }
    return true;
}

// Whether `halfway` is the even mix of `hidden` and `shown`, give or take rounding.
bool isEvenMix(const QColor& hidden, const QColor& shown, const QColor& halfway) {
    // Comparing twice the value with the sum avoids halving an odd sum. A result of up to 10 means
    // the value lies within 5 of the middle: from 40 to 100 the middle is 70, so 75 passes (150 -
    // 140 = 10) and 76 does not (152 - 140 = 12).
    const auto mixes = [](int from, int to, int at) { return std::abs(2 * at - from - to) <= 10; };
    return mixes(hidden.red(), shown.red(), halfway.red()) &&
           mixes(hidden.green(), shown.green(), halfway.green()) &&
           mixes(hidden.blue(), shown.blue(), halfway.blue());
}

} // namespace

// Qt Test runs the private slots on one object, so the members survive from one test to the next.
// What a test must not inherit is renewed in init(), which Qt Test calls before each test
// function; the temporary folder alone is shared.
class WelcomeGalleryTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        // Settings come first, before the surroundings and any view that could read what an
        // earlier test stored.
        test_support::resetUserDefaults();
        QVERIFY(folder_.isValid());
        // Each test works in a subfolder named after itself, so a "Studio" folder made by one test
        // is not found by another that expects to create or miss it.
        base_ = std::filesystem::path(folder_.path().toStdString()) / QTest::currentTestFunction();
        std::filesystem::create_directories(base_);
        // emplace() destroys the surroundings of the previous test before it builds the new ones,
        // so two sets do not exist at the same time.
        surroundings_.emplace(homeFolder());
        // Assigned in place: the address that recordingContent() captures stays the same for the
        // life of the test object.
        record_ = {};
        chooser_ = std::make_shared<test_support::FakeFileChooser>();
    }

    void thePanelIsCentredAndListsTheRecentsWithoutSearch() {
        WelcomeGalleryContent content = recordingContent(record_);
        // Kept as a copy of its own, because the content, list included, is moved into the gallery
        // while the expected call still needs this item's path.
        const ZentikRecentItem first = ZentikRecentItem::workspace(base_ / "Studio");
        content.recentItems = {first, ZentikRecentItem::document(base_ / "Loose" / "card.zentik")};
        WelcomeGalleryView gallery(std::move(content), chooser_);
        gallery.resize(1100, 720);
        gallery.show();
        // The panel keeps its 760 by 458 and is centred in the 1100 by 720 gallery: (1100 - 760) /
        // 2 = 170 and (720 - 458) / 2 = 131.
        QCOMPARE(gallery.panelRect(), QRect(170, 131, 760, 458));
        // A search field would be a QLineEdit, so finding none among the descendants shows that
        // this list comes without a search.
        QVERIFY(gallery.findChildren<QLineEdit*>().isEmpty());

        const std::vector<RecentProjectRow*> rows = gallery.recentList().rows();
        QCOMPARE(rows.size(), std::size_t{2});
        // A workspace is listed under its folder's name; the second row's symbol shows that a
        // document is told apart from a folder.
        QCOMPARE(rows[0]->text(), QStringLiteral("Studio"));
        QCOMPARE(rows[1]->symbolName(), "doc");
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QCOMPARE(record_.calls, std::vector<std::string>{"recent " + first.url.native()});
    }

    void withoutRecentsThePlaceholderSaysSo() {
        WelcomeGalleryView gallery(recordingContent(record_), chooser_);
        QVERIFY(gallery.recentList().placeholder());
        QCOMPARE(gallery.recentList().placeholder()->title(), QStringLiteral("No Recent Projects"));
    }

    void examplesWithOneTitleEachPassTheirOwnId() {
        WelcomeGalleryContent content = recordingContent(record_);
        // Equal titles on purpose: if the menu looked its example up by title, both entries would
        // open the same one.
        content.items = {example("poster-a", "Poster"), example("poster-b", "Poster")};
        WelcomeGalleryView gallery(std::move(content), chooser_);
        QVERIFY(gallery.exampleDivider());
        QVERIFY(gallery.exampleMenuButton());
        QCOMPARE(gallery.exampleMenuButton()->text(), QStringLiteral("Open Example"));
        // The actions come in the order of the items, which is why the recorded ids can be
        // compared as a plain sequence.
        const QList<QAction*> actions = gallery.exampleMenuButton()->menu()->actions();
        QCOMPARE(actions.size(), 2);
        for (QAction* action : actions) {
            QCOMPARE(action->text(), QStringLiteral("Poster"));
            // Triggering the action directly runs its callback without opening the menu, which
            // would otherwise wait for the pointer.
            action->trigger();
        }
        QCOMPARE(record_.calls, (std::vector<std::string>{"open poster-a", "open poster-b"}));
    }

    void withoutExamplesThereIsNoDividerAndNoMenu() {
        WelcomeGalleryView gallery(recordingContent(record_), chooser_);
        // The menu and the divider above it go together, and the search for any QToolButton also
        // rules out a button that is there but not handed out by the accessor.
        QVERIFY(gallery.exampleDivider() == nullptr);
        QVERIFY(gallery.exampleMenuButton() == nullptr);
        QVERIFY(gallery.findChildren<QToolButton*>().isEmpty());
    }

    void theNoticeShowsExactlyWhileTheToolIsMissingAndNeverInstalling() {
        // Both states run the same checks, but the retry button is clicked in the missing state
        // alone, so the record has to end with exactly one "install".
        for (const auto state : {ZentikCLIStatus::State::missing, ZentikCLIStatus::State::installed}) {
            WelcomeGalleryContent content = recordingContent(record_);
            content.cliStatus = cliStatus(state);
            WelcomeGalleryView gallery(std::move(content), chooser_);
            const WelcomeCLINotice& notice = gallery.leftColumn().cliNotice();
            // isHidden() is asked because the gallery has not been shown yet: isVisible() would be
            // false for the notice in both states and prove nothing.
            QCOMPARE(notice.isHidden(), state == ZentikCLIStatus::State::installed);
            QCOMPARE(notice.messageLabel().text(),
                     QStringLiteral("Zentik CLI is required for AI patches and checkpoints."));
            // The content says nothing of an installation under way, so the progress bar stays
            // hidden even while the tool is missing.
            QVERIFY(notice.progressIndicator().isHidden());
            if (state == ZentikCLIStatus::State::missing) {
                gallery.show();
                QTest::mouseClick(&notice.retryButton(), Qt::LeftButton);
            }
        }
        QCOMPARE(record_.calls, std::vector<std::string>{"install"});
    }

    void theFooterLeadsBackOnlyWithACloseCallback() {
        {
            // The first gallery lives in its own block and is gone before the second one is built;
            // both write into the same record, which gives "reload" and then "close".
            WelcomeGalleryView gallery(recordingContent(record_), chooser_);
            QVERIFY(gallery.backButton() == nullptr);
            gallery.show();
            QTest::mouseClick(&gallery.reloadButton(), Qt::LeftButton);
        }
        WelcomeGalleryContent content = recordingContent(record_);
        // Setting the callback is what brings the back button; its label is made from the
        // content's current title, "Poster".
        content.onClose = [this] { record_.calls.push_back("close"); };
        WelcomeGalleryView gallery(std::move(content), chooser_);
        QVERIFY(gallery.backButton());
        QCOMPARE(gallery.backButton()->text(), QStringLiteral("Back to Poster"));
        gallery.show();
        QTest::mouseClick(gallery.backButton(), Qt::LeftButton);
        QCOMPARE(record_.calls, (std::vector<std::string>{"reload", "close"}));
    }

    void aCrowdedColumnStillShowsEverythingWhole() {
        WelcomeGalleryContent content = recordingContent(record_);
        content.theme = DesignEditorTheme{ColorScheme::dark};
        // Notice, long error, example menu and back button are turned on together, the fullest
        // column the content can ask for at this panel size.
        content.cliStatus = cliStatus(ZentikCLIStatus::State::missing);
        content.errorMessage =
            "Could not create the project folder because something went wrong three lines deep, "
            "which is as long as the messages of the installer get.";
        content.onClose = [] {};
        content.items = {example("poster-a", "Poster")};
        WelcomeGalleryView gallery(std::move(content), chooser_);
        gallery.resize(1100, 720);
        gallery.show();
        // Positions and heights are read below, so the layout must have been carried out first.
        test_support::settle();
        QVERIFY(test_support::saveScreenshot(gallery, QStringLiteral("g6-gallery-crowded")));
        const WelcomeLeftColumn& column = gallery.leftColumn();
        std::vector<QWidget*> shown;
        // Direct children only: a label inside a button overlaps its parent by nature and would
        // fail the check for overlaps.
        for (QWidget* child : column.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                shown.push_back(child);
            }
        }
        // findChildren() gives the order of the object tree, which need not be the order on
        // screen; the overlap check needs the widgets from top to bottom.
        std::sort(shown.begin(), shown.end(),
                  [](const QWidget* lhs, const QWidget* rhs) { return lhs->y() < rhs->y(); });
        // Starting at -1 lets the first widget sit at y = 0. QRect::bottom() is the last row
        // inside, so a widget at y = 0 with height 30 ends at 29, and the next one may begin at 30
        // but not at 29.
        int previousBottom = -1;
        for (const QWidget* child : shown) {
            QVERIFY2(column.rect().contains(child->geometry()), child->metaObject()->className());
            QVERIFY2(child->y() > previousBottom, child->metaObject()->className());
            // A column that is too full could still keep its widgets apart by squeezing them; the
            // minimum size hint is the height below which content gets cut.
            QVERIFY(child->height() >= child->minimumSizeHint().height());
            previousBottom = child->geometry().bottom();
        }
        // The action buttons have a fixed row height, which a crowded column must not take from
        // either.
        for (const WelcomeActionButton* button : column.actionButtons()) {
            QCOMPARE(button->height(), WelcomeActionButton::rowHeight);
        }
    }

    void thePanelsPassWhatWasChosen() {
        WelcomeGalleryView gallery(recordingContent(record_), chooser_);
        gallery.show();
        const auto& buttons = gallery.leftColumn().actionButtons();
        // The chooser has no answer yet, as when a dialog is cancelled: the request is made, but
        // no callback follows. That is why four requests stand against three calls below.
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        // For a new project the chosen path is taken apart: the last part, "Poster", becomes the
        // name and "Designs" the parent. The other two buttons pass their path on whole.
        chooser_->answer = base_ / "Designs" / "Poster";
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        chooser_->answer = base_ / "Studio";
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        chooser_->answer = base_ / "card.zentik";
        QTest::mouseClick(buttons[2], Qt::LeftButton);

        QCOMPARE(record_.calls, (std::vector<std::string>{
                                    "create Poster in " + (base_ / "Designs").native(),
                                    "folder " + (base_ / "Studio").native(),
                                    "file " + (base_ / "card.zentik").native(),
                                }));
        QCOMPARE(chooser_->requests, (std::vector<FileChooserRequest>{welcome_panels::createProjectRequest(),
                                                                      welcome_panels::createProjectRequest(),
                                                                      welcome_panels::openWorkspaceRequest(),
                                                                      welcome_panels::openFileRequest()}));
    }

    void withoutAWorkspaceTheGalleryCannotBeLeftUntilSomethingOpens() {
        // The start leaves no workspace open, so there is nothing to go back to and the gallery
        // comes without a back button.
        const auto rootView = startedRootView();
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
        QVERIFY(gallery(*rootView));
        QVERIFY(gallery(*rootView)->backButton() == nullptr);
        QVERIFY(rootView->layer(EditorRootLayer::welcomeGallery).isVisible());
        // A change the gallery does not show leaves it as it is, an open menu included.
        const WelcomeGalleryView* before = gallery(*rootView);
        rootView->setPresentationErrorMessage("elsewhere");
        test_support::settle();
        QCOMPARE(gallery(*rootView), before);

        const std::filesystem::path root = base_ / "Studio";
        test_support::writeProject(root / "studio.zentik", "studio");
        chooser_->answer = root;
        // Button 1 opens a folder. The chooser answers at once, so after settling the session has
        // the workspace and the gallery has gone, its layer hidden with it.
        QTest::mouseClick(gallery(*rootView)->leftColumn().actionButtons()[1], Qt::LeftButton);
        test_support::settle();
        QVERIFY(!rootView->session().isWelcomeGalleryPresented());
        QVERIFY(gallery(*rootView) == nullptr);
        QVERIFY(!rootView->layer(EditorRootLayer::welcomeGallery).isVisible());
        QCOMPARE(rootView->session().recentItems().front(), ZentikRecentItem::workspace(root));

        // Now that a workspace is open, the same call presents a gallery that can be left,
        // labelled with the session's title.
        rootView->session().showWelcomeGallery();
        // Set so that the last check means something: leaving through the back button must clear a
        // message that was really there.
        rootView->setWelcomeMessage("stale");
        test_support::settle();
        QVERIFY(gallery(*rootView)->backButton());
        QCOMPARE(gallery(*rootView)->backButton()->text(),
                 QStringLiteral("Back to ") + QString::fromStdString(rootView->session().title()));
        QTest::mouseClick(gallery(*rootView)->backButton(), Qt::LeftButton);
        test_support::settle();
        QVERIFY(!rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
    }

    void aFailedCreationKeepsTheGalleryWithItsMessage() {
        const auto rootView = startedRootView();
        const std::filesystem::path taken = base_ / "Taken";
        // The folder exists before the choice is made, which is what makes creating a project
        // there fail.
        std::filesystem::create_directories(taken);
        chooser_->answer = taken;
        QTest::mouseClick(gallery(*rootView)->leftColumn().actionButtons()[0], Qt::LeftButton);
        test_support::settle();
        // The expected text comes from the error itself, so the test follows a change of wording
        // and checks only that the message arrives unaltered.
        const QString expected =
            QString::fromStdString(ZentikWorkspaceError::destinationExists(taken).message());
        QVERIFY(rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(galleryText(rootView->welcomeMessage()), expected);
        QVERIFY(gallery(*rootView)->leftColumn().errorMessage());
        QCOMPARE(gallery(*rootView)->leftColumn().errorMessage()->text(), expected);

        // The second try uses the gallery that stayed: a new folder succeeds, and success clears
        // the earlier message as well as closing the gallery.
        chooser_->answer = base_ / "Fresh";
        QTest::mouseClick(gallery(*rootView)->leftColumn().actionButtons()[0], Qt::LeftButton);
        test_support::settle();
        QVERIFY(!rootView->session().isWelcomeGalleryPresented());
        QCOMPARE(rootView->welcomeMessage(), std::nullopt);
        QCOMPARE(rootView->session().workspace()->rootURL, base_ / "Fresh");
    }

    void aRecentItemThatCannotOpenSaysWhy() {
        const auto rootView = startedRootView();
        const std::filesystem::path broken = base_ / "Broken" / "broken.zentik";
        std::filesystem::create_directories(broken.parent_path());
        // The file exists but cannot be parsed, so the failure comes from reading it and not from
        // looking for it.
        std::ofstream(broken) << "{ not a project";
        std::optional<std::string> readerError;
        try {
            // A separate session opens the same file first, and its error gives the text that the
            // gallery has to show.
            test_support::homeSurroundings().makeSession()->openWorkspaceDocument(broken);
        } catch (const Error& error) {
            readerError = error.message();
        }
        QVERIFY(readerError);
        // Guards the comparison below: were the two texts equal, a gallery that called every
        // failed item missing would pass.
        QVERIFY(*readerError != startupMissingMessage(broken));
        // Calling the callback straight from the content spares the test a row in the recent list
        // for a file that cannot be opened.
        gallery(*rootView)->content().onOpenRecent(ZentikRecentItem::document(broken));
        test_support::settle();
        QCOMPARE(galleryText(rootView->welcomeMessage()), galleryText(readerError));
        QVERIFY(rootView->session().isWelcomeGalleryPresented());

        // Neither the folder nor the file is created, so this item has to get the message for a
        // missing one, replacing the previous text.
        const std::filesystem::path gone = base_ / "Gone" / "gone.zentik";
        gallery(*rootView)->content().onOpenRecent(ZentikRecentItem::document(gone));
        test_support::settle();
        QCOMPARE(galleryText(rootView->welcomeMessage()),
                 QString::fromStdString(startupMissingMessage(gone)));
    }

    // Halfway through its fade the gallery is drawn where it lies and takes the pointer: the window is then
    // the even mix of itself without the gallery and with the gallery fully shown, pixel by pixel.
    void theFadingGalleryIsDrawnWhereItLies() {
        const auto rootView = startedRootView();
        rootView->resize(1280, 800);
        test_support::settle();
        QWidget& layer = rootView->layer(EditorRootLayer::welcomeGallery);
        // The opacity effect is set by hand below, so the pictures are taken at exact values and
        // do not depend on the timing of an animation.
        auto* fade = layer.findChild<QGraphicsOpacityEffect*>();
        QVERIFY(fade != nullptr);
        // The layer takes the pointer only over the panel, so its mask starts well inside it.
        QVERIFY(layer.mask().boundingRect().x() > 100 && layer.mask().boundingRect().y() > 100);

        const auto pictureAt = [&](qreal opacity) {
            // The whole window is drawn, not the layer alone, because a misplaced gallery shows
            // only in how it lies over the page. One fixed format makes the three pictures
            // comparable.
            fade->setOpacity(opacity);
            return rootView->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        // The canvas beneath fills in its tiles over a few frames after the resize; the pictures are compared
        // once it shows the same frame twice.
        QImage hidden = pictureAt(0);
        // Two equal frames in a row end the wait; the limit of 50 keeps a canvas that goes on
        // changing from holding the test forever.
        for (int frame = 0; frame < 50; ++frame) {
            QImage next = pictureAt(0);
            if (next == hidden) {
                break;
            }
            hidden = std::move(next);
        }
        const QImage shown = pictureAt(1);
        const QImage halfway = pictureAt(0.5);

        qsizetype misplaced = 0;
        qsizetype underThePanel = 0;
        QPoint first(-1, -1);
        // Every second pixel in both directions, a quarter of them, is enough to notice a shift
        // and keeps the loop short.
        for (int y = 0; y < halfway.height(); y += 2) {
            for (int x = 0; x < halfway.width(); x += 2) {
                // Both pictures must be flat here, since an edge in either one would blur
                // differently in the halfway picture and count as misplaced.
                if (!isFlatAround(hidden, x, y) || !isFlatAround(shown, x, y)) {
                    continue;
                }
                const QColor without = hidden.pixelColor(x, y);
                const QColor with = shown.pixelColor(x, y);
                // The gallery shows here when its colour is farther from the window's own than rounding.
                underThePanel += isEvenMix(without, with, without) ? 0 : 1;
                if (!isEvenMix(without, with, halfway.pixelColor(x, y))) {
                    misplaced += 1;
                    // The x of -1 marks that no point was found yet, so the first one is kept for
                    // the message.
                    first = first.x() < 0 ? QPoint(x, y) : first;
                }
            }
        }
        QVERIFY2(misplaced == 0,
                 qPrintable(QStringLiteral("%1 pixels are not the even mix, the first at %2, %3")
                                .arg(misplaced)
                                .arg(first.x())
                                .arg(first.y())));
        // A quarter of the panel's samples, at least, were judged where the gallery changes the window.
        QVERIFY2(underThePanel > WelcomeGalleryView::panelWidth * WelcomeGalleryView::panelHeight / 16,
                 qPrintable(QString::number(underThePanel)));
    }

    // What the window shows once the gallery has faded in, frame by frame as the person sees it, is the
    // gallery's own picture: its dividers included, which would otherwise leave 1-pixel gaps onto the page.
    void theFadedInPanelShowsItsDividersInBothSchemes() {
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            EditorServices services = test_support::testServices(
                surroundings_->cliInstaller(), std::make_shared<test_support::FakeColorSchemeSource>(scheme));
            // Real examples are needed here, since the divider under test exists only with an
            // example menu.
            services.examplesRootPath =
                std::filesystem::path(ZENTIK_TEST_DATA_DIR) / ".." / ".." / "Examples";
            services.fileChooser = chooser_;
            EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt,
                                    std::move(services));
            QVERIFY(test_support::showAndStart(rootView));
            rootView.resize(1280, 800);
            // The gallery is up after the start; it is taken away first so that the fade can be
            // played from its beginning.
            rootView.session().hideWelcomeGallery();
            test_support::settle();
            QVERIFY(gallery(rootView) == nullptr);

            QVERIFY(fadeInFrameByFrame(rootView));
            WelcomeGalleryView& shown = *gallery(rootView);
            QVERIFY(shown.exampleDivider());
            QCOMPARE(shown.content().theme.isDark(), scheme == ColorScheme::dark);
            // The screen holds what the repaints of the single frames left behind, while grab()
            // below draws the widgets afresh. A strip that some frame failed to repaint differs
            // between the two.
            const QImage onScreen = rootView.screen()
                                        ->grabWindow(rootView.winId())
                                        .toImage()
                                        .convertToFormat(QImage::Format_RGB32);
            const QImage drawn = rootView.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The panel's rectangle is in the gallery's coordinates and the pictures are in the
            // window's, so it is moved over before its pixels are read.
            const QRect panel = shown.panelRect().translated(shown.mapTo(&rootView, QPoint(0, 0)));
            QVERIFY(rootView.rect().contains(panel));
            QList<QPoint> unlike;
            for (int y = panel.top(); y <= panel.bottom(); ++y) {
                for (int x = panel.left(); x <= panel.right(); ++x) {
                    // Exact equality is asked for, without the tolerance of the fade test, as
                    // nothing is blended any more.
                    if (onScreen.pixel(x, y) != drawn.pixel(x, y)) {
                        unlike.append(QPoint(x, y));
                    }
                }
            }
            // value(0) gives a default point for an empty list, so the message can be put together
            // even when there is nothing to report.
            QVERIFY2(unlike.isEmpty(),
                     qPrintable(QStringLiteral("%1 pixels of the panel show something else, "
                                               "the first at %2, %3")
                                    .arg(unlike.size())
                                    .arg(unlike.value(0).x())
                                    .arg(unlike.value(0).y())));
        }
    }

    void screenshotOverAnEditorWindow() {
        EditorServices services = test_support::testServices(surroundings_->cliInstaller());
        services.examplesRootPath = std::filesystem::path(ZENTIK_TEST_DATA_DIR) / ".." / ".." / "Examples";
        services.fileChooser = chooser_;
        EditorRootView rootView(test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt,
                                std::move(services));
        QVERIFY(test_support::showAndStart(rootView));
        rootView.resize(1280, 800);
        test_support::settle();
        QVERIFY(gallery(rootView));
        QVERIFY(gallery(rootView)->exampleMenuButton());
        QVERIFY(test_support::saveScreenshot(rootView, QStringLiteral("g6-gallery-overlay")));

        // Opens the first example through the menu, which has to close the gallery without leaving
        // a message.
        gallery(rootView)->exampleMenuButton()->menu()->actions().front()->trigger();
        test_support::settle();
        QVERIFY(!rootView.session().isWelcomeGalleryPresented());
        QCOMPARE(rootView.welcomeMessage(), std::nullopt);
    }

  private:
    // Null while no gallery is presented. Tests ask again after each change instead of keeping the
    // pointer, since the layer may have removed the gallery by then.
    static WelcomeGalleryView* gallery(const EditorRootView& rootView) {
        return welcomeGalleryLayer(rootView)->gallery();
    }

    // Presents the gallery with its fade, stepped by hand through its frames with a paint after each.
    static bool fadeInFrameByFrame(EditorRootView& rootView) {
        // Animations are allowed just long enough for refresh() to start the fade, and then made
        // instant again, before any return, so that the tests that follow are not affected.
        Motion::setInstant(false);
        rootView.session().showWelcomeGallery();
        welcomeGalleryLayer(rootView)->refresh();
        Motion::setInstant(true);
        // The fade just started; an earlier one may wait for its deletion.
        QPropertyAnimation* fade = nullptr;
        for (auto* animation : welcomeGalleryLayer(rootView)->findChildren<QPropertyAnimation*>()) {
            fade = animation->state() == QAbstractAnimation::Running ? animation : fade;
        }
        if (fade == nullptr) {
            return false;
        }
        // Paused, the animation no longer follows the clock, and each frame below is reached by
        // setCurrentTime() alone.
        fade->pause();
        // Ten equal steps and the start: a fade of 200 ms would be painted at 0, 20, 40 and so on
        // up to 200.
        for (int time = 0; time <= fade->duration(); time += fade->duration() / 10) {
            fade->setCurrentTime(time);
            test_support::settle();
        }
        return gallery(rootView) != nullptr;
    }

    std::unique_ptr<EditorRootView> startedRootView() {
        EditorServices services = test_support::testServices(surroundings_->cliInstaller());
        // The chooser stays shared with the test, which can therefore set its answer after the
        // view has been built.
        services.fileChooser = chooser_;
        auto rootView = std::make_unique<EditorRootView>(
            test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt, std::move(services));
        // A warning instead of QVERIFY, which returns without a value on failure and so does not
        // fit a function that returns the view.
        if (!test_support::showAndStart(*rootView)) {
            qWarning("the start-up task did not run");
        }
        return rootView;
    }

    // Declared first and therefore destroyed last, after the members that may still refer to files
    // in it.
    QTemporaryDir folder_;
    std::filesystem::path base_;
    // Optional because it is built anew in init() for each test, not together with the test
    // object.
    std::optional<test_support::EditorSessionSurroundings> surroundings_;
    GalleryCalls record_;
    std::shared_ptr<test_support::FakeFileChooser> chooser_;
};

ZENTIK_QT_TEST(WelcomeGalleryTests)

} // namespace zentik

#include "WelcomeGalleryTests.moc"
