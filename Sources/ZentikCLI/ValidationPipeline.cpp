/*
 * Runs one document through four checks in a fixed order, where an exception from one stops the
 * rest; the layout from the second step feeds the two after it and is what the caller receives.
 */
#include "ZentikCLI/ValidationPipeline.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "ZentikCLI/ZentikPipelineValidator.hpp"

namespace zentik::cli {

ResolvedLayout runValidationPipeline(const DesignDocument& document) {
    document.validateTreeIntegrity();
    ResolvedLayout layout =
        LayoutEngine{}.layout(document, ZentikPipelineValidator::inferredViewport(document));
    // Only a failure to build them matters here.
    static_cast<void>(RenderCommandBuilder{}.buildCommands(document, layout));
    // Comes last, so a document that fails several checks reports its tree, layout or command
    // error before a page-size one.
    ZentikPipelineValidator::validatePageFrames(document, layout);
    return layout;
}

} // namespace zentik::cli
