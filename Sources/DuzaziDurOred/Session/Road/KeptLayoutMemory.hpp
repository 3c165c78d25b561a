#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Session/State/SharedValue.hpp"

#include <optional>
#include <vector>

namespace zentik {

// The layout memory an editor session keeps from one refresh to the next: the engine's work buffers, the
// table of the layout the state last let go of, and the draw list it last let go of. Freed after every
// refresh, the large buffers of a big document go back to the kernel and are faulted in again by the next
// one. Held beside the state, never in it, so the state's values stay plain values that copies share.
class KeptLayoutMemory {
  public:
    // A document's layout at a viewport and its draw list in that layout.
    struct Derived {
        Size viewportSize;
        SharedValue<ResolvedLayout> layout;
        SharedValue<std::vector<RenderCommand>> commands;
    };

    // The layout and draw list of `document`, both accepted by the engine and the builder, written into the
    // kept memory; none when the engine or the builder refuses the document with an Error, its broken tree
    // included. A loader checks a file with this and shows what it made, instead of laying the document out
    // once to test it and once to show it.
    std::optional<Derived> deriveIfRenderable(const DesignDocument& document, Size viewportSize);
    // The layout of `document` at the viewport, written into the kept table; an empty layout when the engine
    // refuses the document with an Error.
    SharedValue<ResolvedLayout> layoutOrEmpty(const DesignDocument& document, Size viewportSize);
    // That layout and the document's draw list in it, written into the kept memory; an empty list when the
    // builder refuses the document with an Error. The draw walk takes the child lists the layout pass read
    // rather than looking every child up again.
    Derived layoutAndCommandsOrEmpty(const DesignDocument& document, Size viewportSize);
    // Takes back the table of a layout the state no longer shows, unless some copy of the state still holds
    // it.
    void reclaim(SharedValue<ResolvedLayout> released);

    // Takes back a draw list the state no longer shows, unless some copy of the state still holds it.
    void reclaim(SharedValue<std::vector<RenderCommand>> released);

  private:
    LayoutScratch scratch_;
    ResolvedLayout spare_;
    std::vector<RenderCommand> spareCommands_;
};

} // namespace zentik
