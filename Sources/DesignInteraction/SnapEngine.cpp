#include "DesignInteraction/SnapEngine.hpp"

#include "DesignInteraction/LayoutLineIndex.hpp"
#include "DesignInteraction/TreeWalk.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// One line of a frame, the one being snapped or a target's.
struct SnapLine {
    double position;
    SnapAnchor anchor;
};

using XYLines = std::array<SnapLine, 3>;

// The x lines of a frame (left, middle, right) and its y lines (top, middle, bottom), for the frame being
// snapped and for every target alike.
XYLines xLinesOf(const Rect& frame) {
    return {{{frame.x, SnapAnchor::leading},
             {frame.x + frame.width * 0.5, SnapAnchor::centerX},
             {frame.x + frame.width, SnapAnchor::trailing}}};
}
XYLines yLinesOf(const Rect& frame) {
    return {{{frame.y, SnapAnchor::top},
             {frame.y + frame.height * 0.5, SnapAnchor::centerY},
             {frame.y + frame.height, SnapAnchor::bottom}}};
}

// How far a snapped line moves, and the guide drawn for it.
struct SnapMatch {
    double offset;
    SnapGuide guide;
};

// The target positions around the sources in which a target line may be in reach.
struct ReachBand {
    double low;
    double high;
};

// The nearest pair of one axis among the target lines offered so far, in the order they were offered. Of
// pairs equally near, the one with the earlier source line wins, then the one offered first: the pair a
// scan of every target for each source in turn would keep.
class NearestSnapSearch {
  public:
    NearestSnapSearch(std::span<const SnapLine> sources, double tolerance, SnapAxis axis)
        : sources_(sources), tolerance_(tolerance), axis_(axis) {
        setReachBands();
    }

    // Whether one of `targets` would pair with a source; a target out of every source's reach changes
    // nothing when offered.
    bool reachesAny(const XYLines& targets) const {
        for (const SnapLine& target : targets) {
            if (!(target.position >= bandLow_ && target.position <= bandHigh_)) {
                continue;
            }
            for (const SnapLine& source : sources_) {
                if (isInReach(std::abs(target.position - source.position))) {
                    return true;
                }
            }
        }
        return false;
    }

    // The bands every target line in reach lies within: one around each source, those that overlap joined,
    // from low to high; none without sources.
    const std::vector<ReachBand>& bands() const noexcept { return bands_; }

    const std::span<const SnapLine>& sources() const noexcept { return sources_; }

    // Whether a target line `distance` from the source at `index` could still become the match, whatever
    // its rank. Farther lines cannot if this one cannot, so a search outward from a source stops at the
    // first that fails.
    bool mayWin(double distance, std::size_t index) const {
        return isInReach(distance) &&
               (!matched_ || distance < distance_ || (distance == distance_ && index <= source_));
    }

    void offer(const SnapLine& target, const NodeID& nodeId) { offer(target, nodeId, nextArrival_++); }

    // The same for a target whose place in the order of offering is `rank` rather than its arrival: of pairs
    // equally near with the same source line, the lower rank wins, whatever order the targets come in, and a
    // target offered again changes nothing.
    void offer(const SnapLine& target, const NodeID& nodeId, std::uint64_t rank) {
        for (std::size_t index = 0; index < sources_.size(); ++index) {
            const double distance = std::abs(target.position - sources_[index].position);
            if (!isInReach(distance)) {
                continue;
            }
            if (!matched_ || distance < distance_ ||
                (distance == distance_ && (index < source_ || (index == source_ && rank < rank_)))) {
                matched_ = true;
                distance_ = distance;
                source_ = index;
                rank_ = rank;
                target_ = target;
                nodeId_ = &nodeId;
            }
        }
    }

    std::optional<SnapMatch> match() const {
        if (!matched_) {
            return std::nullopt;
        }
        const SnapLine& source = sources_[source_];
        return SnapMatch{target_.position - source.position,
                         SnapGuide{axis_, target_.position, source.anchor, target_.anchor, *nodeId_}};
    }

