/*
 * Drives an EditorSession through its animation edits: adding effects to selected nodes, retiming,
 * easing, changing the trigger, reordering, deleting and selecting. The tests open a session on
 * one small two-page document, select a node or an animation, make an edit, then compare the
 * animation list, the timeline state, the animation undo stack and the project on disk. Selection
 * has to come first, since the edits take no id and act on what is selected. Tests with a table of
 * sessions open a new one per row, so no undo step or saved file carries over from the row before.
 */
#include "DesignAnimation/AnimationValidationError.hpp"
#include "DuzaziDurOredTests/EditorSessionAnimatedWorkspaceFixture.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::animationIds;
using test_support::makeAnimation;

// Page p1 holds hero, title and cta; page p2 holds aside.
DesignDocument effectsDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("p1"));
    test_support::addRootPage(document, test_support::makePage("p2"));
    // The id doubles as the node's name here, which is why a summary's targetName can later be
    // compared with "hero".
    for (const char* id : {"hero", "title", "cta"}) {
        test_support::attach(document, NodeID("p1"), test_support::makeNode(id, NodeType::rect, id));
    }
    test_support::attach(document, NodeID("p2"), test_support::makeNode("aside", NodeType::rect, "Aside"));
    return document;
}

// Returns a reference into the session's own list, so read it before the next edit changes that
// list. If an id is repeated the first entry is returned. A missing id throws, which fails the
// test with the id in the message.
const DesignAnimation& animationNamed(const EditorSession& session, const std::string& id) {
    for (const DesignAnimation& animation : session.animations()) {
        if (animation.id == AnimationID(id)) {
            return animation;
        }
    }
    throw std::runtime_error("no animation " + id);
}

class EditorSessionAnimationEffectsTest : public test_support::EditorSessionAnimatedWorkspaceFixture {
  protected:
    // The base class is named in full because this function hides the base's two-argument one, and
    // the plain name would not find it.
    std::unique_ptr<EditorSession> openedWith(std::vector<DesignAnimation> animations) {
        return EditorSessionAnimatedWorkspaceFixture::openedWith(effectsDocument(), std::move(animations));
    }
    // Counts the steps of the animation stack alone. The session's canUndo() and canRedo() also
    // answer for other stores, such as components, so they cannot stand in for this count.
    static std::size_t undoSteps(const EditorSession& session) {
        return EditorSessionTestAccess::animationUndoStack(session).size();
    }
    // Playing, with a tried easing, at `scrubTime`: what the edits reset.
    static void setBusyTimeline(EditorSession& session, double scrubTime) {
        // Call this after selecting: selecting an animation moves the scrub time and drops the
        // tried easing, which would undo both lines here.
        setPlayHead(session, scrubTime, true);
        session.previewSelectedAnimationEasing(AnimationEasing::bounce());
    }
};

