#include "DesignUI/Canvas/FlowDropPreview.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"
#include "Platform/Error.hpp"

namespace zentik {

namespace {

bool reflowsFlow(const DropProposal& proposal) noexcept {
    return proposal.kind == DropProposalKind::insertIntoFlow ||
           proposal.kind == DropProposalKind::reorderInsideFlow;
}

// The layout of a copy of the document with the proposal's command applied (not validated); none when the
// command cannot be made or applied, or the copy cannot be laid out.
std::optional<ResolvedLayout> flowDroppedLayout(const DropProposal& proposal, const CanvasInputs& inputs) {
    try {
        const AnyEditorCommand command = DropNegotiator{}.command(proposal, inputs.document, inputs.layout);
        DesignDocument copy = inputs.document;
        command.apply(copy);
        return LayoutEngine().layout(copy, inputs.pageSize);
    } catch (const Error&) {
        return std::nullopt;
    }
}

} // namespace

const ResolvedLayout* FlowDropPreview::layout(const DropProposal* proposal, const CanvasInputs& inputs,
                                              std::uint64_t inputsVersion) const {
    if (!proposal || !reflowsFlow(*proposal)) {
        return nullptr;
    }
    if (!memo_ || memo_->inputsVersion != inputsVersion || memo_->proposal != *proposal) {
        memo_ = Memo{inputsVersion, *proposal, flowDroppedLayout(*proposal, inputs)};
    }
    return memo_->layout ? &*memo_->layout : nullptr;
}

} // namespace zentik
