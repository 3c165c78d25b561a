#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"
#include "DuzaziDurOred/Session/State/EditorVocabularyTable.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Text.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The flat records the editor lists and previews animations, prototype links and components with, their
// display texts already chosen by the session.

namespace zentik {

// One animation as a row of the animation list.
struct EditorAnimationSummary {
    CanonicalText id;
    std::string name;
    NodeID targetId;
    std::string targetName; // the id's text when the document has no such node
    std::string effectTitle;
    std::string triggerTitle;
    AnimationTrigger trigger = AnimationTrigger::onPageEnter;
    AnimationEffectKind effectKind = AnimationEffectKind::fade;
    std::int64_t order = 0;
    AnimationTiming timing;
    double duration = 0; // copied from the timing for display
    double delay = 0;
    std::int64_t trackCount = 0;

    friend bool operator==(const EditorAnimationSummary&, const EditorAnimationSummary&) = default;
};

// The state of the animation timeline and its preview.
struct AnimationTimelineState {
    double scrubTime = 0; // seconds
    bool isPlaying = false;
    std::optional<AnimationID> selectedAnimationId;
    std::optional<NodeID> activePageId;
    // An easing tried on the selected animation before it is committed; the preview uses it while set.
    std::optional<AnimationEasing> previewEasing;

    friend bool operator==(const AnimationTimelineState&, const AnimationTimelineState&) = default;
};

// How one effect added to several nodes at once is timed: one after another, or all at once.
enum class AnimationEffectPlacement { sequence, together };

// One prototype link as a row.
struct EditorPrototypeConnectionSummary {
    CanonicalText id;
    NodeID sourceId;
    std::string sourceName;
    NodeID targetPageId;
    std::string targetPageName;
    PrototypeTrigger trigger = PrototypeTrigger::tap;
    PrototypeTransition transition = PrototypeTransition::instant;

    friend bool operator==(const EditorPrototypeConnectionSummary&,
                           const EditorPrototypeConnectionSummary&) = default;
};

// One component definition as a row.
struct EditorComponentSummary {
    CanonicalText id;
    std::string name;

    friend bool operator==(const EditorComponentSummary&, const EditorComponentSummary&) = default;
};

namespace editor_vocabulary {

struct EffectPlacementRow {
    AnimationEffectPlacement value;
    std::string_view rawValue;
    std::string_view displayTitle;
};

inline constexpr std::array<EffectPlacementRow, 2> effectPlacementTable{{
    {AnimationEffectPlacement::sequence, "sequence", "Sequence"},
    {AnimationEffectPlacement::together, "together", "Together"},
}};
static_assert(rowsInCaseOrder(effectPlacementTable));

// The animation model's triggers as the editor shows them; their order is sortRank (AnimationPlayback.hpp).
struct TriggerRow {
    AnimationTrigger value;
    std::string_view displayTitle;
};

inline constexpr std::array<TriggerRow, 6> triggerTable{{
    {AnimationTrigger::onPageEnter, "Page enter"},
    {AnimationTrigger::onAppear, "Appear"},
    {AnimationTrigger::onClick, "Click"},
    {AnimationTrigger::onTap, "Tap"},
    {AnimationTrigger::timeline, "Timeline"},
    {AnimationTrigger::manual, "Manual"},
}};
static_assert(rowsInCaseOrder(triggerTable));

struct EffectKindRow {
    AnimationEffectKind value;
    std::string_view displayTitle;
};

inline constexpr std::array<EffectKindRow, 4> effectKindTable{{
    {AnimationEffectKind::fade, "Fade"},
    {AnimationEffectKind::slide, "Slide"},
    {AnimationEffectKind::scale, "Scale"},
    {AnimationEffectKind::move, "Move"},
}};
static_assert(rowsInCaseOrder(effectKindTable));

} // namespace editor_vocabulary

template <> struct EnumTexts<AnimationEffectPlacement> {
    static constexpr auto texts = editor_vocabulary::rawValues(editor_vocabulary::effectPlacementTable);
};

constexpr std::string_view displayTitle(AnimationEffectPlacement placement) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::effectPlacementTable, placement).displayTitle;
}

constexpr std::string_view displayTitle(AnimationTrigger trigger) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::triggerTable, trigger).displayTitle;
}

constexpr std::string_view displayTitle(AnimationEffectKind kind) noexcept {
    return editor_vocabulary::rowOf(editor_vocabulary::effectKindTable, kind).displayTitle;
}

} // namespace zentik
