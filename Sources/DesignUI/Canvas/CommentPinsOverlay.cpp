/*
 * Connects the painted pins with two popover bubbles, one for the draft and one for an open
 * thread. Presses caught on the viewport look up a pin and open its bubble, the panels' callbacks
 * go to the controller, and `refresh` brings both bubbles in line with the controller's current
 * state. `threadId_` names the open thread, and without it the thread's callbacks do nothing;
 * `shownDraft_` remembers the draft last seen, so an unchanged one is not reopened. `placeBubbles`
 * positions only visible bubbles, so it runs after they are shown.
 */
#include "DesignUI/Canvas/CommentPinsOverlay.hpp"

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/CommentBubble.hpp"
#include "DesignUI/Canvas/CommentDraftPopover.hpp"
#include "DesignUI/Canvas/CommentPinFace.hpp"
#include "DesignUI/Canvas/CommentPinGeometry.hpp"
#include "DesignUI/Canvas/CommentPinLook.hpp"
#include "DesignUI/Canvas/CommentPinPopover.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace zentik {

namespace {

// The canvas's comment callbacks for the comment with this id, as the thread panel calls them.
CommentPinPopover::Callbacks threadCallbacks(const CanvasController& controller,
                                             const std::optional<CommentID>& threadId) {
    // Wraps a call so that the open thread's id is put in front of the arguments. Controller and
    // id are held by reference: one panel serves whichever thread is open at the time of the call,
    // and both objects have to outlive the panel's use of its callbacks. With no open thread the
    // call is dropped.
    const auto withId = [&controller, &threadId](auto call) {
        return [&controller, &threadId, call](auto&&... arguments) {
            if (threadId) {
                call(controller.callbacks(), *threadId, arguments...);
            }
        };
    };
    return {
        .onSave = withId([](const CanvasCallbacks& callbacks, const CommentID& id, const std::string& body) {
            callIfSet(callbacks.onUpdateComment, id, body);
        }),
        .onAddReply =
            withId([](const CanvasCallbacks& callbacks, const CommentID& id, const std::string& body) {
                callIfSet(callbacks.onAddCommentReply, id, body);
            }),
        .onSetStatus =
            withId([](const CanvasCallbacks& callbacks, const CommentID& id, CommentStatus status) {
                callIfSet(callbacks.onSetCommentStatus, id, status);
            }),
        .onDelete = withId([](const CanvasCallbacks& callbacks, const CommentID& id) {
            callIfSet(callbacks.onDeleteComment, id);
        }),
    };
}

// Bubbles are made on first use, so a canvas without comments has no child widgets for them.
void hideIfMade(CommentBubble* bubble) {
    if (bubble != nullptr) {
        bubble->hide();
    }
}

} // namespace

CommentPinsOverlay::CommentPinsOverlay(CanvasController& controller, AnchoredCanvasScrollView& scrollView,
                                       const DesignEditorTheme& theme, QObject* parent)
    : QObject(parent), controller_(controller), scrollView_(scrollView), viewport_(&scrollView.hostingView()),
      theme_(theme) {
    viewport_->installEventFilter(this);
    // A pin moves in the viewport as the canvas scrolls, so an open bubble has to follow it.
    connect(scrollView_.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeBubbles(); });
    connect(scrollView_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeBubbles(); });
}

// Makes panel and bubble together on first use, so a non-null `draftBubble_` means `draftPopover_`
// is set too; `setTheme` relies on this. A theme or kept-clear frames set earlier are applied from
// their stored copies.
CommentBubble& CommentPinsOverlay::draftBubble() {
    if (draftBubble_ == nullptr) {
        draftPopover_ = new CommentDraftPopover(theme_, {.onBodyChanged =
                                                             [this](const std::string& body) {
                                                                 controller_.updateCommentDraftBody(body);
                                                                 // Typing changes the draft in the controller; taking
                                                                 // that state as already shown keeps the next
                                                                 // `refresh` from reopening the bubble and refilling
                                                                 // the editor under the cursor.
                                                                 shownDraft_ =
                                                                     controller_.state().commentDraft;
                                                             },
                                                         .onPost =
                                                             [this] {
                                                                 controller_.postCommentDraft();
                                                                 // Hides the bubble once the controller holds no
                                                                 // draft; the repaint then lets the canvas drop the
                                                                 // pin.
                                                                 refresh();
                                                                 repaintCanvas();
                                                             },
                                                         .onCancel =
                                                             [this] {
                                                                 controller_.cancelCommentDraft();
                                                                 refresh();
                                                                 repaintCanvas();
                                                             }});
        draftBubble_ = new CommentBubble(*draftPopover_, *viewport_);
        draftBubble_->setTheme(theme_);
        draftBubble_->keepClearOf(keptClear_);
    }
    return *draftBubble_;
}

