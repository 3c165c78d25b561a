/*
 * Builds the slides of a presentation from a snapshot of the session and moves the running state
 * through them. That state is the slide index, the count of finished reveals, the id of the
 * playing reveal and two clocks, one for the slide and one for that reveal.
 * advancePresentationStep marks a reveal as playing, advance moves the clocks and finishes it, and
 * currentAnimatedCommands turns the same fields into animated values without changing them. Each
 * change of slide goes through startCurrentSlide, which resets all of this but the index.
 */
#include "DuzaziDurOred/Playback/PresentationRuntime.hpp"

#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignAnimation/AnimationValidationError.hpp"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace zentik {

namespace {

// This test and the next are disjoint, so no animation is both a reveal and automatic; one that
// neither accepts stays in the slide's list but is not resolved.
bool isPresentationReveal(AnimationTrigger trigger) noexcept {
    return trigger == AnimationTrigger::onClick || trigger == AnimationTrigger::onTap;
}

bool isPresentationAutomatic(AnimationTrigger trigger) noexcept {
    return trigger == AnimationTrigger::onPageEnter || trigger == AnimationTrigger::onAppear;
}

// The slide's animations of one kind, sorted again: the slide's list is a settable field.
template <class Predicate>
std::vector<const DesignAnimation*> presentationAnimationsWhere(const PresentationSlide& slide,
                                                                Predicate triggerMatches) {
    // The pointers lead into the slide's own list, so the result is usable only while that list is
    // unchanged.
    std::vector<const DesignAnimation*> kept;
    for (const DesignAnimation& animation : slide.animations) {
        if (triggerMatches(animation.trigger)) {
            kept.push_back(&animation);
        }
    }
    // Stable, so animations that PlaybackOrder ranks equal keep their list order and a given
    // revealStep names the same reveal on every call.
    std::stable_sort(kept.begin(), kept.end(), PlaybackOrder{});
    return kept;
}

std::vector<const DesignAnimation*> presentationRevealsOf(const PresentationSlide& slide) {
    return presentationAnimationsWhere(slide, isPresentationReveal);
}

std::vector<const DesignAnimation*> presentationAutomaticAnimationsOf(const PresentationSlide& slide) {
    return presentationAnimationsWhere(slide, isPresentationAutomatic);
}

using PresentationPreviews = std::unordered_map<NodeID, EditorResolvedAnimationPreview>;

// A later animation of the same node replaces the earlier one whole; a rejected one adds nothing.
void storePresentationPreview(PresentationPreviews& previews, const DesignAnimation& animation, double time) {
    try {
        // The resolver runs before the map is touched, so when it throws, an earlier preview of
        // the same node stays in place.
        previews.insert_or_assign(animation.targetId,
                                  animationPreview(AnimationResolver().resolve(animation, time)));
    } catch (const AnimationValidationError&) {
        // The node is drawn as it is; the presentation goes on.
    }
}

// Falls back to slide 0 both without a start page and when no slide shows it.
std::size_t presentationSlideOf(const std::vector<PresentationSlide>& slides,
                                const std::optional<NodeID>& pageId) {
    return pageId ? playback::indexShowingPage(slides, *pageId).value_or(0) : 0;
}

} // namespace

