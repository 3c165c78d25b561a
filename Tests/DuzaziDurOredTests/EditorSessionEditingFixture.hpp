#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Clock.hpp"
#include "Support/EditorSessionSurroundings.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zentik::test_support {

// Sessions that edit: their clock reads one fixed instant, and a workspace holds the three-page project
// (EditorSessionProjects.hpp) as `a.zentik`, dated knownInstant() when it was opened.
class EditorSessionEditingFixture : public EditorSessionWorkspaceFixture {
  protected:
    // 2026-03-04 05:06:07.890 UTC; its text drops the fraction.
    static TimePoint clockInstant() {
        using namespace std::chrono;
        return TimePoint(duration_cast<TimePoint::duration>(
            (sys_days{year{2026} / 3 / 4} + hours(5) + minutes(6) + seconds(7) + milliseconds(890))
                .time_since_epoch()));
    }
    static constexpr const char* clockText = "2026-03-04T05:06:07Z";

    static ZentikProject threePagesProject() {
        ZentikProject project = projectOf(threePages());
        project.schemaVersion = "0.1";
        project.metadata.title = "Three pages";
        project.metadata.updatedAt = "2020-01-01T00:00:00Z";
        return project;
    }

    std::unique_ptr<EditorSession>
    makeClockedSession(std::optional<std::filesystem::path> examplesRoot = std::nullopt) {
        return std::make_unique<EditorSession>(
            EditorSessionSurroundings::sampleBootstrap(), std::move(examplesRoot),
            ZentikWorkspaceService(clock_), EditorSessionSurroundings::recentStore(),
            surroundings_.cliInstaller(), [] { return std::string(pinnedUUIDText); });
    }
    // A workspace folder `folderName` with the three-page project open as "a.zentik", dated knownInstant()
    // when it was opened.
    std::unique_ptr<EditorSession>
    openedThreePages(const std::string& folderName,
                     std::optional<std::filesystem::path> examplesRoot = std::nullopt) {
        return openedIn(makeClockedSession(std::move(examplesRoot)),
                        datedWorkspaceHolding(folderName, threePagesProject(), "a.zentik"));
    }
    static std::string nodeName(const EditorSession& session, const char* id) {
        const DesignNode* node = session.document().find(NodeID(id));
        return node != nullptr ? node->name : std::string("<missing>");
    }

    FixedClock clock_{clockInstant()};
};

} // namespace zentik::test_support
