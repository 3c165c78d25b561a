#include "DesignUI/Canvas/MeasurementLabels.hpp"

#include "DesignInteraction/TreeWalk.hpp"
#include "DesignUI/Canvas/DragPreviewFrames.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <utility>

namespace zentik {

namespace {

bool isFinite(const MeasurementLabel& label) noexcept {
    return label.start.isFinite() && label.end.isFinite() && std::isfinite(label.distance);
}

// Keeps in `nearest` the `count` shortest finite labels of it and `labels`, shortest first; of equal ones the
// earlier comes first, as a stable sort of all of them in order would give.
void keepNearest(std::vector<MeasurementLabel>& nearest, std::vector<MeasurementLabel>& labels,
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

// The nodes the primary node is measured against: all but the pages, itself and those hidden by their own
// flag (their children are measured).
bool isMeasuredAgainst(const DesignNode& node, const NodeID& primary) {
    return node.type != NodeType::page && !node.authored.isHidden && node.id != primary;
}

// Measures the primary node against the nodes it is measured against in document order, keeping the `count`
// shortest labels as it goes.
class NearestNeighbours {
  public:
    NearestNeighbours(const NodeID& primary, const Rect& source, const InteractionFrames& frames,
                      std::size_t count)
        : primary_(primary), source_(source), frames_(frames), count_(count) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (!isMeasuredAgainst(node, primary_)) {
            return WalkControl::intoChildren;
        }
        // The walk's entry is the layout's under the node's id.
        const std::optional<Rect> target = frames_.globalFrame(node.id, walked.layout);
        if (target && count_ > 0 &&
            (nearest.size() < count_ ||
             MeasurementEngine::mayMeasureShorter(source_, *target, nearest.back().distance))) {
            measured_.clear();
            engine_.appendDistances(measured_, primary_, source_, node.id, *target);
            keepNearest(nearest, measured_, count_);
        }
        return WalkControl::intoChildren;
    }

    std::vector<MeasurementLabel> nearest;

  private:
    const NodeID& primary_;
    const Rect& source_;
    const InteractionFrames& frames_;
    std::size_t count_;
    MeasurementEngine engine_;
    // One candidate's labels, reused so that the walk allocates only for the kept ones.
    std::vector<MeasurementLabel> measured_;
};

// The `count` shortest distances offered so far.
class ShortestDistances {
  public:
    explicit ShortestDistances(std::size_t count) : count_(count) {}

    void add(double distance) {
        if (count_ == 0 || (distances_.size() == count_ && !(distance < distances_.back()))) {
            return;
        }
        distances_.insert(std::upper_bound(distances_.begin(), distances_.end(), distance), distance);
        if (distances_.size() > count_) {
            distances_.pop_back();
        }
    }

    // The longest distance a kept label can have: infinite until `count` are offered, then the longest of
    // them. Of several labels that long, document order decides which are kept.
    double bound() const {
        if (count_ == 0) {
            return -std::numeric_limits<double>::infinity();
        }
        return distances_.size() < count_ ? std::numeric_limits<double>::infinity() : distances_.back();
    }

