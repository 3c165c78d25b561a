/*
 * Tests which store's history the next undo or redo should step: components, prototype flows,
 * animations or the document. The chooser goes through the stores in a given order, tries the
 * project that a step would leave and passes over a step that would leave it invalid. A scene
 * bundles the current project, three snapshot histories and a command bus. Its project document is
 * a copy of the bus's, so a test that moves the bus must copy the document again before choosing.
 */
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DuzaziDurOred/Session/Road/HistoryStepChooser.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "Support/ExpectedError.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

// Page p1 holding rect r1; the bus has created "rect" on p1 and undone it, so its redo brings "rect" back and
// its undo is empty. Each history holds what a row gives it.
struct ChooserScene {
    ZentikProject current;
    ComponentHistory components;
    PrototypeHistory prototypes;
    AnimationHistory animations;
    CommandBus bus;

    // The bus gets its document from a static function, so its construction does not depend on the
    // members declared before it.
    ChooserScene() : bus(pageWithRect()) {
        current.schemaVersion = std::string(DesignPersistenceModule::currentZentikSchemaVersion);
        bus.dispatch(CreateNodeCommand(test_support::makeNode("rect", NodeType::rect), NodeID("p1")));
        bus.undo();
        // Taken after the undo, so the project holds r1 without "rect". Copied before it, the
        // project would show a node that the bus no longer has.
        current.document = bus.document();
    }

    // An empty order is the default, which leaves the choice to the chooser's fixed order.
    HistoryStore choose(HistoryDirection direction, std::vector<HistoryStore> order = {}) const {
        return chooseHistoryStep(direction,
                                 {current, components, prototypes, animations, bus, std::move(order)});
    }

    static DesignDocument pageWithRect() {
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage("p1"));
        test_support::attach(document, NodeID("p1"), test_support::makeNode("r1", NodeType::rect));
        return document;
    }
};

ComponentStore oneComponent() {
    ComponentStore store;
    store.definitions.push_back(ComponentDefinition{
        .id = "card", .name = "Card", .rootNode = test_support::makeNode("card", NodeType::rect)});
    return store;
}

// Steps each store's history takes the same way in both directions, so a row reads for undo and redo alike.
template <class Store> SnapshotHistory<Store> stepTo(const Store& current, const Store& target) {
    // The undo entry runs from the target to the current store and the redo entry from the current
    // store to the target. Undoing the one and redoing the other both end at the target.
    return SnapshotHistory<Store>({{target, current}}, {{current, target}});
}

