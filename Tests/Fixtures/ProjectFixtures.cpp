/*
 * Puts a fixed load of animations and prototype links on top of the balanced document.
 * animatedBalancedProject makes the document first, then derives each animation and link from its
 * index alone, so every run gives the same project. Node ids are composed as text and not looked
 * up, so they rely on the generator's naming and on its page size.
 */
#include "Fixtures/ProjectFixtures.hpp"

#include "Fixtures/DocumentFixtures.hpp"

#include <array>
#include <cstddef>
#include <string>

namespace zentik::test_support {

namespace {

// More than the 150 nodes targeted, so the last 50 animations fall on nodes that already have one.
constexpr std::size_t fixtureAnimationCount = 200;
constexpr std::size_t fixtureLinkCount = 100;

// Node `index` of the first page, as the balanced generator names it (index 1 and up).
NodeID firstPageNode(std::size_t index) {
    return NodeID("p1-n" + std::to_string(index));
}

// Different moduli vary the properties independently of each other. Index 150 targets p1-n1, as
// index 0 does, but lasts 0.7 instead of 0.4 and waits 0.35 instead of 0.
DesignAnimation fixtureAnimation(std::size_t index) {
    constexpr std::array<AnimationTrigger, 6> triggers{
        AnimationTrigger::onPageEnter, AnimationTrigger::onAppear, AnimationTrigger::onClick,
        AnimationTrigger::onTap,       AnimationTrigger::timeline, AnimationTrigger::manual};
    const double duration = 0.4 + 0.1 * static_cast<double>(index % 7);
    const AnimationTiming timing{.delay = 0.05 * static_cast<double>(index % 11), .duration = duration};
    std::vector<AnimationTrack> tracks{
        AnimationTrack{AnimatableProperty::opacity, {Keyframe{0, 0}, Keyframe{duration, 1}}},
        AnimationTrack{AnimatableProperty::scale, {Keyframe{0, 0.8}, Keyframe{duration, 1}}},
    };
    // Every third node has two animations, so later ones replace earlier ones in the preview.
    const NodeID target = firstPageNode(1 + index % 150);
    return DesignAnimation(AnimationID("animation-" + std::to_string(index)),
                           "Animation " + std::to_string(index), target, AnimationEffectKind::scale,
                           triggers[index % triggers.size()], static_cast<std::int64_t>(index % 5), timing,
                           std::move(tracks));
}

// Sources run from p1-n200 to p1-n299, clear of the animated nodes 1 to 150 and within the page's
// 1,000. Ten links share each order value, and since order keeps the index's parity, even orders
// are instant and odd ones dissolve.
PrototypeFlow fixtureFlow() {
    PrototypeFlow flow{
        .id = PrototypeFlowID("main"), .name = "Main flow", .startingPageId = NodeID("page-1")};
    for (std::size_t index = 0; index < fixtureLinkCount; ++index) {
        flow.connections.push_back(PrototypeConnection{
            .id = PrototypeConnectionID("link-" + std::to_string(index)),
            .name = "Link " + std::to_string(index),
            .sourceId = firstPageNode(200 + index),
            .action = PrototypeAction::navigateToPage(NodeID("page-2")),
            .transition = index % 2 == 0 ? PrototypeTransition::instant : PrototypeTransition::dissolve,
            .order = static_cast<std::int64_t>(index % 10),
        });
    }
    return flow;
}

} // namespace

ZentikProject animatedBalancedProject() {
    ZentikProject project;
    project.schemaVersion = "1";
    project.metadata.title = "Animated balanced";
    // The default of ten pages gives the links their second page to lead to.
    project.document = balanced();
    for (std::size_t index = 0; index < fixtureAnimationCount; ++index) {
        project.animations.push_back(fixtureAnimation(index));
    }
    project.prototypes.activeFlowId = PrototypeFlowID("main");
    project.prototypes.flows.push_back(fixtureFlow());
    return project;
}

} // namespace zentik::test_support
