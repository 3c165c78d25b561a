/*
 * Creates the text editor widget on first use and keeps it over the edited node. The controller
 * owns the edit: typed text goes to it as a draft, and a commit or cancel goes to it before the
 * canvas is refreshed. Each refresh, also run on scrolling, reads the shown edit back and either
 * presents the editor with fresh values or dismisses it.
 */
#include "DesignUI/Canvas/CanvasView.hpp"

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Canvas/InlineTextEditOverlay.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QScrollBar>

namespace zentik {

InlineTextEditOverlay& CanvasView::inlineTextEditor() {
    if (inlineTextEditor_ != nullptr) {
        return *inlineTextEditor_;
    }
    // The controller must take the finish first, because showGestureStep() then refreshes the
    // editor from the controller's state.
    const auto finish = [this](InlineTextEditFinishAction action) {
        return [this, action](const std::string& sessionId) {
            controller_.finishInlineTextEdit(action, sessionId);
            showGestureStep();
        };
    };
    inlineTextEditor_ = new InlineTextEditOverlay(
        {.onChange = [this](const std::string& sessionId,
                            const std::string& text) { controller_.updateInlineTextDraft(sessionId, text); },
         .onCommit = finish(InlineTextEditFinishAction::commit),
         .onCancel = finish(InlineTextEditFinishAction::cancel)},
        &scrollView_->hostingView());
    // It follows the node as the view scrolls.
    connect(scrollView_->horizontalScrollBar(), &QScrollBar::valueChanged, inlineTextEditor_,
            [this] { refreshInlineTextEditor(); });
    connect(scrollView_->verticalScrollBar(), &QScrollBar::valueChanged, inlineTextEditor_,
            [this] { refreshInlineTextEditor(); });
    return *inlineTextEditor_;
}

void CanvasView::refreshInlineTextEditor() {
    const InlineTextEdit* edit = controller_.shownInlineTextEdit();
    // Without a shown edit the widget is not created just to be hidden; only an existing one is
    // dismissed.
    if (edit == nullptr) {
        if (inlineTextEditor_ != nullptr) {
            inlineTextEditor_->dismiss();
        }
        return;
    }
    const double scale = controller_.scale();
    const Rect frame =
        scaledFrame(controller_.displayLayout()[edit->nodeId]->globalFrame, appliedScale(scale));
    const Point origin = scrollView_->hostingView().pageOrigin();
    const Point scrolled = scrollView_->visibleOrigin();
    // Adding the page origin and subtracting the scroll turns view points into hosting view
    // coordinates: a scaled x of 300 with origin 40 and scroll 100 lands at 240.
    inlineTextEditor().present({
        .sessionId = edit->sessionId,
        .node = *controller_.inputs().document.find(edit->nodeId),
        .frame = QRectF(frame.x + origin.x - scrolled.x, frame.y + origin.y - scrolled.y, frame.width,
                        frame.height),
        .scale = scale,
        .text = edit->draftText,
        .accent = toQColor(theme_.accent()),
        .labelColor = toQColor(theme_.strongForeground()),
    });
}

} // namespace zentik
