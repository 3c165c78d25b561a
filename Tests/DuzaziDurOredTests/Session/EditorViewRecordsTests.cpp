/*
 * Checks the value records and enum lookups that describe animations, links, components and edit
 * snapshots to the editor's views. Enum titles, ranks and raw texts are compared with literals,
 * while records are built in place, copied, changed in one field and compared with the unchanged
 * one. The snapshot checks do the same for the two halves of an edit, before and after. The tests
 * share no state, and the summary helper returns a fresh value on each call.
 */
#include "DuzaziDurOred/Session/Road/EditorEditSnapshots.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(EditorViewRecordsTest, TriggerTitlesAndRanks) {
    struct Row {
        AnimationTrigger trigger;
        std::string title;
        // Ranks may tie: a click and a tap both give 2, a timeline and a manual trigger both give
        // 3. Sorting by rank alone therefore leaves the order inside such a pair open.
        int rank;
    };
    const std::vector<Row> rows = {
        {AnimationTrigger::onPageEnter, "Page enter", 0}, {AnimationTrigger::onAppear, "Appear", 1},
        {AnimationTrigger::onClick, "Click", 2},          {AnimationTrigger::onTap, "Tap", 2},
        {AnimationTrigger::timeline, "Timeline", 3},      {AnimationTrigger::manual, "Manual", 3},
    };
    // Ties the table to the enum's own list of cases, so a trigger added there fails here until it
    // gets a row with its title and rank.
    ASSERT_EQ(rows.size(), allCases<AnimationTrigger>().size());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(displayTitle(row.trigger), row.title);
        EXPECT_EQ(sortRank(row.trigger), row.rank);
    }
}

TEST(EditorViewRecordsTest, EffectAndPlacementTitles) {
    EXPECT_EQ(displayTitle(AnimationEffectKind::fade), "Fade");
    EXPECT_EQ(displayTitle(AnimationEffectKind::slide), "Slide");
    EXPECT_EQ(displayTitle(AnimationEffectKind::scale), "Scale");
    EXPECT_EQ(displayTitle(AnimationEffectKind::move), "Move");

    // The size is asserted first because the next two lines index the list, and a shorter one
    // would be read past its end. Those lines also fix the order, with sequence ahead of together.
    ASSERT_EQ(allCases<AnimationEffectPlacement>().size(), 2U);
    EXPECT_EQ(allCases<AnimationEffectPlacement>()[0], AnimationEffectPlacement::sequence);
    EXPECT_EQ(allCases<AnimationEffectPlacement>()[1], AnimationEffectPlacement::together);
    EXPECT_EQ(displayTitle(AnimationEffectPlacement::sequence), "Sequence");
    EXPECT_EQ(displayTitle(AnimationEffectPlacement::together), "Together");
    EXPECT_EQ(fromText<AnimationEffectPlacement>("sequence"), AnimationEffectPlacement::sequence);
    EXPECT_EQ(fromText<AnimationEffectPlacement>("together"), AnimationEffectPlacement::together);
    // Reading back takes the raw text, not the title: "together" gives the case, while the
    // capitalised title gives no value.
    EXPECT_EQ(fromText<AnimationEffectPlacement>("Together"), std::nullopt);
}

EditorAnimationSummary fadeSummary() {
    const AnimationTiming timing{0.2, 0.6, AnimationEasing::easeOut()};
    // The fields are filled by position, and several neighbours are strings or doubles, so
    // swapping two of them would still compile. Keep this list in step with the order of the
    // struct's members.
    return EditorAnimationSummary{"fade-1",
                                  "Fade",
                                  "headline",
                                  "Headline",
                                  "Fade",
                                  "Page enter",
                                  AnimationTrigger::onPageEnter,
                                  AnimationEffectKind::fade,
                                  0,
                                  timing,
                                  0.6,
                                  0.2,
                                  1};
}

TEST(EditorViewRecordsTest, SummariesCompareEveryField) {
    EXPECT_EQ(fadeSummary(), fadeSummary());
    EditorAnimationSummary moreTracks = fadeSummary();
    // The track count is the last value in the initialiser, so the inequality shows that the
    // comparison does not stop at the ids and titles.
    moreTracks.trackCount = 2;
    EXPECT_NE(fadeSummary(), moreTracks);

    const EditorPrototypeConnectionSummary link{
        "link-1", "cta", "CTA", "page-2", "Next", PrototypeTrigger::tap, PrototypeTransition::instant};
    EditorPrototypeConnectionSummary dissolving = link;
    dissolving.transition = PrototypeTransition::dissolve;
    EXPECT_NE(link, dissolving);

    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_NE((EditorComponentSummary{"card", "Card"}), (EditorComponentSummary{"card", "Card 2"}));
}

TEST(EditorViewRecordsTest, OptionalFieldsStartAbsent) {
    const EditorResolvedAnimationPreview preview{};
    EXPECT_EQ(preview.opacity, std::nullopt);
    // Just the first two members are given, so the optional ones keep their defaults, which the
    // next lines expect to be absent.
    const AnimationTimelineState timeline{1.5, true};
    EXPECT_EQ(timeline.selectedAnimationId, std::nullopt);
    EXPECT_EQ(timeline.activePageId, std::nullopt);
    EXPECT_EQ(timeline.previewEasing, std::nullopt);
    AnimationTimelineState trying = timeline;
    trying.previewEasing = AnimationEasing::linear();
    EXPECT_NE(timeline, trying);
}

TEST(EditorViewRecordsTest, SnapshotsCompareBeforeAndAfter) {
    const DesignAnimation fade("fade-1", "headline", AnimationTrigger::onPageEnter, {});
    const DesignAnimation later("fade-2", "headline", AnimationTrigger::onClick, {});
    const AnimationEditSnapshot added{{fade}, {fade, later}};
    EXPECT_EQ(added, (AnimationEditSnapshot{{fade}, {fade, later}}));
    EXPECT_NE(added, (AnimationEditSnapshot{{fade}, {fade}}));
    // Here the after halves are equal and just the before halves differ, the reverse of the line
    // above, so neither half can be dropped from the comparison.
    EXPECT_NE(added, (AnimationEditSnapshot{{}, {fade, later}}));

    PrototypeStore withFlow = PrototypeStore::empty();
    // One flow on the after side is enough to tell the two snapshots apart, since both start from
    // the same empty store.
    withFlow.flows.push_back(PrototypeFlow{"main", "Main flow", std::nullopt, {}});
    EXPECT_NE((PrototypeEditSnapshot{PrototypeStore::empty(), withFlow}),
              (PrototypeEditSnapshot{PrototypeStore::empty(), PrototypeStore::empty()}));

    ComponentStore withComponent = ComponentStore::empty();
    withComponent.definitions.push_back(ComponentDefinition{"card", "Card", DesignNode{}, {}});
    EXPECT_NE((ComponentEditSnapshot{ComponentStore::empty(), withComponent}),
              (ComponentEditSnapshot{ComponentStore::empty(), ComponentStore::empty()}));
}

} // namespace
} // namespace zentik
