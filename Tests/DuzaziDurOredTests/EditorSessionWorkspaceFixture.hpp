#pragma once

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "Fixtures/DocumentFixtures.hpp"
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
        fixtures::addRootPage(document, fixtures::makePage(pageId));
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

    GitSandbox sandbox_;
    EditorSessionSurroundings surroundings_{sandbox_.path() / "home"};
};

} // namespace zentik::test_support
