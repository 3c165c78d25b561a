#include "DesignUI/Panels/CommentListSection.hpp"

#include "DesignUI/Panels/CommentRow.hpp"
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
#include <QScrollArea>
#include <QVBoxLayout>

#include <unordered_set>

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

CommentListSection::CommentListSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), header_(new SectionHeader(QStringLiteral("Comments"), theme)),
      placeholder_(new QLabel), scroll_(new QScrollArea), rowsLayout_(new QVBoxLayout), theme_(theme) {
    setObjectName(QStringLiteral("commentList"));
    placeholder_->setObjectName(QStringLiteral("commentListPlaceholder"));
    placeholder_->setFont(EditorDesignSystem::Typography::interfaceFont(listPlaceholderPixelSize));
    placeholder_->setAlignment(Qt::AlignCenter);

    auto* rowsHost = new QWidget;
    rowsHost->setObjectName(QStringLiteral("commentRows"));
    rowsHost->setAutoFillBackground(false);
    rowsLayout_->setParent(nullptr);
    rowsHost->setLayout(rowsLayout_);
    rowsLayout_->setContentsMargins(0, listVerticalPadding, 0, listVerticalPadding);
    rowsLayout_->setSpacing(rowSpacing);
    rowsLayout_->addStretch(1);
    scroll_->setWidget(rowsHost);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, headerExtraTopPadding, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(placeholder_, 1);
    column->addWidget(scroll_, 1);

    setTheme(theme);
    bridge_.watch({EditorSessionField::document, EditorSessionField::selectedCommentId}, this,
                  &CommentListSection::refresh);
    refresh();
}

void CommentListSection::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    header_->setTheme(theme);
    setWidgetTextColor(*placeholder_, semanticColor(SemanticColor::secondary, theme));
    for (const auto& [id, row] : rowsById_) {
        row->setTheme(theme);
    }
}

std::vector<CommentRow*> CommentListSection::rows() const {
    std::vector<CommentRow*> shown;
    shown.reserve(order_.size());
    for (const CanonicalText& id : order_) {
        shown.push_back(rowsById_.at(id));
    }
    return shown;
}

CommentRow* CommentListSection::row(const CanonicalText& commentId) const {
    const auto found = rowsById_.find(commentId);
    return found == rowsById_.end() ? nullptr : found->second;
}

QString CommentListSection::placeholderText() const {
    return placeholder_->isHidden() ? QString() : placeholder_->text();
}

void CommentListSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

void CommentListSection::refresh() {
    const EditorSession& session = bridge_.session();
    const CommentStore& comments = session.document().comments;
    const std::vector<DesignComment> open = comments.open();
    if (open.empty()) {
        dropAllRows();
        placeholder_->setText(comments.empty() ? QStringLiteral("No comments")
                                               : QStringLiteral("No active comments"));
        scroll_->hide();
        placeholder_->show();
        return;
    }
    placeholder_->hide();
    scroll_->show();
    removeRowsNotIn(open);
    const std::optional<CommentID>& selected = session.selectedCommentId();
    std::vector<CanonicalText> order;
    order.reserve(open.size());
    for (const DesignComment& comment : open) {
        const CanonicalText& id = comment.id.text();
        const auto found = rowsById_.find(id);
        CommentRow* row = found != rowsById_.end() ? found->second : makeRow(comment);
        row->setComment(comment, selected.has_value() && *selected == comment.id);
        order.push_back(id);
    }
    placeRowsInOrder(order);
}

CommentRow* CommentListSection::makeRow(const DesignComment& comment) {
    auto* row = new CommentRow(comment, theme_);
    ++rowsMade_;
    rowsById_.emplace(comment.id.text(), row);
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
    actions.onAddReply = [&session, id](const std::string& body) {
        return runDroppingError("Replying to the comment",
                                [&] { session.addCommentReply(id, body, std::string(replyAuthor)); });
    };
    // The status shown on screen decides, even if the stored one changed since.
    actions.onToggleAddressed = [&session, id, row] {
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

void CommentListSection::removeRowsNotIn(const std::vector<DesignComment>& open) {
    std::unordered_set<CanonicalText> kept;
    kept.reserve(open.size());
    for (const DesignComment& comment : open) {
        kept.insert(comment.id.text());
    }
    for (auto entry = rowsById_.begin(); entry != rowsById_.end();) {
        if (kept.contains(entry->first)) {
            ++entry;
            continue;
        }
        delete entry->second;
        entry = rowsById_.erase(entry);
    }
}

void CommentListSection::placeRowsInOrder(const std::vector<CanonicalText>& order) {
    if (order == order_) {
        return;
    }
    // Every row is taken out and put back in the new order; the stretch stays last.
    for (const auto& [id, row] : rowsById_) {
        rowsLayout_->removeWidget(row);
    }
    for (std::size_t index = 0; index < order.size(); ++index) {
        rowsLayout_->insertWidget(static_cast<int>(index), rowsById_.at(order[index]));
    }
    order_ = order;
}

void CommentListSection::dropAllRows() {
    for (const auto& [id, row] : rowsById_) {
        delete row;
    }
    rowsById_.clear();
    order_.clear();
}

} // namespace zentik
