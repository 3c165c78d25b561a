/*
 * Shows one comment with its thread and turns clicks and typing into calls of the callbacks in
 * actions_; it changes no stored comment itself. Both texts start as previews, and realizeField
 * swaps one for an editor when it is asked for, so code reading a draft must cope with either.
 * setComment compares the incoming comment with comment_ and redraws the parts that differ, using
 * the same show methods as the constructor. The delete confirmation, the Ctrl+Return helper and
 * the fitted anchor text each have state that events set and reset.
 */
#include "DesignUI/Panels/CommentRow.hpp"

#include "DesignUI/Controls/CommandReturnKeyModifier.hpp"
#include "DesignUI/Panels/CommentAnchorLabel.hpp"
#include "DesignUI/Panels/CommentReplyBubble.hpp"
#include "DesignUI/Panels/CommentRowRules.hpp"
#include "DesignUI/Panels/CommentTextField.hpp"
#include "DesignUI/Panels/CommentTextPreview.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "Platform/Text.hpp"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int rowLeadingPadding = 14;
constexpr int rowTrailingPadding = 8;
constexpr int rowVerticalPadding = 7;
constexpr int rowSpacing = 6;
constexpr int headerSpacing = 8;
constexpr int bodyColumnSpacing = 4;
constexpr int threadIndent = 16;
constexpr int repliesSpacing = 5;
constexpr int replyLineSpacing = 6;
constexpr int actionSpacing = 2;
constexpr int statusDotSize = 8;
constexpr int statusDotTopPadding = 7;
constexpr int bodyPixelSize = 12;
constexpr int anchorPixelSize = 10;
constexpr int actionPixelSize = 11;
constexpr int replyPixelSize = 11;
constexpr int actionHeight = 20;
constexpr int symbolButtonSize = 20;
constexpr int symbolPixelSize = 13;
constexpr double selectedFillOpacity = 0.12;
// Narrower than this, the comment's text would wrap every few words beside the actions, so the actions move
// to a line of their own under the anchor.
constexpr int narrowestTextBesideActions = 160;

// The dot's colour by status: open orange, addressed blue, resolved green.
SRGBColor statusColor(CommentStatus status) {
    switch (status) {
    case CommentStatus::open:
        return named_colors::orange;
    case CommentStatus::addressed:
        return named_colors::blue;
    case CommentStatus::resolved:
        return named_colors::green;
    }
    // Reached only by a value that is none of the enumerators; it gets the colour of an open
    // comment.
    return named_colors::orange;
}

// A filled circle that takes clicks; it has no frame or text of its own.
class StatusDotButton final : public QAbstractButton {
  public:
    StatusDotButton() {
        setFixedSize(statusDotSize, statusDotSize);
        setCursor(Qt::PointingHandCursor);
        // Taking no focus means a click on the dot does not pull the keyboard away from a text
        // being typed.
        setFocusPolicy(Qt::NoFocus);
    }

    void setColor(const SRGBColor& color) {
        color_ = color;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color_));
        painter.drawEllipse(QRectF(rect()));
    }

  private:
    SRGBColor color_ = named_colors::orange;
};

// The button has no parent until a layout of the row adopts it. It takes no focus, so clicking
// Save or Reply leaves the cursor in the field.
QToolButton* plainButton(const QString& text, const QString& toolTip, int minimumWidth) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setFont(EditorDesignSystem::Typography::interfaceFont(actionPixelSize, QFont::Medium));
    button->setMinimumWidth(minimumWidth);
    button->setFixedHeight(actionHeight);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* symbolButton(const QString& toolTip) {
    QToolButton* button = plainButton(QString(), toolTip, symbolButtonSize);
    button->setFixedSize(symbolButtonSize, symbolButtonSize);
    button->setIconSize(QSize(symbolPixelSize, symbolPixelSize));
    return button;
}

// A text button in the secondary colour that fades while it cannot act, as its symbols do. One palette
// change: each is resolved and sent to the button anew.
void setActionTextColor(QToolButton& button, const SRGBColor& color) {
    SRGBColor faded = color;
    faded.opacity *= SymbolIcons::disabledOpacity;
    QPalette palette = button.palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    palette.setColor(QPalette::ButtonText, toQColor(color));
    // Set after the calls above, because setColor without a group writes the colour to the
    // disabled group too and would undo the fade.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, toQColor(faded));
    button.setPalette(palette);
}

