/*
 * Checks which canvas layers shownCanvasLayers returns for a set of conditions, and in what order.
 * A table of rows is built first, many of them copying an earlier row's conditions and switching
 * on a few more, so a change to one row carries into those copied from it. One test then walks the
 * table and compares whole vectors, so a missing, extra or misplaced layer fails its row.
 */
#include "DesignUI/Canvas/CanvasLayerChoice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using enum CanvasLayer;

// Sets only the scale; the rows count on the other conditions starting out switched off.
CanvasLayerConditions atRest() {
    CanvasLayerConditions conditions;
    conditions.scale = 1;
    return conditions;
}

struct LayerChoiceCase {
    std::string name;
    CanvasLayerConditions conditions;
    std::vector<CanvasLayer> expected;
};

std::vector<LayerChoiceCase> layerChoiceCases() {
    std::vector<LayerChoiceCase> cases;
    cases.push_back({"at rest", atRest(), {renderCommands, snapGuides}});

    // 7.99 and 8 sit on either side of the limit, which itself already shows the grid.
    CanvasLayerConditions belowGrid = atRest();
    belowGrid.scale = 7.99;
    cases.push_back({"just below the pixel grid's scale", belowGrid, {renderCommands, snapGuides}});
    CanvasLayerConditions grid = atRest();
    grid.scale = 8;
    cases.push_back({"the pixel grid from a scale of 8", grid, {renderCommands, pixelGrid, snapGuides}});

    CanvasLayerConditions draftWithoutOverlays = atRest();
    draftWithoutOverlays.hasCommentDraft = true;
    cases.push_back({"a draft without comment overlays", draftWithoutOverlays, {renderCommands, snapGuides}});
    // The copy keeps hasCommentDraft on, so the draft pin appears here only because the overlays
    // are now shown as well.
    CanvasLayerConditions comments = draftWithoutOverlays;
    comments.showsCommentOverlays = true;
    comments.showsSelectedCommentPin = true;
    cases.push_back({"comment overlays with a draft and a selected comment",
                     comments,
                     {renderCommands, snapGuides, commentPins, commentDraftPin, selectedCommentPin}});

    CanvasLayerConditions previewWithoutPreference = atRest();
    previewWithoutPreference.hasGesturePreview = true;
    cases.push_back({"a gesture preview without the precision preference",
                     previewWithoutPreference,
                     {renderCommands, snapGuides}});
    CanvasLayerConditions precision = atRest();
    precision.showsPrecisionOverlays = true;
    cases.push_back(
        {"the precision preference at rest", precision, {renderCommands, snapGuides, gestureFeedback}});
    // Measurements need both the preference and a live preview; the two rows above show that
    // neither is enough alone.
    CanvasLayerConditions measuring = precision;
    measuring.hasGesturePreview = true;
    cases.push_back({"the precision preference during a gesture",
                     measuring,
                     {renderCommands, snapGuides, measurements, gestureFeedback}});

    // Starts from the comment row, so its draft, overlay and selected pin flags are already on.
    // Single and group selection are both set, which gives all fifteen listed layers at once.
    CanvasLayerConditions everything = comments;
    everything.scale = 8;
    everything.hasSingleSelection = true;
    everything.hasGroupSelection = true;
    everything.hasMarquee = true;
    everything.hasCreationFrame = true;
    everything.hasDropProposal = true;
    everything.showsPrecisionOverlays = true;
    everything.hasGesturePreview = true;
    everything.hasShownInlineTextEdit = true;
    everything.hasImageCropTarget = true;
    cases.push_back({"every condition, in paint order",
                     everything,
                     {renderCommands, pixelGrid, selection, groupSelection, marquee, creationPreview,
                      dropProposal, snapGuides, imageCropHandle, commentPins, measurements, commentDraftPin,
                      selectedCommentPin, gestureFeedback, inlineTextEditor}});
    return cases;
}

TEST(CanvasLayerChoiceTests, ShowsEachLayerUnderItsConditionsInPaintOrder) {
    for (const LayerChoiceCase& row : layerChoiceCases()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shownCanvasLayers(row.conditions), row.expected);
    }
}

} // namespace
} // namespace zentik
