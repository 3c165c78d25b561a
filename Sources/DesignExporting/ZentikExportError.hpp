#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <string>
#include <utility>
#include <variant>

namespace zentik {

enum class ZentikExportErrorCase {
    missingNode,
    missingLayout,
    unsupportedFormat,
    invalidScale,
    emptyScope,
    invalidSize,
    pngEncodingFailed,
};

// The exporter's own error; what() is the fixed text with the payload inserted as it is. The payload is the
// target of missingNode and missingLayout, the format text of unsupportedFormat, the scale of invalidScale
// (a NaN scale never compares equal) and nothing otherwise.
class ZentikExportError
    : public CaseError<ZentikExportErrorCase, std::variant<std::monostate, NodeID, std::string, double>> {
  public:
    static ZentikExportError missingNode(NodeID id) { return {Case::missingNode, std::move(id)}; }
    static ZentikExportError missingLayout(NodeID id) { return {Case::missingLayout, std::move(id)}; }
    static ZentikExportError unsupportedFormat(std::string text) {
        return {Case::unsupportedFormat, std::move(text)};
    }
    static ZentikExportError invalidScale(double scale) { return {Case::invalidScale, scale}; }
    static ZentikExportError emptyScope() { return {Case::emptyScope, {}}; }
    static ZentikExportError invalidSize() { return {Case::invalidSize, {}}; }
    static ZentikExportError pngEncodingFailed() { return {Case::pngEncodingFailed, {}}; }

  private:
    ZentikExportError(Case errorCase, Payload payload);
};

} // namespace zentik