// A resolved comment also reads "Done", in line with a toggle that reopens only addressed
// comments.
QString statusButtonText(CommentStatus status) {
    return status == CommentStatus::addressed ? QStringLiteral("Reopen") : QStringLiteral("Done");
}

} // namespace

// No text editor is made here. The previews are given a way to ask for one, so a row that is only
// read never pays for its two editors.
CommentRow::CommentRow(const DesignComment& comment, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), comment_(comment), theme_(theme), statusDot_(new StatusDotButton),
      bodyPreview_(
          new CommentTextPreview(QStringLiteral("Comment"),
                                 EditorDesignSystem::Typography::interfaceFont(bodyPixelSize, QFont::Medium),
                                 [this]() -> CommentTextField& { return bodyField(); })),
      anchorLabel_(new QLabel), copyButton_(symbolButton(QStringLiteral("Copy LLM context"))),
      saveButton_(plainButton(QStringLiteral("Save"), QStringLiteral("Save comment (Ctrl-Return)"), 28)),
      statusButton_(plainButton(QString(), QString(), 30)),
      resolveButton_(plainButton(QStringLiteral("Resolve"), QStringLiteral("Resolve comment"), 44)),
      deleteButton_(symbolButton(QString())), repliesBox_(new QWidget),
      repliesLayout_(new QVBoxLayout(repliesBox_)),
      replyPreview_(new CommentTextPreview(QStringLiteral("Reply..."),
                                           EditorDesignSystem::Typography::interfaceFont(replyPixelSize),
                                           [this]() -> CommentTextField& { return replyField(); })),
      replyButton_(plainButton(QStringLiteral("Reply"), QStringLiteral("Add reply"), 0)) {
    setObjectName(QStringLiteral("commentRow"));
    statusDot_->setToolTip(QStringLiteral("Select anchor"));
    anchorLabel_->setObjectName(QStringLiteral("commentAnchor"));
    anchorLabel_->setFont(EditorDesignSystem::Typography::interfaceFont(anchorPixelSize));
    anchorLabel_->setTextFormat(Qt::PlainText);
    // Ignoring the text's own width keeps a long anchor from forcing the row wider; the label
    // takes what the column gives it and fitAnchor cuts the text to that.
    anchorLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    repliesLayout_->setContentsMargins(threadIndent, 0, 0, 0);
    repliesLayout_->setSpacing(repliesSpacing);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(rowLeadingPadding, rowVerticalPadding, rowTrailingPadding, rowVerticalPadding);
    column->setSpacing(rowSpacing);
    column->addLayout(makeHeader());
    column->addWidget(repliesBox_);
    column->addLayout(makeReplyLine());

    // The callbacks are looked up at the moment of the click, so setActions may run after
    // construction, and one that was left unset is passed over.
    connect(statusDot_, &QAbstractButton::clicked, this, [this] {
        if (actions_.onSelect) {
            actions_.onSelect();
        }
    });
    connect(copyButton_, &QToolButton::clicked, this, [this] {
        if (actions_.onCopyContext) {
            actions_.onCopyContext();
        }
    });
    connect(saveButton_, &QToolButton::clicked, this, &CommentRow::save);
    connect(statusButton_, &QToolButton::clicked, this, [this] {
        if (actions_.onToggleAddressed) {
            actions_.onToggleAddressed();
        }
    });
    connect(resolveButton_, &QToolButton::clicked, this, [this] {
        if (actions_.onResolve) {
            actions_.onResolve();
        }
    });
    connect(deleteButton_, &QToolButton::clicked, this, &CommentRow::clickDelete);
    connect(replyButton_, &QToolButton::clicked, this, &CommentRow::postReply);
    bodyPreview_->setText(QString::fromStdString(comment_.body));
    showStatus();
    showReplies();
    anchorLabel_->installEventFilter(this);
    showAnchor();
    // Besides the colours, this gives the delete button its first icon and tooltip:
    // setConfirmingDelete does nothing while its flag is unchanged, so it would not supply them.
    setTheme(theme);
    // Comes after the texts are set, since both buttons are enabled according to what the body and
    // reply drafts hold.
    showSaveAndReplyState();
}

CommentTextField& CommentRow::bodyField() {
    return realizeField(bodyPreview_, bodyField_, QStringLiteral("commentBody"));
}

CommentTextField& CommentRow::replyField() {
    return realizeField(replyPreview_, replyField_, QStringLiteral("commentReply"));
}