  private:
    // Written so that a distance that is not a number never snaps.
    bool isInReach(double distance) const { return distance <= tolerance_; }

    // Most targets lie far from every source; two comparisons with a band around the sources pass them over.
    // Each band is wider than the reach by far more than rounding can move a distance, so a target it passes
    // over is out of reach by the exact test too. A source that is not finite leaves no target out.
    void setReachBands() {
        for (const SnapLine& source : sources_) {
            if (!std::isfinite(source.position)) {
                bands_.assign(
                    1, {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()});
                break;
            }
            const double slack = 1e-9 * (2 * std::abs(source.position) + std::abs(tolerance_));
            const ReachBand band{source.position - 2 * tolerance_ - slack,
                                 source.position + 2 * tolerance_ + slack};
            // A reach that is not a number or negative reaches nothing.
            if (band.low <= band.high) {
                bands_.push_back(band);
            }
        }
        std::sort(bands_.begin(), bands_.end(),
                  [](const ReachBand& one, const ReachBand& other) { return one.low < other.low; });
        std::vector<ReachBand> joined;
        for (const ReachBand& band : bands_) {
            if (!joined.empty() && band.low <= joined.back().high) {
                joined.back().high = std::max(joined.back().high, band.high);
            } else {
                joined.push_back(band);
            }
        }
        bands_ = std::move(joined);
        if (!bands_.empty()) {
            bandLow_ = bands_.front().low;
            bandHigh_ = bands_.back().high;
        }
    }

    std::span<const SnapLine> sources_;
    double tolerance_;
    SnapAxis axis_;
    bool matched_ = false;
    double distance_ = 0;
    std::size_t source_ = 0;
    std::uint64_t rank_ = 0;
    std::uint64_t nextArrival_ = 0;
    SnapLine target_{0, SnapAnchor::leading};
    const NodeID* nodeId_ = nullptr; // lives in the document for the length of a call
    std::vector<ReachBand> bands_;
    // What the bands span, from the lowest to the highest.
    double bandLow_ = std::numeric_limits<double>::infinity();
    double bandHigh_ = -std::numeric_limits<double>::infinity();
};

// Hidden subtrees are skipped; a node without a layout entry or listed in `excluding` offers no lines, but
// its children still do.
class SnapTargetSearch {
  public:
    SnapTargetSearch(const std::unordered_set<NodeID>& excluding, NearestSnapSearch& x, NearestSnapSearch& y)
        : excluding_(excluding), x_(x), y_(y) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (node.authored.isHidden) {
            return WalkControl::pastChildren;
        }
        if (walked.layout != nullptr && !excluding_.contains(node.id)) {
            for (const SnapLine& line : xLinesOf(walked.layout->globalFrame)) {
                x_.offer(line, node.id);
            }
            for (const SnapLine& line : yLinesOf(walked.layout->globalFrame)) {
                y_.offer(line, node.id);
            }
        }
        return WalkControl::intoChildren;
    }

  private:
    const std::unordered_set<NodeID>& excluding_;
    NearestSnapSearch& x_;
    NearestSnapSearch& y_;
};

// The entries of the index with a line of an axis within a band of that axis's search: a frame may be met
// once per such line.
template <class Visit>
void visitWithinBands(const LayoutLineIndex& lines, const NearestSnapSearch& x, const NearestSnapSearch& y,
                      Visit&& visit) {
    for (const ReachBand& band : x.bands()) {
        for (const FrameLine line : {FrameLine::minX, FrameLine::midX, FrameLine::maxX}) {
            lines.visitWithin(line, band.low, band.high, visit);
        }
    }
    for (const ReachBand& band : y.bands()) {
        for (const FrameLine line : {FrameLine::minY, FrameLine::midY, FrameLine::maxY}) {
            lines.visitWithin(line, band.low, band.high, visit);
        }
    }
}

