#pragma once

#include "DesignCommands/CommandBus.hpp"
#include "DesignPersistence/ZentikProject.hpp"
#include "DuzaziDurOred/Session/Road/EditorEditSnapshots.hpp"
#include "Platform/Error.hpp"

#include <string>
#include <vector>

namespace zentik {

enum class HistoryDirection { undo, redo };

// The stores a history step restores, in the order undo and redo serve them.
enum class HistoryStore { components, prototypes, animations, document };

// What one undo or redo may restore: the project as it stands and the four histories.
struct HistoryStepSources {
    const ZentikProject& current;
    const ComponentHistory& components;
    const PrototypeHistory& prototypes;
    const AnimationHistory& animations;
    const CommandBus& document;
    // The stores in the order the person's steps that way were made, most recent first (HistoryTimeline);
    // stores it leaves out follow in the order components, prototype flows, animations, document.
    std::vector<HistoryStore> order = {};
};

// The first store in the sources' order that has a step that way and whose step leaves a project the
// project codec accepts. A step that would leave a refused project waits (an animation redone before the
// node it targets waits for the node's step), so no undo or redo makes the project unsavable. The document
// when no store has a step, so that the bus reports there is nothing to do. Throws HistoryStepError when
// every store's step would leave a refused project.
HistoryStore chooseHistoryStep(HistoryDirection direction, const HistoryStepSources& sources);

enum class HistoryStepErrorCase { undoWouldBreakProject, redoWouldBreakProject };

// Every step undo or redo could take would leave a project the codec refuses; the payload is the codec's
// text for the first of them.
class HistoryStepError : public CaseError<HistoryStepErrorCase, std::string> {
  public:
    static HistoryStepError wouldBreakProject(HistoryDirection direction, std::string refusal) {
        return {direction == HistoryDirection::undo ? Case::undoWouldBreakProject
                                                    : Case::redoWouldBreakProject,
                std::move(refusal)};
    }

  private:
    HistoryStepError(Case errorCase, std::string refusal);
};

} // namespace zentik