PresentationRuntime PresentationRuntime::build(std::string title, const DesignDocument& document,
                                               const ResolvedLayout& layout,
                                               const std::vector<RenderCommand>& renderCommands,
                                               const std::vector<DesignAnimation>& animations,
                                               const std::optional<NodeID>& startPageId) {
    // Has to be tested here: scanning an empty page list succeeds with no pages, and currentSlide
    // needs at least one slide.
    if (document.pages.empty()) {
        throw PresentationRuntimeError::emptyDocument();
    }
    playback::Pages pages =
        playback::pagesOrThrow<PresentationRuntimeError>(document, layout, renderCommands);

    PresentationRuntime runtime;
    runtime.title = std::move(title);
    const auto total = static_cast<std::int64_t>(document.pages.size());
    // Moving out of the entries leaves the id map whole. Slides are added in the same order as the
    // pages, so the map's positions name slides in the next loop.
    for (playback::Page& page : pages.pages) {
        runtime.slides.push_back(PresentationSlide{
            .pageId = std::move(page.pageId),
            .pageName = std::move(page.pageName),
            .index = static_cast<std::int64_t>(runtime.slides.size()),
            .total = total,
            .pageSize = page.globalFrame.size(),
            .commands = std::move(page.commands),
            .animations = {},
        });
    }
    for (const DesignAnimation& animation : animations) {
        // An animation whose target lies on no listed page is left out.
        if (const std::optional<std::size_t> index = pages.pageIndexOf(animation.targetId)) {
            runtime.slides[*index].animations.push_back(animation);
        }
    }
    for (PresentationSlide& slide : runtime.slides) {
        std::stable_sort(slide.animations.begin(), slide.animations.end(), PlaybackOrder{});
    }
    runtime.currentIndex = static_cast<std::int64_t>(presentationSlideOf(runtime.slides, startPageId));
    // The clocks and reveal fields still have their defaults, the same values startCurrentSlide
    // sets, so the slide needs no separate start.
    return runtime;
}

const PresentationSlide& PresentationRuntime::currentSlide() const {
    // A negative index turns into a huge size_t in the cast, so at() rejects it just as it does
    // one past the end.
    return slides.at(static_cast<std::size_t>(currentIndex));
}

// On the last slide with 2 reveals this holds at steps 0 and 1 and ends at step 2, once the second
// reveal has finished.
bool PresentationRuntime::canGoNext() const {
    return activeRevealAnimationId.has_value() ||
           revealStep < static_cast<std::int64_t>(presentationRevealsOf(currentSlide()).size()) ||
           currentIndex < static_cast<std::int64_t>(slides.size()) - 1;
}

std::vector<DesignAnimation> PresentationRuntime::revealAnimations() const {
    std::vector<DesignAnimation> reveals;
    for (const DesignAnimation* animation : presentationRevealsOf(currentSlide())) {
        reveals.push_back(*animation);
    }
    return reveals;
}

bool PresentationRuntime::isAnimating() const {
    if (activeRevealAnimationId) {
        return true;
    }
    // Starting from 0 with a strict comparison means a slide without automatic animations is not
    // animating, even at time 0. With ends at 0.5 and 1.2, time 0.8 still counts and 1.2 no longer
    // does.
    double latestEnd = 0;
    for (const DesignAnimation* animation : presentationAutomaticAnimationsOf(currentSlide())) {
        latestEnd = laterEnd(latestEnd, *animation);
    }
    return slideElapsedTime < latestEnd;
}

std::vector<PresentationRenderCommand> PresentationRuntime::currentAnimatedCommands() const {
    const PresentationSlide& slide = currentSlide();
    PresentationPreviews previews;
    // These go in before the reveals so that a reveal of the same node replaces them. That holds
    // even for a reveal not yet started, which is stored at time 0.
    for (const DesignAnimation* animation : presentationAutomaticAnimationsOf(slide)) {
        storePresentationPreview(previews, *animation, slideElapsedTime);
    }
    const std::vector<const DesignAnimation*> reveals = presentationRevealsOf(slide);
    // With three reveals, revealStep 1 and the second playing at 0.3, the first is resolved at its
    // end, the second at 0.3 and the third at 0.
    for (std::size_t position = 0; position < reveals.size(); ++position) {
        const DesignAnimation& reveal = *reveals[position];
        double time = 0; // not started: its values at the start, so a fade-in keeps its node hidden
        // advance records a finished reveal both by id and in the count; either one is enough to
        // hold it at its end.
        if (completedRevealAnimationIds.contains(reveal.id) ||
            static_cast<std::int64_t>(position) < revealStep) {
            time = endTime(reveal);
        } else if (activeRevealAnimationId == reveal.id) {
            time = activeRevealElapsedTime;
        }
        storePresentationPreview(previews, reveal, time);
    }

    std::vector<PresentationRenderCommand> drawn;
    drawn.reserve(slide.commands.size());
    for (const RenderCommand& command : slide.commands) {
        // Looked up by node, so several commands of one node get equal previews.
        const auto preview = previews.find(commandNodeId(command));
        drawn.push_back(PresentationRenderCommand{
            .command = command,
            .animationPreview = preview == previews.end() ? std::nullopt : std::optional(preview->second),
        });
    }
    return drawn;
}

