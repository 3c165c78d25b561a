/*
 * Checks the crop handle of a selected image, from the offer of a target through the drag to the
 * final transform. The controller gives a target for the selection, and the callbacks built from
 * it put a preview into the gesture state at each change. The release clears that preview and then
 * calls onUpdateImageTransform once. The callback here only records, so the document keeps its
 * stored crop. Drags come in view pixels while crop offsets are in page points, so each
 * translation is divided by the render scale.
 */
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;

const Size cropPageSize{400, 300};
const ImageTransform storedCrop{3, -2, 1.5};

DesignNode croppedImage(const std::string& id, const Rect& frame, const ImageTransform& transform) {
    DesignNode node = placedNode(id, NodeType::image, frame);
    node.authored.imageAssetId = AssetID("asset");
    node.authored.imageTransform = transform;
    return node;
}

// A page with the images "photo" (40, 150, 80, 60) cropped by storedCrop and "second" (200, 40, 60, 40),
// and the rect "box" (20, 30, 100, 50); `selected` selected.
CanvasInputs cropInputs(std::vector<NodeID> selected, ImageTransform photoCrop = storedCrop) {
    DesignDocument document = canvasDocument(cropPageSize);
    // Both images refer to this one asset by its id.
    document.assets.insert(ImageAsset{AssetID("asset"), CanonicalText("Asset"),
                                      AssetSource::embeddedData({1, 2, 3}), CanonicalText("image/png")});
    test_support::attach(document, NodeID("page"), croppedImage("photo", {40, 150, 80, 60}, photoCrop));
    test_support::attach(document, NodeID("page"), croppedImage("second", {200, 40, 60, 40}, {}));
    test_support::attach(document, NodeID("page"), placedNode("box", NodeType::rect, {20, 30, 100, 50}));
    CanvasInputs inputs = canvasInputs(std::move(document), cropPageSize);
    inputs.selection = SelectionState(selected);
    return inputs;
}

CanvasController cropController(CanvasInputs inputs) {
    CanvasController controller;
    controller.setInputs(std::move(inputs));
    return controller;
}

// Every transform handed to onUpdateImageTransform, with the preview as the call found it.
struct CropCalls {
    std::vector<std::pair<NodeID, ImageTransform>> calls;
    std::vector<std::optional<ImageCropPreview>> previewsSeen;

    // The callback keeps pointers to this object and to the controller, so both must stay where
    // they are and outlive the drag. The previews are read inside the call because their state at
    // that moment shows the order of clearing and sending.
    void attach(CanvasController& controller) {
        CanvasCallbacks callbacks;
        callbacks.onUpdateImageTransform = [this, &controller](const NodeID& id, const ImageTransform& crop) {
            calls.emplace_back(id, crop);
            previewsSeen.push_back(controller.state().gesture.imageCropPreview());
        };
        controller.setCallbacks(std::move(callbacks));
    }
};

// The transform of the image command the page content draws for the node.
std::optional<ImageTransform> drawnTransform(const CanvasController& controller, const char* id) {
    // Display commands include a running preview, so this can differ from the transform stored in
    // the document.
    for (const RenderCommand& command : controller.displayCommands()) {
        const auto* image = std::get_if<RenderImage>(&command);
        if (image != nullptr && image->nodeId == NodeID(id)) {
            return image->transform;
        }
    }
    return std::nullopt;
}

// Builds the target and the callbacks from the controller's state at the time of the call. Without
// a target the test fails here and gets empty callbacks, so the empty optional is never read.
ImageCropHandleCallbacks cropCallbacks(CanvasController& controller, double renderScale) {
    const std::optional<ImageCropTarget> target =
        controller.selectedImageCropTarget(controller.displayLayout(), renderScale);
    EXPECT_TRUE(target);
    return target ? controller.imageCropHandleCallbacks(*target, renderScale) : ImageCropHandleCallbacks{};
}

