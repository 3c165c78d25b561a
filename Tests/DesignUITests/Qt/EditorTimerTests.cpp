/*
 * Tests the root view's recurring work by calling its slots by hand: the poll for documents
 * changed on disk and the ticks of the animation preview. The poll tests open a document with a
 * fixed file time, change the file behind the session's back, poll, and then look at the first
 * page, the number of loads and the reported error. Two helpers make side effects countable, one
 * by observing the session and one by redirecting standard error. The remaining tests check that a
 * frame ticker runs by itself and that the presentation ticker comes and goes with the
 * presentation.
 */
#include "DesignUI/Controls/FrameTicker.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/QtTestRegistry.hpp"
#include "DesignUITests/Qt/RootViewTesting.hpp"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentik {

namespace {

using namespace std::chrono_literals;

// Counts the documents the session loads: each load brings a new command bus.
class LoadCounter {
  public:
    // The callback keeps this, so the counter has to stay at its address while the observation
    // lives. Loads from before its construction are not counted, which lets a test open its
    // document first.
    explicit LoadCounter(EditorSession& session)
        : observation_(session.observe([this](EditorSessionField field) {
              if (field == EditorSessionField::commandBus) {
                  ++loads_;
              }
          })) {}

    int loads() const noexcept { return loads_; }

  private:
    // Declared ahead of the observation, so the count is initialised before the callback can run
    // and is destroyed after the observation.
    int loads_ = 0;
    EditorSessionObservation observation_;
};

// Collects what is written to standard error while it lives.
class StandardErrorCapture {
  public:
    // Works on the file descriptor, so output that bypasses stdio is caught too. The flush comes
    // before the switch; otherwise text still buffered from earlier would end up in the capture.
    // saved_ keeps the original target for restore().
    StandardErrorCapture() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    // Standard error has to point back to its old target before the temporary file is closed.
    // After text() the restore has been done and does nothing here.
    ~StandardErrorCapture() {
        restore();
        std::fclose(file_);
    }
    // A copy would close the same file and the same saved descriptor a second time.
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture: standard error is restored first, which also flushes the last output into
    // the file, and later output is no longer collected. The rewind is needed because writing left
    // the file position at the end.
    std::string text() {
        restore();
        std::string captured;
        std::rewind(file_);
        // c is an int so that EOF stays distinct from every byte value.
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            captured.push_back(static_cast<char>(c));
        }
        return captured;
    }

