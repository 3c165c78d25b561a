#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using Access = EditorSessionTestAccess;

// The project the session would save, in the codec's schema.
ZentikProject projectOfSession(const EditorSession& session) {
    ZentikProject project;
    project.schemaVersion = std::string(DesignPersistenceModule::currentZentikSchemaVersion);
    project.document = session.document();
    project.animations = session.animations();
    project.prototypes = session.prototypes();
    project.components = session.components();
    return project;
}

bool codecAccepts(const ZentikProject& project) {
    try {
        ZentikProjectCodec().validate(project);
        return true;
    } catch (const ZentikProjectError&) {
        return false;
    }
}

// The projects each store's step would leave, by store (components, prototype flows, animations, document);
// none for a store without a step that way.
std::array<std::optional<ZentikProject>, 4> projectsAfterEachStep(const EditorSession& session,
                                                                  bool undoing) {
    const ZentikProject current = projectOfSession(session);
    const auto target = [undoing](const auto& undoSteps, const auto& redoSteps) {
        using Store = decltype(undoSteps.back().before);
        if (undoing) {
            return undoSteps.empty() ? std::optional<Store>() : std::optional<Store>(undoSteps.back().before);
        }
        return redoSteps.empty() ? std::optional<Store>() : std::optional<Store>(redoSteps.back().after);
    };
    std::array<std::optional<ZentikProject>, 4> projects;
    if (const auto components =
            target(Access::componentUndoStack(session), Access::componentRedoStack(session))) {
        projects[0] = current;
        projects[0]->components = *components;
    }
    if (const auto prototypes =
            target(Access::prototypeUndoStack(session), Access::prototypeRedoStack(session))) {
        projects[1] = current;
        projects[1]->prototypes = *prototypes;
    }
    if (const auto animations =
            target(Access::animationUndoStack(session), Access::animationRedoStack(session))) {
        projects[2] = current;
        projects[2]->animations = *animations;
    }
    const CommandBus& bus = Access::commandBus(session);
    if (const DesignDocument* document = undoing ? bus.undoTarget() : bus.redoTarget()) {
        projects[3] = current;
        projects[3]->document = *document;
    }
    return projects;
}

class EditorSessionUndoRedoOrderTest : public test_support::EditorSessionFixture {
  protected:
    // page-1 and page-2, nothing on them.
    std::unique_ptr<EditorSession> twoEmptyPages() {
        DesignDocument document = DesignDocument::empty("0.1");
        test_support::addRootPage(document, test_support::makePage("page-1"));
        test_support::addRootPage(document, test_support::makePage("page-2"));
        std::unique_ptr<EditorSession> session = makeSession();
        session->load(test_support::projectOf(std::move(document)));
        return session;
    }
};

// The stores by index as projectsAfterEachStep lists them.
constexpr std::size_t componentsStore = 0;
constexpr std::size_t prototypesStore = 1;
constexpr std::size_t animationsStore = 2;
constexpr std::size_t documentStore = 3;

// A reference model of the order of steps: the store of each step made and undone, newest last.
struct StepOrderModel {
    std::vector<std::size_t> undoEntries;
    std::vector<std::size_t> redoEntries;

    void made(std::size_t store) {
        undoEntries.push_back(store);
        std::erase(redoEntries, store);
    }
    // The stores from the newest entry back, each once.
    std::vector<std::size_t> order(bool undoing) const {
        const std::vector<std::size_t>& entries = undoing ? undoEntries : redoEntries;
        std::vector<std::size_t> stores;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (std::find(stores.begin(), stores.end(), *entry) == stores.end()) {
                stores.push_back(*entry);
            }
        }
        return stores;
    }
    void stepped(std::size_t store, bool undoing) {
        std::vector<std::size_t>& from = undoing ? undoEntries : redoEntries;
        from.erase(std::prev(std::find(from.rbegin(), from.rend(), store).base()));
        (undoing ? redoEntries : undoEntries).push_back(store);
    }
};