// Preview and field are references to the row's own pointers. Before the first call only the
// preview is set, and afterwards only the field is, so exactly one of the pair is non-null
// whenever other methods look. Later calls return the same field.
CommentTextField& CommentRow::realizeField(CommentTextPreview*& preview, CommentTextField*& field,
                                           const QString& objectName) {
    if (field != nullptr) {
        return *field;
    }
    field = new CommentTextField(preview->placeholder(), preview->font());
    field->setObjectName(objectName);
    // Copied before textChanged is connected, so carrying the text over does not count as typing.
    field->setText(preview->text());
    applyFieldColors(*field);
    // replaceWidget also searches nested layouts, where both previews sit. It returns the layout
    // item of the replaced widget, which then belongs to the caller and has to be deleted.
    delete layout()->replaceWidget(preview, field);
    // Puts the field right after the preview in the tab chain, so it inherits that place once the
    // preview is gone.
    QWidget::setTabOrder(preview, field);
    // The layout places the field only on its next pass; until then it takes the preview's
    // rectangle, so it does not appear somewhere else first.
    field->setGeometry(preview->geometry());
    field->setVisible(!preview->isHidden());
    // Compares addresses of the pointers, not their values, to learn which member the caller
    // passed in.
    const bool isBody = &field == &bodyField_;
    connect(field, &CommentTextField::submitted, this, isBody ? &CommentRow::save : &CommentRow::postReply);
    connect(field, &QPlainTextEdit::textChanged, this, &CommentRow::showSaveAndReplyState);
    field->installEventFilter(this);
    // The preview may be the one handling the event that asked for the field.
    preview->hide();
    preview->deleteLater();
    preview = nullptr;
    return *field;
}

void CommentRow::applyFieldColors(CommentTextField& field) const {
    field.setTextColors(toQColor(theme_.strongForeground()), toQColor(theme_.secondaryText()));
}

QLayout* CommentRow::makeHeader() {
    auto* dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, statusDotTopPadding, 0, 0);
    dotColumn->addWidget(statusDot_);
    // The stretch takes the spare height, so the dot stays beside the first line of a tall
    // comment.
    dotColumn->addStretch(1);

    bodyColumn_ = new QVBoxLayout;
    bodyColumn_->setSpacing(bodyColumnSpacing);
    bodyColumn_->addWidget(bodyPreview_);
    bodyColumn_->addWidget(anchorLabel_);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->addLayout(dotColumn);
    header->addLayout(bodyColumn_, 1);
    header->addLayout(makeActionGroup());
    header->setAlignment(Qt::AlignTop);
    return header;
}

QLayout* CommentRow::makeActionGroup() {
    actionGroup_ = new QHBoxLayout;
    actionGroup_->setSpacing(actionSpacing);
    for (QToolButton* button : {copyButton_, saveButton_, statusButton_, resolveButton_, deleteButton_}) {
        actionGroup_->addWidget(button, 0, Qt::AlignVCenter);
    }
    // The button group sits in a column of its own above a stretch. Both are kept as members
    // because placeActionsForWidth moves the group out of this column and back.
    actionsBeside_ = new QVBoxLayout;
    actionsBeside_->addLayout(actionGroup_);
    actionsBeside_->addStretch(1);
    return actionsBeside_;
}

QLayout* CommentRow::makeReplyLine() {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(threadIndent, 0, 0, 0);
    line->setSpacing(replyLineSpacing);
    line->addWidget(replyPreview_, 1, Qt::AlignVCenter);
    line->addWidget(replyButton_, 0, Qt::AlignVCenter);
    return line;
}

void CommentRow::setActions(CommentRowActions actions) {
    actions_ = std::move(actions);
}