TEST_F(EditorSessionAnimationEffectsTest, AddingPlacesOneAnimationPerSelectedNode) {
    // A new effect lasts 0.4 s and the next one in a sequence starts 0.08 s after it ends.
    // EXPECT_EQ compares doubles exactly, so the sum is built from the same terms as in the
    // session; a rounded 0.48 would not match the 0.48000000000000004 that it gives.
    const double step = 0.4 + 0.08;
    // The ids and delays run in step: entry i of both belongs to the i-th selected node.
    struct Row {
        std::string name;
        AnimationEffectKind effect;
        AnimationEffectPlacement placement;
        std::vector<std::string> ids;
        std::string animationName;
        std::vector<double> delays;
    };
    const std::vector<Row> rows = {
        {"fade in sequence",
         AnimationEffectKind::fade,
         AnimationEffectPlacement::sequence,
         {"hero-fade", "title-fade", "cta-fade"},
         "Fade",
         {0, 0.48000000000000004, 0.9600000000000001}},
        {"slide together",
         AnimationEffectKind::slide,
         AnimationEffectPlacement::together,
         {"hero-slide", "title-slide", "cta-slide"},
         "Slide",
         {0, 0, 0}},
        {"move in sequence",
         AnimationEffectKind::move,
         AnimationEffectPlacement::sequence,
         {"hero-move", "title-move", "cta-move"},
         "Move",
         {0, step, 2 * step}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting with no animations makes the first delay and the first order 0, so the rows can
        // state the values outright.
        std::unique_ptr<EditorSession> session = openedWith({});
        session->select(std::vector<NodeID>{NodeID("hero"), NodeID("title"), NodeID("cta")});
        setBusyTimeline(*session, 0.7);

        const std::optional<EditorAnimationSummary> summary =
            session->addAnimationEffectToSelection(row.effect, row.placement);

        ASSERT_EQ(animationIds(session->animations()), row.ids);
        // The curve that an added effect gets when nobody has chosen an easing for it, the same
        // for all three effect kinds.
        const AnimationEasing easing = AnimationEasing::customBezier(0, 0, 0.2, 1);
        for (std::size_t index = 0; index < row.ids.size(); ++index) {
            const DesignAnimation& added = session->animations()[index];
            EXPECT_EQ(added.timing.delay, row.delays[index]);
            EXPECT_EQ(added.timing.duration, 0.4);
            EXPECT_EQ(added.timing.easing, easing);
            // Orders count up even when the effects play together: "slide together" has delays 0,
            // 0, 0 but orders 0, 1, 2.
            EXPECT_EQ(added.order, static_cast<std::int64_t>(index));
            EXPECT_EQ(added.name, row.animationName);
            EXPECT_EQ(added.trigger, AnimationTrigger::onPageEnter);
            EXPECT_EQ(added.effectKind, row.effect);
            // The expected tracks are built from the same effect, duration and easing, so this
            // proves that the stored tracks agree with the stored timing. It does not pin down the
            // keyframes themselves.
            EXPECT_EQ(added.tracks, EditorSessionTestAccess::tracks(row.effect, 0.4, easing));
        }
        EXPECT_EQ(session->animations()[0].targetId, NodeID("hero"));
        EXPECT_EQ(session->animations()[2].targetId, NodeID("cta"));
        ASSERT_TRUE(summary);
        // Of the three additions, the first is the one reported back and left selected.
        EXPECT_EQ(summary->id, CanonicalText(row.ids.front()));
        EXPECT_EQ(summary->targetName, "hero");
        const AnimationTimelineState& timeline = session->animationTimeline();
        EXPECT_EQ(timeline.selectedAnimationId, AnimationID(row.ids.front()));
        EXPECT_EQ(timeline.previewEasing, std::nullopt);
        // The play head jumps from 0.7 to the start of the first addition, which is 0 in these
        // rows, and playback stops.
        EXPECT_EQ(timeline.scrubTime, row.delays.front());
        EXPECT_FALSE(timeline.isPlaying);
        // Three animations from one call make one undo step, so a single undo takes the whole
        // batch away.
        EXPECT_EQ(undoSteps(*session), 1U);
        EXPECT_TRUE(session->canUndo());
        // The test calls no save, so a match here shows that the edit wrote the project by itself.
        EXPECT_EQ(savedProject(*session).animations, session->animations());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, AddingStartsAfterTheActivePagesPageEnterAnimations) {
    // Only "intro" counts: the click runs later but on a click, and "elsewhere" lies on page p2.
    std::unique_ptr<EditorSession> session =
        openedWith({makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 3, 0.2, 0.4),
                    makeAnimation("click", "hero", AnimationTrigger::onClick, 7, 5, 5),
                    makeAnimation("elsewhere", "aside", AnimationTrigger::onPageEnter, 9, 10, 1)});
    // Both nodes lie on p1, so p1 is the page whose page-enter animations set the start.
    session->select(std::vector<NodeID>{NodeID("title"), NodeID("cta")});

    session->addFadeInAnimationToSelection();

    const DesignAnimation& title = animationNamed(*session, "title-fade");
    // "intro" ends at 0.2 + 0.4 = 0.6 and the gap of 0.08 puts the start near 0.68. The brackets
    // follow the order of the additions, as another grouping could differ in the last bit and fail
    // the exact comparison.
    EXPECT_EQ(title.timing.delay, (0.2 + 0.4) + 0.08);
    // One above "intro", the highest page-enter order on p1. Counting the click (7) or "elsewhere"
    // (9) would give 8 or 10.
    EXPECT_EQ(title.order, 4);
    const DesignAnimation& cta = animationNamed(*session, "cta-fade");
    // One full step of 0.48 after "title-fade", so near 1.16.
    EXPECT_EQ(cta.timing.delay, (0.2 + 0.4) + 0.08 + (0.4 + 0.08));
    EXPECT_EQ(cta.order, 5);
    EXPECT_EQ(session->animationTimeline().scrubTime, (0.2 + 0.4) + 0.08);
}

TEST_F(EditorSessionAnimationEffectsTest, NewIdsAreFreeAcrossTheWholeProject) {
    // "title-fade" is taken by an animation of another page's node.
    std::unique_ptr<EditorSession> session = openedWith({makeAnimation("title-fade", "aside")});
    session->select(NodeID("hero"));
    session->addFadeInAnimationToSelection();
    // The second add meets "hero-fade" already in the list and takes the suffix 2. It also relies
    // on the node staying selected after the first add.
    session->addFadeInAnimationToSelection();
    session->select(NodeID("title"));
    session->addFadeInAnimationToSelection();

    // New entries go to the end of the list in the order they were made. "title-fade-2" shows that
    // ids are compared across pages, although the taken id belongs to a node on p2.
    EXPECT_EQ(animationIds(session->animations()),
              (std::vector<std::string>{"title-fade", "hero-fade", "hero-fade-2", "title-fade-2"}));
    EXPECT_EQ(undoSteps(*session), 3U);
    EXPECT_EQ(savedProject(*session).animations, session->animations());
}

TEST_F(EditorSessionAnimationEffectsTest, AddingSkipsPagesAndNodesOfOtherPages) {
    // An empty ids list stands for a call that adds nothing, and the four checks below are all
    // derived from it.
    struct Row {
        std::string name;
        std::vector<NodeID> selection;
        std::vector<std::string> ids;
    };
    const std::vector<Row> rows = {
        {"a page and another page's node", {NodeID("hero"), NodeID("p1"), NodeID("aside")}, {"hero-fade"}},
        {"only the page", {NodeID("p1")}, {}},
        {"a node that is gone", {NodeID("gone")}, {}},
        {"nothing", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session = openedWith({});
        session->select(row.selection);

        const std::optional<EditorAnimationSummary> summary = session->addFadeInAnimationToSelection();

        EXPECT_EQ(animationIds(session->animations()), row.ids);
        EXPECT_EQ(summary.has_value(), !row.ids.empty());
        // The number of ids can serve as the number of steps because a row here adds one animation
        // at most. A row with two ids would still make one step.
        EXPECT_EQ(undoSteps(*session), row.ids.size());
        // A call that adds nothing must leave the file alone as well, not rewrite it with the same
        // content.
        EXPECT_EQ(savedSinceBackdate(*session), !row.ids.empty());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, ARefusedEffectAddsNothing) {
    // Each number can be stored, but their sum cannot: the next start would be infinite.
    const DesignAnimation late =
        makeAnimation("late", "hero", AnimationTrigger::onPageEnter, 0, 1e308, 1e308);
    std::unique_ptr<EditorSession> session = openedWith({late});
    session->select(std::vector<NodeID>{NodeID("title"), NodeID("cta")});
    // Copied, not held by reference, so that it still has the old state when it is compared after
    // the call.
    const AnimationTimelineState timeline = session->animationTimeline();

    // A try block instead of EXPECT_THROW, because the content of the error is checked too. It
    // names "title-fade", the first of the two animations that would have been added.
    try {
        session->addFadeInAnimationToSelection();
        ADD_FAILURE() << "no error";
    } catch (const AnimationValidationError& error) {
        EXPECT_EQ(error, AnimationValidationError::invalidKeyframeTime(AnimationID("title-fade"),
                                                                       AnimatableProperty::opacity, 0.4));
    }
    // The batch is all or nothing: "cta" is not added either, and the selection, play head, undo
    // stack and file stay as they were.
    EXPECT_EQ(session->animations(), std::vector<DesignAnimation>{late});
    EXPECT_EQ(session->animationTimeline(), timeline);
    EXPECT_EQ(undoSteps(*session), 0U);
    EXPECT_FALSE(session->canUndo());
    EXPECT_FALSE(savedSinceBackdate(*session));
}

TEST_F(EditorSessionAnimationEffectsTest, RetimingBoundsTheTimingAndRebuildsTheTracks) {
    // A missing optional means that the caller leaves that value alone. NaN and both infinities
    // are treated the same way, so the stored value stays. Finite values are bounded: the delay to
    // 0 to 3,600 and the duration to 0.05 to 3,600, so a delay of -1 becomes 0 and a duration of
    // 0.01 becomes 0.05.
    struct Row {
        std::string name;
        std::optional<double> delay;
        std::optional<double> duration;
        double storedDelay;
        double storedDuration;
    };
    // "intro" starts at 0.5 and runs 1 s.
    const std::vector<Row> rows = {
        {"new delay and duration", 1.5, 0.7, 1.5, 0.7},
        {"duration below the shortest", std::nullopt, 0.01, 0.5, 0.05},
        {"negative delay", -1, std::nullopt, 0, 1},
        {"NaN delay", test_support::nan, std::nullopt, 0.5, 1},
        {"infinite delay, new duration", test_support::infinity, 2, 0.5, 2},
        {"NaN duration", 0.25, test_support::nan, 0.25, 1},
        {"infinite duration", std::nullopt, test_support::infinity, 0.5, 1},
        {"negative infinite duration", std::nullopt, -test_support::infinity, 0.5, 1},
        // An hour at most, as the Seconds field takes.
        {"duration past an hour", std::nullopt, 58'942.29, 0.5, 3'600},
        {"delay past an hour", 6'827, std::nullopt, 3'600, 1},
        {"an hour each", 3'600, 3'600, 3'600, 3'600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DesignAnimation intro = makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 1);
        // Set apart from the easing that new effects get, so that a retiming which reset the
        // easing would show up below.
        intro.timing.easing = AnimationEasing::easeOut();
        // Keyframes edited by hand, which a timing edit replaces.
        intro.tracks = {AnimationTrack{AnimatableProperty::opacity,
                                       {Keyframe{0, 0}, Keyframe{0.2, 0.9}, Keyframe{1, 1}}}};
        std::unique_ptr<EditorSession> session = openedWith({intro});
        session->select(NodeID("hero"));
        // 1.4 lies inside the stored run from 0.5 to 1.5, so some rows end before the play head
        // and others after it.
        setBusyTimeline(*session, 1.4);

        session->updateSelectedAnimationTiming(row.delay, row.duration);

        const DesignAnimation& retimed = animationNamed(*session, "intro");
        EXPECT_EQ(retimed.timing.delay, row.storedDelay);
        EXPECT_EQ(retimed.timing.duration, row.storedDuration);
        EXPECT_EQ(retimed.timing.easing, AnimationEasing::easeOut());
        // The middle keyframe at 0.2 is gone: the tracks are built anew from the effect kind, the
        // stored duration and the kept easing.
        EXPECT_EQ(retimed.tracks,
                  EditorSessionTestAccess::tracks(AnimationEffectKind::fade, row.storedDuration,
                                                  AnimationEasing::easeOut()));
        const AnimationTimelineState& timeline = session->animationTimeline();
        // The play head is pulled back to the new end but is not otherwise moved. With duration
        // 0.05 the end is 0.5 + 0.05, so it goes to 0.55; with 1.5 and 0.7 the end is 2.2 and it
        // stays at 1.4, even though that is before the start.
        EXPECT_EQ(timeline.scrubTime, std::min(1.4, row.storedDelay + row.storedDuration));
        EXPECT_EQ(timeline.selectedAnimationId, AnimationID("intro"));
        EXPECT_EQ(timeline.previewEasing, std::nullopt);
        EXPECT_EQ(undoSteps(*session), 1U);
        EXPECT_EQ(savedProject(*session).animations, session->animations());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, RetimingOneValueLeavesTheStoredOtherAsItIs) {
    // The first pair is what the animation holds before the edit, the second pair is what the
    // caller passes, and the last pair is what must be stored.
    struct Row {
        std::string name;
        double delay;
        double duration;
        std::optional<double> newDelay;
        std::optional<double> newDuration;
        double storedDelay;
        double storedDuration;
    };
    // Well past the 3,600 limit on values that are passed in. The limit applies to the value being
    // edited, so a stored day survives an edit of the other value: passing 7,200 as the delay
    // stores 3,600 beside a duration still at 86,400.
    const double day = 86'400;
    const std::vector<Row> rows = {
        {"delay beside a day's duration", 0.5, day, 2, std::nullopt, 2, day},
        {"delay past an hour beside a day's duration", 0.5, day, 7'200, std::nullopt, 3'600, day},
        {"delay beside a NaN duration", 0.5, test_support::nan, 2, std::nullopt, 2, 0.05},
        {"delay beside an ordinary duration", 0.5, 0.8, 2, std::nullopt, 2, 0.8},
        {"duration beside a day's delay", day, 1, std::nullopt, 2, day, 2},
        {"duration past an hour beside a day's delay", day, 1, std::nullopt, 5'000, day, 3'600},
        {"duration beside a NaN delay", test_support::nan, 1, std::nullopt, 2, 0, 2},
        {"duration beside an ordinary delay", 0.5, 1, std::nullopt, 2, 0.5, 2},
    };
    // A stored NaN is the exception to leaving the other value alone. It is replaced by the lower
    // bound, 0 for a delay and 0.05 for a duration, which lets the edit go through and be saved.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session =
            openedWith({makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 1)});
        // Set after the opening: a NaN never reaches a file.
        EditorSessionTestAccess::setAnimations(
            *session,
            {makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, row.delay, row.duration)});
        session->select(NodeID("hero"));

        session->updateSelectedAnimationTiming(row.newDelay, row.newDuration);

        const DesignAnimation& retimed = animationNamed(*session, "intro");
        EXPECT_EQ(retimed.timing.delay, row.storedDelay);
        EXPECT_EQ(retimed.timing.duration, row.storedDuration);
        EXPECT_EQ(savedProject(*session).animations, session->animations());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, ARefusedRetimingOrEasingChangesNothing) {
    // The target is gone from the document, which the validator refuses.
    DesignAnimation orphan = makeAnimation("orphan", "gone");
    DesignAnimation intro = makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 1);
    // Opened with the valid animation first, so the session has a project file that the refused
    // edits could wrongly overwrite.
    std::unique_ptr<EditorSession> session = openedWith({intro});
    // Loaded without a file, as validation on reading would keep it out.
    session->load(test_support::projectOf(effectsDocument(), {orphan, intro}));
    session->selectAnimation(AnimationID("orphan"));
    // Has to hold before the edits run: with no animation selected they would do nothing, and the
    // missing exception would be misread.
    ASSERT_EQ(session->selectedAnimation(), orphan);
    const std::vector<std::function<void(EditorSession&)>> edits = {
        [](EditorSession& edited) { edited.updateSelectedAnimationTiming(2, 3); },
        [](EditorSession& edited) { edited.updateSelectedAnimationEasing(AnimationEasing::linear()); },
    };
    // Both edits can share one session because a refused edit must leave it exactly as it was,
    // which the checks after each one confirm.
    for (const auto& edit : edits) {
        EXPECT_THROW(edit(*session), AnimationValidationError);
        EXPECT_EQ(session->animations(), (std::vector<DesignAnimation>{orphan, intro}));
        EXPECT_EQ(undoSteps(*session), 0U);
        EXPECT_FALSE(savedSinceBackdate(*session));
    }
}

TEST_F(EditorSessionAnimationEffectsTest, EasingIsStoredWithTracksOfItsOwn) {
    DesignAnimation intro = makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 0.8);
    std::unique_ptr<EditorSession> session = openedWith({intro});
    session->select(NodeID("hero"));
    // A preview lives in the timeline state alone. The stored animation and the file stay
    // untouched until the easing is committed.
    session->previewSelectedAnimationEasing(AnimationEasing::bounce());
    EXPECT_EQ(session->animationTimeline().previewEasing, AnimationEasing::bounce());
    EXPECT_EQ(session->animations(), std::vector<DesignAnimation>{intro});
    EXPECT_FALSE(savedSinceBackdate(*session));

    session->commitSelectedAnimationEasing(AnimationEasing::bounce());

    const DesignAnimation& eased = animationNamed(*session, "intro");
    EXPECT_EQ(eased.timing.easing, AnimationEasing::bounce());
    EXPECT_EQ(eased.timing.duration, 0.8);
    // The duration of 0.8 is kept and the tracks are built again for the new curve, so timing and
    // keyframes cannot drift apart.
    EXPECT_EQ(eased.tracks,
              EditorSessionTestAccess::tracks(AnimationEffectKind::fade, 0.8, AnimationEasing::bounce()));
    // Committing ends the preview. The one step comes from the commit, as the preview before it
    // added none.
    EXPECT_EQ(session->animationTimeline().previewEasing, std::nullopt);
    EXPECT_EQ(undoSteps(*session), 1U);
    EXPECT_EQ(savedProject(*session).animations, session->animations());
}

