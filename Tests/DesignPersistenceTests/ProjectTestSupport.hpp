#pragma once

#include "DesignPersistence/ZentikProject.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik::test_support {

inline AnimationTrack opacityTrack(std::vector<double> times) {
    AnimationTrack track{AnimatableProperty::opacity, {}};
    for (double time : times) {
        track.keyframes.push_back(Keyframe{time, time, AnimationEasing::easeOut()});
    }
    return track;
}

inline DesignAnimation fadeOf(const std::string& id, const std::string& target) {
    return DesignAnimation(AnimationID(id), std::string("Fade ") + target, NodeID(target),
                           AnimationEffectKind::fade, AnimationTrigger::onPageEnter, 1,
                           AnimationTiming{0.25, 1.5, AnimationEasing::customBezier(0.4, 0, 0.2, 1)},
                           {opacityTrack({0, 0.5, 1.5})});
}

inline PrototypeStore flowTo(const std::string& sourceId, const std::string& pageId) {
    PrototypeConnection connection{PrototypeConnectionID("c1"),
                                   "Open",
                                   NodeID(sourceId),
                                   PrototypeTrigger::tap,
                                   PrototypeAction::navigateToPage(NodeID(pageId)),
                                   PrototypeTransition::dissolve,
                                   2};
    PrototypeStore store;
    store.activeFlowId = PrototypeFlowID("main");
    store.flows.push_back(PrototypeFlow{PrototypeFlowID("main"), "Main", NodeID(pageId), {connection}});
    return store;
}

// A component whose nodes name a parent and a child that the document does not hold.
inline ComponentStore detachedComponents() {
    DesignNode root = test_support::makeNode("card", NodeType::card, "Card");
    root.parentId = NodeID("ghost-parent");
    root.children = {NodeID("missing-child")};
    return ComponentStore{{ComponentDefinition{CanonicalText("card-component"), "Card", root, {}}}};
}

// A valid project with every part filled: metadata with all optionals, example block, the minimal document,
// one animation, one flow and one component.
inline ZentikProject fullProject() {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata =
        ZentikProjectMetadata{"Launch Deck",          ZentikProjectKind::template_, "0.1",
                              "2025-03-01T10:00:00Z", "2025-03-02T11:30:00Z",       "Slides for the launch",
                              {"deck", "launch"}};
    project.example = ZentikExampleMetadata{CanonicalText("launch"), "Decks", "launch.png", -4};
    project.document = test_support::minimalValid();
    project.animations = {fadeOf("fade-text", "text-1")};
    project.prototypes = flowTo("rect-1", "page-1");
    project.components = detachedComponents();
    return project;
}

// The smallest valid project: the minimal document and nothing beside it.
inline ZentikProject plainProject() {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata = ZentikProjectMetadata{"Plain", ZentikProjectKind::document, "0.1", {}, {}, {}, {}};
    project.document = test_support::minimalValid();
    return project;
}

// The codec every test of a project's bytes goes through; it holds no state.
inline const ZentikProjectCodec codec;

inline std::string textOf(const Json& json) {
    return writeJSON(json);
}

// The codec's error for `bytes`; a failure is recorded when decoding succeeds or throws something else.
inline std::optional<ZentikProjectError> decodeError(std::string_view bytes) {
    try {
        ZentikProjectCodec().decode(bytes);
        ADD_FAILURE() << "decoded";
    } catch (const ZentikProjectError& error) {
        return error;
    }
    return std::nullopt;
}

inline std::optional<ZentikProjectError> encodeError(const ZentikProject& project) {
    try {
        ZentikProjectCodec().encode(project);
        ADD_FAILURE() << "encoded";
    } catch (const ZentikProjectError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace zentik::test_support