void CommentRow::setComment(const DesignComment& comment, bool isSelected) {
    // Selection is handled before the equality test below, because a row can be selected or
    // deselected while its comment stays the same.
    if (isSelected != isSelected_) {
        isSelected_ = isSelected;
        update();
    }
    if (comment == comment_) {
        return;
    }
    // The differences are noted before comment_ is overwritten. A change of status, replies or
    // anchor alone therefore leaves a half-typed body untouched.
    const bool bodyChanged = comment.body != comment_.body;
    const bool statusChanged = comment.status != comment_.status;
    const bool repliesChanged = comment.replies != comment_.replies;
    const bool anchorChanged = comment.anchor != comment_.anchor;
    comment_ = comment;
    if (bodyChanged) {
        // A stored body that changed, by a save, an undo or an agent, replaces what was being typed.
        const QString body = QString::fromStdString(comment_.body);
        if (bodyField_ != nullptr) {
            bodyField_->setText(body);
        } else {
            bodyPreview_->setText(body);
        }
        // The text has changed under a pending delete, so the user has to confirm again for the
        // new one.
        setConfirmingDelete(false);
    }
    if (statusChanged) {
        showStatus();
    }
    if (repliesChanged) {
        showReplies();
    }
    if (anchorChanged) {
        showAnchor();
    }
    // Needed even when no draft changed: canSave compares the draft with comment_.body, which may
    // just have been replaced.
    showSaveAndReplyState();
}

void CommentRow::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    setWidgetTextColor(*anchorLabel_, secondary);
    for (QToolButton* button : {saveButton_, statusButton_, resolveButton_, replyButton_}) {
        setActionTextColor(*button, secondary);
    }
    for (CommentTextField* field : {bodyField_, replyField_}) {
        if (field != nullptr) {
            applyFieldColors(*field);
        }
    }
    // Of each preview and field pair one pointer is null, so this loop and the one above between
    // them colour whichever widget is in place.
    for (CommentTextPreview* preview : {bodyPreview_, replyPreview_}) {
        if (preview != nullptr) {
            preview->setTextColors(toQColor(theme.strongForeground()), toQColor(theme.secondaryText()));
        }
    }
    // An icon is made in a given colour and does not follow the palette, so it has to be made
    // again for each theme.
    copyButton_->setIcon(SymbolIcons::icon("doc.on.doc", toQColor(secondary)));
    for (CommentReplyBubble* bubble : bubbles_) {
        bubble->setTheme(theme);
    }
    showDeleteState();
    update();
}

// Reads the editor if there is one, else the preview, which holds the stored body until then.
std::string CommentRow::draftBody() const {
    return (bodyField_ != nullptr ? bodyField_->text() : bodyPreview_->text()).toStdString();
}

std::string CommentRow::replyBody() const {
    return (replyField_ != nullptr ? replyField_->text() : replyPreview_->text()).toStdString();
}

bool CommentRow::canSave() const {
    return comment_row::canSave(draftBody(), comment_.body);
}

bool CommentRow::canReply() const {
    return comment_row::canReply(replyBody());
}

void CommentRow::save() {
    // The field's submitted signal comes straight here without passing the Save button, so the
    // button being disabled is not enough to stop a save.
    if (!canSave()) {
        return;
    }
    if (actions_.onUpdateBody) {
        actions_.onUpdateBody(draftBody());
    }
    setConfirmingDelete(false);
}

void CommentRow::postReply() {
    // The trimmed text is both tested and sent, so spaces around a reply are not stored, and a
    // draft that trims to nothing is ignored.
    const std::string reply = trimmed(replyBody());
    if (reply.empty()) {
        return;
    }
    // The text stays when the reply was refused (its comment gone meanwhile), so nothing typed is lost.
    if (actions_.onAddReply && actions_.onAddReply(reply)) {
        // Goes through replyField() and not the pointer, which is null while the text still sits
        // in the preview.
        replyField().clear();
    }
}

void CommentRow::clickDelete() {
    // The first click only arms the button and the second one deletes. The armed state is not
    // cleared after onDelete, so a comment that was not deleted still shows it; a save, a new body
    // or hiding the row ends it.
    if (isConfirmingDelete_) {
        if (actions_.onDelete) {
            actions_.onDelete();
        }
        return;
    }
    setConfirmingDelete(true);
}

QString CommentRow::anchorText() const {
    return anchorText_;
}

std::string_view CommentRow::deleteSymbolName() const noexcept {
    return isConfirmingDelete_ ? "trash.fill" : "trash";
}

// Watches without consuming: whichever branch runs, the event goes on to the base class, so fields
// and label still handle it themselves.
bool CommentRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == anchorLabel_) {
        fitAnchorOn(*event);
    } else if (event->type() == QEvent::FocusIn && (watched == bodyField_ || watched == replyField_)) {
        // The cast holds because watched was just matched against the two field pointers. A field
        // not made yet is null and cannot match.
        watchCommandReturn(*static_cast<CommentTextField*>(watched));
    } else if (event->type() == QEvent::FocusOut && watched == commandReturnField_) {
        stopWatchingCommandReturn();
    }
    return QWidget::eventFilter(watched, event);
}

