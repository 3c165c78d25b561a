/*
 * Builds a comment's thread panel and keeps it in step with a copy of the comment held in
 * `comment_`. Input goes out through the callbacks; the copy is replaced only when `openComment`
 * or `updateComment` brings a new one, so a saved body or a new reply counts as stored once the
 * owner hands the comment back. Both refill the widgets through the `show...` methods, which read
 * `comment_`, `theme_` and `isConfirmingDelete_`, so those fields must be set before the calls.
 * Saving, replying and changing the status each end a pending delete confirmation.
 */
#include "DesignUI/Canvas/CommentPinPopover.hpp"

#include "DesignUI/Canvas/CommentAnchorLabel.hpp"
#include "DesignUI/Canvas/CommentPinLook.hpp"
#include "DesignUI/Canvas/CommentPopoverParts.hpp"
#include "DesignUI/Canvas/CommentThreadRules.hpp"
#include "DesignUI/Controls/CommandReturnKeyModifier.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "Platform/Text.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

constexpr int threadPanelWidth = 240;
// Leaves 240 - 2 * 12 = 216 for the panel's content.
constexpr int threadPanelInset = 12;
constexpr int threadPanelSpacing = 10;
constexpr int threadRowSpacing = 8;
constexpr int threadBodyMinimumHeight = 72;
constexpr int threadBodyInset = 8;
constexpr int threadFieldRadius = 8;
constexpr double threadBodyFillOpacity = 0.55;
constexpr int replyListSpacing = 6;
constexpr int replyEntrySpacing = 3;
constexpr int replyEntryInset = 8;
constexpr int replyEntryRadius = 7;
constexpr double replyEntryFillOpacity = 0.35;
constexpr int replyRowSpacing = 6;
constexpr int replyFieldHorizontalInset = 8;
constexpr int replyFieldVerticalInset = 6;
constexpr double replyFieldFillOpacity = 0.45;
constexpr int replyFieldMaximumLines = 3;
constexpr int deleteSymbolSize = 12;

// One reply: its header over its body, which wraps onto as many lines as it needs.
class ReplyEntry final : public QWidget {
  public:
    // The fill is fixed here from the theme, so a theme change needs new entries, which `setTheme`
    // gets by calling `showReplies`.
    ReplyEntry(const CommentReply& reply, const DesignEditorTheme& theme, QWidget* parent)
        : QWidget(parent), fill_(toQColor(commentFieldFill(theme, replyEntryFillOpacity))) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(replyEntryInset, replyEntryInset, replyEntryInset, replyEntryInset);
        column->setSpacing(replyEntrySpacing);
        column->addWidget(commentLabel(QString::fromStdString(replyHeader(reply)), 10, QFont::DemiBold,
                                       theme.secondaryText(), this));
        QLabel* body = commentLabel(QString::fromStdString(reply.body), 12, QFont::Normal,
                                    theme.strongForeground(), this);
        body->setWordWrap(true);
        column->addWidget(body);
    }

  protected:
    // A plain QWidget subclass draws no such background of its own, so the rounded plate is
    // painted here, beneath the child labels.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()), replyEntryRadius, replyEntryRadius);
    }

  private:
    QColor fill_;
};

} // namespace