TEST(ImageCropTests, TheHandleIsOfferedForExactlyOneSelectedImageWithAFrame) {
    struct Row {
        const char* name;
        std::vector<NodeID> selected;
        bool withLayout;
        double renderScale;
        std::optional<ImageCropTarget> target;
    };
    // The target's frame is in view pixels: at 2, the photo's (40, 150, 80, 60) becomes (80, 300,
    // 160, 120). Its transform is not scaled.
    const Row rows[] = {
        {"one image at 2",
         {NodeID("photo")},
         true,
         2,
         ImageCropTarget{NodeID("photo"), {80, 300, 160, 120}, storedCrop}},
        // Within 0.0001 of 1 the frame stays as laid out.
        {"one image near 1",
         {NodeID("photo")},
         true,
         1.00005,
         ImageCropTarget{NodeID("photo"), {40, 150, 80, 60}, storedCrop}},
        {"two images", {NodeID("photo"), NodeID("second")}, true, 1, std::nullopt},
        {"a rect", {NodeID("box")}, true, 1, std::nullopt},
        {"an image without a frame", {NodeID("photo")}, false, 1, std::nullopt},
        {"a missing node", {NodeID("ghost")}, true, 1, std::nullopt},
        {"nothing", {}, true, 1, std::nullopt},
    };
    for (const Row& row : rows) {
        const CanvasController controller = cropController(cropInputs(row.selected));
        // An empty layout has no frame for the photo, which leaves the handle nowhere to sit.
        const ResolvedLayout layout = row.withLayout ? controller.displayLayout() : ResolvedLayout();
        EXPECT_EQ(controller.selectedImageCropTarget(layout, row.renderScale), row.target) << row.name;
    }
}

TEST(ImageCropTests, APreviewChangesOnlyItsOwnImage) {
    CanvasController controller = cropController(cropInputs({NodeID("photo")}));
    const ImageTransform previewed{50, 60, 1.5};
    // The gesture is set directly, since the preview here belongs to an image that is not
    // selected.
    CanvasControllerTestAccess::setGesture(
        controller, {TransientGesture::ImageCrop{ImageCropPreview{NodeID("second"), previewed}}});
    EXPECT_EQ(controller.selectedImageCropTarget(controller.displayLayout(), 1)->transform, storedCrop);
    EXPECT_EQ(drawnTransform(controller, "photo"), storedCrop);
    EXPECT_EQ(drawnTransform(controller, "second"), previewed);

    CanvasControllerTestAccess::setGesture(
        controller, {TransientGesture::ImageCrop{ImageCropPreview{NodeID("photo"), previewed}}});
    EXPECT_EQ(controller.selectedImageCropTarget(controller.displayLayout(), 1)->transform, previewed);
    EXPECT_EQ(drawnTransform(controller, "photo"), previewed);
    // The new gesture replaced the earlier preview, so the second image is back at the default
    // transform it was built with.
    EXPECT_EQ(drawnTransform(controller, "second"), ImageTransform{});
}

TEST(ImageCropTests, ADragMovesTheOffsetsByTheTranslationOverTheRenderScale) {
    CanvasController controller = cropController(cropInputs({NodeID("photo")}));
    CropCalls calls;
    calls.attach(controller);
    const ImageCropHandleCallbacks crop = cropCallbacks(controller, 2);
    // A press arrives as a zero translation and already opens a preview, equal to the stored crop.
    crop.onChanged({0, 0});
    EXPECT_EQ(controller.state().gesture.imageCropPreview(), (ImageCropPreview{NodeID("photo"), storedCrop}));
    crop.onChanged({40, -10});
    // At scale 2, 40 and -10 pixels are 20 and -5 points; added to the stored 3 and -2 they give
    // 23 and -7. The third value takes no part in a drag.
    const ImageTransform moved{23, -7, 1.5};
    EXPECT_EQ(controller.state().gesture.imageCropPreview(), (ImageCropPreview{NodeID("photo"), moved}));
    EXPECT_EQ(drawnTransform(controller, "photo"), moved);
    // While the drag runs, only the preview changes and nothing is sent.
    EXPECT_TRUE(calls.calls.empty());

    crop.onEnded({40, -10});
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls.front(), std::make_pair(NodeID("photo"), moved));
    // The preview is gone before the session hears of the crop.
    EXPECT_EQ(calls.previewsSeen.front(), std::nullopt);
    // Nobody wrote the crop back into the document, so without the preview the stored one is drawn
    // again.
    EXPECT_EQ(drawnTransform(controller, "photo"), storedCrop);
}

TEST(ImageCropTests, APressAndReleaseWithoutMovementCommitsTheStoredTransform) {
    CanvasController controller = cropController(cropInputs({NodeID("photo")}));
    CropCalls calls;
    calls.attach(controller);
    const ImageCropHandleCallbacks crop = cropCallbacks(controller, 1);
    crop.onChanged({0, 0});
    crop.onEnded({0, 0});
    // A release is sent even when nothing moved, so each completed press gives exactly one call.
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls.front(), std::make_pair(NodeID("photo"), storedCrop));
    EXPECT_EQ(controller.state().gesture.imageCropPreview(), std::nullopt);
}