TEST(HistoryStepChooserTest, TakesTheFirstStoreInOrderWhoseStepLeavesASoundProject) {
    using Animations = std::vector<DesignAnimation>;
    struct Row {
        const char* name;
        std::optional<ComponentStore> components;
        std::optional<PrototypeStore> prototypes;
        std::optional<Animations> animations;
        HistoryStore expected;
        // Most recent first; stores left out follow in the fixed order.
        std::vector<HistoryStore> order = {};
    };
    // r1 is on the page in both directions, so steps that refer to it are sound. No node is called
    // "gone", so steps that refer to it would leave a dangling reference and must be refused.
    const Animations fadeOnR1{test_support::makeAnimation("fade", "r1")};
    const Animations fadeOnMissing{test_support::makeAnimation("fade", "gone")};
    const PrototypeStore linkFromR1 = test_support::oneFlow("p1", {test_support::makeLink("l1", "r1", "p1")});
    const PrototypeStore linkFromMissing =
        test_support::oneFlow("p1", {test_support::makeLink("l1", "gone", "p1")});
    // The first rows drop one store after another to show the fixed order: components, prototypes,
    // animations, document. The later ones give an order that overrides it. For example, with
    // {prototypes, animations} and a link from "gone", the prototype step is refused and
    // animations are chosen, although components also have a step and come first in the fixed
    // order.
    const Row rows[] = {
        {"components before everything", oneComponent(), linkFromR1, fadeOnR1, HistoryStore::components},
        {"prototype flows before animations", std::nullopt, linkFromR1, fadeOnR1, HistoryStore::prototypes},
        {"animations before the document", std::nullopt, std::nullopt, fadeOnR1, HistoryStore::animations},
        {"a refused link waits for the animations", std::nullopt, linkFromMissing, fadeOnR1,
         HistoryStore::animations},
        {"refused side steps wait for the document", std::nullopt, linkFromMissing, fadeOnMissing,
         HistoryStore::document},
        {"nothing but the document", std::nullopt, std::nullopt, std::nullopt, HistoryStore::document},
        {"the newest step first",
         oneComponent(),
         linkFromR1,
         fadeOnR1,
         HistoryStore::document,
         {HistoryStore::document, HistoryStore::animations}},
        {"stores the order leaves out follow it",
         oneComponent(),
         linkFromR1,
         fadeOnR1,
         HistoryStore::animations,
         {HistoryStore::animations}},
        {"a refused newest step waits for the next newest",
         oneComponent(),
         linkFromMissing,
         fadeOnR1,
         HistoryStore::animations,
         {HistoryStore::prototypes, HistoryStore::animations}},
        {"a store without a step in that direction is passed",
         std::nullopt,
         linkFromR1,
         std::nullopt,
         HistoryStore::prototypes,
         {HistoryStore::animations, HistoryStore::prototypes}},
    };
    for (const HistoryDirection direction : {HistoryDirection::undo, HistoryDirection::redo}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            ChooserScene scene;
            // The scene starts with a redo and no undo on the bus. For the undo direction the redo
            // is played first, so that the document has a step that way too and the same rows
            // hold.
            if (direction == HistoryDirection::undo) {
                // The bus's undo would remove r1's page sibling "rect", which nothing needs.
                scene.bus.redo();
                scene.current.document = scene.bus.document();
            }
            // A store that the row leaves empty keeps its empty history, so the chooser finds no
            // step there and passes it.
            if (row.components) {
                scene.components = stepTo(scene.current.components, *row.components);
            }
            if (row.prototypes) {
                scene.prototypes = stepTo(scene.current.prototypes, *row.prototypes);
            }
            if (row.animations) {
                scene.animations = stepTo(scene.current.animations, *row.animations);
            }
            EXPECT_EQ(scene.choose(direction, row.order), row.expected);
        }
    }
}

TEST(HistoryStepChooserTest, WithNoStepAnywhereTheDocumentReportsItself) {
    ChooserScene scene;
    // The bus's undo is spent and the three histories are empty. The answer is still a store and
    // not an error, so the caller goes to the document, where the lack of a step shows.
    EXPECT_EQ(scene.choose(HistoryDirection::undo), HistoryStore::document);
}

TEST(HistoryStepChooserTest, WhenEveryStepWouldBreakTheProjectItThrowsTheFirstRefusal) {
    ChooserScene scene;
    // The animation step is the sole undo step here, because the bus has nothing left to undo. No
    // other store can take over when it is refused.
    scene.animations = stepTo(scene.current.animations, {test_support::makeAnimation("fade", "gone")});
    // The inner text names what is wrong with the project, and the thrown error puts the
    // direction's own sentence in front of it.
    const std::string refusal =
        "Zentik project contains an invalid DesignDocument: Animation 'fade' targets missing node 'gone'.";
    test_support::expectThrown(
        [&] { scene.choose(HistoryDirection::undo); },
        HistoryStepError::wouldBreakProject(HistoryDirection::undo, refusal),
        ("Nothing can be undone without leaving a project that cannot be saved: " + refusal).c_str());

    // The bus's redo is sound, so redo is not refused.
    EXPECT_EQ(scene.choose(HistoryDirection::redo), HistoryStore::document);
}

TEST(HistoryStepChooserTest, ADocumentStepThatStrandsAnAnimationIsRefused) {
    ChooserScene scene;
    scene.bus.redo();
    scene.current.document = scene.bus.document();
    // The animation is set in the project directly, with no history entry, so undoing the document
    // cannot take it away as well. Removing "rect" would leave "fade" without its target.
    scene.current.animations = {test_support::makeAnimation("fade", "rect")};

    EXPECT_THROW(scene.choose(HistoryDirection::undo), HistoryStepError);
}

} // namespace
} // namespace zentik
