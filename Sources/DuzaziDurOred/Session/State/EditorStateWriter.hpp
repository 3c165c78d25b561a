#pragma once

#include "DuzaziDurOred/Session/State/EditorSessionObservation.hpp"

#include <optional>

namespace zentik {

class ObservedEditorState;
struct AnimationTimelineState;
struct EditorChrome;
struct EditorDocumentView;
struct EditorFocus;
struct EditorGallery;
struct EditorPlayback;
struct EditorSideStores;
struct EditorState;
struct EditorTerminalTabList;
struct EditorWorkspaceConnection;

// The sub-values of the editor's state, each applied on its own.
enum class EditorStatePart {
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
// to a writer of fewer parts only. The applies are defined with ObservedEditorState, which an area's source
// includes (an apply of a part not owned fails to compile there); its header needs this one alone.
template <EditorStatePart... Owned> class EditorStateWriter {
  public:
    static constexpr bool owns(EditorStatePart part) noexcept { return ((part == Owned) || ...); }

    // Implicit, so that the session passes its state as it is to every area.
    EditorStateWriter(ObservedEditorState& state) noexcept
        : state_(state) {} // NOLINT(google-explicit-constructor)
    template <EditorStatePart... Wider>
    requires(EditorStateWriter<Wider...>::owns(Owned) && ...)
        EditorStateWriter(EditorStateWriter<Wider...> wider)
    noexcept : state_(wider.state_) {}

    const EditorState& operator*() const noexcept;
    const EditorState* operator->() const noexcept;
    // The animation preview's length, kept between the changes of what it reads.
    double memoizedPreviewDuration() const;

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
    template <EditorStatePart...> friend class EditorStateWriter;

    ObservedEditorState& state_;
};

} // namespace zentik
