/*
 * Lays out the draft's panel and turns typing, clicks and the keyboard shortcut into callbacks.
 * The panel keeps no draft of its own: showDraft fills it from outside, each text change goes out
 * through onBodyChanged, and onPost carries no text, so whoever handles it must have kept the last
 * body reported. The Post button and the shortcut both end in post, and canPostNow, which reads
 * the editor's current text, decides for both as well as for the button's enabled state.
 */
#include "DesignUI/Canvas/CommentDraftPopover.hpp"

#include "DesignUI/Canvas/CommentAnchorLabel.hpp"
#include "DesignUI/Canvas/CommentDraft.hpp"
#include "DesignUI/Canvas/CommentPinLook.hpp"
#include "DesignUI/Canvas/CommentPopoverParts.hpp"
#include "DesignUI/Controls/CommandReturnKeyModifier.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int draftPanelWidth = 260;
constexpr int draftPanelInset = 12;
constexpr int draftPanelSpacing = 10;
constexpr int draftRowSpacing = 8;
constexpr int draftEditorMinimumHeight = 72;
constexpr int draftEditorInset = 6;
constexpr int draftEditorRadius = 8;
constexpr double draftEditorFillOpacity = 0.55;

} // namespace

CommentDraftPopover::CommentDraftPopover(const DesignEditorTheme& theme, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)),
      title_(commentLabel(QStringLiteral("Draft"), 11, QFont::DemiBold, theme.secondaryText(), this)),
      editor_(new QPlainTextEdit(this)),
      anchorLabel_(commentLabel({}, 11, QFont::Normal, theme.secondaryText(), this)),
      cancelButton_(commentPanelButton(QStringLiteral("Cancel"), {}, this)),
      postButton_(
          commentPanelButton(QStringLiteral("Post"), QStringLiteral("Post comment (Ctrl-Return)"), this)) {
    // It belongs to the editor, which deletes it.
    new CommandReturnKeyModifier(
        *editor_, [this] { return editor_->hasFocus() && canPostNow(); }, [this] { post(); });
    setFixedWidth(draftPanelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(draftPanelInset, draftPanelInset, draftPanelInset, draftPanelInset);
    column->setSpacing(draftPanelSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(draftRowSpacing);
    header->addWidget(new CommentStatusDot(commentDraftColor, this));
    header->addWidget(title_);
    header->addStretch();
    column->addLayout(header);

    editor_->setFont(EditorDesignSystem::Typography::interfaceFont(13, QFont::Medium));
    editor_->setMinimumHeight(draftEditorMinimumHeight);
    // The height stays the same however long the text grows, so the editor scrolls inside itself
    // and the panel does not stretch.
    editor_->setFixedHeight(draftEditorMinimumHeight);
    column->addWidget(editor_);
    // The panel's width is fixed, so a long anchor label needs further lines instead.
    anchorLabel_->setWordWrap(true);
    column->addWidget(anchorLabel_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(draftRowSpacing);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    postButton_->setEnabled(false);
    buttons->addWidget(postButton_);
    column->addLayout(buttons);

    // Runs once the widgets exist, since it styles them directly. The status dot is not among
    // them: its colour does not come from the theme.
    setTheme(theme);
    // Connected after the setup above, so building the panel reports no change. Text set by
    // showDraft does raise this signal and is reported like typing.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        postButton_->setEnabled(canPostNow());
        if (callbacks_.onBodyChanged) {
            callbacks_.onBodyChanged(plainTextOf(*editor_));
        }
    });
    connect(postButton_, &QPushButton::clicked, this, [this] { post(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        if (callbacks_.onCancel) {
            callbacks_.onCancel();
        }
    });
}

CommentDraftPopover::~CommentDraftPopover() = default;

void CommentDraftPopover::setTheme(const DesignEditorTheme& theme) {
    setWidgetTextColor(*title_, theme.secondaryText());
    setWidgetTextColor(*anchorLabel_, theme.secondaryText());
    styleDefaultCommentButton(*postButton_, theme);
    setCommentButtonColor(*cancelButton_, theme.strongForeground());
    styleCommentField(*editor_, theme, draftEditorFillOpacity, draftEditorRadius, draftEditorInset,
                      draftEditorInset);
}

void CommentDraftPopover::showDraft(const CommentAnchor& anchor, const std::string& body) {
    // Qualified because the member anchorLabel() would otherwise hide the free function.
    anchorLabel_->setText(QString::fromStdString(zentik::anchorLabel(anchor)));
    const QString text = QString::fromStdString(body);
    // Setting the text resets the cursor and the undo history, so equal text is left alone. A
    // showDraft call that only echoes what was just typed therefore does not disturb the typing.
    if (editor_->toPlainText() != text) {
        editor_->setPlainText(text);
        // setPlainText leaves the cursor at the start; moving it lets typing go on after the
        // existing text.
        editor_->moveCursor(QTextCursor::End);
    }
    // Needed here too, since textChanged does not fire when the text was already the same.
    postButton_->setEnabled(canPostNow());
}

void CommentDraftPopover::focusEditor() {
    editor_->setFocus(Qt::PopupFocusReason);
}

bool CommentDraftPopover::canPostNow() const {
    return canPost(plainTextOf(*editor_));
}

// Checks the text again on each call and does nothing when it is blank or no callback is set. The
// editor keeps its text and the panel stays open; what follows a post is up to the callback.
void CommentDraftPopover::post() {
    if (canPostNow() && callbacks_.onPost) {
        callbacks_.onPost();
    }
}

} // namespace zentik