void CommentRow::watchCommandReturn(CommentTextField& field) {
    // Drops the helper of the field focused before, so the row has at most one at a time.
    stopWatchingCommandReturn();
    // Ctrl+Return acts only in the focused field, and only while that field's action can run. The key
    // helper watches the whole application, so only the focused field of the list carries one: a thousand
    // rows would otherwise put two thousand filters before every event.
    if (&field == bodyField_) {
        commandReturn_ = new CommandReturnKeyModifier(
            field, [this] { return canSave() && bodyField_->hasFocus(); }, [this] { save(); });
    } else {
        commandReturn_ = new CommandReturnKeyModifier(
            field, [this] { return canReply() && replyField_->hasFocus(); }, [this] { postReply(); });
    }
    commandReturnField_ = &field;
}

void CommentRow::stopWatchingCommandReturn() {
    // Deleting null does nothing, so this may be called when no field is being watched.
    delete commandReturn_;
    commandReturn_ = nullptr;
    commandReturnField_ = nullptr;
}

void CommentRow::paintEvent(QPaintEvent*) {
    if (!isSelected_) {
        return;
    }
    SRGBColor fill = theme_.accent();
    fill.opacity *= selectedFillOpacity;
    QPainter(this).fillRect(rect(), toQColor(fill));
}

void CommentRow::mousePressEvent(QMouseEvent* event) {
    isPressed_ = event->button() == Qt::LeftButton;
    // Accepting the press keeps it from passing to the parent and makes this row receive the
    // matching release.
    event->accept();
}

void CommentRow::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs the left button pressed on the row and released inside it; dragging out before
    // letting go selects nothing.
    const bool isClick =
        isPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the callback runs, so a press counts for one click at most.
    isPressed_ = false;
    event->accept();
    if (isClick && actions_.onSelect) {
        actions_.onSelect();
    }
}

void CommentRow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A window minimised keeps its rows; a panel hidden or a row taken away ends the pending delete.
    if (!event->spontaneous()) {
        setConfirmingDelete(false);
    }
}

void CommentRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeActionsForWidth(width());
}

void CommentRow::placeActionsForWidth(int width) {
    const QMargins margins = layout()->contentsMargins();
    // What is left for the text if the buttons stood beside it, whatever their place now, so the
    // choice does not flip back and forth at one width. With a button group 150 wide, a 360 row
    // leaves 360 - 14 - 8 - 8 - 16 - 150 = 164 and keeps them beside; a 350 row leaves 154, under
    // 160, and moves them below.
    const int textBesideActions = width - margins.left() - margins.right() - statusDotSize -
                                  2 * headerSpacing - actionGroup_->sizeHint().width();
    const bool below = textBesideActions < narrowestTextBesideActions;
    if (below == areActionsBelowText_) {
        return;
    }
    areActionsBelowText_ = below;
    // A layout taken out keeps its parent, which must be cleared before it is added elsewhere.
    QLayout& from = below ? static_cast<QLayout&>(*actionsBeside_) : *bodyColumn_;
    from.removeItem(actionGroup_);
    actionGroup_->setParent(nullptr);
    if (below) {
        bodyColumn_->addLayout(actionGroup_);
        bodyColumn_->setAlignment(actionGroup_, Qt::AlignRight);
    } else {
        // Index 0 puts the group above the column's stretch; appended after it, the buttons would
        // sink to the bottom.
        actionsBeside_->insertLayout(0, actionGroup_);
    }
}

void CommentRow::showAnchor() {
    anchorText_ = QString::fromStdString(commentAnchorLabel(comment_.anchor));
    // Both caches belong to the old text. Were the fitted width kept, fitAnchor would return early
    // at an unchanged width and leave the old anchor showing.
    anchorTextAdvance_.reset();
    anchorFittedWidth_.reset();
    fitAnchor();
}

// A row is laid out at several widths before it is first painted, and cutting a text shapes it once per
// letter, so the label is fitted only while it shows, each width once, and again on paint if it was not.
void CommentRow::fitAnchorOn(const QEvent& event) {
    switch (event.type()) {
    case QEvent::FontChange:
        // A new font changes the measured length as well as the cut, so both are dropped before
        // going on as for a resize.
        anchorTextAdvance_.reset();
        anchorFittedWidth_.reset();
        [[fallthrough]];
    case QEvent::Resize:
        if (anchorLabel_->isVisible()) {
            fitAnchor();
        }
        return;
    case QEvent::Paint:
        // Fitting changes the text, which asks for another paint; that one finds the width already
        // fitted and returns, so it does not go round in circles.
        fitAnchor();
        return;
    default:
        return;
    }
}