TEST_F(EditorSessionAnimationEffectsTest, ACurveWithANonFinitePointIsIgnored) {
    // Each curve has a single bad value, in a different one of the four positions, so a check that
    // skipped a position would be caught.
    const std::vector<AnimationEasing> curves = {
        AnimationEasing::customBezier(test_support::nan, 0, 0.2, 1),
        AnimationEasing::customBezier(0, test_support::infinity, 0.2, 1),
        AnimationEasing::customBezier(0, 0, -test_support::infinity, 1),
        AnimationEasing::customBezier(0, 0, 0.2, test_support::nan),
    };
    for (const AnimationEasing& curve : curves) {
        SCOPED_TRACE(::testing::PrintToString(curve.controlPoints()));
        DesignAnimation intro = makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 0.8);
        std::unique_ptr<EditorSession> session = openedWith({intro});
        session->select(NodeID("hero"));
        // Bounce is tried first so that ignoring a bad curve can be told apart from clearing the
        // preview: bounce must still be there afterwards.
        session->previewSelectedAnimationEasing(AnimationEasing::bounce());

        session->previewSelectedAnimationEasing(curve);
        EXPECT_EQ(session->animationTimeline().previewEasing, AnimationEasing::bounce());
        // A bad curve is dropped quietly, unlike an edit that the validator refuses, which throws
        // AnimationValidationError.
        EXPECT_NO_THROW(session->updateSelectedAnimationEasing(curve));
        EXPECT_NO_THROW(session->commitSelectedAnimationEasing(curve));

        EXPECT_EQ(session->animations(), std::vector<DesignAnimation>{intro});
        EXPECT_EQ(session->animationTimeline().previewEasing, AnimationEasing::bounce());
        EXPECT_EQ(undoSteps(*session), 0U);
        EXPECT_FALSE(savedSinceBackdate(*session));
        // Later edits still save.
        session->updateSelectedAnimationTiming(1, std::nullopt);
        EXPECT_EQ(savedProject(*session).animations, session->animations());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, AnEditThatChangesNothingSavesWithoutAHistoryStep) {
    DesignAnimation intro = makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.5, 0.8);
    intro.timing.easing = AnimationEasing::easeIn();
    // The tracks must already be those that the edit would build for 0.8 s and easeIn. Otherwise
    // the edit would replace them, which is a change, and would add an undo step.
    intro.tracks = EditorSessionTestAccess::tracks(AnimationEffectKind::fade, 0.8, AnimationEasing::easeIn());
    std::unique_ptr<EditorSession> session = openedWith({intro});
    session->select(NodeID("hero"));

    session->updateSelectedAnimationEasing(AnimationEasing::easeIn());

    EXPECT_EQ(session->animations(), std::vector<DesignAnimation>{intro});
    EXPECT_EQ(undoSteps(*session), 0U);
    // The file is written even though nothing changed. This differs from an ignored curve or a
    // missing selection, where no save happens.
    EXPECT_TRUE(savedSinceBackdate(*session));
}

