#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Installer/ZentikCLIStatus.hpp"
#include "DuzaziDurOred/Session/State/ExampleGalleryItem.hpp"
#include "DuzaziDurOred/Workspace/ZentikRecentItem.hpp"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QToolButton;

namespace zentik {

class FileChooser;
class RecentProjectList;
class WelcomeLeftColumn;

// What the welcome gallery shows and what each of its controls calls; the gallery keeps nothing else.
struct WelcomeGalleryContent {
    // Only `id` and `title` are shown.
    std::vector<ExampleGalleryItem> items;
    std::vector<ZentikRecentItem> recentItems;
    std::optional<std::string> errorMessage;
    std::string currentTitle;
    ZentikCLIStatus cliStatus;
    DesignEditorTheme theme;
    std::function<void(const CanonicalText& exampleId)> onOpen;
    std::function<void(const std::string& name, const std::filesystem::path& parentPath)> onCreateProject;
    std::function<void(const std::filesystem::path& folderPath)> onOpenWorkspace;
    std::function<void(const std::filesystem::path& filePath)> onOpenFile;
    std::function<void(const ZentikRecentItem& item)> onOpenRecent;
    // None when there is nothing to go back to.
    std::function<void()> onClose;
    std::function<void()> onReload;
    std::function<void()> onInstallCLI;
};

// The welcome window's actions inside an editor window: a 760 × 458 panel centred over the window, with the
// recent items (no search), the examples' "Open Example" menu, "Reload", "Retry CLI setup" while the tool is
// missing, and "Back to <title>" when there is something to go back to. Everything it does is a callback;
// it records no recent entry and sets no message itself.
class WelcomeGalleryView final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int panelWidth = 760;
    static constexpr int panelHeight = 458;
    static constexpr qreal cornerRadius = 20;
    static constexpr int shadowBlur = 34;
    static constexpr int shadowOffsetY = 18;

    WelcomeGalleryView(WelcomeGalleryContent content, std::shared_ptr<FileChooser> fileChooser,
                       QWidget* parent = nullptr);
    ~WelcomeGalleryView() override;

    const WelcomeGalleryContent& content() const noexcept { return content_; }
    // Where the panel lies in the view, centred.
    QRect panelRect() const;
    // With the room its shadow takes.
    QRect panelRectWithShadow() const;

    WelcomeLeftColumn& leftColumn() const noexcept { return *leftColumn_; }
    RecentProjectList& recentList() const noexcept { return *recentList_; }
    QPushButton& reloadButton() const noexcept { return *reloadButton_; }
    // None without a close callback.
    QPushButton* backButton() const noexcept { return backButton_; }
    // None without examples.
    QToolButton* exampleMenuButton() const noexcept { return exampleMenuButton_; }
    QWidget* exampleDivider() const noexcept { return exampleDivider_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildFooter();
    QWidget* buildRightColumn();
    void openCreateProjectPanel();
    void openWorkspacePanel();
    void openZentikFilePanel();

    WelcomeGalleryContent content_;
    std::shared_ptr<FileChooser> fileChooser_;
    QWidget* panel_;
    WelcomeLeftColumn* leftColumn_ = nullptr;
    RecentProjectList* recentList_ = nullptr;
    QPushButton* reloadButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QToolButton* exampleMenuButton_ = nullptr;
    QWidget* exampleDivider_ = nullptr;
};

} // namespace zentik
