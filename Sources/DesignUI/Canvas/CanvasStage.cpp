/*
 * Lays out the canvas, tool dock, drop highlight, timeline panel and drop error message, and ties
 * them to the editor session. A change in a watched session field runs showSession, which hands
 * the canvas fresh inputs, updates the dock and adds or removes the timeline row. placeRows
 * computes the layout, so it has to run after whatever changes a row's height and before a
 * transition, which starts from the widget's place. Image drags reach the stage through an event
 * filter on the canvas row; a drop is read at once, applied to the session on a later turn, and
 * its outcome sets or clears the message.
 */
#include "DesignUI/Canvas/CanvasStage.hpp"

#include "DesignUI/Canvas/BottomToolDock.hpp"
#include "DesignUI/Canvas/CanvasMaterial.hpp"
#include "DesignUI/Canvas/CanvasView.hpp"
#include "DesignUI/Canvas/RemoteImages.hpp"
#include "DesignUI/Canvas/SessionCanvasCallbacks.hpp"
#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Platform/Error.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace zentik {

namespace {

using StageField = EditorSessionField;

// Every session value the stage reads; the animation preview values follow from the last five.
const SessionFieldSet stageWatchedFields{
    StageField::document,          StageField::resolvedLayout,
    StageField::renderCommands,    StageField::workspace,
    StageField::viewportSize,      StageField::selection,
    StageField::activeTool,        StageField::selectedCommentId,
    StageField::workspaceMode,     StageField::stickyCreationTools,
    StageField::animationTimeline, StageField::animations,
    StageField::activePageId,
};

constexpr int stageErrorRowBottomSpace = 8;
// In milliseconds; the fade and the slide share it, so they end together.
constexpr auto stageTransitionDuration = 200;

// The dashed frame inset from the canvas's edges while an image drag hovers over it.
class DropTargetHighlight final : public QWidget {
  public:
    explicit DropTargetHighlight(QWidget* parent) : QWidget(parent) {
        // The highlight is raised above the canvas, so pointer events have to pass through it to
        // the widgets below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        constexpr double inset = 18;
        constexpr double radius = 12;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor accent = palette().color(QPalette::Active, QPalette::Highlight);
        QColor fill = accent;
        fill.setAlphaF(0.08F);
        accent.setAlphaF(0.8F);
        // Flat caps add nothing to a dash; square ones would add 1 point at each end and leave 3
        // of the 5-point gap.
        QPen stroke(accent, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        // Qt counts dashes in pen widths.
        stroke.setDashPattern({8.0 / 2, 5.0 / 2});
        stroke.setDashOffset(0);
        stroke.setMiterLimit(10);
        painter.setPen(stroke);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
};

// The red message of a failed drop on its capsule; it takes no clicks and has no close control.
class DropErrorCapsule final : public QLabel {
  public:
    explicit DropErrorCapsule(QWidget* parent) : QLabel(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(EditorDesignSystem::Typography::interfaceFont(11));
        // The margins count towards the size hint, from which placeRows sizes the capsule.
        setContentsMargins(12, 6, 12, 6);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, toQColor(named_colors::red));
        setPalette(colours);
        hide();
    }
    void setTheme(const DesignEditorTheme& theme) {
        theme_ = theme;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // The inner block ends this painter before QLabel opens its own, as a widget can have
            // only one active painter at a time. The surface is painted first so that the text
            // lies on it.
            QPainter painter(this);
            const double radius = height() / 2.0;
            paintCanvasMaterial(painter, QRectF(rect()), radius, theme_);
        }
        QLabel::paintEvent(event);
    }

