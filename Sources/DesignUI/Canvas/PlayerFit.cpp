/*
 * Computes the players' scales and frames with pure functions that share no state. Page scales
 * start from fitInMargins, which takes the smaller of the two axis ratios so that the page keeps
 * its proportions.
 */
#include "DesignUI/Canvas/PlayerFit.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// Written so that NaN, like anything below 1, becomes 1; infinity too, so that no quotient leaves the finite.
double atLeastOne(double extent) noexcept {
    return std::isfinite(extent) && extent > 1 ? extent : 1.0;
}

double fitInMargins(Size pageSize, Size areaSize, double horizontalMargin, double verticalMargin) noexcept {
    // A 1920 x 1080 page in a 1440 x 900 area with margins 96 and 120 gives 1344 / 1920 = 0.7 and
    // 780 / 1080 = 0.72, so 0.7 is used.
    return std::min(atLeastOne(areaSize.width - horizontalMargin) / atLeastOne(pageSize.width),
                    atLeastOne(areaSize.height - verticalMargin) / atLeastOne(pageSize.height));
}

constexpr double smallestHotspotSide = 8;
constexpr double largestPrototypeScale = 1.35;

} // namespace

double presentationFitScale(Size pageSize, Size areaSize) noexcept {
    return fitInMargins(pageSize, areaSize, 96, 120);
}

FittedSlide presentationSlide(Size pageSize, Size areaSize, double clearTop, double clearBottom) noexcept {
    const double scale = std::min(presentationFitScale(pageSize, areaSize),
                                  atLeastOne(clearBottom - clearTop) / atLeastOne(pageSize.height));
    const double width = pageSize.width * scale;
    const double height = pageSize.height * scale;
    const double centredY = (areaSize.height - height) / 2;
    // In that area with a band from 60 to 780, the scale drops to 720 / 1080 and the slide is 720
    // high. Centred it would start at 90 and end at 810, so it moves up to 60. The top bound is
    // applied last and wins if both cannot hold.
    const double y = std::max(clearTop, std::min(centredY, clearBottom - height));
    return {scale, {(areaSize.width - width) / 2, y, width, height}};
}

double prototypeFitScale(Size pageSize, Size areaSize) noexcept {
    return std::min(largestPrototypeScale, fitInMargins(pageSize, areaSize, 112, 132));
}

Rect hotspotButtonFrame(const Rect& frame, double fitScale) noexcept {
    const double scaledWidth = frame.width * fitScale;
    const double scaledHeight = frame.height * fitScale;
    const double width = scaledWidth > smallestHotspotSide ? scaledWidth : smallestHotspotSide;
    const double height = scaledHeight > smallestHotspotSide ? scaledHeight : smallestHotspotSide;
    // A frame at x 100, 10 wide, at scale 0.5 has its centre at 52.5; raised from 5 to 8 wide, it
    // starts at 48.5.
    const double centerX = fitScale * (frame.x + frame.width / 2);
    const double centerY = fitScale * (frame.y + frame.height / 2);
    return {centerX - width / 2, centerY - height / 2, width, height};
}

} // namespace zentik
