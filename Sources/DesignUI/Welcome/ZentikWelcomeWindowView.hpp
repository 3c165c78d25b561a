#pragma once

#include "DesignUI/Services/EditorServices.hpp"
#include "DesignUI/Theme/WindowColorScheme.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIStatus.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;

namespace zentik {

class RecentProjectList;
class WelcomeLeftColumn;

// The first window of the program: creates a project folder, opens a project folder, a project file or a
// recent item, each in an editor window, and installs the command-line tool when it is missing. It stays
// open and keeps its state while editor windows come and go.
//
// Each time it is shown it reloads the recent items, reads the tool's status and installs the tool once per
// view life unless "Retry CLI setup" asks again. Failures of the workspace service and of the installer
// become the red message; nothing else is caught. `services` must outlive the view.
class ZentikWelcomeWindowView final : public QWidget {
    Q_OBJECT

  public:
    // Opens (or raises) the editor window for a project file or workspace folder.
    using OpenEditorWindow = std::function<void(const std::filesystem::path& path)>;

    static constexpr int windowWidth = 760;
    static constexpr int windowHeight = 458;

    ZentikWelcomeWindowView(EditorServices& services, OpenEditorWindow openEditorWindow,
                            QWidget* parent = nullptr);
    ~ZentikWelcomeWindowView() override;

    const std::vector<ZentikRecentItem>& recentItems() const noexcept { return recentItems_; }
    const std::optional<std::string>& errorMessage() const noexcept { return errorMessage_; }
    const ZentikCLIStatus& cliStatus() const noexcept { return cliStatus_; }
    bool isInstallingCLI() const noexcept { return isInstallingCLI_; }
    bool didEnsureCLI() const noexcept { return didEnsureCLI_; }

    WelcomeLeftColumn& leftColumn() const noexcept { return *leftColumn_; }
    QLineEdit& searchField() const noexcept { return *searchField_; }
    RecentProjectList& recentList() const noexcept { return *recentList_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* buildRightColumn();
    void applyTheme();

    void runAppearanceTask();
    void ensureCLIInstalled();
    void retryCLISetup();

    void openCreateProjectPanel();
    void openWorkspacePanel();
    void openZentikFilePanel();
    void openRecentItem(const ZentikRecentItem& item);
    void addRecentDocument(const std::filesystem::path& path);
    void addRecentWorkspace(const std::filesystem::path& path);

    void setRecentItems(std::vector<ZentikRecentItem> items);
    void setErrorMessage(std::optional<std::string> message);
    void setCLIState(ZentikCLIStatus status, bool isInstalling);
    void showFilteredItems();

    EditorServices& services_;
    OpenEditorWindow openEditorWindow_;
    WindowColorScheme colorScheme_;

    std::vector<ZentikRecentItem> recentItems_;
    std::optional<std::string> errorMessage_;
    ZentikCLIStatus cliStatus_;
    bool isInstallingCLI_ = false;
    bool didEnsureCLI_ = false;

    WelcomeLeftColumn* leftColumn_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    RecentProjectList* recentList_ = nullptr;
};

// A top-level welcome window: exactly 760 × 458, not resizable, titled "Zentik", centred on the primary
// screen.
std::unique_ptr<QWidget> makeWelcomeWindow(EditorServices& services,
                                           ZentikWelcomeWindowView::OpenEditorWindow openEditorWindow);

} // namespace zentik