std::vector<RenderCommand> PresentationRuntime::currentVisibleCommands() const {
    std::vector<RenderCommand> visible;
    // The returned vector is a temporary that lives until the loop ends, so its commands can be
    // moved out instead of copied.
    for (PresentationRenderCommand& entry : currentAnimatedCommands()) {
        visible.push_back(std::move(entry.command));
    }
    return visible;
}

// Only marks the reveal as playing; revealStep moves later, in advance. Even a reveal with no
// delay or duration therefore counts as playing until the next advance call. On false the slide
// stays, and moving on is left to the caller.
bool PresentationRuntime::advancePresentationStep() {
    if (activeRevealAnimationId) {
        return true;
    }
    const std::vector<const DesignAnimation*> reveals = presentationRevealsOf(currentSlide());
    // revealStep is a public field; without the lower bound a negative value would become a huge
    // index in the cast below.
    if (revealStep < 0 || revealStep >= static_cast<std::int64_t>(reveals.size())) {
        return false;
    }
    activeRevealAnimationId = reveals[static_cast<std::size_t>(revealStep)]->id;
    activeRevealElapsedTime = 0;
    return true;
}

// Skips reveals that are left. With 3 slides, index 2 gives min(3, 2) = 2, so the last slide
// starts over. The max keeps the last index from being -1 when there are no slides.
void PresentationRuntime::goToNextSlide() {
    const std::int64_t lastIndex = std::max<std::int64_t>(static_cast<std::int64_t>(slides.size()) - 1, 0);
    currentIndex = std::min(currentIndex + 1, lastIndex);
    startCurrentSlide();
}

// The slide before is entered at its beginning, with none of its reveals shown as finished.
void PresentationRuntime::goToPreviousSlide() {
    currentIndex = std::max<std::int64_t>(currentIndex - 1, 0);
    startCurrentSlide();
}

void PresentationRuntime::goToFirstSlide() {
    currentIndex = 0;
    startCurrentSlide();
}

void PresentationRuntime::goToLastSlide() {
    currentIndex = std::max<std::int64_t>(static_cast<std::int64_t>(slides.size()) - 1, 0);
    startCurrentSlide();
}

// The fields are reset together because they describe one slide. A leftover count would show
// reveals of the new slide as finished, and a leftover playing id would make
// advancePresentationStep swallow steps.
void PresentationRuntime::startCurrentSlide() {
    revealStep = 0;
    slideElapsedTime = 0;
    activeRevealAnimationId.reset();
    activeRevealElapsedTime = 0;
    completedRevealAnimationIds.clear();
}

void PresentationRuntime::advance(double seconds) {
    // Also maps NaN to 0.
    const double step = seconds >= 0 ? seconds : 0;
    // The slide's clock also runs while a reveal plays, so automatic animations carry on beside
    // it.
    slideElapsedTime += step;
    if (!activeRevealAnimationId) {
        return;
    }
    const std::vector<const DesignAnimation*> reveals = presentationRevealsOf(currentSlide());
    const auto playing = std::find_if(reveals.begin(), reveals.end(), [this](const DesignAnimation* reveal) {
        return reveal->id == *activeRevealAnimationId;
    });
    if (playing == reveals.end()) {
        return;
    }
    activeRevealElapsedTime += step;
    // A reveal ending at 0.7 with its clock at 0.6 finishes on a step of 0.3. The 0.2 left over is
    // dropped, since the next reveal waits for its own step and starts from 0.
    if (activeRevealElapsedTime >= endTime(**playing)) {
        completedRevealAnimationIds.insert((*playing)->id);
        activeRevealAnimationId.reset();
        activeRevealElapsedTime = 0;
        // The cap keeps the count within the number of reveals.
        revealStep = std::min(revealStep + 1, static_cast<std::int64_t>(reveals.size()));
    }
}

} // namespace zentik
