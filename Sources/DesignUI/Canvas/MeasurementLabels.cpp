#include "DesignUI/Canvas/MeasurementLabels.hpp"

#include "DesignInteraction/TreeWalk.hpp"
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Every node of every page but the pages, the excluded one and the nodes hidden by their own flag, in the
// order the pages and their child lists give.
class MeasurementCandidates {
  public:
    explicit MeasurementCandidates(const NodeID& excluded) : excluded_(excluded) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (node.type != NodeType::page && !node.authored.isHidden && node.id != excluded_) {
            ids.push_back(node.id);
        }
        return WalkControl::intoChildren;
    }

    std::vector<NodeID> ids;

  private:
    const NodeID& excluded_;
};

bool isFinite(const MeasurementLabel& label) noexcept {
    return label.start.isFinite() && label.end.isFinite() && std::isfinite(label.distance);
}

// How many candidates are measured at once: the engine's labels for all of a large document would make one
// large list only for all but a few of them to be dropped.
constexpr std::size_t measuredCandidateBatch = 64;

// Keeps in `nearest` the `count` shortest finite labels of it and `labels`, shortest first; of equal ones the
// earlier comes first, as a stable sort of all of them in order would give.
void keepNearest(std::vector<MeasurementLabel>& nearest, std::vector<MeasurementLabel> labels,
                 std::size_t count) {
    const auto shorter = [](double distance, const MeasurementLabel& label) {
        return distance < label.distance;
    };
    for (MeasurementLabel& label : labels) {
        if (count == 0 || !isFinite(label) ||
            (nearest.size() == count && !(label.distance < nearest.back().distance))) {
            continue;
        }
        const auto place = std::upper_bound(nearest.begin(), nearest.end(), label.distance, shorter);
        nearest.insert(place, std::move(label));
        if (nearest.size() > count) {
            nearest.pop_back();
        }
    }
}

// The `count` shortest labels from the node to the candidates, measured a batch at a time.
std::vector<MeasurementLabel> nearestLabels(const NodeID& from, const std::vector<NodeID>& candidates,
                                            const ResolvedLayout& layout, std::size_t count) {
    const MeasurementEngine engine;
    std::vector<MeasurementLabel> nearest;
    std::vector<NodeID> batch;
    batch.reserve(measuredCandidateBatch);
    for (std::size_t start = 0; start < candidates.size(); start += measuredCandidateBatch) {
        const std::size_t end = std::min(candidates.size(), start + measuredCandidateBatch);
        batch.assign(candidates.begin() + std::ptrdiff_t(start), candidates.begin() + std::ptrdiff_t(end));
        keepNearest(nearest, engine.distances(from, batch, layout), count);
    }
    return nearest;
}

void replaceFrame(ResolvedLayout& layout, const NodeID& id, const Rect& frame) {
    const auto entry = layout.nodesById.find(id);
    if (entry != layout.nodesById.end()) {
        entry->second.frame = frame;
        entry->second.globalFrame = frame;
    }
}

std::string sizeText(const Rect& frame) {
    return rounded(frame.width) + " x " + rounded(frame.height);
}

// A label centred over a corner: lifted above it, its centre never above the top of the page.
Point liftedAbove(Point corner) {
    return {corner.x, std::max(0.0, corner.y - feedbackLabelLift)};
}

std::optional<InteractionFeedbackLabel> sizeLabel(const Rect& frame, double scale) {
    if (!frame.isFinite()) {
        return std::nullopt;
    }
    const Rect shown = scaledFrame(frame, scale);
    return InteractionFeedbackLabel{sizeText(frame), liftedAbove({shown.maxX(), shown.y})};
}

std::optional<InteractionFeedbackLabel> dragLabel(const DragPreview& preview, const DragSession& session,
                                                  double scale) {
    const std::optional<Rect> bounds = CanvasController::dragBounds(preview);
    if (!bounds || session.draggedNodeIds.empty()) {
        return std::nullopt;
    }
    const NodeID& first = session.draggedNodeIds.front();
    const auto start = session.originalFrames.find(first);
    const std::optional<Rect> moved = preview[first];
    if (start == session.originalFrames.end() || !moved) {
        return std::nullopt;
    }
    const Point travel{moved->x - start->second.x, moved->y - start->second.y};
    if (!bounds->isFinite() || !travel.isFinite()) {
        return std::nullopt;
    }
    const Rect shown = scaledFrame(*bounds, scale);
    return InteractionFeedbackLabel{"x " + rounded(bounds->x) + " y " + rounded(bounds->y) + "  " +
                                        signedRounded(travel.x) + " " + signedRounded(travel.y),
                                    liftedAbove({shown.x, shown.y})};
}

} // namespace

std::string rounded(double value) {
    return LocaleNumberText::format(value, 0).toStdString();
}

std::string signedRounded(double value) {
    const double whole = std::round(value);
    if (whole > 0) {
        return "+" + rounded(whole);
    }
    if (whole < 0) {
        return "-" + rounded(-whole);
    }
    return "0";
}

ResolvedLayout interactionMeasurementLayout(ResolvedLayout base, const std::optional<DragPreview>& drag,
                                            const std::optional<ResizedNodeFrame>& resize) {
    if (drag) {
        for (const auto& [id, frame] : drag->framesByNodeId) {
            replaceFrame(base, id, frame);
        }
    }
    if (resize) {
        replaceFrame(base, resize->nodeId, resize->frame);
    }
    return base;
}

std::vector<MeasurementLabel> measurementLabels(const DesignDocument& document,
                                                const SelectionState& selection, const ResolvedLayout& layout,
                                                double renderScale) {
    const std::optional<NodeID> primaryId = selection.primaryNodeId();
    const DesignNode* primary = primaryId ? document.find(*primaryId) : nullptr;
    if (primary == nullptr || primary->type == NodeType::page) {
        return {};
    }
    const MeasurementEngine engine;
    MeasurementCandidates candidates(primary->id);
    TreeWalk(document, layout, WalkOrder::listed, MissingChild::skip).run(candidates);
    std::vector<MeasurementLabel> labels =
        nearestLabels(primary->id, candidates.ids, layout, measuredNeighbourCount);

    const std::optional<NodeID> container =
        primary->parentId ? primary->parentId
                          : (document.pages.empty() ? std::nullopt : std::optional(document.pages.front()));
    if (container) {
        for (MeasurementLabel& label : engine.distancesToContainer(primary->id, *container, layout)) {
            if (isFinite(label)) {
                labels.push_back(std::move(label));
            }
        }
    }
    const double scale = appliedScale(renderScale);
    if (scale != 1) {
        for (MeasurementLabel& label : labels) {
            label.start = {label.start.x * scale, label.start.y * scale};
            label.end = {label.end.x * scale, label.end.y * scale};
        }
    }
    return labels;
}

std::vector<InteractionFeedbackLabel> interactionFeedbackLabels(const GesturePreviews& previews,
                                                                double renderScale) {
    const double scale = appliedScale(renderScale);
    std::optional<InteractionFeedbackLabel> label;
    if (previews.creationFrame) {
        label = sizeLabel(*previews.creationFrame, scale);
    } else if (previews.resize) {
        label = sizeLabel(previews.resize->frame, scale);
    } else if (previews.drag && previews.dragSession) {
        label = dragLabel(*previews.drag, *previews.dragSession, scale);
    }
    if (!label) {
        return {};
    }
    return {std::move(*label)};
}

} // namespace zentik
