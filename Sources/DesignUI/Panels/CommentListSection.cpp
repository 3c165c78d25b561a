/*
 * Lists the session's open comments and sends what is done in a row back to the session. A watched
 * change arrives at refresh, which either marks the list stale or goes on to showComments; that
 * hands the comments to the rows view, and the view calls makeRow when it wants a widget. The
 * callbacks set there are the way back into the session. Rows are never edited from here after a
 * callback: they change when the session reports its new state.
 */
#include "DesignUI/Panels/CommentListSection.hpp"

#include "DesignUI/Panels/CommentRow.hpp"
#include "DesignUI/Panels/CommentRowsView.hpp"
#include "DesignUI/Panels/SectionHeader.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int listPlaceholderPixelSize = 12;
// Replies posted from the review list are the person's.
constexpr std::string_view replyAuthor = "Designer";

// Writes the comment's context for a coding agent, and nothing else, to the clipboard; a refused export
// leaves the clipboard as it was.
void copyCommentContext(EditorSession& session, const CommentID& id) {
    runDroppingError("Copying the comment's context", [&] {
        const std::string prompt = session.exportCommentContextForLLM(id).promptText();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(QString::fromStdString(prompt));
    });
}

} // namespace

// The row factory captures this and reads theme_, which is declared after rowsView_ and so is not
// yet initialised when the view is built. It may be stored at that point but must not be called.
CommentListSection::CommentListSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), header_(new SectionHeader(QStringLiteral("Comments"), theme)),
      placeholder_(new QLabel),
      rowsView_(new CommentRowsView(listVerticalPadding, rowSpacing,
                                    [this](const DesignComment& comment) { return makeRow(comment); })),
      theme_(theme) {
    setObjectName(QStringLiteral("commentList"));
    placeholder_->setObjectName(QStringLiteral("commentListPlaceholder"));
    placeholder_->setFont(EditorDesignSystem::Typography::interfaceFont(listPlaceholderPixelSize));
    placeholder_->setAlignment(Qt::AlignCenter);

    // The child widgets are created without a parent; adding them to this layout makes the section
    // their owner.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, headerExtraTopPadding, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    // The placeholder and the rows view have the same stretch, and showComments hides one of them,
    // so the other fills the height under the header.
    column->addWidget(placeholder_, 1);
    column->addWidget(rowsView_, 1);

    setTheme(theme);
    bridge_.watch({EditorSessionField::document, EditorSessionField::selectedCommentId}, this,
                  &CommentListSection::refresh);
    // The section is not visible during construction, so this only sets isStale_; the first
    // showEvent does the reading.
    refresh();
}

void CommentListSection::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    header_->setTheme(theme);
    setWidgetTextColor(*placeholder_, semanticColor(SemanticColor::secondary, theme));
    // Only rows already made need the new theme here. Rows made later take it from theme_, which
    // is why it is stored first.
    for (CommentRow* row : rowsView_->rows()) {
        row->setTheme(theme);
    }
}

std::vector<CommentRow*> CommentListSection::rows() const {
    return rowsView_->rows();
}

CommentRow* CommentListSection::row(const CanonicalText& commentId) const {
    return rowsView_->row(commentId);
}

QString CommentListSection::placeholderText() const {
    // isHidden asks about the label's own state, so the answer holds even while a parent of the
    // section is out of sight.
    return placeholder_->isHidden() ? QString() : placeholder_->text();
}

void CommentListSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

void CommentListSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // However many changes came while the list was hidden, they are caught up with one read of the
    // session's current state.
    if (isStale_) {
        showComments();
    }
}

// Making and fitting rows is most of what a change costs, and rows out of sight would be measured for
// nothing.
void CommentListSection::refresh() {
    if (!isVisible()) {
        isStale_ = true;
        return;
    }
    showComments();
}

void CommentListSection::showComments() {
    isStale_ = false;
    const EditorSession& session = bridge_.session();
    const CommentStore& comments = session.document().comments;
    std::vector<DesignComment> open = comments.open();
    // Taken before the vector is moved from on the next line, after which its contents can no
    // longer be relied on.
    const bool isEmpty = open.empty();
    rowsView_->setComments(std::move(open), session.selectedCommentId());
    if (isEmpty) {
        // An entirely empty store and a store whose comments are all left out of the open list get
        // different words.
        placeholder_->setText(comments.empty() ? QStringLiteral("No comments")
                                               : QStringLiteral("No active comments"));
        rowsView_->hide();
        placeholder_->show();
        return;
    }
    placeholder_->hide();
    rowsView_->show();
}

// The row is returned without a parent, for the caller to place. Its callbacks copy the id,
// because the comment is only borrowed for this call, but hold the session by reference, so the
// session must outlive the row.
CommentRow* CommentListSection::makeRow(const DesignComment& comment) {
    auto* row = new CommentRow(comment, theme_);
    ++rowsMade_;
    EditorSession& session = bridge_.session();
    const CommentID id = comment.id;
    CommentRowActions actions;
    actions.onSelect = [&session, id] {
        runDroppingError("Selecting the comment", [&] { session.selectComment(id); });
    };
    actions.onCopyContext = [&session, id] { copyCommentContext(session, id); };
    actions.onUpdateBody = [&session, id](const std::string& body) {
        runDroppingError("Saving the comment", [&] { session.updateCommentBody(id, body); });
    };
    // The result goes back to the row, which clears the typed reply only on true.
    actions.onAddReply = [&session, id](const std::string& body) {
        return runDroppingError("Replying to the comment",
                                [&] { session.addCommentReply(id, body, std::string(replyAuthor)); });
    };
    // The status shown on screen decides, even if the stored one changed since.
    actions.onToggleAddressed = [&session, id, row] {
        // An addressed comment goes back to open; open and resolved ones both become addressed.
        // Capturing the row is sound because the row itself holds this callback.
        const CommentStatus next = row->comment().status != CommentStatus::addressed
                                       ? CommentStatus::addressed
                                       : CommentStatus::open;
        runDroppingError("Changing the comment's status", [&] { session.setCommentStatus(id, next); });
    };
    actions.onResolve = [&session, id] {
        runDroppingError("Resolving the comment",
                         [&] { session.setCommentStatus(id, CommentStatus::resolved); });
    };
    actions.onDelete = [&session, id] {
        runDroppingError("Deleting the comment", [&] { session.deleteComment(id); });
    };
    row->setActions(std::move(actions));
    return row;
}

} // namespace zentik