TEST_F(EditorSessionAnimationEffectsTest, ANewTriggerMovesTheAnimationBehindItsGroup) {
    // The new order is the highest in the trigger's group on the active page, plus one, with the
    // animation itself counted. Among the clicks that is 4 + 1 = 5, as "far" with order 10 lies on
    // p2. With manual or its own trigger "intro" is alone at 2, so it gets 3.
    struct Row {
        std::string name;
        AnimationTrigger trigger;
        std::int64_t order;
    };
    // On p1: "intro" (page enter, order 2) and clicks at orders 0 and 4; on p2 a click at order 10.
    const std::vector<Row> rows = {
        {"into the clicks", AnimationTrigger::onClick, 5},
        {"into a trigger only it uses", AnimationTrigger::manual, 3},
        {"its own trigger, counting itself", AnimationTrigger::onPageEnter, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<EditorSession> session =
            openedWith({makeAnimation("click-a", "title", AnimationTrigger::onClick, 0),
                        makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 2),
                        makeAnimation("click-b", "cta", AnimationTrigger::onClick, 4),
                        makeAnimation("far", "aside", AnimationTrigger::onClick, 10)});
        session->selectAnimation(AnimationID("intro"));

        session->updateSelectedAnimationTrigger(row.trigger);

        const DesignAnimation& changed = animationNamed(*session, "intro");
        EXPECT_EQ(changed.trigger, row.trigger);
        EXPECT_EQ(changed.order, row.order);
        // The place in the list does not change; the order number alone carries the move.
        EXPECT_EQ(animationIds(session->animations()),
                  (std::vector<std::string>{"click-a", "intro", "click-b", "far"}));
        EXPECT_EQ(undoSteps(*session), 1U);
        EXPECT_EQ(savedProject(*session).animations, session->animations());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, ReorderingMovesWithinTheTriggerGroupAndRenumbersIt) {
    // The group is sorted by order, the selected animation moves by the step but stops at either
    // end, and the group is then numbered from 0. Moving "a" by five gives b, c, a, so a, b and c
    // hold 2, 0 and 1. When the position stays the same, the gaps in 3, 7, 9 are kept and nothing
    // is renumbered.
    struct Row {
        std::string name;
        std::string selected;
        std::int64_t step;
        // Orders of a, b and c afterwards; unchanged means no step and no save.
        std::vector<std::int64_t> orders;
        bool changed;
    };
    // Page-enter group a, b, c at orders 3, 7, 9; the click and p2's animation stay out of it.
    const std::vector<Row> rows = {
        {"first back by one", "a", -1, {3, 7, 9}, false},
        {"last on by one", "c", 1, {3, 7, 9}, false},
        {"no step", "b", 0, {3, 7, 9}, false},
        {"first on by five", "a", 5, {2, 0, 1}, true},
        {"first on by the largest step", "a", std::numeric_limits<std::int64_t>::max(), {2, 0, 1}, true},
        {"last back by one", "c", -1, {0, 2, 1}, true},
        {"last back by the smallest step", "c", std::numeric_limits<std::int64_t>::min(), {1, 2, 0}, true},
        {"middle on by one", "b", 1, {0, 2, 1}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stored out of order on purpose, with c before a and b last, so that moving by list
        // position instead of by order number would give other results.
        std::unique_ptr<EditorSession> session =
            openedWith({makeAnimation("c", "cta", AnimationTrigger::onPageEnter, 9),
                        makeAnimation("click", "hero", AnimationTrigger::onClick, 1),
                        makeAnimation("a", "hero", AnimationTrigger::onPageEnter, 3),
                        makeAnimation("far", "aside", AnimationTrigger::onPageEnter, 5),
                        makeAnimation("b", "title", AnimationTrigger::onPageEnter, 7)});
        session->selectAnimation(AnimationID(row.selected));

        session->reorderSelectedAnimation(row.step);

        EXPECT_EQ((std::vector<std::int64_t>{animationNamed(*session, "a").order,
                                             animationNamed(*session, "b").order,
                                             animationNamed(*session, "c").order}),
                  row.orders);
        EXPECT_EQ(animationNamed(*session, "click").order, 1);
        // Its order 5 falls between a (3) and b (7), so counting it in the group would shift the
        // expected numbers.
        EXPECT_EQ(animationNamed(*session, "far").order, 5);
        EXPECT_EQ(undoSteps(*session), row.changed ? 1U : 0U);
        EXPECT_EQ(savedSinceBackdate(*session), row.changed);
        EXPECT_EQ(savedProject(*session).animations, session->animations());
    }
}

TEST_F(EditorSessionAnimationEffectsTest, DeletingRemovesEveryEntryOfTheIdAndStopsThePreview) {
    // A file may repeat an id; both entries go.
    const std::vector<DesignAnimation> stored = {makeAnimation("twice", "hero"),
                                                 makeAnimation("keep", "title"),
                                                 makeAnimation("twice", "hero", AnimationTrigger::onClick)};
    std::unique_ptr<EditorSession> session = openedWith(stored);
    session->selectAnimation(AnimationID("twice"));
    setBusyTimeline(*session, 0.6);

    // The edit works by id and not by list position, so the page-enter entry and the click entry
    // named "twice" both go.
    session->deleteSelectedAnimation();

    EXPECT_EQ(animationIds(session->animations()), std::vector<std::string>{"keep"});
    const AnimationTimelineState& timeline = session->animationTimeline();
    EXPECT_EQ(timeline.selectedAnimationId, std::nullopt);
    EXPECT_EQ(timeline.previewEasing, std::nullopt);
    // With no animation left selected, the play head returns from 0.6 to the start.
    EXPECT_EQ(timeline.scrubTime, 0);
    EXPECT_FALSE(timeline.isPlaying);
    EXPECT_EQ(savedProject(*session).animations, session->animations());

    // A single undo brings both entries back at their old places around "keep", and undoing writes
    // the file too.
    session->undo();
    EXPECT_EQ(session->animations(), stored);
    EXPECT_EQ(savedProject(*session).animations, stored);
    session->redo();
    EXPECT_EQ(animationIds(session->animations()), std::vector<std::string>{"keep"});
}

TEST_F(EditorSessionAnimationEffectsTest, SelectingAnAnimationSelectsItsNodeAndPage) {
    std::unique_ptr<EditorSession> session =
        openedWith({makeAnimation("intro", "hero", AnimationTrigger::onPageEnter, 0, 0.3, 1),
                    makeAnimation("far", "aside", AnimationTrigger::onPageEnter, 0, 0.75, 0.5)});
    // Selecting the node also selects its animation "intro", which gives the preview on the next
    // line something to act on.
    session->select(NodeID("hero"));
    session->previewSelectedAnimationEasing(AnimationEasing::bounce());

    session->selectAnimation(AnimationID("far"));

    EXPECT_EQ(session->selection().selectedNodeIds(), std::vector<NodeID>{NodeID("aside")});
    EXPECT_EQ(session->activePageId(), NodeID("p2"));
    EXPECT_EQ(session->animationTimeline().activePageId, NodeID("p2"));
    EXPECT_EQ(session->animationTimeline().selectedAnimationId, AnimationID("far"));
    EXPECT_EQ(session->animationTimeline().previewEasing, std::nullopt);
    // The play head goes to the start of the selected animation, here the delay of "far".
    EXPECT_EQ(session->animationTimeline().scrubTime, 0.75);
    // Selecting is not an edit, so it leaves no undo step and does not write the file, even when
    // it switches the page.
    EXPECT_EQ(undoSteps(*session), 0U);
    EXPECT_FALSE(savedSinceBackdate(*session));

    // Clearing the animation leaves the node selection alone, so "aside" stays selected.
    session->selectAnimation(std::nullopt);
    EXPECT_EQ(session->animationTimeline().selectedAnimationId, std::nullopt);
    EXPECT_EQ(session->selection().selectedNodeIds(), std::vector<NodeID>{NodeID("aside")});
}

TEST_F(EditorSessionAnimationEffectsTest, EditsWithoutASelectedAnimationDoNothing) {
    // One entry for each edit of a selected animation. They run in turn on one session, which
    // works because each must leave it unchanged.
    const std::vector<std::function<void(EditorSession&)>> edits = {
        [](EditorSession& session) { session.deleteSelectedAnimation(); },
        [](EditorSession& session) { session.updateSelectedAnimationTiming(1, 1); },
        [](EditorSession& session) { session.updateSelectedAnimationEasing(AnimationEasing::linear()); },
        [](EditorSession& session) { session.updateSelectedAnimationTrigger(AnimationTrigger::manual); },
        [](EditorSession& session) { session.reorderSelectedAnimation(1); },
    };
    // Both animations belong to nodes other than the selected "cta", so an edit that fell back to
    // some other animation would be noticed.
    const std::vector<DesignAnimation> stored = {
        makeAnimation("intro", "hero"), makeAnimation("next", "title", AnimationTrigger::onPageEnter, 1)};
    std::unique_ptr<EditorSession> session = openedWith(stored);
    // The selected node has no animation, and an id that names none selects none.
    session->select(NodeID("cta"));
    session->selectAnimation(AnimationID("unknown"));
    ASSERT_EQ(session->selectedAnimation(), std::nullopt);
    for (const auto& edit : edits) {
        edit(*session);
        EXPECT_EQ(session->animations(), stored);
        EXPECT_EQ(undoSteps(*session), 0U);
        EXPECT_FALSE(savedSinceBackdate(*session));
    }
}

TEST_F(EditorSessionAnimationEffectsTest, EachEditIsOneUndoStepInStoreOrder) {
    std::unique_ptr<EditorSession> session = openedWith({});
    session->select(NodeID("hero"));
    session->addFadeInAnimationToSelection();
    // A copy of the list at this point, kept to compare with after the undo and redo calls below.
    const std::vector<DesignAnimation> added = session->animations();
    session->updateSelectedAnimationTiming(0.3, 0.9);
    const std::vector<DesignAnimation> retimed = session->animations();
    ASSERT_EQ(undoSteps(*session), 2U);

    session->undo();
    EXPECT_EQ(session->animations(), added);
    EXPECT_EQ(savedProject(*session).animations, added);
    session->undo();
    EXPECT_EQ(session->animations(), std::vector<DesignAnimation>{});
    EXPECT_EQ(savedProject(*session).animations, std::vector<DesignAnimation>{});
    // Both undone steps wait on the redo stack. The two redo calls below replay them in their
    // first order, the addition and then the retiming.
    EXPECT_EQ(EditorSessionTestAccess::animationRedoStack(*session).size(), 2U);
    EXPECT_TRUE(session->canRedo());
    session->redo();
    session->redo();
    EXPECT_EQ(session->animations(), retimed);

    // A new edit empties the redo stack.
    session->undo();
    // The edit needs a selected animation, so this also relies on "hero-fade" being selected again
    // after the undo and redo calls.
    session->updateSelectedAnimationEasing(AnimationEasing::linear());
    EXPECT_TRUE(EditorSessionTestAccess::animationRedoStack(*session).empty());
    // The undo left one step, the addition, and the easing edit makes it two. The undone retiming
    // can no longer be reached.
    EXPECT_EQ(undoSteps(*session), 2U);
    EXPECT_FALSE(session->canRedo());
}

TEST_F(EditorSessionAnimationEffectsTest, RedoStaysAvailableForAnotherStoresStep) {
    std::unique_ptr<EditorSession> session = openedWith({});
    ComponentStore withOne;
    withOne.definitions.push_back(ComponentDefinition{
        CanonicalText("card"), "Card", test_support::makeNode("card-root", NodeType::frame), {}});
    // Puts a redo step straight onto the component stack, from an empty store to the one with the
    // card, without making a component edit first.
    EditorSessionTestAccess::pushComponentRedo(*session, ComponentEditSnapshot{ComponentStore{}, withOne});
    session->select(NodeID("hero"));

    // A new animation edit empties the redo stack of the animations and leaves that of the
    // components alone.
    session->addFadeInAnimationToSelection();

    EXPECT_TRUE(session->canUndo());
    EXPECT_TRUE(session->canRedo());
    // The component step is still what redo brings back.
    session->redo();
    EXPECT_EQ(session->components(), withOne);
}

TEST_F(EditorSessionAnimationEffectsTest, AnAutosaveErrorComesAfterTheEdit) {
    std::unique_ptr<EditorSession> session = openedWith({});
    // A folder where the project file was: the write cannot replace it.
    std::filesystem::remove(documentURL(*session));
    std::filesystem::create_directory(documentURL(*session));
    session->select(NodeID("hero"));

    // The edit is applied in memory before the save is tried, so this exception does not mean that
    // the edit was refused. A caller that repeated the call would add a second animation.
    EXPECT_THROW(session->addFadeInAnimationToSelection(), Error);

    EXPECT_EQ(animationIds(session->animations()), std::vector<std::string>{"hero-fade"});
    EXPECT_EQ(undoSteps(*session), 1U);
    // Tells that memory is ahead of the disk, since the added animation is in the session but
    // could not be written.
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
}

} // namespace
} // namespace zentik
