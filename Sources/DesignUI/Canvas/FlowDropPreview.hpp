#pragma once

#include "DesignInteraction/DropProposal.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"

#include <cstdint>
#include <optional>

namespace zentik {

// The layout a flow drop would leave, made once per proposal: laying out a copy of the document is too dear
// for every paint.
class FlowDropPreview {
  public:
    // The layout of the inputs' document with the proposed flow insertion or reorder applied; none for
    // another proposal or when it cannot be made. Valid until the proposal or `inputsVersion` changes.
    const ResolvedLayout* layout(const DropProposal* proposal, const CanvasInputs& inputs,
                                 std::uint64_t inputsVersion) const;

  private:
    struct Memo {
        std::uint64_t inputsVersion = 0;
        DropProposal proposal;
        std::optional<ResolvedLayout> layout;
    };
    mutable std::optional<Memo> memo_;
};

} // namespace zentik