TEST(ImageCropTests, CallbacksRebuiltAtEveryStepKeepThePointersPace) {
    CanvasController controller = cropController(cropInputs({NodeID("photo")}));
    CropCalls calls;
    calls.attach(controller);
    // Each step is offered the target of its own build, which holds the preview of the step before.
    for (int step = 0; step <= 100; ++step) {
        cropCallbacks(controller, 2).onChanged({3.0 * step, -1.5 * step});
    }
    // Each translation counts from the press, so only the last one matters: 300 / 2 + 3 = 153 and
    // -150 / 2 - 2 = -77. Adding it to the transform of the newest target, which already holds the
    // preview, would count the earlier steps again and run far past these numbers.
    EXPECT_EQ(controller.state().gesture.imageCropPreview()->transform, (ImageTransform{153, -77, 1.5}));
    cropCallbacks(controller, 2).onEnded({300, -150});
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_EQ(calls.calls.front().second, (ImageTransform{153, -77, 1.5}));
}

TEST(ImageCropTests, OffsetsThatAreNotFiniteAreNeverSent) {
    // A double ends near 1.8e308, so this offset is still finite, but adding 1e308 to it overflows
    // to infinity.
    CanvasController controller = cropController(cropInputs({NodeID("photo")}, {1.7e308, 0, 1}));
    CropCalls calls;
    calls.attach(controller);
    const ImageCropHandleCallbacks crop = cropCallbacks(controller, 1);
    crop.onChanged({0, 4});
    const std::optional<ImageCropPreview> finite = controller.state().gesture.imageCropPreview();
    EXPECT_EQ(finite, (ImageCropPreview{NodeID("photo"), {1.7e308, 4, 1}}));
    // The step past the largest number keeps the last preview; the release sends nothing and ends the drag.
    crop.onChanged({1e308, 4});
    EXPECT_EQ(controller.state().gesture.imageCropPreview(), finite);
    // One bad coordinate rejects the whole step, although x alone would be valid.
    crop.onChanged({0, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(controller.state().gesture.imageCropPreview(), finite);
    crop.onEnded({1e308, 4});
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_EQ(controller.state().gesture.imageCropPreview(), std::nullopt);
}

TEST(ImageCropTests, TheKnobKeepsItsSizeOnScreen) {
    struct Row {
        double renderScale;
        double side;
    };
    // The side is 28 divided by the scale, held between 24 and 34. The limits begin at 14/17,
    // where 28 * 17 / 14 = 34, and at 7/6, where 28 * 6 / 7 = 24; in between, 0.875 gives 32. Zero
    // and NaN take the upper limit.
    const Row rows[] = {{0.5, 34}, {14.0 / 17, 34}, {1, 28}, {7.0 / 6, 24},
                        {2, 24},   {0.875, 32},     {0, 34}, {std::numeric_limits<double>::quiet_NaN(), 34}};
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(imageCropKnobSide(row.renderScale), row.side) << row.renderScale;
    }
    // The press square, in page points, is centred on the image: 24 view pixels at 2 are 12 page points.
    // Zoomed out to 0.5, 34 pixels are 68 page points.
    const ImageCropTarget atTwo{NodeID("photo"), {80, 300, 160, 120}, storedCrop};
    // The frame's centre is (80 + 160 / 2, 300 + 120 / 2) = (160, 360) in view pixels, so (80,
    // 180) on the page; half of 12 off each gives (74, 174).
    EXPECT_EQ(imageCropKnobRect(atTwo, 2), (Rect{74, 174, 12, 12}));
    const ImageCropTarget atHalf{NodeID("photo"), {20, 75, 40, 30}, storedCrop};
    // The centre is again (80, 180) on the page, from (40, 90) / 0.5, and half of 68 off each
    // gives (46, 146).
    EXPECT_EQ(imageCropKnobRect(atHalf, 0.5), (Rect{46, 146, 68, 68}));
}

TEST(ImageCropTests, TheHandleLayerShowsWhileATargetIsOffered) {
    const auto showsHandle = [](std::vector<NodeID> selected) {
        const std::vector<CanvasLayer> layers = cropController(cropInputs(std::move(selected))).layers();
        return std::find(layers.begin(), layers.end(), CanvasLayer::imageCropHandle) != layers.end();
    };
    // The layer follows the same rule as the target: one image on its own, not a rect and not two
    // images.
    EXPECT_TRUE(showsHandle({NodeID("photo")}));
    EXPECT_FALSE(showsHandle({NodeID("box")}));
    EXPECT_FALSE(showsHandle({NodeID("photo"), NodeID("second")}));
}

} // namespace
} // namespace zentik
