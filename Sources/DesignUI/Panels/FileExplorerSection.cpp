/*
 * Builds the files tab once and afterwards only shows, hides and refills its parts. The session
 * behind bridge_ holds the workspace and its files: a change there runs showWorkspace, which sets
 * the title, picks the panel and goes on to showFiles, while typing in the filter runs showFiles
 * alone. A click on a tree row reaches open, whose success or failure goes through
 * setFileActionError to the error line. The placard and the error line sit in holder widgets that
 * carry their margins, so visibility is switched on the holder.
 */
#include "DesignUI/Panels/FileExplorerSection.hpp"

#include "DesignUI/Controls/ContentUnavailablePlacard.hpp"
#include "DesignUI/Panels/FileTreeRows.hpp"
#include "DesignUI/Panels/LeftSidebarFilterField.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceFileSearch.hpp"
#include "Platform/Error.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int filesHeaderTopPadding = 10;
constexpr int filesSidePadding = 12;
constexpr int noProjectPadding = 18;
constexpr int noFilesTopPadding = 28;
constexpr int errorPixelSize = 11;
constexpr int errorDismissPixelSize = 10;
constexpr qreal errorFillOpacity = 0.08;

// The error line's rounded red wash.
class FileErrorLine final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        QColor fill = toQColor(named_colors::red);
        fill.setAlphaF(errorFillOpacity);
        painter.fillPath(shape, fill);
    }
};

QString workspaceTitle(const std::optional<ZentikWorkspace>& workspace) {
    if (!workspace) {
        return QStringLiteral("Files");
    }
    std::filesystem::path root = workspace->rootURL;
    // A path that ends in a separator has no filename: "/work/demo/" first becomes "/work/demo",
    // and both spellings give the title "demo".
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    return QString::fromStdString(root.filename().string());
}

} // namespace

FileExplorerSection::FileExplorerSection(SessionBridge& bridge, const DesignEditorTheme& theme,
                                         QWidget* parent)
    : QWidget(parent), bridge_(bridge), theme_(theme),
      header_(new SectionHeader(QStringLiteral("Files"), theme)),
      noProject_(new ContentUnavailablePlacard(
          "folder", QStringLiteral("No Project Open"),
          QStringLiteral("Open or create a project from the welcome screen."), 0)),
      workspaceBody_(new QWidget),
      filter_(new LeftSidebarFilterField(QStringLiteral("Filter files..."), QString(), theme)),
      tree_(new FileTreeRows(theme)), noFiles_(new QLabel(QStringLiteral("No files"))) {
    // Has to come before the layout and setTheme below, which use errorLine_, errorSymbol_,
    // errorText_ and dismiss_; these are null until this call.
    errorLine_ = makeErrorLine();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* headerHolder = new QWidget;
    auto* headerLayout = new QVBoxLayout(headerHolder);
    headerLayout->setContentsMargins(0, filesHeaderTopPadding, 0, 0);
    headerLayout->addWidget(header_);
    column->addWidget(headerHolder);

    auto* placardHolder = new QWidget;
    auto* placardLayout = new QVBoxLayout(placardHolder);
    placardLayout->setContentsMargins(noProjectPadding, noProjectPadding, noProjectPadding, noProjectPadding);
    placardLayout->addWidget(noProject_);
    placardLayout->addStretch(1);
    // This holder and workspaceBody_ both stretch, but showWorkspace shows just one of them, which
    // then takes all the height under the header.
    column->addWidget(placardHolder, 1);

    auto* body = new QVBoxLayout(workspaceBody_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* filterHolder = new QWidget;
    auto* filterLayout = new QVBoxLayout(filterHolder);
    filterLayout->setContentsMargins(filesSidePadding, 8, filesSidePadding, 4);
    filterLayout->addWidget(filter_);
    body->addWidget(filterHolder);
    auto* errorHolder = new QWidget;
    auto* errorLayout = new QVBoxLayout(errorHolder);
    errorLayout->setContentsMargins(filesSidePadding, 0, filesSidePadding, 4);
    errorLayout->addWidget(errorLine_);
    body->addWidget(errorHolder);
    errorHolder->setVisible(false);
    tree_->setContentsMargins(0, 8, 0, 8);
    // The tree and the "No files" label share the remaining space in the same way, with showFiles
    // choosing between them.
    body->addWidget(tree_, 1);
    noFiles_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noFiles_->setContentsMargins(0, noFilesTopPadding, 0, 0);
    noFiles_->setFont(EditorDesignSystem::Typography::interfaceFont(12, QFont::Medium));
    body->addWidget(noFiles_, 1);
    column->addWidget(workspaceBody_, 1);

    connect(filter_, &LeftSidebarFilterField::textEdited, this, &FileExplorerSection::showFiles);
    tree_->setOnOpen([this](const FileTreeRow& row) { open(row); });
    setTheme(theme);
    setFileActionError(std::nullopt);
    // Fills the tab with the session's present state; the watch below is for later changes. Both
    // watched fields lead to the full refresh, since showWorkspace ends in showFiles.
    showWorkspace();
    bridge_.watch({EditorSessionField::workspace, EditorSessionField::workspaceFiles}, this,
                  &FileExplorerSection::showWorkspace);
}

// Makes the line without a parent and sets the three members for its parts. The row layout gives
// those parts to the line, and the constructor must place the line in a holder, because
// setFileActionError reaches for its parent widget.
QWidget* FileExplorerSection::makeErrorLine() {
    auto* line = new FileErrorLine;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(12, 7, 12, 7);
    row->setSpacing(6);
    errorSymbol_ = new QLabel;
    errorText_ = new QLabel;
    errorText_->setWordWrap(true);
    errorText_->setFont(EditorDesignSystem::Typography::interfaceFont(errorPixelSize));
    // At most two lines.
    errorText_->setMaximumHeight(QFontMetrics(errorText_->font()).lineSpacing() * 2);
    dismiss_ = new QToolButton;
    dismiss_->setAutoRaise(true);
    dismiss_->setToolTip(QStringLiteral("Dismiss"));
    dismiss_->setAccessibleName(QStringLiteral("Dismiss"));
    dismiss_->setIconSize(QSize(errorDismissPixelSize, errorDismissPixelSize));
    dismiss_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    connect(dismiss_, &QToolButton::clicked, this, [this] { setFileActionError(std::nullopt); });
    row->addWidget(errorSymbol_, 0, Qt::AlignTop);
    row->addWidget(errorText_, 1);
    row->addWidget(dismiss_, 0, Qt::AlignTop);
    return line;
}

void FileExplorerSection::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    header_->setTheme(theme);
    filter_->setTheme(theme);
    tree_->setTheme(theme);
    const QColor red = toQColor(named_colors::red);
    // The symbol is a finished picture, drawn in its colour and for the current device pixel
    // ratio, so it is made again here and not merely recoloured.
    errorSymbol_->setPixmap(SymbolIcons::pixmap("exclamationmark.triangle.fill", errorPixelSize, red,
                                                SymbolVariant::filled, devicePixelRatioF()));
    setWidgetTextColor(*errorText_, named_colors::red);
    dismiss_->setIcon(SymbolIcons::icon("xmark", red));
    setWidgetTextColor(*noFiles_, semanticColor(SemanticColor::secondary, theme));
}

void FileExplorerSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Re-themes only when changedPaletteTheme answers with a theme for this event; with no answer
    // the current one stays.
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

void FileExplorerSection::showWorkspace() {
    const std::optional<ZentikWorkspace>& workspace = bridge_.session().workspace();
    header_->setTitle(workspaceTitle(workspace));
    // Hides the holder and not just the placard: a visible holder would keep its margins and its
    // stretch, and so take space from the workspace body.
    noProject_->parentWidget()->setVisible(!workspace);
    workspaceBody_->setVisible(workspace.has_value());
    showFiles();
}

void FileExplorerSection::showFiles() {
    const EditorSession& session = bridge_.session();
    // The filter text is read from the field on each call, so a change of the workspace's files
    // keeps the filter the person has typed.
    const std::vector<ZentikWorkspaceFileItem> items =
        ZentikWorkspaceFileSearch::filter(session.workspaceFiles(), filter_->lineEdit().text().toStdString());
    std::optional<std::filesystem::path> root;
    if (session.workspace()) {
        root = session.workspace()->rootURL;
    }
    // Without a workspace the tree gets no root; the whole body is hidden then.
    tree_->setItems(items, std::move(root));
    tree_->setVisible(!items.empty());
    noFiles_->setVisible(items.empty());
}

void FileExplorerSection::setFileActionError(std::optional<std::string> error) {
    fileActionError_ = std::move(error);
    errorText_->setText(QString::fromStdString(fileActionError_.value_or(std::string())));
    // Visibility follows whether an error is set, not its text, so an error with an empty message
    // still shows the line and its dismiss button.
    errorLine_->parentWidget()->setVisible(fileActionError_.has_value());
}

void FileExplorerSection::open(const FileTreeRow& row) {
    EditorSession& session = bridge_.session();
    // The cases below dereference the workspace, so a click that arrives without one ends here and
    // leaves the error line as it is.
    if (!session.workspace()) {
        return;
    }
    try {
        switch (row.kind) {
        case ZentikWorkspaceFileKind::zentik:
            // A document is opened by its full path, root "/work/demo" and row "a/b" giving
            // "/work/demo/a/b", whereas the image import below takes the relative path.
            session.openWorkspaceDocument(session.workspace()->rootURL / row.relativePath);
            break;
        case ZentikWorkspaceFileKind::image:
            // Every click inserts another image node.
            session.importWorkspaceImage(row.relativePath);
            break;
        case ZentikWorkspaceFileKind::folder:
        case ZentikWorkspaceFileKind::other:
            // Returns instead of breaking, so a click on a folder or an unsupported file does not
            // clear the error of an earlier action.
            return;
        }
        // Reached only when the open or import did not throw, so a success removes the message of
        // the last failure.
        setFileActionError(std::nullopt);
    } catch (const Error& error) {
        // The message is copied into a string because the exception ends with this handler.
        // Exceptions of types other than Error pass on to the caller.
        setFileActionError(std::string(error.what()));
    }
}

} // namespace zentik
