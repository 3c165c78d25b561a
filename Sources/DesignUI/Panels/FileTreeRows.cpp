/*
 * Turns a nested tree of workspace files into flat rows, then draws them, opens them on click and
 * lets them be dragged out. Setting the items stores the root folder and resets the model with the
 * flattened rows; the delegate then paints from the model and asks the view for each row's icon
 * place and thumbnail. A thumbnail that is not ready leaves the symbol in its place until a queued
 * call from the decoding thread repaints the viewport. Mouse handling remembers the pressed row,
 * which a long enough move turns into a drag. Row numbers hold only until the next reset.
 */
#include "DesignUI/Panels/FileTreeRows.hpp"

#include "DesignUI/Theme/BandedScrollBarStyle.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QUrl>

namespace zentik {

namespace {

constexpr int fileRowLeading = 14;
constexpr int fileRowIndent = 16;
constexpr int fileRowTrailing = 10;
constexpr int fileRowGap = 8;
constexpr int fileSymbolPixelSize = 12;
constexpr int fileNamePixelSize = 12;
constexpr qreal thumbnailRadius = 4;
constexpr qreal thumbnailOutlineOpacity = 0.5;

QString fileRowText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

std::vector<FileTreeRow> flattenedFileTree(const std::vector<ZentikWorkspaceFileItem>& items) {
    std::vector<FileTreeRow> rows;
    // Pending entries, last first, with their depth: a work list, so deep folders cost no stack.
    std::vector<std::pair<const ZentikWorkspaceFileItem*, int>> pending;
    // Pushed in reverse because the list is popped from its end. For A with children a1, a2 and
    // then B, the list is B, A; popping A pushes a2, a1 above B, so the rows come out as A 0, a1
    // 1, a2 1, B 0.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        pending.emplace_back(&*item, 0);
    }
    while (!pending.empty()) {
        // Copies the pair, since the pop and the pushes below would leave a reference into the
        // vector dangling.
        const auto [item, depth] = pending.back();
        pending.pop_back();
        rows.push_back(FileTreeRow{item->name, item->relativePath, item->kind, depth});
        for (auto child = item->children.rbegin(); child != item->children.rend(); ++child) {
            pending.emplace_back(&*child, depth + 1);
        }
    }
    return rows;
}

std::string_view fileTreeSymbol(ZentikWorkspaceFileKind kind) noexcept {
    switch (kind) {
    case ZentikWorkspaceFileKind::folder:
        return "chevron.down";
    case ZentikWorkspaceFileKind::zentik:
        return "doc.text";
    case ZentikWorkspaceFileKind::image:
        return "photo";
    case ZentikWorkspaceFileKind::other:
        return "doc";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "doc";
}

void FileTreeRowsModel::reset(std::vector<FileTreeRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int FileTreeRowsModel::rowCount(const QModelIndex& parent) const {
    // A list has children only under the invalid root index; a valid parent is a row, and rows
    // have none.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FileTreeRowsModel::data(const QModelIndex& index, int role) const {
    // Turned away here because row() reads with at(), which throws when out of range.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return fileRowText(row(index.row()).name);
    }
    return {};
}

Qt::ItemFlags FileTreeRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Leaving out the enabled flag does not stop a folder from being dragged: mouseMoveEvent
    // starts drags from the pressed row without asking for these flags.
    if (row(index.row()).kind == ZentikWorkspaceFileKind::folder) {
        return Qt::ItemIsDragEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

// Paints a row: the thumbnail or symbol, then the name on one line.
class FileTreeRowDelegate final : public QStyledItemDelegate {
  public:
    explicit FileTreeRowDelegate(FileTreeRows& rows) : QStyledItemDelegate(&rows), rows_(rows) {}

    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override {
        // The spacing is part of the row, 26 + 1 = 27 high, so the views's rows touch and a press
        // on the gap belongs to the row above it. Painting uses only the upper 26.
        return {0, FileTreeRows::rowHeight + FileTreeRows::rowSpacing};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const FileTreeRow& row = rows_.model_->row(index.row());
        const DesignEditorTheme& theme = rows_.theme_;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect icon = rows_.iconRect(index.row());
        if (const std::optional<QImage> thumbnail = rows_.thumbnail(index.row())) {
            paintThumbnail(*painter, icon, *thumbnail, theme);
        } else {
            const QColor tint = row.kind == ZentikWorkspaceFileKind::folder
                                    ? toQColor(semanticColor(SemanticColor::secondary, theme))
                                    : toQColor(theme.accent());
            const qreal ratio = painter->device()->devicePixelRatioF();
            const QPixmap symbol = SymbolIcons::pixmap(fileTreeSymbol(row.kind), fileSymbolPixelSize, tint,
                                                       SymbolVariant::plain, ratio);
            // The pixmap is measured in device pixels but drawn in logical ones: 24 pixels at a
            // ratio of 2 take up 12.
            const QSizeF size = QSizeF(symbol.size()) / symbol.devicePixelRatioF();
            painter->drawPixmap(QPointF(icon.center().x() + 0.5 - size.width() / 2,
                                        icon.center().y() + 0.5 - size.height() / 2),
                                symbol);
        }
        // QRect::right() is the last pixel inside, hence the + 1. With a row from 0 to 239 at
        // depth 0, the icon covers 14 to 35, the text starts at 44 and is 239 - 10 - 35 - 8 = 186
        // wide, so it ends at 229, 10 short of the edge.
        const QRect text(icon.right() + 1 + fileRowGap, option.rect.top(),
                         option.rect.right() - fileRowTrailing - icon.right() - fileRowGap,
                         FileTreeRows::rowHeight);
        const QFont font = EditorDesignSystem::Typography::interfaceFont(fileNamePixelSize);
        painter->setFont(font);
        painter->setPen(toQColor(theme.strongForeground()));
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(fileRowText(row.name), Qt::ElideRight, text.width()));
        painter->restore();
    }

  private:
    static void paintThumbnail(QPainter& painter, const QRect& icon, const QImage& image,
                               const DesignEditorTheme& theme) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(icon), thumbnailRadius, thumbnailRadius);
        // The clip gets its own save and restore, so that it rounds the image's corners but does
        // not cut off the outer half of the outline drawn afterwards.
        painter.save();
        painter.setClipPath(shape);
        painter.drawImage(QRectF(icon), image);
        painter.restore();
        QColor outline = toQColor(semanticColor(SemanticColor::separator, theme));
        // Scales the alpha the theme colour already has rather than replacing it: 0.4 becomes 0.2.
        outline.setAlphaF(outline.alphaF() * thumbnailOutlineOpacity);
        painter.setPen(QPen(outline, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }

    FileTreeRows& rows_;
};

FileTreeRows::FileTreeRows(const DesignEditorTheme& theme, QWidget* parent)
    : QListView(parent), model_(new FileTreeRowsModel(this)),
      // Called on the decoding thread: the news crosses to the window's thread as a queued call, which Qt
      // drops if this view is gone by then (the decoding thread has ended before the view's QObject goes).
      thumbnails_([this] {
          QMetaObject::invokeMethod(this, &FileTreeRows::showDecodedThumbnails, Qt::QueuedConnection);
      }),
      theme_(theme) {
    setModel(model_);
    // The view does not take ownership of a delegate set on it; this one is freed as the view's
    // child.
    setItemDelegate(new FileTreeRowDelegate(*this));
    // Lets the view measure one row for all of them, which holds only while sizeHint gives every
    // row the same height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    drawScrollBarsInBands(*this);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Copied: opening may replace the rows.
        const FileTreeRow row = model_->row(index.row());
        if (onOpen_) {
            onOpen_(row);
        }
    });
}