CommentDraftPopover& CommentPinsOverlay::draftPopover() {
    draftBubble();
    return *draftPopover_;
}

CommentBubble& CommentPinsOverlay::threadBubble() {
    if (threadBubble_ == nullptr) {
        threadPopover_ = new CommentPinPopover(theme_, threadCallbacks(controller_, threadId_));
        threadBubble_ = new CommentBubble(*threadPopover_, *viewport_);
        threadBubble_->setTheme(theme_);
        threadBubble_->keepClearOf(keptClear_);
        // Escape closes the thread; the draft and its pin stay when the draft bubble closes.
        threadBubble_->onClosed = [this] { threadId_.reset(); };
    }
    return *threadBubble_;
}

CommentPinPopover& CommentPinsOverlay::threadPopover() {
    threadBubble();
    return *threadPopover_;
}

void CommentPinsOverlay::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    if (draftBubble_ != nullptr) {
        draftBubble_->setTheme(theme);
        draftPopover_->setTheme(theme);
    }
    if (threadBubble_ != nullptr) {
        threadBubble_->setTheme(theme);
        threadPopover_->setTheme(theme);
    }
}

// Runs for one layer at a time and paints only that layer's pins. Painter and `exposed` must use
// the pins' coordinates, view points from the page's origin.
void CommentPinsOverlay::paint(QPainter& painter, CanvasLayer layer, const QRectF& exposed) const {
    const double scale = controller_.scale();
    // At scale 1 this is 11 + 40 = 51, so a pin is skipped only when a square of 102 around its
    // centre misses the exposed area.
    const double reach = commentPinDiameter(scale) / 2 + commentPinFaceOutset;
    for (const CommentPinPlacement& pin : controller_.commentPinPlacements()) {
        const QRectF covered(pin.center.x - reach, pin.center.y - reach, 2 * reach, 2 * reach);
        if (pin.layer != layer || !covered.intersects(exposed)) {
            continue;
        }
        const bool isSelected = pin.layer == CanvasLayer::selectedCommentPin;
        const CommentPinFace face{
            .color = toQColor(pin.isDraft() ? commentDraftColor : commentStatusColor(pin.status)),
            .symbol = pin.isDraft() ? commentDraftSymbol : commentStatusSymbol(pin.status),
            .diameter = commentPinDiameter(scale),
            .selectionRingWidth = isSelected ? std::optional(commentPinRingWidth(scale)) : std::nullopt,
            .accent = toQColor(theme_.accent()),
        };
        face.paint(painter, QPointF(pin.center.x, pin.center.y));
    }
}

// A draft bubble the user closed stays closed here until the draft differs from `shownDraft_`.
void CommentPinsOverlay::refresh() {
    const std::optional<CommentDraft>& draft = controller_.state().commentDraft;
    if (!draft || !draftPinCenter()) {
        hideIfMade(draftBubble_);
    } else if (draft != shownDraft_) {
        openDraftBubble();
    }
    // Recorded in each case, so that losing the draft also clears the memory and a later draft
    // with equal content opens its bubble again.
    shownDraft_ = draft;

    const DesignComment* comment = threadId_ ? controller_.inputs().document.comments[*threadId_] : nullptr;
    if (threadId_ && (comment == nullptr || !threadPinCenter())) {
        // The comment went, or its pin did: an agent's reload, a deletion, the overlays turned off.
        hideIfMade(threadBubble_);
        threadId_.reset();
    } else if (comment != nullptr) {
        // An update, not a fresh opening, so that unsaved typing survives refreshes that leave the
        // stored body alone.
        threadPopover().updateComment(*comment);
    }
    placeBubbles();
}

std::optional<QString> CommentPinsOverlay::toolTipAt(Point point) const {
    const std::optional<CommentPinPlacement> pin = controller_.commentPinAt(point);
    if (!pin) {
        return std::nullopt;
    }
    // The draft's pin has no comment id, so it has to be answered before the id is read.
    if (pin->isDraft()) {
        return QStringLiteral("Draft comment");
    }
    const DesignComment* comment = controller_.inputs().document.comments[*pin->commentId];
    return comment != nullptr ? std::optional(QString::fromStdString(comment->body)) : std::nullopt;
}

bool CommentPinsOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Only the viewport's presses and tooltip requests; its other events come during teardown too, when the
    // scroll area is already going.
    if (watched != viewport_ ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::ToolTip)) {
        return false;
    }
    CanvasDocumentHostingView& viewport = scrollView_.hostingView();
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Other buttons pass on to the viewport without closing the bubbles.
        if (press->button() != Qt::LeftButton) {
            return false;
        }
        return takePress(viewport.pagePoint(press->position()));
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<QString> text = toolTipAt(viewport.pagePoint(help->pos()));
        if (!text) {
            return false;
        }
        QToolTip::showText(help->globalPos(), *text, &viewport);
        return true;
    }
    return false;
}

