#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ExportWorkspace.hpp"
#include "DesignRendering/RenderCommand.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// The pieces of the SVG writer (ZentikExporter::svg). Numbers go through svgNumberText; every text that
// goes into an attribute or element content is escaped with appendSVGEscaped.

// The one-line element of a command, or none when it writes nothing (an image whose asset is missing or
// holds embedded data).
std::optional<std::string> svgElement(const RenderCommand& command, const DesignDocument& document,
                                      ExportWorkspace workspace, bool embedImages);

// The MIME type of an image file by its extension, compared after lower-casing: jpg and jpeg, svg and webp
// are recognised; anything else, or no extension, is taken as PNG.
std::string_view mimeType(const std::filesystem::path& file);

} // namespace zentik
