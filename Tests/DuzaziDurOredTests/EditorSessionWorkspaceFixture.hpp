#pragma once

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionSurroundings.hpp"
#include "Support/GitSandbox.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace zentik::test_support {

inline constexpr const char* pinnedUUIDText = "0F8B2C1A-3D4E-4F50-8A6B-7C8D9E0F1A2B";

// A session beside real workspace folders, with git cut off from the machine and terminal ids pinned.
class EditorSessionWorkspaceFixture : public ::testing::Test {
  protected:
    // One page named `pageId`, so documents tell apart by their first page.
    static ZentikProject projectWithPage(const std::string& pageId) {
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage(pageId));
        ZentikProject project = projectOf(std::move(document));
        project.schemaVersion = "0.1";
        project.metadata.title = pageId;
        return project;
    }
    static std::filesystem::path writeDocument(const std::filesystem::path& url, const std::string& pageId) {
        std::filesystem::create_directories(url.parent_path());
        ZentikProjectCodec().write(projectWithPage(pageId), url);
        return url;
    }
    static std::string firstPageOf(const EditorSession& session) {
        return session.document().pages.empty() ? std::string() : session.document().pages.front().rawValue();
    }
    static void setModificationTime(const std::filesystem::path& url, TimePoint time) {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
        const timespec stamp{static_cast<time_t>(sinceEpoch.count() / 1'000'000'000),
                             static_cast<long>(sinceEpoch.count() % 1'000'000'000)};
        const timespec times[2] = {stamp, stamp};
        ASSERT_EQ(::utimensat(AT_FDCWD, url.c_str(), times, 0), 0) << url;
    }
    // A fixed instant with a fraction of a second, well in the past.
    static TimePoint knownInstant() {
        return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
            std::chrono::seconds(1'700'000'000) + std::chrono::nanoseconds(250'000'000)));
    }

    std::unique_ptr<EditorSession>
    makeSession(std::optional<std::filesystem::path> examplesRoot = std::nullopt) {
        return std::make_unique<EditorSession>(
            EditorSessionSurroundings::sampleBootstrap(), std::move(examplesRoot), ZentikWorkspaceService(),
            EditorSessionSurroundings::recentStore(), surroundings_.cliInstaller(),
            [] { return std::string(pinnedUUIDText); });
    }

    // A new workspace folder `folderName` whose one document `fileName` holds `project`, in the schema the
    // codec reads.
    std::filesystem::path workspaceHolding(const std::string& folderName, ZentikProject project,
                                           const std::string& fileName) {
        project.schemaVersion = "0.1";
        const std::filesystem::path root = sandbox_.makeFolder(folderName);
        ZentikProjectCodec().write(project, root / fileName);
        return root;
    }
    // The same, its document dated knownInstant() before any session opens it.
    std::filesystem::path datedWorkspaceHolding(const std::string& folderName, ZentikProject project,
                                                const std::string& fileName) {
        const std::filesystem::path root = workspaceHolding(folderName, std::move(project), fileName);
        setModificationTime(root / fileName, knownInstant());
        return root;
    }
    static std::unique_ptr<EditorSession> openedIn(std::unique_ptr<EditorSession> session,
                                                   const std::filesystem::path& root) {
        session->openWorkspace(root);
        return session;
    }

    // What the session's edits saved, read back from its open document.
    static std::filesystem::path documentURL(const EditorSession& session) {
        return *session.workspace()->activeDocumentURL;
    }
    static ZentikProject savedProject(const EditorSession& session) {
        return ZentikProjectCodec().read(documentURL(session));
    }
    static std::string savedText(const EditorSession& session) {
        return readFileText(documentURL(session), 1 << 24);
    }
    // Dates the open document knownInstant(), a time the session knows as its own, so that the next save
    // shows in its modification time.
    static void backdate(EditorSession& session) {
        setModificationTime(documentURL(session), knownInstant());
        EditorSessionTestAccess::snapshotActiveDocumentFile(session);
    }
    static bool savedSinceBackdate(const EditorSession& session) {
        return modificationTime(documentURL(session)) != knownInstant();
    }

    GitSandbox sandbox_;
    EditorSessionSurroundings surroundings_{sandbox_.path() / "home"};
};

} // namespace zentik::test_support