  private:
    DesignEditorTheme theme_;
};

// Fades the widget in or out through the editor's motion, sliding it by `slide` points down from (or to)
// where it stands; `finished` runs at the end. The animation belongs to `owner`, so `finished` may delete the
// widget.
void stageTransition(QObject& owner, QWidget& widget, bool appearing, int slide,
                     std::function<void()> finished) {
    // The widget owns the effect, and setting a new one deletes the one it had.
    auto* effect = new QGraphicsOpacityEffect(&widget);
    widget.setGraphicsEffect(effect);
    auto* group = new QParallelAnimationGroup(&owner);
    auto* fade = new QPropertyAnimation(effect, "opacity", group);
    fade->setDuration(stageTransitionDuration);
    fade->setStartValue(appearing ? 0.0 : 1.0);
    fade->setEndValue(appearing ? 1.0 : 0.0);
    group->addAnimation(fade);
    if (slide != 0) {
        // The resting place is read here, so the widget must already be laid out when the
        // transition starts.
        const QPoint placed = widget.pos();
        const QPoint away = placed + QPoint(0, slide);
        auto* move = new QPropertyAnimation(&widget, "pos", group);
        move->setDuration(stageTransitionDuration);
        // With a slide of 100 and a resting y of 500, appearing runs from 600 to 500 and leaving
        // from 500 to 600.
        move->setStartValue(appearing ? away : placed);
        move->setEndValue(appearing ? placed : away);
        group->addAnimation(move);
    }
    QObject::connect(group, &QAbstractAnimation::finished, &owner,
                     [target = QPointer<QWidget>(&widget), appearing, finished = std::move(finished)] {
                         // A widget that has appeared no longer needs the effect. One that has
                         // left keeps it at opacity 0, so it stays unseen until `finished` hides
                         // or deletes it. The pointer is empty if the widget was destroyed
                         // meanwhile.
                         if (target && appearing) {
                             target->setGraphicsEffect(nullptr);
                         }
                         if (finished) {
                             finished();
                         }
                     });
    Motion::start(*group, QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The canvas, the highlight and the dock are created as children of canvasRow_, so the class must
// declare canvasRow_ before them: members are initialised in declaration order, whatever the order
// of this list.
CanvasStage::CanvasStage(SessionBridge& bridge, const DesignEditorTheme& theme,
                         CanvasStageCallbacks callbacks,
                         std::shared_ptr<CanvasPrecisionOverlaysPreference> preference,
                         TimelinePanelFactory timelinePanelFactory,
                         std::unique_ptr<RemoteImageFetcher> fetcher, QWidget* parent)
    : QWidget(parent), bridge_(bridge), session_(bridge.session()), theme_(theme),
      callbacks_(std::move(callbacks)), timelinePanelFactory_(std::move(timelinePanelFactory)),
      canvasRow_(new QWidget(this)),
      canvas_(new CanvasView(std::move(preference), std::move(fetcher), canvasRow_)),
      dropHighlight_(new DropTargetHighlight(canvasRow_)),
      dock_(new BottomToolDock([this](EditorTool tool) { session_.switchTool(tool); },
                               [this](EditorTool tool) {
                                   session_.setStickyCreation(true, tool);
                                   session_.switchTool(tool);
                               },
                               canvasRow_)),
      errorCapsule_(new DropErrorCapsule(this)) {
    // The row itself takes the drops, and the filter passes its drag events to the stage.
    canvasRow_->setAcceptDrops(true);
    canvasRow_->installEventFilter(this);
    canvas_->setCallbacks(sessionCanvasCallbacks(session_));
    bridge_.watch(stageWatchedFields, this, &CanvasStage::showSession);
    setTheme(theme);
    // The first display is made here and does not wait for a session value to change.
    showSession();
}

void CanvasStage::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    canvas_->setTheme(theme);
    // The cast relies on the constructor, which makes errorCapsule_ a DropErrorCapsule.
    static_cast<DropErrorCapsule*>(errorCapsule_)->setTheme(theme);
    dock_->setState({session_.activeTool(), session_.workspaceMode(), session_.stickyCreationTools()},
                    theme_);
    placeRows();
}

// Without a workspace both URLs stay unset, which the canvas takes as a document of no file.
CanvasInputs canvasInputsOfSession(const EditorSession& session) {
    CanvasInputs inputs;
    inputs.document = session.document();
    inputs.layout = session.resolvedLayout();
    inputs.commands = session.renderCommands();
    if (const std::optional<ZentikWorkspace>& workspace = session.workspace()) {
        inputs.workspaceRootURL = workspace->rootURL;
        inputs.documentURL = workspace->activeDocumentURL;
    }
    inputs.pageSize = session.viewportSize();
    inputs.selection = session.selection();
    inputs.activeTool = session.activeTool();
    inputs.showsCommentOverlays = session.isCommentModeActive();
    inputs.selectedCommentId = session.selectedCommentId();
    inputs.animationPreviewValuesByNodeId = session.animationPreviewValuesByNodeId();
    return inputs;
}

void CanvasStage::showSession() {
    CanvasInputs inputs = canvasInputsOfSession(session_);
    // The window shows its placeholder document until the start-up opening replaces it a turn later, so
    // the first display would otherwise centre the placeholder and keep that scroll for the real file.
    if (inputs.documentURL && !hasShownProjectFile_) {
        // Set once and not reset here, so only the first document with a file is centred again;
        // opening another one later does not do it.
        hasShownProjectFile_ = true;
        canvas_->centreContentAgain();
    }
    // Comes after the request to centre, so that the request is in place when the file's content
    // arrives.
    canvas_->setInputs(std::move(inputs));
    dock_->setState({session_.activeTool(), session_.workspaceMode(), session_.stickyCreationTools()},
                    theme_);
    showTimelineRow(session_.workspaceMode() == EditorWorkspaceMode::animate);
}

// A panel pointer that is not null means the row is shown. This runs on each session update, so an
// unchanged row is only laid out again, without a new panel or animation.
void CanvasStage::showTimelineRow(bool shown) {
    if (shown == (timelinePanel_ != nullptr)) {
        placeRows();
        return;
    }
    if (shown) {
        // Made afresh each time, so its own view state starts over.
        timelinePanel_ =
            timelinePanelFactory_ ? timelinePanelFactory_(session_, theme_, this) : new QWidget(this);
        timelinePanel_->setParent(this);
        // setParent hides a widget that it moves, and a child added to a visible parent starts
        // hidden, so it must be shown explicitly.
        timelinePanel_->show();
        placeRows();
        stageTransition(*this, *timelinePanel_, true, timelineRowHeight, {});
        return;
    }
    // It slides out over the grown canvas and goes with its view state.
    QPointer<QWidget> leaving = timelinePanel_;
    // Cleared before placeRows, so the canvas takes the row's height at once while the leaving
    // panel keeps its old place for the slide. Returning to animate mode during the slide makes a
    // new panel.
    timelinePanel_ = nullptr;
    placeRows();
    // Keeps the panel in front of the canvas that has just grown underneath it.
    leaving->raise();
    stageTransition(*this, *leaving, false, timelineRowHeight, [leaving] { delete leaving.data(); });
}

// Stacks the canvas, the timeline and the error message from top to bottom, the canvas taking what
// the others leave. If the stage were 800 high, the timeline 200 and the message 30, the canvas
// would get 800 - 200 - 38 = 562, the timeline would start at 562 and the message at 762, with 8
// free below it.
void CanvasStage::placeRows() {
    const int timelineHeight = timelinePanel_ != nullptr ? timelineRowHeight : 0;
    const int errorHeight =
        imageDropError_ ? errorCapsule_->sizeHint().height() + stageErrorRowBottomSpace : 0;
    // Held at 0 when the stage is too short for the other rows, which then run past its bottom
    // edge.
    const int canvasHeight = std::max(0, height() - timelineHeight - errorHeight);
    canvasRow_->setGeometry(0, 0, width(), canvasHeight);
    // The canvas and the highlight are children of the row, so they take its rectangle in the
    // row's own coordinates.
    canvas_->setGeometry(canvasRow_->rect());
    dropHighlight_->setGeometry(canvasRow_->rect());
    dropHighlight_->raise();

    // Sized first, because the position below is worked out from the dock's width and height.
    dock_->adjustSize();
    const int lift = session_.workspaceMode() == EditorWorkspaceMode::animate ? animateDockLift : 0;
    dock_->move((width() - dock_->width()) / 2,
                canvasHeight - BottomToolDock::bottomMargin - lift - dock_->height());
    // Raised after the highlight, so the dock stays on top of it.
    dock_->raise();
    // The canvas fills the row from its origin, so the dock's place in the row is also its place
    // in the canvas.
    canvas_->keepReadoutClearOf(dock_->geometry());

    if (timelinePanel_ != nullptr) {
        timelinePanel_->setGeometry(0, canvasHeight, width(), timelineRowHeight);
    }
    // A message that has been cleared is not placed any more, so it fades out where it last stood.
    if (imageDropError_) {
        const QSize capsule = errorCapsule_->sizeHint();
        errorCapsule_->setGeometry((width() - capsule.width()) / 2, canvasHeight + timelineHeight,
                                   capsule.width(), capsule.height());
    }
}

void CanvasStage::paintEvent(QPaintEvent* /*event*/) {
    // Behind the rows under the canvas.
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(theme_.canvasBackground()));
}

void CanvasStage::resizeEvent(QResizeEvent* /*event*/) {
    placeRows();
}

void CanvasStage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window's palette carries its scheme; the stage follows it like the rest of the window.
    if (event->type() == QEvent::PaletteChange && paletteTheme(palette()) != theme_) {
        // Reached only when the theme really differs, so other palette changes cause no new
        // layout.
        setTheme(paletteTheme(palette()));
    }
}

