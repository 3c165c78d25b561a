#pragma once

#include "DesignUI/Canvas/CanvasLayers.hpp"
#include "DesignUI/Canvas/CommentDraft.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QObject>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace zentik {

class AnchoredCanvasScrollView;
class CanvasController;
class CommentBubble;
class CommentDraftPopover;
class CommentPinPopover;

// The canvas's comment pins and their bubbles. It paints the pins of each pin layer, takes the presses that
// land on a pin before anything else on the canvas (a comment's pin selects the comment and opens its
// thread, the draft's reopens the draft), shows the pins' tooltips, and keeps the draft bubble with the
// canvas's draft and the thread bubble with its comment, both beside their pins as the view scrolls and
// zooms. A press elsewhere on the canvas closes an open bubble and then goes on as usual.
class CommentPinsOverlay final : public QObject {
    Q_OBJECT

  public:
    CommentPinsOverlay(CanvasController& controller, AnchoredCanvasScrollView& scrollView,
                       const DesignEditorTheme& theme, QObject* parent);

    void setTheme(const DesignEditorTheme& theme);
    // Paints the pins of `layer` that reach into `exposed`; the painter is in view points with the page's
    // origin at (0, 0).
    void paint(QPainter& painter, CanvasLayer layer, const QRectF& exposed) const;
    // After new inputs, a gesture step or a new zoom: the bubbles follow the draft and the comment they show,
    // close when these have no pin any more, and stand beside their pins.
    void refresh();
    // The tooltip of the topmost pin at a page point: the comment's body as it is, or "Draft comment".
    std::optional<QString> toolTipAt(Point point) const;
    // The canvas's controls over the viewport, in its coordinates, that the bubbles keep clear of.
    void keepBubblesClearOf(const std::vector<QRectF>& frames);

    // The bubbles and their panels, made on first use.
    CommentBubble& draftBubble();
    CommentDraftPopover& draftPopover();
    CommentBubble& threadBubble();
    CommentPinPopover& threadPopover();
    // The comment the thread bubble shows while it is open.
    const std::optional<CommentID>& openThreadId() const noexcept { return threadId_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool takePress(Point point);
    void openDraftBubble();
    void openThread(const CommentID& id);
    void closeBubbles();
    void placeBubbles();
    // The square of the pin centred at `center` (page-origin view points), in the viewport's coordinates.
    QRectF pinRectInViewport(Point center) const;
    std::optional<Point> draftPinCenter() const;
    std::optional<Point> threadPinCenter() const;
    void repaintCanvas() const;

    CanvasController& controller_;
    AnchoredCanvasScrollView& scrollView_;
    QWidget* viewport_;
    DesignEditorTheme theme_;
    CommentDraftPopover* draftPopover_ = nullptr;
    CommentBubble* draftBubble_ = nullptr;
    CommentPinPopover* threadPopover_ = nullptr;
    CommentBubble* threadBubble_ = nullptr;
    // The draft the draft bubble last took in: a different one refills the editor and reopens the bubble.
    std::optional<CommentDraft> shownDraft_;
    std::optional<CommentID> threadId_;
    std::vector<QRectF> keptClear_;
};

} // namespace zentik
