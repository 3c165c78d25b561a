#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"
#include "DuzaziDurOred/Playback/PlaybackPages.hpp"
#include "Platform/Error.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// One page of a running presentation.
struct PresentationSlide {
    NodeID pageId;
    std::string pageName;
    std::int64_t index = 0; // the page's position in the document's page list
    std::int64_t total = 0; // the number of listed pages
    Size pageSize;
    // The draw commands of the page and everything below it, in paint order, in page coordinates.
    std::vector<RenderCommand> commands;
    // The animations of the page and everything below it, in playback order.
    std::vector<DesignAnimation> animations;

    friend bool operator==(const PresentationSlide&, const PresentationSlide&) = default;
};

// What the player draws for one command of the slide.
struct PresentationRenderCommand {
    RenderCommand command;
    // The command's node's animated values now; none when no animation of the slide targets that node.
    std::optional<EditorResolvedAnimationPreview> animationPreview;

    friend bool operator==(const PresentationRenderCommand&, const PresentationRenderCommand&) = default;
};

// Why a presentation cannot start; what() is the fixed text with the page id inserted as written.
class PresentationRuntimeError : public PlaybackStartError<PresentationRuntimeError> {
  public:
    static constexpr std::string_view emptyDocumentText = "This document has no pages to present.";

  private:
    friend PlaybackStartError;
    PresentationRuntimeError(Case errorCase, Payload payload)
        : PlaybackStartError(errorCase, std::move(payload)) {}
};

// The state of a running presentation: a value built once from a snapshot of the session, moved on only by
// its own operations. Slides go in page order; on each, the automatic animations (page enter, appear) run
// from the moment it is shown, and the reveals (click, tap) start one per step, in playback order; timeline
// and manual animations never play here. Times are seconds and pass only through advance().
//
// Every operation keeps: slides not empty, currentIndex naming a slide, revealStep within 0 ... the number of
// reveals; every change of slide, even one the ends clamp into none, starts the slide again from time 0.
struct PresentationRuntime {
    std::vector<PresentationSlide> slides;
    std::int64_t currentIndex = 0;
    std::string title;
    // Reveals of the current slide that have finished; the next to start is the one at this position.
    std::int64_t revealStep = 0;
    double slideElapsedTime = 0;
    std::optional<AnimationID> activeRevealAnimationId;
    double activeRevealElapsedTime = 0;
    std::set<AnimationID> completedRevealAnimationIds;

    // One slide per listed page, starting on the slide of `startPageId` (the first slide when none matches).
    // Throws emptyDocument without pages, the first page in page order that cannot be shown (missingPage,
    // invalidPage, missingLayout), or the document's error for a missing child below a page.
    static PresentationRuntime build(std::string title, const DesignDocument& document,
                                     const ResolvedLayout& layout,
                                     const std::vector<RenderCommand>& renderCommands,
                                     const std::vector<DesignAnimation>& animations,
                                     const std::optional<NodeID>& startPageId);

    // Throws std::out_of_range only for a runtime whose fields were set against the invariants.
    const PresentationSlide& currentSlide() const;
    bool canGoPrevious() const noexcept { return currentIndex > 0; }
    // A reveal plays, a reveal is left, or a slide follows.
    bool canGoNext() const;
    // The current slide's click and tap animations, in playback order.
    std::vector<DesignAnimation> revealAnimations() const;
    std::int64_t currentRevealCount() const noexcept { return revealStep; }
    // A reveal plays, or the slide's time is before the latest end (delay plus duration) of its automatic
    // animations.
    bool isAnimating() const;
    // Every command of the current slide with its node's animated values: the automatic animations at the
    // slide's time, then the reveals (finished ones at their end, the playing one at its time, the others at
    // time 0), a later animation of a node replacing an earlier one whole. An animation the resolver rejects
    // is left out.
    std::vector<PresentationRenderCommand> currentAnimatedCommands() const;
    // Every command of the current slide; nothing is hidden.
    std::vector<RenderCommand> currentVisibleCommands() const;

    // Starts the next reveal: true when one starts or one is playing already (the step is swallowed), false
    // when none is left.
    bool advancePresentationStep();
    bool advanceRevealStepIfPossible() { return advancePresentationStep(); }
    void goToNextSlide();
    void goToPreviousSlide();
    void goToFirstSlide();
    void restart() { goToFirstSlide(); }
    void goToLastSlide();
    // The current slide again from its start.
    void startCurrentSlide();
    // Moves the slide's time and the playing reveal's time on by `seconds` (a negative or NaN step counts as
    // 0); a reveal whose time reaches its delay plus duration has finished.
    void advance(double seconds);

    friend bool operator==(const PresentationRuntime&, const PresentationRuntime&) = default;
};

} // namespace zentik