struct Edit {
    const char* name;
    std::size_t store;
    std::function<void(EditorSession&)> make;
};

const Edit createRect{"create", documentStore, [](EditorSession& session) {
                          session.dispatch(CreateNodeCommand(
                              test_support::makeNode("rect", NodeType::rect, "Rect"), NodeID("page-1")));
                          session.select(NodeID("rect"));
                      }};
const Edit animateRect{"animate", animationsStore,
                       [](EditorSession& session) { session.addFadeInAnimationToSelection(); }};
const Edit linkRect{"link", prototypesStore, [](EditorSession& session) {
                        session.setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
                    }};
const Edit componentOfRect{"component", componentsStore, [](EditorSession& session) {
                               session.createComponentFromSelection(std::nullopt);
                           }};

// Every order of two and three edits that a rectangle made first allows, then every sequence of four undo and
// redo steps (whose prefixes are the sequences of two and three): each step takes the newest step that way
// (undo the last made, redo the last undone), whichever store holds it, passing over one whose project the
// codec refuses for the next newest; it changes only that store, and leaves a project that encodes and
// decodes.
TEST_F(EditorSessionUndoRedoOrderTest, EveryStepTakesTheNewestSoundStepAndLeavesASavableProject) {
    const std::vector<std::vector<Edit>> scripts = {
        {createRect, animateRect},
        {createRect, linkRect},
        {createRect, componentOfRect},
        {createRect, animateRect, linkRect},
        {createRect, linkRect, animateRect},
        {createRect, animateRect, componentOfRect},
        {createRect, componentOfRect, animateRect},
        {createRect, linkRect, componentOfRect},
        {createRect, componentOfRect, linkRect},
    };
    constexpr std::size_t stepCount = 4;
    // Steps whose newest step would have left a refused project, so the next newest was taken.
    std::size_t passedOver = 0;
    for (const std::vector<Edit>& script : scripts) {
        for (unsigned pattern = 0; pattern < (1U << stepCount); ++pattern) {
            std::string trace;
            std::unique_ptr<EditorSession> session = twoEmptyPages();
            StepOrderModel model;
            for (const Edit& edit : script) {
                trace += std::string(edit.name) + " ";
                edit.make(*session);
                model.made(edit.store);
            }
            for (std::size_t step = 0; step < stepCount; ++step) {
                const bool undoing = (pattern & (1U << step)) == 0;
                trace += undoing ? "undo " : "redo ";
                SCOPED_TRACE(trace);
                if (!(undoing ? session->canUndo() : session->canRedo())) {
                    continue;
                }
                const std::array<std::optional<ZentikProject>, 4> candidates =
                    projectsAfterEachStep(*session, undoing);
                const ZentikProject before = projectOfSession(*session);
                std::optional<ZentikProject> expected;
                std::size_t chosen = documentStore;
                bool refusedEarlier = false;
                for (const std::size_t store : model.order(undoing)) {
                    const std::optional<ZentikProject>& candidate = candidates[store];
                    ASSERT_TRUE(candidate.has_value()) << "the model and the session disagree";
                    if (codecAccepts(*candidate)) {
                        expected = candidate;
                        chosen = store;
                        break;
                    }
                    refusedEarlier = true;
                }
                passedOver += expected && refusedEarlier ? 1 : 0;
                if (!expected) {
                    EXPECT_THROW(undoing ? session->undo() : session->redo(), HistoryStepError);
                    EXPECT_EQ(projectOfSession(*session), before);
                    continue;
                }
                undoing ? session->undo() : session->redo();
                model.stepped(chosen, undoing);
                const ZentikProject after = projectOfSession(*session);
                EXPECT_EQ(after, *expected);
                EXPECT_EQ(ZentikProjectCodec().decode(ZentikProjectCodec().encode(after)), after);
            }
        }
    }
    // Steps undone in the reverse of their making and redone in the reverse of their undoing always leave a
    // state the person had, so among these edits no step ever has to wait.
    EXPECT_EQ(passedOver, 0U);
}

} // namespace
} // namespace zentik