FileTreeRows::~FileTreeRows() = default;

void FileTreeRows::setItems(const std::vector<ZentikWorkspaceFileItem>& items,
                            std::optional<std::filesystem::path> rootURL) {
    // Root and rows are replaced in the same call, so that new rows are not joined to the old root
    // when they are next painted. The rows hold their own strings, so the items need not outlive
    // the call.
    rootURL_ = std::move(rootURL);
    thumbnails_.forgetWaiting();
    model_->reset(flattenedFileTree(items));
}

void FileTreeRows::showDecodedThumbnails() {
    // Thumbnails are kept by file, never by row, so one arriving after the rows changed lands where its
    // file is shown now, if anywhere.
    if (thumbnails_.takeDecoded()) {
        viewport()->update();
    }
}

void FileTreeRows::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    // A repaint is enough, as paint reads its colours from the theme each time.
    viewport()->update();
}

// Searches from the top by exact text and returns the first match.
std::optional<int> FileTreeRows::rowOf(const std::string& relativePath) const {
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->row(row).relativePath == relativePath) {
            return row;
        }
    }
    return std::nullopt;
}

// The row must exist, since row() throws otherwise. At depth 2 the icon starts 14 + 16 * 2 = 46
// from the row's left edge and (26 - 22) / 2 = 2 below its top.
QRect FileTreeRows::iconRect(int row) const {
    const QRect rect = visualRect(model_->index(row));
    const int leading = fileRowLeading + fileRowIndent * model_->row(row).depth;
    return {rect.left() + leading, rect.top() + (rowHeight - iconSide) / 2, iconSide, iconSide};
}

