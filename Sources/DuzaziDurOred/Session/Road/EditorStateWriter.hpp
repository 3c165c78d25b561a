/*
 * Limits at compile time who may change which part of an ObservedEditorState. The template
 * arguments name the parts a holder owns; each apply method checks its part with a static_assert,
 * then moves the new value on to the state. A writer holds just a reference, so its copies all act
 * on the same state, which must outlive them. Handing a writer to a function that takes fewer
 * parts converts it implicitly, so rights can shrink along a chain of calls but not grow back
 * through the writer.
 */
#pragma once

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"

#include <optional>
#include <utility>

namespace zentik {

// The sub-values of the editor's state, each applied on its own.
enum class EditorStatePart {
    // Two parts guard more than one method: `stores` covers applySideStores and editSideStore,
    // `playback` covers applyPlayback and driveRuntime. A new part needs a value here and a method
    // whose static_assert names it.
    view,
    focus,
    chrome,
    stores,
    timeline,
    connection,
    gallery,
    terminals,
    playback
};

// What an area may do to the editor's state: read all of it, apply only the sub-values it owns. The session
// hands its whole state over, and the area takes it as the writer of its own parts; a writer passes itself on
// to a writer of fewer parts only. An apply of a part not owned fails to compile.
template <EditorStatePart... Owned> class EditorStateWriter {
  public:
    // Folds over the owned parts: for a writer of view and focus, owns(focus) is true through the
    // second comparison and owns(stores) is false. With no parts at all the fold gives false, so
    // EditorStateWriter<> can only read.
    static constexpr bool owns(EditorStatePart part) noexcept { return ((part == Owned) || ...); }

    // Implicit, so that the session passes its state as it is to every area.
    EditorStateWriter(ObservedEditorState& state) noexcept
        : state_(state) {} // NOLINT(google-explicit-constructor)
    // Exists only when the source owns each part of the target: a writer of view and focus
    // converts to one of focus, but not the reverse. It also joins equal sets written in another
    // order, which are distinct types to the compiler.
    template <EditorStatePart... Wider>
    requires(EditorStateWriter<Wider...>::owns(Owned) && ...)
        EditorStateWriter(EditorStateWriter<Wider...> wider)
    noexcept : state_(wider.state_) {}

    // Reading needs no ownership, so neither accessor has a static_assert; the const result keeps
    // callers from assigning to the state's members here.
    const EditorState& operator*() const noexcept;
    const EditorState* operator->() const noexcept;
    // The animation preview's length, kept between the changes of what it reads.
    double memoizedPreviewDuration() const;

    // The apply methods are const because they change the referenced state, not the writer, so an
    // area can keep its writer as a const member.
    void applyView(EditorDocumentView next, std::optional<EditorSessionField> inPlace = std::nullopt) const;
    void applyFocus(EditorFocus next, std::optional<EditorSessionField> inPlace = std::nullopt) const;
    void applyChrome(EditorChrome next) const;
    void applySideStores(EditorSideStores next) const;
    void applyTimeline(AnimationTimelineState next,
                       std::optional<EditorSessionField> inPlace = std::nullopt) const;
    void applyConnection(EditorWorkspaceConnection next) const;
    void applyGallery(EditorGallery next) const;
    void applyTerminalTabs(EditorTerminalTabList next) const;
    void applyPlayback(EditorPlayback next) const;
    template <class Store, class Edit> void editSideStore(Store EditorSideStores::*store, Edit&& edit) const;
    template <class Runtime, class Step>
    void driveRuntime(std::optional<Runtime> EditorPlayback::*runtime, EditorSessionField which,
                      Step&& step) const;

  private:
    // Each set of parts makes a separate class, so the converting constructor needs this to reach
    // the other writer's private state_.
    template <EditorStatePart...> friend class EditorStateWriter;

    // Being a reference, it binds a writer to one state for life: a writer can be copied but not
    // assigned.
    ObservedEditorState& state_;
};

template <EditorStatePart... Owned>
const EditorState& EditorStateWriter<Owned...>::operator*() const noexcept {
    return *state_;
}
template <EditorStatePart... Owned>
const EditorState* EditorStateWriter<Owned...>::operator->() const noexcept {
    // Called by name because the pointer itself is wanted, not a member behind it.
    return state_.operator->();
}
template <EditorStatePart... Owned> double EditorStateWriter<Owned...>::memoizedPreviewDuration() const {
    return state_.memoizedPreviewDuration();
}
template <EditorStatePart... Owned>
void EditorStateWriter<Owned...>::applyView(EditorDocumentView next,
                                            std::optional<EditorSessionField> inPlace) const {
    // Checked when the method is instantiated, that is, when some code uses it. A writer can
    // therefore declare methods for parts it does not own, and the check costs nothing at run
    // time.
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
    // Ownership covers the side stores as a whole: a writer that owns `stores` may edit whichever
    // one the member pointer names.
    static_assert(owns(EditorStatePart::stores), "the writer does not own this part of the state");
    state_.editSideStore(store, std::forward<Edit>(edit));
}
template <EditorStatePart... Owned>
template <class Runtime, class Step>
void EditorStateWriter<Owned...>::driveRuntime(std::optional<Runtime> EditorPlayback::*runtime,
                                               EditorSessionField which, Step&& step) const {
    static_assert(owns(EditorStatePart::playback), "the writer does not own this part of the state");
    // Forwarding keeps a temporary callable an rvalue, so this layer adds no copy of it and
    // accepts move-only ones.
    state_.driveRuntime(runtime, which, std::forward<Step>(step));
}

} // namespace zentik