// The lines a target offers on one axis, with their anchors, in the order the walk offers them.
using TargetLines = std::array<std::pair<FrameLine, SnapAnchor>, 3>;
constexpr TargetLines xTargetLines{{{FrameLine::minX, SnapAnchor::leading},
                                    {FrameLine::midX, SnapAnchor::centerX},
                                    {FrameLine::maxX, SnapAnchor::trailing}}};
constexpr TargetLines yTargetLines{{{FrameLine::minY, SnapAnchor::top},
                                    {FrameLine::midY, SnapAnchor::centerY},
                                    {FrameLine::maxY, SnapAnchor::bottom}}};

// From each source outward, nearest first, the target lines of each kind the index holds, for as long as one
// could still become the match, each ranked by where the walk would meet its frame: the search keeps what the
// walk's order of offering would keep, and reads only the lines as near as the match, not every line in
// reach. A node in a hidden subtree or excluded offers nothing. Sources must be finite: from an infinite one
// the lines the walk would skip (at a distance that is not a number) come first and end the search.
void offerNearestInWalkOrder(NearestSnapSearch& search, const TargetLines& targetLines,
                             const std::unordered_set<NodeID>& excluding, const LayoutLineIndex& lines) {
    for (std::size_t source = 0; source < search.sources().size(); ++source) {
        const double from = search.sources()[source].position;
        for (std::size_t kind = 0; kind < targetLines.size(); ++kind) {
            const FrameLine line = targetLines[kind].first;
            const SnapAnchor anchor = targetLines[kind].second;
            const auto offerWhileItMayWin = [&](const LayoutLineIndex::Entry& entry, double distance) {
                if (!search.mayWin(distance, source)) {
                    return false;
                }
                const std::optional<LayoutLineIndex::WalkPlace> place = lines.walkPlace(entry);
                if (place && !place->inHiddenSubtree && !excluding.contains(entry.first)) {
                    // The walk offers a node's three lines of each axis in turn.
                    search.offer(SnapLine{frameLine(entry.second.globalFrame, line), anchor}, entry.first,
                                 std::uint64_t{place->order} * 3 + kind);
                }
                return true;
            };
            lines.visitOutward(line, from, true, offerWhileItMayWin);
            lines.visitOutward(line, from, false, offerWhileItMayWin);
        }
    }
}

bool allFinite(std::span<const SnapLine> sources) {
    return std::all_of(sources.begin(), sources.end(),
                       [](const SnapLine& source) { return std::isfinite(source.position); });
}

struct AxisMatches {
    std::optional<SnapMatch> x;
    std::optional<SnapMatch> y;
};

// The candidate walk: every target line in page order, pre-order, goes to the search of its axis. Where a
// line index holds the walk's order, the search reads outward from each source instead. Lines out of every
// source's reach cannot win, so elsewhere, where the walk may be restricted (see walksAlongParentLinks), one
// pass over the frames finds the nodes that can, and the walk keeps to their paths.
AxisMatches nearestSnaps(std::span<const SnapLine> xSources, std::span<const SnapLine> ySources,
                         double tolerance, const std::unordered_set<NodeID>& excluding,
                         const DesignDocument& document, const ResolvedLayout& layout,
                         const LayoutLineIndex* lines) {
    NearestSnapSearch x(xSources, tolerance, SnapAxis::vertical);
    NearestSnapSearch y(ySources, tolerance, SnapAxis::horizontal);
    if (lines != nullptr && &lines->layout() == &layout && &lines->document() == &document &&
        lines->hasWalkOrder() && walksAlongParentLinks(document) && allFinite(xSources) &&
        allFinite(ySources)) {
        offerNearestInWalkOrder(x, xTargetLines, excluding, *lines);
        offerNearestInWalkOrder(y, yTargetLines, excluding, *lines);
        return {x.match(), y.match()};
    }
    std::optional<NodesOnPaths> onPaths;
    if (walksAlongParentLinks(document)) {
        onPaths.emplace(document);
        const auto addIfInReach = [&](const LayoutLineIndex::Entry& entry) {
            const Rect& frame = entry.second.globalFrame;
            if (x.reachesAny(xLinesOf(frame)) || y.reachesAny(yLinesOf(frame))) {
                if (const DesignNode* node = document.find(entry.first)) {
                    onPaths->addWithAncestors(*node);
                }
            }
        };
        if (lines != nullptr && &lines->layout() == &layout) {
            // A target in reach has a line within a band of its axis (never one that is not a number), so
            // the frames with a line there are all that the pass would keep.
            visitWithinBands(*lines, x, y, addIfInReach);
        } else {
            for (const LayoutLineIndex::Entry& entry : layout.nodesById) {
                addIfInReach(entry);
            }
        }
    }
    SnapTargetSearch search(excluding, x, y);
    TreeWalk(document, layout, WalkOrder::listed, MissingChild::fail, onPaths ? &*onPaths : nullptr)
        .run(search);
    return {x.match(), y.match()};
}

} // namespace