// Without a root no row has a path: thumbnail then gives none and dragData falls back to the name.
std::optional<std::filesystem::path> FileTreeRows::filePath(const FileTreeRow& row) const {
    if (!rootURL_) {
        return std::nullopt;
    }
    return *rootURL_ / row.relativePath;
}

std::optional<QImage> FileTreeRows::thumbnail(int row) {
    const FileTreeRow& entry = model_->row(row);
    const std::optional<std::filesystem::path> path = filePath(entry);
    if (entry.kind != ZentikWorkspaceFileKind::image || !path) {
        return std::nullopt;
    }
    // In device pixels, rounded up so the image is not smaller than the area it fills: 22 * 1.25 =
    // 27.5 asks for 28.
    const int side = static_cast<int>(std::ceil(iconSide * devicePixelRatioF()));
    return thumbnails_.thumbnail(QString::fromStdString(path->native()), side);
}

std::unique_ptr<QMimeData> FileTreeRows::dragData(int row) const {
    const FileTreeRow& entry = model_->row(row);
    auto mime = std::make_unique<QMimeData>();
    const std::optional<std::filesystem::path> path = filePath(entry);
    std::error_code error;
    // The overload with an error code makes a failed lookup count as no file instead of throwing.
    if (entry.kind == ZentikWorkspaceFileKind::image && path &&
        std::filesystem::is_regular_file(*path, error)) {
        mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(path->native()))});
        return mime;
    }
    // Folders, other files, and an image no longer on disk travel as their name.
    mime->setText(fileRowText(entry.name));
    return mime;
}

void FileTreeRows::mousePressEvent(QMouseEvent* event) {
    // Cleared first, so a press with another button or on empty space leaves no earlier row ready
    // to drag.
    pressedRow_.reset();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        pressedRow_ = index.row();
        pressPoint_ = event->position().toPoint();
    }
    QListView::mousePressEvent(event);
}

void FileTreeRows::mouseDoubleClickEvent(QMouseEvent* event) {
    // Handled as a plain press, which also readies the row for a drag; the base class's own double
    // click handling is not run.
    mousePressEvent(event);
}

void FileTreeRows::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both axes: with a start distance of 10, moving 6 across and 4
    // down begins the drag.
    if (pressedRow_ && event->buttons().testFlag(Qt::LeftButton) &&
        (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        // Emptied before exec, which can process further events while the drag runs, so another
        // move cannot start a second drag from the same press.
        const int row = *std::exchange(pressedRow_, std::nullopt);
        auto* drag = new QDrag(this);
        // The drag takes ownership of the data, hence the release.
        drag->setMimeData(dragData(row).release());
        drag->exec(Qt::CopyAction);
        return;
    }
    QListView::mouseMoveEvent(event);
}

} // namespace zentik
