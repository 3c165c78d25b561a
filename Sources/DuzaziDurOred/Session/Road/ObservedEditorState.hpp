#pragma once

#include "DuzaziDurOred/Session/Road/PreviewDurationMemo.hpp"
#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"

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

template <EditorStatePart... Owned>
const EditorState& EditorStateWriter<Owned...>::operator*() const noexcept {
    return *state_;
}
template <EditorStatePart... Owned>
const EditorState* EditorStateWriter<Owned...>::operator->() const noexcept {
    return state_.operator->();
}
template <EditorStatePart... Owned> double EditorStateWriter<Owned...>::memoizedPreviewDuration() const {
    return state_.memoizedPreviewDuration();
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyView(EditorDocumentView next,
                                            std::optional<EditorSessionField> inPlace) const {
    static_assert(owns(EditorStatePart::view), "the writer does not own this part of the state");
    state_.applyView(std::move(next), inPlace);
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyFocus(EditorFocus next,
                                             std::optional<EditorSessionField> inPlace) const {
    static_assert(owns(EditorStatePart::focus), "the writer does not own this part of the state");
    state_.applyFocus(std::move(next), inPlace);
}
template <EditorStatePart... Owned> void EditorStateWriter<Owned...>::applyChrome(EditorChrome next) const {
    static_assert(owns(EditorStatePart::chrome), "the writer does not own this part of the state");
    state_.applyChrome(std::move(next));
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applySideStores(EditorSideStores next) const {
    static_assert(owns(EditorStatePart::stores), "the writer does not own this part of the state");
    state_.applySideStores(std::move(next));
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyTimeline(AnimationTimelineState next,
                                                std::optional<EditorSessionField> inPlace) const {
    static_assert(owns(EditorStatePart::timeline), "the writer does not own this part of the state");
    state_.applyTimeline(std::move(next), inPlace);
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyConnection(EditorWorkspaceConnection next) const {
    static_assert(owns(EditorStatePart::connection), "the writer does not own this part of the state");
    state_.applyConnection(std::move(next));
}
template <EditorStatePart... Owned> void EditorStateWriter<Owned...>::applyGallery(EditorGallery next) const {
    static_assert(owns(EditorStatePart::gallery), "the writer does not own this part of the state");
    state_.applyGallery(std::move(next));
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyTerminalTabs(EditorTerminalTabList next) const {
    static_assert(owns(EditorStatePart::terminals), "the writer does not own this part of the state");
    state_.applyTerminalTabs(std::move(next));
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyPlayback(EditorPlayback next) const {
    static_assert(owns(EditorStatePart::playback), "the writer does not own this part of the state");
    state_.applyPlayback(std::move(next));
}
template <EditorStatePart... Owned>
template <class Store, class Edit>
void EditorStateWriter<Owned...>::editSideStore(Store EditorSideStores::*store, Edit&& edit) const {
    static_assert(owns(EditorStatePart::stores), "the writer does not own this part of the state");
    state_.editSideStore(store, std::forward<Edit>(edit));
}
template <EditorStatePart... Owned>
template <class Runtime, class Step>
void EditorStateWriter<Owned...>::driveRuntime(std::optional<Runtime> EditorPlayback::*runtime,
                                               EditorSessionField which, Step&& step) const {
    static_assert(owns(EditorStatePart::playback), "the writer does not own this part of the state");
    state_.driveRuntime(runtime, which, std::forward<Step>(step));
}

} // namespace zentik