  private:
    std::size_t count_;
    std::vector<double> distances_; // shortest first
};

// The nodes whose labels can be among the `count` shortest, with the nodes above them: the only ones the
// walk of NearestNeighbours has to meet for the same result. One pass over the layout's frames, where the
// cheap test passes over most, bounds the `count`-th shortest distance; the nodes measured within that bound
// are kept, ties included, since document order decides among them.
NodesOnPaths nodesThatMayBeNearest(const DesignDocument& document, const NodeID& primary, const Rect& source,
                                   const InteractionFrames& frames, std::size_t count,
                                   const LayoutLineIndex* lines) {
    ShortestDistances shortest(count);
    // Each node measured, with its shortest label.
    std::vector<std::pair<const DesignNode*, double>> measured;
    const MeasurementEngine engine;
    std::vector<MeasurementLabel> labels;
    const auto measure = [&](const DesignNode& node, const Rect& target) {
        labels.clear();
        engine.appendDistances(labels, primary, source, node.id, target);
        double nearest = std::numeric_limits<double>::infinity();
        for (const MeasurementLabel& label : labels) {
            if (isFinite(label)) {
                shortest.add(label.distance);
                nearest = std::min(nearest, label.distance);
            }
        }
        if (std::isfinite(nearest)) {
            measured.emplace_back(&node, nearest);
        }
    };
    // The dragged and resized nodes at their previewed frames; the pass over the layout leaves them out.
    for (const NodeID& id : frames.previewedIds()) {
        const DesignNode* node = document.find(id);
        const std::optional<Rect> target = frames.globalFrame(id);
        if (node != nullptr && target && isMeasuredAgainst(*node, primary)) {
            measure(*node, *target);
        }
    }
    // A label within the bound is shorter than the next number above it.
    const auto above = [](double bound) {
        return std::nextafter(bound, std::numeric_limits<double>::infinity());
    };
    double within = above(shortest.bound());
    const auto measureIfShorter = [&](const LayoutLineIndex::Entry& entry) {
        const auto& [id, layout] = entry;
        if (!MeasurementEngine::mayMeasureShorter(source, layout.globalFrame, within) ||
            frames.isPreviewed(id)) {
            return;
        }
        const DesignNode* node = document.find(id);
        if (node != nullptr && isMeasuredAgainst(*node, primary)) {
            measure(*node, layout.globalFrame);
            within = above(shortest.bound());
        }
    };
    if (lines != nullptr && &lines->layout() == &frames.layout()) {
        // A label spans the gap from one of the source's edges to the facing edge of a frame beyond it, so
        // the frames in order outward from each edge, up to the bound, are all the pass would measure. A
        // frame beyond two edges is met twice and measured once.
        std::unordered_set<const LayoutLineIndex::Entry*> met;
        const auto outwardUntilTheBound = [&](const LayoutLineIndex::Entry& entry, double gap) {
            if (!(gap < within)) {
                return false;
            }
            if (met.insert(&entry).second) {
                measureIfShorter(entry);
            }
            return true;
        };
        lines->visitOutward(FrameLine::minX, source.maxX(), true, outwardUntilTheBound);
        lines->visitOutward(FrameLine::maxX, source.minX(), false, outwardUntilTheBound);
        lines->visitOutward(FrameLine::minY, source.maxY(), true, outwardUntilTheBound);
        lines->visitOutward(FrameLine::maxY, source.minY(), false, outwardUntilTheBound);
    } else {
        for (const LayoutLineIndex::Entry& entry : frames.layout().nodesById) {
            measureIfShorter(entry);
        }
    }
    NodesOnPaths nearest(document);
    const double bound = shortest.bound();
    for (const auto& [node, distance] : measured) {
        if (distance <= bound) {
            nearest.addWithAncestors(*node);
        }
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
    const std::optional<Rect> bounds = dragBounds(preview);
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

InteractionFrames::InteractionFrames(const ResolvedLayout& base, const DragPreview* drag,
                                     std::optional<ResizedNodeFrame> resize)
    : base_(base), drag_(drag), resize_(std::move(resize)) {}

std::optional<Rect> InteractionFrames::globalFrame(const NodeID& id) const {
    return globalFrame(id, base_[id]);
}

std::optional<Rect> InteractionFrames::globalFrame(const NodeID& id, const ResolvedNodeLayout* entry) const {
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (resize_ && resize_->nodeId == id) {
        return resize_->frame;
    }
    if (drag_ != nullptr) {
        if (const std::optional<Rect> dragged = (*drag_)[id]) {
            return dragged;
        }
    }
    return entry->globalFrame;
}

bool InteractionFrames::isPreviewed(const NodeID& id) const {
    return (resize_ && resize_->nodeId == id) || (drag_ != nullptr && drag_->framesByNodeId.contains(id));
}

std::vector<NodeID> InteractionFrames::previewedIds() const {
    std::vector<NodeID> ids;
    if (drag_ != nullptr) {
        for (const auto& [id, frame] : drag_->framesByNodeId) {
            ids.push_back(id);
        }
    }
    if (resize_ && (drag_ == nullptr || !drag_->framesByNodeId.contains(resize_->nodeId))) {
        ids.push_back(resize_->nodeId);
    }
    return ids;
}

std::vector<MeasurementLabel> measurementLabels(const DesignDocument& document,
                                                const SelectionState& selection, const ResolvedLayout& layout,
                                                double renderScale) {
    return measurementLabels(document, selection, InteractionFrames(layout), renderScale);
}

std::vector<MeasurementLabel> measurementLabels(const DesignDocument& document,
                                                const SelectionState& selection,
                                                const InteractionFrames& frames, double renderScale,
                                                const LayoutLineIndex* lines) {
    const std::optional<NodeID> primaryId = selection.primaryNodeId();
    const DesignNode* primary = primaryId ? document.find(*primaryId) : nullptr;
    if (primary == nullptr || primary->type == NodeType::page) {
        return {};
    }
    const std::optional<Rect> source = frames.globalFrame(primary->id);
    if (!source) {
        return {};
    }
    NearestNeighbours neighbours(primary->id, *source, frames, measuredNeighbourCount);
    // The labels run on every drag step: where the walk may keep to the nodes that can be nearest, it does,
    // so a step costs a pass over the frames, not a walk of the whole tree.
    if (walksAlongParentLinks(document)) {
        const NodesOnPaths nearest =
            nodesThatMayBeNearest(document, primary->id, *source, frames, measuredNeighbourCount, lines);
        TreeWalk(document, frames.layout(), WalkOrder::listed, MissingChild::skip, &nearest).run(neighbours);
    } else {
        TreeWalk(document, frames.layout(), WalkOrder::listed, MissingChild::skip).run(neighbours);
    }
    std::vector<MeasurementLabel> labels = std::move(neighbours.nearest);

    const std::optional<NodeID> container =
        primary->parentId ? primary->parentId
                          : (document.pages.empty() ? std::nullopt : std::optional(document.pages.front()));
    const std::optional<Rect> containerFrame = container ? frames.globalFrame(*container) : std::nullopt;
    if (containerFrame) {
        for (MeasurementLabel& label :
             MeasurementEngine().distancesToContainer(primary->id, *source, *container, *containerFrame)) {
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
