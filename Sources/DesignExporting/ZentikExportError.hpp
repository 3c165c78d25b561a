#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <string>

namespace zentik {

// The exporter's own error; what() is the fixed text with the payload inserted as it is. Equal by case and
// payload (scales compare as numbers, so a NaN scale never compares equal).
class ZentikExportError : public Error {
  public:
    enum class Case {
        missingNode,
        missingLayout,
        unsupportedFormat,
        invalidScale,
        emptyScope,
        invalidSize,
        pngEncodingFailed,
    };

    static ZentikExportError missingNode(NodeID id);
    static ZentikExportError missingLayout(NodeID id);
    static ZentikExportError unsupportedFormat(std::string text);
    static ZentikExportError invalidScale(double scale);
    static ZentikExportError emptyScope();
    static ZentikExportError invalidSize();
    static ZentikExportError pngEncodingFailed();

    Case errorCase() const noexcept { return case_; }
    // The target of missingNode and missingLayout.
    const std::optional<NodeID>& nodeId() const noexcept { return nodeId_; }
    // The format text of unsupportedFormat; empty otherwise.
    const std::string& formatText() const noexcept { return formatText_; }
    // The scale of invalidScale.
    const std::optional<double>& scale() const noexcept { return scale_; }

    friend bool operator==(const ZentikExportError& lhs, const ZentikExportError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.nodeId_ == rhs.nodeId_ && lhs.formatText_ == rhs.formatText_ &&
               lhs.scale_ == rhs.scale_;
    }

  private:
    ZentikExportError(Case errorCase, std::string message);

    Case case_;
    std::optional<NodeID> nodeId_;
    std::string formatText_;
    std::optional<double> scale_;
};

} // namespace zentik
