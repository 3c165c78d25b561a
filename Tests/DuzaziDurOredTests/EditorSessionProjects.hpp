/*
 * Builds small documents, animations, prototype flows and projects in memory for the session
 * tests. The pieces nest: a fade track goes into an animation, links go into a flow, and
 * projectOf() joins a document with its side stores into a project that a fixture can save and
 * open. Each call returns a fresh value, so tests can change theirs freely. The functions are
 * inline so that several test sources can include the header.
 */
#pragma once

#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// Three pages: p1 > frame f1 > rects r1, r2; p2 > rect r3; p3 empty. Comments: "c-node" on r3, "c-point" at a
// canvas point.
inline DesignDocument threePages() {
    // Parents are added before the children that name them by id: pages first, then the frame on
    // p1, then its rects. Keep that order when adding nodes.
    DesignDocument document = DesignDocument::empty("0.1");
    for (const char* page : {"p1", "p2", "p3"}) {
        test_support::addRootPage(document, test_support::makePage(page));
    }
    test_support::attach(document, NodeID("p1"), test_support::makeNode("f1", NodeType::frame, "Frame"));
    test_support::attach(document, NodeID("f1"), test_support::makeNode("r1", NodeType::rect, "Rect one"));
    test_support::attach(document, NodeID("f1"), test_support::makeNode("r2", NodeType::rect, "Rect two"));
    test_support::attach(document, NodeID("p2"), test_support::makeNode("r3", NodeType::rect, "Rect three"));
    // The same id serves as the map key and the comment's own id, so the two cannot drift apart. A
    // repeated id would replace the earlier comment.
    const auto addComment = [&document](const char* id, CommentAnchor anchor) {
        document.comments.insertOrAssign(
            CanonicalText(id),
            DesignComment{.id = CommentID(id), .body = "Look", .anchor = std::move(anchor)});
    };
    addComment("c-node", CommentAnchor::node(NodeID("r3")));
    addComment("c-point", CommentAnchor::point(Point{10, 20}));
    return document;
}

// An opacity track from 0 to 1 over the duration.
inline AnimationTrack fadeTrack(double duration) {
    // Keyframe times count from the start of the effect, so a duration of 2 puts the value 1 at
    // time 2.
    return AnimationTrack{
        .property = AnimatableProperty::opacity,
        .keyframes = {Keyframe{.time = 0, .value = 0}, Keyframe{.time = duration, .value = 1}}};
}

inline DesignAnimation makeAnimation(const std::string& id, const std::string& target,
                                     AnimationTrigger trigger = AnimationTrigger::onPageEnter,
                                     std::int64_t order = 0, double delay = 0, double duration = 1) {
    // The id doubles as the name. The duration sets both the timing and the last keyframe, so they
    // end together, while the delay stays out of the track: delay 2 with duration 1 still has
    // keyframes at 0 and 1.
    return DesignAnimation(AnimationID(id), id, NodeID(target), AnimationEffectKind::fade, trigger, order,
                           AnimationTiming{.delay = delay, .duration = duration}, {fadeTrack(duration)});
}

inline PrototypeConnection makeLink(const std::string& id, const std::string& source, const std::string& page,
                                    std::int64_t order = 0) {
    return PrototypeConnection{.id = PrototypeConnectionID(id),
                               .name = id,
                               .sourceId = NodeID(source),
                               .action = PrototypeAction::navigateToPage(NodeID(page)),
                               .order = order};
}

inline PrototypeStore oneFlow(std::optional<std::string> startingPage,
                              std::vector<PrototypeConnection> links) {
    PrototypeStore store;
    // Without a starting page the flow keeps an empty optional, not an empty node id, so tests can
    // cover a flow that has no start.
    store.flows.push_back(PrototypeFlow{
        .id = PrototypeFlowID("flow"),
        .name = "Flow",
        .startingPageId = startingPage ? std::optional<NodeID>(NodeID(*startingPage)) : std::nullopt,
        .connections = std::move(links)});
    return store;
}

inline ZentikProject projectOf(DesignDocument document, std::vector<DesignAnimation> animations = {},
                               PrototypeStore prototypes = {}) {
    // The version and title are defaults that a caller may overwrite afterwards, as the editing
    // fixture does for its three-page project. The arguments are taken by value and moved in, so
    // the caller's originals stay usable unless moved.
    ZentikProject project;
    project.schemaVersion = "1";
    project.metadata.title = "Loaded";
    project.document = std::move(document);
    project.animations = std::move(animations);
    project.prototypes = std::move(prototypes);
    return project;
}

// Node ids as plain texts, for readable comparisons.
inline std::vector<std::string> idTexts(const std::vector<NodeID>& ids) {
    // Order and duplicates are kept, so a comparison also catches ids that are misplaced or
    // repeated.
    std::vector<std::string> texts;
    for (const NodeID& id : ids) {
        texts.push_back(id.rawValue());
    }
    return texts;
}
// Animation ids as plain texts, in order.
inline std::vector<std::string> animationIds(const std::vector<DesignAnimation>& animations) {
    std::vector<std::string> ids;
    for (const DesignAnimation& animation : animations) {
        ids.push_back(animation.id.rawValue());
    }
    return ids;
}

} // namespace zentik::test_support
