#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"
#include "DesignUITests/Qt/FakeServices.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Defaults.hpp"
#include "Platform/Paths.hpp"
#include "Support/EditorSessionSurroundings.hpp"
#include "Support/FileDates.hpp"

#include <QCoreApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace zentik::test_support {

// The surroundings of a session in the test home: the tool installed where the installer looks.
inline test_support::EditorSessionSurroundings homeSurroundings() {
    return test_support::EditorSessionSurroundings(homeFolder());
}

// Every test function starts from empty per-user defaults (the preferences and the recent items), with git
// cut off from the machine's configuration.
inline void resetUserDefaults() {
    std::error_code ignored;
    std::filesystem::remove_all(DefaultsStore::userFolder(), ignored);
    qputenv("GIT_CONFIG_NOSYSTEM", "1");
}

inline DefaultsStore userDefaults() {
    return DefaultsStore(DefaultsStore::userFolder());
}

// A project of one page, named `pageId`, so documents tell apart by their first page.
inline ZentikProject projectWithPage(const std::string& pageId) {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = pageId;
    project.document = DesignDocument::empty("0.1");
    test_support::addRootPage(project.document, test_support::makePage(pageId));
    return project;
}

inline std::filesystem::path writeProject(const std::filesystem::path& path, const std::string& pageId) {
    std::filesystem::create_directories(path.parent_path());
    ZentikProjectCodec().write(projectWithPage(pageId), path);
    return path;
}

inline std::string firstPageOf(const EditorSession& session) {
    return session.document().pages.empty() ? std::string() : session.document().pages.front().rawValue();
}

// Lets the posted calls and zero timers run: the start-up task, and the bridge's report of what changed.
inline void settle() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
    }
}

inline std::unique_ptr<EditorRootView>
makeRootView(std::optional<std::filesystem::path> initialPath = std::nullopt,
             std::shared_ptr<FakeColorSchemeSource> desktop = std::make_shared<FakeColorSchemeSource>()) {
    return std::make_unique<EditorRootView>(
        test_support::EditorSessionSurroundings::sampleBootstrap(), std::move(initialPath),
        testServices(homeSurroundings().cliInstaller(), std::move(desktop)));
}

// Shown, with its start-up task run and its changes reported.
inline bool showAndStart(EditorRootView& rootView) {
    rootView.resize(1100, 720);
    rootView.show();
    const bool started = QTest::qWaitFor([&rootView] { return rootView.didOpenInitialURL(); });
    settle();
    return started;
}

} // namespace zentik::test_support
