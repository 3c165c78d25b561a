#pragma once

#include "DesignUI/Services/ColorChooser.hpp"
#include "DesignUI/Services/EditorServices.hpp"
#include "DesignUI/Services/FileChooser.hpp"
#include "DesignUI/Services/FileRevealer.hpp"
#include "DesignUI/Theme/ColorSchemeSource.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// A desktop whose colour scheme the test sets.
class FakeColorSchemeSource final : public ColorSchemeSource {
    Q_OBJECT

  public:
    explicit FakeColorSchemeSource(ColorScheme scheme = ColorScheme::light) : scheme_(scheme) {}

    ColorScheme scheme() const override { return scheme_; }

    void signal(ColorScheme scheme) {
        scheme_ = scheme;
        Q_EMIT schemeChanged(scheme);
    }

  private:
    ColorScheme scheme_;
};

// Answers every dialog with the path the test set (none: the user cancels) and records the requests.
class FakeFileChooser final : public FileChooser {
  public:
    std::optional<std::filesystem::path> answer;
    std::vector<FileChooserRequest> requests;

    std::optional<std::filesystem::path> chooseSaveFile(const FileChooserRequest& request,
                                                        QWidget*) override {
        return record(request);
    }
    std::optional<std::filesystem::path> chooseOpenFile(const FileChooserRequest& request,
                                                        QWidget*) override {
        return record(request);
    }
    std::optional<std::filesystem::path> chooseFolder(const FileChooserRequest& request, QWidget*) override {
        return record(request);
    }

  private:
    std::optional<std::filesystem::path> record(const FileChooserRequest& request) {
        requests.push_back(request);
        return answer;
    }
};

// The fake dialogs of services made by testServices.
inline FakeFileChooser& fakeChooser(const EditorServices& services) {
    return dynamic_cast<FakeFileChooser&>(*services.fileChooser);
}

// Answers every colour dialog with the colour the test set (none: the person cancels) and records the
// colours it was opened with.
class FakeColorChooser final : public ColorChooser {
  public:
    std::optional<QColor> answer;
    std::vector<QColor> openedWith;

    std::optional<QColor> chooseColor(const QColor& initial, QWidget*) override {
        openedWith.push_back(initial);
        return answer;
    }
};

// Records the files it was asked to show.
class FakeFileRevealer final : public FileRevealer {
  public:
    std::vector<std::filesystem::path> revealed;

    void reveal(const std::filesystem::path& filePath) override { revealed.push_back(filePath); }
};

// A window's services under test: the real workspace service, the recent items and defaults of the test
// home (fresh for each test class), the given installer, no example library, and the fakes above.
inline EditorServices
testServices(ZentikCLIInstaller cliInstaller,
             std::shared_ptr<FakeColorSchemeSource> desktop = std::make_shared<FakeColorSchemeSource>()) {
    return EditorServices{
        .workspaceService = ZentikWorkspaceService(),
        .recentStore = ZentikRecentStore{std::string(ZentikRecentStore::defaultKey), std::nullopt,
                                         EditorServices::recentItemLimit},
        .cliInstaller = std::move(cliInstaller),
        .defaults = DefaultsStore(DefaultsStore::userFolder()),
        .examplesRootPath = {},
        .fileChooser = std::make_shared<FakeFileChooser>(),
        .fileRevealer = std::make_shared<FakeFileRevealer>(),
        .colorSchemeSource = std::move(desktop),
        .colorChooser = std::make_shared<FakeColorChooser>(),
        .viewProvider = nullptr,
        .terminalPasteTarget = nullptr,
    };
}

} // namespace zentik::test_support
