#pragma once

#include "DesignLayout/Arrange.hpp"
#include "DesignLayout/NodeMeasurer.hpp"

namespace zentik {

// The work memory of layout passes, kept by a caller that lays out again and again and handed to each pass.
// Freed after every pass, the large buffers of a big layout go back to the kernel as soon as the process
// holds other data, and the next pass faults every page of them in again; kept here they stay mapped. A pass
// leaves only capacity behind, never a result.
struct LayoutScratch {
    ArrangeBuffers arrange;
    MeasureScratch measure;
};

} // namespace zentik
