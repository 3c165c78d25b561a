#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignPersistence/DesignPersistenceModule.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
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

// The projects each store's step would leave, in the order undo and redo serve the stores (components,
// prototype flows, animations, document); none for a store without a step that way.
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

struct Edit {
    const char* name;
    std::function<void(EditorSession&)> make;
};

const Edit createRect{"create", [](EditorSession& session) {
                          session.dispatch(CreateNodeCommand(
                              test_support::makeNode("rect", NodeType::rect, "Rect"), NodeID("page-1")));
                          session.select(NodeID("rect"));
                      }};
const Edit animateRect{"animate", [](EditorSession& session) { session.addFadeInAnimationToSelection(); }};
const Edit linkRect{"link", [](EditorSession& session) {
                        session.setPrototypeLinkForSelection(NodeID("page-2"), PrototypeTransition::instant);
                    }};
const Edit componentOfRect{
    "component", [](EditorSession& session) { session.createComponentFromSelection(std::nullopt); }};

// Every order of two and three edits that a rectangle made first allows, then every sequence of four undo and
// redo steps (whose prefixes are the sequences of two and three): each step takes the first store, by store,
// whose step leaves a project the codec accepts, changes only that store, and leaves a project that encodes
// and decodes.
TEST_F(EditorSessionUndoRedoOrderTest, EveryStepTakesTheFirstSoundStoreAndLeavesASavableProject) {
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
    // Steps whose first store by order would have left a refused project, so the next store's step was taken.
    std::size_t passedOver = 0;
    for (const std::vector<Edit>& script : scripts) {
        for (unsigned pattern = 0; pattern < (1U << stepCount); ++pattern) {
            std::string trace;
            std::unique_ptr<EditorSession> session = twoEmptyPages();
            for (const Edit& edit : script) {
                trace += std::string(edit.name) + " ";
                edit.make(*session);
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
                bool refusedEarlier = false;
                for (const std::optional<ZentikProject>& candidate : candidates) {
                    if (candidate && codecAccepts(*candidate)) {
                        expected = candidate;
                        break;
                    }
                    refusedEarlier = refusedEarlier || candidate.has_value();
                }
                passedOver += expected && refusedEarlier ? 1 : 0;
                if (!expected) {
                    EXPECT_THROW(undoing ? session->undo() : session->redo(), HistoryStepError);
                    EXPECT_EQ(projectOfSession(*session), before);
                    continue;
                }
                undoing ? session->undo() : session->redo();
                const ZentikProject after = projectOfSession(*session);
                EXPECT_EQ(after, *expected);
                EXPECT_EQ(ZentikProjectCodec().decode(ZentikProjectCodec().encode(after)), after);
            }
        }
    }
    EXPECT_GT(passedOver, 0U);
}

} // namespace
} // namespace zentik