SnapResult SnapEngine::snapMove(const Rect& frame, const std::unordered_set<NodeID>& excluding,
                                const DesignDocument& document, const ResolvedLayout& layout,
                                const LayoutLineIndex* lines) const {
    const XYLines xSources = xLinesOf(frame);
    const XYLines ySources = yLinesOf(frame);
    AxisMatches matches = nearestSnaps(xSources, ySources, tolerance, excluding, document, layout, lines);
    SnapResult result{frame, {}, {}};
    if (matches.x) {
        result.translation.x = matches.x->offset;
        result.frame.x = frame.x + matches.x->offset;
        result.guides.push_back(std::move(matches.x->guide));
    }
    if (matches.y) {
        result.translation.y = matches.y->offset;
        result.frame.y = frame.y + matches.y->offset;
        result.guides.push_back(std::move(matches.y->guide));
    }
    return result;
}

SnapResult SnapEngine::snapResize(const Rect& frame, ResizeHandle handle,
                                  const std::unordered_set<NodeID>& excluding, const DesignDocument& document,
                                  const ResolvedLayout& layout, Size minimumSize,
                                  const LayoutLineIndex* lines) const {
    // Only the edge the handle drags on each axis snaps; an axis it does not drag has no source line.
    const XYLines xLines = xLinesOf(frame);
    const XYLines yLines = yLinesOf(frame);
    std::span<const SnapLine> xSource;
    if (movesLeftEdge(handle)) {
        xSource = std::span(xLines).first(1);
    } else if (movesRightEdge(handle)) {
        xSource = std::span(xLines).last(1);
    }
    std::span<const SnapLine> ySource;
    if (movesTopEdge(handle)) {
        ySource = std::span(yLines).first(1);
    } else if (movesBottomEdge(handle)) {
        ySource = std::span(yLines).last(1);
    }
    AxisMatches matches = nearestSnaps(xSource, ySource, tolerance, excluding, document, layout, lines);
    Rect snapped = frame;
    std::vector<SnapGuide> guides;
    if (matches.x) {
        if (movesLeftEdge(handle)) {
            snapped.x = frame.x + matches.x->offset;
            snapped.width = frame.width - matches.x->offset;
        } else {
            snapped.width = frame.width + matches.x->offset;
        }
        guides.push_back(std::move(matches.x->guide));
    }
    if (matches.y) {
        if (movesTopEdge(handle)) {
            snapped.y = frame.y + matches.y->offset;
            snapped.height = frame.height - matches.y->offset;
        } else {
            snapped.height = frame.height + matches.y->offset;
        }
        guides.push_back(std::move(matches.y->guide));
    }
    snapped = keepingMinimumSize(snapped, handle, minimumSize);
    return SnapResult{snapped, {snapped.x - frame.x, snapped.y - frame.y}, std::move(guides)};
}

} // namespace zentik