void CommentRow::fitAnchor() {
    const int width = anchorLabel_->width();
    if (!anchorLabel_->isVisible()) {
        // Unseen: the whole text stands in, which gives the label the same one-line height.
        anchorLabel_->setText(anchorText_);
        anchorFittedWidth_.reset();
        return;
    }
    // An empty optional never equals a width, so a reset always leads to a new fit.
    if (anchorFittedWidth_ == width) {
        return;
    }
    anchorFittedWidth_ = width;
    // The full length depends on text and font but not on width, so it is measured once and
    // reused. A text 120.5 long is cut at width 120 and shown whole at 121.
    if (!anchorTextAdvance_) {
        anchorTextAdvance_ = QFontMetricsF(anchorLabel_->fontMetrics()).horizontalAdvance(anchorText_);
    }
    // One line: what does not fit ends in an ellipsis rather than a cut letter.
    anchorLabel_->setText(*anchorTextAdvance_ <= width
                              ? anchorText_
                              : anchorLabel_->fontMetrics().elidedText(anchorText_, Qt::ElideRight, width));
}

void CommentRow::showStatus() {
    // The cast relies on the constructor, which makes statusDot_ as a StatusDotButton.
    static_cast<StatusDotButton*>(statusDot_)->setColor(statusColor(comment_.status));
    const bool isAddressed = comment_.status == CommentStatus::addressed;
    statusButton_->setText(statusButtonText(comment_.status));
    statusButton_->setToolTip(isAddressed ? QStringLiteral("Reopen comment")
                                          : QStringLiteral("Mark addressed"));
    // "Reopen" is given a wider minimum than "Done".
    statusButton_->setMinimumWidth(isAddressed ? 42 : 30);
    resolveButton_->setEnabled(comment_.status != CommentStatus::resolved);
}

// Bubbles are reused by position, not by reply. Going from replies A, B, C to A, C deletes the
// third bubble, leaves the first alone and gives the second the text of C.
void CommentRow::showReplies() {
    while (bubbles_.size() > comment_.replies.size()) {
        // Deleting a widget also takes it out of its layout; the pointer is then removed from
        // bubbles_ so that setTheme cannot reach it.
        delete bubbles_.back();
        bubbles_.pop_back();
    }
    for (std::size_t index = 0; index < comment_.replies.size(); ++index) {
        if (index < bubbles_.size()) {
            if (!(bubbles_[index]->reply() == comment_.replies[index])) {
                bubbles_[index]->setReply(comment_.replies[index]);
            }
        } else {
            auto* bubble = new CommentReplyBubble(comment_.replies[index], theme_);
            repliesLayout_->addWidget(bubble);
            bubbles_.push_back(bubble);
        }
    }
    // A hidden box takes no spacing in the column, so a comment without replies shows no gap above
    // its reply line.
    repliesBox_->setVisible(!bubbles_.empty());
}

void CommentRow::setConfirmingDelete(bool confirming) {
    // Repeated calls with the same value cost nothing, so callers such as save and hideEvent need
    // not check the state first.
    if (confirming != isConfirmingDelete_) {
        isConfirmingDelete_ = confirming;
        showDeleteState();
    }
}

void CommentRow::showDeleteState() {
    // Symbol, tint and tooltip are all derived from isConfirmingDelete_, so the three cannot
    // disagree. A theme change while the delete is pending keeps it red.
    const SRGBColor tint =
        isConfirmingDelete_ ? named_colors::red : semanticColor(SemanticColor::secondary, theme_);
    deleteButton_->setIcon(SymbolIcons::icon(deleteSymbolName(), toQColor(tint)));
    deleteButton_->setToolTip(isConfirmingDelete_ ? QStringLiteral("Click again to delete")
                                                  : QStringLiteral("Delete comment"));
}

// Runs on each edit of a field and whenever the stored comment changes, the two things that can
// alter either answer.
void CommentRow::showSaveAndReplyState() {
    saveButton_->setEnabled(canSave());
    replyButton_->setEnabled(canReply());
}

} // namespace zentik
