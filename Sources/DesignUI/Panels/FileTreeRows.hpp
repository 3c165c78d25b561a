#pragma once

#include "DesignUI/Panels/FileExplorerSectionThumbnails.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileItem.hpp"

#include <QAbstractListModel>
#include <QListView>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace zentik {

// One shown entry of the always-expanded file tree.
struct FileTreeRow {
    std::string name;
    std::string relativePath;
    ZentikWorkspaceFileKind kind = ZentikWorkspaceFileKind::other;
    int depth = 0;

    bool operator==(const FileTreeRow&) const = default;
};

// Every entry in tree order, each folder followed by its children one level deeper.
std::vector<FileTreeRow> flattenedFileTree(const std::vector<ZentikWorkspaceFileItem>& items);

// The symbol of a row without a thumbnail: folders a chevron, project files a page, images a photo, others
// a plain page.
std::string_view fileTreeSymbol(ZentikWorkspaceFileKind kind) noexcept;

class FileTreeRowsModel final : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    void reset(std::vector<FileTreeRow> rows);
    const FileTreeRow& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Folders are shown but cannot be clicked.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::vector<FileTreeRow> rows_;
};

// The workspace's file tree as one list of rows, 26 high and 1 apart, indented 14 + 16 per level, each with
// its thumbnail or symbol and its name. A click on a file row opens it; any row can be dragged out.
class FileTreeRows final : public QListView {
    Q_OBJECT

  public:
    static constexpr int rowHeight = 26;
    static constexpr int rowSpacing = 1;
    static constexpr int iconSide = 22;

    FileTreeRows(const DesignEditorTheme& theme, QWidget* parent = nullptr);
    ~FileTreeRows() override;

    void setItems(const std::vector<ZentikWorkspaceFileItem>& items,
                  std::optional<std::filesystem::path> rootURL);
    void setOnOpen(std::function<void(const FileTreeRow&)> onOpen) { onOpen_ = std::move(onOpen); }
    void setTheme(const DesignEditorTheme& theme);

    const FileTreeRowsModel& rowsModel() const noexcept { return *model_; }
    std::optional<int> rowOf(const std::string& relativePath) const;
    // Where the row's icon is drawn, in viewport coordinates.
    QRect iconRect(int row) const;
    // The thumbnail drawn for an image row, none when the row shows its symbol (also while the thumbnail is
    // decoded off the window's thread; the row is drawn again when it arrives).
    std::optional<QImage> thumbnail(int row);
    FileExplorerSectionThumbnails& thumbnails() noexcept { return thumbnails_; }

    // What a drag of the row carries out of the panel.
    std::unique_ptr<QMimeData> dragData(int row) const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The second press of a double click is a click of its own: each click on an image inserts it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    std::optional<std::filesystem::path> filePath(const FileTreeRow& row) const;
    void showDecodedThumbnails();

    FileTreeRowsModel* model_;
    std::optional<std::filesystem::path> rootURL_;
    std::function<void(const FileTreeRow&)> onOpen_;
    FileExplorerSectionThumbnails thumbnails_;
    DesignEditorTheme theme_;
    std::optional<int> pressedRow_;
    QPoint pressPoint_;

    friend class FileTreeRowDelegate;
};

} // namespace zentik
