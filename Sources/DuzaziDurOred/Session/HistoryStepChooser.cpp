/*
 * Picks which of the four histories the next undo or redo moves, without moving any of them. Each
 * store's target is placed in a copy of the current project and put through the codec's
 * validation; the first accepted one wins, in the order components, prototypes, animations,
 * document. When steps exist but none is accepted, the first refusal's text goes into the thrown
 * HistoryStepError.
 */
#include "DuzaziDurOred/Session/HistoryStepChooser.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"

#include <optional>
#include <utility>

namespace zentik {

namespace {

template <class Store>
const Store* stepTarget(const SnapshotHistory<Store>& history, HistoryDirection direction) {
    return direction == HistoryDirection::undo ? history.undoTarget() : history.redoTarget();
}

const DesignDocument* stepTarget(const CommandBus& bus, HistoryDirection direction) {
    return direction == HistoryDirection::undo ? bus.undoTarget() : bus.redoTarget();
}

// Tries each store's step in order and keeps the codec's text for the first refused one.
class StepTrial {
  public:
    explicit StepTrial(const ZentikProject& current) : current_(current) {}

    // Whether the store has a step and the project with that step's store in place is accepted.
    template <class Store> bool accepts(const Store* target, Store ZentikProject::*store) {
        if (target == nullptr) {
            return false;
        }
        // The trial changes a copy, so a refused step leaves the current project as it was. Only
        // ZentikProjectError counts as a refusal; another exception leaves the chooser.
        ZentikProject candidate = current_;
        candidate.*store = *target;
        try {
            ZentikProjectCodec().validate(candidate);
            return true;
        } catch (const ZentikProjectError& refusal) {
            // Later refusals are dropped, so the error names the problem of the store tried first.
            if (!firstRefusal_) {
                firstRefusal_ = refusal.message();
            }
            return false;
        }
    }

    const std::optional<std::string>& firstRefusal() const noexcept { return firstRefusal_; }

  private:
    const ZentikProject& current_;
    std::optional<std::string> firstRefusal_;
};

std::string historyStepErrorText(HistoryStepErrorCase errorCase, const std::string& refusal) {
    switch (errorCase) {
    case HistoryStepErrorCase::undoWouldBreakProject:
        return "Nothing can be undone without leaving a project that cannot be saved: " + refusal;
    case HistoryStepErrorCase::redoWouldBreakProject:
        return "Nothing can be redone without leaving a project that cannot be saved: " + refusal;
    }
    return {};
}

} // namespace

HistoryStore chooseHistoryStep(HistoryDirection direction, const HistoryStepSources& sources) {
    StepTrial trial(sources.current);
    if (trial.accepts(stepTarget(sources.components, direction), &ZentikProject::components)) {
        return HistoryStore::components;
    }
    if (trial.accepts(stepTarget(sources.prototypes, direction), &ZentikProject::prototypes)) {
        return HistoryStore::prototypes;
    }
    if (trial.accepts(stepTarget(sources.animations, direction), &ZentikProject::animations)) {
        return HistoryStore::animations;
    }
    const DesignDocument* document = stepTarget(sources.document, direction);
    // With no step in any store there is no refusal either, and the document is returned instead
    // of an error. If components had a refused step and the document has none, the refusal makes
    // this false and the throw follows.
    if (trial.accepts(document, &ZentikProject::document) || (document == nullptr && !trial.firstRefusal())) {
        return HistoryStore::document;
    }
    // A refusal is present here: either the document's own step was just refused, or the condition
    // above failed because an earlier store had recorded one.
    throw HistoryStepError::wouldBreakProject(direction, *trial.firstRefusal());
}

HistoryStepError::HistoryStepError(Case errorCase, std::string refusal)
    : CaseError(errorCase, std::move(refusal), historyStepErrorText) {}

} // namespace zentik
