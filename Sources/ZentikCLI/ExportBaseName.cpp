/*
 * Derives a file name from what is exported: the scope gives a node id, the id gives a text, and
 * the text is lower-cased and filtered scalar by scalar.
 */
#include "ZentikCLI/ExportBaseName.hpp"

#include "Platform/LetterCase.hpp"
#include "Platform/UserPerceivedCharacters.hpp"

#include <optional>
#include <variant>

namespace zentik::cli {

namespace {

constexpr const char* fallbackName = "export";

struct ScopeId {
    std::optional<NodeID> operator()(const ZentikExportScope::Page& page) const { return page.id; }
    std::optional<NodeID> operator()(const ZentikExportScope::Node& node) const { return node.id; }
    // Several nodes share one file name, taken from the first id; an empty list gives no id, which
    // leads to the fallback name.
    std::optional<NodeID> operator()(const ZentikExportScope::Nodes& nodes) const {
        return nodes.ids.empty() ? std::nullopt : std::optional<NodeID>(nodes.ids.front());
    }
};

bool isKept(char32_t scalar) {
    return scalar == U'-' || scalar == U'_' || isLetterMarkOrNumber(scalar);
}

} // namespace

std::string exportBaseName(const ZentikExportScope& scope, const DesignDocument& document) {
    const std::optional<NodeID> id = std::visit(ScopeId{}, scope.value);
    if (!id) {
        return fallbackName;
    }
    const DesignNode* node = document.find(*id);
    const std::string lowered = lowercased(node ? node->name : id->rawValue());
    std::string name;
    for (const UnicodeScalar& scalar : unicodeScalars(lowered)) {
        if (isKept(scalar.value)) {
            name += scalar.bytes;
        } else {
            name += '-';
        }
    }
    // Only dashes count as empty here: "!!" becomes "--" and then "export", while "__" is kept as
    // it is.
    return name.find_first_not_of('-') == std::string::npos ? fallbackName : name;
}

} // namespace zentik::cli
