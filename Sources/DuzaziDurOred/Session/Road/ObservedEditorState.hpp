#pragma once

#include "DuzaziDurOred/Session/Road/PreviewDurationMemo.hpp"
#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <cassert>
#include <optional>
#include <utility>

namespace zentik {

// The editor's state with the observers of its fields. Every write goes through one apply per sub-value,
// which stores the sub-value's fields in declaration order by one rule: a value equal to the stored one is
// stored without a word, a different one is stored, then reported. A field named `inPlace` was changed in
// place (cleared, stamped) and is reported even when equal. An operation that writes several fields in
// another order applies them one after the other.
// A copy of the value with the edit made: the next sub-value an apply takes.
template <class Value, class Edit> Value edited(const Value& value, Edit&& edit) {
    Value next = value;
    std::forward<Edit>(edit)(next);
    return next;
}

class ObservedEditorState {
  public:
    explicit ObservedEditorState(EditorState initial) : state_(std::move(initial)) {}

    const EditorState& operator*() const noexcept { return state_; }
    const EditorState* operator->() const noexcept { return &state_; }

    EditorSessionObservation observe(EditorSessionObserver callback) {
        return observers_.subscribe(std::move(callback));
    }
    // A change of what the session holds beside the state (the command bus, the side histories).
    void report(EditorSessionField which) {
        confirmNotNotifying();
        notify(which);
    }
    // animationPreviewDuration of the state, kept between the reported changes of what it reads.
    double memoizedPreviewDuration() { return previewDuration_.duration(state_); }

    void applyView(EditorDocumentView next, std::optional<EditorSessionField> inPlace = std::nullopt);
    void applyFocus(EditorFocus next, std::optional<EditorSessionField> inPlace = std::nullopt);
    void applyChrome(EditorChrome next);
    void applySideStores(EditorSideStores next);
    void applyTimeline(AnimationTimelineState next, std::optional<EditorSessionField> inPlace = std::nullopt);
    void applyConnection(EditorWorkspaceConnection next);
    void applyGallery(EditorGallery next);
    // The records, then the active id.
    void applyTerminalTabs(EditorTerminalTabList next);
    void applyPlayback(EditorPlayback next);

    // The side stores with one of them edited, applied.
    template <class Store, class Edit> void editSideStore(Store EditorSideStores::*store, Edit&& edit) {
        EditorSideStores next = state_.stores;
        std::forward<Edit>(edit)(next.*store);
        applySideStores(std::move(next));
    }
    // Runs `step` on the running runtime where it stands and reports it changed; nothing without one. A
    // running presentation holds every page's draw list: it moves on at every tick, never copied or compared.
    template <class Runtime, class Step>
    void driveRuntime(std::optional<Runtime> EditorPlayback::*runtime, EditorSessionField which,
                      Step&& step) {
        std::optional<Runtime>& running = state_.playback.*runtime;
        if (!running) {
            return;
        }
        confirmNotNotifying();
        std::forward<Step>(step)(*running);
        notify(which);
    }

  private:
    template <class Value>
    void write(Value& field, Value&& value, EditorSessionField which,
               const std::optional<EditorSessionField>& inPlace) {
        const bool changed = inPlace == which || !(field == value);
        field = std::move(value);
        if (changed) {
            notify(which);
        }
    }
    void notify(EditorSessionField which) {
        previewDuration_.noteChange(which);
        observers_.notify(which);
    }
    void confirmNotNotifying() const {
        assert(!observers_.isNotifying() && "an observer of the editor session called one of its operations");
    }

    EditorState state_;
    EditorSessionObservers observers_;
    PreviewDurationMemo previewDuration_;
};

} // namespace zentik
