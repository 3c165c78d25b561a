#pragma once

#include "DesignLayout/Arrange.hpp"
#include "DesignLayout/NodeMeasurer.hpp"

namespace zentik {

// The work memory of layout passes, kept by a caller that lays out again and again and handed to each pass.
// Freed after every pass, the large buffers of a big layout go back to the kernel as soon as the process
// holds other data, and the next pass faults every page of them in again; kept here they stay mapped. A pass
// leaves capacity behind, and the child lists it read, never a result.
struct LayoutScratch {
    ArrangeBuffers arrange;
    MeasureScratch measure;

    // The child lists the last pass read for `node`, a node of the document it laid out, as readChildLists
    // gives them; null when it read none for the node or could not read them. Valid until the next pass, and
    // only while that document lives unchanged.
    const ChildLists* childListsRead(const DesignNode& node) const {
        const ChildLists* const* lists = measure.listsByNode.find(&node);
        return lists != nullptr && (*lists)->readable() ? *lists : nullptr;
    }
};

} // namespace zentik
