/*
 * Turns pairs of global frames into labelled line segments. Gaps between two nodes go through
 * appendGapLabels, which gives at most one label per axis; insets go through distancesToContainer,
 * which gives up to four. Both pass their labels to appendMeasured, which filters them by
 * distance. mayMeasureShorter repeats the gap tests without building labels, so it must change
 * together with appendGapLabels.
 */
#include "DesignInteraction/MeasurementEngine.hpp"

#include <cmath>
#include <utility>

namespace zentik {

namespace {

double midX(const Rect& frame) noexcept {
    return frame.x + frame.width * 0.5;
}
double midY(const Rect& frame) noexcept {
    return frame.y + frame.height * 0.5;
}

// A distance that is not a number draws nothing.
void appendMeasured(std::vector<MeasurementLabel>& labels, MeasurementLabel label) {
    // The test also drops negative distances, which is how distancesToContainer leaves out an edge
    // the node sticks out of; 0 passes, so touching edges keep their label.
    if (label.distance >= 0) {
        labels.push_back(std::move(label));
    }
}

// Each axis is judged on its own, so frames apart both ways give two labels and overlapping frames
// none. With a source from x 0 to 10 and a target from x 30 to 50, the first test holds (30 >= 10)
// and the label runs from 10 to 30 with distance 20.
void appendGapLabels(std::vector<MeasurementLabel>& labels, const NodeID& sourceId, const Rect& source,
                     const NodeID& targetId, const Rect& target) {
    if (target.minX() >= source.maxX()) {
        appendMeasured(labels, {MeasurementAxis::horizontal,
                                sourceId,
                                targetId,
                                {source.maxX(), midY(source)},
                                {target.minX(), midY(source)},
                                std::abs(target.minX() - source.maxX())});
    } else if (source.minX() >= target.maxX()) {
        // The ids swap with the direction, so fromNodeId names the node at the line's start, which
        // here is the target.
        appendMeasured(labels, {MeasurementAxis::horizontal,
                                targetId,
                                sourceId,
                                {target.maxX(), midY(source)},
                                {source.minX(), midY(source)},
                                std::abs(source.minX() - target.maxX())});
    }
    if (target.minY() >= source.maxY()) {
        appendMeasured(labels, {MeasurementAxis::vertical,
                                sourceId,
                                targetId,
                                {midX(source), source.maxY()},
                                {midX(source), target.minY()},
                                std::abs(target.minY() - source.maxY())});
    } else if (source.minY() >= target.maxY()) {
        appendMeasured(labels, {MeasurementAxis::vertical,
                                targetId,
                                sourceId,
                                {midX(source), target.maxY()},
                                {midX(source), source.minY()},
                                std::abs(source.minY() - target.maxY())});
    }
}

} // namespace

std::vector<MeasurementLabel> MeasurementEngine::distances(const NodeID& from, const std::vector<NodeID>& to,
                                                           const ResolvedLayout& layout) const {
    std::vector<MeasurementLabel> labels;
    const ResolvedNodeLayout* source = layout[from];
    if (source == nullptr) {
        return labels;
    }
    // Duplicates are not merged: a target listed twice gives its labels twice.
    for (const NodeID& targetId : to) {
        const ResolvedNodeLayout* target = targetId == from ? nullptr : layout[targetId];
        if (target != nullptr) {
            appendGapLabels(labels, from, source->globalFrame, targetId, target->globalFrame);
        }
    }
    return labels;
}

void MeasurementEngine::appendDistances(std::vector<MeasurementLabel>& labels, const NodeID& from,
                                        const Rect& source, const NodeID& to, const Rect& target) const {
    appendGapLabels(labels, from, source, to, target);
}

bool MeasurementEngine::mayMeasureShorter(const Rect& source, const Rect& target, double limit) noexcept {
    // Without low >= high, overlapping frames would pass with their negative difference. The limit
    // is exclusive: a gap of 20 passes for a limit of 21 but not for 20. A NaN edge fails the
    // comparison, just as it yields no label.
    const auto gapBelow = [limit](double low, double high) { return low >= high && low - high < limit; };
    return gapBelow(target.minX(), source.maxX()) || gapBelow(source.minX(), target.maxX()) ||
           gapBelow(target.minY(), source.maxY()) || gapBelow(source.minY(), target.maxY());
}

std::vector<MeasurementLabel> MeasurementEngine::distancesToContainer(const NodeID& nodeId,
                                                                      const NodeID& containerId,
                                                                      const ResolvedLayout& layout) const {
    const ResolvedNodeLayout* nodeEntry = layout[nodeId];
    const ResolvedNodeLayout* containerEntry = layout[containerId];
    if (nodeEntry == nullptr || containerEntry == nullptr) {
        return {};
    }
    return distancesToContainer(nodeId, nodeEntry->globalFrame, containerId, containerEntry->globalFrame);
}

// A node from x 20 to 60 in a container from x 0 to 100 gets a left label of 20 and a right label
// of 40. If it started at x -5 instead, the left inset would be -5 and appendMeasured would drop
// it.
std::vector<MeasurementLabel> MeasurementEngine::distancesToContainer(const NodeID& nodeId, const Rect& n,
                                                                      const NodeID& containerId,
                                                                      const Rect& c) const {
    std::vector<MeasurementLabel> labels;
    // Signed insets: a negative one is an edge the node sticks out of.
    appendMeasured(labels, {MeasurementAxis::horizontal,
                            containerId,
                            nodeId,
                            {c.minX(), midY(n)},
                            {n.minX(), midY(n)},
                            n.minX() - c.minX()});
    // The subtraction turns round for the right and bottom edges, so that a positive value again
    // means the node lies inside.
    appendMeasured(labels, {MeasurementAxis::horizontal,
                            nodeId,
                            containerId,
                            {n.maxX(), midY(n)},
                            {c.maxX(), midY(n)},
                            c.maxX() - n.maxX()});
    appendMeasured(labels, {MeasurementAxis::vertical,
                            containerId,
                            nodeId,
                            {midX(n), c.minY()},
                            {midX(n), n.minY()},
                            n.minY() - c.minY()});
    appendMeasured(labels, {MeasurementAxis::vertical,
                            nodeId,
                            containerId,
                            {midX(n), n.maxY()},
                            {midX(n), c.maxY()},
                            c.maxY() - n.maxY()});
    return labels;
}

} // namespace zentik
