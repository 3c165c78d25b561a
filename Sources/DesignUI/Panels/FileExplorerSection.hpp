#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QToolButton;

namespace zentik {

class ContentUnavailablePlacard;
class FileTreeRows;
class LeftSidebarFilterField;
class SectionHeader;
class SessionBridge;
struct FileTreeRow;

// The workspace files tab: the workspace folder's name, a filter field, the red line of the last failed
// open or import, and the always-expanded file tree; without a workspace only the "No Project Open" panel.
// A click opens a project file or inserts an image; the filter and the error line start empty each time
// the tab is made.
class FileExplorerSection final : public QWidget {
    Q_OBJECT

  public:
    FileExplorerSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);
    // What a click on the row does.
    void open(const FileTreeRow& row);

    const std::optional<std::string>& fileActionError() const noexcept { return fileActionError_; }

    SectionHeader& header() const noexcept { return *header_; }
    ContentUnavailablePlacard& noProject() const noexcept { return *noProject_; }
    LeftSidebarFilterField& filterField() const noexcept { return *filter_; }
    QWidget& errorLine() const noexcept { return *errorLine_; }
    QLabel& errorText() const noexcept { return *errorText_; }
    QToolButton& dismissButton() const noexcept { return *dismiss_; }
    FileTreeRows& tree() const noexcept { return *tree_; }
    QLabel& noFiles() const noexcept { return *noFiles_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QWidget* makeErrorLine();
    void showWorkspace();
    void showFiles();
    void setFileActionError(std::optional<std::string> error);

    SessionBridge& bridge_;
    DesignEditorTheme theme_;
    std::optional<std::string> fileActionError_;

    SectionHeader* header_;
    ContentUnavailablePlacard* noProject_;
    QWidget* workspaceBody_;
    LeftSidebarFilterField* filter_;
    QWidget* errorLine_ = nullptr;
    QLabel* errorSymbol_ = nullptr;
    QLabel* errorText_ = nullptr;
    QToolButton* dismiss_ = nullptr;
    FileTreeRows* tree_;
    QLabel* noFiles_;
};

} // namespace zentik
