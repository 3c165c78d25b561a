/*
 * Picks which store the next undo or redo acts on, without taking the step. Each store's target
 * value is put into a copy of the current project, the project codec validates that copy, and the
 * first store to pass wins. One StepTrial serves the whole choice: the refusal it remembers tells
 * "no store has a step" apart from "every step was refused" once the loop runs out.
 */
#include "DuzaziDurOred/Session/Road/HistoryStepChooser.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace zentik {

namespace {

// Null means there is no step that way. This overload and the one for the bus give acceptsStep one
// call for both kinds of history.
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
    // Holds a reference, so the project must outlive the trial.
    explicit StepTrial(const ZentikProject& current) : current_(current) {}

    // Whether the store has a step and the project with that step's store in place is accepted.
    template <class Store> bool accepts(const Store* target, Store ZentikProject::*store) {
        // Having no step is not a refusal, so firstRefusal_ stays untouched.
        if (target == nullptr) {
            return false;
        }
        // A fresh copy for each try keeps the current project unchanged and lets no earlier
        // candidate's store leak into this one.
        ZentikProject candidate = current_;
        candidate.*store = *target;
        try {
            // A refusal arrives as a thrown ZentikProjectError; any other exception leaves the
            // choice altogether.
            ZentikProjectCodec().validate(candidate);
            return true;
        } catch (const ZentikProjectError& refusal) {
            // Later refusals are dropped, so the text belongs to the step that came first in the
            // trial order.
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
    // Reached only by a value outside the enum, since both cases return above.
    return {};
}

// The sources' order, then the stores it leaves out in the fixed order.
std::vector<HistoryStore> trialOrder(const std::vector<HistoryStore>& order) {
    std::vector<HistoryStore> stores = order;
    // An order of document, animations becomes document, animations, components, prototypes; an
    // empty order becomes this fixed list.
    for (const HistoryStore store : {HistoryStore::components, HistoryStore::prototypes,
                                     HistoryStore::animations, HistoryStore::document}) {
        if (std::find(stores.begin(), stores.end(), store) == stores.end()) {
            stores.push_back(store);
        }
    }
    return stores;
}

// Pairs each store's history with the project member it restores. A new store needs a case here
// and a place in trialOrder's fixed list, or it is not tried by default.
bool acceptsStep(StepTrial& trial, HistoryStore store, HistoryDirection direction,
                 const HistoryStepSources& sources) {
    switch (store) {
    case HistoryStore::components:
        return trial.accepts(stepTarget(sources.components, direction), &ZentikProject::components);
    case HistoryStore::prototypes:
        return trial.accepts(stepTarget(sources.prototypes, direction), &ZentikProject::prototypes);
    case HistoryStore::animations:
        return trial.accepts(stepTarget(sources.animations, direction), &ZentikProject::animations);
    case HistoryStore::document:
        return trial.accepts(stepTarget(sources.document, direction), &ZentikProject::document);
    }
    return false;
}

} // namespace

HistoryStore chooseHistoryStep(HistoryDirection direction, const HistoryStepSources& sources) {
    StepTrial trial(sources.current);
    for (const HistoryStore store : trialOrder(sources.order)) {
        if (acceptsStep(trial, store, direction, sources)) {
            return store;
        }
    }
    // No store has a step at all: the bus says there is nothing to do.
    if (!trial.firstRefusal()) {
        // No refusal after the loop means every target was null, since a target that is present
        // either returns its store or leaves a refusal.
        return HistoryStore::document;
    }
    throw HistoryStepError::wouldBreakProject(direction, *trial.firstRefusal());
}

HistoryStepError::HistoryStepError(Case errorCase, std::string refusal)
    : CaseError(errorCase, std::move(refusal), historyStepErrorText) {}

} // namespace zentik
