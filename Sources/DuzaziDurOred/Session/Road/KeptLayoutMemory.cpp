/*
 * Makes layouts and draw lists in buffers that are used again. The spare table and spare list are
 * handed to a pass, leave as shared values, and come back through reclaim once nobody else holds
 * them; without that return the next pass starts from empty ones. The scratch stays here and
 * serves every pass.
 */
#include "DuzaziDurOred/Session/Road/KeptLayoutMemory.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "DuzaziDurOred/Session/State/EditorBootstrapState.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <utility>

namespace zentik {

SharedValue<ResolvedLayout> KeptLayoutMemory::layoutOrEmpty(const DesignDocument& document,
                                                            Size viewportSize) {
    // The qualifier reaches the free function, which the member of the same name hides. The
    // exchange leaves a fresh empty table in spare_.
    return SharedValue<ResolvedLayout>(
        zentik::layoutOrEmpty(document, viewportSize, std::exchange(spare_, ResolvedLayout{}), scratch_));
}

std::optional<KeptLayoutMemory::Derived> KeptLayoutMemory::deriveIfRenderable(const DesignDocument& document,
                                                                              Size viewportSize) {
    try {
        // The engine checks the tree's integrity first and empties the table it refuses, which stays kept.
        LayoutEngine().layout(document, viewportSize, spare_, scratch_);
        // Needs the layout pass before it: the builder reads the table in spare_ and the scratch
        // that pass filled.
        std::vector<RenderCommand> commands = RenderCommandBuilder().buildCommands(
            document, spare_, std::exchange(spareCommands_, {}), scratch_);
        // The table is given away only after both passes succeed, so a refusal by either leaves it
        // in spare_.
        return Derived{viewportSize, SharedValue<ResolvedLayout>(std::exchange(spare_, ResolvedLayout{})),
                       SharedValue<std::vector<RenderCommand>>(std::move(commands))};
    } catch (const Error&) {
        // Only an Error means the document was refused; other exceptions pass through to the
        // caller.
        return std::nullopt;
    }
}

void KeptLayoutMemory::reclaim(SharedValue<ResolvedLayout> released) {
    // The caller has to move its value in, since a copy it kept would count as another holder.
    // When the value is still shared, spare_ stays as it was.
    if (std::optional<ResolvedLayout> table =
            SharedValue<ResolvedLayout>::releaseIfSole(std::move(released))) {
        spare_ = std::move(*table);
    }
}

KeptLayoutMemory::Derived KeptLayoutMemory::layoutAndCommandsOrEmpty(const DesignDocument& document,
                                                                     Size viewportSize) {
    // Must run first, as the draw list is built from this layout and may use the scratch it
    // leaves.
    SharedValue<ResolvedLayout> layout = layoutOrEmpty(document, viewportSize);
    // A layout with entries is one the pass just made of this very document; a refused pass may have left
    // the lists of an earlier document in the scratch.
    const LayoutScratch* layoutPass = layout->empty() ? nullptr : &scratch_;
    SharedValue<std::vector<RenderCommand>> commands(
        zentik::renderCommandsOrEmpty(document, *layout, std::exchange(spareCommands_, {}), layoutPass));
    return Derived{viewportSize, std::move(layout), std::move(commands)};
}

void KeptLayoutMemory::reclaim(SharedValue<std::vector<RenderCommand>> released) {
    // Follows the same rule as the table: a list still shared elsewhere is let go of and the
    // present spare stays.
    if (std::optional<std::vector<RenderCommand>> commands =
            SharedValue<std::vector<RenderCommand>>::releaseIfSole(std::move(released))) {
        spareCommands_ = std::move(*commands);
    }
}

} // namespace zentik