  private:
    void restore() {
        // -1 marks the capture as ended, so text() and the destructor can both call this. Flushing
        // comes first, while the descriptor still leads to the temporary file.
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

    std::FILE* file_;
    int saved_;
};

// Counts occurrences that do not overlap: two on one line count as two, and "aa" is found twice in
// "aaaa". part must not be empty, since the search would then never move on.
int linesContaining(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

} // namespace

// The root view's timer slots are called directly; only the ticker's own test lets time pass, and it counts
// ticks, never times them.
class EditorTimerTests final : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        test_support::resetUserDefaults();
        // The folder is made once for the whole test object, so tests and rows keep apart by the
        // names they give to openedDocument().
        QVERIFY(folder_.isValid());
    }

    void thePollReloadsOnlyAnOuterChangeWithoutLocalEdits() {
        // change acts on the opened document before the single poll; pageAfterPoll and loads are
        // what the session must show after it.
        struct Row {
            const char* name;
            std::function<void(EditorSession&, const std::filesystem::path&)> change;
            std::string pageAfterPoll;
            int loads;
        };
        // Makes a change that replaces the page by "b" and dates the file a given time after the
        // one the session opened. The date is set after writing, because writing stamps the file
        // with the current time.
        const auto rewritten = [](std::chrono::nanoseconds later) {
            return [later](EditorSession&, const std::filesystem::path& document) {
                test_support::writeProject(document, "b");
                test_support::setModificationTime(document, test_support::knownInstant() + later);
            };
        };
        const std::vector<Row> rows{
            {"untouched", [](EditorSession&, const std::filesystem::path&) {}, "a", 0},
            {"rewritten within a millisecond", rewritten(500us), "b", 1},
            {"rewritten two seconds later", rewritten(2s), "b", 1},
            {"rewritten while an edit could not be saved over it",
             [rewritten](EditorSession& session, const std::filesystem::path& document) {
                 // The file has to be newer before the edit, so that the autosave set off by
                 // renaming finds it changed and leaves the edit unsaved.
                 rewritten(2s)(session, document);
                 try {
                     session.renameNode(NodeID("a"), "Edited");
                 } catch (const Error&) {
                     // The autosave refuses to write over the newer file.
                 }
                 // Without an unsaved edit the poll would reload and this row would repeat the one
                 // before it.
                 QVERIFY(session.hasUnpersistedDocumentChanges());
             },
             "a", 0},
        };
        int index = 0;
        for (const Row& row : rows) {
            const auto rootView = test_support::makeRootView();
            EditorSession& session = rootView->session();
            const std::filesystem::path document = openedDocument(session, "row-" + std::to_string(index++));
            row.change(session, document);
            // Created after opening and changing the document, so the one load it may see is the
            // poll's.
            const LoadCounter counter(session);

            rootView->pollExternalDocumentChange();

            QVERIFY2(test_support::firstPageOf(session) == row.pageAfterPoll, row.name);
            QVERIFY2(counter.loads() == row.loads, row.name);
            // With local edits pending the reload is not even tried, so it leaves no error behind.
            QVERIFY2(!session.activeDocumentReloadError(), row.name);
        }
    }

    // A missing file is tried once and reported once, not on every tick; it is reloaded once it is back.
    void aDeletedFileIsReportedOnceAndReloadedWhenItIsBack() {
        const auto rootView = test_support::makeRootView();
        EditorSession& session = rootView->session();
        const std::filesystem::path document = openedDocument(session, "deleted");
        std::filesystem::remove(document);

        StandardErrorCapture standardError;
        for (int tick = 0; tick < 3; ++tick) {
            rootView->pollExternalDocumentChange();
        }
        // text() puts standard error back before the comparison, so a failure message is not
        // swallowed. Three polls of the same missing file must give one report.
        QCOMPARE(linesContaining(standardError.text(), "Reloading the document changed on disk failed"), 1);
        QVERIFY(session.activeDocumentReloadError());
        // The failed reload leaves the loaded document in place.
        QCOMPARE(test_support::firstPageOf(session), std::string("a"));

        test_support::writeProject(document, "b");
        rootView->pollExternalDocumentChange();
        QCOMPARE(test_support::firstPageOf(session), std::string("b"));
        // A successful reload clears the error, which also makes the next disappearance count as
        // new.
        QCOMPARE(session.activeDocumentReloadError(), std::nullopt);

        // Gone a second time: reported once again.
        std::filesystem::remove(document);
        // A second capture is needed because text() ended the first one.
        StandardErrorCapture secondError;
        rootView->pollExternalDocumentChange();
        rootView->pollExternalDocumentChange();
        QCOMPARE(linesContaining(secondError.text(), "Reloading the document changed on disk failed"), 1);
    }

    void withoutWorkspaceThePollNeverReloads() {
        const auto rootView = test_support::makeRootView();
        const LoadCounter counter(rootView->session());
        rootView->pollExternalDocumentChange();
        rootView->pollExternalDocumentChange();
        QCOMPARE(counter.loads(), 0);
    }

    void sixtyTicksPlayAOneSecondPreviewToItsEnd() {
        const auto rootView = test_support::makeRootView();
        EditorSession& session = rootView->session();
        session.switchWorkspace(EditorWorkspaceMode::animate);
        session.toggleAnimationPreviewPlayback();
        QCOMPARE(session.animationPreviewDuration(), 1.0);
        QVERIFY(session.isAnimationPreviewPlaying());

        // Each tick advances the preview by 1/60 second, so 59 ticks reach about 0.983 of 1.0 and
        // playback must still be running.
        for (int tick = 0; tick < 59; ++tick) {
            rootView->advanceAnimationPreviewTick();
        }
        QVERIFY(session.isAnimationPreviewPlaying());
        QCOMPARE(session.animationPreviewTime(), 59 * (1.0 / 60.0));

        rootView->advanceAnimationPreviewTick();
        QVERIFY(!session.isAnimationPreviewPlaying());
        // The sixtieth tick stops playback at the end and does not rewind to 0.
        QCOMPARE(session.animationPreviewTime(), 1.0);
    }

    void aFrameTickerKeepsTickingUntilDestroyed() {
        FrameTicker ticker;
        // The ticker needs no call to start: constructing it and running the event loop, as the
        // next check does, has to be enough.
        QSignalSpy ticks(&ticker, &FrameTicker::ticked);
        QTRY_VERIFY(ticks.size() >= 3);
    }

    void thePresentationTickerExistsExactlyWhilePresenting() {
        const auto rootView = test_support::makeRootView();
        EditorSession& session = rootView->session();
        QCOMPARE(rootView->presentationTicker(), nullptr);

        session.startPresentation();
        // The view creates and removes the ticker in reaction to the session, so both directions
        // are checked after settling.
        test_support::settle();
        QVERIFY(session.presentationRuntime());
        QVERIFY(rootView->presentationTicker() != nullptr);

        session.exitPresentation();
        test_support::settle();
        QCOMPARE(session.presentationRuntime(), std::nullopt);
        QCOMPARE(rootView->presentationTicker(), nullptr);
    }

  private:
    // A workspace whose one document (page "a") is dated knownInstant() before the session opens it.
    std::filesystem::path openedDocument(EditorSession& session, const std::string& name) const {
        const std::filesystem::path root = std::filesystem::path(folder_.path().toStdString()) / name;
        const std::filesystem::path document = test_support::writeProject(root / "a.zentik", "a");
        // Dated before the session opens it, so the session remembers this time and any other time
        // given later counts as a change on disk.
        test_support::setModificationTime(document, test_support::knownInstant());
        session.openWorkspace(root);
        return document;
    }

    QTemporaryDir folder_;
};

ZENTIK_QT_TEST(EditorTimerTests)

} // namespace zentik

#include "EditorTimerTests.moc"