// Handles the canvas row's drag events in place of the row: returning true keeps an event from
// reaching it, and other events go on as usual.
bool CanvasStage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != canvasRow_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto& enter = static_cast<QDragEnterEvent&>(*event);
        const bool accepted = enter.mimeData() != nullptr && ImageDropReading::accepts(*enter.mimeData());
        enter.setAccepted(accepted);
        if (accepted) {
            enter.acceptProposedAction();
        }
        setDropTargeted(accepted);
        return true;
    }
    case QEvent::DragMove:
        // Repeats the answer given when the drag entered, so the data is not examined again at
        // each move.
        event->setAccepted(isImageDropTargeted_);
        return true;
    case QEvent::DragLeave:
        setDropTargeted(false);
        return true;
    case QEvent::Drop:
        // A drop is not followed by a leave event, so the highlight has to be taken away here.
        setDropTargeted(false);
        event->setAccepted(takeDrop(*event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void CanvasStage::setDropTargeted(bool targeted) {
    isImageDropTargeted_ = targeted;
    dropHighlight_->setVisible(targeted);
}

bool CanvasStage::takeDrop(QEvent& event) {
    auto& drop = static_cast<QDropEvent&>(event);
    if (drop.mimeData() == nullptr) {
        return false;
    }
    // Read during the event, since the mime data belongs to the drag and may be gone by the later
    // turn.
    std::optional<DroppedImage> dropped = ImageDropReading::read(*drop.mimeData());
    if (!dropped) {
        return false;
    }
    drop.acceptProposedAction();
    // On a later turn, after the drag has ended, as every outcome of a drop is applied.
    QTimer::singleShot(0, this, [this, dropped = std::move(*dropped)] { applyDrop(dropped); });
    // Says only that there was an image to deal with; a failure to read or import it is reported
    // by applyDrop.
    return true;
}

void CanvasStage::applyDrop(const DroppedImage& drop) {
    if (const auto* failure = std::get_if<DroppedImageFailure>(&drop)) {
        showImageDropError(failure->message);
        return;
    }
    try {
        if (const auto* file = std::get_if<DroppedImageFile>(&drop)) {
            session_.importImageFile(file->path);
        } else {
            // Failures and files are dealt with above, so what is left must be image data.
            session_.importImageData(std::get<DroppedImageData>(drop).pngBytes,
                                     ImageDropReading::suggestedName, ImageDropReading::mimeType);
        }
    } catch (const Error& error) {
        showImageDropError(QString::fromStdString(error.what()));
        return;
    }
    // A successful import clears the message of an earlier failure.
    showImageDropError(std::nullopt);
}

void CanvasStage::showImageDropError(std::optional<QString> message) {
    // Worked out before the stored message is overwritten. A message that replaces another changes
    // the text without a new fade.
    const bool appears = message && !imageDropError_;
    imageDropError_ = std::move(message);
    // Asks whether the capsule is shown within the stage, even if the stage itself is not visible,
    // so clearing when there is no message starts no fade.
    const bool disappears = !imageDropError_ && errorCapsule_->isVisibleTo(this);
    if (imageDropError_) {
        errorCapsule_->setText(*imageDropError_);
        errorCapsule_->show();
    }
    // Runs after the text is set, because the capsule's size and the error row's height follow
    // from it.
    placeRows();
    if (appears) {
        stageTransition(*this, *errorCapsule_, true, 0, {});
    } else if (disappears) {
        stageTransition(*this, *errorCapsule_, false, 0, [this] {
            // A failure during the fade shows its message again.
            if (!imageDropError_) {
                // Hidden before the effect goes, as the capsule would otherwise flash back at full
                // opacity.
                errorCapsule_->hide();
                errorCapsule_->setGraphicsEffect(nullptr);
            }
        });
    }
}

} // namespace zentik
