#include "ZentikCLI/ValidationPipeline.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignRendering/RenderCommandBuilder.hpp"
#include "ZentikCLI/ZentikPipelineValidator.hpp"

#include <utility>

namespace zentik::ZentikCLI {

ValidatedDrawing validatedDrawing(const DesignDocument& document) {
    document.validateTreeIntegrity();
    ResolvedLayout layout =
        LayoutEngine{}.layout(document, ZentikPipelineValidator::inferredViewport(document));
    std::vector<RenderCommand> commands = RenderCommandBuilder{}.buildCommands(document, layout);
    ZentikPipelineValidator::validatePageFrames(document, layout);
    return {std::move(layout), std::move(commands)};
}

ResolvedLayout runValidationPipeline(const DesignDocument& document) {
    return validatedDrawing(document).layout;
}

} // namespace zentik::ZentikCLI