// Tells whether the press hit a pin. The open bubbles close first in either case, so pressing bare
// canvas dismisses them and the press then goes on to the viewport.
bool CommentPinsOverlay::takePress(Point point) {
    // A press that reaches the canvas landed outside both bubbles.
    closeBubbles();
    const std::optional<CommentPinPlacement> pin = controller_.commentPinAt(point);
    if (!pin) {
        return false;
    }
    if (pin->isDraft()) {
        openDraftBubble();
    } else {
        // The selection is reported first; `openThread` then looks the comment up afresh, so it
        // does not depend on a pointer from before the callback.
        callIfSet(controller_.callbacks().onSelectComment, *pin->commentId);
        openThread(*pin->commentId);
    }
    // Comes after the bubbles are shown, because hidden ones are not placed.
    placeBubbles();
    return true;
}

void CommentPinsOverlay::openDraftBubble() {
    const std::optional<CommentDraft>& draft = controller_.state().commentDraft;
    if (!draft) {
        return;
    }
    // The call makes the bubble too if needed, which is why `draftBubble_` can be used straight
    // after.
    draftPopover().showDraft(draft->anchor, draft->body);
    draftBubble_->show();
    draftBubble_->raise();
    draftPopover_->focusEditor();
}

void CommentPinsOverlay::openThread(const CommentID& id) {
    // An id the document does not hold opens nothing and leaves `threadId_` as it was.
    const DesignComment* comment = controller_.inputs().document.comments[id];
    if (comment == nullptr) {
        return;
    }
    // Set first, because the panel's callbacks and `threadPinCenter` read it.
    threadId_ = id;
    threadPopover().openComment(*comment);
    threadBubble_->show();
    threadBubble_->raise();
    threadPopover_->focusBody();
}

// Hiding the draft bubble does not cancel the draft: it stays in the controller, and pressing its
// pin opens the bubble again.
void CommentPinsOverlay::closeBubbles() {
    hideIfMade(draftBubble_);
    hideIfMade(threadBubble_);
    threadId_.reset();
}

void CommentPinsOverlay::keepBubblesClearOf(const std::vector<QRectF>& frames) {
    // Kept for bubbles that do not exist yet; those that do are told at once.
    keptClear_ = frames;
    for (CommentBubble* bubble : {draftBubble_, threadBubble_}) {
        if (bubble != nullptr) {
            bubble->keepClearOf(frames);
        }
    }
}

// A visible bubble whose pin has no centre keeps its last place; hiding it is left to `refresh`.
void CommentPinsOverlay::placeBubbles() {
    if (draftBubble_ != nullptr && draftBubble_->isVisible()) {
        if (const std::optional<Point> center = draftPinCenter()) {
            draftBubble_->pointAt(pinRectInViewport(*center));
        }
    }
    if (threadBubble_ != nullptr && threadBubble_->isVisible()) {
        if (const std::optional<Point> center = threadPinCenter()) {
            threadBubble_->pointAt(pinRectInViewport(*center));
        }
    }
}

// Converts a centre measured from the page's origin to viewport coordinates and returns the square
// around the pin. With center.x 100, a page origin of 40, a scroll of 60 and scale 1, the left
// edge is 100 + 40 - 60 - 11 = 69 and the width 22.
QRectF CommentPinsOverlay::pinRectInViewport(Point center) const {
    const CanvasDocumentHostingView& viewport = scrollView_.hostingView();
    const Point origin = viewport.pageOrigin();
    const Point scrolled = scrollView_.visibleOrigin();
    const double diameter = commentPinDiameter(controller_.scale());
    return {center.x + origin.x - scrolled.x - diameter / 2, center.y + origin.y - scrolled.y - diameter / 2,
            diameter, diameter};
}

// Searches the pins, not the draft itself, so a draft without a pin yields nothing.
std::optional<Point> CommentPinsOverlay::draftPinCenter() const {
    for (const CommentPinPlacement& pin : controller_.commentPinPlacements()) {
        if (pin.isDraft()) {
            return pin.center;
        }
    }
    return std::nullopt;
}

std::optional<Point> CommentPinsOverlay::threadPinCenter() const {
    for (const CommentPinPlacement& pin : controller_.commentPinPlacements()) {
        // Without the first test an empty `threadId_` would equal the draft pin's empty comment id
        // and return the draft's centre.
        if (threadId_ && pin.commentId == threadId_) {
            return pin.center;
        }
    }
    return std::nullopt;
}

void CommentPinsOverlay::repaintCanvas() const {
    scrollView_.hostingView().update();
}

} // namespace zentik