// Creates the child widgets with this panel as parent, which makes Qt delete them with it. Layout
// comes first, then the signals, and the theme last, since `setTheme` styles widgets that must
// exist by then. The status texts stay blank until the first `openComment`.
CommentPinPopover::CommentPinPopover(const DesignEditorTheme& theme, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), theme_(theme), callbacks_(std::move(callbacks)), column_(new QVBoxLayout(this)),
      statusDot_(new CommentStatusDot(named_colors::orange, this)),
      statusTitle_(commentLabel({}, 11, QFont::DemiBold, theme.secondaryText(), this)),
      bodyEditor_(new QPlainTextEdit(this)),
      anchorLabel_(commentLabel({}, 11, QFont::Normal, theme.secondaryText(), this)),
      replyField_(new QPlainTextEdit(this)),
      replyButton_(commentPanelButton(QStringLiteral("Reply"),
                                      QStringLiteral("Reply to comment (Ctrl-Return)"), this)),
      deleteButton_(commentPanelButton({}, {}, this)), statusButton_(commentPanelButton({}, {}, this)),
      resolveButton_(commentPanelButton(QStringLiteral("Resolve"), QStringLiteral("Resolve comment"), this)),
      saveButton_(
          commentPanelButton(QStringLiteral("Save"), QStringLiteral("Save comment (Ctrl-Return)"), this)) {
    setFixedWidth(threadPanelWidth);
    column_->setContentsMargins(threadPanelInset, threadPanelInset, threadPanelInset, threadPanelInset);
    column_->setSpacing(threadPanelSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(threadRowSpacing);
    header->addWidget(statusDot_);
    header->addWidget(statusTitle_);
    header->addStretch();
    column_->addLayout(header);

    bodyEditor_->setFont(EditorDesignSystem::Typography::interfaceFont(13, QFont::Medium));
    bodyEditor_->setFixedHeight(threadBodyMinimumHeight);
    column_->addWidget(bodyEditor_);
    anchorLabel_->setWordWrap(true);
    column_->addWidget(anchorLabel_);

    auto* replyRow = new QHBoxLayout;
    replyRow->setSpacing(replyRowSpacing);
    replyField_->setFont(EditorDesignSystem::Typography::interfaceFont(12));
    replyField_->setPlaceholderText(QStringLiteral("Reply..."));
    replyRow->addWidget(replyField_, 1);
    replyRow->addWidget(replyButton_);
    column_->addLayout(replyRow);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(threadRowSpacing);
    actions->addWidget(deleteButton_);
    actions->addStretch();
    actions->addWidget(statusButton_);
    actions->addWidget(resolveButton_);
    actions->addWidget(saveButton_);
    column_->addLayout(actions);

    // Also fires when the text is set from code, not just on typing, so the buttons follow
    // `openComment` too.
    connect(bodyEditor_, &QPlainTextEdit::textChanged, this, [this] { refreshButtons(); });
    connect(replyField_, &QPlainTextEdit::textChanged, this, [this] {
        fitReplyField();
        refreshButtons();
    });
    connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
    connect(replyButton_, &QPushButton::clicked, this, [this] { postReply(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { pressDelete(); });
    // The target is worked out at the click from the current status, so one connection serves both
    // Done and Reopen.
    connect(statusButton_, &QPushButton::clicked, this,
            [this] { setStatus(statusButtonTarget(comment_ ? comment_->status : CommentStatus::open)); });
    connect(resolveButton_, &QPushButton::clicked, this, [this] { setStatus(CommentStatus::resolved); });
    // Each belongs to its field; each acts only while its own field has the focus.
    new CommandReturnKeyModifier(
        *bodyEditor_, [this] { return bodyEditor_->hasFocus() && canSaveNow(); }, [this] { save(); });
    new CommandReturnKeyModifier(
        *replyField_, [this] { return replyField_->hasFocus() && canReplyNow(); }, [this] { postReply(); });
    // Besides styling the fields, this gives the delete button its first text and icon; no reply
    // list is made, as no comment is open yet.
    setTheme(theme);
    fitReplyField();
}

void CommentPinPopover::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    setWidgetTextColor(*statusTitle_, theme.secondaryText());
    setWidgetTextColor(*anchorLabel_, theme.secondaryText());
    styleDefaultCommentButton(*saveButton_, theme);
    // The delete button is left out: its colour depends on the confirmation, so `showDeleteButton`
    // sets it.
    for (QPushButton* button : {replyButton_, statusButton_, resolveButton_}) {
        setCommentButtonColor(*button, theme.strongForeground());
    }
    styleCommentField(*bodyEditor_, theme, threadBodyFillOpacity, threadFieldRadius, threadBodyInset,
                      threadBodyInset);
    styleCommentField(*replyField_, theme, replyFieldFillOpacity, replyEntryRadius, replyFieldHorizontalInset,
                      replyFieldVerticalInset);
    showDeleteButton();
    showReplies();
}

void CommentPinPopover::openComment(const DesignComment& comment) {
    // Stored before the editor is filled: `setPlainText` emits `textChanged`, and the handler
    // compares the editor with `comment_`.
    comment_ = comment;
    isConfirmingDelete_ = false;
    bodyEditor_->setPlainText(QString::fromStdString(comment.body));
    bodyEditor_->moveCursor(QTextCursor::End);
    replyField_->clear();
    showStatus();
    showReplies();
    showDeleteButton();
    refreshButtons();
}

// Text typed but not saved survives an update whose stored body is unchanged, for example one with
// a new status or reply. Without an open comment this is the same as `openComment`. The argument
// must not be the panel's own `comment()`, because that copy is moved from before the argument is
// read.
void CommentPinPopover::updateComment(const DesignComment& comment) {
    if (!comment_) {
        openComment(comment);
        return;
    }
    // The old comment is kept aside so that the comparisons below still work once `comment_` holds
    // the new one.
    const DesignComment previous = std::move(*comment_);
    comment_ = comment;
    if (comment.body != previous.body) {
        bodyEditor_->setPlainText(QString::fromStdString(comment.body));
        bodyEditor_->moveCursor(QTextCursor::End);
        isConfirmingDelete_ = false;
        showDeleteButton();
    }
    if (comment.id != previous.id) {
        replyField_->clear();
    }
    showStatus();
    // Rebuilding the list deletes and creates widgets, so it is skipped while the replies are
    // equal.
    if (comment.replies != previous.replies) {
        showReplies();
    }
    refreshButtons();
}

void CommentPinPopover::focusBody() {
    bodyEditor_->setFocus(Qt::PopupFocusReason);
}

// Without a comment the panel reads as open, with an empty anchor label.
void CommentPinPopover::showStatus() {
    const CommentStatus status = comment_ ? comment_->status : CommentStatus::open;
    statusDot_->setColor(commentStatusColor(status));
    statusTitle_->setText(
        QString::fromUtf8(commentStatusTitle(status).data(), qsizetype(commentStatusTitle(status).size())));
    anchorLabel_->setText(comment_ ? QString::fromStdString(anchorLabel(comment_->anchor)) : QString());
    // Only an addressed comment offers Reopen; an open and a resolved one both offer Done. The
    // label has to match what `statusButtonTarget` returns for the click.
    const bool reopens = status == CommentStatus::addressed;
    statusButton_->setText(reopens ? QStringLiteral("Reopen") : QStringLiteral("Done"));
    statusButton_->setToolTip(reopens ? QStringLiteral("Reopen comment") : QStringLiteral("Mark addressed"));
    resolveButton_->setEnabled(status != CommentStatus::resolved);
}

void CommentPinPopover::showReplies() {
    // Deleting the container takes its entries along and removes it from `column_`; deleting null
    // does nothing. Clearing the pointer keeps `replyList()` from returning a dead widget when the
    // method leaves early.
    delete replyList_;
    replyList_ = nullptr;
    if (!comment_ || comment_->replies.empty()) {
        return;
    }
    replyList_ = new QWidget(this);
    auto* list = new QVBoxLayout(replyList_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(replyListSpacing);
    for (const CommentReply& reply : comment_->replies) {
        list->addWidget(new ReplyEntry(reply, theme_, replyList_));
    }
    // Below the anchor label: the header row, the body editor and the label come first.
    column_->insertWidget(3, replyList_);
}

// Runs again on each confirmation or theme change, as the icon's pixmap has its colour baked in
// and does not follow the button's text colour.
void CommentPinPopover::showDeleteButton() {
    const bool confirming = isConfirmingDelete_;
    deleteButton_->setText(confirming ? QStringLiteral("Confirm") : QStringLiteral("Delete"));
    deleteButton_->setToolTip(confirming ? QStringLiteral("Click again to delete")
                                         : QStringLiteral("Delete comment"));
    const SRGBColor color = confirming ? named_colors::red : theme_.secondaryText();
    deleteButton_->setIcon(
        QIcon(SymbolIcons::pixmap(confirming ? "trash.fill" : "trash", deleteSymbolSize, toQColor(color),
                                  SymbolVariant::plain, devicePixelRatioF())));
    deleteButton_->setIconSize(QSize(deleteSymbolSize, deleteSymbolSize));
    setCommentButtonColor(*deleteButton_, color);
}

void CommentPinPopover::refreshButtons() {
    saveButton_->setEnabled(canSaveNow());
    replyButton_->setEnabled(canReplyNow());
}

void CommentPinPopover::fitReplyField() {
    // One to three lines, as many as the reply needs at the field's width.
    const QFontMetricsF metrics(replyField_->font());
    // A plain text document measures its height in lines.
    const int lines = std::clamp(int(replyField_->document()->documentLayout()->documentSize().height()), 1,
                                 replyFieldMaximumLines);
    // With a line spacing of 15.2, two lines take ceil(30.4) = 31, plus 6 above and 6 below: 43.
    replyField_->setFixedHeight(int(std::ceil(lines * metrics.lineSpacing())) + 2 * replyFieldVerticalInset);
}

bool CommentPinPopover::canSaveNow() const {
    return comment_ && canSave(plainTextOf(*bodyEditor_), comment_->body);
}

bool CommentPinPopover::canReplyNow() const {
    return canReply(plainTextOf(*replyField_));
}

void CommentPinPopover::save() {
    if (!canSaveNow()) {
        return;
    }
    // Calling an empty `std::function` would throw, so an unset callback is skipped.
    if (callbacks_.onSave) {
        callbacks_.onSave(plainTextOf(*bodyEditor_));
    }
    // The next click on Delete has to ask again.
    isConfirmingDelete_ = false;
    showDeleteButton();
}

void CommentPinPopover::postReply() {
    const std::string reply = trimmed(plainTextOf(*replyField_));
    // A reply that trims to nothing is not sent, and the field is left as it is.
    if (reply.empty()) {
        return;
    }
    if (callbacks_.onAddReply) {
        callbacks_.onAddReply(reply);
    }
    // The signal this emits fits the field back to one line and refreshes the buttons.
    replyField_->clear();
    isConfirmingDelete_ = false;
    showDeleteButton();
}

// The first click arms, the second calls `onDelete`. The second leaves the flag set and touches no
// member after the callback; `openComment` starts the next thread unarmed.
void CommentPinPopover::pressDelete() {
    if (isConfirmingDelete_) {
        if (callbacks_.onDelete) {
            callbacks_.onDelete();
        }
        return;
    }
    isConfirmingDelete_ = true;
    showDeleteButton();
}

// Only reports the wanted status; dot, title and labels change when `updateComment` brings it
// back.
void CommentPinPopover::setStatus(CommentStatus status) {
    if (callbacks_.onSetStatus) {
        callbacks_.onSetStatus(status);
    }
    isConfirmingDelete_ = false;
    showDeleteButton();
}

} // namespace zentik
