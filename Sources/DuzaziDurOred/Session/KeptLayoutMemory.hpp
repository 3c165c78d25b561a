#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/LayoutScratch.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DuzaziDurOred/Session/SharedValue.hpp"

namespace zentik {

// The layout memory an editor session keeps from one refresh to the next: the engine's work buffers and the
// table of the layout the state last let go of. Freed after every refresh, the large buffers of a big
// document go back to the kernel and are faulted in again by the next one. Held beside the state, never in
// it, so the state's values stay plain values that copies share.
class KeptLayoutMemory {
  public:
    // The layout of `document` at the viewport, written into the kept table; an empty layout when the engine
    // refuses the document with an Error.
    SharedValue<ResolvedLayout> layoutOrEmpty(const DesignDocument& document, Size viewportSize);
    // Takes back the table of a layout the state no longer shows, unless some copy of the state still holds
    // it.
    void reclaim(SharedValue<ResolvedLayout> released);

  private:
    LayoutScratch scratch_;
    ResolvedLayout spare_;
};

} // namespace zentik
